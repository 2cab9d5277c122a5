// SPDX-License-Identifier: GPL-3.0-or-later
// Which month and year table each grid slot shows, the group caption, the
// cell of a day, and the layout geometry: decisions made without a window.
#include "app/MainLayout.h"
#include "app/MonthPlacement.h"
#include "app/YearSteps.h"

#include "calendar/WeekStrip.h"
#include "marks/LayoutItems.h"

#include <QCalendar>
#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

using enum YearSource;

struct PlacementCase {
    const char *name;
    std::uint8_t highestColumn;
    int grids;
    std::uint8_t chosen;
    std::vector<int> months;
    std::vector<YearSource> tables;
    const char *caption; // years 2006 / 2007 / 2008
};

std::vector<GridPlacement> Walk(std::uint8_t chosen, std::uint8_t highestColumn, int grids)
{
    std::vector<GridPlacement> walk;
    for (int k = 0; k < grids; ++k)
        walk.push_back(PlaceGrid(chosen, highestColumn, k));
    return walk;
}

TEST(MonthPlacement, GridsFollowTheChosenMonthAcrossYearEnds)
{
    const std::vector<PlacementCase> cases = {
        {"three, January", 2, 3, 0, {11, 0, 1}, {Prev, Current, Current}, " 2006–2007 "},
        {"three, December", 2, 3, 11, {10, 11, 0}, {Current, Current, Next}, " 2007–2008 "},
        {"three, June", 2, 3, 5, {4, 5, 6}, {Current, Current, Current}, " 2007 "},
        {"six, October",
         2,
         6,
         9,
         {8, 9, 10, 11, 0, 1},
         {Current, Current, Current, Current, Next, Next},
         " 2007–2008 "},
        {"six, August",
         2,
         6,
         7,
         {6, 7, 8, 9, 10, 11},
         {Current, Current, Current, Current, Current, Current},
         " 2007 "},
        {"six, January",
         2,
         6,
         0,
         {11, 0, 1, 2, 3, 4},
         {Prev, Current, Current, Current, Current, Current},
         " 2006–2007 "},
        {"six, December",
         2,
         6,
         11,
         {10, 11, 0, 1, 2, 3},
         {Current, Current, Next, Next, Next, Next},
         " 2007–2008 "},
        {"one, December", 0, 1, 11, {11}, {Current}, " 2007 "},
        {"one, January", 0, 1, 0, {0}, {Current}, " 2007 "},
    };
    for (const PlacementCase &c : cases) {
        SCOPED_TRACE(c.name);
        const auto walk = Walk(c.chosen, c.highestColumn, c.grids);
        for (int k = 0; k < c.grids; ++k) {
            EXPECT_EQ(walk[k].month, c.months[k]) << "k=" << k;
            EXPECT_EQ(walk[k].table, c.tables[k]) << "k=" << k;
        }
        EXPECT_EQ(GroupCaption(walk.front().table, walk.back().table, 2006, 2007, 2008),
                  QString::fromUtf8(c.caption));
    }
}

// The caption by the layout item and the month of the last grid, written out
// as a table; the routine derives it from the years shown instead.
QString TabulatedCaption(int layoutItem, int lastMonth)
{
    const QString y = QStringLiteral(" 7 "), yn = QStringLiteral(" 7–8 "),
                  py = QStringLiteral(" 6–7 ");
    if (layoutItem == kLayoutThreeMonths)
        return lastMonth == 0 ? yn : lastMonth == 1 ? py : y;
    if (layoutItem == kLayoutSixMonths)
        return lastMonth <= 3 ? yn : lastMonth == 4 ? py : y;
    return y;
}

