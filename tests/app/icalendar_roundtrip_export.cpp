// SPDX-License-Identifier: GPL-3.0-or-later
// Builds an application folder with notes of every shape, red dates and job
// dates, exports it as the program does, and lists beside the exported file
// what each event must hold. The ctest test icalendar_roundtrip_python then
// reads the file with Python's icalendar package (tests/scripts/
// check_ics_roundtrip.py) and compares. Usage: icalendar_roundtrip_export DIR
#include "app/AllNotes.h"
#include "app/EventNotes.h"
#include "marks/ICalendarExport.h"
#include "marks/ReminderAlarms.h"
#include "platform/AnsiText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

// Writes the same data twice: as the program's INI files, which the real export turns into
// export.ics, and as expected.json, which says what each event must hold. For each kind of input,
// main stores the entries and appends the matching Item to one array, so an entry added on one
// side needs its counterpart on the other. The expected texts are mostly spelled out by hand, so
// they do not depend on the exporter being tested. The process returns 0 on success, 1 when a step
// or the event count fails, and 2 for wrong arguments.
struct Note {
    // The section the note is filed under, which can differ from the year in the key.
    std::int32_t gridYear;
    QString key;
    QString text;
    // The text up to its first line break, so it is empty for a note that begins with one.
    QString summary;     // expected
    QString description; // expected: line breaks as LF
};

// 5,000 characters of every kind a note may hold: Cyrillic, the format's own
// special characters, quotes, a tab, characters outside Windows-1251 (some
// outside the 16-bit range), and line breaks.
QString LongNote()
{
    const QString piece = QStringLiteral("Длинная заметка; с, запятыми: \"кавычки\" 'и' \\ "
                                         "обратной чертой\tтаб ½ 中文 😀\n");
    QString text;
    // Appends whole pieces until the text is long enough, then cuts it to exactly 5000 UTF-16
    // units.
    while (text.size() < 5000)
        text += piece;
    text.truncate(5000);
    // The cut may fall inside the emoji, which takes two units. A lone first half is not valid
    // text and could not survive the trip through UTF-8, so it is replaced by one character,
    // keeping the length.
    if (text.back().isHighSurrogate())
        text.back() = QLatin1Char('!');
    return text;
}

// Each entry lists section year, key, stored text, expected summary and expected description. CR
// LF is expected back as LF, and a final break is kept: "a\r\nb\r\n" gives the summary "a" and the
// description "a\nb\n". Quotes and outer spaces must come back unchanged.
std::vector<Note> Notes()
{
    const QString longNote = LongNote();
    return {
        {2005, QStringLiteral("05.03.2005"), QStringLiteral("Встреча"), QStringLiteral("Встреча"),
         QStringLiteral("Встреча")},
        {2005, QStringLiteral("06.03.2005"), QStringLiteral("Первая строка\nвторая\n\nчетвёртая"),
         QStringLiteral("Первая строка"), QStringLiteral("Первая строка\nвторая\n\nчетвёртая")},
        {2005, QStringLiteral("07.03.2005"), QStringLiteral("строка Windows\r\nи ещё одна\r\n"),
         QStringLiteral("строка Windows"), QStringLiteral("строка Windows\nи ещё одна\n")},
        {2005, QStringLiteral("08.03.2005"), longNote, longNote.left(longNote.indexOf('\n')),
         longNote},
        {2005, QStringLiteral("09.03.2005"), QStringLiteral("\"в кавычках\""),
         QStringLiteral("\"в кавычках\""), QStringLiteral("\"в кавычках\"")},
        {2005, QStringLiteral("10.03.2005"), QStringLiteral("'одинарные'"),
         QStringLiteral("'одинарные'"), QStringLiteral("'одинарные'")},
        {2005, QStringLiteral("11.03.2005"), QStringLiteral("  пробелы по краям  "),
         QStringLiteral("  пробелы по краям  "), QStringLiteral("  пробелы по краям  ")},
        {2005, QStringLiteral("12.03.2005"), QStringLiteral("Ελληνικά, 中文, 😀, ½"),
         QStringLiteral("Ελληνικά, 中文, 😀, ½"), QStringLiteral("Ελληνικά, 中文, 😀, ½")},
        {2005, QStringLiteral("13.03.2005"), QStringLiteral("a,b;c\\d:e"),
         QStringLiteral("a,b;c\\d:e"), QStringLiteral("a,b;c\\d:e")},
        {2005, QStringLiteral("14.03.2005"), QStringLiteral("\nначало с новой строки"), QString(),
         QStringLiteral("\nначало с новой строки")},
        {2005, QStringLiteral("15.03.2005"), QString(QChar(0x00A4)) + QStringLiteral("знак"),
         QString(QChar(0x00A4)) + QStringLiteral("знак"),
         QString(QChar(0x00A4)) + QStringLiteral("знак")},
        // Control characters other than line breaks and the tab are dropped.
        {2005, QStringLiteral("16.03.2005"),
         QStringLiteral("сигнал\x07, escape\x1b[0m, DEL\x7f,\x01 таб\tи\x0bвсё"),
         QStringLiteral("сигнал, escape[0m, DEL, таб\tивсё"),
         QStringLiteral("сигнал, escape[0m, DEL, таб\tивсё")},
        // GridYear 5 files the picker's date of 2005 under the section 5.
        {5, QStringLiteral("05.03.2005"), QStringLiteral("год пять"), QStringLiteral("год пять"),
         QStringLiteral("год пять")},
        {1, QStringLiteral("01.01.0001"), QStringLiteral("первый день"),
         QStringLiteral("первый день"), QStringLiteral("первый день")},
        // The last day libical 3.0 can write (no DTEND: the next day is past it).
        {3000, QStringLiteral("31.12.3000"), QStringLiteral("последний день"),
         QStringLiteral("последний день"), QStringLiteral("последний день")},
    };
}

