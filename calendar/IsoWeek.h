// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// ISO 8601 week numbers: a week runs Monday to Sunday and belongs to the year
// (of the new style, proleptic) that holds its Thursday, so week 1 is the week
// of the year's first Thursday, and 28 to 31 December may lie in week 1 of
// the next year, 1 to 3 January in week 52 or 53 of the year before. Pure
// arithmetic on Julian Day Numbers: no widget header, no state.
#include <array>
#include <cstdint>

struct IsoWeek {
    std::int32_t year = 0; // astronomical year of the week's Thursday (0 is shown as -1)
    std::int32_t week = 1; // 1 .. 53
    friend bool operator==(const IsoWeek &, const IsoWeek &) = default;
};

// The ISO week of the day with Julian Day Number `jdn`, for the days of the
// years kFirstDayYear + 1 .. kLastDayYear - 1 (DateStyles.h), far beyond the
// calendar's -32768 .. 32767.
IsoWeek IsoWeekOfJdn(std::int32_t jdn);

// The week number beside each of the six week rows of a month grid (rows run
// Monday to Sunday) for a month whose 1st has Julian Day Number `firstJdn`
// and which has `days` days (28 .. 31); 0 for a row that holds no day of the
// month. A row is the same seven days in either style, so the numbers hold
// for an old-style month too.
std::array<std::uint8_t, 6> WeekNumbersOfMonth(std::int32_t firstJdn, int days);
