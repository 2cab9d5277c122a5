// SPDX-License-Identifier: GPL-3.0-or-later
#include "marks/ICalendarImport.h"

#include "marks/DayListItems.h"
#include "marks/ICalendarFormat.h"
#include "marks/MonthNames.h"
#include "marks/StringR.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Plural.h"
#include "platform/Profile.h"
#include "platform/ProfileCache.h"

#include <QDir>
#include <QFile>
#include <map>
#include <utility>

namespace {

// The days of one month of one year: (year, month 1..12) -> day numbers.
using MonthDays = std::map<std::pair<int, int>, std::set<int>>;

// Groups the days by mark-file list: 31 January and 1 February 2024 become {2024, 1} -> {31} and
// {2024, 2} -> {1}. The map holds each year and month once, so the import visits no list twice.
MonthDays ByMonth(const std::vector<QDate> &days)
{
    MonthDays months;
    for (const QDate &day : days)
        months[{day.year(), day.month()}].insert(day.day());
    return months;
}

} // namespace

// Splits the old items into day numbers and other text, then inserts the new days and counts those
// the set did not hold. Items 5, x, 3, x with days {3, 10} give 3, 5, 10, x and one new day.
QString MergeDayList(const QString &existing, const std::set<int> &days, int *added)
{
    std::set<int> numbers;
    QStringList others;
    for (const QString &item : DayListItems(existing)) {
        // Zero means the item names no day cell; such text is kept once, in order of first
        // appearance.
        if (const int day = CellDay(item))
            numbers.insert(day);
        else if (!others.contains(item))
            others.append(item);
    }
    int newDays = 0;
    for (int day : days)
        newDays += numbers.insert(day).second ? 1 : 0;
    // Set before the early return, so the caller gets 0 for an unchanged list too.
    if (added != nullptr)
        *added = newDays;
    // Without a new day even the order and repeats of the old list stay untouched.
    if (newDays == 0)
        return existing;
    QStringList items;
    for (int day : numbers)
        items.append(QString::number(day));
    items.append(others);
    return JoinList(&items, QLatin1Char(','));
}

QString CutShortMessage(const QStringList &names)
{
    if (names.isEmpty())
        return QString();
    constexpr int kNamed = 5;
    QStringList quoted;
    for (const QString &name : names.mid(0, kNamed))
        quoted.append(QStringLiteral("«%1»").arg(name));
    QString text = QStringLiteral("Прочитаны не полностью (слишком много повторений или дней): %1")
                       .arg(quoted.join(QStringLiteral(", ")));
    // Appended separately, so a "%1" inside an event name is not taken for a placeholder. Seven
    // names give five quoted and 2 counted.
    if (names.size() > kNamed)
        text += QStringLiteral(" и ещё %1").arg(names.size() - kNamed);
    return text + QLatin1Char('.');
}

ImportOutcome ImportICalendar(const QString &icsFile, const QString &markFile,
                              const ImportProgress &progress)
{
    ImportOutcome outcome;
    const QString shownName = QDir::toNativeSeparators(icsFile);
    const std::optional<QByteArray> bytes = platform::ReadWholeFile(icsFile);
    if (!bytes) {
        outcome.error = QStringLiteral("Не удалось прочесть файл %1.").arg(shownName);
        return outcome;
    }
    QString why;
    const std::optional<CalendarDays> parsed = ParseICalendarDays(*bytes, &why, progress);
    if (!parsed) {
        outcome.error =
            QStringLiteral("Файл %1 не является файлом iCalendar.\n%2").arg(shownName, why);
        return outcome;
    }
    // Checked before any other field, which a cancelled reading leaves meaningless; `ok` stays
    // false and `error` empty.
    if (parsed->cancelled) {
        outcome.cancelled = true;
        return outcome;
    }
    // Copied before the check for no days, so that failure still carries these notes.
    outcome.cutShort = parsed->cutShort;
    outcome.horizonYear = parsed->horizonYear;
    if (parsed->days.empty()) {
        outcome.error =
            QStringLiteral("В файле %1 нет событий с датами от 1 до 9999 года.").arg(shownName);
        return outcome;
    }

    // Comes after every early return, so a failed or cancelled import creates no mark file.
    if (!platform::FileExists(markFile))
        platform::CreateEmptyFile(markFile);
    std::vector<platform::ProfileValue> changes;
    // The file is parsed once for the thousands of lists a long event gives.
    const platform::ProfileReadScope oneRead;
    for (const auto &[yearMonth, days] : ByMonth(parsed->days)) {
        // Years 1..9999 are stored as they are (only years before 1 shift).
        const QString section = QString::number(yearMonth.first);
        const QString &key = kMonthNames[yearMonth.second - 1];
        // Reads the file as it was before the import; the pending `changes` cannot matter, as each
        // list comes up once.
        const QString existing = ReadIniValue(markFile, section, key);
        int added = 0;
        const QString merged = MergeDayList(existing, days, &added);
        if (added > 0)
            changes.push_back({section, key, merged});
        outcome.added += added;
    }
    // One rewrite of the file for all lists: hundreds of months are common.
    if (!changes.empty() && !platform::WritePrivateProfileStrings(changes, markFile))
        throw platform::IniWriteError(QDir::toNativeSeparators(markFile));
    // Reached only once any needed write has succeeded; importing the same days again also ends
    // here, with `added` 0.
    outcome.ok = true;
    outcome.days = int(parsed->days.size());
    outcome.leftOut = parsed->leftOut;
    return outcome;
}

QString HorizonMessage(int horizonYear)
{
    // Zero is the mark for no recurrence cut at the horizon.
    if (horizonYear <= 0)
        return {};
    return QStringLiteral("Повторы без конца прочитаны на %1 вперёд, до %2 года.")
        .arg(platform::CountOf(kRecurrenceYears, platform::kYearForms))
        .arg(horizonYear);
}
