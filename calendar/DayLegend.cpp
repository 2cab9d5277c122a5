// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/DayLegend.h"

#include <QPainter>

namespace {

constexpr int kCell = 21;
constexpr int kRow = 24;
constexpr int kMargin = 8;
constexpr int kTextGap = 4;
constexpr int kEntryGap = 12;

} // namespace

TDayLegend::TDayLegend(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DayLegend"));
}

void TDayLegend::SetEntries(std::vector<LegendEntry> entries)
{
    if (entries == m_entries)
        return;
    m_entries = std::move(entries);
    update();
}

QRect TDayLegend::SampleRect(std::size_t k) const
{
    // Entries run left to right and wrap to the next row when the next one
    // would not fit.
    int x = kMargin;
    int y = (kRow - kCell) / 2;
    for (std::size_t j = 0; j < m_entries.size(); ++j) {
        const int width = kCell + kTextGap + fontMetrics().horizontalAdvance(m_entries[j].text);
        if (x > kMargin && x + width > this->width() - kMargin) {
            x = kMargin;
            y += kRow;
        }
        if (j == k)
            return QRect(x, y, kCell, kCell);
        x += width + kEntryGap;
    }
    return QRect();
}

void TDayLegend::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (std::size_t k = 0; k < m_entries.size(); ++k) {
        CellLook sample = m_entries[k].sample;
        sample.rect = SampleRect(k);
        sample.numberElsewhere = false;
        PaintDayCell(painter, sample, *this);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.setFont(font());
        const QRect text(sample.rect.right() + 1 + kTextGap, sample.rect.top(), width(), kCell);
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, m_entries[k].text);
    }
}
