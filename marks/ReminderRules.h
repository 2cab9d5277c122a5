// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// When a note's reminder is due. Reminders are due in local time: a time of
// day on the note's day or some days before it, once or every year. Time is
// counted in minutes of the local wall clock, so that a change of time zone
// or of summer time keeps the time of day, and a reminder remembers the last
// time it was due that was shown: a clock set back never shows it again, a
// clock set forward shows what it skipped, once. Pure logic: "now" is always
// an argument.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

// A minute of the local wall clock: the date's Julian Day times 1440 plus
// the minute of the day.
using WallMinute = std::int64_t;

inline constexpr int kMinutesPerDay = 1440;
inline constexpr int kDefaultReminderMinute = 9 * 60; // 09:00
// The most days a reminder may come before its day.
inline constexpr int kMaxDaysBefore = 366;

WallMinute WallMinuteOf(const QDate &date, int minuteOfDay);
// The wall-clock minute of a local date and time (seconds dropped).
WallMinute WallMinuteOf(const QDateTime &local);
QDate DateOfWallMinute(WallMinute minute);
int MinuteOfDay(WallMinute minute);
// The local date and time of a wall-clock minute. In a gap of summer time
// the clock skips, that is the first moment after the gap.
QDateTime LocalDateTimeOf(WallMinute minute);

struct Reminder {
    QDate date; // the note's date, years 1..9999
    int minuteOfDay = kDefaultReminderMinute;
    int daysBefore = 0; // 0: on the day itself
    bool yearly = false;
    // Put off until then ("Отложить"); none: not put off.
    std::optional<WallMinute> snoozedUntil;
    // The due time of the last occurrence shown, or the time the reminder was
    // set: nothing due up to it is shown (again).
    std::optional<WallMinute> shownUpTo;
    friend bool operator==(const Reminder &, const Reminder &) = default;
};

// The day a yearly reminder of `date` falls on in `year`: the same day and
// month; 29 February falls on 28 February in a common year. None outside
// years 1..9999.
std::optional<QDate> YearlyDay(const QDate &date, std::int32_t year);

// The due time of the occurrence of `reminder` in `year` (its own year when
// it is not yearly): the time of day on the day that many days before.
std::optional<WallMinute> DueIn(const Reminder &reminder, std::int32_t year);

// What the reminder waits to show: the time it is put off until, else the
// first occurrence due after shownUpTo. None when nothing is left to show.
struct Pending {
    WallMinute due = 0;        // when it is to be shown
    WallMinute occurrence = 0; // the due time of the occurrence it shows
    QDate day;                 // the day whose note it shows (this year's, when yearly)
};
std::optional<Pending> PendingOf(const Reminder &reminder);

// The last occurrence due at or before `now` that is still to be shown:
// what a clock set forward over several years shows, once. None while
// nothing is due.
std::optional<Pending> DueAt(const Reminder &reminder, WallMinute now);

// The reminder once `shown` was shown at `now`: nothing up to it shows again.
Reminder AfterShown(const Reminder &reminder, const Pending &shown);
// The reminder put off until `until`.
Reminder Snoozed(const Reminder &reminder, const Pending &shown, WallMinute until);

// "за 1 день", "в тот же день", ...: how early, as the program says it.
QString DaysBeforeText(int daysBefore);

// Why a reminder on `date` cannot be kept, or empty: notes are kept for the
// years 1 to 9999 only.
QString ReminderRefusal(const QDate &date);
