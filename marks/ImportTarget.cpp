// SPDX-License-Identifier: GPL-3.0-or-later
#include "marks/ImportTarget.h"

#include "marks/MarkFiles.h"
#include "marks/MonthNames.h"
#include "marks/ProductionCalendar.h"
#include "platform/Files.h"
#include "platform/ProfileDocument.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <array>
#include <utility>

namespace {

// The program's own files in the data folder, by name.
const std::array<std::pair<const QString *, DataFileKind>, 7> kOwnFiles = {{
    {&kSettingsFileName, DataFileKind::Settings},
    {&kEventsFileName, DataFileKind::Notes},
    {&kUnrecordedNotesFileName, DataFileKind::Notes},
    {&kShiftsFileName, DataFileKind::Shifts},
    {&kPeriodDaysFileName, DataFileKind::PeriodDays},
    {&kRedDatesFileName, DataFileKind::RedDates},
    {&kRemindersFileName, DataFileKind::Reminders},
}};

// Only folder paths are compared with this; file names are matched without regard to case on every
// platform.
constexpr Qt::CaseSensitivity kPathCase =
#ifdef Q_OS_WIN
    Qt::CaseInsensitive;
#else
    Qt::CaseSensitive;
#endif

// The file as it lies on the disk: links followed where the file or its
// folder is there, else the cleaned absolute path.
QString RealPath(const QString &path)
{
    // canonicalFilePath() gives an empty string for a path that does not exist, so a file still to
    // be created is known by its cleaned absolute path instead.
    const QString real = QFileInfo(path).canonicalFilePath();
    return real.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : real;
}

bool IsYearSection(const QString &name)
{
    // Anchored at both ends: "2024" and "-44" are years, "2024a" is not.
    static const QRegularExpression year(QStringLiteral("^-?[0-9]{1,6}$"));
    return year.match(name).hasMatch();
}

bool IsMonthName(const QString &name)
{
    // The whole name has to match, in any letter case: "апрель" is a month, "Апреля" is not.
    return kMonthNames.contains(name, Qt::CaseInsensitive);
}

// What a key of a year section says the file is.
DataFileKind KindOfYearKey(const QString &key)
{
    // Inside a year section a month name is a key; KindOfSection reads the same word as a section
    // name as RedDates.
    if (IsMonthName(key))
        return DataFileKind::MarkDates;
    // Only the shape is checked, not the calendar. Both patterns are anchored, so "07.01.2024" is
    // a note's date and never passes for the day and month "07.01".
    static const QRegularExpression noteDate(QStringLiteral("^[0-9]{2}\\.[0-9]{2}\\.[0-9]{4}$"));
    static const QRegularExpression dayMonth(QStringLiteral("^[0-9]{2}\\.[0-9]{2}$"));
    if (noteDate.match(key).hasMatch())
        return DataFileKind::Notes;
    if (dayMonth.match(key).hasMatch())
        return DataFileKind::DayNames;
    // "Апрель сокращённые", "Апрель рабочие", "Праздник 07.01", "Перенос 09.01".
    const QStringList words = FoldedText(key).split(QLatin1Char(' '));
    // The words compared here are in lower case with "е" for "ё", so the key has to come out of
    // FoldedText in that form. Exactly two words are needed, and the second is checked by the
    // first: a month takes one of the two list words, a holiday or a transfer takes a date such as
    // "07.01".
    if (words.size() == 2 &&
        ((IsMonthName(words[0]) &&
          (words[1] == QStringLiteral("сокращенные") || words[1] == QStringLiteral("рабочие"))) ||
         ((words[0] == QStringLiteral("праздник") || words[0] == QStringLiteral("перенос")) &&
          dayMonth.match(words[1]).hasMatch())))
        return DataFileKind::Production;
    // One such key is enough for KindOfSection to call its whole section Other.
    return DataFileKind::Other;
}

// Fixed section names are tried first, then month names, then years; only a year section has its
// keys looked at.
DataFileKind KindOfSection(const platform::ProfileDocument &document, const QString &section)
{
    // Digits are required after the word: "kind1" and "Crew12" match, a bare "crew" does not.
    static const QRegularExpression shiftSection(QStringLiteral("^(kind|crew)[0-9]+$"),
                                                 QRegularExpression::CaseInsensitiveOption);
    if (section.compare(QStringLiteral("Settings"), Qt::CaseInsensitive) == 0)
        return DataFileKind::Settings;
    if (section.compare(QStringLiteral("Shifts"), Qt::CaseInsensitive) == 0 ||
        shiftSection.match(section).hasMatch())
        return DataFileKind::Shifts;
    if (IsMonthName(section))
        return DataFileKind::RedDates;
    if (!IsYearSection(section))
        return DataFileKind::Other;
    // The first key of another layout tells the kind; month keys alone make
    // a mark file (a production file's month lists are one too).
    bool production = false;
    // A production key is only remembered, because a later key may still show another layout. With
    // the keys "Апрель", "Праздник 07.01" and "07.01.2024" the first passes, the second sets the
    // flag and the third returns Notes.
    for (const QString &key : document.Keys(section)) {
        const DataFileKind kind = KindOfYearKey(key);
        if (kind == DataFileKind::Production)
            production = true;
        else if (kind != DataFileKind::MarkDates)
            return kind;
    }
    // A year section without keys ends here as MarkDates, so an empty year does not keep a file
    // from being a mark file.
    return production ? DataFileKind::Production : DataFileKind::MarkDates;
}

// What the file is, for the user ("…, в котором программа хранит ...").
QString WhatItHolds(DataFileKind kind)
{
    // There is no default label, so a compiler that warns about unhandled enumerators points out a
    // new kind that has no text. ChooseImportTarget never refuses a file as Missing or MarkDates,
    // and Refusal words Other by itself, so the empty result is not shown.
    switch (kind) {
    case DataFileKind::Settings:
        return QStringLiteral("свои настройки");
    case DataFileKind::Notes:
        return QStringLiteral("заметки");
    case DataFileKind::Shifts:
        return QStringLiteral("график смен");
    case DataFileKind::PeriodDays:
        return QStringLiteral("рабочие дни графика «Период...»");
    case DataFileKind::RedDates:
        return QStringLiteral("красные даты");
    case DataFileKind::DayNames:
        return QStringLiteral("названия импортированных дней");
    case DataFileKind::Reminders:
        return QStringLiteral("напоминания");
    case DataFileKind::Production:
        return QStringLiteral("производственный календарь");
    case DataFileKind::Missing:
    case DataFileKind::MarkDates:
    case DataFileKind::Other:
        break;
    }
    return QString();
}

ImportTargetChoice Refusal(const QString &fileName, DataFileKind kind, bool productionName)
{
    const QString name = QFileInfo(fileName).fileName();
    QString why;
    if (kind == DataFileKind::Other)
        why = QStringLiteral("«%1» — не файл дат (в файле дат разделы — годы, ключи — названия "
                             "месяцев): даты в него не добавляются.")
                  .arg(name);
    else if (kind == DataFileKind::Production && !productionName)
        why = QStringLiteral("«%1» — производственный календарь: дни в него читаются, только когда "
                             "файл называется %2.")
                  .arg(name, kProductionFileName);
    else
        why = QStringLiteral("«%1» — файл, в котором программа хранит %2: даты в него не "
                             "добавляются.")
                  .arg(name, WhatItHolds(kind));
    // This arg() fills the last literal only, since the call binds tighter than the plus. A
    // percent sign in the user's file name, already part of `why`, is therefore not taken for a
    // placeholder.
    return {ImportTargetChoice::Refused,
            why + QStringLiteral("\nВыберите файл дат, например %1, или %2.")
                      .arg(kJobDatesFileName, kProductionFileName)};
}

} // namespace

