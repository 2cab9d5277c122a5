// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which file an iCalendar import may write its days into: a mark file of the
// jobdates.ini layout (sections are years, keys month names), or the
// production calendar for a file named production.ini. The program's other
// files are refused, known by their place (their names in the data folder; a
// names file beside any file) and by what they hold (a copy of shifts.ini or
// events.ini anywhere), so that an import never damages them. Pure logic:
// reads the chosen file, writes nothing.
#include <QString>

// What a file holds, told by its name in the data folder or by its lines.
enum class DataFileKind {
    Missing,    // not there, empty, or blank lines and comments only
    MarkDates,  // year sections with month keys: jobdates.ini and its like
    Production, // year sections with the production calendar's keys
    Settings,   // calendar.ini
    Notes,      // events.ini
    Shifts,     // shifts.ini
    PeriodDays, // perioday.ini (its layout is that of a mark file)
    RedDates,   // reddates.ini
    DayNames,   // <mark file>-names.ini
    Reminders,  // reminders.ini
    Other,      // no INI text, or INI text of no layout of the program
};

// The kind of the program's own file that `fileName` is by its place, or
// Missing when its place says nothing: one of the program's file names in
// `dataFolder` (links followed; names compared without regard to case), or a
// name ending in "-names.ini" anywhere.
DataFileKind KindByPlace(const QString &fileName, const QString &dataFolder);

// The kind of the file by what it holds (Missing for no file or no lines).
DataFileKind KindByContent(const QString &fileName);

struct ImportTargetChoice {
    enum Target { MarkFile, Production, Refused };
    Target target = Refused;
    QString refusal; // for the user, when Refused: what the file is and what to choose
};

// Where an import into `fileName` goes: the production calendar for a file
// named production.ini that holds nothing else, a mark file for a missing or
// empty file or one of the mark layout; anything else is refused.
ImportTargetChoice ChooseImportTarget(const QString &fileName, const QString &dataFolder);
