// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/ShiftPattern.h"

#include "calendar/DateStyles.h"
#include "calendar/YearTable.h"

#include <QString>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

std::int32_t Day(std::int32_t year, int month, int day, bool oldStyle = false)
{
    return JdnFromDate({year, month, day}, oldStyle);
}

ShiftSchedule Schedule(const QString &cycle, std::int32_t start, std::vector<std::int32_t> offsets)
{
    ShiftSchedule schedule = DefaultShiftSchedule(start);
    schedule.Cycle = ParseCycle(cycle, schedule.Kinds).value();
    schedule.Crews.clear();
    for (std::size_t c = 0; c < offsets.size(); ++c)
        schedule.Crews.push_back({DefaultCrewName(int(c)), offsets[c]});
    return schedule;
}

QString ShortName(const ShiftSchedule &schedule, const ShiftDay &day)
{
    return day.Kind < 0 ? QStringLiteral("-") : schedule.Kinds[std::size_t(day.Kind)].ShortName;
}

// The kinds a crew has on `count` days from `first`, as short names.
QString Names(const ShiftSchedule &schedule, int crew, std::int32_t first, int count)
{
    QString names;
    for (int n = 0; n < count; ++n)
        names += ShortName(schedule, ShiftOn(schedule, crew, first + n));
    return names;
}

// One month of the calendar as a walk sees it: its astronomical year, month
// and length, taken from the year tables, which skip the year 0.
struct WalkMonth {
    std::int32_t year;
    int month;
    int days;
};

std::vector<WalkMonth> AllMonths(bool oldStyle)
{
    std::vector<WalkMonth> months;
    months.reserve(65535 * 12);
    TYear table;
    for (int entered = kFirstYear; entered <= kLastYear; ++entered) {
        if (entered == 0)
            continue; // the year before 1 is -1
        if (oldStyle)
            MakeYearJulian(std::int16_t(entered), table);
        else
            MakeYearGregorian(std::int16_t(entered), table);
        const std::int32_t astronomical = entered < 0 ? entered + 1 : entered;
        for (int m = 0; m < 12; ++m)
            months.push_back({astronomical, m + 1, table.Months[std::size_t(m)].Days});
    }
    return months;
}

struct WalkCase {
    const char *cycle;
    bool oldStyle;
    std::int32_t startYear, startMonth, startDay; // astronomical
    std::int32_t offset;
};

} // namespace

// Every day of -32768..32767 in both styles, counted one by one from the
// first day of the range, against the computed kind: nothing before the start
// day, the cycle from it on, across every year end, the year 0 gap and both
// ends of the range.
TEST(ShiftPattern, CycleMatchesADayByDayWalkOverTheWholeRange)
{
    // A cycle of 366 kinds that never repeats a run, to catch an index off by one.
    QString long366;
    for (int n = 0; n < 366; ++n)
        long366 += QStringLiteral("ДНОВ").at((n * n + n / 7) % 4);
    const std::vector<WalkCase> cases = {
        {"ДДННВВВВ", false, 1, 1, 1, 2},     // start just after the year 0 gap
        {"ДДННВВВВ", true, 0, 12, 31, -3},   // start on the last day of the year -1
        {"ДНОВВ", false, 32767, 12, 31, 0},  // start on the last day of the range
        {"ДДДДДВВ", true, -32767, 1, 1, 6},  // start on the first day of the range
        {nullptr, false, 2026, 12, 16, 365}, // the long cycle, new style
        {nullptr, true, 2026, 12, 3, -366},  // the long cycle, old style
    };
    for (const WalkCase &c : cases) {
        const QString cycleText = c.cycle ? QString::fromUtf8(c.cycle) : long366;
        const bool oldStyle = c.oldStyle;
        const std::int32_t start = Day(c.startYear, c.startMonth, c.startDay, oldStyle);
        // Crew 1 is shifted by the offset; crew 0 runs from the start day.
        const ShiftSchedule schedule = Schedule(cycleText, start, {0, c.offset});
        const int length = int(schedule.Cycle.size());
        const std::vector<WalkMonth> months = AllMonths(oldStyle);

        // Find the start day's place in the walk by walking.
        long long startStep = -1;
        long long step = 0;
        for (const WalkMonth &m : months) {
            if (m.year == c.startYear && m.month == c.startMonth)
                startStep = step + c.startDay - 1;
            step += m.days;
        }
        ASSERT_GE(startStep, 0);
        // The cycle index of the first day of the range, by plain counting.
        const long long span = 100'000'000LL * length;
        int index0 = int((span - startStep) % length);
        int index1 = int(((span - startStep - c.offset) % length + length) % length);

        int mismatches = 0;
        long long walked = 0; // days of the walk before this one
        for (const WalkMonth &m : months) {
            const std::int32_t first = Day(m.year, m.month, 1, oldStyle);
            const auto month0 = MonthShifts(schedule, 0, first, m.days);
            const auto month1 = MonthShifts(schedule, 1, first, m.days);
            for (int d = 0; d < m.days; ++d, ++walked) {
                // Before the start day no crew has a shift.
                const bool begun = walked >= startStep;
                const int expected0 = begun ? schedule.Cycle[std::size_t(index0)] : -1;
                const int expected1 = begun ? schedule.Cycle[std::size_t(index1)] : -1;
                if (month0[std::size_t(d)].Kind != expected0 ||
                    month1[std::size_t(d)].Kind != expected1 ||
                    ShiftOn(schedule, 1, first + d).Kind != expected1) {
                    if (++mismatches <= 5)
                        ADD_FAILURE() << cycleText.left(8).toStdString() << " style " << oldStyle
                                      << ": " << m.year << "-" << m.month << "-" << d + 1;
                }
                index0 = index0 + 1 == length ? 0 : index0 + 1;
                index1 = index1 + 1 == length ? 0 : index1 + 1;
            }
        }
        EXPECT_EQ(mismatches, 0) << cycleText.left(8).toStdString() << " style " << oldStyle;
    }
}

