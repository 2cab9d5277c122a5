// SPDX-License-Identifier: GPL-3.0-or-later
// iCalendar export and import of the marks layer, without a window: the
// libical-backed format, the export of the mark files and notes, the import
// into a file of the jobdates.ini layout.
#include "marks/ICalendarExport.h"
#include "marks/ICalendarFormat.h"
#include "marks/ICalendarImport.h"
#include "marks/MonthNames.h"
#include "marks/StringR.h"
#include "platform/AnsiText.h"
#include "platform/Errors.h"
#include "platform/IniFile.h"

#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

// Tests the three parts of the calendar exchange against in-memory bytes and files in a temporary
// directory. The format tests write events to iCalendar bytes and parse such bytes back into a
// sorted list of days. The import tests run a whole .ics file into an INI file of day lists and
// compare both the reported counts and the stored content. The export tests turn notes, red dates
// and job dates into events, then into one file. The time stamp and UID part are fixed constants,
// so that output can be compared byte for byte, and the helpers between the tests build calendars,
// date ranges and a temporary time zone.
const QDateTime kStamp(QDate(2026, 12, 15), QTime(21, 30, 5), Qt::UTC);
// Has the same shape that ExportUidPart must produce, 32 lower-case hexadecimal digits. Keeping it
// constant makes every UID in the export tests repeatable.
const QString kUidPart = QStringLiteral("0123456789abcdef0123456789abcdef");

// GoogleTest builds a new fixture object for each test, so each one starts with an empty directory
// and no test can see the files of another.
class ICalendarTest : public ::testing::Test {
protected:
    // Only joins the names and creates nothing, so tests also use it for files that must not
    // exist.
    QString Path(const QString &name) const { return m_dir.path() + QLatin1Char('/') + name; }

