// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the printed months sit on a sheet of paper: the page's orientation for
// what is printed, how many month grids go across and down, and the size of
// a day cell and of the faces, all in points (1/72 inch), inside the
// printer's margins. Pure logic: the painting (PrintPages) measures the
// title and the legend and asks here where everything goes.
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <vector>

enum class SheetOrientation : std::uint8_t { Portrait, Landscape };

// A month grid measured in day cells: weekdays across (days mode 1: a
// caption, a row of weekday names, six weeks) or down (mode 0: a caption,
// then a column of weekday names beside six week columns of seven days).
struct GridShape {
    double width = 0;  // in cells
    double height = 0; // in cells
};
GridShape ShapeOf(std::uint8_t daysMode);

// The caption and weekday names of a grid, in cells.
inline constexpr double kCaptionCells = 1.3;
inline constexpr double kWeekdayLabelCells = 0.8; // the label row (across) or column (down)
// The gaps between grids, in cells.
inline constexpr double kGapAcrossCells = 0.8;
inline constexpr double kGapDownCells = 0.6;
// A cell never grows past this, however few months a sheet holds.
inline constexpr double kLargestCellPt = 56;

// The grids on a sheet.
struct GridArrangement {
    int columns = 0;
    int rows = 0;
    double cell = 0; // the side of a day cell, in points
    // Each grid's rectangle, row by row, left to right, in points, the block
    // centred across `area` and set at its top.
    std::vector<QRectF> grids;
};

// The arrangement of `count` grids of `shape` in `area` (points) that gives
// the largest cells; of two with equal cells, the one with fewer rows.
GridArrangement ArrangeGrids(int count, const GridShape &shape, const QRectF &area);

// The orientation of a sheet whose printable area stands upright as
// `portrait` (points; lying across, its sides swap) for `months` grids of
// `shape`, with a title and a legend of the heights given above and below
// them and, with notes, room for them (DivideSheet): the one that gives the
// larger cells; when the cells differ by less than kCloseCells, the one that
// leaves fewer places of the arrangement empty (three months in a row
// rather than two over one), then upright.
inline constexpr double kCloseCells = 0.05;
SheetOrientation OrientationFor(int months, const GridShape &shape, const QSizeF &portrait,
                                double titleHeight, double legendHeight, bool notes);

// The faces, in points, for a cell of `cell` points.
double NumberFontPt(double cell);  // the day numbers
double CaptionFontPt(double cell); // the month's name
double WeekdayFontPt(double cell); // the weekday names

// The sheet's parts from top to bottom: the title line, the grids, the
// legend and the notes, which go on to further sheets as far as they need.
struct SheetParts {
    QRectF title;
    QRectF grids;
    QRectF legend;
    QRectF notes; // what is left on the first sheet; may be empty
};

// Divides `page` (the printable area, in points) among the parts. The title
// and the legend take the heights measured; with notes, the grids of up to
// six months keep at most `kGridShareWithNotes` of the page, so that the
// notes begin under them; a year takes the whole first sheet.
inline constexpr double kGridShareWithNotes = 0.55;
inline constexpr double kPartGapPt = 10;
SheetParts DivideSheet(const QRectF &page, double titleHeight, double legendHeight, int months,
                       bool notes);

// The legend's entries in equal columns: how many columns of `entryWidth`
// points fit in `width`, at least one.
int LegendColumns(double width, double entryWidth);
// The rectangle of entry k (row by row) of entries `entryWidth` x `rowHeight`
// in `columns` columns from `origin`.
QRectF LegendEntryRect(const QPointF &origin, int columns, double entryWidth, double rowHeight,
                       int k);

// Splits lines of the given heights into sheets: the first sheet has
// `firstHeight` points, each later one `nextHeight`. Returns, for each
// sheet, the index of its first line; a line taller than a whole sheet gets
// a sheet to itself. A line marked `keepWithNext` never ends a sheet.
std::vector<int> SplitLines(const std::vector<double> &heights,
                            const std::vector<bool> &keepWithNext, double firstHeight,
                            double nextHeight);

// The file of sheet `k` (0-based) of `count` saved as a picture under
// `fileName`: the name itself when there is one sheet, else each numbered
// with leading zeros, "name-01.png" .. "name-10.png" (the suffix of
// `fileName`, or ".png" when it has none).
QString SheetPictureName(const QString &fileName, int k, int count);
