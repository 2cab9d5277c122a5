// SPDX-License-Identifier: GPL-3.0-or-later
#include "marks/ReminderRules.h"

#include "platform/Plural.h"

#include <QTime>
#include <algorithm>
#include <limits>

namespace {

// Works out when a reminder falls due and how showing or snoozing it changes it, on plain counts
// of wall-clock minutes. YearlyDay and DueIn place the occurrence of one year, PendingOf finds the
// next one not yet shown, and DueAt compares it with the present. AfterShown and Snoozed return
// changed copies; the caller has to keep the copy, since its shownUpTo is what stops the same
// occurrence from coming up again.
constexpr std::int32_t kFirstYear = 1;
constexpr std::int32_t kLastYear = 9999;

} // namespace

WallMinute WallMinuteOf(const QDate &date, int minuteOfDay)
{
    return date.toJulianDay() * kMinutesPerDay + minuteOfDay;
}

WallMinute WallMinuteOf(const QDateTime &local)
{
    // Converted first, so a time given in UTC counts by the local clock. Seconds are dropped:
    // 09:00:59 is still the minute 09:00.
    const QDateTime wall = local.toLocalTime();
    return WallMinuteOf(wall.date(), wall.time().hour() * 60 + wall.time().minute());
}

QDate DateOfWallMinute(WallMinute minute)
{
    // Floor division: minutes before the Julian epoch stay on their day.
    const WallMinute day =
        minute >= 0 ? minute / kMinutesPerDay : -((-minute + kMinutesPerDay - 1) / kMinutesPerDay);
    return QDate::fromJulianDay(day);
}

int MinuteOfDay(WallMinute minute)
{
    // Never negative, because the day was rounded down: minute -1 lies on day -1 and gives -1 +
    // 1440 = 1439, that is 23:59.
    return static_cast<int>(minute - DateOfWallMinute(minute).toJulianDay() * kMinutesPerDay);
}

QDateTime LocalDateTimeOf(WallMinute minute)
{
    const int ofDay = MinuteOfDay(minute);
    return QDateTime(DateOfWallMinute(minute), QTime(ofDay / 60, ofDay % 60), Qt::LocalTime);
}

std::optional<QDate> YearlyDay(const QDate &date, std::int32_t year)
{
    if (year < kFirstYear || year > kLastYear || !date.isValid())
        return std::nullopt;
    int day = date.day();
    // 29 February falls on the 28th in a common year. The day is taken from the stored date each
    // time, so 2027 gives the 28th and 2028 the 29th again.
    if (date.month() == 2 && day == 29 && !QDate::isLeapYear(year))
        day = 28;
    return QDate(year, date.month(), day);
}

std::optional<WallMinute> DueIn(const Reminder &reminder, std::int32_t year)
{
    if (!reminder.yearly && year != reminder.date.year())
        return std::nullopt;
    const std::optional<QDate> day = YearlyDay(reminder.date, year);
    if (!day)
        return std::nullopt;
    // The due time may lie in the year before `year`: for 2 January 2027 and three days before, it
    // is on 30 December 2026.
    return WallMinuteOf(day->addDays(-reminder.daysBefore), reminder.minuteOfDay);
}

namespace {

Pending PendingIn(const Reminder &reminder, std::int32_t year, WallMinute due)
{
    // YearlyDay is dereferenced unchecked, so call this only for a year in which DueIn gave a
    // value.
    return {due, due, *YearlyDay(reminder.date, year)};
}

// The first year whose occurrence may come after `after`: an occurrence
// falls in its own year or up to kMaxDaysBefore days before it.
std::int32_t FirstYearAfter(const Reminder &reminder, WallMinute after)
{
    if (!reminder.yearly)
        return reminder.date.year();
    const std::int32_t year = DateOfWallMinute(after).year();
    // Earlier years can be skipped, as an occurrence never comes due later than its own year; a
    // yearly reminder does not start before its own date's year.
    return std::max(reminder.date.year(), year);
}

} // namespace

std::optional<Pending> PendingOf(const Reminder &reminder)
{
    if (reminder.snoozedUntil) {
        // Put off: it shows the occurrence shown last, whose day is as many
        // days after its due time as the reminder comes early.
        const WallMinute occurrence = reminder.shownUpTo.value_or(*reminder.snoozedUntil);
        // With one day before and an occurrence shown for 4 January 09:00, the day is 5 January,
        // however late the snooze ends.
        return Pending{*reminder.snoozedUntil, occurrence,
                       DateOfWallMinute(occurrence).addDays(reminder.daysBefore)};
    }
    // When nothing was shown yet, the lowest value lets the first occurrence qualify, however long
    // past.
    const WallMinute after = reminder.shownUpTo.value_or(std::numeric_limits<WallMinute>::min());
    const std::int32_t last = reminder.yearly ? kLastYear : reminder.date.year();
    for (std::int32_t year = reminder.shownUpTo ? FirstYearAfter(reminder, after)
                                                : reminder.date.year();
         year <= last; ++year)
        if (const auto due = DueIn(reminder, year); due && *due > after)
            return PendingIn(reminder, year, *due);
    return std::nullopt;
}

std::optional<Pending> DueAt(const Reminder &reminder, WallMinute now)
{
    std::optional<Pending> pending = PendingOf(reminder);
    if (!pending || pending->due > now)
        return std::nullopt;
    // A snoozed reminder keeps the occurrence it was put off from and is not moved to a later
    // year.
    if (reminder.snoozedUntil)
        return pending;
    // Over a clock set forward by years, the latest occurrence stands for
    // all it skipped.
    for (std::int32_t year = pending->day.year() + 1; reminder.yearly && year <= kLastYear;
         ++year) {
        const auto due = DueIn(reminder, year);
        // Due times rise with the year, so the first one still ahead ends the search.
        if (!due || *due > now)
            break;
        pending = PendingIn(reminder, year, *due);
    }
    return pending;
}

Reminder AfterShown(const Reminder &reminder, const Pending &shown)
{
    Reminder after = reminder;
    after.snoozedUntil.reset();
    // The maximum keeps the mark from moving back, which would bring occurrences already shown up
    // again.
    after.shownUpTo = std::max(reminder.shownUpTo.value_or(shown.occurrence), shown.occurrence);
    return after;
}

Reminder Snoozed(const Reminder &reminder, const Pending &shown, WallMinute until)
{
    // Marks the occurrence as shown before setting the snooze, because PendingOf later recovers
    // the note's day from shownUpTo.
    Reminder after = AfterShown(reminder, shown);
    after.snoozedUntil = until;
    return after;
}

QString DaysBeforeText(int daysBefore)
{
    if (daysBefore == 0)
        return QStringLiteral("в тот же день");
    if (daysBefore == 7)
        return QStringLiteral("за неделю");
    return QStringLiteral("за ") + platform::CountOf(daysBefore, platform::kDayForms);
}

QString ReminderRefusal(const QDate &date)
{
    // The same years as YearlyDay accepts, so a date refused here is one that could never fall
    // due. An empty text means the date is accepted.
    if (!date.isValid() || date.year() < kFirstYear || date.year() > kLastYear)
        return QStringLiteral("Напоминания, как и заметки, хранятся для лет с 1 по 9999.");
    return QString();
}
