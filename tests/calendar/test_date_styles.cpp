// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/DateStyles.h"

#include <QCalendar>
#include <QDate>
#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Astronomical years of every grid the window can show: the calendar's
// -32768 .. 32767 (stored -32767 .. 32767) and the neighbouring tables.
constexpr std::int32_t kFirstShown = -32768;
constexpr std::int32_t kLastShown = 32768;

// QCalendar numbers years without a year 0: the astronomical year 0 is -1.
int QtYear(std::int32_t astronomical)
{
    return astronomical <= 0 ? astronomical - 1 : astronomical;
}

std::int32_t Astronomical(int qtYear)
{
    return qtYear < 0 ? qtYear + 1 : qtYear;
}

CalendarDate FromQt(const QDate &date, const QCalendar &calendar)
{
    const QCalendar::YearMonthDay parts = calendar.partsFromDate(date);
    return {Astronomical(parts.year), parts.month, parts.day};
}

struct StyleCase {
    bool oldStyle;
    QCalendar calendar;
};

const StyleCase &Style(bool oldStyle)
{
    static const StyleCase julian{true, QCalendar(QCalendar::System::Julian)};
    static const StyleCase gregorian{false, QCalendar(QCalendar::System::Gregorian)};
    return oldStyle ? julian : gregorian;
}

// Every month of every shown year, in both styles: the JDN of its first and
// last day, the way back from them, and the other style's date agree with
// QCalendar.
TEST(DateStyles, EveryMonthAgreesWithQCalendar)
{
    for (const bool oldStyle : {true, false}) {
        const StyleCase &style = Style(oldStyle);
        const QCalendar &other = Style(!oldStyle).calendar;
        int failures = 0;
        for (std::int32_t year = kFirstShown; year <= kLastShown && failures < 10; ++year) {
            for (int month = 1; month <= 12; ++month) {
                const int last = style.calendar.daysInMonth(month, QtYear(year));
                for (const int day : {1, last}) {
                    const CalendarDate date{year, month, day};
                    const QDate qt(QtYear(year), month, day, style.calendar);
                    // QCalendar's old style stops at the year 32767 (later years
                    // come back negative): the other style is compared where
                    // QCalendar finds its way back to the same day.
                    const CalendarDate otherDate = FromQt(qt, other);
                    const bool reached =
                        QDate(QtYear(otherDate.year), otherDate.month, otherDate.day, other) == qt;
                    const bool same = JdnFromDate(date, oldStyle) == qt.toJulianDay() &&
                                      DateFromJdn(static_cast<std::int32_t>(qt.toJulianDay()),
                                                  oldStyle) == date &&
                                      (!reached || OtherStyleDate(date, oldStyle) == otherDate);
                    if (!same) {
                        ++failures;
                        ADD_FAILURE() << (oldStyle ? "old" : "new") << " style " << year << "-"
                                      << month << "-" << day;
                    }
                }
            }
        }
    }
}

// Every day of the whole range: one JDN after another gives the next day of
// the style (so no day is skipped or doubled between the sampled month ends),
// and the weekday agrees with QDate's.
TEST(DateStyles, EveryDayFollowsTheDayBefore)
{
    for (const bool oldStyle : {true, false}) {
        const QCalendar &calendar = Style(oldStyle).calendar;
        const CalendarDate first{kFirstShown, 1, 1};
        const CalendarDate end{kLastShown + 1, 1, 1};
        const std::int32_t firstJdn = JdnFromDate(first, oldStyle);
        const std::int32_t endJdn = JdnFromDate(end, oldStyle);
        CalendarDate expected = first;
        int failures = 0;
        for (std::int32_t jdn = firstJdn; jdn < endJdn && failures < 10; ++jdn) {
            const CalendarDate date = DateFromJdn(jdn, oldStyle);
            if (date != expected || JdnFromDate(date, oldStyle) != jdn) {
                ++failures;
                ADD_FAILURE() << "JDN " << jdn << " gives " << date.year << "-" << date.month << "-"
                              << date.day;
            }
            expected = date;
            if (++expected.day > calendar.daysInMonth(expected.month, QtYear(expected.year))) {
                expected.day = 1;
                if (++expected.month > 12) {
                    expected.month = 1;
                    ++expected.year;
                }
            }
        }
        EXPECT_EQ(expected, end);
        for (std::int32_t jdn = firstJdn; jdn < endJdn; jdn += 997)
            EXPECT_EQ(WeekdayOfJdn(jdn) + 1, QDate::fromJulianDay(jdn).dayOfWeek()) << jdn;
    }
}

