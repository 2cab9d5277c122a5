// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The work/rest schedule over the months from its start on: which months get
// a day list, the lists themselves, and writing them into perioday.ini. Pure
// logic, no widgets.
#include "calendar/YearTable.h"
#include "marks/LayoutItems.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// A schedule always reaches this many months past its start month, so that it
// stays on the calendar for a year whatever the window shows.
inline constexpr int kScheduleMonthsAhead = 12;

// The last year a schedule runs into: the calendar's range ends with it.
inline constexpr std::int32_t kLastScheduleYear = 32767;

// How many months after `startMonth` (0 = January of the chosen year) get a
// day list: every month up to the last one the main window shows with
// `chosenMonth` chosen in layout `layoutItem` (this may be a month of the
// next year), and at least kScheduleMonthsAhead. An unknown layout counts as
// the one-month layout.
int FollowingMonths(std::uint8_t layoutItem, int startMonth, int chosenMonth);

struct PeriodMonth {
    std::int32_t Year = 0; // the Year of the month's year table: its section
    int Month = 0;         // 0 = January
    QString DayList;       // "1,2,5,6"
};

// The day lists of `startMonth` of `year` and the `following` months after it,
// the cycle of `workCount` work and `restCount` rest days starting on
// `startDay` of the start month (0 when no day was chosen) and carried on
// month by month, across the year end into `nextYear` (the table of the year
// after `year`, built by the same style). Each month takes its length from
// the table of its own year. Nothing goes past December of the year after,
// nor past December of kLastScheduleYear.
std::vector<PeriodMonth> MakeSchedule(const TYear &year, const TYear &nextYear, int startMonth,
                                      int startDay, int workCount, int restCount, int following);

// The whole content of a perioday.ini holding only `months` (one section per
// year, keyed by the month names of `monthNames`), byte for byte as the
// profile functions write it when the keys are written one by one.
QByteArray ScheduleFileBytes(const std::vector<PeriodMonth> &months, const QStringList &monthNames);

// Replaces `fileName` by a file holding only `months`. The new content is
// built first and the old file is replaced only once the new one is written
// whole, so a failure leaves the old schedule as it was. Returns whether the
// new schedule was written.
bool WriteSchedule(const QString &fileName, const QStringList &monthNames,
                   const std::vector<PeriodMonth> &months);

// Removes the schedule's file; where the folder does not let it be removed,
// empties it, which leaves no schedule either. Returns false when the file
// still holds its schedule.
bool RemoveSchedule(const QString &fileName);
