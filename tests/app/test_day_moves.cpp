// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DayMoves.h"

#include <Qt>
#include <gtest/gtest.h>

namespace {

// Table-driven checks of day-by-day navigation: a row's start date, move and style go through
// MovedDate and the result must equal the row's last date. Separate tests cover the mapping from
// keys to moves and the month count with its inverse. Years are plain signed numbers here, with a
// year 0 between -1 and 1.
struct MoveCase {
    const char *name;
    CalendarDate from;
    DayMove move;
    bool oldStyle;
    CalendarDate to;
};

TEST(DayMoves, MovesKeepToTheCalendarOfTheStyle)
{
    // Where the target month is shorter, the day is cut to its last one: 31 January 2007 plus a
    // month gives 28 February, not 3 March.
    const MoveCase cases[] = {
        {"next day over a month end", {2007, 1, 31}, DayMove::NextDay, false, {2007, 2, 1}},
        {"previous day over a year end", {2007, 1, 1}, DayMove::PrevDay, false, {2006, 12, 31}},
        {"next week", {2007, 2, 25}, DayMove::NextWeek, false, {2007, 3, 4}},
        {"previous week", {2007, 3, 4}, DayMove::PrevWeek, false, {2007, 2, 25}},
        {"a month on from the 31st", {2007, 1, 31}, DayMove::NextMonth, false, {2007, 2, 28}},
        {"a leap February in the old style only",
         {1900, 1, 31},
         DayMove::NextMonth,
         true,
         {1900, 2, 29}},
        {"the same in the new style", {1900, 1, 31}, DayMove::NextMonth, false, {1900, 2, 28}},
        {"a month back over a year end", {2007, 1, 15}, DayMove::PrevMonth, false, {2006, 12, 15}},
        {"a year on from 29 February", {2008, 2, 29}, DayMove::NextYear, false, {2009, 2, 28}},
        {"a year back before the year 1", {1, 6, 10}, DayMove::PrevYear, false, {0, 6, 10}},
        {"a month back from January of year 0", {0, 1, 5}, DayMove::PrevMonth, true, {-1, 12, 5}},
        {"first of the month", {2007, 3, 14}, DayMove::FirstOfMonth, false, {2007, 3, 1}},
        {"last of the month", {2007, 4, 14}, DayMove::LastOfMonth, false, {2007, 4, 30}},
    };
    // EXPECT rather than ASSERT, so a failing row is reported by name and the remaining rows still
    // run.
    for (const MoveCase &c : cases)
        EXPECT_EQ(MovedDate(c.from, c.move, c.oldStyle), c.to) << c.name;
}

// The arrows follow the way the weekdays run: across, left and right step a
// day; down, up and down do.
TEST(DayMoves, ArrowsFollowTheDirectionOfTheWeekdays)
{
    // The last argument is the direction: with 1 the weekdays run across, with 0 they run down.
    EXPECT_EQ(DayMoveOfKey(Qt::Key_Right, false, 1), DayMove::NextDay);
    EXPECT_EQ(DayMoveOfKey(Qt::Key_Down, false, 1), DayMove::NextWeek);
    EXPECT_EQ(DayMoveOfKey(Qt::Key_Right, false, 0), DayMove::NextWeek);
    EXPECT_EQ(DayMoveOfKey(Qt::Key_Down, false, 0), DayMove::NextDay);
    EXPECT_EQ(DayMoveOfKey(Qt::Key_Up, false, 0), DayMove::PrevDay);
    EXPECT_EQ(DayMoveOfKey(Qt::Key_Left, false, 1), DayMove::PrevDay);
    EXPECT_EQ(DayMoveOfKey(Qt::Key_PageUp, false, 1), DayMove::PrevMonth);
    // The flag turns a page key's month step into a year step.
    EXPECT_EQ(DayMoveOfKey(Qt::Key_PageUp, true, 1), DayMove::PrevYear);
    EXPECT_EQ(DayMoveOfKey(Qt::Key_PageDown, true, 0), DayMove::NextYear);
    EXPECT_EQ(DayMoveOfKey(Qt::Key_End, false, 0), DayMove::LastOfMonth);
    // A key that stands for no move yields an empty optional, not a default move.
    EXPECT_EQ(DayMoveOfKey(Qt::Key_A, false, 0), std::nullopt);
}

TEST(DayMoves, MonthCountsRunWithoutAGapOverTheYearZero)
{
    // The outer years lie one past each end of the signed 16-bit range, so a count narrowed to 16
    // bits would fail the round trip.
    for (std::int32_t year : {-32769, -1, 0, 1, 2007, 32768})
        for (std::int32_t month : {1, 6, 12}) {
            const CalendarDate first = FirstOfMonthCount(MonthCount(year, month));
            EXPECT_EQ(first, (CalendarDate{year, month, 1})) << year << "/" << month;
        }
    EXPECT_EQ(MonthCount(0, 1) - MonthCount(-1, 12), 1);
    // 1900 divides by 100 but not by 400, so only the old style makes it a leap year.
    EXPECT_EQ(DaysInMonth(1900, 2, true), 29);
    EXPECT_EQ(DaysInMonth(1900, 2, false), 28);
}

} // namespace
