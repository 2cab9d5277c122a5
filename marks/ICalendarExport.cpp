// SPDX-License-Identifier: GPL-3.0-or-later
#include "marks/ICalendarExport.h"

#include "marks/DayListItems.h"
#include "marks/MarkFiles.h"
#include "marks/MonthNames.h"
#include "marks/RedDateLists.h"
#include "marks/StringR.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/IniFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRegularExpression>
#include <set>

namespace {

// The first year of the yearly red dates: a leap year, so that 29 February
// has a first occurrence.
constexpr int kRedDatesYear = 2000;

// A UID made of the item's identity only (which file, which section and
// key, which day), so that the same item gives the same UID every time.
QString StableUid(const QStringList &identity)
{
    const QByteArray hash = QCryptographicHash::hash(identity.join(QLatin1Char('\x1F')).toUtf8(),
                                                     QCryptographicHash::Sha1);
    return QString::fromLatin1(hash.toHex()) + QStringLiteral("@orvalen");
}

QString FirstLine(const QString &text)
{
    const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    return end < 0 ? text : text.left(end);
}

void Append(ExportEvents &into, ExportEvents &&from)
{
    into.events.insert(into.events.end(), std::make_move_iterator(from.events.begin()),
                       std::make_move_iterator(from.events.end()));
    into.leftOut += from.leftOut;
}

} // namespace

ExportEvents NoteEvents(const std::vector<NoteItem> &notes)
{
    ExportEvents out;
    for (const NoteItem &note : notes) {
        if (note.text.isEmpty())
            continue;
        const QDate day = QDate::fromString(note.key, QStringLiteral("dd.MM.yyyy"));
        if (!day.isValid() || day.year() < 1 || day.year() > 9999) {
            ++out.leftOut;
            continue;
        }
        CalendarEvent event;
        event.uid = StableUid({kEventsFileName, note.section, note.key});
        event.day = day;
        event.summary = FirstLine(note.text);
        event.description = note.text;
        out.events.push_back(std::move(event));
    }
    return out;
}

ExportEvents RedDateEvents(const QString &redDatesFile)
{
    ExportEvents out;
    for (int month = 0; month < kMonthNames.size(); ++month) {
        for (int colour = 0; colour < kRedDateColourNames.size(); ++colour) {
            const QString key = RedDatesKey(colour);
            std::set<int> seen;
            for (const QString &item :
                 DayListItems(ReadIniValue(redDatesFile, kMonthNames[month], key))) {
                const QDate day(kRedDatesYear, month + 1, CellDay(item));
                if (!day.isValid()) {
                    ++out.leftOut;
                    continue;
                }
                if (!seen.insert(day.day()).second)
                    continue; // listed twice: one event
                CalendarEvent event;
                event.uid = StableUid(
                    {kRedDatesFileName, kMonthNames[month], key, QString::number(day.day())});
                event.day = day;
                event.yearly = true;
                event.summary = kRedDateColourNames[colour];
                out.events.push_back(std::move(event));
            }
        }
    }
    return out;
}

ExportEvents JobDateEvents(const QString &jobDatesFile)
{
    ExportEvents out;
    const QStringList sections = TIniFile(jobDatesFile).ReadSections();
    for (const QString &section : sections) {
        bool isYear = false;
        const int storedYear = section.toInt(&isYear);
        if (!isYear || QString::number(storedYear) != section)
            continue; // not a year section: the program never paints it
        for (int month = 0; month < kMonthNames.size(); ++month) {
            std::set<int> seen;
            for (const QString &item :
                 DayListItems(ReadIniValue(jobDatesFile, section, kMonthNames[month]))) {
                // A stored year of 1..9999 is that year; 0 and below lie
                // before the year 1.
                const QDate day = storedYear >= 1 && storedYear <= 9999
                                      ? QDate(storedYear, month + 1, CellDay(item))
                                      : QDate();
                if (!day.isValid()) {
                    ++out.leftOut;
                    continue;
                }
                if (!seen.insert(day.day()).second)
                    continue;
                CalendarEvent event;
                event.uid = StableUid(
                    {kJobDatesFileName, section, kMonthNames[month], QString::number(day.day())});
                event.day = day;
                event.summary = QStringLiteral("Помеченный день");
                out.events.push_back(std::move(event));
            }
        }
    }
    return out;
}

ExportCount ExportICalendar(const QString &icsFile, const std::vector<NoteItem> &notes,
                            const QString &redDatesFile, const QString &jobDatesFile,
                            const QDateTime &stamp)
{
    ExportEvents all = NoteEvents(notes);
    Append(all, RedDateEvents(redDatesFile));
    Append(all, JobDateEvents(jobDatesFile));

    int unwritable = 0;
    const QByteArray bytes = FormatICalendar(all.events, stamp, &unwritable);
    // The same safe replacement as every other file the program writes: a
    // full disk leaves the old file, never a cut one.
    if (!platform::ReplaceFileContent(icsFile, bytes))
        throw platform::FileCreateError(QDir::toNativeSeparators(icsFile));
    return {int(all.events.size()) - unwritable, all.leftOut + unwritable};
}
