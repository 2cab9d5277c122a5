// SPDX-License-Identifier: GPL-3.0-or-later
#include "marks/ProductionImport.h"

#include "marks/ICalendarFormat.h"
#include "marks/ProductionFormats.h"
#include "marks/StringR.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Profile.h"
#include "platform/ProfileCache.h"
#include "platform/ProfileDocument.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <map>
#include <set>

namespace {

// The kind a summary's first word names ("Рабочая суббота вместо выходного
// 3 января" is a working day, whatever words follow); nothing when the
// first word names none ("День России (выходной)").
std::optional<ProductionMarkKind> LeadingKind(const QString &folded)
{
    // `\W*` steps over an opening quote or bracket. Without the Unicode option `\w` would match no
    // Cyrillic letter, and the captured word would be empty.
    static const QRegularExpression firstWord(QStringLiteral("^\\W*(\\w+)"),
                                              QRegularExpression::UseUnicodePropertiesOption);
    const QString word = firstWord.match(folded).captured(1);
    // The stems are lower case, so the text must come folded. A stem covers the endings: "рабоч"
    // fits both "рабочий" and "рабочая".
    const auto starts = [&](const char *stem) { return word.startsWith(QString::fromUtf8(stem)); };
    if (starts("сокращ") || starts("предпраздн"))
        return ProductionMarkKind::Shortened;
    // "Нерабочий" does not begin with this stem, so the order of these tests is free, unlike the
    // order of the searches inside the text in ProductionKindOfSummary.
    if (starts("рабоч"))
        return ProductionMarkKind::WorkingWeekend;
    if (starts("выходн") || starts("нерабоч") || starts("праздн") || starts("перенес") ||
        starts("каникул"))
        return ProductionMarkKind::DayOff;
    return std::nullopt;
}

} // namespace

std::optional<std::vector<NamedDay>> ParseICalendarNamedDays(const QByteArray &bytes,
                                                             QString *error,
                                                             const ImportProgress &progress,
                                                             bool *cancelled)
{
    // One reading of the whole file, within one budget, each event's days
    // kept with its summary.
    const std::optional<CalendarDays> read = ParseICalendarDays(bytes, error, progress, true);
    // Written on failure and success too, so the caller's flag never keeps an older value.
    if (cancelled != nullptr)
        *cancelled = read && read->cancelled;
    // Both cases return nothing; only `cancelled` tells a stop from a file that could not be read.
    if (!read || read->cancelled)
        return std::nullopt;
    std::vector<NamedDay> named;
    // A day covered by two events appears twice, once with each summary; joining or replacing is
    // left to the users of the list.
    for (const EventOwnDays &event : read->byEvent) {
        const QString summary = CleanName(event.summary);
        for (const QDate &day : event.days)
            named.push_back({day, summary});
    }
    return named;
}

