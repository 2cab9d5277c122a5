// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keys that move the focused day, as in every calendar: the arrows by a
// day and a week (which arrow is which follows the way the weekdays run),
// Page Up and Page Down by a month, with Ctrl by a year, Home and End to the
// first and the last day of the month. Pure logic on dates of one style.
#include "calendar/DateStyles.h"

#include <cstdint>
#include <optional>

enum class DayMove : std::uint8_t {
    PrevDay,
    NextDay,
    PrevWeek,
    NextWeek,
    PrevMonth,
    NextMonth,
    PrevYear,
    NextYear,
    FirstOfMonth,
    LastOfMonth
};

// The move of a key (Qt::Key) in a grid of `daysMode` (0: weekdays down,
// 1: across); none for any other key.
std::optional<DayMove> DayMoveOfKey(int key, bool control, std::uint8_t daysMode);

// Days in `month` (1..12) of the astronomical `year` of the style.
int DaysInMonth(std::int32_t year, std::int32_t month, bool oldStyle);

// The date a move leads to from a valid date of the style (oldStyle = Julian
// calendar). A move by months keeps the day, or takes the month's last day
// when it is shorter.
CalendarDate MovedDate(const CalendarDate &from, DayMove move, bool oldStyle);

// Months counted from the astronomical year 0: year * 12 + month - 1, and back.
std::int64_t MonthCount(std::int32_t year, std::int32_t month);
CalendarDate FirstOfMonthCount(std::int64_t count);
