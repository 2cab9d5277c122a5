// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The read-only edit box of the forms: text that can be read, selected and
// copied but not changed. Unlike a plain read-only QLineEdit it shows where the
// focus is, as the edit box of the Windows class library does: focus from code,
// Tab or a shortcut selects the whole text, a click shows a blinking caret, and
// the selection goes when the focus moves to another control.
#include <QBasicTimer>
#include <QLineEdit>
#include <array>

namespace platform {

class ReadOnlyEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit ReadOnlyEdit(QWidget *parent = nullptr);

    // Whether the caret belongs on screen: the box has the focus and nothing
    // is selected. While it does, it blinks at the system's rate.
    bool CaretShown() const;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    // Restarts the blink with the caret visible, or stops it.
    void RestartCaret();

    QBasicTimer m_blink;
    std::array<QMetaObject::Connection, 2> m_caretWatch; // held while focused
    bool m_caretPhase = true;                            // the visible half of the blink
};

} // namespace platform
