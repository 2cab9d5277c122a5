// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/MonthCell.h"

#include <QPainter>

TMonthCell::TMonthCell(QWidget *parent) : platform::ReadOnlyEdit(parent)
{
    setObjectName(QStringLiteral("DayBox"));
    setAlignment(Qt::AlignCenter);
    // Two digits must fit the 21-pixel cell: no text margins, no style sheet.
    setTextMargins(0, 0, 0, 0);
    setCursor(Qt::ArrowCursor);
    setContextMenuPolicy(Qt::DefaultContextMenu);
}

void TMonthCell::ShowLook(const CellLook &look, const QPalette &gridPalette)
{
    const bool repaint = look.feast != m_look.feast || look.note != m_look.note ||
                         look.chosen != m_look.chosen || look.shift != m_look.shift ||
                         look.shortened != m_look.shortened || look.tint != m_look.tint ||
                         look.reminder != m_look.reminder || look.marks != m_look.marks;
    m_look = look;
    if (text() != look.text)
        setText(look.text);
    if (font().bold() != look.today) {
        QFont weight = font();
        weight.setBold(look.today);
        setFont(weight);
    }
    // The colours come from the grid's palette, as the grid draws its cells.
    m_background = LookBackground(gridPalette, look);
    m_number = MarkColour(look.colour, gridPalette, m_background);
    ApplyColours();
    if (repaint)
        update();
}

void TMonthCell::ApplyColours()
{
    const QColor text = hasFocus() ? m_number : QColor(Qt::transparent);
    QPalette colours = palette();
    if (colours.color(QPalette::Base) == m_background && colours.color(QPalette::Text) == text)
        return;
    colours.setColor(QPalette::Base, m_background);
    colours.setColor(QPalette::Text, text);
    setPalette(colours);
}

void TMonthCell::focusInEvent(QFocusEvent *event)
{
    ApplyColours();
    platform::ReadOnlyEdit::focusInEvent(event);
}

void TMonthCell::focusOutEvent(QFocusEvent *event)
{
    platform::ReadOnlyEdit::focusOutEvent(event);
    ApplyColours();
}

void TMonthCell::paintEvent(QPaintEvent *event)
{
    platform::ReadOnlyEdit::paintEvent(event);
    QPainter painter(this);
    CellLook look = m_look;
    look.rect = rect();
    look.numberElsewhere = hasFocus(); // the edit box's own while focused
    // The number and the marks in the grid's colours and face, over the
    // box's own panel.
    PaintDayCell(painter, look, parentWidget() ? *parentWidget() : *this, 1);
}
