// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two styles side by side: the Julian Day Number of a date in the old
// style (Julian calendar) and the new style (Gregorian calendar), both
// proleptic, the conversion between them, and the Easter rule of each (the
// Julian computus of the Orthodox Paschalia, the Gregorian computus of the
// Western one). Pure arithmetic: no widget header, no state.
//
// Years are astronomical, as a year table stores them: 1 is the year 1, 0 the
// year before it (shown as -1), -43 the year shown as -44.
#include <cstdint>

struct CalendarDate {
    std::int32_t year = 0;  // astronomical
    std::int32_t month = 1; // 1 = January .. 12 = December
    std::int32_t day = 1;   // 1 .. 31
    friend bool operator==(const CalendarDate &, const CalendarDate &) = default;
};

// Years for which the Julian Day functions are exact and free of overflow:
// far wider than the calendar's -32768 .. 32767 and the neighbours a
// conversion can reach from there.
inline constexpr std::int32_t kFirstDayYear = -1'000'000;
inline constexpr std::int32_t kLastDayYear = 1'000'000;

// Julian Day Number of a valid old-style date, years kFirstDayYear..kLastDayYear.
std::int32_t JdnFromJulian(const CalendarDate &date);
// Julian Day Number of a valid new-style date, years kFirstDayYear..kLastDayYear.
std::int32_t JdnFromGregorian(const CalendarDate &date);
// Old-style date of a Julian Day Number of a date in the years above.
CalendarDate JulianFromJdn(std::int32_t jdn);
// New-style date of a Julian Day Number of a date in the years above.
CalendarDate GregorianFromJdn(std::int32_t jdn);

// The style's functions chosen by a flag (true = old style).
std::int32_t JdnFromDate(const CalendarDate &date, bool oldStyle);
CalendarDate DateFromJdn(std::int32_t jdn, bool oldStyle);

// The same day in the other style (old to new when oldStyle), same years.
CalendarDate OtherStyleDate(const CalendarDate &date, bool oldStyle);

// Weekday of a Julian Day Number, 0 = Monday .. 6 = Sunday (any JDN).
std::int32_t WeekdayOfJdn(std::int32_t jdn);

// Years for which the computi are exact and free of overflow.
inline constexpr std::int32_t kFirstEasterYear = -100'000'000;
inline constexpr std::int32_t kLastEasterYear = 100'000'000;

// Easter Sunday by the Julian computus, as an old-style date, years
// kFirstEasterYear..kLastEasterYear (repeats every 532 years).
CalendarDate JulianEaster(std::int32_t year);
// Easter Sunday by the Gregorian computus, as a new-style date, years
// kFirstEasterYear..kLastEasterYear (repeats every 5,700,000 years).
CalendarDate GregorianEaster(std::int32_t year);