TEST(MonthPlacement, EveryMonthOfEveryLayoutRunsOnWithoutGaps)
{
    for (int item : {kLayoutOneMonth, kLayoutThreeMonths, kLayoutSixMonths}) {
        const LayoutShape layout = LayoutOf(item);
        const int grids = (layout.highestColumn + 1) * (layout.highestRow + 1);
        for (int chosen = 0; chosen < 12; ++chosen) {
            SCOPED_TRACE(testing::Message() << "layout " << item << " month " << chosen);
            const auto walk = Walk(static_cast<std::uint8_t>(chosen), layout.highestColumn, grids);
            // Months as a running count from the year before: strictly one apart.
            auto runningMonth = [](const GridPlacement &p) {
                return 12 * static_cast<int>(p.table) + p.month;
            };
            for (int k = 1; k < grids; ++k)
                EXPECT_EQ(runningMonth(walk[k]), runningMonth(walk[k - 1]) + 1) << "k=" << k;
            // The chosen month is the chosen year's, in the second grid when
            // there are several columns.
            const GridPlacement &anchor = walk[layout.highestColumn > 0 ? 1 : 0];
            EXPECT_EQ(anchor.month, chosen);
            EXPECT_EQ(anchor.table, Current);
            EXPECT_EQ(GroupCaption(walk.front().table, walk.back().table, 6, 7, 8),
                      TabulatedCaption(item, walk.back().month));
        }
    }
}

TEST(MonthPlacement, StartMonthAndCaptions)
{
    EXPECT_EQ(StartMonth(0, 0), 0);
    EXPECT_EQ(StartMonth(0, 2), 11);
    EXPECT_EQ(StartMonth(5, 2), 4);
    EXPECT_EQ(GridCaption(QStringLiteral("Май")), QStringLiteral(" Май "));
    // Stored years before 1 are one higher: the year -1 is stored as 0, and
    // the caption shows it as the user enters it.
    EXPECT_EQ(GroupCaption(Prev, Current, -1, 0, 2), QStringLiteral(" −2–−1 "));
}

