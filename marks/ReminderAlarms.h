// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The notes' reminders for "Экспорт в iCalendar...": each note with a
// reminder gets its alarm, the time of day less the days before, counted
// from the start of the note's day; a yearly reminder makes the note's event
// yearly. Pure logic.
#include "marks/ICalendarExport.h"
#include "marks/ReminderRules.h"

#include <vector>

// The alarm of `reminder`: minutes from the start of its day.
int AlarmMinutes(const Reminder &reminder);

// Sets the alarms of the notes whose date (their key, in the section of its
// year) has a reminder.
void AddReminderAlarms(std::vector<NoteItem> &notes, const std::vector<Reminder> &reminders);
