// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/DateStyles.h"

#include "calendar/FloorDiv.h"

// The day counts follow H. Hinnant's days_from_civil: the year is taken to
// start on 1 March, so that the leap day is the last day of a year and the
// month lengths from March on follow (153 * mp + 2) / 5.

namespace {

// JDN of 1 March of the year 0, old style (1 January of year 1 is 1,721,424)
// and new style (1 January of year 1 is 1,721,426).
constexpr std::int32_t kJulianMarchZero = 1'721'118;
constexpr std::int32_t kGregorianMarchZero = 1'721'120;

// Days from 1 March to the 1st of a month counted from March (mp 0..11): 0..337.
constexpr std::int32_t DaysBeforeMonth(std::int32_t mp)
{
    return (153 * mp + 2) / 5;
}

// Month counted from March (0 = March .. 11 = February) of 1..12, and back.
constexpr std::int32_t MarchMonth(std::int32_t month)
{
    return month > 2 ? month - 3 : month + 9;
}
constexpr std::int32_t CivilMonth(std::int32_t mp)
{
    return mp < 10 ? mp + 3 : mp - 9;
}

// Day of a March-based year (0..365) to month and day.
void SplitDayOfYear(std::int32_t doy, CalendarDate &date)
{
    const std::int32_t mp = (5 * doy + 2) / 153; // 0..11
    date.day = doy - DaysBeforeMonth(mp) + 1;
    date.month = CivilMonth(mp);
}

} // namespace

std::int32_t JdnFromJulian(const CalendarDate &date)
{
    const std::int32_t y = date.year - (date.month <= 2 ? 1 : 0);
    const std::int32_t era = FloorDiv(y, 4); // |era| <= 250,001
    const std::int32_t yoe = y - era * 4;    // 0..3
    const std::int32_t doy = DaysBeforeMonth(MarchMonth(date.month)) + date.day - 1; // 0..365
    const std::int32_t doe = yoe * 365 + doy;                                        // 0..1460
    return era * 1461 + doe + kJulianMarchZero; // |era * 1461| < 366,000,000
}

std::int32_t JdnFromGregorian(const CalendarDate &date)
{
    const std::int32_t y = date.year - (date.month <= 2 ? 1 : 0);
    const std::int32_t era = FloorDiv(y, 400); // |era| <= 2,501
    const std::int32_t yoe = y - era * 400;    // 0..399
    const std::int32_t doy = DaysBeforeMonth(MarchMonth(date.month)) + date.day - 1; // 0..365
    const std::int32_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;                  // 0..146096
    return era * 146097 + doe + kGregorianMarchZero; // |era * 146097| < 366,000,000
}

CalendarDate JulianFromJdn(std::int32_t jdn)
{
    const std::int32_t z = jdn - kJulianMarchZero;
    const std::int32_t era = FloorDiv(z, 1461);
    const std::int32_t doe = z - era * 1461;           // 0..1460
    const std::int32_t yoe = (doe - doe / 1460) / 365; // 0..3
    CalendarDate date;
    SplitDayOfYear(doe - 365 * yoe, date);
    date.year = era * 4 + yoe + (date.month <= 2 ? 1 : 0);
    return date;
}

CalendarDate GregorianFromJdn(std::int32_t jdn)
{
    const std::int32_t z = jdn - kGregorianMarchZero;
    const std::int32_t era = FloorDiv(z, 146097);
    const std::int32_t doe = z - era * 146097;                                      // 0..146096
    const std::int32_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365; // 0..399
    CalendarDate date;
    SplitDayOfYear(doe - (365 * yoe + yoe / 4 - yoe / 100), date);
    date.year = era * 400 + yoe + (date.month <= 2 ? 1 : 0);
    return date;
}

std::int32_t JdnFromDate(const CalendarDate &date, bool oldStyle)
{
    return oldStyle ? JdnFromJulian(date) : JdnFromGregorian(date);
}

CalendarDate DateFromJdn(std::int32_t jdn, bool oldStyle)
{
    return oldStyle ? JulianFromJdn(jdn) : GregorianFromJdn(jdn);
}

CalendarDate OtherStyleDate(const CalendarDate &date, bool oldStyle)
{
    return DateFromJdn(JdnFromDate(date, oldStyle), !oldStyle);
}

std::int32_t WeekdayOfJdn(std::int32_t jdn)
{
    return FloorMod(jdn, 7); // JDN 0 was a Monday
}

// Both computi as in Meeus, "Astronomical Algorithms", with floor division so
// that they run on unchanged through the years before 1.

CalendarDate JulianEaster(std::int32_t year)
{
    const std::int32_t a = FloorMod(year, 4);
    const std::int32_t b = FloorMod(year, 7);
    const std::int32_t c = FloorMod(year, 19);           // golden number - 1
    const std::int32_t d = (19 * c + 15) % 30;           // days from 21 March to the full moon
    const std::int32_t e = (2 * a + 4 * b - d + 34) % 7; // 0..6: 34 - 29 keeps it positive
    const std::int32_t f = d + e + 114;                  // 114..149
    return {year, f / 31, f % 31 + 1};
}

CalendarDate GregorianEaster(std::int32_t year)
{
    const std::int32_t a = FloorMod(year, 19);
    const std::int32_t b = FloorDiv(year, 100); // century, |b| <= 1,000,000
    const std::int32_t c = year - 100 * b;      // 0..99
    const std::int32_t d = FloorDiv(b, 4);
    const std::int32_t e = b - 4 * d;                             // 0..3
    const std::int32_t f = FloorDiv(b + 8, 25);                   // solar correction
    const std::int32_t g = FloorDiv(b - f + 1, 3);                // lunar correction
    const std::int32_t h = FloorMod(19 * a + b - d - g + 15, 30); // epact-based full moon
    const std::int32_t i = c / 4;
    const std::int32_t k = c % 4;
    const std::int32_t l = FloorMod(32 + 2 * e + 2 * i - h - k, 7); // days to Sunday
    const std::int32_t m = (a + 11 * h + 22 * l) / 451;             // 0 or 1
    const std::int32_t n = h + l - 7 * m + 114;                     // 114..157
    return {year, n / 31, n % 31 + 1};
}
