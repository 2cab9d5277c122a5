// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The reminders of the data folder, as the program keeps them while it runs:
// read from reminders.ini once, changed and written back one reminder at a
// time. A damaged file is read as far as it goes and not written until the
// user changes a reminder; what is shown meanwhile is kept in memory only.
// Pure logic: "now" is always an argument.
#include "marks/ReminderFile.h"
#include "marks/ReminderRules.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

// A reminder due, with the occurrence it shows.
struct DueReminder {
    QDate date; // the reminder's own date (its section)
    Pending pending;
};

class ReminderBook {
public:
    explicit ReminderBook(QString fileName);

    // Reads the file anew; what is wrong with it, or empty.
    QString Read();
    QString Damage() const { return FDamage; }

    const std::vector<Reminder> &All() const { return FReminders; }
    const Reminder *Of(const QDate &date) const;

    // The user sets (or changes) the reminder of its date: nothing due before
    // `now` is shown for it. False when the file could not be written.
    bool Set(Reminder reminder, WallMinute now);
    // The user removes the reminder of `date`.
    bool Remove(const QDate &date);

    // Every reminder due at `now`, by due time; each is shown once.
    std::vector<DueReminder> DueAt(WallMinute now) const;
    // The next time a reminder is due; none when none is left.
    std::optional<WallMinute> Next() const;
    // The next `count` reminders to come, by due time.
    std::vector<DueReminder> Coming(std::size_t count) const;

    // `due` was shown; or put off until `until`.
    bool MarkShown(const DueReminder &due);
    bool Snooze(const DueReminder &due, WallMinute until);

private:
    Reminder *Find(const QDate &date);
    bool Keep(const Reminder &reminder, bool byUser);

    QString FFileName;
    QString FDamage;
    std::vector<Reminder> FReminders; // by date
};

// When a reminder put off with `choice` at `now` comes back: ten minutes or
// an hour later, or tomorrow at the reminder's own time.
enum class SnoozeChoice;
WallMinute SnoozeUntil(SnoozeChoice choice, WallMinute now, int minuteOfDay);