    // An INI file as the program keeps it: Windows-1251, CR LF lines.
    QString WriteIni(const QString &name, const QStringList &lines) const
    {
        // The helper ends the last line with CR LF too, so a test can state the complete expected
        // bytes by appending lines. A failed write is recorded as a test failure, but the path is
        // still returned.
        const QString path = Path(name);
        EXPECT_TRUE(testsupport::WriteBytes(
            path,
            platform::EncodeAnsi(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"))));
        return path;
    }

    // Stores the bytes exactly as given, without encoding or added line ends. Tests use it where
    // the precise content matters, such as blank lines or text that is no calendar.
    QString WriteText(const QString &name, const QByteArray &bytes) const
    {
        const QString path = Path(name);
        EXPECT_TRUE(testsupport::WriteBytes(path, bytes));
        return path;
    }

    // Every section, key and value of a year-section file.
    static std::map<QString, std::map<QString, QString>> Contents(const QString &file)
    {
        // Nested maps make the comparison independent of the order of sections and keys in the
        // file. A section without keys leaves no entry, because an entry is made only when a key
        // is stored. Values stay raw strings, so "3,8" and "8,3" count as different.
        std::map<QString, std::map<QString, QString>> contents;
        const TIniFile ini(file);
        for (const QString &section : ini.ReadSections()) {
            for (const QString &key : ini.ReadSection(section))
                contents[section][key] = ReadIniValue(file, section, key);
        }
        return contents;
    }

    // Removes the directory and everything in it when the fixture is destroyed, so the tests need
    // no cleanup of their own.
    QTemporaryDir m_dir;
};

// The set drops order and duplicates, so use it only where a test asks which days occur and not
// how often or in which order.
std::set<QDate> DaysOf(const std::vector<CalendarEvent> &events)
{
    std::set<QDate> days;
    for (const CalendarEvent &event : events)
        days.insert(event.day);
    return days;
}

// The description stays empty unless the caller fills it. The summary is Cyrillic, so each event
// built here also takes non-ASCII text through the writer.
CalendarEvent Event(const QString &uid, const QDate &day, bool yearly = false)
{
    CalendarEvent event;
    event.uid = uid;
    event.day = day;
    event.yearly = yearly;
    event.summary = QStringLiteral("Заметка");
    return event;
}

// --- the format ----------------------------------------------------------

TEST(ICalendarFormat, WritesTheStandardFrameWithFoldedCrLfLines)
{
    CalendarEvent event = Event(QStringLiteral("a@orvalen"), QDate(2005, 3, 5));
    // The long value forces the writer to fold. An odd octet limit over two-octet letters also
    // makes a cut inside a letter likely if the writer counts octets alone.
    event.description = QString(300, QChar(0x0416)); // 600 octets of Cyrillic in UTF-8
    const QByteArray bytes = FormatICalendar({event}, kStamp);

    EXPECT_TRUE(bytes.startsWith("BEGIN:VCALENDAR\r\n"));
    EXPECT_TRUE(bytes.endsWith("END:VCALENDAR\r\n"));
    EXPECT_TRUE(bytes.contains("\r\nVERSION:2.0\r\n"));
    EXPECT_TRUE(bytes.contains("\r\nPRODID:"));
    EXPECT_TRUE(bytes.contains("\r\nDTSTART;VALUE=DATE:20050305\r\n"));
    // DTEND of an all-day event is exclusive: the single day 5 March ends on 6 March.
    EXPECT_TRUE(bytes.contains("\r\nDTEND;VALUE=DATE:20050306\r\n"));
    EXPECT_TRUE(bytes.contains("\r\nDTSTAMP:20261215T213005Z\r\n"));
    EXPECT_TRUE(bytes.contains("\r\nUID:a@orvalen\r\n"));
    EXPECT_FALSE(bytes.contains("RRULE"));
    // Splitting at LF leaves the CR at the end of each piece, and one empty piece after the final
    // line. That is why empty pieces pass and why the limit below is 76: 75 octets of content plus
    // the CR.
    for (const QByteArray &line : bytes.split('\n')) {
        EXPECT_TRUE(line.isEmpty() || line.endsWith('\r')) << "a line without CR LF";
        EXPECT_LE(line.size(), 76) << "a line longer than 75 octets: " << line.constData();
        // A fold never cuts a UTF-8 sequence.
        EXPECT_EQ(QString::fromUtf8(line).toUtf8(), line);
    }
}

// Covers both ends of the range that can be written. Of the five events, the days in 3001 and 9999
// are left out, so three VEVENTs remain to be read back.
TEST(ICalendarFormat, ReadsBackWhatItWrote)
{
    // libical 3.0 keeps no date after the year 3000: such days are counted.
    std::vector<CalendarEvent> events = {Event(QStringLiteral("a"), QDate(1, 1, 1)),
                                         Event(QStringLiteral("b"), QDate(3000, 12, 31)),
                                         Event(QStringLiteral("c"), QDate(2004, 2, 29), true),
                                         Event(QStringLiteral("d"), QDate(3001, 1, 1)),
                                         Event(QStringLiteral("e"), QDate(9999, 12, 31))};
    // Starts at a value no count can have, which shows that the writer really sets it.
    int leftOut = -1;
    const QByteArray bytes = FormatICalendar(events, kStamp, &leftOut);
    EXPECT_EQ(leftOut, 2);
    EXPECT_EQ(bytes.count("BEGIN:VEVENT"), 3);
    // The last day libical can write has no DTEND: it would lie past that year.
    EXPECT_TRUE(bytes.contains("DTSTART;VALUE=DATE:30001231\r\nSUMMARY"));
    QString error;
    const std::optional<CalendarDays> days = ParseICalendarDays(bytes, &error);
    ASSERT_TRUE(days) << error.toStdString();
    // The reader has nothing to leave out here, because the two late days were dropped by the
    // writer and never reached the bytes.
    EXPECT_EQ(days->leftOut, 0);
    // The yearly 29 February falls only in the leap years of its 50 years.
    std::vector<QDate> expected = {QDate(1, 1, 1)};
    // Steps through 2004, 2008 and so on to 2052, which makes 13 days for a range of 50 years. The
    // step of four is enough because no century year lies inside the range. The vector must be
    // built in ascending order, as the parsed days are compared by position.
    for (int year = 2004; year < 2004 + kRecurrenceYears; year += 4)
        expected.push_back(QDate(year, 2, 29));
    expected.push_back(QDate(3000, 12, 31));
    EXPECT_EQ(days->days, expected);
}

// Looks closely at the first days of the year 1, where the date form must hold just as for a
// modern day. A bare "DTSTART:" would mean that a start was written as a date with a time.
TEST(ICalendarFormat, EveryStartIsWrittenAsADate)
{
    std::vector<CalendarEvent> events;
    for (const QDate &day : {QDate(1, 1, 1), QDate(1, 1, 2), QDate(2005, 3, 5)})
        events.push_back(Event(day.toString(Qt::ISODate), day));
    const QByteArray bytes = FormatICalendar(events, kStamp);
    EXPECT_TRUE(bytes.contains("\r\nDTSTART;VALUE=DATE:00010101\r\n"));
    EXPECT_TRUE(bytes.contains("\r\nDTSTART;VALUE=DATE:00010102\r\n"));
    EXPECT_EQ(bytes.count("DTSTART;VALUE=DATE:"), 3);
    EXPECT_EQ(bytes.count("DTEND;VALUE=DATE:"), 3);
    EXPECT_FALSE(bytes.contains("DTSTART:"));
}

TEST(ICalendarFormat, ControlCharactersAreDroppedLineBreaksAndTabsKept)
{
    struct Case {
        QString text;
        QString written; // the text of the value, as the file holds it
    };
    // The literals are split after the hexadecimal escapes because a following "b" or "c" would
    // otherwise be read as another digit of the escape. Only the control character itself goes:
    // after 0x1b the visible "[0m" stays. CR LF, a lone CR and a lone LF each become one escaped
    // \n, while a tab is kept as it is.
    const Case cases[] = {
        {QStringLiteral("a\x01"
                        "b\x07"
                        "c\x1b[0m\x7f"
                        "d"),
         QStringLiteral("abc[0md")},
        {QStringLiteral("tab\there"), QStringLiteral("tab\there")},
        {QStringLiteral("one\r\ntwo\rthree\nfour"), QStringLiteral("one\\ntwo\\nthree\\nfour")},
        {QStringLiteral("\x0b\x0c\x1f") + QChar(0x85) + QChar(0x9f) + QStringLiteral("Ж"),
         QStringLiteral("Ж")},
    };
    for (const Case &c : cases) {
        CalendarEvent event = Event(QStringLiteral("u"), QDate(2005, 3, 5));
        event.description = c.text;
        const QByteArray bytes = FormatICalendar({event}, kStamp);
        // The line ends on both sides make this a match of the whole value, so a leftover
        // character before or after the expected text fails too. The texts are short enough to
        // stay on one unfolded line.
        EXPECT_TRUE(bytes.contains("\r\nDESCRIPTION:" + c.written.toUtf8() + "\r\n"))
            << bytes.constData();
        for (const char byte : bytes) {
            // Plain char may be signed, and then the UTF-8 octets of Cyrillic letters would be
            // negative and fail the comparison with 0x20.
            const auto u = static_cast<unsigned char>(byte);
            EXPECT_TRUE(u >= 0x20 || u == '\r' || u == '\n' || u == '\t') << int(u);
            EXPECT_NE(u, 0x7f);
        }
        // U+0085 has to be looked for in the decoded text. In the raw bytes, 0x85 can also be the
        // second octet of an ordinary letter.
        EXPECT_FALSE(QString::fromUtf8(bytes).contains(QChar(0x85)));
    }
}

// The first call makes a part and stores it in the settings; later calls must read that one back.
// If it changed between exports, the same item would get a new UID and a calendar program would
// take it for a different event.
TEST_F(ICalendarTest, TheUidPartIsMadeOnceAndKeptInTheSettings)
{
    const QString settings =
        WriteIni(QStringLiteral("calendar.ini"),
                 {QStringLiteral("[Settings]"), QStringLiteral("CalendarStyle=2")});
    const QString first = ExportUidPart(settings);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(first).hasMatch())
        << first.toStdString();
    // Compares the whole file, so the new key must land in the existing section and the line
    // already there must stay untouched.
    EXPECT_EQ(
        testsupport::ReadBytes(settings),
        platform::EncodeAnsi(QStringLiteral("[Settings]\r\nCalendarStyle=2\r\nICalendarUid=") +
                             first + QStringLiteral("\r\n")));
    const QByteArray written = testsupport::ReadBytes(settings);
    // The modification time can reveal a rewrite with identical content, which the byte comparison
    // above cannot see.
    const QDateTime modified = QFileInfo(settings).lastModified();
    EXPECT_EQ(ExportUidPart(settings), first);
    EXPECT_EQ(testsupport::ReadBytes(settings), written);
    EXPECT_EQ(QFileInfo(settings).lastModified(), modified) << "written again";

    // Another user's settings: another part, and other UIDs for the same item.
    const QString other = WriteIni(QStringLiteral("other.ini"), {QStringLiteral("[Settings]")});
    const QString second = ExportUidPart(other);
    EXPECT_NE(second, first);
    const std::vector<NoteItem> note = {
        {QStringLiteral("2005"), QStringLiteral("05.03.2005"), QStringLiteral("Встреча")}};
    // The same note under two parts must differ, so that two users' exports do not collide in one
    // calendar. The next line shows that the part and the note alone decide the UID, with nothing
    // random added per call.
    EXPECT_NE(NoteEvents(note, first).events[0].uid, NoteEvents(note, second).events[0].uid);
    EXPECT_EQ(NoteEvents(note, first).events[0].uid, NoteEvents(note, first).events[0].uid);
}

TEST(ICalendarFormat, RefusesWhatIsNotICalendar)
{
    // Covers no input at all, plain text, a different format with the same BEGIN and END framing,
    // and an INI file. Each must return no value and also fill in the error text.
    const QByteArray cases[] = {
        "", "hello\r\n", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Someone\r\nEND:VCARD\r\n",
        "[2025]\r\n\xCC\xE0\xF0\xF2=8\r\n", // an INI file
    };
    for (const QByteArray &bytes : cases) {
        QString error;
        EXPECT_FALSE(ParseICalendarDays(bytes, &error)) << bytes.constData();
        EXPECT_FALSE(error.isEmpty());
    }
}

// --- the import ------------------------------------------------------------

// The day lists the hand-written fixture gives: all-day events (one of two
// days, one without DTEND), timed events (their start day as written), a
// yearly rule with COUNT, an endless yearly rule with one exception, a folded
// DTSTART line; the event of the year 0 is left out.
std::map<QString, std::map<QString, QString>> ExpectedFixtureDays()
{
    std::map<QString, std::map<QString, QString>> expected;
    // Gives the years 1990 to 2039 without 2000, which is the one exception of the rule, so 49
    // entries remain.
    for (int year = 1990; year < 1990 + kRecurrenceYears; ++year) {
        if (year != 2000)
            expected[QString::number(year)][QStringLiteral("Май")] = QStringLiteral("9");
    }
    expected[QStringLiteral("2023")][QStringLiteral("Июнь")] = QStringLiteral("12");
    expected[QStringLiteral("2024")][QStringLiteral("Июнь")] = QStringLiteral("12");
    // The loop above has already put the 9 May entry into 2025, so the months here are added to
    // that section and do not replace it. Several days are written in ascending order without
    // spaces, because the lists are compared as strings.
    auto &y2025 = expected[QStringLiteral("2025")];
    y2025[QStringLiteral("Январь")] = QStringLiteral("1,2");
    y2025[QStringLiteral("Март")] = QStringLiteral("8,15");
    y2025[QStringLiteral("Июнь")] = QStringLiteral("12");
    y2025[QStringLiteral("Июль")] = QStringLiteral("4");
    y2025[QStringLiteral("Декабрь")] = QStringLiteral("31");
    return expected;
}

// Only a rule that goes on past the years followed is said to be cut: one
// with its own end inside them, or none at all, is not.
TEST_F(ICalendarTest, ImportSaysWhereAnEndlessRecurrenceWasCut)
{
    // The rule is passed as a complete line with its CR LF, or as an empty string, which yields an
    // event without any RRULE.
    const auto horizonOf = [&](const char *rule) {
        const QString ics = Path(QStringLiteral("one.ics"));
        EXPECT_TRUE(testsupport::WriteBytes(
            ics, QByteArray("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//t//EN\r\n"
                            "BEGIN:VEVENT\r\nUID:a@t\r\nDTSTAMP:20250101T000000Z\r\n"
                            "DTSTART;VALUE=DATE:20000301\r\n") +
                     rule + "SUMMARY:x\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"));
        // All calls share one target file, so later ones find days already stored by earlier ones.
        // The import must still succeed and report its horizon when it has little or nothing to
        // add.
        const ImportOutcome outcome = ImportICalendar(ics, Path(QStringLiteral("marks.ini")));
        EXPECT_TRUE(outcome.ok) << rule;
        return outcome.horizonYear;
    };
    // The years followed include the start year, so from 2000 the last one is 2000 + 50 - 1 =
    // 2049. An UNTIL in 2100 lies beyond that and counts as cut. An UNTIL in 2030, or five yearly
    // occurrences ending in 2004, finish inside the range and give 0.
    EXPECT_EQ(horizonOf("RRULE:FREQ=YEARLY\r\n"), 2049);
    EXPECT_EQ(horizonOf("RRULE:FREQ=MONTHLY;UNTIL=21000101\r\n"), 2049);
    EXPECT_EQ(horizonOf("RRULE:FREQ=YEARLY;UNTIL=20300101\r\n"), 0);
    EXPECT_EQ(horizonOf("RRULE:FREQ=YEARLY;COUNT=5\r\n"), 0);
    EXPECT_EQ(horizonOf(""), 0);
}

TEST_F(ICalendarTest, ImportWritesExactlyTheDayListsOfTheFile)
{
    const QString target = Path(QStringLiteral("jobdates.ini"));
    // The target does not exist yet, so this also shows that the import creates it. The other
    // import tests into jobdates.ini rely on the same fixture file.
    const ImportOutcome outcome =
        ImportICalendar(testsupport::DataPath(QStringLiteral("icalendar_import.ics")), target);
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
    EXPECT_EQ(Contents(target), ExpectedFixtureDays());
    // 9 May in 49 years, 12 June thrice, 1 and 2 January, 8 and 15 March,
    // 4 July, 31 December.
    EXPECT_EQ(outcome.days, 49 + 3 + 2 + 2 + 1 + 1);
    // With no earlier content every day is new. The two counts part only when the target already
    // holds some of the days, as in the test of a second import.
    EXPECT_EQ(outcome.added, outcome.days);
    EXPECT_EQ(outcome.leftOut, 1);
    // The endless yearly event from 1990 is read through 2039, and said so;
    // the event of three years ends on its own.
    EXPECT_EQ(outcome.horizonYear, 2039);
    EXPECT_EQ(HorizonMessage(outcome.horizonYear),
              QStringLiteral("Повторы без конца прочитаны на 50 лет вперёд, до 2039 года."));
    EXPECT_TRUE(HorizonMessage(0).isEmpty());
    // The program's own layout: Windows-1251 month names, CR LF lines.
    const QByteArray bytes = testsupport::ReadBytes(target);
    // Finding this section complete, with its header and single line, checks the encoding, the
    // line ends and the list format at once.
    EXPECT_TRUE(bytes.contains(platform::EncodeAnsi(QStringLiteral("[1990]\r\nМай=9\r\n"))));
    EXPECT_FALSE(bytes.contains("\n\n"));
}

TEST_F(ICalendarTest, ImportingTwiceChangesNothingTheSecondTime)
{
    const QString source = testsupport::DataPath(QStringLiteral("icalendar_import.ics"));
    const QString target = Path(QStringLiteral("jobdates.ini"));
    ASSERT_TRUE(ImportICalendar(source, target).ok);
    const QByteArray first = testsupport::ReadBytes(target);
    const QDateTime modified = QFileInfo(target).lastModified();

    // Each day is already in its list, so nothing counts as added. The import must then skip the
    // write entirely instead of saving the same content again, which the time stamp checks.
    const ImportOutcome again = ImportICalendar(source, target);
    ASSERT_TRUE(again.ok);
    EXPECT_EQ(again.added, 0);
    EXPECT_EQ(testsupport::ReadBytes(target), first);
    EXPECT_EQ(QFileInfo(target).lastModified(), modified) << "the file was rewritten";
}

TEST_F(ICalendarTest, ImportMergesIntoTheListsTheFileHolds)
{
    // The March list is deliberately unsorted, October is a month the import does not touch, and
    // the day in May 1990 is already there. The leading comment line must survive the write.
    const QString target =
        WriteIni(QStringLiteral("jobdates.ini"),
                 {QStringLiteral("; my own marks"), QStringLiteral("[2025]"),
                  QStringLiteral("Март=10,3,8"), QStringLiteral("Январь=2"),
                  QStringLiteral("Октябрь=5"), QStringLiteral("[1990]"), QStringLiteral("Май=9")});
    ASSERT_TRUE(
        ImportICalendar(testsupport::DataPath(QStringLiteral("icalendar_import.ics")), target).ok);
    auto expected = ExpectedFixtureDays();
    // The stored 10,3,8 and the imported 8,15 become one ascending list with the shared 8 kept
    // once. January needs no change to the expectation: its stored 2 is among the imported 1,2.
    expected[QStringLiteral("2025")][QStringLiteral("Март")] = QStringLiteral("3,8,10,15");
    expected[QStringLiteral("2025")][QStringLiteral("Октябрь")] = QStringLiteral("5");
    EXPECT_EQ(Contents(target), expected);
    EXPECT_TRUE(testsupport::ReadBytes(target).startsWith("; my own marks\r\n[2025]\r\n"));
}

TEST(ICalendarImport, MergedDayListsAreSortedAsNumbersWithoutDuplicates)
{
    struct Case {
        const char *existing;
        std::set<int> days;
        const char *merged;
        int added;
    };
    // With "10,2" and the days 1 and 2, only 1 is new, so the result is "1,2,10" and the count is
    // 1. Sorting as text would put 10 before 2. When a day is added to "5,5,05, 7,x", the repeated
    // 5 collapses to one, while "05", " 7" and "x" are kept as written after the numbers. The
    // empty item after the comma in "31," disappears.
    const Case cases[] = {
        {"", {8, 3, 10}, "3,8,10", 3},
        {"10,2", {1, 2}, "1,2,10", 1},
        {"2,10", {10, 2}, "2,10", 0},
        {"10,2", {10}, "10,2", 0},              // nothing new: left as it stood
        {"5,5,05, 7,x", {1}, "1,5,05, 7,x", 1}, // items naming no cell stay after the days
        {"31,", {30}, "30,31", 1},
    };
    for (const Case &c : cases) {
        // The starting value of -1 shows that the count is set even when nothing is added.
        int added = -1;
        EXPECT_EQ(MergeDayList(QString::fromLatin1(c.existing), c.days, &added),
                  QString::fromLatin1(c.merged))
            << c.existing;
        EXPECT_EQ(added, c.added) << c.existing;
    }
}

TEST_F(ICalendarTest, ABrokenFileChangesNothingAndSaysWhy)
{
    // The blank line and the section without keys are there to expose a rewrite: a program that
    // loads and saves the file might well normalise them, while an untouched file keeps them.
    const QByteArray before =
        platform::EncodeAnsi(QStringLiteral("[2025]\r\nМарт=3\r\n\r\n[x]\r\n"));
    const QString target = WriteText(QStringLiteral("jobdates.ini"), before);
    const QString missingTarget = Path(QStringLiteral("new.ini"));
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    // Two of these are calendars by form and still fail: one holds no event, and the other has
    // only an event of the year 0, which is left out. A successful import therefore needs at least
    // one usable day.
    const Case cases[] = {
        {"not iCalendar", "This is a letter, not a calendar.\r\n"},
        {"an INI file", before},
        {"empty calendar", "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nEND:VCALENDAR\r\n"},
        {"only the year 0", "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:x\r\nDTSTART;VALUE=DATE:"
                            "00000101\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"},
        {"no start", "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:x\r\nSUMMARY:?\r\nEND:VEVENT\r\n"
                     "END:VCALENDAR\r\n"},
        {"a bad date", "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:x\r\nDTSTART;VALUE=DATE:2025-13-"
                       "45\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"},
    };
    for (const Case &c : cases) {
        const QString source = WriteText(QStringLiteral("source.ics"), c.bytes);
        const ImportOutcome outcome = ImportICalendar(source, target);
        EXPECT_FALSE(outcome.ok) << c.name;
        // The message must name the source file in the form the user sees, with the separators of
        // the platform.
        EXPECT_TRUE(outcome.error.contains(QDir::toNativeSeparators(source))) << c.name;
        EXPECT_EQ(testsupport::ReadBytes(target), before) << c.name;
        // Runs the same source against a target that does not exist. A failed import must not
        // leave a new file behind, not even an empty one.
        EXPECT_FALSE(ImportICalendar(source, missingTarget).ok) << c.name;
        EXPECT_FALSE(QFileInfo::exists(missingTarget)) << c.name << ": the target was created";
    }
    // The source does not exist, so this is a failure to read and not one to parse. It must be
    // reported in the outcome as well, with a text.
    const ImportOutcome unreadable = ImportICalendar(Path(QStringLiteral("none.ics")), target);
    EXPECT_FALSE(unreadable.ok);
    EXPECT_FALSE(unreadable.error.isEmpty());
}

// --- iCalendar by the book ---------------------------------------------------

// A VCALENDAR around `events` (VEVENTs with CR LF lines), with the one time
// zone the cases use defined in the file, so that no system zone data counts.
QByteArray Calendar(const QByteArray &events)
{
    // The zone has one offset of +0300 and no summer time, so 10:00 in Moscow is always 07:00 UTC
    // in the cases below. The given events must already end with CR LF, as the closing line is
    // appended directly.
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//RU\r\n"
           "BEGIN:VTIMEZONE\r\nTZID:Europe/Moscow\r\nBEGIN:STANDARD\r\n"
           "DTSTART:19700101T000000\r\nTZOFFSETFROM:+0300\r\nTZOFFSETTO:+0300\r\n"
           "TZNAME:MSK\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n" +
           events + "END:VCALENDAR\r\n";
}

// Each string becomes one physical line. A folded property is therefore given as two strings, the
// second beginning with the space that marks a continuation.
QByteArray Lines(std::initializer_list<const char *> lines)
{
    QByteArray bytes;
    for (const char *line : lines)
        bytes += QByteArray(line) + "\r\n";
    return bytes;
}

// A parse error is recorded as a test failure with its text, and the result is an empty list. In
// that case the optional output is left as the caller had it, so its counts mean something only
// after a successful parse.
std::vector<QDate> ParsedDays(const QByteArray &bytes, CalendarDays *all = nullptr)
{
    QString error;
    const std::optional<CalendarDays> parsed = ParseICalendarDays(bytes, &error);
    EXPECT_TRUE(parsed) << error.toStdString();
    if (!parsed)
        return {};
    if (all != nullptr)
        *all = *parsed;
    return parsed->days;
}

// Sets the machine's time zone for one test (POSIX form, which the C
// libraries of Linux and Windows both read) and puts the old one back.
class LocalZone {
public:
    // Saves the old value in the member initialisers, before the body overwrites the variable. The
    // environment belongs to the whole process, so an object of this class should live only in the
    // narrow scope that needs the zone.
    explicit LocalZone(const char *zone)
        : m_old(qgetenv("TZ")), m_had(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
    }
    // Also runs when a test leaves early through a skip or a failed assertion, so the zone cannot
    // leak into later tests.
    ~LocalZone()
    {
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
    }
    // A copy would restore the variable a second time, possibly after another zone had been set.
    LocalZone(const LocalZone &) = delete;
    LocalZone &operator=(const LocalZone &) = delete;

private:
    QByteArray m_old;
    // Needed because an unset variable and an empty one both read back as an empty byte array, yet
    // they must be restored differently.
    bool m_had;
};

// Runs each group of events through the parser inside the same calendar frame. The cases cover
// replaced and cancelled instances, exceptions, zoned times, early years, and rules with short or
// very large intervals.
TEST(ICalendarRules, FollowTheStandard)
{
    struct Case {
        const char *name;
        QByteArray events;
        // Compared by position, so the expected days must be ascending and named once each, even
        // where several occurrences fall on one day.
        std::vector<QDate> days;
    };
    // The limits are tight on purpose. Every 4 hours from 20:30 reaches 00:30, past the UNTIL of
    // 00:15; every 90 minutes from 22:30:45 reaches 00:00:45, one second past its UNTIL. 100000
    // minutes are 69 days and 10:40 hours, so 1 January leads to 11 March. The start counts even
    // if the rule does not match it: with BYHOUR=12 and COUNT=3 from midnight, the occurrences are
    // midnight and noon on 1 January and noon on 2 January. The year 1000 has a 29 February in the
    // Julian calendar but not in the Gregorian.
    const Case cases[] = {
        {"a replaced instance lands on its new date only",
         Lines({"BEGIN:VEVENT", "UID:w", "DTSTART;VALUE=DATE:20250106", "RRULE:FREQ=WEEKLY;COUNT=3",
                "END:VEVENT", "BEGIN:VEVENT", "UID:w", "RECURRENCE-ID;VALUE=DATE:20250113",
                "DTSTART;VALUE=DATE:20250115", "END:VEVENT"}),
         {QDate(2025, 1, 6), QDate(2025, 1, 15), QDate(2025, 1, 20)}},
        {"a replaced timed instance is matched by instant (UTC id of a zoned start)",
         Lines({"BEGIN:VEVENT", "UID:t", "DTSTART;TZID=Europe/Moscow:20250106T100000",
                "RRULE:FREQ=DAILY;COUNT=3", "END:VEVENT", "BEGIN:VEVENT", "UID:t",
                "RECURRENCE-ID:20250107T070000Z", "DTSTART;TZID=Europe/Moscow:20250110T100000",
                "END:VEVENT"}),
         {QDate(2025, 1, 6), QDate(2025, 1, 8), QDate(2025, 1, 10)}},
        {"a cancelled instance is removed",
         Lines({"BEGIN:VEVENT", "UID:c", "DTSTART;VALUE=DATE:20250106", "RRULE:FREQ=WEEKLY;COUNT=3",
                "END:VEVENT", "BEGIN:VEVENT", "UID:c", "RECURRENCE-ID;VALUE=DATE:20250113",
                "DTSTART;VALUE=DATE:20250113", "STATUS:CANCELLED", "END:VEVENT"}),
         {QDate(2025, 1, 6), QDate(2025, 1, 20)}},
        {"a cancelled event is removed with its replaced instances",
         Lines({"BEGIN:VEVENT", "UID:x", "DTSTART;VALUE=DATE:20250106", "RRULE:FREQ=WEEKLY;COUNT=3",
                "STATUS:CANCELLED", "END:VEVENT", "BEGIN:VEVENT", "UID:x",
                "RECURRENCE-ID;VALUE=DATE:20250113", "DTSTART;VALUE=DATE:20250114", "END:VEVENT",
                "BEGIN:VEVENT", "UID:kept", "DTSTART;VALUE=DATE:20250301", "END:VEVENT"}),
         {QDate(2025, 3, 1)}},
        {"a UTC EXDATE takes out the same instant of a zoned start",
         Lines({"BEGIN:VEVENT", "UID:e", "DTSTART;TZID=Europe/Moscow:20250106T100000",
                "RRULE:FREQ=DAILY;COUNT=3", "EXDATE:20250107T070000Z", "END:VEVENT"}),
         {QDate(2025, 1, 6), QDate(2025, 1, 8)}},
        {"an EXDATE of another instant takes out nothing",
         Lines({"BEGIN:VEVENT", "UID:e", "DTSTART;TZID=Europe/Moscow:20250106T100000",
                "RRULE:FREQ=DAILY;COUNT=3", "EXDATE:20250107T100000Z", "END:VEVENT"}),
         {QDate(2025, 1, 6), QDate(2025, 1, 7), QDate(2025, 1, 8)}},
        {"a zoned time is placed on its date in its zone",
         Lines(
             {"BEGIN:VEVENT", "UID:z", "DTSTART;TZID=Europe/Moscow:20250315T013000", "END:VEVENT"}),
         {QDate(2025, 3, 15)}},
        {"a daily rule from 25 February 1000 does not stop at the Julian 29 February",
         Lines({"BEGIN:VEVENT", "UID:j", "DTSTART;VALUE=DATE:10000225", "RRULE:FREQ=DAILY;COUNT=10",
                "END:VEVENT"}),
         {QDate(1000, 2, 25), QDate(1000, 2, 26), QDate(1000, 2, 27), QDate(1000, 2, 28),
          QDate(1000, 3, 1), QDate(1000, 3, 2), QDate(1000, 3, 3), QDate(1000, 3, 4),
          QDate(1000, 3, 5), QDate(1000, 3, 6)}},
        {"a monthly rule of the 29th in the year 1000 skips February",
         Lines({"BEGIN:VEVENT", "UID:m", "DTSTART;VALUE=DATE:10000129",
                "RRULE:FREQ=MONTHLY;COUNT=4", "END:VEVENT"}),
         {QDate(1000, 1, 29), QDate(1000, 3, 29), QDate(1000, 4, 29), QDate(1000, 5, 29)}},
        {"extra dates without a rule",
         Lines({"BEGIN:VEVENT", "UID:r", "DTSTART;VALUE=DATE:20260401",
                "RDATE;VALUE=DATE:20260421,20270511", "END:VEVENT"}),
         {QDate(2026, 4, 1), QDate(2026, 4, 21), QDate(2027, 5, 11)}},
        {"every 25 hours, four times",
         Lines({"BEGIN:VEVENT", "UID:h", "DTSTART:20250101T000000",
                "RRULE:FREQ=HOURLY;INTERVAL=25;COUNT=4", "END:VEVENT"}),
         {QDate(2025, 1, 1), QDate(2025, 1, 2), QDate(2025, 1, 3), QDate(2025, 1, 4)}},
        {"every 30 hours until a time",
         Lines({"BEGIN:VEVENT", "UID:h", "DTSTART:20250101T230000",
                "RRULE:FREQ=HOURLY;INTERVAL=30;UNTIL=20250105T000000", "END:VEVENT"}),
         {QDate(2025, 1, 1), QDate(2025, 1, 3), QDate(2025, 1, 4)}},
        {"every 24 hours keeps the start's minutes: the EXDATE of that instant takes it out",
         Lines({"BEGIN:VEVENT", "UID:h", "DTSTART:20270104T103000",
                "RRULE:FREQ=HOURLY;INTERVAL=24;COUNT=4", "EXDATE:20270105T103000", "END:VEVENT"}),
         {QDate(2027, 1, 4), QDate(2027, 1, 6), QDate(2027, 1, 7)}},
        {"every 4 hours from 20:30 does not pass an UNTIL of 00:15",
         Lines({"BEGIN:VEVENT", "UID:h", "DTSTART:20270201T203000",
                "RRULE:FREQ=HOURLY;INTERVAL=4;UNTIL=20270202T001500", "END:VEVENT"}),
         {QDate(2027, 2, 1)}},
        {"every 90 minutes keeps the start's seconds against UNTIL",
         Lines({"BEGIN:VEVENT", "UID:m", "DTSTART:20270301T223045",
                "RRULE:FREQ=MINUTELY;INTERVAL=90;UNTIL=20270302T000044", "END:VEVENT"}),
         {QDate(2027, 3, 1)}},
        // libical holds INTERVAL in 16 bits: a wider one is followed as written.
        {"every 86400 seconds, three times",
         Lines({"BEGIN:VEVENT", "UID:s", "DTSTART:20270101T100000",
                "RRULE:FREQ=SECONDLY;INTERVAL=86400;COUNT=3", "END:VEVENT"}),
         {QDate(2027, 1, 1), QDate(2027, 1, 2), QDate(2027, 1, 3)}},
        {"every 100000 minutes, the interval folded across two lines",
         Lines({"BEGIN:VEVENT", "UID:m", "DTSTART:20270101T000000",
                "RRULE:FREQ=MINUTELY;COUNT=2;INTER", " VAL=100000", "END:VEVENT"}),
         {QDate(2027, 1, 1), QDate(2027, 3, 11)}},
        {"every 40000 hours",
         Lines({"BEGIN:VEVENT", "UID:h", "DTSTART:20270101T000000",
                "RRULE:FREQ=HOURLY;INTERVAL=40000;UNTIL=20400101T000000", "END:VEVENT"}),
         {QDate(2027, 1, 1), QDate(2031, 7, 25), QDate(2036, 2, 16)}},
        {"every 40000 weeks gives the days of its first week only",
         Lines({"BEGIN:VEVENT", "UID:w", "DTSTART;VALUE=DATE:20270104",
                "RRULE:FREQ=WEEKLY;INTERVAL=40000;BYDAY=MO,WE,SU", "END:VEVENT"}),
         {QDate(2027, 1, 4), QDate(2027, 1, 6), QDate(2027, 1, 10)}},
        {"every 40000 days is its start alone",
         Lines({"BEGIN:VEVENT", "UID:d", "DTSTART;VALUE=DATE:20270104",
                "RRULE:FREQ=DAILY;INTERVAL=40000", "END:VEVENT"}),
         {QDate(2027, 1, 4)}},
        {"every 12 hours at noon only, three times",
         Lines({"BEGIN:VEVENT", "UID:n", "DTSTART:20250101T000000",
                "RRULE:FREQ=MINUTELY;INTERVAL=720;BYHOUR=12;COUNT=3", "END:VEVENT"}),
         {QDate(2025, 1, 1), QDate(2025, 1, 2)}},
        {"every hour of 29 February, in leap years only",
         Lines({"BEGIN:VEVENT", "UID:l", "DTSTART:20230101T000000",
                "RRULE:FREQ=HOURLY;BYMONTH=2;BYMONTHDAY=29;UNTIL=20290101T000000Z", "END:VEVENT"}),
         {QDate(2023, 1, 1), QDate(2024, 2, 29), QDate(2028, 2, 29)}},
    };
    // A mismatch does not stop the loop, so one run reports every failing case by its name.
    for (const Case &c : cases)
        EXPECT_EQ(ParsedDays(Calendar(c.events)), c.days) << c.name;
}

// Both rules use BYSETPOS. Instead of guessing days, the parser keeps the start, and the event is
// listed as cut short so that the user learns its days are incomplete.
TEST(ICalendarRules, ARuleWhosePositionsAreNotFollowedGivesItsStartAndIsCutShort)
{
    const char *const rules[] = {"RRULE:FREQ=WEEKLY;COUNT=6;BYDAY=MO,WE;BYSETPOS=-1",
                                 "RRULE:FREQ=HOURLY;COUNT=6;BYMINUTE=0,30;BYSETPOS=1"};
    for (const char *rule : rules) {
        CalendarDays all;
        const std::vector<QDate> days =
            ParsedDays(Calendar(Lines({"BEGIN:VEVENT", "UID:p", "SUMMARY:Positions",
                                       "DTSTART:20270106T100000", rule, "END:VEVENT"})),
                       &all);
        EXPECT_EQ(days, std::vector<QDate>{QDate(2027, 1, 6)}) << rule;
        // The event is identified by its SUMMARY, the title a user can recognise, and not by its
        // UID.
        EXPECT_EQ(all.cutShort, QStringList{QStringLiteral("Positions")}) << rule;
    }
}

TEST(ICalendarRules, AUtcTimeIsPlacedOnItsDateInTheLocalTime)
{
    // At 23:00 UTC a zone three hours ahead is already at 02:00 on the next day. The same bytes
    // must therefore give 16 and 17 March there, but 15 and 16 March in UTC.
    const QByteArray bytes = Calendar(Lines({"BEGIN:VEVENT", "UID:u", "DTSTART:20250315T230000Z",
                                             "RRULE:FREQ=DAILY;COUNT=2", "END:VEVENT"}));
    {
        // In the POSIX form the sign is reversed: "MSK-3" means three hours ahead of UTC. The
        // block ends this object's life before the second zone is set, so each restores the value
        // it found.
        const LocalZone moscow("MSK-3");
        // Checks through Qt that the variable took effect at all. Without this, a platform that
        // ignores it would fail the test for a reason unrelated to the parser.
        if (QDateTime(QDate(2025, 3, 15), QTime(23, 0), Qt::UTC).toLocalTime().date() !=
            QDate(2025, 3, 16))
            GTEST_SKIP() << "the C library here takes no time zone from TZ";
        EXPECT_EQ(ParsedDays(bytes), (std::vector<QDate>{QDate(2025, 3, 16), QDate(2025, 3, 17)}));
    }
    {
        const LocalZone utc("UTC0");
        EXPECT_EQ(ParsedDays(bytes), (std::vector<QDate>{QDate(2025, 3, 15), QDate(2025, 3, 16)}));
    }
}

// --- files made to hurt ----------------------------------------------------------

std::vector<QDate> DaysFromTo(const QDate &first, const QDate &last)
{
    // Both ends are included, and a last day before the first gives an empty list.
    std::vector<QDate> days;
    for (QDate d = first; d <= last; d = d.addDays(1))
        days.push_back(d);
    return days;
}

// These fixtures ask for a great deal of work or for overlapping days, but still have a complete
// answer. The parser must reach it without using its cut, so the list of shortened events stays
// empty.
TEST(ICalendarLimits, HostileRulesEndWithTheirDaysAndNoCut)
{
    struct Case {
        const char *file;
        std::vector<QDate> days;
    };
    // An all-day event of 50 years repeated daily: each day once, from the
    // first start to the end of the last occurrence.
    const qint64 span = QDate(2000, 1, 1).daysTo(QDate(2050, 1, 1));
    // The span from 2000 to 2050 is 18263 days. The last occurrence starts on 31 December 2049 and
    // covers that many days counting its first, hence span - 1. The expected list runs to 31
    // December 2099, and each day appears once although thousands of occurrences overlap on it.
    const Case cases[] = {
        {"ical_daily_fifty_year_span.ics",
         DaysFromTo(QDate(2000, 1, 1), QDate(2049, 12, 31).addDays(span - 1))},
        // Rules that never match give their start only.
        {"ical_minutely_february_30.ics", {QDate(2000, 1, 1)}},
        {"ical_hostile_rules.ics",
         {QDate(132, 1, 1), QDate(2000, 1, 1), QDate(2000, 1, 3), QDate(2132, 1, 31)}},
    };
    for (const Case &c : cases) {
        CalendarDays all;
        const std::vector<QDate> days = ParsedDays(
            testsupport::ReadBytes(testsupport::DataPath(QString::fromLatin1(c.file))), &all);
        EXPECT_EQ(days, c.days) << c.file;
        EXPECT_TRUE(all.cutShort.isEmpty()) << c.file;
        EXPECT_EQ(all.leftOut, 0) << c.file;
    }
}

// One excessive event must not spoil the file. The parse still succeeds, the event keeps the days
// found before the limit, and only its name is reported.
TEST(ICalendarLimits, AnEventOverTheLimitIsCutShortAndNamedAndTheOthersKept)
{
    CalendarDays all;
    const std::vector<QDate> days = ParsedDays(
        testsupport::ReadBytes(testsupport::DataPath(QStringLiteral("ical_over_budget.ics"))),
        &all);
    EXPECT_EQ(all.cutShort, QStringList{QStringLiteral("Every second spelt out")});
    const std::set<QDate> got(days.begin(), days.end());
    // The events before and after it are whole.
    for (const QDate &day :
         {QDate(2025, 3, 1), QDate(2025, 4, 1), QDate(2026, 4, 1), QDate(2027, 4, 1)})
        EXPECT_EQ(got.count(day), 1u) << day.toString(Qt::ISODate).toStdString();
    // The dense one gave its first days, in a row, and not its 50 years.
    const auto dense =
        std::count_if(got.begin(), got.end(), [](const QDate &d) { return d.year() < 2025; });
    // The exact number depends on the limit in the parser, so the test only sets bounds: some
    // days, but less than a year of them. Days before 2025 can be told apart because the other
    // events asserted above start in 2025 or later.
    EXPECT_GT(dense, 0);
    EXPECT_LT(dense, 365);
    // The list is sorted, so the dense days come first and the last of them is at index dense - 1.
    // If the first and last lie exactly dense - 1 days apart, no day is missing: ten days in a
    // row, for example, span nine.
    EXPECT_EQ(days.front().daysTo(days[dense - 1]), dense - 1);
    EXPECT_EQ(days.front(), QDate(2000, 1, 1));
}

// At most five names are quoted, so seven events give five names and a remainder of 2. An empty
// list gives an empty text, which lets a caller treat it as nothing to report.
TEST(ICalendarLimits, TheMessageNamesTheFirstEventsCutShortAndCountsTheRest)
{
    EXPECT_TRUE(CutShortMessage({}).isEmpty());
    EXPECT_EQ(CutShortMessage({QStringLiteral("Отпуск"), QStringLiteral("b@x")}),
              QStringLiteral("Прочитаны не полностью (слишком много повторений или дней): "
                             "«Отпуск», «b@x»."));
    const QString seven = CutShortMessage(
        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
         QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")});
    EXPECT_TRUE(seven.endsWith(QStringLiteral("«5» и ещё 2."))) << seven.toStdString();
    EXPECT_FALSE(seven.contains(QStringLiteral("«6»")));
}

TEST_F(ICalendarTest, ACancelledImportWritesNothing)
{
    const QString source = testsupport::DataPath(QStringLiteral("ical_daily_fifty_year_span.ics"));
    int asked = 0;
    // The callback decides whether the import goes on, and false stops it. Counting the calls
    // proves that the cancellation came from here and not from some other failure.
    const auto cancelAtOnce = [&](int, int) {
        ++asked;
        return false;
    };
    const QString missing = Path(QStringLiteral("new.ini"));
    const ImportOutcome outcome = ImportICalendar(source, missing, cancelAtOnce);
    // A cancelled import has its own flag beside the failed result, so a caller can tell the
    // user's choice from an error.
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_FALSE(outcome.ok);
    EXPECT_GT(asked, 0);
    EXPECT_FALSE(QFileInfo::exists(missing));

    // Cancelled in the middle of the long event: the file stays as it was.
    const QString target = WriteIni(QStringLiteral("jobdates.ini"),
                                    {QStringLiteral("[2000]"), QStringLiteral("Март=3")});
    const QByteArray before = testsupport::ReadBytes(target);
    int calls = 0;
    const ImportOutcome midway =
        ImportICalendar(source, target, [&](int, int) { return ++calls < 3; });
    EXPECT_TRUE(midway.cancelled);
    EXPECT_EQ(testsupport::ReadBytes(target), before);
}

// --- the export -------------------------------------------------------------

TEST(ICalendarExport, NotesAreDatedByTheirKeyAndOthersAreLeftOut)
{
    // Each item is a section, a key and the text. The key must be a real date written in the full
    // two-two-four digit form, so 31.02.2005 and 5.3.2005 are both left out. The section does not
    // have to match the year in the key: the item under "5" is exported too. An item with empty
    // text is skipped without being counted, which gives four events and three left out.
    const std::vector<NoteItem> notes = {
        {QStringLiteral("2005"), QStringLiteral("05.03.2005"), QStringLiteral("Встреча\nвторая")},
        {QStringLiteral("5"), QStringLiteral("05.03.2005"), QStringLiteral("год 5")},
        {QStringLiteral("1"), QStringLiteral("01.01.0001"), QStringLiteral("первый день")},
        {QStringLiteral("9999"), QStringLiteral("31.12.9999"), QStringLiteral("последний")},
        {QStringLiteral("2005"), QStringLiteral("31.02.2005"), QStringLiteral("нет такой даты")},
        {QStringLiteral("2005"), QStringLiteral("5.3.2005"), QStringLiteral("не дата заметки")},
        {QStringLiteral("2005"), QStringLiteral("вторая=строка"), QStringLiteral("x")},
        {QStringLiteral("2005"), QStringLiteral("06.03.2005"), QString()}, // no note: not counted
    };
    const ExportEvents out = NoteEvents(notes, kUidPart);
    ASSERT_EQ(out.events.size(), 4u);
    EXPECT_EQ(out.leftOut, 3);
    EXPECT_EQ(out.events[0].day, QDate(2005, 3, 5));
    // The first line of the note becomes the title, and the description below keeps the full text,
    // including that line.
    EXPECT_EQ(out.events[0].summary, QStringLiteral("Встреча"));
    EXPECT_EQ(out.events[0].description, QStringLiteral("Встреча\nвторая"));
    EXPECT_FALSE(out.events[0].yearly);
    EXPECT_EQ(out.events[2].day, QDate(1, 1, 1));
    EXPECT_EQ(out.events[3].day, QDate(9999, 12, 31));
    // Two notes of one date in two sections are two items with two UIDs.
    EXPECT_NE(out.events[0].uid, out.events[1].uid);
}

// A UID must survive an edit of the text or a change of order, so that importing a newer export
// updates the event instead of adding another.
TEST(ICalendarExport, UidsFollowTheItemNotItsTextOrPlace)
{
    const std::vector<NoteItem> first = {
        {QStringLiteral("2005"), QStringLiteral("05.03.2005"), QStringLiteral("старый текст")},
        {QStringLiteral("2005"), QStringLiteral("06.03.2005"), QStringLiteral("другая")}};
    const std::vector<NoteItem> second = {
        {QStringLiteral("2005"), QStringLiteral("06.03.2005"), QStringLiteral("другая")},
        {QStringLiteral("2005"), QStringLiteral("05.03.2005"), QStringLiteral("новый текст")}};
    const ExportEvents a = NoteEvents(first, kUidPart);
    const ExportEvents b = NoteEvents(second, kUidPart);
    ASSERT_EQ(a.events.size(), 2u);
    ASSERT_EQ(b.events.size(), 2u);
    // The second list holds the same two items in reverse order, so the indexes are crossed.
    EXPECT_EQ(a.events[0].uid, b.events[1].uid);
    EXPECT_EQ(a.events[1].uid, b.events[0].uid);
    EXPECT_NE(a.events[0].uid, a.events[1].uid);
    EXPECT_TRUE(a.events[0].uid.endsWith(QStringLiteral("@orvalen")));
}

// A red date is named by its day where the program knows the day (a public
// holiday), else as a date of the user's list in its colour.
TEST_F(ICalendarTest, RedDatesBecomeYearlyEventsNamedByTheirDayOrTheirList)
{
    // Puts the special cases into one file: one day in two colour lists, a day February lacks, a
    // repeated day, items with a leading zero or space, an empty list and a key that is no colour
    // list.
    const QString file =
        WriteIni(QStringLiteral("reddates.ini"),
                 {QStringLiteral("[Январь]"), QStringLiteral("RedDates=1,7"),
                  QStringLiteral("FuchsiaDates=7"), QStringLiteral("[Февраль]"),
                  QStringLiteral("BlueDates=29,30"), QStringLiteral("[Март]"),
                  QStringLiteral("LimeDates=05, 8,8,8,5"), QStringLiteral("[Апрель]"),
                  QStringLiteral("AquaDates="), QStringLiteral("OtherDates=3")});
    const ExportEvents out = RedDateEvents(file, kUidPart);
    // Left out: 30 February, "05" and " 8" (no cell shows them).
    EXPECT_EQ(out.leftOut, 3);
    // Kept as a vector so that the order is checked too. Events follow the order within the list:
    // March gives 8 before 5, as written, and the repeated 8 gives one event without counting as
    // left out.
    std::vector<std::tuple<QDate, QString, bool>> got;
    std::set<QString> uids;
    for (const CalendarEvent &event : out.events) {
        got.emplace_back(event.day, event.summary, event.yearly);
        uids.insert(event.uid);
    }
    // The events start in 2000, a leap year, so a yearly 29 February has a valid first day. 7
    // January appears twice because it stands in two lists.
    const std::vector<std::tuple<QDate, QString, bool>> expected = {
        {QDate(2000, 1, 1), QStringLiteral("Новогодние каникулы"), true},
        {QDate(2000, 1, 7), QStringLiteral("Рождество Христово"), true},
        {QDate(2000, 1, 7), QStringLiteral("Рождество Христово"), true},
        {QDate(2000, 2, 29), QStringLiteral("Дата списка «Синий»"), true},
        {QDate(2000, 3, 8), QStringLiteral("Международный женский день"), true},
        {QDate(2000, 3, 5), QStringLiteral("Дата списка «Зелёный»"), true}};
    EXPECT_EQ(got, expected);
    // As many distinct UIDs as events means that even the two entries for 7 January have UIDs of
    // their own, so the colour list takes part in the UID.
    EXPECT_EQ(uids.size(), expected.size());
    // A missing file simply has no red dates and is not an error.
    EXPECT_TRUE(RedDateEvents(Path(QStringLiteral("missing.ini")), kUidPart).events.empty());
}

TEST_F(ICalendarTest, JobDatesKeepTheYearsOneToNineThousandNineHundredNinetyNine)
{
    const QString file =
        WriteIni(QStringLiteral("jobdates.ini"),
                 {QStringLiteral("[2005]"), QStringLiteral("Март=3,8"), QStringLiteral("[1]"),
                  QStringLiteral("Январь=1"), QStringLiteral("[9999]"),
                  QStringLiteral("Декабрь=31"), QStringLiteral("[0]"),
                  QStringLiteral("Январь=1"), // the year -1
                  QStringLiteral("[-43]"), QStringLiteral("Март=15"), QStringLiteral("[10000]"),
                  QStringLiteral("Январь=1,2"), QStringLiteral("[1900]"),
                  QStringLiteral("Февраль=28,29"), // no 29 February 1900 in the Gregorian calendar
                  QStringLiteral("[notes]"), QStringLiteral("Март=1")});
    const ExportEvents out = JobDateEvents(file, kUidPart);
    // Made up of one day in section 0, one in -43, two in 10000, and 29 February 1900. The section
    // "notes" is not a year, so its entry is not counted at all.
    EXPECT_EQ(out.leftOut, 5);
    EXPECT_EQ(DaysOf(out.events),
              (std::set<QDate>{QDate(2005, 3, 3), QDate(2005, 3, 8), QDate(1, 1, 1),
                               QDate(9999, 12, 31), QDate(1900, 2, 28)}));
    // Marked days belong to one particular year and carry no text of their own, so they share a
    // fixed title and do not repeat.
    for (const CalendarEvent &event : out.events) {
        EXPECT_FALSE(event.yearly);
        EXPECT_EQ(event.summary, QStringLiteral("Помеченный день"));
    }
}

TEST_F(ICalendarTest, ExportWritesAllSourcesAndCountsWhatItLeftOut)
{
    const QString red = WriteIni(QStringLiteral("reddates.ini"),
                                 {QStringLiteral("[Май]"), QStringLiteral("RedDates=1,9,32")});
    const QString job = WriteIni(QStringLiteral("jobdates.ini"),
                                 {QStringLiteral("[2005]"), QStringLiteral("Март=3,8"),
                                  QStringLiteral("[0]"), QStringLiteral("Май=1")});
    const std::vector<NoteItem> notes = {
        {QStringLiteral("2005"), QStringLiteral("05.03.2005"), QStringLiteral("Встреча")},
        {QStringLiteral("2005"), QStringLiteral("00.03.2005"), QStringLiteral("?")}};
    const QString ics = Path(QStringLiteral("out.ics"));
    const ExportCount count = ExportICalendar(ics, notes, red, job, kStamp, kUidPart);
    // One note, two red dates and two marked days. The next line counts one refusal from each
    // source: a note dated day 00, the red date 32, and the marked day in section 0.
    EXPECT_EQ(count.written, 1 + 2 + 2);
    EXPECT_EQ(count.leftOut, 1 + 1 + 1);

    const QByteArray bytes = testsupport::ReadBytes(ics);
    EXPECT_EQ(bytes.count("BEGIN:VEVENT"), 5);
    // Only the red dates repeat; the note and the marked days are single events.
    EXPECT_EQ(bytes.count("RRULE:FREQ=YEARLY"), 2);
    EXPECT_TRUE(bytes.contains(QStringLiteral("SUMMARY:Встреча").toUtf8()));
    // The same sources give the same file (UIDs included).
    const QString again = Path(QStringLiteral("again.ics"));
    // Works because the time stamp and UID part are passed in. If the exporter read the clock
    // itself, two runs could differ in DTSTAMP.
    ExportICalendar(again, notes, red, job, kStamp, kUidPart);
    EXPECT_EQ(testsupport::ReadBytes(again), bytes);
}

TEST_F(ICalendarTest, ExportIntoAFileThatCannotBeWrittenRaisesTheError)
{
    // The parent folder does not exist. With no notes and two missing INI files there is nothing
    // to export, yet the failure to create the file must still reach the caller as an exception.
    const QString ics = Path(QStringLiteral("no-such-folder/out.ics"));
    EXPECT_THROW(ExportICalendar(ics, {}, Path(QStringLiteral("r.ini")),
                                 Path(QStringLiteral("j.ini")), kStamp, kUidPart),
                 platform::FileCreateError);
    EXPECT_FALSE(QFileInfo::exists(ics));
}

} // namespace