DataFileKind KindByPlace(const QString &fileName, const QString &dataFolder)
{
    // The resolved path is used so that a link with a harmless name, pointing at a file of the
    // data folder, is judged by its target.
    const QFileInfo real(RealPath(fileName));
    // Tested before the folder, because a names file lies beside its mark file, wherever that is.
    if (real.fileName().endsWith(QStringLiteral("-names.ini"), Qt::CaseInsensitive))
        return DataFileKind::DayNames;
    // absolutePath() is the folder that directly holds the file, so a file in a subfolder of the
    // data folder is not taken for one of the program's.
    if (real.absolutePath().compare(RealPath(dataFolder), kPathCase) != 0)
        return DataFileKind::Missing;
    // jobdates.ini and production.ini are not in the table: they are the files an import may write
    // to, so their content decides.
    for (const auto &[name, kind] : kOwnFiles)
        if (real.fileName().compare(*name, Qt::CaseInsensitive) == 0)
            return kind;
    return DataFileKind::Missing;
}

// PeriodDays and Reminders are never returned from here; those two kinds are told by place alone.
DataFileKind KindByContent(const QString &fileName)
{
    // A file that cannot be read is left to the import, which says so.
    const std::optional<QByteArray> bytes = platform::ReadWholeFile(fileName);
    if (!bytes)
        return DataFileKind::Missing;
    const platform::ProfileDocument document = platform::ProfileDocument::Parse(*bytes);
    // A file of the program's is known by its sections and keys even where
    // hands or a broken disk left other lines in it.
    bool production = false;
    // Both flags wait until all sections are seen, because one telling section outweighs them: an
    // unknown section followed by "Settings" still gives Settings.
    bool other = false;
    for (const QString &section : document.SectionNames()) {
        const DataFileKind kind = KindOfSection(document, section);
        if (kind == DataFileKind::Production)
            production = true;
        else if (kind == DataFileKind::Other)
            other = true;
        else if (kind != DataFileKind::MarkDates)
            return kind;
    }
    // An unknown section or a stray line outranks the production keys, so such a file is refused
    // even under the name production.ini.
    if (other || !document.HoldsProfileLinesOnly())
        return DataFileKind::Other;
    if (production)
        return DataFileKind::Production;
    // No sections and no foreign lines means there is nothing to damage, and the file counts as
    // Missing, like one that is not there.
    return document.SectionNames().isEmpty() ? DataFileKind::Missing : DataFileKind::MarkDates;
}

