// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PrintLayout.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

// Works out where things go on a printed sheet, by arithmetic alone: nothing is drawn and no state
// is kept between calls. DivideSheet cuts the page from top to bottom into title, month grids,
// legend and notes, and ArrangeGrids fills the grids' part with the largest cells that fit, using
// the proportions from ShapeOf. OrientationFor runs both for the upright and the turned page and
// compares the results. The rest sizes fonts by the cell, places legend entries, splits lines over
// sheets and names the picture files.
GridShape ShapeOf(std::uint8_t daysMode)
{
    // Here the seven weekdays run across, with the caption and their labels above six rows of
    // weeks; otherwise they run down, with the labels at the side of six columns. A month touches
    // at most six weeks.
    if (daysMode == 1)
        return {7.0, kCaptionCells + kWeekdayLabelCells + 6.0};
    return {kWeekdayLabelCells + 6.0, kCaptionCells + 7.0};
}

GridArrangement ArrangeGrids(int count, const GridShape &shape, const QRectF &area)
{
    GridArrangement best;
    // An empty result also protects the divisions below; DivideSheet does give a height of 0 when
    // the title and legend fill the page.
    if (count <= 0 || area.width() <= 0 || area.height() <= 0)
        return best;
    for (int columns = 1; columns <= count; ++columns) {
        // Division rounded up: 12 grids in 5 columns need (12 + 4) / 5 = 3 rows, the last one not
        // full.
        const int rows = (count + columns - 1) / columns;
        // The cell for which `columns` grids and their gaps span the width,
        // and the one for which `rows` grids span the height.
        const double across =
            area.width() / (columns * shape.width + (columns - 1) * kGapAcrossCells);
        const double down = area.height() / (rows * shape.height + (rows - 1) * kGapDownCells);
        const double cell = std::min({across, down, kLargestCellPt});
        // Equal cells are common, since the upper limit makes them so: two grids on a large area
        // reach it both one above the other and side by side, and the single row wins. The
        // tolerance keeps rounding errors from deciding.
        if (cell > best.cell + 1e-9 || (std::abs(cell - best.cell) <= 1e-9 && rows < best.rows)) {
            best.columns = columns;
            best.rows = rows;
            best.cell = cell;
        }
    }
    const double width = best.cell * shape.width;
    const double height = best.cell * shape.height;
    // The block is centred across the area but starts at its top. A last row that is not full
    // begins at the left edge of the block.
    const double blockWidth =
        best.columns * width + (best.columns - 1) * kGapAcrossCells * best.cell;
    const double left = area.left() + (area.width() - blockWidth) / 2;
    for (int k = 0; k < count; ++k) {
        const int column = k % best.columns;
        const int row = k / best.columns;
        best.grids.emplace_back(left + column * (width + kGapAcrossCells * best.cell),
                                area.top() + row * (height + kGapDownCells * best.cell), width,
                                height);
    }
    return best;
}

SheetOrientation OrientationFor(int months, const GridShape &shape, const QSizeF &portrait,
                                double titleHeight, double legendHeight, bool notes)
{
    // The whole division is repeated for each page, because the title and legend keep their
    // heights and so take a larger share of the lower, turned page.
    const auto arrange = [&](const QSizeF &page) {
        const SheetParts parts =
            DivideSheet(QRectF(QPointF(0, 0), page), titleHeight, legendHeight, months, notes);
        return ArrangeGrids(months, shape, parts.grids);
    };
    const GridArrangement upright = arrange(portrait);
    const GridArrangement across = arrange(portrait.transposed());
    const double larger = std::max(upright.cell, across.cell);
    const bool uprightClose = upright.cell >= larger * (1 - kCloseCells);
    const bool acrossClose = across.cell >= larger * (1 - kCloseCells);
    if (uprightClose && acrossClose) {
        // When the cells are nearly alike, the fuller arrangement wins: 7 months leave 1 place
        // empty in 4 by 2 but 2 in 3 by 3. A tie goes to portrait.
        const auto empty = [months](const GridArrangement &a) {
            return a.columns * a.rows - months;
        };
        return empty(across) < empty(upright) ? SheetOrientation::Landscape
                                              : SheetOrientation::Portrait;
    }
    return acrossClose ? SheetOrientation::Landscape : SheetOrientation::Portrait;
}

