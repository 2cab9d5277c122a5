// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/MonthCell.h"

#include <QPainter>

TMonthCell::TMonthCell(QWidget *parent) : platform::ReadOnlyEdit(parent) {}

void TMonthCell::SetChosen(bool chosen)
{
    if (m_chosen == chosen)
        return;
    m_chosen = chosen;
    update();
}

void TMonthCell::SetToday(bool today)
{
    if (m_today == today)
        return;
    m_today = today;
    QFont bolder = font();
    bolder.setBold(today);
    setFont(bolder);
}

void TMonthCell::paintEvent(QPaintEvent *event)
{
    platform::ReadOnlyEdit::paintEvent(event);
    if (!m_chosen)
        return;
    // The active colour also while a dialog is in front: the frame says
    // which day that dialog acts on.
    const QRect outer = rect();
    const QRect inner = outer.adjusted(kChosenFrameWidth, kChosenFrameWidth, -kChosenFrameWidth,
                                       -kChosenFrameWidth);
    QPainter painter(this);
    painter.setClipRegion(QRegion(outer).subtracted(QRegion(inner)));
    painter.fillRect(outer, palette().color(QPalette::Active, QPalette::Highlight));
}
