// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Year navigation without a window: the neighbouring years (there is no year
// 0) and the year tables of any year the spinner can reach and of its two
// neighbours. Pure logic.
#include "calendar/YearTable.h"

#include <QString>
#include <cstdint>
#include <optional>

// The spinner's range is that of the year tables: kFirstYear .. kLastYear.

// The spinner's up arrow, as its click (udYearClick) and FUpDownButton name it.
inline constexpr std::uint8_t kArrowUp = 0;

// The year before / after: the year before 1 is -1, the year after -1 is 1.
// The ends of the range have their true neighbours (-32769, 32768).
std::int32_t YearBefore(std::int32_t year);
std::int32_t YearAfter(std::int32_t year);

// Builds the table of `year` (kFirstYear - 1 .. kLastYear + 1, never 0) by
// the old style (Julian) or the new style (Gregorian). Names and numbers of
// the months stay; Year is stored as the builders store it (one higher for a
// year before 1).
void BuildYearTable(std::int32_t year, bool oldStyle, TYear &table);

// Whether a table's stored year (one higher for a year before 1) is a year of
// the calendar's range, kFirstYear .. kLastYear. The neighbours of the ends
// (stored -32768 and 32768) are not: their months are shown empty.
bool StoredYearInRange(std::int32_t storedYear);

// The year a confirmed text of the year box names: decimal digits with an
// optional leading minus, no digit grouping, within kFirstYear .. kLastYear
// and never 0. Nothing for any other text.
std::optional<std::int16_t> TypedYear(const QString &text);

// The short message shown when a typed year is refused; it names the range.
QString YearRangeMessage();
