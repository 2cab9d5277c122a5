// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/YearTable.h"

#include "calendar/FloorDiv.h"

#include <cstdint>

namespace {

// Number of multiples of k in [a, b), a <= b, k > 0. |a|, |b| <= 32769.
constexpr std::int32_t MultiplesIn(std::int32_t a, std::int32_t b, std::int32_t k)
{
    return FloorDiv(b - 1, k) - FloorDiv(a - 1, k);
}

// The year a leap rule tests: a year before 1 is tested one higher, so that
// -1 is tested as 0 (the astronomical numbering).
constexpr std::int32_t TestedYear(std::int32_t year)
{
    return year < 0 ? year + 1 : year;
}

constexpr bool IsLeapJulian(std::int32_t tested)
{
    return tested % 4 == 0; // exact for negatives: -4 % 4 == 0, -3 % 4 != 0
}

constexpr bool IsLeapGregorian(std::int32_t tested)
{
    return tested % 4 == 0 && (tested % 100 != 0 || tested % 400 == 0);
}

// Leap years by the old style among the tested years [a, b), a <= b.
constexpr std::int32_t LeapsJulian(std::int32_t a, std::int32_t b)
{
    return MultiplesIn(a, b, 4);
}

// Leap years by the new style among the tested years [a, b), a <= b.
constexpr std::int32_t LeapsGregorian(std::int32_t a, std::int32_t b)
{
    return MultiplesIn(a, b, 4) - MultiplesIn(a, b, 100) + MultiplesIn(a, b, 400);
}

// Days from 1 January of `first` to 1 January of `end` (first <= end), each
// year measured by its tested number; `leaps(a, b)` counts leap years among the
// tested years [a, b). Years before 0 are tested one higher, so the range is
// split at 0: [first, min(end, 0)) is tested as [first + 1, min(end, 0) + 1)
// and [max(first, 0), end) as it is. The year -1 and the year 0 are both
// tested as 0 and each count once.
template <typename LeapCount>
std::int32_t DaysBetween(std::int32_t first, std::int32_t end, LeapCount leaps)
{
    // end - first <= 65535, so 365 * (end - first) <= 23,920,275: fits 32 bits.
    std::int32_t days = 365 * (end - first);
    const std::int32_t negEnd = end < 0 ? end : 0;
    if (first < negEnd)
        days += leaps(first + 1, negEnd + 1);
    const std::int32_t nonNegFirst = first > 0 ? first : 0;
    if (nonNegFirst < end)
        days += leaps(nonNegFirst, end);
    return days;
}

// Monday = 0 weekday of 1 January from r = S mod 7, S counted from the first
// day of the range the year lies in; `offset` is the weekday of that day.
constexpr std::uint8_t WeekdayFrom(std::int32_t days, std::int32_t offset)
{
    return static_cast<std::uint8_t>((days % 7 + offset) % 7); // days >= 0
}

// One style's rules for building a table.
struct Style {
    std::int32_t (*daysBetween)(std::int16_t first, std::int16_t end);
    bool (*isLeap)(std::int32_t tested);
    std::int32_t weekdayOfYear1;     // weekday of 1 January of year 1
    std::int32_t weekdayOfFirstYear; // weekday of 1 January of -32768
};

// S counts from 1 January of year 1 for years from 1 on and from 1 January of
// -32768 for the others (0 <= S < 12,000,000); the weekday of that first day
// shifts r = S mod 7. The stored Year is the astronomical number, and the leap
// rule is applied to it unshifted.
void MakeYear(std::int16_t year, TYear &table, const Style &style)
{
    table.Year = year;
    const bool fromOne = year >= 1;
    const std::int32_t days = style.daysBetween(fromOne ? 1 : kFirstYear, year);
    const std::uint8_t weekday =
        WeekdayFrom(days, fromOne ? style.weekdayOfYear1 : style.weekdayOfFirstYear);
    if (table.Year < 0)
        table.Year += 1;
    FillYear(style.isLeap(table.Year), weekday, table);
}

} // namespace

void FillYear(bool leap, std::uint8_t firstWeekday, TYear &year)
{
    static constexpr std::array<std::uint8_t, 12> kLengths = {31, 28, 31, 30, 31, 30,
                                                              31, 31, 30, 31, 30, 31};
    std::uint8_t weekday = firstWeekday;
    for (std::size_t m = 0; m < 12; ++m) {
        TMonth &month = year.Months[m];
        month.Days = static_cast<std::uint8_t>(kLengths[m] + (m == 1 && leap ? 1 : 0));
        month.FirstDay = weekday;
        weekday = static_cast<std::uint8_t>((weekday + month.Days) % 7);
    }
}

std::uint16_t YearDaysCount(const TYear &year)
{
    std::uint16_t sum = 0;
    for (const TMonth &month : year.Months)
        sum = static_cast<std::uint16_t>(sum + month.Days);
    return sum;
}

std::int16_t DaysInYearJulian(std::int16_t year)
{
    return IsLeapJulian(TestedYear(year)) ? 366 : 365;
}

std::int16_t DaysInYearGregorian(std::int16_t year)
{
    return IsLeapGregorian(TestedYear(year)) ? 366 : 365;
}

std::int32_t DaysBetweenYearsJulian(std::int16_t first, std::int16_t end)
{
    return DaysBetween(first, end, LeapsJulian);
}

std::int32_t DaysBetweenYearsGregorian(std::int16_t first, std::int16_t end)
{
    return DaysBetween(first, end, LeapsGregorian);
}

// 1 January of year 1 is a Saturday (5) by the old style and a Monday (0) by
// the new; 1 January of -32768 a Wednesday (2) and a Saturday (5).

void MakeYearJulian(std::int16_t year, TYear &table)
{
    MakeYear(year, table, Style{DaysBetweenYearsJulian, IsLeapJulian, 5, 2});
}

void MakeYearGregorian(std::int16_t year, TYear &table)
{
    MakeYear(year, table, Style{DaysBetweenYearsGregorian, IsLeapGregorian, 0, 5});
}