// The caption in the user's years across year 0 and the ends of the range,
// with the stored years the three tables hold; a neighbour outside the range
// (stored -32768 or 32768) is left out, as its months are shown empty.
TEST(MonthPlacement, CaptionsShowTheUsersYearsAndNoYearPastTheRange)
{
    const struct {
        const char *name;
        YearSource first, last;
        int prev, year, next; // stored
        const char *caption;
    } cases[] = {
        {"December -1, six grids", Current, Next, -1, 0, 1, " −1–1 "},
        {"January 1, three grids", Prev, Current, 0, 1, 2, " −1–1 "},
        {"January -1, three grids", Prev, Current, -1, 0, 1, " −2–−1 "},
        {"March -44", Current, Current, -44, -43, -42, " −44 "},
        {"December -32768", Current, Next, -32768, -32767, -32766, " −32768–−32767 "},
        {"January -32768", Prev, Current, -32768, -32767, -32766, " −32768 "},
        {"December 32767", Current, Next, 32766, 32767, 32768, " 32767 "},
        {"January 32767", Prev, Current, 32766, 32767, 32768, " 32766–32767 "},
        {"one grid, 32767", Current, Current, 32766, 32767, 32768, " 32767 "},
        {"one grid, -32768", Current, Current, -32768, -32767, -32766, " −32768 "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GroupCaption(c.first, c.last, c.prev, c.year, c.next),
                  QString::fromUtf8(c.caption))
            << c.name;
}

TEST(DayCells, EveryDayOfEveryMonthStartHasItsOwnCell)
{
    for (int firstDay = 0; firstDay < 7; ++firstDay) {
        std::set<std::pair<int, int>> used;
        for (int d = 0; d < 31; ++d) {
            const DayCell cell = CellOfDay(d, firstDay);
            EXPECT_LT(cell.weekday, 7);
            EXPECT_LT(cell.week, 6);
            EXPECT_EQ(cell.week * 7 + cell.weekday, d + firstDay);
            EXPECT_TRUE(used.insert({cell.weekday, cell.week}).second);
        }
    }
    // A 31-day month whose 1st is a Sunday: the 31st is the Tuesday of week 5.
    EXPECT_EQ(CellOfDay(30, 6), (DayCell{1, 5}));
    EXPECT_EQ(CellOfDay(0, 0), (DayCell{0, 0}));
}

TEST(DayCells, RememberedDayOutsideTheMonthGoesToItsNearestDay)
{
    struct Case {
        int day, firstDay, days;
        DayCell cell;
    };
    const Case cases[] = {
        {0, 0, 31, {0, 0}},  // nothing entered, month begins on a Monday: the 1st
        {0, 3, 30, {3, 0}},  // nothing entered: the 1st, not the day before it
        {31, 3, 28, {2, 4}}, // 31 carried into a February from Thursday: the 28th
        {15, 6, 31, {6, 2}}, // an ordinary day stays
    };
    for (const Case &c : cases)
        EXPECT_EQ(CellOfRememberedDay(c.day, c.firstDay, c.days), c.cell)
            << c.day << " " << c.firstDay << " " << c.days;
}

TEST(DayCells, ChosenDayIsTheCellTheActivationFocusesOnceADayIsRemembered)
{
    struct Case {
        int day, firstDay, days;
        std::optional<DayCell> cell;
    };
    const Case cases[] = {
        {0, 3, 30, std::nullopt}, // nothing remembered: no frame
        {14, 3, 31, DayCell{2, 2}},
        {1, 0, 31, DayCell{0, 0}},
        {31, 3, 28, DayCell{2, 4}}, // 31 carried into a February: the 28th
    };
    for (const Case &c : cases)
        EXPECT_EQ(CellOfChosenDay(c.day, c.firstDay, c.days), c.cell)
            << c.day << " " << c.firstDay << " " << c.days;
}

TEST(DayCells, DateInEachStyle)
{
    struct Case {
        QDate date;
        bool oldStyle;
        StyleDate expected;
    };
    const Case cases[] = {
        {{2007, 3, 14}, false, {2007, 2, 14}},
        {{2007, 3, 14}, true, {2007, 2, 1}},  // 13 days behind in 1900..2099
        {{2007, 1, 5}, true, {2006, 11, 23}}, // the old style is still in December
        {{-1, 12, 30}, false, {0, 11, 30}},   // 1 BC is stored as year 0
        {{-1, 12, 30}, true, {1, 0, 1}},      // ... when the old style is in AD 1
        {{-44, 3, 15}, false, {-43, 2, 15}},  // 44 BC: stored one higher
        {{1582, 10, 15}, true, {1582, 9, 5}}, // the first Gregorian day
        {{2024, 2, 29}, false, {2024, 1, 29}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DateInStyle(c.date, c.oldStyle), c.expected)
            << c.date.toString(Qt::ISODate).toStdString() << (c.oldStyle ? " old" : " new");
}

// Over the whole range, in both styles: the first and the last day of every
// month land in the cell of their own weekday in the grid of their month,
// and in no grid of the month or year beside it.
TEST(DayCells, EveryMonthOfEveryYearShowsItsDatesOnTheirWeekday)
{
    for (const bool oldStyle : {false, true}) {
        const QCalendar calendar(oldStyle ? QCalendar::System::Julian
                                          : QCalendar::System::Gregorian);
        TYear table;
        for (int year = kFirstYear; year <= kLastYear; ++year) {
            if (year == 0)
                continue;
            BuildYearTable(year, oldStyle, table);
            for (int m = 0; m < 12; ++m) {
                const TMonth &month = table.Months[m];
                for (const int day : {1, int(month.Days)}) {
                    const QDate date = calendar.dateFromParts(year, m + 1, day);
                    const StyleDate shown = DateInStyle(date, oldStyle);
                    const std::optional<DayCell> cell =
                        CellOfDateIn(shown, table.Year, m, month.FirstDay);
                    if (!cell || cell->weekday != date.dayOfWeek() - 1 ||
                        CellOfDateIn(shown, table.Year, (m + 1) % 12, month.FirstDay) ||
                        CellOfDateIn(shown, table.Year + 1, m, month.FirstDay)) {
                        FAIL() << year << "-" << m + 1 << "-" << day
                               << (oldStyle ? " old" : " new");
                    }
                    ASSERT_EQ(cell->week, (day - 1 + month.FirstDay) / 7);
                }
            }
        }
    }
}

TEST(Layouts, SizesAndSlotsOfTheThreeLayouts)
{
    struct Case {
        int item;
        int rows, cols, height, group;
    };
    const Case cases[] = {{0, 0, 0, 285, 190},
                          {1, 0, 2, 285, 190},
                          {2, 1, 2, 457, 362},
                          {-1, 1, 2, 457, 362},
                          {7, 1, 2, 457, 362}};
    for (const Case &c : cases) {
        const LayoutShape layout = LayoutOf(c.item);
        EXPECT_EQ(layout.highestRow, c.rows) << c.item;
        EXPECT_EQ(layout.highestColumn, c.cols) << c.item;
        EXPECT_EQ(layout.windowHeight, c.height) << c.item;
        EXPECT_EQ(layout.groupHeight, c.group) << c.item;
        EXPECT_EQ(layout.windowHeight - 95, layout.groupHeight) << c.item;
    }
    EXPECT_EQ(GridRect(0, 0), QRect(4, 16, 164, 170));
    EXPECT_EQ(GridRect(2, 1), QRect(336, 188, 164, 170));
    EXPECT_EQ(ClientSizeOf({510, 457}), QSize(504, 411));
    EXPECT_EQ(ClientSizeOf({640, 285}), QSize(634, 239));
}

TEST(Layouts, SettingsValuesChooseLayoutAndDays)
{
    const std::pair<int, int> layouts[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {-1, 2}, {100, 2}};
    for (auto [value, item] : layouts)
        EXPECT_EQ(LayoutItemFromSetting(value), item) << value;
    const std::pair<int, int> modes[] = {{0, 0}, {1, 1}, {-1, 0}};
    for (auto [item, mode] : modes)
        EXPECT_EQ(DaysModeOf(item), mode) << item;
}

// The year layout: January to December of the chosen year in three rows of
// four, whatever month is chosen; the chosen month's grid is its own.
TEST(YearLayout, TwelveGridsShowTheChosenYearsMonths)
{
    const LayoutShape year = LayoutOf(kLayoutYear);
    EXPECT_EQ(year.highestRow, 2);
    EXPECT_EQ(year.highestColumn, 3);
    EXPECT_LE(year.highestColumn + 1, kMaxGridColumns);
    EXPECT_LE(year.highestRow + 1, kMaxGridRows);
    EXPECT_EQ(year.windowHeight, 629);
    EXPECT_EQ(year.groupHeight, 534);
    for (int chosen = 0; chosen < 12; ++chosen) {
        SCOPED_TRACE(testing::Message() << "month " << chosen);
        const auto m = static_cast<std::uint8_t>(chosen);
        for (int k = 0; k < 12; ++k) {
            EXPECT_EQ(PlaceGridIn(kLayoutYear, m, k).month, k);
            EXPECT_EQ(PlaceGridIn(kLayoutYear, m, k).table, Current);
        }
        EXPECT_EQ(ChosenGridPosition(kLayoutYear, m), chosen);
        EXPECT_EQ(GroupCaption(PlaceGridIn(kLayoutYear, m, 0).table,
                               PlaceGridIn(kLayoutYear, m, 11).table, 6, 7, 8),
                  QStringLiteral(" 7 "));
        // The other layouts walk as before, the chosen month first or second.
        for (int item : {kLayoutOneMonth, kLayoutThreeMonths, kLayoutSixMonths}) {
            const std::uint8_t columns = LayoutOf(item).highestColumn;
            for (int k = 0; k < 6; ++k)
                EXPECT_EQ(PlaceGridIn(static_cast<std::uint8_t>(item), m, k),
                          PlaceGrid(m, columns, k));
            EXPECT_EQ(PlaceGridIn(static_cast<std::uint8_t>(item), m,
                                  ChosenGridPosition(static_cast<std::uint8_t>(item), m)),
                      (GridPlacement{m, Current}));
        }
    }
}

// A day moved past the months shown brings its month in: as the first grid
// when moving back, as the last when moving on; the year layout chooses the
// day's month, in its year. Every layout, from every month of a few years,
// to months up to two years away.
TEST(YearLayout, AMonthNotShownIsBroughtIntoEveryLayout)
{
    for (int item : {kLayoutOneMonth, kLayoutThreeMonths, kLayoutSixMonths, kLayoutYear}) {
        const auto layout = static_cast<std::uint8_t>(item);
        const LayoutShape shape = LayoutOf(item);
        const int grids = (shape.highestColumn + 1) * (shape.highestRow + 1);
        // The months shown with `count` chosen, as running counts.
        const auto shown = [&](std::int64_t count) {
            const auto month = static_cast<std::uint8_t>(((count % 12) + 12) % 12);
            const std::int64_t january = count - month;
            std::vector<std::int64_t> months;
            for (int k = 0; k < grids; ++k) {
                const GridPlacement p = PlaceGridIn(layout, month, k);
                const int shift = p.table == Prev ? -12 : p.table == Next ? 12 : 0;
                months.push_back(january + shift + p.month);
            }
            return months;
        };
        for (std::int64_t chosen = -30; chosen < 30; ++chosen) {
            const std::vector<std::int64_t> before = shown(chosen);
            for (std::int64_t wanted = chosen - 24; wanted <= chosen + 24; ++wanted) {
                if (std::find(before.begin(), before.end(), wanted) != before.end())
                    continue;
                SCOPED_TRACE(testing::Message()
                             << "layout " << item << " chosen " << chosen << " wanted " << wanted);
                const std::int64_t moved = ChosenMonthShowing(layout, chosen, wanted);
                const std::vector<std::int64_t> after = shown(moved);
                if (layout == kLayoutYear) {
                    EXPECT_EQ(moved, wanted);
                } else if (wanted < chosen) {
                    EXPECT_EQ(after.front(), wanted);
                } else {
                    EXPECT_EQ(after.back(), wanted);
                }
            }
        }
    }
}

// Grids with week numbers take the room of their strip on the side the weeks
// run to; the layouts grow by as much, and the year is wider than the
// standard panel. Without week numbers every layout keeps the standard sizes.
TEST(YearLayout, GeometryOfEveryLayoutWithAndWithoutWeekNumbers)
{
    EXPECT_EQ(GridSizeOf(0, false), kGridSize);
    EXPECT_EQ(GridSizeOf(1, false), kGridSize);
    EXPECT_EQ(GridSizeOf(0, true), kGridSize + QSize(0, kWeekStripHeight));
    EXPECT_EQ(GridSizeOf(1, true), kGridSize + QSize(kWeekStripWidth, 0));
    for (int item : {kLayoutOneMonth, kLayoutThreeMonths, kLayoutSixMonths}) {
        const LayoutShape layout = LayoutOf(item);
        EXPECT_EQ(GeometryOf(layout, kGridSize),
                  (FormGeometry{kMainPanelWidth, layout.groupHeight, layout.windowHeight}))
            << item;
    }
    const LayoutShape year = LayoutOf(kLayoutYear);
    EXPECT_EQ(GeometryOf(year, kGridSize), (FormGeometry{670, 534, 629}));
    for (int item : {kLayoutOneMonth, kLayoutThreeMonths, kLayoutSixMonths, kLayoutYear}) {
        const LayoutShape layout = LayoutOf(item);
        for (std::uint8_t mode : {0, 1}) {
            for (bool weeks : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << "layout " << item << " mode " << int(mode) << " weeks " << weeks);
                const QSize grid = GridSizeOf(mode, weeks);
                const FormGeometry geometry = GeometryOf(layout, grid);
                const int rows = layout.highestRow + 1;
                EXPECT_EQ(geometry.groupHeight,
                          layout.groupHeight + rows * (grid.height() - kGridSize.height()));
                EXPECT_EQ(geometry.windowHeight, geometry.groupHeight + 95);
                // Every grid lies inside the group box, two pixels from its
                // neighbours and at least four from the box's sides.
                for (int r = 0; r < rows; ++r) {
                    for (int c = 0; c <= layout.highestColumn; ++c) {
                        const QRect place = GridRect(c, r, grid);
                        EXPECT_EQ(place.size(), grid);
                        EXPECT_GE(place.left(), 4);
                        EXPECT_LE(place.right(), geometry.mainPanelWidth - 5);
                        EXPECT_LE(place.bottom(), geometry.groupHeight - 5);
                        if (c > 0)
                            EXPECT_EQ(place.left(), GridRect(c - 1, r, grid).right() + 3);
                        if (r > 0)
                            EXPECT_EQ(place.top(), GridRect(c, r - 1, grid).bottom() + 3);
                    }
                }
                // The panel is the standard one, or just wide enough.
                const int right = GridRect(layout.highestColumn, 0, grid).right();
                EXPECT_TRUE(geometry.mainPanelWidth == kMainPanelWidth ||
                            right == geometry.mainPanelWidth - 5);
                EXPECT_GE(geometry.mainPanelWidth, kMainPanelWidth);
            }
        }
    }
}

} // namespace