TEST(DateStyles, KnownDaysAndTheEndsOfTheDayRange)
{
    struct Case {
        CalendarDate date;
        bool oldStyle;
        std::int32_t jdn;
    };
    const Case cases[] = {
        {{2026, 12, 15}, false, 2461390}, {{2026, 12, 2}, true, 2461390},
        {{1, 1, 1}, true, 1721424},       {{1, 1, 1}, false, 1721426},
        {{0, 12, 31}, true, 1721423},     {{-4712, 1, 1}, true, 0},
        {{1582, 10, 15}, false, 2299161}, {{1582, 10, 4}, true, 2299160},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(JdnFromDate(c.date, c.oldStyle), c.jdn) << c.date.year;
        EXPECT_EQ(DateFromJdn(c.jdn, c.oldStyle), c.date) << c.jdn;
    }
    // The ends of the day range still agree with QCalendar.
    for (const bool oldStyle : {true, false}) {
        for (const CalendarDate date :
             {CalendarDate{kFirstDayYear, 1, 1}, CalendarDate{kLastDayYear, 12, 31}}) {
            const QDate qt(QtYear(date.year), date.month, date.day, Style(oldStyle).calendar);
            EXPECT_EQ(JdnFromDate(date, oldStyle), qt.toJulianDay());
            EXPECT_EQ(DateFromJdn(JdnFromDate(date, oldStyle), oldStyle), date);
        }
    }
}

struct EasterCase {
    std::int32_t year;
    int month; // new style
    int day;
};

// Orthodox Easter (Julian computus), shown in the new style.
const EasterCase kOrthodoxEaster[] = {
    {2000, 4, 30}, {2010, 4, 4},  {2016, 5, 1},  {2017, 4, 16}, {2018, 4, 8},
    {2019, 4, 28}, {2020, 4, 19}, {2021, 5, 2},  {2022, 4, 24}, {2023, 4, 16},
    {2024, 5, 5},  {2025, 4, 20}, {2026, 4, 12}, {2027, 5, 2},
};

// Western Easter (Gregorian computus), new style.
const EasterCase kWesternEaster[] = {
    {1583, 4, 10}, {1818, 3, 22}, {1943, 4, 25}, {2000, 4, 23}, {2008, 3, 23},
    {2011, 4, 24}, {2016, 3, 27}, {2018, 4, 1},  {2019, 4, 21}, {2024, 3, 31},
    {2025, 4, 20}, {2026, 4, 5},  {2038, 4, 25}, {2285, 3, 22},
};

TEST(DateStyles, EasterOnWellKnownDates)
{
    for (const EasterCase &c : kOrthodoxEaster)
        EXPECT_EQ(OtherStyleDate(JulianEaster(c.year), true),
                  (CalendarDate{c.year, c.month, c.day}))
            << c.year;
    for (const EasterCase &c : kWesternEaster)
        EXPECT_EQ(GregorianEaster(c.year), (CalendarDate{c.year, c.month, c.day})) << c.year;
    // In its own style the Orthodox Easter of 2026 is 30 March.
    EXPECT_EQ(JulianEaster(2026), (CalendarDate{2026, 3, 30}));
}

// Over the whole range, each computus gives a Sunday from 22 March to 25
// April of its own style, and repeats with its period: 532 years for the
// Julian one, 5,700,000 for the Gregorian one (both directions).
TEST(DateStyles, EasterIsASundayInItsWindowAndRepeats)
{
    int failures = 0;
    for (std::int32_t year = kFirstShown; year <= kLastShown && failures < 10; ++year) {
        const CalendarDate julian = JulianEaster(year);
        const CalendarDate gregorian = GregorianEaster(year);
        const bool good =
            WeekdayOfJdn(JdnFromJulian(julian)) == 6 &&
            WeekdayOfJdn(JdnFromGregorian(gregorian)) == 6 &&
            JdnFromJulian(julian) - JdnFromJulian({year, 3, 22}) <= 34 &&
            JdnFromJulian(julian) >= JdnFromJulian({year, 3, 22}) &&
            JdnFromGregorian(gregorian) - JdnFromGregorian({year, 3, 22}) <= 34 &&
            JdnFromGregorian(gregorian) >= JdnFromGregorian({year, 3, 22}) &&
            JulianEaster(year + 532) == CalendarDate{year + 532, julian.month, julian.day} &&
            JulianEaster(year - 532) == CalendarDate{year - 532, julian.month, julian.day} &&
            GregorianEaster(year + 5'700'000) ==
                CalendarDate{year + 5'700'000, gregorian.month, gregorian.day} &&
            GregorianEaster(year - 5'700'000) ==
                CalendarDate{year - 5'700'000, gregorian.month, gregorian.day};
        if (!good) {
            ++failures;
            ADD_FAILURE() << "year " << year;
        }
    }
    // At the ends of the computus range the dates still repeat.
    for (const std::int32_t year : {kFirstEasterYear, kLastEasterYear}) {
        const std::int32_t inside = year - (year / 5'700'000) * 5'700'000;
        const CalendarDate near = GregorianEaster(inside);
        EXPECT_EQ(GregorianEaster(year), (CalendarDate{year, near.month, near.day})) << year;
        const CalendarDate julianNear = JulianEaster(year % 532);
        EXPECT_EQ(JulianEaster(year), (CalendarDate{year, julianNear.month, julianNear.day}))
            << year;
    }
}

} // namespace