std::optional<ProductionMarkKind> ProductionKindOfSummary(const QString &summary, QString *holiday)
{
    const QString folded = FoldedText(summary);
    // A summary that begins with its kind is that kind ("Рабочий день
    // (перенос выходного)"); else any word of a kind in it decides.
    std::optional<ProductionMarkKind> kind = LeadingKind(folded);
    if (!kind) {
        // The order matters, as these stems are sought anywhere: "предпраздничный" contains
        // "праздн", so shortened days are tested before days off.
        if (folded.contains(QStringLiteral("сокращ")) ||
            folded.contains(QStringLiteral("предпраздн")))
            kind = ProductionMarkKind::Shortened;
        else if (folded.contains(QStringLiteral("нерабоч")) ||
                 folded.contains(QStringLiteral("выходн")) ||
                 folded.contains(QStringLiteral("праздн")) ||
                 folded.contains(QStringLiteral("каникул")))
            kind = ProductionMarkKind::DayOff;
        else if (folded.contains(QStringLiteral("рабоч")))
            kind = ProductionMarkKind::WorkingWeekend;
    }
    if (holiday != nullptr) {
        // Emptied first, so the caller gets no leftover text when the kind is not a day off.
        holiday->clear();
        if (kind == ProductionMarkKind::DayOff) {
            // The words that only say the kind, with "день" after them.
            static const QRegularExpression kindWords(
                QStringLiteral("((перенес[её]нный|нерабочий|праздничный|выходной)\\s*)+(день)?"),
                QRegularExpression::CaseInsensitiveOption |
                    QRegularExpression::UseUnicodePropertiesOption);
            static const QRegularExpression edges(
                QStringLiteral("^[\\s:;,.()\\-–—]+|[\\s:;,.(\\-–—]+$"));
            static const QRegularExpression emptyBrackets(QStringLiteral("\\(\\s*\\)"));
            // "Выходной: День России" loses its first word, then the colon and blank at the edge,
            // leaving "День России". "День России (выходной)" first becomes "День России ()" and
            // then loses the empty brackets. The unfolded summary is used so that the name keeps
            // its capitals.
            QString rest = summary;
            rest.remove(kindWords).remove(emptyBrackets).remove(edges);
            *holiday = rest.simplified();
        }
    }
    return kind;
}

ProductionImportOutcome ImportProductionICalendar(const QString &icsFile,
                                                  const QString &productionFile,
                                                  const ImportProgress &progress)
{
    ProductionImportOutcome outcome;
    const QString shownName = QDir::toNativeSeparators(icsFile);
    // The messages are those of the import into a mark file.
    const std::optional<QByteArray> bytes = platform::ReadWholeFile(icsFile);
    QString why;
    // `named` is empty after an unreadable file, a wrong format or a stop alike. The stop is
    // therefore tested first, and `bytes` then picks between the two messages.
    const std::optional<std::vector<NamedDay>> named =
        bytes ? ParseICalendarNamedDays(*bytes, &why, progress, &outcome.cancelled) : std::nullopt;
    if (outcome.cancelled)
        return outcome; // nothing was written
    if (!named) {
        outcome.error =
            bytes ? QStringLiteral("Файл %1 не является файлом iCalendar.\n%2").arg(shownName, why)
                  : QStringLiteral("Не удалось прочесть файл %1.").arg(shownName);
        return outcome;
    }
    std::map<int, std::map<QDate, ProductionMark>> imported;
    for (const NamedDay &day : *named) {
        QString holiday;
        const std::optional<ProductionMarkKind> kind = ProductionKindOfSummary(day.name, &holiday);
        // Qt counts Monday as 1 and Sunday as 7, so a working day is taken only on a Saturday or
        // Sunday.
        if (!kind || (kind == ProductionMarkKind::WorkingWeekend && day.day.dayOfWeek() <= 5)) {
            ++outcome.skipped;
            continue;
        }
        // A later event on the same date replaces the earlier mark, whichever kind is stronger,
        // unlike AddMark in the reading of published files.
        imported[day.day.year()][day.day] = {day.day, *kind, {}, holiday};
    }
    if (imported.empty()) {
        outcome.error =
            QStringLiteral("В файле %1 нет дней производственного календаря.").arg(shownName);
        return outcome;
    }

    const std::shared_ptr<const platform::ProfileDocument> document =
        platform::CurrentProfileDocument(productionFile);
    // Without a document the merge starts from no marks, and the import alone fills the file.
    const ProductionMarks existing = document ? ReadProductionMarks(*document) : ProductionMarks();
    std::vector<platform::ProfileValue> values;
    std::vector<platform::ProfileValue> stale;
    for (const auto &[year, days] : imported) {
        std::map<QDate, ProductionMark> merged;
        std::vector<platform::ProfileValue> before;
        // The year's held marks go in first, so dates the import does not name survive the
        // rewriting of the year's values.
        if (const auto found = existing.find(year); found != existing.end()) {
            for (const ProductionMark &mark : found->second)
                merged[mark.date] = mark;
            before = ProductionValues(year, found->second);
        }
        for (const auto &[date, mark] : days) {
            // A date new to the year gets a default mark with no name and no move, so there is
            // nothing to carry over for it.
            ProductionMark &into = merged[date];
            // A name or a move the file knows stays when the import has none.
            const QString holiday =
                mark.holiday.isEmpty() && into.kind == mark.kind ? into.holiday : mark.holiday;
            // The import brings no moves of its own, so this keeps a held one, but only while the
            // kind stays: a move of a former day off means nothing on a working day.
            const QDate movedFrom = into.kind == mark.kind ? into.movedFrom : QDate();
            into = {date, mark.kind, movedFrom, holiday};
            // Counts dates, not events, because `days` holds each date once.
            ++outcome.days;
        }
        std::vector<ProductionMark> marks;
        for (const auto &entry : merged)
            marks.push_back(entry.second);
        const std::vector<platform::ProfileValue> after = ProductionValues(year, marks);
        // A key written before and absent from the new values is stale. If the last shortened day
        // of a year becomes a day off, the old entry would otherwise remain and still name that
        // date. Folding keeps a difference in letter case from making a key look stale.
        std::set<QString> keys;
        for (const platform::ProfileValue &value : after)
            keys.insert(FoldedText(value.key));
        for (const platform::ProfileValue &value : before)
            if (!keys.contains(FoldedText(value.key)))
                stale.push_back(value);
        values.insert(values.end(), after.begin(), after.end());
    }
    // Lists a day left are removed first; then the file is rewritten once.
    for (const platform::ProfileValue &value : stale)
        if (!platform::DeletePrivateProfileKey(value.section, value.key, productionFile))
            throw platform::IniWriteError(QDir::toNativeSeparators(productionFile));
    if (!platform::WritePrivateProfileStrings(values, productionFile))
        throw platform::IniWriteError(QDir::toNativeSeparators(productionFile));
    outcome.ok = true;
    return outcome;
}

