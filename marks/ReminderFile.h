// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// reminders.ini in the data folder: a section per note's date "dd.mm.yyyy",
// and in it
//   Time=09:00                   the time of day
//   Before=0                     how many days before the day (0: on it)
//   Yearly=0                     1: every year on that day and month
//   Snoozed=04.01.2027 09:10     put off until then; empty: not put off
//   Shown=04.01.2027 09:00       nothing due up to then is shown again
// Windows-1251 with CR LF like every file of the program, readable and
// mendable by hand. Pure logic over the profile functions.
#include "marks/MarkFiles.h" // kRemindersFileName
#include "marks/ReminderRules.h"

#include <QString>
#include <vector>

struct RemindersRead {
    std::vector<Reminder> reminders; // every reminder read whole, by date
    // What is wrong with the file, and where ("[05.01.2027] Time=25:00: ...");
    // empty when it reads whole. A damaged file is not written until the
    // user changes a reminder.
    QString damage;
};

// The reminders of the file; a missing file holds none.
RemindersRead ReadReminders(const QString &fileName);

// Writes the reminder's section (creating the file); false when the file
// could not be written.
bool WriteReminder(const QString &fileName, const Reminder &reminder);

// Removes the reminder of `date` (its keys; the section's line stays, as a
// note's section does); a missing one is left alone.
bool DeleteReminder(const QString &fileName, const QDate &date);

// A wall-clock minute as the file writes it ("04.01.2027 09:00"), and back.
QString WallMinuteText(WallMinute minute);
std::optional<WallMinute> WallMinuteFromText(const QString &text);
