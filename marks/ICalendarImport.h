// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Import of an iCalendar file into a mark file of the jobdates.ini layout
// (section = year, key = month name, value = day list): the days of the
// file's events are merged into the lists the file already holds. A file
// that is not iCalendar or gives no day changes nothing. No widgets.
#include "marks/ICalendarFormat.h"

#include <QString>
#include <QStringList>
#include <set>

struct ImportOutcome {
    bool ok = false;
    QString error;   // why nothing was written, when !ok
    int days = 0;    // days the iCalendar file gave
    int added = 0;   // of them, days the mark file did not list yet
    int leftOut = 0; // events that gave no day in the years 1..9999
    // Events the import's limits cut short, by name; the message names them.
    QStringList cutShort;
    bool cancelled = false; // stopped by the progress: nothing was written
    int horizonYear = 0;    // recurrences read only to the end of this year (0: none cut)
};

// What the window says of recurrences read only up to `horizonYear`
// ("Повторы без конца прочитаны на 50 лет вперёд, до 2029 года."), or
// nothing when none was cut.
QString HorizonMessage(int horizonYear);

// The words the window shows for the events cut short (nothing when none):
// the first few named, the others counted.
QString CutShortMessage(const QStringList &names);

// Reads `icsFile` and merges its days into `markFile`, creating it when
// missing; the file is rewritten once, or not at all when it lists every day
// already. `progress` is asked as ParseICalendarDays says; when it says stop,
// nothing is created or written. Throws platform::FileCreateError or platform::IniWriteError when
// the mark file cannot be created or written.
ImportOutcome ImportICalendar(const QString &icsFile, const QString &markFile,
                              const ImportProgress &progress = {});

// `existing` with `days` merged in: the day numbers sorted as numbers, each
// once, then the items that name no day cell as they stood. `existing`
// unchanged when it lists every day already; `added` counts the new days.
QString MergeDayList(const QString &existing, const std::set<int> &days, int *added);
