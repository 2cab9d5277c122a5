// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ReadOnlyEdit.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QStyleHints>
#include <QTimerEvent>
#include <utility>

namespace platform {

namespace {

// Focus that does not come from a click into the text lands on the whole
// text; focus coming back with the window or from a pop-up keeps what was there.
bool SelectsAll(Qt::FocusReason reason)
{
    switch (reason) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        return true;
    default:
        return false;
    }
}

// QLineEdit::cursorRect() spans five pixels to the left of the caret's
// column and a few to its right.
constexpr int kCaretOffsetInCursorRect = 5;

} // namespace

ReadOnlyEdit::ReadOnlyEdit(QWidget *parent) : QLineEdit(parent)
{
    setReadOnly(true);
}

bool ReadOnlyEdit::CaretShown() const
{
    return hasFocus() && !hasSelectedText();
}

void ReadOnlyEdit::focusInEvent(QFocusEvent *event)
{
    // While the box has the focus, every move of the cursor (a click, an
    // arrow key) and every change of the selection shows the caret afresh or
    // hides it. Without the focus there is no caret to show: a form holds
    // hundreds of these boxes, and only the focused one listens.
    if (!m_caretWatch[0]) {
        m_caretWatch[0] =
            connect(this, &QLineEdit::cursorPositionChanged, this, &ReadOnlyEdit::RestartCaret);
        m_caretWatch[1] =
            connect(this, &QLineEdit::selectionChanged, this, &ReadOnlyEdit::RestartCaret);
    }
    QLineEdit::focusInEvent(event);
    if (SelectsAll(event->reason()))
        selectAll();
    RestartCaret();
}

void ReadOnlyEdit::focusOutEvent(QFocusEvent *event)
{
    // QLineEdit drops the selection unless the whole window lost the focus.
    QLineEdit::focusOutEvent(event);
    for (QMetaObject::Connection &watch : m_caretWatch)
        disconnect(std::exchange(watch, {}));
    RestartCaret();
}

void ReadOnlyEdit::RestartCaret()
{
    m_caretPhase = true;
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    if (CaretShown() && flashTime > 0)
        m_blink.start(flashTime / 2, this);
    else
        m_blink.stop();
    update();
}

void ReadOnlyEdit::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_blink.timerId()) {
        QLineEdit::timerEvent(event);
        return;
    }
    m_caretPhase = !m_caretPhase;
    update();
}

void ReadOnlyEdit::paintEvent(QPaintEvent *event)
{
    // A read-only QLineEdit never draws its caret: draw it here, one pixel
    // wide in the text colour, where an editable box would.
    QLineEdit::paintEvent(event);
    if (!CaretShown() || !m_caretPhase)
        return;
    const QRect around = cursorRect();
    QPainter painter(this);
    painter.fillRect(
        QRect(around.left() + kCaretOffsetInCursorRect, around.top(), 1, around.height()),
        palette().color(QPalette::Text));
}

} // namespace platform