ImportTargetChoice ChooseImportTarget(const QString &fileName, const QString &dataFolder)
{
    // The name is taken as the user gave it, without following links, while KindByPlace judges the
    // resolved one.
    const bool productionName =
        QFileInfo(fileName).fileName().compare(kProductionFileName, Qt::CaseInsensitive) == 0;
    const DataFileKind place = KindByPlace(fileName, dataFolder);
    // Place has to be asked before content: perioday.ini has the layout of a mark file, so its
    // lines alone would let the import in.
    if (place != DataFileKind::Missing)
        return Refusal(fileName, place, productionName);
    const DataFileKind content = KindByContent(fileName);
    if (productionName) {
        // Its month lists read as a mark file's; any other layout is refused.
        if (content == DataFileKind::Missing || content == DataFileKind::MarkDates ||
            content == DataFileKind::Production)
            return {ImportTargetChoice::Production, QString()};
        return Refusal(fileName, content, productionName);
    }
    // Production content is not accepted here, as the file's name is not production.ini. A new
    // "work.ini" gets MarkFile, while a copy of the production calendar under that name is
    // refused.
    if (content == DataFileKind::Missing || content == DataFileKind::MarkDates)
        return {ImportTargetChoice::MarkFile, QString()};
    return Refusal(fileName, content, productionName);
}
