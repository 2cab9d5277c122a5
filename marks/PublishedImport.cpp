// SPDX-License-Identifier: GPL-3.0-or-later
#include "marks/PublishedImport.h"

#include "marks/StringR.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Plural.h"
#include "platform/Profile.h"
#include "platform/ProfileCache.h"
#include "platform/ProfileDocument.h"

#include <QDir>
#include <map>
#include <set>

namespace {

// Brings published calendar files into the per-country decree files of a data folder. The bytes
// are recognised and parsed into years, each year is compared with what the folder holds, and the
// accepted ones replace the stored years whole. Reading, parsing and the question about replacing
// come before the first write, so a bad input file leaves the folder as it was. A year carries its
// country along the whole way, and that decides which file it is compared with and written to.
QString ProductionFileIn(const QString &dataFolder, ProductionCountry country)
{
    return JoinPath(dataFolder, ProductionFileNameOf(country));
}

} // namespace

PublishedYears ReadPublishedFiles(const std::vector<PublishedFile> &files,
                                  ProductionCountry country)
{
    // Keyed by country and year, so of two files giving the same year the later one wins, and the
    // result comes out ordered by country and then by year.
    std::map<std::pair<ProductionCountry, int>, PublishedYear> years;
    for (const PublishedFile &file : files) {
        PublishedCalendar read;
        switch (PublishedFormOf(file.bytes)) {
        case PublishedForm::Xml:
            read = ParseXmlCalendar(file.bytes);
            break;
        case PublishedForm::Json:
            read = ParseJsonCalendar(file.bytes);
            break;
        // iCalendar is recognised but refused here along with unknown content: this path takes
        // only XML and JSON.
        case PublishedForm::ICalendar:
        case PublishedForm::Unknown:
            read.error = QStringLiteral("это не производственный календарь в XML или JSON");
            break;
        }
        // One unreadable file drops the years of all the others, so the caller gets either
        // everything or an error.
        if (!read.error.isEmpty())
            return {{},
                    QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file.name), read.error)};
        for (PublishedYear &year : read.years) {
            // The caller's country fills in only for a file that names none; a country the file
            // names takes precedence.
            if (!year.country)
                year.country = country;
            // std::move only casts here, so the key is still read from `year` before the
            // assignment takes its contents.
            years[{*year.country, year.year}] = std::move(year);
        }
    }
    PublishedYears result;
    for (auto &entry : years)
        result.years.push_back(std::move(entry.second));
    return result;
}

// ImportPublishedFiles also uses this text to recognise a declined year, so it must differ for
// each pair of country and year: "2027" for Russia, "2027, Беларусь" for Belarus.
QString PublishedYearName(const PublishedYear &year)
{
    const ProductionCountry country = year.country.value_or(ProductionCountry::Russia);
    QString name = QString::number(year.year);
    if (country != ProductionCountry::Russia)
        name += QStringLiteral(", ") + CountryName(country);
    return name;
}

QString PublishedYearSummary(const PublishedYear &year)
{
    const ProductionCountry country = year.country.value_or(ProductionCountry::Russia);
    // A calendar of this one year is built just for counting, so the figures describe the file
    // read and not what the data folder holds.
    const ProductionCalendar calendar({{year.year, year.marks}}, country);
    const WorkNorm norm = calendar.Norm(QDate(year.year, 1, 1), QDate(year.year, 12, 31));
    return QStringLiteral("%1: %2, %3; норма %4 ч")
        .arg(PublishedYearName(year),
             platform::CountOf(norm.daysOff, {u"выходной", u"выходных", u"выходных"}),
             platform::CountOf(norm.shortenedDays,
                               {u"сокращённый день", u"сокращённых дня", u"сокращённых дней"}),
             HoursText(norm.HoursTenths(40)));
}

bool ReplacesHeldYear(const QString &dataFolder, const PublishedYear &year)
{
    const ProductionCountry country = year.country.value_or(ProductionCountry::Russia);
    const auto held = CurrentProductionCalendar(ProductionFileIn(dataFolder, country), country);
    // A year without a held decree has nothing to replace, so it never leads to a question.
    if (!held->HasDecree(year.year))
        return false;
    const ProductionCalendar read({{year.year, year.marks}}, country);
    // The two calendars are compared by what they answer for each day, not by their stored lists;
    // the first difference in kind, name or origin decides. Importing the same year again thus
    // asks nothing.
    for (QDate day(year.year, 1, 1); day.year() == year.year; day = day.addDays(1)) {
        const ProductionDay was = held->Day(day);
        const ProductionDay now = read.Day(day);
        if (was.kind != now.kind || was.holiday != now.holiday || was.movedFrom != now.movedFrom)
            return true;
    }
    return false;
}

