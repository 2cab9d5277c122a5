// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/DayLegend.h"

#include <QPainter>
#include <algorithm>

namespace {

constexpr int kCell = kDayCellSide;
constexpr int kRow = 24;
constexpr int kMargin = 8;
constexpr int kTextGap = 4;
constexpr int kEntryGap = 12;

} // namespace

CellLook LegendSample()
{
    CellLook look;
    look.text = QStringLiteral("15");
    return look;
}

TDayLegend::TDayLegend(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DayLegend"));
}

// Equality leaves out the sample's rect and numberElsewhere, which paintEvent sets itself, so a
// list that differs only in those causes no repaint.
void TDayLegend::SetEntries(std::vector<LegendEntry> entries)
{
    if (entries == m_entries)
        return;
    m_entries = std::move(entries);
    update();
}

std::vector<QRect> TDayLegend::SampleRects(int width) const
{
    // Entries run left to right and wrap to the next row when the next one
    // would not fit.
    std::vector<QRect> rects;
    rects.reserve(m_entries.size());
    int x = kMargin;
    // Centres the cell in its row: a 21-pixel cell gives (24 - 21) / 2 = 1, so the tops are 1, 25,
    // 49 and so on.
    int y = (kRow - kCell) / 2;
    for (const LegendEntry &entry : m_entries) {
        const int entryWidth = kCell + kTextGap + fontMetrics().horizontalAdvance(entry.text);
        // The first entry of a row never wraps: one wider than the strip stays where it is instead
        // of leaving an empty row above it.
        if (x > kMargin && x + entryWidth > width - kMargin) {
            x = kMargin;
            y += kRow;
        }
        rects.emplace_back(x, y, kCell, kCell);
        x += entryWidth + kEntryGap;
    }
    return rects;
}

// Repeats the layout that paintEvent uses at the current width; an index past the last entry gives
// a null rectangle.
QRect TDayLegend::SampleRect(std::size_t k) const
{
    const std::vector<QRect> rects = SampleRects(width());
    return k < rects.size() ? rects[k] : QRect();
}

int TDayLegend::HeightFor(int width) const
{
    const std::vector<QRect> rects = SampleRects(width);
    // The last cell's top tells the row count: top 49 gives 49 / 24 + 1 = 3.
    const int rows = rects.empty() ? 0 : rects.back().top() / kRow + 1;
    return std::max(kHeight, rows * kRow);
}

void TDayLegend::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const std::vector<QRect> rects = SampleRects(width());
    for (std::size_t k = 0; k < m_entries.size(); ++k) {
        CellLook sample = m_entries[k].sample;
        sample.rect = rects[k];
        // No edit box lies over a sample, so the cell layer has to draw the number here.
        sample.numberElsewhere = false;
        PaintDayCell(painter, sample, *this);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.setFont(font());
        // right() is the last pixel inside the cell, hence the + 1. The rectangle is as wide as
        // the whole strip, so it does not cut the text before the strip's edge does.
        const QRect text(sample.rect.right() + 1 + kTextGap, sample.rect.top(), width(), kCell);
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, m_entries[k].text);
    }
}
