// SPDX-License-Identifier: GPL-3.0-or-later
#include "marks/ReminderFile.h"

#include "platform/DateText.h"
#include "platform/Profile.h"

#include <QTime>
#include <algorithm>

namespace {

// Turns reminders into sections of an ini file and back. ReadReminders hands each section that has
// entries to ReadSection, which checks every value through the small text parsers and stops at the
// first fault; a faulty section is dropped while the others are still read. WriteReminder uses the
// same key names and layouts, so what it writes passes those checks. DeleteReminder removes only
// keys, and reading therefore takes a section without entries as no reminder.
const QString kTime = QStringLiteral("Time");
const QString kBefore = QStringLiteral("Before");
const QString kYearly = QStringLiteral("Yearly");
const QString kSnoozed = QStringLiteral("Snoozed");
const QString kShown = QStringLiteral("Shown");

// The length is tested first, so the separators can be indexed whatever the text. A well-formed
// date that the calendar lacks, such as 30.02.2027, is then refused by fromString.
std::optional<QDate> DateFromText(const QString &text)
{
    // Only the program's own form: two digits, two digits, four digits.
    if (text.size() != 10 || text[2] != u'.' || text[5] != u'.')
        return std::nullopt;
    const QDate date = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return std::nullopt;
    return date;
}

std::optional<int> MinuteFromText(const QString &text)
{
    const QTime time = QTime::fromString(text, QStringLiteral("HH:mm"));
    // The length check holds the text to two digits for the hour and two for the minute. "09:10"
    // gives 9 * 60 + 10 = 550, and the result is always within 0..1439.
    if (!time.isValid() || text.size() != 5)
        return std::nullopt;
    return time.hour() * 60 + time.minute();
}

QString MinuteText(int minuteOfDay)
{
    // Needs a minute within 0..1439: 550 gives hour 9 and minute 10. Beyond that range QTime is
    // invalid and the text comes out empty.
    return QTime(minuteOfDay / 60, minuteOfDay % 60).toString(QStringLiteral("HH:mm"));
}

// Reads one section into `reminder`; the first fault found, or empty.
QString ReadSection(const QString &section, const std::vector<std::pair<QString, QString>> &entries,
                    Reminder &reminder)
{
    const std::optional<QDate> date = DateFromText(section);
    if (!date)
        return QStringLiteral("[%1]: не дата дд.мм.гггг годов 1–9999").arg(section);
    reminder.date = *date;
    bool hasTime = false;
    for (const auto &[key, value] : entries) {
        // Prepared for each entry so that every fault below names its section, key and value. On a
        // fault `reminder` is left half filled, and the caller must discard it.
        const QString fault = QStringLiteral("[%1] %2=%3: ").arg(section, key, value);
        if (key.compare(kTime, Qt::CaseInsensitive) == 0) {
            const std::optional<int> minute = MinuteFromText(value);
            if (!minute)
                return fault + QStringLiteral("время пишется как 09:00");
            reminder.minuteOfDay = *minute;
            hasTime = true;
        } else if (key.compare(kBefore, Qt::CaseInsensitive) == 0) {
            bool ok = false;
            const int days = value.toInt(&ok);
            if (!ok || days < 0 || days > kMaxDaysBefore)
                return fault + QStringLiteral("число дней от 0 до %1").arg(kMaxDaysBefore);
            reminder.daysBefore = days;
        } else if (key.compare(kYearly, Qt::CaseInsensitive) == 0) {
            if (value != u'0' && value != u'1')
                return fault + QStringLiteral("0 или 1");
            reminder.yearly = value == u'1';
        } else if (key.compare(kSnoozed, Qt::CaseInsensitive) == 0 ||
                   key.compare(kShown, Qt::CaseInsensitive) == 0) {
            // An empty value leaves the field unset, which is how WriteReminder stores a reminder
            // not put off or not yet shown; anything else must parse whole.
            std::optional<WallMinute> minute;
            if (!value.isEmpty()) {
                minute = WallMinuteFromText(value);
                if (!minute)
                    return fault + QStringLiteral("дата и время пишутся как 04.01.2027 09:00");
            }
            (key.compare(kShown, Qt::CaseInsensitive) == 0 ? reminder.shownUpTo
                                                           : reminder.snoozedUntil) = minute;
        } else {
            return fault + QStringLiteral("неизвестный ключ");
        }
    }
    // Only the time is required. The other keys may be missing, and their fields then keep the
    // defaults of Reminder.
    if (!hasTime)
        return QStringLiteral("[%1]: нет времени (Time=09:00)").arg(section);
    return QString();
}

} // namespace

QString WallMinuteText(WallMinute minute)
{
    return platform::DateToText(DateOfWallMinute(minute)) + u' ' + MinuteText(MinuteOfDay(minute));
}

std::optional<WallMinute> WallMinuteFromText(const QString &text)
{
    // left() accepts a short text, so the total length can be checked afterwards: ten characters
    // of date, a space and five of time make 16.
    const std::optional<QDate> date = DateFromText(text.left(10));
    if (!date || text.size() != 16 || text[10] != u' ')
        return std::nullopt;
    const std::optional<int> minute = MinuteFromText(text.mid(11));
    if (!minute)
        return std::nullopt;
    return WallMinuteOf(*date, *minute);
}

RemindersRead ReadReminders(const QString &fileName)
{
    RemindersRead read;
    for (const QString &section : platform::GetPrivateProfileSectionNames(fileName)) {
        const auto entries = platform::GetPrivateProfileEntries(section, fileName);
        if (entries.empty())
            continue; // a reminder deleted: its section's line stays
        Reminder reminder;
        const QString fault = ReadSection(section, entries, reminder);
        if (!fault.isEmpty()) {
            // Only the first fault of the file is kept for the message, but reading goes on, so
            // one bad section does not cost the user the remaining reminders.
            if (read.damage.isEmpty())
                read.damage = fault;
            continue;
        }
        read.reminders.push_back(reminder);
    }
    std::sort(read.reminders.begin(), read.reminders.end(),
              [](const Reminder &a, const Reminder &b) { return a.date < b.date; });
    return read;
}

bool WriteReminder(const QString &fileName, const Reminder &reminder)
{
    // The date is the section's name, so a reminder saved under a new date gets a new section; the
    // one under its former date stays until DeleteReminder is called for it.
    const QString section = platform::DateToText(reminder.date);
    // An unset minute is written as an empty value, not left out, so that it replaces an earlier
    // one; otherwise a snooze that is over would come back at the next read.
    auto minuteOrEmpty = [](const std::optional<WallMinute> &minute) {
        return minute ? WallMinuteText(*minute) : QString();
    };
    return platform::WritePrivateProfileStrings(
        {{section, kTime, MinuteText(reminder.minuteOfDay)},
         {section, kBefore, QString::number(reminder.daysBefore)},
         {section, kYearly, reminder.yearly ? QStringLiteral("1") : QStringLiteral("0")},
         {section, kSnoozed, minuteOrEmpty(reminder.snoozedUntil)},
         {section, kShown, minuteOrEmpty(reminder.shownUpTo)}},
        fileName);
}

bool DeleteReminder(const QString &fileName, const QDate &date)
{
    const QString section = platform::DateToText(date);
    bool written = true;
    // The deletion stands before `&& written`, so the remaining keys are still tried after one
    // fails. With no entries the loop does nothing and the result is true.
    for (const auto &[key, value] : platform::GetPrivateProfileEntries(section, fileName))
        written = platform::DeletePrivateProfileKey(section, key, fileName) && written;
    return written;
}