QString DayNamesFileFor(const QString &markFile)
{
    // completeBaseName() cuts only the last suffix: "jobs.old.ini" gives "jobs.old-names.ini".
    const QFileInfo info(markFile);
    return JoinPath(QDir::toNativeSeparators(info.path()),
                    info.completeBaseName() + QStringLiteral("-names.ini"));
}

bool WriteDayNames(const QString &namesFile, const std::vector<NamedDay> &days)
{
    const QString separator = QStringLiteral("; ");
    // The names each day will hold, starting from what the file holds.
    std::map<QDate, QStringList> names;
    for (const NamedDay &day : days) {
        if (!day.day.isValid() || CleanName(day.name).isEmpty())
            continue;
        // The file is read only when a day first turns up; its further names join the list in
        // memory, so several events on one day end in one value.
        auto [entry, added] = names.try_emplace(day.day);
        if (added) {
            const QString held = ReadDayName(namesFile, day.day);
            // Splitting an empty string would give a list with one empty name, and the value would
            // then begin with the separator.
            if (!held.isEmpty())
                entry->second = held.split(separator);
        }
        const QString name = CleanName(day.name); // no control character in the file
        // Whole names are compared, with regard to case, so "День" is still added beside "День
        // России".
        if (!entry->second.contains(name))
            entry->second.append(name);
    }
    std::vector<platform::ProfileValue> values;
    for (const auto &[date, list] : names)
        values.push_back({QString::number(date.year()), DayMonthKey(date), list.join(separator)});
    // With no usable name there is nothing to write: that counts as success and leaves the file
    // alone.
    return values.empty() || platform::WritePrivateProfileStrings(values, namesFile);
}

QString ReadDayName(const QString &namesFile, const QDate &day)
{
    // Section and key must be built as WriteDayNames builds them, or stored names would not be
    // found.
    return ReadIniValue(namesFile, QString::number(day.year()), DayMonthKey(day));
}
