// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/ShiftSummary.h"

#include "calendar/DateStyles.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <random>

namespace {

std::int32_t Day(std::int32_t year, int month, int day)
{
    return JdnFromGregorian({year, month, day});
}

// A production calendar of a few listed days over a Monday-to-Friday week
// of 8 hours, standing in for the real one.
class FakeProductionCalendar {
public:
    FakeProductionCalendar &Set(std::int32_t day, DayStatus status, Centihours norm = 0)
    {
        m_days[day] = {status, norm};
        return *this;
    }
    WorkCalendar AsWorkCalendar() const
    {
        return [days = m_days](std::int32_t day) {
            const auto it = days.find(day);
            return it != days.end() ? it->second : PlainWeekDay(day);
        };
    }

private:
    std::map<std::int32_t, WorkDay> m_days;
};

// The New Year holidays of 2027 (1-8 January), a decree day off on 4 May
// and a shortened day on 22 February.
WorkCalendar Calendar2027()
{
    FakeProductionCalendar calendar;
    for (int d = 1; d <= 8; ++d)
        calendar.Set(Day(2027, 1, d), DayStatus::Holiday);
    calendar.Set(Day(2027, 2, 22), DayStatus::Working, 700);
    calendar.Set(Day(2027, 2, 23), DayStatus::Holiday);
    calendar.Set(Day(2027, 5, 4), DayStatus::DecreeDayOff);
    return calendar.AsWorkCalendar();
}

ShiftSchedule Schedule(const char *cycle, std::int32_t start)
{
    ShiftSchedule schedule = DefaultShiftSchedule(start);
    schedule.Cycle = ParseCycle(QString::fromUtf8(cycle), schedule.Kinds).value();
    return schedule;
}

int Count(const ShiftSchedule &schedule, const ShiftSummary &summary, const char *shortName)
{
    return summary.KindCounts.at(
        std::size_t(FindShiftKind(schedule.Kinds, QString::fromUtf8(shortName))));
}

} // namespace

// Four crews on 12-hour shifts, crew 1 from Friday 1 January 2027:
// 1-2 Д, 3-4 Н, 5-8 В, 9-10 Д, ... 27-28 Н, 29-31 В.
TEST(ShiftSummary, FourCrewPatternInJanuaryByHand)
{
    const ShiftSchedule s = Schedule("ДДННВВВВ", Day(2027, 1, 1));
    const ShiftSummary jan = MonthShiftSummary(s, 0, 2027, 1, false, Calendar2027());
    EXPECT_EQ(Count(s, jan, "Д"), 8);
    EXPECT_EQ(Count(s, jan, "Н"), 8);
    EXPECT_EQ(Count(s, jan, "В"), 15);
    // 8 days and 8 nights of 12 hours; every night ends inside January and
    // 31 December 2026 was a day off.
    EXPECT_EQ(jan.Worked, 192 * 100);
    // On the holidays: 1 and 2 January days (24), 3 January the night's 4
    // hours before midnight, 4 January 8 + 4, 5 January the last 8.
    EXPECT_EQ(jan.OnHolidays, 48 * 100);
    // 21 weekdays less the six that are holidays (1 and 4-8 January).
    EXPECT_EQ(jan.Norm, 15 * 800);
    EXPECT_EQ(jan.Difference(), (192 - 120) * 100);
    EXPECT_EQ(ShiftSummaryLines(s, jan),
              (QStringList{QStringLiteral("День 8, Ночь 8, Выходной 15"),
                           QStringLiteral("Отработано 192 ч, в праздники 48 ч, в дни отдыха по "
                                          "постановлению 0 ч"),
                           QStringLiteral("Норма 120 ч"), QStringLiteral("Переработка 72 ч")}));
}