// `alarm`: the reminder's TRIGGER in seconds from the day's start.
QJsonObject Item(const QDate &date, bool yearly, const QString &summary, const QString &description,
                 std::optional<int> alarm = std::nullopt)
{
    // All five keys are present in each object; an empty description or a missing alarm is written
    // as null, which keeps "no alarm" apart from an alarm of 0 seconds, at midnight.
    return {{QStringLiteral("date"), date.toString(Qt::ISODate)},
            {QStringLiteral("yearly"), yearly},
            {QStringLiteral("summary"), summary},
            {QStringLiteral("description"),
             description.isEmpty() ? QJsonValue() : QJsonValue(description)},
            {QStringLiteral("alarm"), alarm ? QJsonValue(*alarm) : QJsonValue()}};
}

// The notes' reminders: on the day at 09:00; yearly, a day early at 18:30
// (its event then yearly too).
struct NoteReminder {
    // Must equal the key of an entry in Notes(), or the reminder is never expected on any event.
    const char *key;
    Reminder reminder;
    int alarmSeconds;
};
std::vector<NoteReminder> NoteReminders()
{
    // Only the date is set, so the expected 9 * 3600 = 32400 seconds rests on Reminder's default
    // time being 09:00.
    Reminder onTheDay;
    onTheDay.date = QDate(2005, 3, 5);
    Reminder yearlyEarly;
    yearlyEarly.date = QDate(2005, 3, 6);
    yearlyEarly.minuteOfDay = 18 * 60 + 30;
    yearlyEarly.daysBefore = 1;
    yearlyEarly.yearly = true;
    // The yearly alarm is negative because it falls on the day before: 18:30 is 66600 seconds into
    // that day, and 66600 - 86400 = -19800, which is 5 hours 30 minutes before the note's day
    // begins.
    return {{"05.03.2005", onTheDay, 9 * 3600}, {"06.03.2005", yearlyEarly, -(5 * 3600 + 30 * 60)}};
}

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A short write counts as a failure, so main stops instead of exporting from incomplete input.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

