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
    m_number = NumberColour(look.colour, gridPalette, m_background);
    ApplyColours();
    if (repaint)
        update();
}

namespace {

// The selection under a framed day's number: the system's highlight laid
// lightly over the day's own background, so the number keeps its colour (a
// holiday stays red) and the cell its tint, and the selection still shows.
QColor LightSelection(const QColor &background, const QColor &highlight)
{
    constexpr double kShare = 0.3; // of the highlight
    const auto mix = [](double under, double over) {
        return int(under * (1 - kShare) + over * kShare + 0.5);
    };
    return QColor(mix(background.red(), highlight.red()),
                  mix(background.green(), highlight.green()),
                  mix(background.blue(), highlight.blue()));
}

} // namespace

void TMonthCell::ApplyColours()
{
    const QColor text = hasFocus() ? m_number : QColor(Qt::transparent);
    const QColor selection = LightSelection(
        m_background, parentWidget()
                          ? parentWidget()->palette().color(QPalette::Active, QPalette::Highlight)
                          : palette().color(QPalette::Highlight));
    QPalette colours = palette();
    if (colours.color(QPalette::Base) == m_background && colours.color(QPalette::Text) == text &&
        colours.color(QPalette::Highlight) == selection &&
        colours.color(QPalette::HighlightedText) == text)
        return;
    colours.setColor(QPalette::Base, m_background);
    colours.setColor(QPalette::Text, text);
    // Active and inactive alike: a window that is not in front keeps its look.
    colours.setColor(QPalette::Highlight, selection);
    colours.setColor(QPalette::HighlightedText, text);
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