TEST(ShiftPattern, OffsetsShiftEachCrewByItsDays)
{
    // Four crews on 12-hour shifts: crew k starts the cycle 2k days later.
    const std::int32_t start = Day(2027, 1, 1);
    const ShiftSchedule s = Schedule(QStringLiteral("ДДННВВВВ"), start, {0, 2, 4, 6});
    EXPECT_EQ(Names(s, 0, start, 10), QStringLiteral("ДДННВВВВДД"));
    EXPECT_EQ(Names(s, 1, start, 10), QStringLiteral("ВВДДННВВВВ"));
    EXPECT_EQ(Names(s, 2, start, 10), QStringLiteral("ВВВВДДННВВ"));
    EXPECT_EQ(Names(s, 3, start, 10), QStringLiteral("ННВВВВДДНН"));
    // Before the start day no crew has a shift, whatever its offset.
    for (int crew = 0; crew < 4; ++crew)
        EXPECT_EQ(Names(s, crew, start - 8, 9),
                  QStringLiteral("--------") + Names(s, crew, start, 1));
    // A negative offset is the same as its positive remainder.
    const ShiftSchedule negative = Schedule(QStringLiteral("ДДННВВВВ"), start, {-6});
    EXPECT_EQ(Names(negative, 0, start, 8), Names(s, 1, start, 8));
    // No cycle, or a crew that does not exist: nothing.
    EXPECT_EQ(ShiftOn(s, 4, start), ShiftDay{});
    EXPECT_EQ(ShiftOn(DefaultShiftSchedule(start), 0, start), ShiftDay{});
}

TEST(ShiftPattern, PresetsCoverEveryDayWithTheirCrews)
{
    // Each preset with several crews staffs every day: the day and night
    // shifts each fall to exactly one crew (for 5/2, its one crew works five
    // days of seven).
    const std::int32_t start = Day(2026, 12, 7);
    for (const ShiftPreset &preset : ShiftPresets()) {
        ShiftSchedule s = DefaultShiftSchedule(start);
        ApplyPreset(s, preset);
        ASSERT_EQ(s.Crews.size(), preset.Offsets.size()) << preset.Name.toStdString();
        ASSERT_EQ(CycleText(s.Cycle, s.Kinds), preset.Cycle);
        int worked = 0;
        for (std::int32_t day = start; day < start + 56; ++day) {
            std::multiset<QString> working;
            for (int crew = 0; crew < int(s.Crews.size()); ++crew) {
                const ShiftKind &kind = s.Kinds[std::size_t(ShiftOn(s, crew, day).Kind)];
                if (kind.Hours > 0)
                    working.insert(kind.ShortName);
            }
            worked += int(working.size());
            if (s.Crews.size() > 1) {
                for (const QString &name : working)
                    EXPECT_EQ(working.count(name), 1u) << preset.Name.toStdString() << " " << day;
            }
        }
        if (s.Crews.size() == 1)
            EXPECT_EQ(worked, 40) << preset.Name.toStdString(); // 5 of 7 over 8 weeks
        else
            EXPECT_GE(worked, 56) << preset.Name.toStdString();
    }
}

