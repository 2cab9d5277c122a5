// SPDX-License-Identifier: GPL-3.0-or-later
// Which month each grid shows: the placement of its last fill, the month of
// the year table it names while the grid's year is that table's, and the
// grid that shows a month of a year; nothing once the grids are freed.
#include "app/ShownGrids.h"

#include "FakeCalendarWindow.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(ShownGrids, AnswerForTheGridsByTheirLastFill)
{
    const TYear prev = FakeCalendarWindow::Table(2006, false, 6);
    TYear current = FakeCalendarWindow::Table(2007, false, 0);
    const TYear next = FakeCalendarWindow::Table(2008, true, 1);
    QWidget parent;
    TMonthObj december(0, 0, 160, 120, 0, QStringLiteral(" Декабрь "), &parent);
    TMonthObj january(0, 0, 160, 120, 0, QStringLiteral(" Январь "), &parent);
    TMonthObj other(0, 0, 160, 120, 0, QStringLiteral(" Месяц "), &parent);
    ShownGrids::Grids grids{};
    grids[0][0] = &december;
    grids[1][0] = &january;
    ShownGrids shown(grids, prev, current, next);

    // Before a fill no grid shows a month.
    EXPECT_FALSE(shown.PlacementOf(&december).has_value());
    EXPECT_EQ(shown.MonthOfGrid(&december), nullptr);
    EXPECT_EQ(shown.GridShowing(2007, 0), nullptr);

    december.GridYear = 2006;
    january.GridYear = 2007;
    shown.Place(0, 0, {11, YearSource::Prev});
    shown.Place(1, 0, {0, YearSource::Current});
    EXPECT_EQ(&shown.YearTable(YearSource::Prev), &prev);
    EXPECT_EQ(&shown.YearTable(YearSource::Current), &current);
    EXPECT_EQ(&shown.YearTable(YearSource::Next), &next);
    ASSERT_TRUE(shown.PlacementOf(&december).has_value());
    EXPECT_EQ(shown.PlacementOf(&december)->table, YearSource::Prev);
    EXPECT_EQ(shown.MonthOfGrid(&december), &prev.Months[11]);
    EXPECT_EQ(shown.MonthOfGrid(&january), &current.Months[0]);
    EXPECT_EQ(shown.GridShowing(2006, 11), &december);
    EXPECT_EQ(shown.GridShowing(2007, 0), &january);
    EXPECT_EQ(shown.GridShowing(2007, 11), nullptr); // December of another year
    // A grid that is none of the window's, and no grid at all.
    EXPECT_FALSE(shown.PlacementOf(&other).has_value());
    EXPECT_FALSE(shown.PlacementOf(nullptr).has_value());

    // The tables moved on and January's grid was not filled again: it shows
    // no month of them.
    current = FakeCalendarWindow::Table(2009, false, 3);
    EXPECT_EQ(shown.MonthOfGrid(&january), nullptr);
    EXPECT_EQ(shown.MonthOfGrid(&december), &prev.Months[11]);

    shown.Forget();
    EXPECT_FALSE(shown.PlacementOf(&december).has_value());
    EXPECT_EQ(shown.GridShowing(2006, 11), nullptr);
}

} // namespace
