// SPDX-License-Identifier: GPL-3.0-or-later
#include "marks/ReminderAlarms.h"

#include "platform/DateText.h"

#include <QHash>

// Gives notes their alarms by looking up each note's date text in a table of reminders. An alarm
// is one signed offset: 09:00 a day before is 540 - 1440 = -900.
int AlarmMinutes(const Reminder &reminder)
{
    return reminder.minuteOfDay - reminder.daysBefore * kMinutesPerDay;
}

void AddReminderAlarms(std::vector<NoteItem> &notes, const std::vector<Reminder> &reminders)
{
    // Holds pointers into `reminders`, which must stay unchanged meanwhile; an unknown key yields
    // null.
    QHash<QString, const Reminder *> byKey;
    for (const Reminder &reminder : reminders)
        byKey.insert(platform::DateToText(reminder.date), &reminder);
    for (NoteItem &note : notes) {
        const Reminder *reminder = byKey.value(note.key);
        // The memo's notes are filed under their own date's year.
        if (!reminder || note.section != QString::number(reminder->date.year()))
            continue;
        note.alarmMinutes = AlarmMinutes(*reminder);
        note.yearly = reminder->yearly;
    }
}