TEST(ShiftPattern, PresetKeepsNamesColoursAndTheHandSetDaysOfCrewsThatStay)
{
    ShiftSchedule s = DefaultShiftSchedule(Day(2027, 1, 1));
    s.Crews = {{QStringLiteral("Первая"), 5},
               {QStringLiteral("Вторая"), 1},
               {QStringLiteral("Третья"), 0}};
    s.MyCrew = 2;
    s.Kinds[0].Colour = 0x123456;
    SetOverride(s, 0, Day(2027, 3, 1), Day(2027, 3, 2), 4);
    SetOverride(s, 2, Day(2027, 3, 1), Day(2027, 3, 2), 5);

    ApplyPreset(s, ShiftPresets().at(1)); // 2/2, two crews
    ASSERT_EQ(s.Crews.size(), 2u);
    EXPECT_EQ(s.Crews[0], (ShiftCrew{QStringLiteral("Первая"), 0}));
    EXPECT_EQ(s.Crews[1], (ShiftCrew{QStringLiteral("Вторая"), 2}));
    EXPECT_EQ(s.MyCrew, 0); // the third crew is gone
    EXPECT_EQ(s.Kinds[0].Colour, 0x123456u);
    ASSERT_EQ(s.Overrides.size(), 1u);
    EXPECT_EQ(s.Overrides[0].Crew, 0);

    ApplyPreset(s, ShiftPresets().at(0)); // 5/2: an 8-hour day
    EXPECT_EQ(s.Kinds[std::size_t(FindShiftKind(s.Kinds, QStringLiteral("Д")))].Hours, 800);
    ApplyPreset(s, ShiftPresets().at(2)); // the full-day kind is added
    const int full = FindShiftKind(s.Kinds, QStringLiteral("С"));
    ASSERT_GE(full, 0);
    EXPECT_EQ(s.Kinds[std::size_t(full)].Hours, 2400);
    EXPECT_EQ(s.Kinds[std::size_t(full)].NextDayHours, 800);
    EXPECT_EQ(s.Crews[2].Name, DefaultCrewName(2));
}

TEST(ShiftPattern, OverridesWinOverTheCycleForTheirCrewOnly)
{
    const std::int32_t start = Day(2027, 1, 1);
    ShiftSchedule s = Schedule(QStringLiteral("ДДННВВВВ"), start, {0, 2});
    const int vacation = FindShiftKind(s.Kinds, QStringLiteral("ОТ"));
    const int sick = FindShiftKind(s.Kinds, QStringLiteral("Б"));
    // A vacation of 28 days over the end of July.
    const std::int32_t first = Day(2027, 7, 20);
    const std::int32_t last = first + 27;
    SetOverride(s, 0, first, last, vacation);
    const ShiftSchedule plain = Schedule(QStringLiteral("ДДННВВВВ"), start, {0, 2});

    for (std::int32_t day = first - 3; day <= last + 3; ++day) {
        const bool inside = day >= first && day <= last;
        const ShiftDay expected = inside ? ShiftDay{vacation, true} : ShiftOn(plain, 0, day);
        EXPECT_EQ(ShiftOn(s, 0, day), expected) << day - first;
        EXPECT_EQ(ShiftOn(s, 1, day), ShiftOn(plain, 1, day));
    }
    // The month arrays of July and August agree with the day lookups.
    for (const auto &[month, days] : {std::pair{7, 31}, std::pair{8, 31}}) {
        const std::int32_t first1 = Day(2027, month, 1);
        const auto cells = MonthShifts(s, 0, first1, days);
        for (int d = 0; d < days; ++d)
            EXPECT_EQ(cells[std::size_t(d)], ShiftOn(s, 0, first1 + d)) << month << "-" << d + 1;
        // The vacation runs from 20 July to 16 August.
        EXPECT_TRUE(cells[month == 7 ? 30 : 15].Overridden) << month;
        EXPECT_FALSE(cells[month == 7 ? 18 : 16].Overridden) << month;
    }

    // Sick leave inside the vacation cuts it in two; clearing days brings the
    // cycle back there.
    SetOverride(s, 0, first + 5, first + 7, sick);
    SetOverride(s, 0, last - 1, last + 4, -1);
    EXPECT_EQ(s.Overrides, (std::vector<ShiftOverride>{{0, first, first + 4, vacation},
                                                       {0, first + 5, first + 7, sick},
                                                       {0, first + 8, last - 2, vacation}}));
    EXPECT_EQ(ShiftOn(s, 0, last), ShiftOn(plain, 0, last));
}

