// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/ChurchYear.h"

#include "calendar/DateStyles.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// The Russian names in the tables are UTF-8 literals, so they must be decoded as such before they
// can equal the program's strings.
QString Name(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Both styles are turned into the same running day number, so dates can be compared across styles
// and moved by adding days: 25 December 2026 in the old style and 7 January 2027 in the new are
// one number.
std::int32_t NewStyle(std::int32_t year, std::int32_t month, std::int32_t day)
{
    return JdnFromGregorian({year, month, day});
}

std::int32_t OldStyle(std::int32_t year, std::int32_t month, std::int32_t day)
{
    return JdnFromJulian({year, month, day});
}

ChurchDay Orthodox(std::int32_t jdn)
{
    return ChurchDayOf(Paschalia::Orthodox, jdn);
}

ChurchDay Western(std::int32_t jdn)
{
    return ChurchDayOf(Paschalia::Western, jdn);
}

// The first and the last day of the run of `fast` that holds `inside`.
std::pair<CalendarDate, CalendarDate> FastSpan(std::int32_t inside, FastKind fast)
{
    // Walks outwards a day at a time until the kind of fast changes. The starting day itself is
    // not tested, so the caller must pass a day that lies in the fast. The walk works on day
    // numbers and so crosses a year's end freely.
    std::int32_t first = inside;
    while (Orthodox(first - 1).fast == fast)
        --first;
    std::int32_t last = inside;
    while (Orthodox(last + 1).fast == fast)
        ++last;
    return {GregorianFromJdn(first), GregorianFromJdn(last)};
}

TEST(ChurchYear, FeastsOf2027InTheNewStyle)
{
    struct Case {
        std::int32_t month;
        std::int32_t day;
        FeastRank rank;
        const char *name;
    };
    // Fixed feasts stand 13 days after their Julian date: 25 December 2026 gives 7 January.
    // Movable ones count from Pascha on 2 May: the entry into Jerusalem is 7 days before, the
    // Ascension 39 days after (10 June) and Trinity 49 days after (20 June).
    const Case cases[] = {
        {1, 7, FeastRank::Twelve, "Рождество Христово"},
        {1, 14, FeastRank::Great, "Обрезание Господне"},
        {1, 19, FeastRank::Twelve, "Крещение Господне"},
        {2, 15, FeastRank::Twelve, "Сретение Господне"},
        {4, 7, FeastRank::Twelve, "Благовещение Пресвятой Богородицы"},
        {4, 25, FeastRank::Twelve, "Вход Господень в Иерусалим"},
        {5, 2, FeastRank::Pascha, "Пасха"},
        {6, 10, FeastRank::Twelve, "Вознесение"},
        {6, 20, FeastRank::Twelve, "Троица"},
        {7, 7, FeastRank::Great, "Рождество Иоанна Предтечи"},
        {7, 12, FeastRank::Great, "Петра и Павла"},
        {8, 19, FeastRank::Twelve, "Преображение Господне"},
        {8, 28, FeastRank::Twelve, "Успение Пресвятой Богородицы"},
        {9, 11, FeastRank::Great, "Усекновение главы Иоанна Предтечи"},
        {9, 21, FeastRank::Twelve, "Рождество Пресвятой Богородицы"},
        {9, 27, FeastRank::Twelve, "Воздвижение Креста Господня"},
        {10, 14, FeastRank::Great, "Покров Пресвятой Богородицы"},
        {12, 4, FeastRank::Twelve, "Введение во храм Пресвятой Богородицы"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.day << "." << c.month);
        const ChurchDay day = Orthodox(NewStyle(2027, c.month, c.day));
        EXPECT_EQ(day.rank, c.rank);
        // The whole list is compared, so a second, unexpected feast on the day fails as well as a
        // wrong name.
        EXPECT_EQ(day.feasts, QStringList{Name(c.name)});
    }
    // The day after Pascha belongs to Bright Week but is no feast of its own.
    EXPECT_TRUE(Orthodox(NewStyle(2027, 5, 3)).feasts.isEmpty());
    // Across the centuries the old-style date moves: 12 days until February
    // 1900, 13 from March 1900 to February 2100, 14 from March 2100 on.
    EXPECT_EQ(Orthodox(NewStyle(2100, 4, 8)).feasts,
              QStringList{Name("Благовещение Пресвятой Богородицы")});
    // 25 March Julian plus 13 days is 7 April; in 2100, checked above, the 14 days make it 8
    // April.
    EXPECT_EQ(Orthodox(NewStyle(2099, 4, 7)).feasts,
              QStringList{Name("Благовещение Пресвятой Богородицы")});
    // value(0) returns an empty string for an empty list, so a missing feast fails the comparison
    // instead of reading past the end. The feast shown in January 1900 is that of 25 December 1899
    // Julian, 12 days earlier.
    EXPECT_EQ(Orthodox(NewStyle(1900, 1, 6)).feasts.value(0), Name("Рождество Христово"));
    EXPECT_EQ(Orthodox(NewStyle(1901, 1, 7)).feasts.value(0), Name("Рождество Христово"));
    EXPECT_EQ(Orthodox(NewStyle(2101, 1, 8)).feasts.value(0), Name("Рождество Христово"));
}

TEST(ChurchYear, FastsAndWeeksOf2027InTheNewStyle)
{
    struct Span {
        std::int32_t month;
        std::int32_t day;
        FastKind fast;
        CalendarDate first;
        CalendarDate last;
    };
    // Great Lent starts 48 days before Pascha (2 May back to 15 March), and the Apostles' fast 57
    // days after it (28 June). The other bounds are Julian dates plus 13 days. The Nativity fast
    // appears twice because 2027 holds the end of one and the start of the next; both spans cross
    // the new year.
    const Span spans[] = {
        {3, 20, FastKind::GreatLent, {2027, 3, 15}, {2027, 5, 1}},
        {7, 1, FastKind::Apostles, {2027, 6, 28}, {2027, 7, 11}},
        {8, 20, FastKind::Dormition, {2027, 8, 14}, {2027, 8, 27}},
        {12, 10, FastKind::Nativity, {2027, 11, 28}, {2028, 1, 6}},
        {1, 2, FastKind::Nativity, {2026, 11, 28}, {2027, 1, 6}},
    };
    for (const Span &span : spans) {
        SCOPED_TRACE(testing::Message() << span.day << "." << span.month);
        const auto [first, last] = FastSpan(NewStyle(2027, span.month, span.day), span.fast);
        EXPECT_EQ(first, span.first);
        EXPECT_EQ(last, span.last);
    }
    EXPECT_EQ(Orthodox(NewStyle(2027, 3, 20)).fastName, Name("Великий пост"));

    struct Week {
        std::int32_t month;
        std::int32_t day;
        const char *name;
    };
    // Mostly the first and last days of each week, where an offset wrong by one would show. 24
    // February is a Wednesday, which would be a fast day in an ordinary week.
    const Week weeks[] = {
        {1, 7, "Святки"},
        {1, 17, "Святки"},
        {2, 22, "седмица мытаря и фарисея"},
        {2, 24, "седмица мытаря и фарисея"},
        {2, 28, "седмица мытаря и фарисея"},
        {3, 8, "Сырная седмица (Масленица, без мяса)"},
        {3, 14, "Сырная седмица (Масленица, без мяса)"},
        {5, 2, "Светлая седмица"},
        {5, 8, "Светлая седмица"},
        {6, 21, "Троицкая седмица"},
        {6, 27, "Троицкая седмица"},
    };
    for (const Week &week : weeks) {
        SCOPED_TRACE(testing::Message() << week.day << "." << week.month);
        const ChurchDay day = Orthodox(NewStyle(2027, week.month, week.day));
        EXPECT_EQ(day.fastFreeWeek, Name(week.name));
        EXPECT_EQ(day.fast, FastKind::None);
    }
    // The days that touch the free weeks from outside: 21 February and 1 March around the first, 7
    // and 15 March around Cheese Week.
    EXPECT_TRUE(Orthodox(NewStyle(2027, 2, 21)).fastFreeWeek.isEmpty());
    EXPECT_TRUE(Orthodox(NewStyle(2027, 3, 1)).fastFreeWeek.isEmpty());
    EXPECT_TRUE(Orthodox(NewStyle(2027, 3, 7)).fastFreeWeek.isEmpty());
    EXPECT_TRUE(Orthodox(NewStyle(2027, 3, 15)).fastFreeWeek.isEmpty());

    struct OneDay {
        std::int32_t month;
        std::int32_t day;
        FastKind fast;
        const char *name;
    };
    // In 2027 the three OneDay dates fall on a Monday, a Saturday and a Monday, so their fast can
    // come only from the date and not from the weekday.
    const OneDay days[] = {
        {1, 18, FastKind::OneDay, "постный день (Крещенский сочельник)"},
        {9, 11, FastKind::OneDay, "постный день (Усекновение главы Иоанна Предтечи)"},
        {9, 27, FastKind::OneDay, "постный день (Воздвижение Креста Господня)"},
        {2, 3, FastKind::Wednesday, "постный день (среда)"},
        {2, 5, FastKind::Friday, "постный день (пятница)"},
        {10, 6, FastKind::Wednesday, "постный день (среда)"},
    };
    for (const OneDay &one : days) {
        SCOPED_TRACE(testing::Message() << one.day << "." << one.month);
        const ChurchDay day = Orthodox(NewStyle(2027, one.month, one.day));
        EXPECT_EQ(day.fast, one.fast);
        EXPECT_EQ(day.fastName, Name(one.name));
    }
    // 2027: 6 January Julian (19 January) is a Tuesday; in 2028 it is a
    // Wednesday, kept without a fast, its eve being the fast.
    ASSERT_EQ(WeekdayOfJdn(NewStyle(2028, 1, 19)), 2);
    EXPECT_EQ(Orthodox(NewStyle(2028, 1, 19)).fast, FastKind::None);
    EXPECT_EQ(Orthodox(NewStyle(2028, 1, 18)).fast, FastKind::OneDay);
}

TEST(ChurchYear, MemorialSaturdaysOf2027)
{
    struct Case {
        std::int32_t month;
        std::int32_t day;
        const char *name;
    };
    // The first four stand 57, 36, 29 and 22 days before Pascha on 2 May, Radonitsa 9 and the
    // Trinity Saturday 48 days after it. The last depends on a fixed date: 6 November is 24
    // October Julian, the Saturday before the 26th.
    const Case cases[] = {
        {3, 6, "Вселенская родительская (мясопустная) суббота"},
        {3, 27, "Родительская суббота 2-й седмицы Великого поста"},
        {4, 3, "Родительская суббота 3-й седмицы Великого поста"},
        {4, 10, "Родительская суббота 4-й седмицы Великого поста"},
        {5, 11, "Радоница"},
        {6, 19, "Троицкая родительская суббота"},
        {11, 6, "Димитриевская родительская суббота"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.day << "." << c.month);
        EXPECT_EQ(Orthodox(NewStyle(2027, c.month, c.day)).memorial, Name(c.name));
    }
    // The next Saturday is 31 October Julian, already past the 26th, so it must carry no memorial.
    EXPECT_TRUE(Orthodox(NewStyle(2027, 11, 13)).memorial.isEmpty());
}

TEST(ChurchYear, DimitriSaturdayWhen26OctoberIsASaturday)
{
    // Find a Julian year whose 26 October is a Saturday: the memorial is the
    // Saturday a week before, never that day itself.
    std::int32_t year = 2027;
    // Weekdays count from Monday as 0, so 5 is Saturday. A fixed Julian date moves on by one
    // weekday a year, or two across a leap day, so the search is short: 26 October is a Monday in
    // 2027 and reaches Saturday in 2031.
    while (WeekdayOfJdn(OldStyle(year, 10, 26)) != 5)
        ++year;
    EXPECT_TRUE(Orthodox(OldStyle(year, 10, 26)).memorial.isEmpty());
    EXPECT_EQ(Orthodox(OldStyle(year, 10, 19)).memorial,
              Name("Димитриевская родительская суббота"));
}

TEST(ChurchYear, TheWesternYearOf2027)
{
    struct Case {
        std::int32_t month;
        std::int32_t day;
        const char *name;
    };
    // Movable days count from Easter on 28 March: Ash Wednesday is 46 days before, the Ascension
    // 39 and Pentecost 49 days after. Advent begins on the fourth Sunday before Christmas, here 28
    // November. Fixed feasts keep their Gregorian dates with no shift.
    const Case cases[] = {
        {1, 6, "Богоявление"},
        {2, 10, "Пепельная среда"},
        {3, 21, "Вербное воскресенье"},
        {3, 25, "Благовещение"},
        {3, 26, "Страстная пятница"},
        {3, 28, "Пасха"},
        {5, 6, "Вознесение"},
        {5, 16, "Пятидесятница"},
        {8, 15, "Успение Пресвятой Девы Марии"},
        {11, 1, "Всех святых"},
        {11, 28, "Первое воскресенье Адвента"},
        {12, 25, "Рождество Христово"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.day << "." << c.month);
        EXPECT_EQ(Western(NewStyle(2027, c.month, c.day)).feasts, QStringList{Name(c.name)});
    }
    EXPECT_EQ(Western(NewStyle(2027, 3, 28)).rank, FeastRank::Pascha);
    // The Western Lent shares the GreatLent kind. These four days pin both its edges: it starts on
    // Ash Wednesday, not the day before, and ends on the eve of Easter.
    EXPECT_EQ(Western(NewStyle(2027, 2, 9)).fast, FastKind::None);
    EXPECT_EQ(Western(NewStyle(2027, 2, 10)).fast, FastKind::GreatLent);
    EXPECT_EQ(Western(NewStyle(2027, 3, 27)).fast, FastKind::GreatLent);
    EXPECT_EQ(Western(NewStyle(2027, 3, 28)).fast, FastKind::None);
    EXPECT_EQ(Western(NewStyle(2027, 11, 2)).memorial, Name("День поминовения всех усопших"));
    // 2 May 2027 is the Orthodox Pascha, yet with no paschalia chosen the result must equal a
    // default ChurchDay.
    EXPECT_EQ(ChurchDayOf(Paschalia::None, NewStyle(2027, 5, 2)), ChurchDay{});
}

// Pascha on the Annunciation (25 March Julian): both feasts, Pascha first.
TEST(ChurchYear, ADayOfTwoFeastsListsTheHighestFirst)
{
    // The search ends because the Julian Easter repeats every 532 years and 25 March occurs in
    // that cycle, as in 1991.
    std::int32_t year = 1;
    while (JulianEaster(year).month != 3 || JulianEaster(year).day != 25)
        ++year;
    const ChurchDay day = Orthodox(OldStyle(year, 3, 25));
    EXPECT_EQ(day.rank, FeastRank::Pascha);
    EXPECT_EQ(day.feasts, (QStringList{Name("Пасха"), Name("Благовещение Пресвятой Богородицы")}));
}

// The rules as properties, for every Julian year that a grid of the range
// -32768..32767 can show in either style.
TEST(ChurchYear, TheRulesHoldOverTheWholeRange)
{
    for (std::int32_t year = -32769; year <= 32768; ++year) {
        SCOPED_TRACE(testing::Message() << "Julian year " << year);
        const std::int32_t pascha = PaschaJdn(Paschalia::Orthodox, year);
        // 6 is Sunday. The checks in this loop are mostly ASSERTs, so a broken rule stops the test
        // at the first bad year instead of failing again for some 65,000 others.
        ASSERT_EQ(WeekdayOfJdn(pascha), 6);

        // Great Lent: from Clean Monday to the eve of Pascha, nothing around.
        ASSERT_EQ(Orthodox(pascha - 49).fast, FastKind::None);
        ASSERT_EQ(Orthodox(pascha - 48).fast, FastKind::GreatLent);
        ASSERT_EQ(WeekdayOfJdn(pascha - 48), 0);
        ASSERT_EQ(Orthodox(pascha - 1).fast, FastKind::GreatLent);
        ASSERT_EQ(Orthodox(pascha).fast, FastKind::None);

        // The Apostles' fast runs from Pascha + 57 to 28 June: never empty by
        // the Julian reckoning, 8 to 42 days long.
        const std::int32_t peterFirst = pascha + 57;
        const std::int32_t peterLast = OldStyle(year, 6, 28);
        // Both ends count, hence the + 1. The latest Pascha, 25 April Julian, puts the start on 21
        // June and leaves 8 days; the earliest, 22 March, puts it on 18 May and gives 42.
        const std::int32_t peterDays = peterLast - peterFirst + 1;
        ASSERT_GE(peterDays, 8);
        ASSERT_LE(peterDays, 42);
        // This is the Sunday that closes the free week after Trinity, so no fast at all may fall
        // on it.
        ASSERT_EQ(Orthodox(peterFirst - 1).fast, FastKind::None);
        ASSERT_EQ(Orthodox(peterFirst).fast, FastKind::Apostles);
        ASSERT_EQ(Orthodox(peterLast).fast, FastKind::Apostles);
        // Only the Apostles' kind is ruled out here, because 29 June can fall on a Wednesday or
        // Friday.
        ASSERT_NE(Orthodox(peterLast + 1).fast, FastKind::Apostles);

        ASSERT_EQ(Orthodox(OldStyle(year, 8, 1)).fast, FastKind::Dormition);
        ASSERT_EQ(Orthodox(OldStyle(year, 8, 14)).fast, FastKind::Dormition);
        ASSERT_EQ(Orthodox(OldStyle(year, 11, 15)).fast, FastKind::Nativity);
        ASSERT_EQ(Orthodox(OldStyle(year, 12, 24)).fast, FastKind::Nativity);
        // 14 November can likewise be a Wednesday or Friday, so the check does not demand a day
        // without a fast.
        ASSERT_NE(Orthodox(OldStyle(year, 11, 14)).fast, FastKind::Nativity);

        // Memorial Saturdays are Saturdays, Radonitsa a Tuesday.
        for (const std::int32_t offset : {-57, -36, -29, -22, 48})
            ASSERT_EQ(WeekdayOfJdn(pascha + offset), 5);
        ASSERT_FALSE(Orthodox(pascha + 9).memorial.isEmpty());
        ASSERT_EQ(WeekdayOfJdn(pascha + 9), 1);

        // A fast-free week has no Wednesday or Friday fast.
        for (const std::int32_t weekStart : {-69, -55, 0, 50})
            for (std::int32_t day = pascha + weekStart; day < pascha + weekStart + 7; ++day) {
                // The four starts are the Mondays 69 and 55 days before Pascha, Pascha itself and
                // the Monday after Trinity. Svyatki is left out of this loop because it follows
                // fixed dates, not Pascha.
                const ChurchDay church = Orthodox(day);
                ASSERT_FALSE(church.fastFreeWeek.isEmpty());
                ASSERT_EQ(church.fast, FastKind::None);
            }
        // The nine days from 18 to 26 October can hold two Saturdays, the 18th and 25th or the
        // 19th and 26th. Exactly one may be the memorial, and it must lie in the seven days from
        // the 19th to the 25th, which always contain one Saturday.
        std::int32_t memorials = 0;
        for (std::int32_t day = OldStyle(year, 10, 18); day <= OldStyle(year, 10, 26); ++day)
            if (Orthodox(day).memorial == Name("Димитриевская родительская суббота")) {
                ++memorials;
                ASSERT_EQ(WeekdayOfJdn(day), 5);
                ASSERT_LT(day, OldStyle(year, 10, 26));
                ASSERT_GE(day, OldStyle(year, 10, 19));
            }
        ASSERT_EQ(memorials, 1);
    }
}

TEST(ChurchYear, WednesdaysAndFridaysOfAWholeYearAreFastDaysOutsideTheFreeWeeks)
{
    for (std::int32_t day = NewStyle(2027, 1, 1); day <= NewStyle(2027, 12, 31); ++day) {
        const ChurchDay church = Orthodox(day);
        const std::int32_t weekday = WeekdayOfJdn(day);
        // 6 January Julian is exempt by its date, since that feast is kept without a fast even on
        // a Wednesday or Friday.
        const bool epiphany = JulianFromJdn(day).month == 1 && JulianFromJdn(day).day == 6;
        // Any kind of fast satisfies the rule, because a Wednesday inside a long fast is reported
        // as that fast.
        if ((weekday == 2 || weekday == 4) && church.fastFreeWeek.isEmpty() && !epiphany)
            EXPECT_NE(church.fast, FastKind::None)
                << GregorianFromJdn(day).month << "." << GregorianFromJdn(day).day;
        // The reverse direction: the weekday kinds may appear only on their own weekday, 2 being
        // Wednesday and 4 Friday.
        if (church.fast == FastKind::Wednesday)
            EXPECT_EQ(weekday, 2);
        if (church.fast == FastKind::Friday)
            EXPECT_EQ(weekday, 4);
    }
}

} // namespace
