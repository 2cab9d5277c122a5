// SPDX-License-Identifier: GPL-3.0-or-later
#include "marks/ICalendarExport.h"

#include "marks/ProductionCalendar.h"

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
#include <QRandomGenerator>
#include <QRegularExpression>
#include <array>
#include <set>

namespace {

// The first year of the yearly red dates: a leap year, so that 29 February
// has a first occurrence.
constexpr int kRedDatesYear = 2000;

// Where the user's random part is kept. With another section or key name ExportUidPart finds
// nothing, draws a new part, and every later export gives new UIDs.
const QString kSettingsSection = QStringLiteral("Settings");
const QString kUidPartKey = QStringLiteral("ICalendarUid");

// A UID made of the user's random part and the item's identity (which file,
// which section and key, which day), so that the same item gives the same
// UID every time, and another user's the same item another.
QString StableUid(const QString &uidPart, const QStringList &identity)
{
    // The separator keeps neighbouring fields apart: "1" and "23" hash differently from "12" and
    // "3". The order and spelling of the fields count too, so changing either changes the UID of
    // every item.
    const QByteArray hash = QCryptographicHash::hash(
        (QStringList{uidPart} + identity).join(QLatin1Char('\x1F')).toUtf8(),
        QCryptographicHash::Sha1);
    return QString::fromLatin1(hash.toHex()) + QStringLiteral("@orvalen");
}

// Cuts at the first CR or LF, whichever comes first: "a\r\nb" gives "a", and a text that begins
// with a line break gives an empty string.
QString FirstLine(const QString &text)
{
    const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    return end < 0 ? text : text.left(end);
}

// Adds up `leftOut` as well as the events, so that the final count covers all sources. The events
// of `from` are moved out, so it must not be used afterwards.
void Append(ExportEvents &into, ExportEvents &&from)
{
    into.events.insert(into.events.end(), std::make_move_iterator(from.events.begin()),
                       std::make_move_iterator(from.events.end()));
    into.leftOut += from.leftOut;
}

// Accepts the form ExportUidPart writes, four words of eight lower-case hex digits; a part in
// upper case is refused.
bool IsUidPart(const QString &text)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{32}$"));
    return hex.match(text).hasMatch();
}

} // namespace

// Returns the part kept in the settings, or draws 128 random bits and stores them when it is
// missing or malformed. Exports must be given the same settings file to keep their UIDs.
QString ExportUidPart(const QString &settingsFile)
{
    TIniFile ini(settingsFile);
    const QString kept = ini.ReadString(kSettingsSection, kUidPartKey, QString());
    if (IsUidPart(kept))
        return kept;
    std::array<quint32, 4> random;
    QRandomGenerator::system()->fillRange(random.data(), random.size());
    QString part;
    // Each word is padded with zeros to eight digits: 0x1f becomes "0000001f". Unpadded, the part
    // could fall short of 32 digits, and IsUidPart would refuse it on the next export.
    for (quint32 word : random)
        part += QStringLiteral("%1").arg(word, 8, 16, QLatin1Char('0'));
    ini.WriteString(kSettingsSection, kUidPartKey, part);
    return part;
}

ExportEvents NoteEvents(const std::vector<NoteItem> &notes, const QString &uidPart)
{
    ExportEvents out;
    for (const NoteItem &note : notes) {
        // An empty note is no item at all, so it is skipped without being counted as left out.
        if (note.text.isEmpty())
            continue;
        // A key that names no real day, such as "31.02.2026", gives an invalid date and is counted
        // as left out.
        const QDate day = QDate::fromString(note.key, QStringLiteral("dd.MM.yyyy"));
        if (!day.isValid() || day.year() < 1 || day.year() > 9999) {
            ++out.leftOut;
            continue;
        }
        CalendarEvent event;
        // The text is not part of the identity: an edited note keeps its UID, while one under
        // another date gets a new one.
        event.uid = StableUid(uidPart, {kEventsFileName, note.section, note.key});
        event.day = day;
        event.summary = FirstLine(note.text);
        event.description = note.text;
        event.alarmMinutes = note.alarmMinutes;
        event.yearly = note.yearly;
        out.events.push_back(std::move(event));
    }
    return out;
}

