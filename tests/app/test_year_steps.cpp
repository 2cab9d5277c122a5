// SPDX-License-Identifier: GPL-3.0-or-later
// Year neighbours and year tables at the ends of the range.
#include "app/YearSteps.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

TEST(YearSteps, NeighboursSkipYearZero)
{
    const std::tuple<int, int, int> cases[] = {{2007, 2006, 2008},
                                               {1, -1, 2},
                                               {-1, -2, 1},
                                               {2, 1, 3},
                                               {-2, -3, -1},
                                               {kLastYear, 32766, 32768},
                                               {kFirstYear, -32769, -32767}};
    for (auto [year, before, after] : cases) {
        EXPECT_EQ(YearBefore(year), before) << year;
        EXPECT_EQ(YearAfter(year), after) << year;
    }
}

// The table of a year outside the spinner's range continues the calendar:
// its 1 January follows 31 December of the year before it.
TEST(YearSteps, TablesPastTheEndsContinueTheCalendar)
{
    for (bool oldStyle : {false, true}) {
        SCOPED_TRACE(oldStyle ? "old style" : "new style");
        TYear last, after, first, before;
        BuildYearTable(kLastYear, oldStyle, last);
        BuildYearTable(kLastYear + 1, oldStyle, after);
        BuildYearTable(kFirstYear, oldStyle, first);
        BuildYearTable(kFirstYear - 1, oldStyle, before);
        EXPECT_EQ(after.Year, 32768);
        EXPECT_EQ(first.Year, -32767);  // stored one higher
        EXPECT_EQ(before.Year, -32768); // the year -32769, stored one higher
        auto nextNewYear = [](const TYear &year) {
            return (year.Months[11].FirstDay + year.Months[11].Days) % 7;
        };
        EXPECT_EQ(after.Months[0].FirstDay, nextNewYear(last));
        EXPECT_EQ(first.Months[0].FirstDay, nextNewYear(before));
        // Both are leap years in both styles (32768 and -32768 astronomically).
        EXPECT_EQ(YearDaysCount(after), 366);
        EXPECT_EQ(YearDaysCount(before), 366);
        // Inside the range the table is the builder's own.
        TYear direct;
        if (oldStyle)
            MakeYearJulian(2007, direct);
        else
            MakeYearGregorian(2007, direct);
        TYear built;
        BuildYearTable(2007, oldStyle, built);
        EXPECT_EQ(built.Year, direct.Year);
        for (int m = 0; m < 12; ++m) {
            EXPECT_EQ(built.Months[m].FirstDay, direct.Months[m].FirstDay);
            EXPECT_EQ(built.Months[m].Days, direct.Months[m].Days);
        }
    }
}

TEST(YearSteps, BuildingKeepsTheMonthNames)
{
    TYear table;
    table.Months[4].Name = QStringLiteral("Май");
    table.Months[4].Number = 4;
    BuildYearTable(32768, false, table);
    EXPECT_EQ(table.Months[4].Name, QStringLiteral("Май"));
    EXPECT_EQ(table.Months[4].Number, 4);
}

// What a confirmed year box text names: a table of typed texts across the
// ends of the range and of the forms a user may try.
TEST(YearSteps, TypedTextsNameTheirYearOrNothing)
{
    const struct {
        const char *typed;
        std::optional<int> year;
    } cases[] = {
        {"2026", 2026},
        {"1", 1},
        {"-1", -1},
        {"-44", -44},
        {"32767", 32767},
        {"-32768", -32768},
        {"007", 7},
        {"-0044", -44},
        {"0", {}},
        {"-0", {}},
        {"32768", {}},
        {"-32769", {}},
        {"99999", {}},
        {"999999", {}},
        {"1000000", {}},
        {"", {}},
        {"-", {}},
        {"--5", {}},
        {"5-", {}},
        {"+5", {}},
        {" 5", {}},
        {"5 ", {}},
        {"32 766", {}},
        {"32\xC2\xA0"
         "766",
         {}},
        {"2,5", {}},
        {"2.5", {}},
        {"abc", {}},
        {"0x10", {}},
        {"\xD9\xA2", {}}, // an Arabic-Indic digit two
    };
    for (const auto &c : cases) {
        const std::optional<std::int16_t> year = TypedYear(QString::fromUtf8(c.typed));
        ASSERT_EQ(year.has_value(), c.year.has_value()) << c.typed;
        if (year) {
            EXPECT_EQ(*year, *c.year) << c.typed;
        }
    }
    EXPECT_TRUE(YearRangeMessage().contains(QStringLiteral("-32768")));
    EXPECT_TRUE(YearRangeMessage().contains(QStringLiteral("32767")));
}

// The years around the ends of the range and around 0, as the tables store
// them: in the range exactly the years -32768 .. 32767.
TEST(YearSteps, StoredYearsInRangeAreThoseOfTheCalendar)
{
    const std::pair<int, bool> cases[] = {{kFirstYear - 1, false},
                                          {kFirstYear, true},
                                          {kFirstYear + 1, true},
                                          {-2, true},
                                          {-1, true},
                                          {1, true},
                                          {kLastYear - 1, true},
                                          {kLastYear, true},
                                          {kLastYear + 1, false}};
    for (const auto &[year, inRange] : cases) {
        TYear table;
        BuildYearTable(year, false, table);
        EXPECT_EQ(StoredYearInRange(table.Year), inRange) << year;
    }
}

} // namespace
