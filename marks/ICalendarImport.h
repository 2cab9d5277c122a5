// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Import of an iCalendar file into a mark file of the jobdates.ini layout
// (section = year, key = month name, value = day list): the days of the
// file's events are merged into the lists the file already holds. A file
// that is not iCalendar or gives no day changes nothing. No widgets.
#include <QString>
#include <set>

struct ImportOutcome {
    bool ok = false;
    QString error;   // why nothing was written, when !ok
    int days = 0;    // days the iCalendar file gave
    int added = 0;   // of them, days the mark file did not list yet
    int leftOut = 0; // events that gave no day in the years 1..9999
};

// Reads `icsFile` and merges its days into `markFile`, creating it when
// missing; the file is rewritten once, or not at all when it lists every day
// already. Throws platform::FileCreateError or platform::IniWriteError when
// the mark file cannot be created or written.
ImportOutcome ImportICalendar(const QString &icsFile, const QString &markFile);

// `existing` with `days` merged in: the day numbers sorted as numbers, each
// once, then the items that name no day cell as they stood. `existing`
// unchanged when it lists every day already; `added` counts the new days.
QString MergeDayList(const QString &existing, const std::set<int> &days, int *added);
