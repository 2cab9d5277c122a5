// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/reminders/ReminderBook.h"

#include "app/reminders/ReminderNotifier.h"

#include <algorithm>

// Keeps a list of reminders in memory and passes each change on to the file functions. Read fills
// the list and the damage text that Keep consults. DueAt, Next and Coming compute from the list
// without changing it, so a due reminder is returned again until MarkShown or Snooze records it.
// Both of those and Set go through Keep. A false result means the file was not changed, though the
// list already was.
ReminderBook::ReminderBook(QString fileName) : FFileName(std::move(fileName)) {}

QString ReminderBook::Read()
{
    RemindersRead read = ReadReminders(FFileName);
    FReminders = std::move(read.reminders);
    FDamage = read.damage;
    return FDamage;
}

// The pointer leads into FReminders, so an insert, a removal or a new Read can leave it dangling.
const Reminder *ReminderBook::Of(const QDate &date) const
{
    const auto found = std::find_if(FReminders.begin(), FReminders.end(),
                                    [&](const Reminder &r) { return r.date == date; });
    return found == FReminders.end() ? nullptr : &*found;
}

Reminder *ReminderBook::Find(const QDate &date)
{
    return const_cast<Reminder *>(std::as_const(*this).Of(date));
}

bool ReminderBook::Keep(const Reminder &reminder, bool byUser)
{
    if (Reminder *kept = Find(reminder.date))
        *kept = reminder;
    else
        FReminders.insert(
            std::upper_bound(FReminders.begin(), FReminders.end(), reminder,
                             [](const Reminder &a, const Reminder &b) { return a.date < b.date; }),
            reminder);
    // A damaged file waits for the user's own change before it is written.
    if (!byUser && !FDamage.isEmpty())
        return true;
    // The damage text is cleared only after a successful write, so a failed one leaves later
    // unasked changes in memory only.
    if (!WriteReminder(FFileName, reminder))
        return false;
    if (byUser)
        FDamage.clear();
    return true;
}

bool ReminderBook::Set(Reminder reminder, WallMinute now)
{
    reminder.snoozedUntil.reset();
    reminder.shownUpTo = now;
    return Keep(reminder, true);
}

bool ReminderBook::Remove(const QDate &date)
{
    FReminders.erase(std::remove_if(FReminders.begin(), FReminders.end(),
                                    [&](const Reminder &r) { return r.date == date; }),
                     FReminders.end());
    if (!DeleteReminder(FFileName, date))
        return false;
    FDamage.clear();
    return true;
}

namespace {

void ByDueTime(std::vector<DueReminder> &list)
{
    // Stable, so reminders due at the same minute stay in the list's date order.
    std::stable_sort(list.begin(), list.end(), [](const DueReminder &a, const DueReminder &b) {
        return a.pending.due < b.pending.due;
    });
}

} // namespace

std::vector<DueReminder> ReminderBook::DueAt(WallMinute now) const
{
    // The :: below is needed: inside the class a plain DueAt would find this method, not the free
    // function.
    std::vector<DueReminder> due;
    for (const Reminder &reminder : FReminders)
        if (const std::optional<Pending> pending = ::DueAt(reminder, now))
            due.push_back({reminder.date, *pending});
    ByDueTime(due);
    return due;
}

std::optional<WallMinute> ReminderBook::Next() const
{
    std::optional<WallMinute> next;
    for (const Reminder &reminder : FReminders)
        if (const std::optional<Pending> pending = PendingOf(reminder))
            next = next ? std::min(*next, pending->due) : pending->due;
    return next;
}

std::vector<DueReminder> ReminderBook::Coming(std::size_t count) const
{
    std::vector<DueReminder> coming;
    for (const Reminder &reminder : FReminders)
        if (const std::optional<Pending> pending = PendingOf(reminder))
            coming.push_back({reminder.date, *pending});
    // Sorted before the cut, as date order is not due order: a note of the 10th with 7 days'
    // notice is due on the 3rd, before one of the 5th.
    ByDueTime(coming);
    if (coming.size() > count)
        coming.resize(count);
    return coming;
}

bool ReminderBook::MarkShown(const DueReminder &due)
{
    // A reminder removed meanwhile counts as success, as there is nothing to write.
    const Reminder *reminder = Of(due.date);
    return !reminder || Keep(AfterShown(*reminder, due.pending), false);
}

bool ReminderBook::Snooze(const DueReminder &due, WallMinute until)
{
    const Reminder *reminder = Of(due.date);
    return !reminder || Keep(Snoozed(*reminder, due.pending, until), false);
}

WallMinute SnoozeUntil(SnoozeChoice choice, WallMinute now, int minuteOfDay)
{
    switch (choice) {
    case SnoozeChoice::TenMinutes:
        return now + 10;
    case SnoozeChoice::OneHour:
        return now + 60;
    case SnoozeChoice::Tomorrow:
        break;
    }
    // Counted from the calendar day of now: at 23:50, with minuteOfDay 540, it comes back at 09:00
    // the next day.
    return WallMinuteOf(DateOfWallMinute(now).addDays(1), minuteOfDay);
}
