// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a crew works in a month, a quarter or a year: how many shifts of each
// kind, the hours worked, the hours that fall on public holidays and on days
// off by decree, and the difference from the norm of a 40-hour week. What a
// day is (working, holiday, ...) and its norm come from the production
// calendar through WorkCalendar, so this file knows no holiday itself. Pure
// logic: no widget header.
//
// A night's hours are split at midnight: the hours after midnight
// (ShiftKind::NextDayHours) are worked on the next day and count there, in
// that day's month and as holiday hours when that day is a holiday. So the
// night from 31 January to 1 February gives January its hours before
// midnight and February the rest. The shift itself is counted once, in the
// month of the day it starts.
#include "calendar/ShiftPattern.h"

#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

// A day by the production calendar.
enum class DayStatus : std::uint8_t {
    Working,      // a working day
    DayOff,       // a Saturday, Sunday or a day off moved there
    Holiday,      // a public holiday
    DecreeDayOff, // a non-working day by decree
};

struct WorkDay {
    DayStatus Status = DayStatus::Working;
    Centihours Norm = 0; // the day's norm at 40 hours a week: 8, 7 on a shortened day, 0 off
};

// The production calendar asked for one day (a JDN).
using WorkCalendar = std::function<WorkDay(std::int32_t day)>;

// Monday to Friday working 8 hours, Saturday and Sunday off, no holiday: what
// is left when no production calendar is known.
WorkDay PlainWeekDay(std::int32_t day);

struct ShiftSummary {
    std::vector<int> KindCounts;    // per kind index: the shifts that start in the span
    Centihours Worked = 0;          // hours worked within the span
    Centihours OnHolidays = 0;      // of them, on public holidays
    Centihours OnDecreeDaysOff = 0; // of them, on days off by decree
    Centihours Norm = 0;            // the span's norm by the production calendar
    Centihours AbsenceNorm = 0;     // of it, on days of an absence kind (vacation, sick leave)
    bool BeforeStart = false;       // the whole span lies before the schedule's start day
    // Worked against the norm less absences: above 0 overtime, below 0 short.
    Centihours Difference() const { return Worked - (Norm - AbsenceNorm); }
};

// The summary of `crew` for the days first..last (JDNs). The days before the
// schedule's start day count nothing, not even in the norm: a span that
// begins before it is summed from the start day on. An unset calendar counts
// as PlainWeekDay.
ShiftSummary SummarizeShifts(const ShiftSchedule &schedule, int crew, std::int32_t first,
                             std::int32_t last, const WorkCalendar &calendar);

// The first and last day (JDNs) of a month (1..12) of an astronomical year of
// the style (oldStyle = Julian calendar).
struct DaySpan {
    std::int32_t First = 0;
    std::int32_t Last = 0;
};
DaySpan MonthSpan(std::int32_t year, int month, bool oldStyle);

// The summary of a month (1..12), a quarter (1..4) or a year, in the style's
// months; the year is astronomical (0 is the year shown as -1).
ShiftSummary MonthShiftSummary(const ShiftSchedule &schedule, int crew, std::int32_t year,
                               int month, bool oldStyle, const WorkCalendar &calendar);
ShiftSummary QuarterShiftSummary(const ShiftSchedule &schedule, int crew, std::int32_t year,
                                 int quarter, bool oldStyle, const WorkCalendar &calendar);
ShiftSummary YearShiftSummary(const ShiftSchedule &schedule, int crew, std::int32_t year,
                              bool oldStyle, const WorkCalendar &calendar);

// The summary as the lines of a panel, hours with a decimal comma:
// "День 8, Ночь 8, Выходной 15" (the kinds that occur, in the schedule's
// order), "Отработано 192 ч, в праздники 48 ч, в дни отдыха по постановлению 0 ч",
// "Норма 120 ч" (with "без неявок 16 ч" when an absence took some of it off,
// and then `normSource` in brackets when the norm is only an estimate: "Норма
// 1976 ч (по закону, без постановления)"),
// and "Переработка 72 ч", "Недоработка 4 ч" or "Норма выработана". A span
// before the start day has the one line "Смен нет: график начинается
// 01.05.2024." (the start day's new-style date).
QStringList ShiftSummaryLines(const ShiftSchedule &schedule, const ShiftSummary &summary,
                              const QString &normSource = {});
