// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/Paschalia.h"

#include "calendar/DateStyles.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <tuple>

namespace {

using Found = std::map<std::tuple<std::int32_t, std::int32_t, std::int32_t>, QString>;

QString Name(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Keys the feasts of one month by full date, so a comparison with an expected map ignores the
// order in which FeastsInMonth yields them. FeastDay supplies the day, while year and month come
// from the arguments. Two feasts on one day would collapse into the later one here, which is why
// the sweep over all years uses emplace instead.
Found Feasts(Paschalia paschalia, bool oldStyle, std::int32_t year, std::int32_t month)
{
    Found found;
    for (const FeastDay &feast : FeastsInMonth(paschalia, oldStyle, year, month))
        found[{year, month, feast.day}] = feast.name;
    return found;
}

TEST(Paschalia, FeastsOf2026InBothStyles)
{
    struct Case {
        Paschalia paschalia;
        bool oldStyle;
        std::int32_t month;
        Found expected;
    };
    // All dates follow from Easter 2026. The Orthodox one is 12 April in the new style and 30
    // March in the old, 13 days apart; 39 days after 12 April is 21 May and 49 days after is 31
    // May. An empty map expects a month without feasts.
    const Case cases[] = {
        {Paschalia::Orthodox,
         false,
         4,
         {{{2026, 4, 5}, Name("Вход Господень в Иерусалим")}, {{2026, 4, 12}, Name("Пасха")}}},
        {Paschalia::Orthodox,
         false,
         5,
         {{{2026, 5, 21}, Name("Вознесение")}, {{2026, 5, 31}, Name("Троица")}}},
        {Paschalia::Orthodox,
         true,
         3,
         {{{2026, 3, 23}, Name("Вход Господень в Иерусалим")}, {{2026, 3, 30}, Name("Пасха")}}},
        {Paschalia::Orthodox,
         true,
         5,
         {{{2026, 5, 8}, Name("Вознесение")}, {{2026, 5, 18}, Name("Троица")}}},
        {Paschalia::Western, false, 3, {{{2026, 3, 29}, Name("Вербное воскресенье")}}},
        {Paschalia::Western, false, 4, {{{2026, 4, 5}, Name("Пасха")}}},
        {Paschalia::Western,
         false,
         5,
         {{{2026, 5, 14}, Name("Вознесение")}, {{2026, 5, 24}, Name("Пятидесятница")}}},
        {Paschalia::Western,
         true,
         3,
         {{{2026, 3, 16}, Name("Вербное воскресенье")}, {{2026, 3, 23}, Name("Пасха")}}},
        {Paschalia::None, false, 4, {}},
        {Paschalia::Orthodox, false, 6, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Feasts(c.paschalia, c.oldStyle, 2026, c.month), c.expected)
            << static_cast<int>(c.paschalia) << " " << c.oldStyle << " " << c.month;
}

// Over every year of the calendar, in both styles and both Paschalias, the
// months of the grids together hold each feast of every computus year exactly
// once, on the day its Julian Day gives in the style shown: also where the
// other style carries it into another month or year.
TEST(Paschalia, EveryFeastLandsInExactlyOneMonth)
{
    constexpr std::int32_t kFirst = -32767; // astronomical years of -32768 .. 32767
    constexpr std::int32_t kLast = 32767;
    struct Rule {
        Paschalia paschalia;
        std::array<const char *, 4> names; // at -7, 0, +39, +49 days
    };
    const Rule rules[] = {
        {Paschalia::Orthodox, {"Вход Господень в Иерусалим", "Пасха", "Вознесение", "Троица"}},
        {Paschalia::Western, {"Вербное воскресенье", "Пасха", "Вознесение", "Пятидесятница"}},
    };
    // Indexed in step with Rule::names, so both arrays must keep the same order and length as the
    // loop bound of 4 below.
    const std::int32_t offsets[] = {-7, 0, 39, 49};
    for (const Rule &rule : rules) {
        const bool julianComputus = rule.paschalia == Paschalia::Orthodox;
        for (const bool oldStyle : {true, false}) {
            SCOPED_TRACE(testing::Message() << julianComputus << " " << oldStyle);
            Found shown;
            int doubles = 0;
            for (std::int32_t year = kFirst; year <= kLast; ++year) {
                for (std::int32_t month = 1; month <= 12; ++month) {
                    for (const FeastDay &feast :
                         FeastsInMonth(rule.paschalia, oldStyle, year, month)) {
                        // emplace leaves an existing entry alone and reports false, so a second
                        // feast on an occupied day is counted rather than silently overwritten.
                        if (!shown.emplace(std::tuple(year, month, feast.day), feast.name).second)
                            ++doubles;
                    }
                }
            }
            EXPECT_EQ(doubles, 0);
            Found expected;
            // Starts one computus year early and ends one late, because a change of style can move
            // a feast into a neighbouring year. Near 32768 the styles differ by 327 - 81 - 2 = 244
            // days, so the Western Easter of 32768, in March or April, falls in 32767 in the old
            // style.
            for (std::int32_t year = kFirst - 1; year <= kLast + 1; ++year) {
                const std::int32_t easter = julianComputus
                                                ? JdnFromJulian(JulianEaster(year))
                                                : JdnFromGregorian(GregorianEaster(year));
                for (std::size_t i = 0; i < 4; ++i) {
                    const CalendarDate day = DateFromJdn(easter + offsets[i], oldStyle);
                    // The year tested is that of the converted date, not the computus year, since
                    // the grids above were read only for kFirst to kLast.
                    if (day.year >= kFirst && day.year <= kLast)
                        expected[{day.year, day.month, day.day}] = Name(rule.names[i]);
                }
            }
            EXPECT_EQ(shown.size(), expected.size());
            // Compared as a plain boolean, so a mismatch does not print the maps, which hold about
            // four entries for each of 65535 years.
            EXPECT_TRUE(shown == expected);
        }
    }
}

// At the top of the range the Orthodox Ascension and Trinity of 32767 fall,
// in the new style, into January 32768, the grid after December of the last
// year.
TEST(Paschalia, FeastsCrossIntoTheNextYear)
{
    const std::int32_t easter = JdnFromJulian(JulianEaster(32767));
    const CalendarDate ascension = GregorianFromJdn(easter + 39);
    const CalendarDate trinity = GregorianFromJdn(easter + 49);
    // These checks are fatal because the expected keys below have 32768 and January written in.
    ASSERT_EQ(ascension.year, 32768);
    ASSERT_EQ(ascension.month, 1);
    ASSERT_EQ(trinity.month, 1);
    const Found expected = {{{32768, 1, ascension.day}, Name("Вознесение")},
                            {{32768, 1, trinity.day}, Name("Троица")}};
    // Equality also rules out any other feast in that January. The sweep above drops year 32768,
    // so this month is checked only here.
    EXPECT_EQ(Feasts(Paschalia::Orthodox, false, 32768, 1), expected);
}

TEST(Paschalia, SettingValues)
{
    EXPECT_EQ(PaschaliaFromSetting(0), Paschalia::None);
    EXPECT_EQ(PaschaliaFromSetting(1), Paschalia::Orthodox);
    EXPECT_EQ(PaschaliaFromSetting(2), Paschalia::Western);
    // The values just outside 0 to 2, on either side, fall back to None.
    EXPECT_EQ(PaschaliaFromSetting(3), Paschalia::None);
    EXPECT_EQ(PaschaliaFromSetting(-1), Paschalia::None);
}

} // namespace