// Day, night, sleep-off, day off from 29 December 2026 (so 30 January is a
// day): the night of 31 January ends on 1 February, and the night of 28
// February on 1 March.
TEST(ShiftSummary, NightOverTheMonthEndCountsItsHoursAfterMidnightInTheNextMonth)
{
    const ShiftSchedule s = Schedule("ДНОВ", Day(2026, 12, 29));
    const WorkCalendar calendar = Calendar2027();
    const ShiftSummary jan = MonthShiftSummary(s, 0, 2027, 1, false, calendar);
    const ShiftSummary feb = MonthShiftSummary(s, 0, 2027, 2, false, calendar);
    // January: days on 2, 6, ..., 30; nights on 3, 7, ..., 31.
    EXPECT_EQ(Count(s, jan, "Д"), 8);
    EXPECT_EQ(Count(s, jan, "Н"), 8);
    EXPECT_EQ(jan.Worked, (8 * 12 + 7 * 12 + 4) * 100);
    // February: the 8 hours of the night of 31 January, days on 3, ..., 27,
    // full nights on 4, ..., 24 and the 4 hours before midnight on the 28th.
    EXPECT_EQ(Count(s, feb, "Д"), 7);
    EXPECT_EQ(Count(s, feb, "Н"), 7);
    EXPECT_EQ(feb.Worked, (8 + 7 * 12 + 6 * 12 + 4) * 100);
    // 23 February, a holiday, is a day shift; 24 February gets nothing of it.
    EXPECT_EQ(feb.OnHolidays, 12 * 100);
    // February's norm: 20 weekdays less the holiday, one day an hour short.
    EXPECT_EQ(feb.Norm, 19 * 800 - 100);
    // The two months hold every hour of their shifts but the 8 that go to March.
    const ShiftSummary both = SummarizeShifts(s, 0, Day(2027, 1, 1), Day(2027, 2, 28), calendar);
    EXPECT_EQ(both.Worked, jan.Worked + feb.Worked);
    EXPECT_EQ(both.Worked, (15 * 12 + 15 * 12 - 8) * 100);
}

TEST(ShiftSummary, HoursAfterMidnightOnAHolidayAreHolidayHours)
{
    // The night of 31 December 2026 ends on 1 January 2027 (a day on 30
    // December: the cycle began on 28 November).
    const ShiftSchedule s = Schedule("ДНОВ", Day(2026, 11, 28));
    const WorkCalendar calendar = Calendar2027();
    const ShiftSummary dec = MonthShiftSummary(s, 0, 2026, 12, false, calendar);
    const ShiftSummary jan = MonthShiftSummary(s, 0, 2027, 1, false, calendar);
    // December: days on 2, ..., 30, full nights on 3, ..., 27 and 4 hours of
    // the night of the 31st.
    EXPECT_EQ(dec.Worked, (8 * 12 + 7 * 12 + 4) * 100);
    EXPECT_EQ(dec.OnHolidays, 0);
    // 1 January: the night's last 8 hours; 3 January a day (12); 4 January a
    // night's first 4, 5 January its last 8; 7 January a day, 8 January a
    // night's first 4 (its last 8 fall on the 9th, a working day).
    EXPECT_EQ(jan.OnHolidays, (8 + 12 + 4 + 8 + 12 + 4) * 100);
    // 4 May 2027, off by decree, is 125 days after the start: a night, whose
    // 4 hours before midnight fall on it.
    const ShiftSummary may = MonthShiftSummary(s, 0, 2027, 5, false, calendar);
    EXPECT_EQ(may.OnDecreeDaysOff, 4 * 100);
}

// A vacation of 28 days from 5 July 2027 (a Monday) to 1 August: its 20
// working days in July come off July's norm of 22 days.
TEST(ShiftSummary, AbsenceTakesItsWorkingDaysOffTheNorm)
{
    ShiftSchedule s = Schedule("ДДННВВВВ", Day(2027, 1, 1));
    const int vacation = FindShiftKind(s.Kinds, QStringLiteral("ОТ"));
    SetOverride(s, 0, Day(2027, 7, 5), Day(2027, 8, 1), vacation);
    const ShiftSummary july = MonthShiftSummary(s, 0, 2027, 7, false, Calendar2027());
    // 1-3 July are days off of the cycle, 4 July a day shift.
    EXPECT_EQ(Count(s, july, "Д"), 1);
    EXPECT_EQ(Count(s, july, "В"), 3);
    EXPECT_EQ(Count(s, july, "ОТ"), 27);
    EXPECT_EQ(july.Worked, 12 * 100);
    EXPECT_EQ(july.Norm, 22 * 800);
    EXPECT_EQ(july.AbsenceNorm, 20 * 800);
    EXPECT_EQ(july.Difference(), (12 - 16) * 100);
    EXPECT_EQ(ShiftSummaryLines(s, july),
              (QStringList{QStringLiteral("День 1, Выходной 3, Отпуск 27"),
                           QStringLiteral("Отработано 12 ч, в праздники 0 ч, в дни отдыха по "
                                          "постановлению 0 ч"),
                           QStringLiteral("Норма 176 ч, без неявок 16 ч"),
                           QStringLiteral("Недоработка 4 ч")}));
    // 1 August is a Sunday: nothing comes off August's norm.
    const ShiftSummary august = MonthShiftSummary(s, 0, 2027, 8, false, Calendar2027());
    EXPECT_EQ(august.AbsenceNorm, 0);
    EXPECT_EQ(Count(s, august, "ОТ"), 1);
}

