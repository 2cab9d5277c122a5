// SPDX-License-Identifier: GPL-3.0-or-later
// Where the printed months go on a sheet: orientation, grids across and
// down, cell sizes in points, the sheet's parts and the notes' sheets.
#include "app/PrintLayout.h"
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// A4 in points less margins of 12 mm (34 pt) on every side.
constexpr double kMargin = 12 / 25.4 * 72;
const QRectF kA4Portrait(0, 0, 595.3 - 2 * kMargin, 841.9 - 2 * kMargin);
const QRectF kA4Landscape(0, 0, 841.9 - 2 * kMargin, 595.3 - 2 * kMargin);

// The orientation is the one of the two that gives the larger cells, or
// cells nearly as large.
TEST(PrintLayout, TheOrientationChosenGivesTheLargerCells)
{
    for (bool notes : {false, true}) {
        for (int months : {1, 3, 6, 12}) {
            for (std::uint8_t mode : {0, 1}) {
                const SheetOrientation chosen =
                    OrientationFor(months, ShapeOf(mode), kA4Portrait.size(), 22, 70, notes);
                const auto cell = [&](const QRectF &page) {
                    return ArrangeGrids(months, ShapeOf(mode),
                                        DivideSheet(page, 22, 70, months, notes).grids)
                        .cell;
                };
                const double upright = cell(kA4Portrait);
                const double across = cell(kA4Landscape);
                EXPECT_GE(chosen == SheetOrientation::Portrait ? upright : across,
                          std::max(upright, across) * (1 - kCloseCells))
                    << months << " months, mode " << int(mode) << ", notes " << notes;
            }
        }
    }
}

// A month and a year stand upright; three months lie across in a row, with
// or without notes under them; six months stand in three rows of two.
TEST(PrintLayout, OrientationForTheUsualMonths)
{
    const struct {
        int months;
        bool notes;
        SheetOrientation orientation;
    } cases[] = {{1, false, SheetOrientation::Portrait},  {1, true, SheetOrientation::Portrait},
                 {3, false, SheetOrientation::Landscape}, {3, true, SheetOrientation::Landscape},
                 {6, false, SheetOrientation::Portrait},  {12, false, SheetOrientation::Portrait},
                 {12, true, SheetOrientation::Portrait}};
    for (std::uint8_t mode : {0, 1})
        for (const auto &c : cases)
            EXPECT_EQ(OrientationFor(c.months, ShapeOf(mode), kA4Portrait.size(), 22, 70, c.notes),
                      c.orientation)
                << c.months << " months, mode " << int(mode) << ", notes " << c.notes;
}

// The grids' part of a sheet of `page` with a title and a three-row legend.
QRectF GridPart(int months, const QRectF &page)
{
    return DivideSheet(page, 22, 70, months, false).grids;
}

TEST(PrintLayout, AYearOnA4PortraitIsThreeByFourAndReadable)
{
    const GridArrangement year = ArrangeGrids(12, ShapeOf(1), GridPart(12, kA4Portrait));
    EXPECT_EQ(year.columns, 3);
    EXPECT_EQ(year.rows, 4);
    // A day number of at least 8 points: the size of small print that reads
    // at arm's length.
    EXPECT_GE(NumberFontPt(year.cell), 8.0);
    EXPECT_GE(WeekdayFontPt(year.cell), 6.0);
}

TEST(PrintLayout, MonthsAcrossALyingSheetStandSideBySide)
{
    const GridArrangement three = ArrangeGrids(3, ShapeOf(1), GridPart(3, kA4Landscape));
    EXPECT_EQ(three.columns, 3);
    EXPECT_EQ(three.rows, 1);
    const GridArrangement six = ArrangeGrids(6, ShapeOf(1), GridPart(6, kA4Landscape));
    EXPECT_EQ(six.columns, 3);
    EXPECT_EQ(six.rows, 2);
}

// Every count in every area: the grids stay inside the area, never overlap,
// keep their shape, and the block reaches the area's width or height (or the
// largest cell): no room is left that a larger cell could have used.
TEST(PrintLayout, GridsFillTheAreaWithoutOverlap)
{
    for (std::uint8_t mode : {0, 1}) {
        const GridShape shape = ShapeOf(mode);
        for (double width = 100; width <= 900; width += 37) {
            for (double height = 100; height <= 900; height += 41) {
                const QRectF area(10, 20, width, height);
                for (int count = 1; count <= 12; ++count) {
                    const GridArrangement a = ArrangeGrids(count, shape, area);
                    ASSERT_EQ(static_cast<int>(a.grids.size()), count);
                    ASSERT_GE(a.columns * a.rows, count);
                    ASSERT_LT((a.rows - 1) * a.columns, count);
                    QRectF block;
                    for (std::size_t i = 0; i < a.grids.size(); ++i) {
                        const QRectF &g = a.grids[i];
                        EXPECT_NEAR(g.width(), shape.width * a.cell, 1e-6);
                        EXPECT_NEAR(g.height(), shape.height * a.cell, 1e-6);
                        EXPECT_TRUE(area.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(g));
                        for (std::size_t j = 0; j < i; ++j)
                            EXPECT_FALSE(g.intersects(a.grids[j]));
                        block = block.united(g);
                    }
                    const bool full = block.width() >= area.width() - 1e-6 ||
                                      block.height() >= area.height() - 1e-6 ||
                                      a.cell >= kLargestCellPt - 1e-9;
                    EXPECT_TRUE(full) << count << " in " << width << "x" << height;
                }
            }
        }
    }
}

