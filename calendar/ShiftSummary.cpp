// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/ShiftSummary.h"

#include "calendar/DateStyles.h"

#include <algorithm>

namespace {

// The kind of `shift`, or null when the day has none.
const ShiftKind *KindOf(const ShiftSchedule &schedule, const ShiftDay &shift)
{
    // The pointer leads into schedule.Kinds, so it holds only while that vector is unchanged.
    if (shift.Kind < 0 || shift.Kind >= int(schedule.Kinds.size()))
        return nullptr;
    return &schedule.Kinds[std::size_t(shift.Kind)];
}

} // namespace

// The fallback norm when SummarizeShifts is given no calendar: 800 hundredths (8 hours) on a
// working day, and no holidays or decree days off.
WorkDay PlainWeekDay(std::int32_t day)
{
    if (WeekdayOfJdn(day) >= 5)
        return {DayStatus::DayOff, 0};
    return {DayStatus::Working, 800};
}

// Walks the span once and books hours on the day they are worked, not on the day the shift begins.
// A 12-hour night with 8 hours after midnight gives 4 to its own day and 8 to the next. Hours
// running past `last` are left to the following span, so adjoining spans add up without counting
// any twice.
ShiftSummary SummarizeShifts(const ShiftSchedule &schedule, int crew, std::int32_t first,
                             std::int32_t last, const WorkCalendar &calendar)
{
    ShiftSummary summary;
    summary.KindCounts.assign(schedule.Kinds.size(), 0);
    summary.BeforeStart = last < schedule.StartDay;
    // Days before the start day add neither hours nor norm. If the whole span lies before it,
    // `first` passes `last`, the loop does not run and the totals stay as initialised.
    first = std::max(first, schedule.StartDay);
    // The shift of the day before the span hands its hours after midnight on.
    const ShiftKind *previous = KindOf(schedule, ShiftOn(schedule, crew, first - 1));
    for (std::int32_t day = first; day <= last; ++day) {
        const ShiftDay shift = ShiftOn(schedule, crew, day);
        const ShiftKind *kind = KindOf(schedule, shift);
        // Taken even when today has no shift or a day off, since last night's hours still fall on
        // this date.
        Centihours worked = previous != nullptr ? previous->NextDayHours : 0;
        if (kind != nullptr) {
            ++summary.KindCounts[std::size_t(shift.Kind)];
            worked += kind->Hours - kind->NextDayHours;
        }
        const WorkDay workDay = calendar ? calendar(day) : PlainWeekDay(day);
        summary.Worked += worked;
        // A night shift that begins on the eve of a holiday thus puts only its hours after
        // midnight into the holiday total.
        if (workDay.Status == DayStatus::Holiday)
            summary.OnHolidays += worked;
        else if (workDay.Status == DayStatus::DecreeDayOff)
            summary.OnDecreeDaysOff += worked;
        summary.Norm += workDay.Norm;
        // The norm of an absence is also part of Norm, so ShiftSummaryLines can subtract one from
        // the other.
        if (kind != nullptr && kind->Absence)
            summary.AbsenceNorm += workDay.Norm;
        previous = kind;
    }
    return summary;
}

// Takes the day before the next month's first, so month lengths and leap years of either style are
// left to JdnFromDate. December looks to January of the next year.
DaySpan MonthSpan(std::int32_t year, int month, bool oldStyle)
{
    const std::int32_t first = JdnFromDate({year, month, 1}, oldStyle);
    const std::int32_t next = month == 12 ? JdnFromDate({year + 1, 1, 1}, oldStyle)
                                          : JdnFromDate({year, month + 1, 1}, oldStyle);
    return {first, next - 1};
}

ShiftSummary MonthShiftSummary(const ShiftSchedule &schedule, int crew, std::int32_t year,
                               int month, bool oldStyle, const WorkCalendar &calendar)
{
    const DaySpan span = MonthSpan(year, month, oldStyle);
    return SummarizeShifts(schedule, crew, span.First, span.Last, calendar);
}

// Quarter 2 gives months 4 and 6. The quarter is one span, so night hours pass from month to month
// inside it.
ShiftSummary QuarterShiftSummary(const ShiftSchedule &schedule, int crew, std::int32_t year,
                                 int quarter, bool oldStyle, const WorkCalendar &calendar)
{
    const DaySpan first = MonthSpan(year, 3 * quarter - 2, oldStyle);
    const DaySpan last = MonthSpan(year, 3 * quarter, oldStyle);
    return SummarizeShifts(schedule, crew, first.First, last.Last, calendar);
}

ShiftSummary YearShiftSummary(const ShiftSchedule &schedule, int crew, std::int32_t year,
                              bool oldStyle, const WorkCalendar &calendar)
{
    return SummarizeShifts(schedule, crew, MonthSpan(year, 1, oldStyle).First,
                           MonthSpan(year, 12, oldStyle).Last, calendar);
}

QStringList ShiftSummaryLines(const ShiftSchedule &schedule, const ShiftSummary &summary,
                              const QString &normSource)
{
    if (summary.BeforeStart) {
        const CalendarDate start = GregorianFromJdn(schedule.StartDay);
        return {QStringLiteral("Смен нет: график начинается %1.%2.%3.")
                    .arg(start.day, 2, 10, QLatin1Char('0'))
                    .arg(start.month, 2, 10, QLatin1Char('0'))
                    .arg(start.year, 4, 10, QLatin1Char('0'))};
    }
    const auto hours = [](Centihours h) { return HoursText(h, u',') + QStringLiteral(" ч"); };
    QStringList counts;
    // Bounded by both sizes, as the summary may have been made when the schedule had a different
    // number of kinds.
    for (std::size_t k = 0; k < summary.KindCounts.size() && k < schedule.Kinds.size(); ++k) {
        if (summary.KindCounts[k] > 0)
            counts << schedule.Kinds[k].Name + u' ' + QString::number(summary.KindCounts[k]);
    }
    QStringList lines;
    // Added even when no kind was counted; the line is then empty and the ones after it keep their
    // places.
    lines << counts.join(QStringLiteral(", "));
    lines << QStringLiteral("Отработано %1, в праздники %2, в дни отдыха по постановлению %3")
                 .arg(hours(summary.Worked), hours(summary.OnHolidays),
                      hours(summary.OnDecreeDaysOff));
    QString norm = QStringLiteral("Норма %1").arg(hours(summary.Norm));
    if (summary.AbsenceNorm > 0)
        norm += QStringLiteral(", без неявок %1").arg(hours(summary.Norm - summary.AbsenceNorm));
    if (!normSource.isEmpty())
        norm += QStringLiteral(" (%1)").arg(normSource);
    lines << norm;
    // The sign picks the wording. A shortfall is negated first because HoursText pads only a
    // positive remainder.
    const Centihours difference = summary.Difference();
    if (difference > 0)
        lines << QStringLiteral("Переработка %1").arg(hours(difference));
    else if (difference < 0)
        lines << QStringLiteral("Недоработка %1").arg(hours(-difference));
    else
        lines << QStringLiteral("Норма выработана");
    return lines;
}