void StorePublishedYears(const QString &dataFolder, const std::vector<PublishedYear> &years)
{
    // Grouped because each country has a file of its own. The pointers refer into `years`, which
    // must stay unchanged until the loop below is done.
    std::map<ProductionCountry, std::vector<const PublishedYear *>> byCountry;
    for (const PublishedYear &year : years)
        byCountry[year.country.value_or(ProductionCountry::Russia)].push_back(&year);
    for (const auto &[country, ofCountry] : byCountry) {
        const QString file = ProductionFileIn(dataFolder, country);
        const std::shared_ptr<const platform::ProfileDocument> document =
            platform::CurrentProfileDocument(file);
        std::vector<platform::ProfileValue> values;
        std::vector<std::pair<QString, QString>> stale;
        for (const PublishedYear *year : ofCountry) {
            const std::vector<platform::ProfileValue> after =
                ProductionValues(year->year, year->marks);
            std::set<QString> keys;
            for (const platform::ProfileValue &value : after)
                keys.insert(FoldedText(value.key));
            // The year is replaced whole: what the file held of it besides goes.
            const QString section = QString::number(year->year);
            // Without a document there are no old keys to clear. Otherwise the keys of this year's
            // section that the new values lack are noted; sections of other years are not touched.
            if (document)
                for (const QString &key : document->Keys(section))
                    if (!keys.contains(FoldedText(key)))
                        stale.emplace_back(section, key);
            values.insert(values.end(), after.begin(), after.end());
        }
        for (const auto &[section, key] : stale)
            if (!platform::DeletePrivateProfileKey(section, key, file))
                throw platform::IniWriteError(QDir::toNativeSeparators(file));
        // The values of all the country's years go out in one call. Years without values skip it,
        // though their stale keys are already removed.
        if (!values.empty() && !platform::WritePrivateProfileStrings(values, file))
            throw platform::IniWriteError(QDir::toNativeSeparators(file));
    }
}

PublishedImportOutcome
ImportPublishedFiles(const QStringList &fileNames, const QString &dataFolder,
                     ProductionCountry country,
                     const std::function<bool(const QStringList &years)> &replaceYears)
{
    PublishedImportOutcome outcome;
    std::vector<PublishedFile> files;
    for (const QString &name : fileNames) {
        const std::optional<QByteArray> bytes = platform::ReadWholeFile(name);
        if (!bytes) {
            outcome.message =
                QStringLiteral("Не удалось прочесть файл %1.").arg(QDir::toNativeSeparators(name));
            return outcome;
        }
        files.push_back({name, *bytes});
    }
    PublishedYears read = ReadPublishedFiles(files, country);
    if (!read.error.isEmpty()) {
        outcome.message = QStringLiteral("Ничего не записано: файл не прочитан.\n") + read.error;
        return outcome;
    }
    QStringList held;
    for (const PublishedYear &year : read.years)
        if (ReplacesHeldYear(dataFolder, year))
            held << PublishedYearName(year);
    // The question is asked at most once, for all differing years together, and not at all when
    // there are none; the answer holds for each of them.
    const bool replace = held.isEmpty() || replaceYears(held);
    QStringList lines;
    for (PublishedYear &year : read.years) {
        // Must precede the move into `stored`, which takes the marks the summary is counted from.
        const QString summary = PublishedYearSummary(year);
        if (!replace && held.contains(PublishedYearName(year))) {
            lines << summary + QStringLiteral(" (не заменён)");
            continue;
        }
        lines << summary;
        outcome.stored.push_back(std::move(year));
    }
    // If each year was declined, this gets an empty list and writes nothing, and the outcome is
    // still ok with the declined years marked in the message.
    StorePublishedYears(dataFolder, outcome.stored);
    outcome.ok = true;
    outcome.message = QStringLiteral("Прочитано:\n") + lines.join(QLatin1Char('\n'));
    return outcome;
}