// The months of a year add up to its quarters and to the year, for several
// patterns with random hand-set days, in both styles and across the year 0.
TEST(ShiftSummary, MonthsAddUpToQuartersAndTheYear)
{
    std::mt19937 random(2027);
    const WorkCalendar calendar = Calendar2027();
    for (const char *cycle : {"ДДННВВВВ", "ДНОВ", "ДДДДДВВ"}) {
        for (const std::int32_t year : {2027, 2028, 0, -32767, 32767}) {
            for (const bool oldStyle : {false, true}) {
                // The start falls before the year, in it or after it.
                const DaySpan span = MonthSpan(year, 1, oldStyle);
                ShiftSchedule s = Schedule(cycle, span.First - 100 + int(random() % 500));
                for (int n = 0; n < 6; ++n) {
                    const std::int32_t first = span.First + int(random() % 360);
                    SetOverride(s, 0, first, first + int(random() % 30),
                                int(random() % s.Kinds.size()));
                }
                const ShiftSummary whole = YearShiftSummary(s, 0, year, oldStyle, calendar);
                ShiftSummary sum;
                sum.KindCounts.assign(s.Kinds.size(), 0);
                for (int q = 1; q <= 4; ++q) {
                    ShiftSummary quarter;
                    quarter.KindCounts.assign(s.Kinds.size(), 0);
                    for (int m = 3 * q - 2; m <= 3 * q; ++m) {
                        const ShiftSummary month =
                            MonthShiftSummary(s, 0, year, m, oldStyle, calendar);
                        for (std::size_t k = 0; k < s.Kinds.size(); ++k)
                            quarter.KindCounts[k] += month.KindCounts[k];
                        quarter.Worked += month.Worked;
                        quarter.OnHolidays += month.OnHolidays;
                        quarter.OnDecreeDaysOff += month.OnDecreeDaysOff;
                        quarter.Norm += month.Norm;
                        quarter.AbsenceNorm += month.AbsenceNorm;
                    }
                    const ShiftSummary asked =
                        QuarterShiftSummary(s, 0, year, q, oldStyle, calendar);
                    EXPECT_EQ(asked.KindCounts, quarter.KindCounts);
                    EXPECT_EQ(asked.Worked, quarter.Worked);
                    EXPECT_EQ(asked.AbsenceNorm, quarter.AbsenceNorm);
                    for (std::size_t k = 0; k < s.Kinds.size(); ++k)
                        sum.KindCounts[k] += quarter.KindCounts[k];
                    sum.Worked += quarter.Worked;
                    sum.OnHolidays += quarter.OnHolidays;
                    sum.OnDecreeDaysOff += quarter.OnDecreeDaysOff;
                    sum.Norm += quarter.Norm;
                    sum.AbsenceNorm += quarter.AbsenceNorm;
                }
                const std::string where = std::string(cycle) + " " + std::to_string(year) + " " +
                                          std::to_string(oldStyle);
                EXPECT_EQ(whole.KindCounts, sum.KindCounts) << where;
                EXPECT_EQ(whole.Worked, sum.Worked) << where;
                EXPECT_EQ(whole.OnHolidays, sum.OnHolidays) << where;
                EXPECT_EQ(whole.OnDecreeDaysOff, sum.OnDecreeDaysOff) << where;
                EXPECT_EQ(whole.Norm, sum.Norm) << where;
                EXPECT_EQ(whole.AbsenceNorm, sum.AbsenceNorm) << where;
                int days = 0;
                for (const int count : whole.KindCounts)
                    days += count;
                // Every day from the start day on has its shift, none before.
                const std::int32_t last = MonthSpan(year, 12, oldStyle).Last;
                EXPECT_EQ(days, std::max(0, last - std::max(span.First, s.StartDay) + 1)) << where;
            }
        }
    }
}