ExportEvents RedDateEvents(const QString &redDatesFile, const QString &uidPart)
{
    ExportEvents out;
    for (int month = 0; month < kMonthNames.size(); ++month) {
        for (int colour = 0; colour < kRedDateColourNames.size(); ++colour) {
            const QString key = RedDatesKey(colour);
            // Repeats are looked for within one month and colour only. A day listed under two
            // colours gives two events, the colour's key being part of the UID.
            std::set<int> seen;
            for (const QString &item :
                 DayListItems(ReadIniValue(redDatesFile, kMonthNames[month], key))) {
                // CellDay gives 0 for an item that is no day cell's text, and QDate refuses day 0.
                // So "07" is left out just as "31" in April is.
                const QDate day(kRedDatesYear, month + 1, CellDay(item));
                if (!day.isValid()) {
                    ++out.leftOut;
                    continue;
                }
                if (!seen.insert(day.day()).second)
                    continue; // listed twice: one event
                CalendarEvent event;
                event.uid = StableUid(uidPart, {kRedDatesFileName, kMonthNames[month], key,
                                                QString::number(day.day())});
                event.day = day;
                event.yearly = true;
                // The day's own name where the program knows one, else what
                // the date is: one of the user's dates in that colour.
                event.summary = PublicHolidayName(day);
                if (event.summary.isEmpty())
                    event.summary =
                        QStringLiteral("Дата списка «%1»").arg(kRedDateColourNames[colour]);
                out.events.push_back(std::move(event));
            }
        }
    }
    return out;
}

ExportEvents JobDateEvents(const QString &jobDatesFile, const QString &uidPart)
{
    ExportEvents out;
    const QStringList sections = TIniFile(jobDatesFile).ReadSections();
    for (const QString &section : sections) {
        bool isYear = false;
        const int storedYear = section.toInt(&isYear);
        // The number must print back as the section's name: "02026" reads as 2026 but prints as
        // "2026", so it is skipped. Nothing in such a section is counted as left out.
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
                // In a section whose year lies outside 1..9999 every item ends here, so each one
                // is counted.
                if (!day.isValid()) {
                    ++out.leftOut;
                    continue;
                }
                if (!seen.insert(day.day()).second)
                    continue;
                CalendarEvent event;
                event.uid = StableUid(uidPart, {kJobDatesFileName, section, kMonthNames[month],
                                                QString::number(day.day())});
                event.day = day;
                event.summary = QStringLiteral("Помеченный день");
                out.events.push_back(std::move(event));
            }
        }
    }
    return out;
}

// Turns the entries CrewShifts gives for `first` and `last` into events. A crew index out of range
// gives no events and counts nothing as left out.
ExportEvents ShiftEvents(const ShiftSchedule &schedule, int crew, std::int32_t first,
                         std::int32_t last, const QString &uidPart)
{
    ExportEvents out;
    if (crew < 0 || crew >= int(schedule.Crews.size()))
        return out;
    const QString &crewName = schedule.Crews[std::size_t(crew)].Name;
    const QChar comma = QLatin1Char(',');
    for (const ShiftEntry &entry : CrewShifts(schedule, crew, first, last)) {
        const QDate day(entry.Date.year, entry.Date.month, entry.Date.day);
        if (!day.isValid() || day.year() < 1 || day.year() > 9999) {
            ++out.leftOut;
            continue;
        }
        const ShiftKind &kind = schedule.Kinds[std::size_t(entry.Kind)];
        CalendarEvent event;
        // The crew's name and the day identify a shift, not its kind: a day changed to another
        // kind keeps its UID, while renaming the crew changes them all.
        event.uid = StableUid(uidPart, {kShiftsFileName, crewName, QString::number(entry.Day)});
        event.day = day;
        event.summary =
            entry.Hours > 0
                ? QStringLiteral("%1, %2 ч").arg(kind.Name, HoursText(entry.Hours, comma))
                : kind.Name;
        QString description = QStringLiteral("%1: %2").arg(crewName, kind.Name);
        if (entry.Hours > 0)
            description += QStringLiteral(", %1 ч").arg(HoursText(entry.Hours, comma));
        // These hours are worded as a part of the total given just before, so they are told only
        // when that total is.
        if (kind.NextDayHours > 0 && entry.Hours > 0)
            description += QStringLiteral(", из них %1 ч после полуночи")
                               .arg(HoursText(kind.NextDayHours, comma));
        event.description = description;
        out.events.push_back(std::move(event));
    }
    return out;
}

// Gathers the events of all sources into one list, formats it in memory and only then replaces the
// file. Throws FileCreateError when the replacement fails.
ExportCount ExportICalendar(const QString &icsFile, const std::vector<NoteItem> &notes,
                            const QString &redDatesFile, const QString &jobDatesFile,
                            const QDateTime &stamp, const QString &uidPart, ExportEvents more)
{
    ExportEvents all = NoteEvents(notes, uidPart);
    Append(all, RedDateEvents(redDatesFile, uidPart));
    Append(all, JobDateEvents(jobDatesFile, uidPart));
    Append(all, std::move(more));

    int unwritable = 0;
    const QByteArray bytes = FormatICalendar(all.events, stamp, &unwritable);
    // The same safe replacement as every other file the program writes: a
    // full disk leaves the old file, never a cut one.
    if (!platform::ReplaceFileContent(icsFile, bytes))
        throw platform::FileCreateError(QDir::toNativeSeparators(icsFile));
    // Events the formatter could not write move from the first count to the second: 10 events with
    // 2 unwritable and 3 left out earlier give 8 and 5.
    return {int(all.events.size()) - unwritable, all.leftOut + unwritable};
}