bool WriteIni(const QString &path, const QStringList &lines)
{
    // The join puts breaks only between lines, so one more is added to end the last line. The
    // encoding matters because section and key names are Cyrillic month names.
    return WriteFile(
        path, platform::EncodeAnsi(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: icalendar_roundtrip_export DIR\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral(".")))
        return 1;
    const QString eventsFile = dir.filePath(QStringLiteral("events.ini"));
    const QString redFile = dir.filePath(QStringLiteral("reddates.ini"));
    const QString jobFile = dir.filePath(QStringLiteral("jobdates.ini"));
    // A second run in the same folder must not pick up notes or settings left by the first.
    QFile::remove(eventsFile);
    QFile::remove(dir.filePath(QStringLiteral("calendar.ini")));

    QJsonArray expected;
    if (!WriteFile(eventsFile, QByteArray()))
        return 1;
    // Left out: a note after the year 3000, which libical cannot write.
    if (!WriteNote(eventsFile, 9999, QStringLiteral("31.12.9999"), QStringLiteral("далеко")))
        return 1;
    const std::vector<NoteReminder> reminders = NoteReminders();
    // The bare reminders, without the expected seconds, as the alarm step further down takes them.
    std::vector<Reminder> kept;
    for (const NoteReminder &r : reminders)
        kept.push_back(r.reminder);
    for (const Note &note : Notes()) {
        if (!WriteNote(eventsFile, note.gridYear, note.key, note.text))
            return 1;
        // Both the section year and the key must match, because "05.03.2005" occurs under 2005 and
        // again under 5. Only the first of these has the reminder.
        const auto reminder =
            std::find_if(reminders.begin(), reminders.end(), [&](const NoteReminder &r) {
                return note.gridYear == r.reminder.date.year() && note.key == QLatin1String(r.key);
            });
        const bool withReminder = reminder != reminders.end();
        // The expected date comes from the key and not from the section, so the note filed under 5
        // is still expected on 2005-03-05. An event is yearly only when its reminder is.
        expected.append(
            Item(QDate::fromString(note.key, QStringLiteral("dd.MM.yyyy")),
                 withReminder && reminder->reminder.yearly, note.summary, note.description,
                 withReminder ? std::optional<int>(reminder->alarmSeconds) : std::nullopt));
    }
    // These lists carry no year, so their events are expected yearly from 2000, a leap year in
    // which 29 February exists. 7 January stands in two lists and must give two events, hence the
    // repeated item below.
    if (!WriteIni(redFile, {QStringLiteral("[Январь]"), QStringLiteral("RedDates=1,7"),
                            QStringLiteral("FuchsiaDates=7"), QStringLiteral("[Февраль]"),
                            QStringLiteral("BlueDates=23,29")}))
        return 1;
    expected.append(
        Item(QDate(2000, 1, 1), true, QStringLiteral("Новогодние каникулы"), QString()));
    expected.append(Item(QDate(2000, 1, 7), true, QStringLiteral("Рождество Христово"), QString()));
    expected.append(Item(QDate(2000, 1, 7), true, QStringLiteral("Рождество Христово"), QString()));
    expected.append(
        Item(QDate(2000, 2, 23), true, QStringLiteral("День защитника Отечества"), QString()));
    // No holiday's name is expected for 29 February; the summary names the list the date came
    // from.
    expected.append(
        Item(QDate(2000, 2, 29), true, QStringLiteral("Дата списка «Синий»"), QString()));
    // Sections are years here, and the dates are single events: two in March 2005 and 2 January of
    // the year 1.
    if (!WriteIni(jobFile,
                  {QStringLiteral("[2005]"), QStringLiteral("Март=3,8"), QStringLiteral("[1]"),
                   QStringLiteral("Январь=2"), QStringLiteral("[0]"), QStringLiteral("Январь=1")}))
        return 1;
    for (const QDate &day : {QDate(2005, 3, 3), QDate(2005, 3, 8), QDate(1, 1, 2)})
        expected.append(Item(day, false, QStringLiteral("Помеченный день"), QString()));

    // The notes are read back from events.ini instead of being passed on from Notes(), so storing
    // and reading them is part of the trip.
    std::vector<NoteItem> notes = ReadAllNotes(eventsFile);
    // Has to run before the export, which takes the notes over by move and writes the alarms they
    // hold by then.
    AddReminderAlarms(notes, kept);
    const ExportCount count =
        ExportICalendar(dir.filePath(QStringLiteral("export.ics")), std::move(notes), redFile,
                        jobFile, QDateTime::currentDateTimeUtc(),
                        ExportUidPart(dir.filePath(QStringLiteral("calendar.ini"))));
    // Left out: the note of 9999 and the job date of the year before 1.
    if (count.written != expected.size() || count.leftOut != 2) {
        std::fprintf(stderr, "written %d (expected %d), left out %d (expected 2)\n", count.written,
                     int(expected.size()), count.leftOut);
        return 1;
    }
    // Written last, once the counts agree; the exit status is 0 only if the whole file was
    // written.
    return WriteFile(dir.filePath(QStringLiteral("expected.json")),
                     QJsonDocument(expected).toJson())
               ? 0
               : 1;
}
