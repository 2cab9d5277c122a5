// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/DateStyles.h"
#include "calendar/IsoWeek.h"

#include <QDate>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

// Astronomical years of the calendar's range, -32768 .. 32767 as entered.
constexpr std::int32_t kFirstYear = -32767;
constexpr std::int32_t kLastYear = 32767;

std::int32_t Jdn(std::int32_t year, std::int32_t month, std::int32_t day)
{
    return JdnFromGregorian({year, month, day});
}

struct WeekCase {
    CalendarDate date; // new style, astronomical year
    IsoWeek week;
};

// Days where a week crosses the end of a year, from the ISO 8601 rules: week
// 1 holds the year's first Thursday.
TEST(IsoWeek, WeeksAcrossTheEndOfAYear)
{
    const WeekCase cases[] = {
        {{2004, 12, 31}, {2004, 53}}, // Friday of 2004's last week
        {{2005, 1, 1}, {2004, 53}},   // Saturday and Sunday still in it
        {{2005, 1, 2}, {2004, 53}},
        {{2005, 1, 3}, {2005, 1}}, // the first Monday of 2005
        {{2007, 1, 1}, {2007, 1}}, // a year that begins on a Monday
        {{2007, 12, 30}, {2007, 52}},
        {{2007, 12, 31}, {2008, 1}}, // Monday of a week whose Thursday is in 2008
        {{2008, 12, 28}, {2008, 52}},
        {{2008, 12, 29}, {2009, 1}},
        {{2009, 12, 31}, {2009, 53}}, // 2009 began on a Thursday: 53 weeks
        {{2010, 1, 3}, {2009, 53}},
        {{2010, 1, 4}, {2010, 1}},
        {{2015, 12, 31}, {2015, 53}},
        {{2016, 1, 3}, {2015, 53}},
        {{2019, 12, 30}, {2020, 1}},
        {{2020, 12, 31}, {2020, 53}}, // a leap year that began on a Wednesday
        {{2021, 1, 3}, {2020, 53}},
        {{2026, 12, 16}, {2026, 51}},
        {{2026, 12, 31}, {2026, 53}},
        {{2027, 1, 3}, {2026, 53}},
        {{2027, 1, 4}, {2027, 1}},
        // Before the year 1: the astronomical year 0 is shown as -1.
        {{1, 1, 1}, {1, 1}}, // a Monday
        {{0, 12, 31}, {0, 52}},
        // The ends of the range repeat every 400 years (146,097 days, whole
        // weeks): -32767 starts as 2033 does, on a Saturday in week 53 of the
        // year before (2032 began on a Thursday); 32767 ends as 2367 and 1967
        // do, on a Sunday closing week 52.
        {{kFirstYear, 1, 1}, {kFirstYear - 1, 53}},
        {{kFirstYear, 1, 3}, {kFirstYear, 1}},
        {{kLastYear, 12, 31}, {kLastYear, 52}},
        {{kLastYear, 12, 25}, {kLastYear, 52}},
        {{kLastYear, 12, 24}, {kLastYear, 51}},
    };
    for (const WeekCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.date.year << '-' << c.date.month << '-' << c.date.day);
        EXPECT_EQ(IsoWeekOfJdn(JdnFromGregorian(c.date)), c.week);
    }
}

// Every week of the range, against Qt's own ISO week (QDate::weekNumber,
// which numbers years without a year 0), and the seven days of each week
// alike; the weeks count on by one and start again at 1 exactly where the
// week's Thursday enters a new year.
TEST(IsoWeek, EveryWeekOfTheRangeAgreesWithQt)
{
    const std::int32_t firstMonday = Jdn(kFirstYear, 1, 1) - WeekdayOfJdn(Jdn(kFirstYear, 1, 1));
    const std::int32_t last = Jdn(kLastYear, 12, 31);
    IsoWeek before = IsoWeekOfJdn(firstMonday - 7);
    for (std::int32_t monday = firstMonday; monday <= last; monday += 7) {
        const IsoWeek week = IsoWeekOfJdn(monday);
        int qtYear = 0;
        const int qtWeek = QDate::fromJulianDay(monday).weekNumber(&qtYear);
        const std::int32_t astronomical = qtYear < 0 ? qtYear + 1 : qtYear;
        ASSERT_EQ(week, (IsoWeek{astronomical, qtWeek})) << "JDN " << monday;
        for (std::int32_t day = 1; day < 7; ++day)
            ASSERT_EQ(IsoWeekOfJdn(monday + day), week) << "JDN " << monday + day;
        if (week.year == before.year) {
            ASSERT_EQ(week.week, before.week + 1) << "JDN " << monday;
        } else {
            ASSERT_EQ(week.year, before.year + 1) << "JDN " << monday;
            ASSERT_EQ(week.week, 1) << "JDN " << monday;
            // The last week of a year is the 53rd exactly when the year
            // began on a Thursday, or on a Wednesday in a leap year.
            const std::int32_t newYear = Jdn(before.year, 1, 1);
            const bool leap = Jdn(before.year + 1, 1, 1) - newYear == 366;
            const bool long53 = WeekdayOfJdn(newYear) == 3 || (leap && WeekdayOfJdn(newYear) == 2);
            ASSERT_EQ(before.week, long53 ? 53 : 52) << "year " << before.year;
        }
        before = week;
    }
}

struct MonthCase {
    const char *name;
    CalendarDate first; // the 1st of the month
    bool oldStyle;
    int days;
    std::array<std::uint8_t, 6> rows;
};

TEST(IsoWeek, NumbersBesideTheRowsOfAMonth)
{
    const MonthCase cases[] = {
        // 1 January 2005 is a Saturday: its first row is 2004's last week.
        {"January 2005", {2005, 1, 1}, false, 31, {53, 1, 2, 3, 4, 5}},
        // 31 December 2026 is a Thursday: week 53; no sixth row.
        {"December 2026", {2026, 12, 1}, false, 31, {49, 50, 51, 52, 53, 0}},
        // Its last row runs into 2026 and is week 1 of 2026.
        {"December 2025", {2025, 12, 1}, false, 31, {49, 50, 51, 52, 1, 0}},
        // Four whole weeks, Monday to Sunday: two rows without a day.
        {"February 2010", {2010, 2, 1}, false, 28, {5, 6, 7, 8, 0, 0}},
        // Old style: 1 January 2007 is 14 January of the new style, a
        // Sunday in week 2; the rows are those days' weeks.
        {"January 2007 old style", {2007, 1, 1}, true, 31, {2, 3, 4, 5, 6, 7}},
        // The first month of the range and the last.
        {"January -32768", {kFirstYear, 1, 1}, false, 31, {53, 1, 2, 3, 4, 5}},
        {"December 32767", {kLastYear, 12, 1}, false, 31, {48, 49, 50, 51, 52, 0}},
    };
    for (const MonthCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WeekNumbersOfMonth(JdnFromDate(c.first, c.oldStyle), c.days), c.rows);
    }
}

} // namespace
