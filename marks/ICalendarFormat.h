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
#include <optional>
#include <vector>

// One all-day event: `day` only, or every year on that day when `yearly`.
struct CalendarEvent {
    QString uid;
    QDate day;
    bool yearly = false;
    QString summary;
    QString description; // left out of the file when empty
};

// The events as one VCALENDAR in UTF-8, lines ended by CR LF and folded as
// the format says. `stamp` becomes every event's DTSTAMP (in UTC). An event
// whose day libical cannot write (libical 3.0 writes no year after 3000) is
// left out and counted in `leftOut`.
QByteArray FormatICalendar(const std::vector<CalendarEvent> &events, const QDateTime &stamp,
                           int *leftOut = nullptr);

// What a file yields for the day lists: the days its events fall on, and how
// many events gave no day in the years 1..9999.
struct CalendarDays {
    std::vector<QDate> days; // sorted, each once
    int leftOut = 0;
};

// How far a recurring event is followed: its own end (UNTIL or COUNT), but
// never past this many years counted from its start year (and never past
// 2582, where libical 3.0 stops; a rule of hours, minutes or seconds stops
// after 100,000 occurrences).
inline constexpr int kRecurrenceYears = 50;

// The days of every event of the file: each day an all-day event spans, the
// start day of a timed event (the date as written, in its own time zone),
// recurrences expanded as kRecurrenceYears says, exceptions (EXDATE) taken out
// and extra dates (RDATE) added. Nothing when `bytes` is not an iCalendar
// file; `error` then says why.
std::optional<CalendarDays> ParseICalendarDays(const QByteArray &bytes, QString *error);
