// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Export of the notes and the mark files to one iCalendar file: every note as
// an all-day event on its date, every day of reddates.ini as a yearly event,
// every day of jobdates.ini as an all-day event. Items that hold no date of
// the years 1..9999 (the years iCalendar can hold) are left out and counted.
// Each item gets the same UID on every export, so that a calendar that takes
// the file again updates the item instead of adding it twice; a random part
// kept in calendar.ini makes it differ from the same item of another user.
// No widgets.
#include "calendar/ShiftPattern.h"
#include "marks/ICalendarFormat.h"

#include <QDateTime>
#include <QString>
#include <vector>

// One note as events.ini holds it: its section (the grid's stored year), its
// key (the date text "dd.mm.yyyy") and its decoded text. The notes file's own
// encoding stays with its owner, which hands over the decoded notes.
struct NoteItem {
    QString section;
    QString key;
    QString text;
    // The note's reminder, exported as the event's VALARM (see
    // CalendarEvent); a yearly one makes the event yearly.
    std::optional<int> alarmMinutes;
    bool yearly = false;
};

// Events and the number of items left out.
struct ExportEvents {
    std::vector<CalendarEvent> events;
    int leftOut = 0;
};

// The random part of this user's UIDs: the key ICalendarUid of the section
// "Settings" of `settingsFile` (32 hexadecimal digits), made and written at
// the first export, read at every later one. Throws platform::IniWriteError
// when it cannot be written: UIDs that changed with every export would make
// another calendar take the same items twice.
QString ExportUidPart(const QString &settingsFile);

// In the three routines below, `uidPart` (see ExportUidPart) goes into every
// UID.

// Notes dated by their key; a key that is no date "dd.mm.yyyy" is left out.
// An empty note is no note and is not counted.
ExportEvents NoteEvents(const std::vector<NoteItem> &notes, const QString &uidPart);

// The days of reddates.ini, yearly from the year 2000 (a leap year, so that
// 29 February is kept), summary the colour's name.
ExportEvents RedDateEvents(const QString &redDatesFile, const QString &uidPart);

// The days of a file of the jobdates.ini layout (section = stored year,
// key = month name); summary "Помеченный день".
ExportEvents JobDateEvents(const QString &jobDatesFile, const QString &uidPart);

// The shifts of `crew` from `first` to `last` (JDNs; at most two years, as
// CrewShifts lists them): one all-day event per shift, its summary the kind
// and its hours ("День, 12 ч"), its description the crew, the kind and the
// hours worked after midnight. A shift outside the years 1..9999 is left out.
ExportEvents ShiftEvents(const ShiftSchedule &schedule, int crew, std::int32_t first,
                         std::int32_t last, const QString &uidPart);

struct ExportCount {
    int written = 0;
    int leftOut = 0;
};

// Writes the events of all three sources, and `more` after them, to
// `icsFile`, replacing it; `stamp` is the moment of the export, `uidPart` as
// above. Throws platform::FileCreateError when the file cannot be written.
ExportCount ExportICalendar(const QString &icsFile, const std::vector<NoteItem> &notes,
                            const QString &redDatesFile, const QString &jobDatesFile,
                            const QDateTime &stamp, const QString &uidPart, ExportEvents more = {});
