// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An up-down spinner bound to an edit box. It keeps a signed 16-bit position
// within [Min, Max] without wrap-around, writes it into the box as plain
// decimal digits without grouping ("2007", "-44": the spinner counts years,
// which are read as names, not as quantities), and reads it back from the
// box's text when asked. A text left in the box unconfirmed is put back to
// the position when the focus moves on within the window.
// Each step by an arrow (its own buttons, or Up/Down pressed in the box) emits
// `changing` before it moves and `click` after; when the arrow points past an
// end only `changing` is emitted.
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace platform {

class UpDown : public QWidget {
    Q_OBJECT
public:
    enum Button : unsigned char { btNext = 0, btPrev = 1 }; // up arrow, down arrow

    explicit UpDown(QWidget *parent = nullptr);

    // Binds the edit box: its text shows the position, its Up/Down keys step.
    void SetAssociate(QLineEdit *edit);
    QLineEdit *Associate() const { return m_edit; }

    void SetMin(int min);
    void SetMax(int max);
    int Min() const { return m_min; }
    int Max() const { return m_max; }

    // Takes the position from the edit box's text first (a text that is no
    // whole number within the range keeps the old position).
    qint16 Position();
    // The position as last set or read, without looking at the box's text.
    qint16 LastPosition() const { return m_position; }
    // Sets the position and writes it into the edit box; emits nothing.
    void SetPosition(qint16 position);

    // One step as by an arrow: changing, move (if not at the end), click.
    void Step(Button button);

    // The names a screen reader reads for the up and the down arrow: an
    // arrow's picture says nothing to it.
    void SetArrowNames(const QString &up, const QString &down);

signals:
    // Before a step; a handler may clear `allowChange` to forbid it.
    void changing(bool &allowChange);
    // After the position moved.
    void click(platform::UpDown::Button button);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_edit = nullptr;
    QToolButton *m_up = nullptr;
    QToolButton *m_down = nullptr;
    int m_min = 0;
    int m_max = 100;
    qint16 m_position = 0;
};

} // namespace platform