// The three font sizes are fixed shares of the cell, so text shrinks with the grid: a cell of 20
// gives 9.2 for numbers, 10.4 for captions and 8 for weekdays.
double NumberFontPt(double cell)
{
    return cell * 0.46;
}

double CaptionFontPt(double cell)
{
    return cell * 0.52;
}

double WeekdayFontPt(double cell)
{
    return cell * 0.4;
}

SheetParts DivideSheet(const QRectF &page, double titleHeight, double legendHeight, int months,
                       bool notes)
{
    SheetParts parts;
    parts.title = QRectF(page.left(), page.top(), page.width(), titleHeight);
    const double gridsTop = parts.title.bottom() + kPartGapPt;
    const double legendGap = legendHeight > 0 ? kPartGapPt : 0;
    double gridsHeight = page.bottom() - gridsTop - legendGap - legendHeight;
    // Up to six months give up height so that the notes get a part of their own. With more, the
    // grids and legend reach the bottom of the page and the notes' part comes out with height 0.
    if (notes && months <= 6)
        gridsHeight = std::min(gridsHeight, page.height() * kGridShareWithNotes);
    gridsHeight = std::max(gridsHeight, 0.0);
    parts.grids = QRectF(page.left(), gridsTop, page.width(), gridsHeight);
    parts.legend =
        QRectF(page.left(), parts.grids.bottom() + legendGap, page.width(), legendHeight);
    // The gap may lead past the end of the page; the limit keeps the notes' part from starting
    // below it.
    const double notesTop = std::min(parts.legend.bottom() + kPartGapPt, page.bottom());
    parts.notes =
        QRectF(page.left(), notesTop, page.width(), std::max(page.bottom() - notesTop, 0.0));
    return parts;
}

int LegendColumns(double width, double entryWidth)
{
    if (entryWidth <= 0)
        return 1;
    // A width of 500 holds 4 entries of 120. An entry wider than the page still gets one column,
    // as LegendEntryRect divides by this number.
    return std::max(1, static_cast<int>(std::floor(width / entryWidth)));
}

QRectF LegendEntryRect(const QPointF &origin, int columns, double entryWidth, double rowHeight,
                       int k)
{
    return QRectF(origin.x() + (k % columns) * entryWidth, origin.y() + (k / columns) * rowHeight,
                  entryWidth, rowHeight);
}

std::vector<int> SplitLines(const std::vector<double> &heights,
                            const std::vector<bool> &keepWithNext, double firstHeight,
                            double nextHeight)
{
    std::vector<int> starts{0};
    double room = firstHeight;
    double used = 0;
    const int count = static_cast<int>(heights.size());
    for (int i = 0; i < count; ++i) {
        const bool keep = i < static_cast<int>(keepWithNext.size()) && keepWithNext[i];
        // The next line only counts towards the test; its height is added to `used` on its own
        // turn.
        const double need = heights[i] + (keep && i + 1 < count ? heights[i + 1] : 0.0);
        // A later sheet still empty takes the line, however tall.
        const bool freshLaterSheet = used == 0 && starts.size() > 1;
        if (used + need > room && !freshLaterSheet) {
            starts.push_back(i);
            room = nextHeight;
            used = 0;
        }
        used += heights[i];
    }
    return starts;
}

QString SheetPictureName(const QString &fileName, int k, int count)
{
    QString name = fileName;
    const QFileInfo info(fileName);
    if (info.suffix().isEmpty())
        name += QStringLiteral(".png");
    if (count <= 1)
        return name;
    // As many digits as the last number needs, at least two, so that the
    // files sort in the order of the sheets.
    const int digits = std::max<int>(2, int(QString::number(count).size()));
    // A dot is sure to be found, since a name without a suffix was given ".png" above.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // `k` counts from 0 and the names from 1: sheet 0 of 3 for "plan.png" is "plan-01.png", and of
    // 120 "plan-001.png".
    return name.left(dot) + QStringLiteral("-%1").arg(k + 1, digits, 10, QLatin1Char('0')) +
           name.mid(dot);
}