TEST(ShiftPattern, SetOverrideCutsOlderRanges)
{
    struct Case {
        std::vector<ShiftOverride> before;
        ShiftOverride set;
        std::vector<ShiftOverride> after;
    };
    const std::vector<Case> cases = {
        // Inside an older range: it is cut into two.
        {{{0, 10, 20, 4}}, {0, 12, 13, 5}, {{0, 10, 11, 4}, {0, 12, 13, 5}, {0, 14, 20, 4}}},
        // Over both ends of two ranges, and one whole range covered.
        {{{0, 1, 5, 4}, {0, 7, 8, 6}, {0, 10, 15, 4}},
         {0, 4, 11, 5},
         {{0, 1, 3, 4}, {0, 4, 11, 5}, {0, 12, 15, 4}}},
        // Another crew's days stay; the list stays ordered by crew.
        {{{1, 1, 30, 4}}, {0, 5, 5, 5}, {{0, 5, 5, 5}, {1, 1, 30, 4}}},
        // Touching ends are not overlaps.
        {{{0, 1, 5, 4}}, {0, 6, 9, 5}, {{0, 1, 5, 4}, {0, 6, 9, 5}}},
        // A clear (-1) only removes.
        {{{0, 1, 5, 4}}, {0, 1, 5, -1}, {}},
    };
    for (std::size_t n = 0; n < cases.size(); ++n) {
        ShiftSchedule s = DefaultShiftSchedule(0);
        s.Crews.push_back({DefaultCrewName(1), 0});
        s.Overrides = cases[n].before;
        const ShiftOverride &set = cases[n].set;
        SetOverride(s, set.Crew, set.FirstDay, set.LastDay, set.Kind);
        EXPECT_EQ(s.Overrides, cases[n].after) << "case " << n;
    }
}

TEST(ShiftPattern, CycleTextReadsBack)
{
    const std::vector<ShiftKind> kinds = DefaultShiftKinds(); // Д Н О В ОТ Б З
    struct Case {
        const char *text;
        std::vector<std::uint8_t> cycle; // empty with `error` set: refused
        bool error;
        const char *written;
    };
    const std::vector<Case> cases = {
        {"ДДННОВВВ", {0, 0, 1, 1, 2, 3, 3, 3}, false, "ДДННОВВВ"},
        {" Д, Д;Н  В ", {0, 0, 1, 3}, false, "ДДНВ"},
        {"ДОТВ", {0, 4, 3}, false, "Д ОТ В"}, // the longest name first
        {"Д О Т", {}, true, ""},              // "Т" alone is no kind
        {"ДXВ", {}, true, ""},
        {"", {}, false, ""},
        {"д", {}, true, ""}, // names match exactly
    };
    for (const Case &c : cases) {
        QString error;
        const auto cycle = ParseCycle(QString::fromUtf8(c.text), kinds, &error);
        ASSERT_EQ(!cycle.has_value(), c.error) << c.text;
        EXPECT_EQ(error.isEmpty(), !c.error) << c.text;
        if (!cycle)
            continue;
        EXPECT_EQ(*cycle, c.cycle) << c.text;
        EXPECT_EQ(CycleText(*cycle, kinds), QString::fromUtf8(c.written));
        EXPECT_EQ(ParseCycle(CycleText(*cycle, kinds), kinds), cycle);
    }
    EXPECT_TRUE(ParseCycle(QString(366, QChar(u'Д')), kinds).has_value());
    EXPECT_FALSE(ParseCycle(QString(367, QChar(u'Д')), kinds).has_value());
}

