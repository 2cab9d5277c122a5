// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/YearTable.h"

#include <QCalendar>
#include <QDate>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Checks the functions that build a year table and count the days between years, for the Julian
// and the Gregorian calendar. Small adapters turn a Style into a call of the matching function, so
// one loop can run both styles. Expected values come from fixed tables, from Qt's QCalendar and
// from adding up year lengths. The checks lean on each other: the length of a single year is
// compared with Qt in one test and is the building block for testing the closed-form day count in
// another.
enum class Style { Julian, Gregorian };

// Years are int here while the builders take 16 bits, so the cast is explicit; a year outside that
// range would silently turn into another one.
void MakeYear(Style style, int year, TYear &table)
{
    if (style == Style::Julian)
        MakeYearJulian(static_cast<std::int16_t>(year), table);
    else
        MakeYearGregorian(static_cast<std::int16_t>(year), table);
}

std::int16_t DaysInYear(Style style, int year)
{
    return style == Style::Julian ? DaysInYearJulian(static_cast<std::int16_t>(year))
                                  : DaysInYearGregorian(static_cast<std::int16_t>(year));
}

std::int32_t DaysBetweenYears(Style style, int first, int end)
{
    const auto f = static_cast<std::int16_t>(first);
    const auto e = static_cast<std::int16_t>(end);
    return style == Style::Julian ? DaysBetweenYearsJulian(f, e) : DaysBetweenYearsGregorian(f, e);
}

QCalendar::System QtSystem(Style style)
{
    return style == Style::Julian ? QCalendar::System::Julian : QCalendar::System::Gregorian;
}

const char *Name(Style style)
{
    return style == Style::Julian ? "old style" : "new style";
}

// Days from 1 January of kFirstYear to 1 January of each year, summed year
// by year: the plain definition the closed form must agree with.
std::vector<std::int64_t> SummedDaysFromFirstYear(Style style)
{
    // Slot i holds the days before 1 January of kFirstYear + i, so slot 0 stays 0. There is one
    // slot more than there are years, because the last pass writes the slot after kLastYear. Year
    // 0 is summed too, which keeps the index free of gaps.
    std::vector<std::int64_t> prefix(kLastYear - kFirstYear + 2, 0);
    for (int year = kFirstYear; year <= kLastYear; ++year)
        prefix[year - kFirstYear + 1] = prefix[year - kFirstYear] + DaysInYear(style, year);
    return prefix;
}

// For years before 1, stored is asked + 1, so -5 becomes -4, a multiple of 4 and leap in both
// styles. The rows agree with each other: new style -1 starts on weekday 5 and has 366 days, two
// more than 52 weeks, so year 1 starts on (5 + 2) mod 7 = 0.
struct YearCase {
    int asked;
    int stored;
    bool julianLeap;
    int julianFirstDay;
    bool gregorianLeap;
    int gregorianFirstDay;
};

// Weekday of 1 January (0 = Monday) and leap flag of chosen years.
const YearCase kYearCases[] = {
    {-32768, -32767, false, 2, false, 5}, {-5, -4, true, 5, true, 0},
    {-4, -3, false, 0, false, 2},         {-1, 0, true, 3, true, 5},
    {1, 1, false, 5, false, 0},           {4, 4, true, 1, true, 3},
    {1600, 1600, true, 1, true, 5},       {1700, 1700, true, 0, false, 4},
    {1900, 1900, true, 5, false, 0},      {2000, 2000, true, 4, true, 5},
    {2007, 2007, false, 6, false, 0},     {32767, 32767, false, 5, false, 6},
};

TEST(YearTable, ChosenYearsHaveTheirStoredYearWeekdayAndLeapFlag)
{
    for (const YearCase &c : kYearCases) {
        SCOPED_TRACE(c.asked);
        TYear julian;
        MakeYearJulian(static_cast<std::int16_t>(c.asked), julian);
        EXPECT_EQ(julian.Year, c.stored);
        EXPECT_EQ(julian.Months[0].FirstDay, c.julianFirstDay);
        EXPECT_EQ(julian.Months[1].Days, c.julianLeap ? 29 : 28);

        TYear gregorian;
        MakeYearGregorian(static_cast<std::int16_t>(c.asked), gregorian);
        EXPECT_EQ(gregorian.Year, c.stored);
        EXPECT_EQ(gregorian.Months[0].FirstDay, c.gregorianFirstDay);
        EXPECT_EQ(gregorian.Months[1].Days, c.gregorianLeap ? 29 : 28);
    }
}

