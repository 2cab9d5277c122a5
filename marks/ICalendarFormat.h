// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The iCalendar (RFC 5545) file format, kept behind this small interface so
// that only ICalendarFormat.cpp knows libical. Writing and reading speak in
// whole days of the Gregorian calendar, years 1 to 9999, which is all that
// iCalendar dates can hold. No file access and no widgets here.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// One all-day event: `day` only, or every year on that day when `yearly`.
struct CalendarEvent {
    QString uid;
    QDate day;
    bool yearly = false;
    QString summary;
    QString description; // left out of the file when empty
    // A reminder: a VALARM (ACTION:DISPLAY) whose TRIGGER is this many
    // minutes from the start of the day (negative: days before); none: no
    // alarm.
    std::optional<int> alarmMinutes;
};

// The events as one VCALENDAR in UTF-8, lines ended by CR LF and folded as
// the format says. `stamp` becomes every event's DTSTAMP (in UTC). An event
// whose day libical cannot write (libical 3.0 writes no year after 3000) is
// left out and counted in `leftOut`.
QByteArray FormatICalendar(const std::vector<CalendarEvent> &events, const QDateTime &stamp,
                           int *leftOut = nullptr);

// The events of one iCalendar object as they are written: UID, the date of
// DTSTART (an all-day date, or the date a timed start names as written),
// SUMMARY and DESCRIPTION, line ends LF. Events without a start in the
// years 1..9999, recurrence overrides (RECURRENCE-ID) and cancelled events
// are left out; nothing when `bytes` is no iCalendar text.
std::optional<std::vector<CalendarEvent>> ParseCalendarEvents(const QByteArray &bytes);

// One event's own days and its SUMMARY (as written, unescaped).
struct EventOwnDays {
    QString summary;
    std::vector<QDate> days; // sorted, each once
};

// What a file yields for the day lists: the days its events fall on, and how
// many events gave no day in the years 1..9999.
struct CalendarDays {
    std::vector<QDate> days; // sorted, each once
    int leftOut = 0;
    // The events the import's limits cut short, by name (SUMMARY, else UID):
    // they gave the days found before the limit, the other events all theirs.
    QStringList cutShort;
    bool cancelled = false; // the progress said stop: nothing else holds
    // The earliest last year of a recurrence that goes on past the years
    // followed (kRecurrenceYears from its start), 0 when none was cut so.
    int horizonYear = 0;
    // Each event's own days, in file order, when asked for (ParseICalendarDays).
    std::vector<EventOwnDays> byEvent;
};

// How far a recurring event is followed: its own end (UNTIL or COUNT), but
// never past this many years counted from its start year.
inline constexpr int kRecurrenceYears = 50;

// The limits of one file's import, so that no file keeps the window busy:
// steps of work (a day or time of day tried costs one, a day libical walks
// more), of which one event may take a tenth, and days in the result (a
// daily event over the 50 years is 18,263 days).
inline constexpr qint64 kImportSteps = 15'000'000;
inline constexpr qint64 kEventSteps = kImportSteps / 10;
inline constexpr qint64 kImportDays = 400'000;

// Asked between events and now and then inside a long one with the events
// done and the number of events: false stops the reading (Cancel).
using ImportProgress = std::function<bool(int done, int total)>;

// The days of every event of the file: each day an all-day event spans, the
// start day of a timed event, recurrences expanded as kRecurrenceYears says,
// exceptions (EXDATE, matched by instant) taken out and extra dates (RDATE,
// with or without a rule) added. A VEVENT with RECURRENCE-ID replaces the
// instance it names; STATUS:CANCELLED removes the instance or the event.
// A timed start with TZID is placed on its date in that zone; a UTC start on
// its date in the machine's local time; a floating one as written. Rules of
// hours, minutes or seconds are read by the day; BYSETPOS in them and in
// weekly rules is not followed (the event is reported cut short). Nothing when `bytes` is not an
// iCalendar file; `error` then says why.
// With `byEvent`, CalendarDays::byEvent holds every event's own days too,
// read within the same limits (one budget for the whole file).
std::optional<CalendarDays> ParseICalendarDays(const QByteArray &bytes, QString *error,
                                               const ImportProgress &progress = {},
                                               bool byEvent = false);