TEST(ShiftPattern, HoursTextAndParse)
{
    struct Case {
        const char *text;
        std::optional<Centihours> hours;
        const char *written;
    };
    const std::vector<Case> cases = {
        {"11.5", 1150, "11.5"}, {"11,5", 1150, "11.5"}, {"7.25", 725, "7.25"},
        {"7.05", 705, "7.05"},  {" 12 ", 1200, "12"},   {"0", 0, "0"},
        {"24", 2400, "24"},     {"24.01", {}, ""},      {"7.125", {}, ""},
        {"-1", {}, ""},         {"abc", {}, ""},        {"", {}, ""},
        {"1e1", {}, ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ParseHours(QString::fromUtf8(c.text)), c.hours) << c.text;
        if (c.hours) {
            EXPECT_EQ(HoursText(*c.hours), QString::fromUtf8(c.written));
        }
    }
    EXPECT_EQ(HoursText(1150, QLatin1Char(',')), QStringLiteral("11,5"));
}

TEST(ShiftPattern, ShortNamesAreOneOrTwoPlainCharacters)
{
    for (const char *good : {"Д", "ОТ", "2", "Н1"})
        EXPECT_TRUE(IsValidShortName(QString::fromUtf8(good))) << good;
    for (const char *bad : {"", "ОТП", " Д", "Д,", "=", "[", "Д;"})
        EXPECT_FALSE(IsValidShortName(QString::fromUtf8(bad))) << bad;
}

TEST(ShiftPattern, RemovingAKindMovesTheIndexesAbove)
{
    ShiftSchedule s = Schedule(QStringLiteral("ДДВВ"), 0, {0});
    SetOverride(s, 0, 10, 12, FindShiftKind(s.Kinds, QStringLiteral("Б")));
    const ShiftSchedule before = s;
    RemoveUnusedKind(s, 0); // used by the cycle: stays
    EXPECT_EQ(s, before);
    RemoveUnusedKind(s, FindShiftKind(s.Kinds, QStringLiteral("Н")));
    RemoveUnusedKind(s, FindShiftKind(s.Kinds, QStringLiteral("О")));
    EXPECT_EQ(CycleText(s.Cycle, s.Kinds), QStringLiteral("ДДВВ"));
    EXPECT_EQ(ShortName(s, ShiftOn(s, 0, 11)), QStringLiteral("Б"));
    EXPECT_EQ(s.Kinds.size(), before.Kinds.size() - 2);
}

TEST(ShiftPattern, ToolTipListsEveryCrew)
{
    const std::int32_t start = Day(2027, 1, 1);
    ShiftSchedule s = Schedule(QStringLiteral("ДДННВВВВ"), start, {0, 2, 4, 6});
    s.MyCrew = 1;
    SetOverride(s, 2, start, start, FindShiftKind(s.Kinds, QStringLiteral("З")));
    EXPECT_EQ(
        ShiftToolTipLines(s, start),
        (QStringList{QStringLiteral("Бригада 1: День"), QStringLiteral("Бригада 2 (моя): Выходной"),
                     QStringLiteral("Бригада 3: Замена, вручную"),
                     QStringLiteral("Бригада 4: Ночь")}));
    EXPECT_TRUE(ShiftToolTipLines(DefaultShiftSchedule(start), start).isEmpty());
}

TEST(ShiftPattern, CrewShiftsListsWorkAndHandSetDaysForAtMostTwoYears)
{
    const std::int32_t start = Day(2027, 1, 1);
    ShiftSchedule s = Schedule(QStringLiteral("ДДННВВВВ"), start, {0});
    const int vacation = FindShiftKind(s.Kinds, QStringLiteral("ОТ"));
    SetOverride(s, 0, start + 8, start + 9, vacation); // over two day shifts

    const std::vector<ShiftEntry> first = CrewShifts(s, 0, start, start + 15);
    std::vector<std::int32_t> days;
    for (const ShiftEntry &e : first)
        days.push_back(e.Day - start);
    EXPECT_EQ(days, (std::vector<std::int32_t>{0, 1, 2, 3, 8, 9, 10, 11}));
    EXPECT_EQ(first[0].Date, (CalendarDate{2027, 1, 1}));
    EXPECT_EQ(first[2].Hours, 1200);
    EXPECT_EQ(first[4].Kind, vacation);
    EXPECT_EQ(first[4].Hours, 0);

    // Ten years asked: two years (732 days) listed: 91 whole cycles of 4 work
    // days, and the 4 work days that begin the next one.
    const std::vector<ShiftEntry> all = CrewShifts(s, 0, start, start + 3650);
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.back().Day, start + kMaxShiftListDays - 1);
    EXPECT_EQ(all.size(), 91u * 4 + 4);
}

