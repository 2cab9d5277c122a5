// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Year tables: month lengths and the weekday of each 1st for one year, by the
// new style (Gregorian leap rule) or the old style (Julian leap rule), for the
// years -32768 to 32767. The calendar has no year 0: the year before 1 is -1.
// Pure logic: no widget header here.
#include <QString>
#include <array>
#include <cstdint>

// The years a table is built for (a 16-bit year).
inline constexpr std::int16_t kFirstYear = -32768;
inline constexpr std::int16_t kLastYear = 32767;

struct TMonth {
    QString Name;              // "Январь" .. "Декабрь", set once by the main window
    std::uint8_t Number = 0;   // 0 = January .. 11 = December
    std::uint8_t FirstDay = 0; // weekday of the 1st: 0 = Monday .. 6 = Sunday
    std::uint8_t Days = 0;     // 28 .. 31
};

struct TYear {
    std::int32_t Year = 0; // the year asked for; a year before 1 is stored one higher
    std::array<TMonth, 12> Months{};
};

// Sets Days and FirstDay of all twelve months; Year, Name, Number untouched.
void FillYear(bool leap, std::uint8_t firstWeekday, TYear &year);

// Sum of the twelve Days (365 or 366 for a built table).
std::uint16_t YearDaysCount(const TYear &year);

// 366 for a leap year of the style, else 365; a negative year is tested as year + 1.
std::int16_t DaysInYearJulian(std::int16_t year);
std::int16_t DaysInYearGregorian(std::int16_t year);

// Days from 1 January of `first` to 1 January of `end` (end >= first).
std::int32_t DaysBetweenYearsJulian(std::int16_t first, std::int16_t end);
std::int32_t DaysBetweenYearsGregorian(std::int16_t first, std::int16_t end);

// Builds the whole table for the year.
void MakeYearJulian(std::int16_t year, TYear &table);
void MakeYearGregorian(std::int16_t year, TYear &table);
