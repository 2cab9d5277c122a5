// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/PeriodDays.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

struct MonthResult {
    QString days;
    int carry;
};

MonthResult Make(int carry, int startDay, int lastDay, int work, int rest)
{
    QString list;
    const int result =
        MakePeriodDays(static_cast<std::int8_t>(carry), static_cast<std::int8_t>(startDay),
                       static_cast<std::int8_t>(lastDay), static_cast<std::int8_t>(work),
                       static_cast<std::int8_t>(rest), list);
    return {list, result};
}

// The schedule dialog's chaining: a negative carry-over is the next start day;
// otherwise the carried days come first, then R rest days.
std::vector<QString> ChainMonths(int startDay, const std::vector<int> &lengths, int work, int rest)
{
    std::vector<QString> lists;
    int carried = 0;
    int start = startDay;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        if (i > 0) {
            start = carried < 0 ? -carried : rest + carried + 1;
            carried = carried < 0 ? 0 : carried;
        }
        const MonthResult month = Make(carried, start, lengths[i], work, rest);
        lists.push_back(month.days);
        carried = month.carry;
    }
    return lists;
}

// The same months walked day by day: day t after the start day is a work day
// when t mod (W + R) < W.
std::vector<QString> WalkMonths(int startDay, const std::vector<int> &lengths, int work, int rest)
{
    std::vector<QString> lists;
    int t = -startDay; // days since the start day, at day 0 of the first month
    for (int length : lengths) {
        QStringList days;
        for (int day = 1; day <= length; ++day) {
            ++t;
            if (t >= 0 && t % (work + rest) < work)
                days << QString::number(day);
        }
        lists.push_back(days.join(QLatin1Char(',')));
    }
    return lists;
}

TEST(PeriodDays, SpringOf2005FourOnFourOff)
{
    const MonthResult march = Make(0, 3, 31, 4, 4);
    EXPECT_EQ(march.days, QStringLiteral("3,4,5,6,11,12,13,14,19,20,21,22,27,28,29,30"));
    EXPECT_EQ(march.carry, -4);

    const MonthResult april = Make(0, 4, 30, 4, 4);
    EXPECT_EQ(april.days, QStringLiteral("4,5,6,7,12,13,14,15,20,21,22,23,28,29,30"));
    EXPECT_EQ(april.carry, 1);

    const MonthResult may = Make(1, 4 + 1 + 1, 31, 4, 4);
    EXPECT_EQ(may.days, QStringLiteral("1,6,7,8,9,14,15,16,17,22,23,24,25,30,31"));
    EXPECT_EQ(may.carry, 2);
}

TEST(PeriodDays, TwoOnTwoOffFromTheFirstOfJanuary)
{
    const std::vector<QString> lists = ChainMonths(1, {31, 28}, 2, 2);
    EXPECT_EQ(lists[0], QStringLiteral("1,2,5,6,9,10,13,14,17,18,21,22,25,26,29,30"));
    EXPECT_EQ(lists[1], QStringLiteral("2,3,6,7,10,11,14,15,18,19,22,23,26,27"));
}

TEST(PeriodDays, BlockEndingOnTheLastDayCarriesZero)
{
    const MonthResult month = Make(0, 27, 30, 4, 3);
    EXPECT_EQ(month.days, QStringLiteral("27,28,29,30"));
    EXPECT_EQ(month.carry, 0);
    // The next month opens with the three rest days.
    EXPECT_EQ(ChainMonths(27, {30, 31}, 4, 3)[1].section(QLatin1Char(','), 0, 0),
              QStringLiteral("4"));
}

TEST(PeriodDays, StartAfterTheLastDayListsNothingAndCountsOn)
{
    const MonthResult april = Make(0, 31, 30, 4, 4);
    EXPECT_TRUE(april.days.isEmpty());
    EXPECT_EQ(april.carry, -1); // 31 April is 1 May
}

TEST(PeriodDays, NoStartDayBeginsTheDayBeforeTheFirst)
{
    const MonthResult month = Make(0, 0, 31, 2, 3);
    EXPECT_EQ(month.days, QStringLiteral("0,1,5,6,10,11,15,16,20,21,25,26,30,31"));
    EXPECT_EQ(month.carry, 0);
}

// Carried work days longer than February are listed on February's days only;
// what is left is listed at the start of March.
TEST(PeriodDays, CarryLongerThanFebruaryGoesOnIntoMarch)
{
    struct Case {
        int work;
        int february;
        const char *februaryDays;
        const char *marchStart;
    };
    const Case cases[] = {
        {31, 28, "1..28", "1,2,4"}, // 30 carried from 31 January: 28 + 2
        {31, 29, "1..29", "1,3"},   // 30 carried: 29 + 1
        {30, 28, "1..28", "1,3"},   // 29 carried: 28 + 1
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.work);
        const std::vector<QString> lists = ChainMonths(31, {31, c.february, 31}, c.work, 1);
        EXPECT_EQ(lists[0], QStringLiteral("31"));
        QStringList february;
        for (int day = 1; day <= c.february; ++day)
            february << QString::number(day);
        EXPECT_EQ(lists[1], february.join(QLatin1Char(','))) << c.februaryDays;
        EXPECT_TRUE(lists[2].startsWith(QLatin1String(c.marchStart))) << lists[2].toStdString();
    }
}

// Every W and R, every other start day of the first month (the fourteen
// months move the cycle over every month end anyway), over months that include
// both kinds of February: the month-by-month lists equal a walk of the cycle
// day by day.
TEST(PeriodDays, ChainedMonthsMatchADayByDayWalk)
{
    // January 2007 to February 2008: a common and a leap February.
    const std::vector<int> lengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 31, 29};
    for (int work = 1; work <= 31; ++work) {
        for (int rest = 1; rest <= 31; ++rest) {
            for (int start = 1; start <= lengths[0]; start += 2) {
                const std::vector<QString> chained = ChainMonths(start, lengths, work, rest);
                const std::vector<QString> walked = WalkMonths(start, lengths, work, rest);
                for (std::size_t m = 0; m < lengths.size(); ++m)
                    ASSERT_EQ(chained[m], walked[m])
                        << "W " << work << " R " << rest << " start " << start << " month " << m;
            }
        }
    }
}

} // namespace