// Shifts begin on the start day: days before, on and after it, in both
// styles, far from the start and next to it, by the day and by the month, in
// the tooltip and in the export; a day set by hand before the start shows
// nothing either.
TEST(ShiftPattern, NothingBeforeTheStartDay)
{
    struct Case {
        const char *name;
        bool oldStyle;
        CalendarDate start; // astronomical years, in the style
        CalendarDate day;
        const char *crews; // the four crews' short names that day, "-" for none
    };
    const Case cases[] = {
        {"a day of 1812, start in 2024", false, {2024, 5, 1}, {1812, 9, 7}, "----"},
        {"a day of -44, start in 2024", true, {2024, 5, 1}, {-43, 3, 15}, "----"},
        {"the day before the start", false, {2024, 5, 1}, {2024, 4, 30}, "----"},
        {"the start day", false, {2024, 5, 1}, {2024, 5, 1}, "ДВВН"},
        {"the day after", false, {2024, 5, 1}, {2024, 5, 2}, "ДВВН"},
        {"three days on", false, {2024, 5, 1}, {2024, 5, 4}, "НДВВ"},
        {"old style: the day before a start in -44", true, {-43, 3, 1}, {-43, 2, 28}, "----"},
        {"old style: the start in -44", true, {-43, 3, 1}, {-43, 3, 1}, "ДВВН"},
        {"old style: the year before", true, {-43, 3, 1}, {-44, 3, 1}, "----"},
        {"old style: a year on", true, {-43, 3, 1}, {-42, 3, 1}, "ВНДВ"}, // 365 days: 5 of 8
        {"over the year 0: the day before", false, {1, 1, 1}, {0, 12, 31}, "----"},
        {"over the year 0: the start", false, {1, 1, 1}, {1, 1, 1}, "ДВВН"},
        {"a start on the range's last day", true, {32767, 12, 31}, {32767, 12, 30}, "----"},
        {"the range's last day", true, {32767, 12, 31}, {32767, 12, 31}, "ДВВН"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::int32_t start = JdnFromDate(c.start, c.oldStyle);
        const std::int32_t day = JdnFromDate(c.day, c.oldStyle);
        const ShiftSchedule s = Schedule(QStringLiteral("ДДННВВВВ"), start, {0, 2, 4, 6});
        QString names;
        for (int crew = 0; crew < 4; ++crew)
            names += ShortName(s, ShiftOn(s, crew, day));
        EXPECT_EQ(names, QString::fromUtf8(c.crews));
        const bool begun = day >= start;
        EXPECT_EQ(ShiftToolTipLines(s, day).size(), begun ? 4 : 0);
        EXPECT_EQ(CrewShifts(s, 0, day, day).size(), begun && names.at(0) != u'В' ? 1u : 0u);
        // The month of the day agrees with the day lookups, before and after the start.
        const std::int32_t first = JdnFromDate({c.day.year, c.day.month, 1}, c.oldStyle);
        for (int crew = 0; crew < 4; ++crew) {
            const auto month = MonthShifts(s, crew, first, 31);
            for (int n = 0; n < 31; ++n)
                EXPECT_EQ(month[std::size_t(n)], ShiftOn(s, crew, first + n)) << crew << " " << n;
        }
        // Hand-set days over the start: only those from it on show.
        ShiftSchedule set = s;
        const int sick = FindShiftKind(set.Kinds, QStringLiteral("Б"));
        SetOverride(set, 0, day - 1, day + 1, sick);
        EXPECT_EQ(ShiftOn(set, 0, day), (begun ? ShiftDay{sick, true} : ShiftDay{}));
        EXPECT_EQ(MonthShifts(set, 0, day, 1)[0], ShiftOn(set, 0, day));
    }
}