TEST(PrintLayout, TheSheetsPartsRunDownWithoutOverlap)
{
    for (bool notes : {false, true}) {
        for (int months : {1, 3, 6, 12}) {
            const SheetParts parts = DivideSheet(kA4Portrait, 20, 60, months, notes);
            EXPECT_DOUBLE_EQ(parts.title.height(), 20);
            EXPECT_DOUBLE_EQ(parts.legend.height(), 60);
            EXPECT_LE(parts.title.bottom(), parts.grids.top());
            EXPECT_LE(parts.grids.bottom(), parts.legend.top());
            EXPECT_LE(parts.legend.bottom(), parts.notes.top());
            EXPECT_LE(parts.notes.bottom(), kA4Portrait.bottom() + 1e-9);
            // With notes, up to six months leave room for them on the first
            // sheet; a year keeps the whole sheet.
            if (notes && months <= 6)
                EXPECT_LE(parts.grids.height(), kA4Portrait.height() * kGridShareWithNotes);
            else
                EXPECT_NEAR(parts.legend.bottom(), kA4Portrait.bottom(), 1e-9);
        }
    }
}

TEST(PrintLayout, LegendEntriesRunInColumns)
{
    EXPECT_EQ(LegendColumns(500, 120), 4);
    EXPECT_EQ(LegendColumns(100, 120), 1);
    EXPECT_EQ(LegendEntryRect(QPointF(10, 20), 4, 120, 18, 5), QRectF(130, 38, 120, 18));
}

TEST(PrintLayout, NoteLinesGoOnToFurtherSheets)
{
    const std::vector<double> ten(10, 10.0);
    const std::vector<bool> none(10, false);
    const struct {
        const char *what;
        std::vector<double> heights;
        std::vector<bool> keep;
        double first;
        double next;
        std::vector<int> starts;
    } cases[] = {
        {"all fit", ten, none, 100, 200, {0}},
        {"one too many", ten, none, 95, 200, {0, 9}},
        {"three sheets", ten, none, 40, 30, {0, 4, 7}},
        {"no room on the first", ten, none, 5, 200, {0, 0}},
        {"a heading stays with its line",
         {10, 10, 10, 10},
         {false, false, true, false},
         35,
         100,
         {0, 2}},
        {"a line taller than a sheet", {10, 500, 10}, {false, false, false}, 100, 100, {0, 1, 2}},
        {"nothing", {}, {}, 0, 100, {0}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SplitLines(c.heights, c.keep, c.first, c.next), c.starts) << c.what;
}

TEST(PrintLayout, PicturesOfFurtherSheetsAreNumbered)
{
    const struct {
        const char *name;
        int k;
        int count;
        const char *file;
    } cases[] = {{"/tmp/year.png", 0, 1, "/tmp/year.png"},
                 {"/tmp/year.png", 0, 10, "/tmp/year-01.png"},
                 {"/tmp/year.png", 1, 10, "/tmp/year-02.png"},
                 {"/tmp/year.png", 9, 10, "/tmp/year-10.png"},
                 {"/tmp/year.png", 11, 120, "/tmp/year-012.png"},
                 {"/tmp/a.b/year", 0, 1, "/tmp/a.b/year.png"},
                 {"/tmp/a.b/year", 2, 3, "/tmp/a.b/year-03.png"},
                 {"C:\\Мои\\год.PNG", 1, 2, "C:\\Мои\\год-02.PNG"}};
    for (const auto &c : cases)
        EXPECT_EQ(SheetPictureName(QString::fromUtf8(c.name), c.k, c.count),
                  QString::fromUtf8(c.file))
            << c.name << " " << c.k;
    // The names sort in the order of the sheets.
    QStringList names;
    for (int k = 0; k < 10; ++k)
        names << SheetPictureName(QStringLiteral("/tmp/y.png"), k, 10);
    QStringList sorted = names;
    sorted.sort();
    EXPECT_EQ(sorted, names);
}

} // namespace