TEST(YearTable, Year2007NewStyleMonthByMonth)
{
    TYear table;
    MakeYearGregorian(2007, table);
    // Each entry follows from the previous one plus that month's length, modulo 7: January starts
    // on 0 and has 31 days, so February starts on 3; 28 days later March is on 3 again, and April
    // on (3 + 31) mod 7 = 6.
    const int firstDays[12] = {0, 3, 3, 6, 1, 4, 6, 2, 5, 0, 3, 5};
    const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 0; m < 12; ++m) {
        EXPECT_EQ(table.Months[m].FirstDay, firstDays[m]) << "month " << m;
        EXPECT_EQ(table.Months[m].Days, days[m]) << "month " << m;
    }
    EXPECT_EQ(YearDaysCount(table), 365);
}

TEST(YearTable, YearDaysCountFollowsTheStyle)
{
    // One table serves both builds, so the second must overwrite the 29-day February left by the
    // first. 1900 separates the styles: it is divisible by 4, but is a century not divisible by
    // 400.
    TYear table;
    MakeYearJulian(1900, table);
    EXPECT_EQ(YearDaysCount(table), 366);
    MakeYearGregorian(1900, table);
    EXPECT_EQ(YearDaysCount(table), 365);
}

TEST(YearTable, DaysBetweenYearsKnownSpans)
{
    struct Case {
        Style style;
        int first;
        int end;
        std::int32_t days;
    };
    // From 1 to 2007 there are 2006 whole years, or 732190 days without leap days. The old style
    // adds 501 leap days, giving 732691; the new style drops 20 centuries and takes back 5, so 486
    // leap days give 732676.
    const Case cases[] = {
        {Style::Gregorian, 1, 2007, 732676},   {Style::Julian, 1, 2007, 732691},
        {Style::Julian, -32768, -1, 11968146}, {Style::Gregorian, -32768, -1, 11967900},
        {Style::Julian, 2007, 2007, 0},        {Style::Gregorian, 2007, 2007, 0},
        {Style::Julian, -32768, -32768, 0},    {Style::Gregorian, -32768, -32768, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DaysBetweenYears(c.style, c.first, c.end), c.days)
            << Name(c.style) << " " << c.first << ".." << c.end;
}

TEST(YearTable, DaysInYearShiftsYearsBeforeOne)
{
    struct Case {
        Style style;
        int year;
        int days;
    };
    // The leap rule applies to the year plus 1 here: -401 counts as -400 and is leap, -101 counts
    // as -100 and is a common century, and -100 counts as -99.
    const Case cases[] = {
        {Style::Julian, -1, 366},      {Style::Julian, -5, 366},      {Style::Julian, -2, 365},
        {Style::Gregorian, -401, 366}, {Style::Gregorian, -101, 365}, {Style::Gregorian, -100, 365},
        {Style::Gregorian, -1, 366},   {Style::Gregorian, 1900, 365}, {Style::Julian, 1900, 366},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DaysInYear(c.style, c.year), c.days) << Name(c.style) << " " << c.year;
}

TEST(YearTable, FillYearSetsOnlyDaysAndWeekdays)
{
    TYear table;
    // Marker values go in first, so that a write by FillYear to the year, names or numbers shows
    // up below.
    table.Year = 1234;
    for (std::uint8_t m = 0; m < 12; ++m) {
        table.Months[m].Name = QStringLiteral("M%1").arg(m);
        table.Months[m].Number = m;
    }
    FillYear(false, 0, table);
    EXPECT_EQ(table.Months[2].FirstDay, 3); // March 1st on a Thursday
    EXPECT_EQ(table.Year, 1234);
    for (std::uint8_t m = 0; m < 12; ++m) {
        EXPECT_EQ(table.Months[m].Name, QStringLiteral("M%1").arg(m));
        EXPECT_EQ(table.Months[m].Number, m);
    }
    FillYear(true, 1, table); // the start-up placeholder
    EXPECT_EQ(table.Months[1].Days, 29);
    EXPECT_EQ(YearDaysCount(table), 366);
}

// Every month of every year against Qt's proleptic calendars, which also run
// from -1 straight to 1.
TEST(YearTable, EveryMonthOfEveryYearMatchesQtCalendars)
{
    for (Style style : {Style::Julian, Style::Gregorian}) {
        const QCalendar calendar(QtSystem(style));
        TYear table;
        for (int year = kFirstYear; year <= kLastYear; ++year) {
            if (year == 0)
                continue;
            MakeYear(style, year, table);
            ASSERT_EQ(table.Year, year < 0 ? year + 1 : year) << Name(style);
            ASSERT_EQ(DaysInYear(style, year), calendar.daysInYear(year))
                << Name(style) << " " << year;
            for (int m = 0; m < 12; ++m) {
                // Qt numbers months from 1, while Months is indexed from 0. daysInMonth below
                // takes the month before the year, the reverse of dateFromParts.
                const QDate first = calendar.dateFromParts(year, m + 1, 1);
                ASSERT_TRUE(first.isValid()) << year << "-" << m + 1;
                // QCalendar counts 1 = Monday .. 7 = Sunday.
                ASSERT_EQ(table.Months[m].FirstDay, calendar.dayOfWeek(first) - 1)
                    << Name(style) << " " << year << "-" << m + 1;
                ASSERT_EQ(table.Months[m].Days, calendar.daysInMonth(m + 1, year))
                    << Name(style) << " " << year << "-" << m + 1;
            }
        }
    }
}

// The calendar has no year 0; asked for anyway, it is counted after -1 like
// year 1 and kept as 0, whose leap rule makes it a leap year.
TEST(YearTable, YearZeroStartsLikeYearOneWithALeapFebruary)
{
    for (Style style : {Style::Julian, Style::Gregorian}) {
        TYear zero;
        TYear one;
        MakeYear(style, 0, zero);
        MakeYear(style, 1, one);
        EXPECT_EQ(zero.Year, 0) << Name(style);
        EXPECT_EQ(zero.Months[0].FirstDay, one.Months[0].FirstDay) << Name(style);
        EXPECT_EQ(zero.Months[1].Days, 29) << Name(style);
    }
}

TEST(YearTable, DaysBetweenYearsClosedFormEqualsTheSum)
{
    for (Style style : {Style::Julian, Style::Gregorian}) {
        const std::vector<std::int64_t> prefix = SummedDaysFromFirstYear(style);
        const auto summed = [&](int first, int end) {
            return prefix[end - kFirstYear] - prefix[first - kFirstYear];
        };
        // The two ranges the builders use, every end year.
        for (int end = 1; end <= kLastYear; ++end)
            ASSERT_EQ(DaysBetweenYears(style, 1, end), summed(1, end)) << Name(style) << end;
        for (int end = kFirstYear; end <= 0; ++end)
            ASSERT_EQ(DaysBetweenYears(style, kFirstYear, end), summed(kFirstYear, end))
                << Name(style) << end;
        // Any other span, including ones across 0 and around the century years.
        for (int first = kFirstYear; first <= kLastYear; first += 97)
            for (int end = first; end <= kLastYear; end += 89)
                ASSERT_EQ(DaysBetweenYears(style, first, end), summed(first, end))
                    << Name(style) << " " << first << ".." << end;
        // Here each pair is tested. The range reaches past -401, which counts as -400, so it holds
        // a leap century on both sides of year 0.
        for (int first = -402; first <= 402; ++first)
            for (int end = first; end <= 402; ++end)
                ASSERT_EQ(DaysBetweenYears(style, first, end), summed(first, end))
                    << Name(style) << " " << first << ".." << end;
    }
}

} // namespace
