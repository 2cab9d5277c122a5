// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a production calendar from an iCalendar file (all-day events named
// as days off, shortened days or working days) into the production file, and
// the names of days that an imported iCalendar file gives: a file of names
// beside the mark file the days went to. No widgets.
#include "marks/ICalendarFormat.h"
#include "marks/ProductionCalendar.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

// One day of an iCalendar event and the event's SUMMARY.
struct NamedDay {
    QDate day;
    QString name;
    friend bool operator==(const NamedDay &, const NamedDay &) = default;
};

// Every day of every event of the file (as ParseICalendarDays finds them,
// event by event) with the event's summary, in file order of the events and
// date order within one. Nothing when `bytes` is not an iCalendar file;
// `error` then says why.
// One reading of the file within one budget (as ParseICalendarDays reads
// it, `progress` asked as it says); the summaries with their control
// characters left out. Nothing also when the progress said stop, and
// `cancelled` then says so.
std::optional<std::vector<NamedDay>> ParseICalendarNamedDays(const QByteArray &bytes,
                                                             QString *error,
                                                             const ImportProgress &progress = {},
                                                             bool *cancelled = nullptr);

// What a production calendar's event summary says of its day: shortened
// ("Сокращённый день", "Предпраздничный день"), a day off ("Выходной",
// "Нерабочий день", "Праздничный день", "Новогодние каникулы") or a working
// day ("Рабочий день", "Рабочая суббота"); nothing for any other summary. For
// a day off, `holiday` receives what the summary says besides its kind ("День
// России" of "Выходной: День России"), else empty.
std::optional<ProductionMarkKind> ProductionKindOfSummary(const QString &summary,
                                                          QString *holiday = nullptr);

struct ProductionImportOutcome {
    bool ok = false;
    QString error;          // why nothing was written, when !ok
    int days = 0;           // days read into the production file
    int skipped = 0;        // days of events whose summary names no kind, and working
                            // days that fall on Monday to Friday
    bool cancelled = false; // stopped by the progress: nothing was written
};

// Reads `icsFile` and stores its production days in `productionFile` (created
// when missing): each day it names replaces what the file said of that date;
// the other days of a year stay. A file that is not iCalendar, or names no
// production day, changes nothing. The file is read once within one budget
// (as ParseICalendarDays reads it); `progress` is asked as it says, and when
// it says stop nothing is written. Throws platform::IniWriteError when the
// production file cannot be written.
ProductionImportOutcome ImportProductionICalendar(const QString &icsFile,
                                                  const QString &productionFile,
                                                  const ImportProgress &progress = {});

// The file of names kept beside a mark file: "jobdates.ini" ->
// "jobdates-names.ini" in the same folder. Windows-1251, CR LF, a section per
// year (as the year-section mark files) and a key "ДД.ММ" per named day; the
// names of one day are joined by "; ".
QString DayNamesFileFor(const QString &markFile);

// Adds the names of `days` to `namesFile` (created when missing), in one
// rewrite: a name a day holds already is not repeated. False, the file
// unchanged, when it could not be written.
bool WriteDayNames(const QString &namesFile, const std::vector<NamedDay> &days);

// The names of `day` in `namesFile`, or empty.
QString ReadDayName(const QString &namesFile, const QDate &day);
