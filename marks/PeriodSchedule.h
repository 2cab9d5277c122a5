#pragma once
// The work/rest schedule over the months of one year: which months get a day
// list, the lists themselves, and writing them into perioday.ini. Pure logic,
// no widgets.
#include "calendar/YearTable.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// Layout items of the main window's layout list.
enum : std::uint8_t { kStyleOneMonth = 0, kStyleThreeMonths = 1, kStyleSixMonths = 2 };

// How many months after `startMonth` (0 = January) get a day list: those up to
// the last month the main window shows with `chosenMonth` chosen in layout
// `calendarStyle` (none in the one-month layout or for an unknown layout), and
// never past December of the same year. Never negative.
int FollowingMonths(std::uint8_t calendarStyle, int startMonth, int chosenMonth);

struct PeriodMonth {
    int Month = 0;   // 0 = January
    QString DayList; // "1,2,5,6"
};

// The day lists of `startMonth` and the `following` months after it, the
// cycle of `workCount` work and `restCount` rest days starting on `startDay`
// of the start month (0 when no day was chosen) and carried on month by month.
// Months come from the table `year`; nothing goes past December.
std::vector<PeriodMonth> MakeSchedule(const TYear &year, int startMonth, int startDay,
                                      int workCount, int restCount, int following);

// Replaces `fileName` by a file holding only `months`, in the section of the
// year number `yearNumber`, keyed by the month names of `monthNames`.
// Failures are dropped silently, like every write of a mark file.
void WriteSchedule(const QString &fileName, std::int32_t yearNumber, const QStringList &monthNames,
                   const std::vector<PeriodMonth> &months);