// Nothing is counted before the start day, not even the norm: a month or
// year wholly before it says when the schedule begins, the month of the start
// counts from it (in either style), and no night of the day before the start
// hands hours over.
TEST(ShiftSummary, NothingIsCountedBeforeTheStartDay)
{
    // A 12-hour day shift every day from Monday 15 February 2027 (2 February
    // in the old style).
    const ShiftSchedule s = Schedule("Д", Day(2027, 2, 15));
    const struct {
        const char *name;
        ShiftSummary summary;
        int shifts;   // day shifts counted
        int weekdays; // working days of the plain week counted in the norm
        bool before;  // the whole span lies before the start
    } cases[] = {
        {"January", MonthShiftSummary(s, 0, 2027, 1, false, {}), 0, 0, true},
        {"the year before", YearShiftSummary(s, 0, 2026, false, {}), 0, 0, true},
        {"February from the 15th", MonthShiftSummary(s, 0, 2027, 2, false, {}), 14, 10, false},
        {"old style February from the 2nd", MonthShiftSummary(s, 0, 2027, 2, true, {}), 27, 20,
         false},
        {"the first quarter", QuarterShiftSummary(s, 0, 2027, 1, false, {}), 14 + 31, 10 + 23,
         false},
        {"the day before the start", SummarizeShifts(s, 0, s.StartDay - 1, s.StartDay - 1, {}), 0,
         0, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.summary.BeforeStart, c.before);
        EXPECT_EQ(Count(s, c.summary, "Д"), c.shifts);
        EXPECT_EQ(c.summary.Worked, c.shifts * 1200);
        EXPECT_EQ(c.summary.Norm, c.weekdays * 800);
    }
    EXPECT_EQ(ShiftSummaryLines(s, cases[0].summary),
              QStringList{QStringLiteral("Смен нет: график начинается 15.02.2027.")});
    EXPECT_EQ(ShiftSummaryLines(s, cases[2].summary).value(0), QStringLiteral("День 14"));

    // A night cycle: the start day's night gives its 4 hours before midnight,
    // and no night of the day before adds its 8 after.
    const ShiftSchedule nights = Schedule("Н", Day(2027, 2, 15));
    EXPECT_EQ(SummarizeShifts(nights, 0, Day(2027, 2, 14), Day(2027, 2, 15), {}).Worked, 400);
    EXPECT_EQ(SummarizeShifts(nights, 0, Day(2027, 2, 16), Day(2027, 2, 16), {}).Worked, 1200);
}

TEST(ShiftSummary, MonthSpansFollowTheStyle)
{
    // February of 1900: 28 days new style, 29 old style.
    EXPECT_EQ(MonthSpan(1900, 2, false).Last - MonthSpan(1900, 2, false).First, 27);
    EXPECT_EQ(MonthSpan(1900, 2, true).Last - MonthSpan(1900, 2, true).First, 28);
    // December of the year 0 (shown as -1) ends the day before 1 January of 1.
    EXPECT_EQ(MonthSpan(0, 12, true).Last + 1, MonthSpan(1, 1, true).First);
    EXPECT_EQ(MonthSpan(1, 1, false).First, Day(1, 1, 1));
}

TEST(ShiftSummary, NoProductionCalendarCountsAPlainWeek)
{
    const ShiftSchedule s = Schedule("ДДННВВВВ", Day(2027, 1, 1));
    const ShiftSummary jan = MonthShiftSummary(s, 0, 2027, 1, false, WorkCalendar());
    EXPECT_EQ(jan.Norm, 21 * 800);
    EXPECT_EQ(jan.OnHolidays, 0);
}
