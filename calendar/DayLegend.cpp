// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/DayLegend.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <utility>

namespace {

// Lays out, draws and hit-tests the strip's entries. SampleRects() is the single source of
// geometry: painting, link hits and the height are all worked out from it, so they agree on where
// an entry lies. The entries come either directly from SetEntries() or from a pending source,
// which Entries() runs at the first request and then drops. The list is therefore read through
// Entries(), not m_entries. New entries only schedule a repaint; the strip does not resize itself,
// and HeightFor() tells its owner the height they need.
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
    setMouseTracking(true); // the hand over a link
}

void TDayLegend::SetEntries(std::vector<LegendEntry> entries)
{
    // A source still waiting would overwrite these entries at the next Entries() call, so it goes
    // even when the list is unchanged.
    m_source = nullptr;
    if (entries == m_entries)
        return;
    m_entries = std::move(entries);
    update();
}

void TDayLegend::SetEntriesWhenAsked(std::function<std::vector<LegendEntry>()> source)
{
    m_source = std::move(source);
    update();
}

const std::vector<LegendEntry> &TDayLegend::Entries() const
{
    // The source is taken out of the member before it runs, so it runs once, and a nested
    // Entries() call returns the old list instead of starting it again.
    if (m_source)
        m_entries = std::exchange(m_source, nullptr)();
    return m_entries;
}

std::vector<QRect> TDayLegend::SampleRects(int width) const
{
    // Entries run left to right and wrap to the next row when the next one
    // would not fit.
    std::vector<QRect> rects;
    rects.reserve(Entries().size());
    int x = kMargin;
    int y = (kRow - kCell) / 2;
    for (const LegendEntry &entry : Entries()) {
        // An entry of text alone takes no room for a sample: its "sample"
        // rectangle is empty, at the place its text starts.
        const int sampleWidth = entry.form == LegendEntry::Form::Sample ? kCell + kTextGap : 0;
        const int entryWidth = sampleWidth + fontMetrics().horizontalAdvance(entry.text);
        // The first entry of a row never wraps, so one wider than the strip keeps its row instead
        // of leaving an empty one above it.
        if (x > kMargin && x + entryWidth > width - kMargin) {
            x = kMargin;
            y += kRow;
        }
        rects.emplace_back(x, y, sampleWidth == 0 ? 0 : kCell, kCell);
        x += entryWidth + kEntryGap;
    }
    return rects;
}

QRect TDayLegend::SampleRect(std::size_t k) const
{
    const std::vector<QRect> rects = SampleRects(width());
    return k < rects.size() ? rects[k] : QRect();
}

int TDayLegend::HeightFor(int width) const
{
    const std::vector<QRect> rects = SampleRects(width);
    // Dividing a top by kRow drops the centring offset and gives the row index. With a 21-pixel
    // cell the fourth row's top is 1 + 3 * 24 = 73, and 73 / 24 + 1 = 4 rows.
    const int rows = rects.empty() ? 0 : rects.back().top() / kRow + 1;
    return std::max(kHeight, rows * kRow);
}

QRect TDayLegend::TextRect(std::size_t k, const QRect &sample) const
{
    // QRect::right() is left + width - 1, hence the + 1 to match the advance in SampleRects().
    const int left = sample.width() == 0 ? sample.left() : sample.right() + 1 + kTextGap;
    return {left, sample.top(), fontMetrics().horizontalAdvance(Entries()[k].text), kCell};
}

std::optional<std::size_t> TDayLegend::LinkAt(const QPoint &point) const
{
    const std::vector<QRect> rects = SampleRects(width());
    for (std::size_t k = 0; k < Entries().size(); ++k)
        if (Entries()[k].form == LegendEntry::Form::Link && TextRect(k, rects[k]).contains(point))
            return k;
    return std::nullopt;
}

void TDayLegend::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const std::vector<QRect> rects = SampleRects(width());
    for (std::size_t k = 0; k < Entries().size(); ++k) {
        const LegendEntry &entry = Entries()[k];
        if (entry.form == LegendEntry::Form::Sample) {
            CellLook sample = entry.sample;
            sample.rect = rects[k];
            sample.numberElsewhere = false;
            PaintDayCell(painter, sample, *this);
        }
        QFont font = this->font();
        font.setUnderline(entry.form == LegendEntry::Form::Link);
        painter.setFont(font);
        painter.setPen(palette().color(
            entry.form == LegendEntry::Form::Link ? QPalette::Link : QPalette::WindowText));
        QRect text = TextRect(k, rects[k]);
        // Only the drawing area reaches the strip's edge; LinkAt() keeps to the text's own width.
        text.setRight(width());
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, entry.text);
    }
}

void TDayLegend::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        if (const std::optional<std::size_t> link = LinkAt(event->position().toPoint())) {
            emit linkActivated(*link);
            return;
        }
    QWidget::mousePressEvent(event);
}

void TDayLegend::mouseMoveEvent(QMouseEvent *event)
{
    // A link shows the hand the user knows from links.
    if (LinkAt(event->position().toPoint()))
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    QWidget::mouseMoveEvent(event);
}
