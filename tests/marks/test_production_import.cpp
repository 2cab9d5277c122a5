// SPDX-License-Identifier: GPL-3.0-or-later
// A production calendar read from an iCalendar file into the production
// file, and the file of names that an imported iCalendar file's days get.
#include "marks/ProductionImport.h"

#include "platform/AnsiText.h"
#include "platform/Errors.h"
#include "platform/Profile.h"
#include "platform/ProfileDocument.h"

#include "TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Gives the path rather than the bytes: the importer opens the file itself, while the parsing
// tests wrap this in ReadBytes.
QString Fixture()
{
    return testsupport::DataPath(QStringLiteral("production_2027.ics"));
}

// Reads the file from disk again on each call, so a comparison made through it checks what was
// really stored. The map comes back by value, which lets a test erase a year from it or index it
// without touching the file.
ProductionMarks MarksOf(const QString &file)
{
    return ReadProductionMarks(platform::ProfileDocument::Parse(testsupport::ReadBytes(file)));
}

// Each test gets a fixture object of its own and with it an empty temporary directory, so the same
// file names can be used in test after test.
class ProductionImportTest : public ::testing::Test {
protected:
    QString Path(const QString &name) const { return m_dir.filePath(name); }
    // A failed write is recorded with EXPECT because the ASSERT macros return without a value and
    // cannot stand in a function that returns one. The path is returned even then, and the test
    // runs on.
    QString Write(const QString &name, const QByteArray &bytes) const
    {
        EXPECT_TRUE(testsupport::WriteBytes(Path(name), bytes));
        return Path(name);
    }
    // The shipped file up to 2026, so that 2027 is a year it lacks.
    QString ShippedCopy() const
    {
        ProductionMarks marks =
            ReadProductionMarks(platform::ProfileDocument::Parse(testsupport::ReadBytes(
                testsupport::DataPath(QStringLiteral("../../data/production.ini")))));
        // upper_bound(2026) is the first year after 2026, so 2026 itself stays and everything
        // later goes. Where there is no later year the range is empty and nothing is erased.
        marks.erase(marks.upper_bound(2026), marks.end());
        std::vector<platform::ProfileValue> values;
        // The marks of all the years are turned back into profile values and gathered first, so
        // the copy is written once, from nothing, in the form the program itself gives such a
        // file.
        for (const auto &[year, ofYear] : marks)
            for (platform::ProfileValue &value : ProductionValues(year, ofYear))
                values.push_back(std::move(value));
        return Write(QStringLiteral("production.ini"), platform::WithProfileValues({}, values));
    }
    // Removed with its contents when the fixture is destroyed, at the end of each test.
    QTemporaryDir m_dir;
};

// Parsing does not judge the summaries: the meeting of 8 June and the "working day" of 7 June are
// in the list although the import later skips both. That makes 15 days here against 13 imported
// and 2 skipped. The vectors are compared whole, so the order by date and the absence of
// duplicates are checked too.
TEST(ProductionImportParse, EveryEventDayWithItsSummary)
{
    QString error;
    const auto named = ParseICalendarNamedDays(testsupport::ReadBytes(Fixture()), &error);
    ASSERT_TRUE(named.has_value()) << error.toStdString();
    std::vector<NamedDay> expected;
    for (int day = 1; day <= 8; ++day)
        expected.push_back({QDate(2027, 1, day), QStringLiteral("Новогодние каникулы")});
    expected.push_back({QDate(2027, 2, 22), QStringLiteral("Сокращённый день")});
    expected.push_back({QDate(2027, 5, 3), QStringLiteral("Выходной день")});
    expected.push_back({QDate(2027, 6, 5), QStringLiteral("Рабочая суббота")});
    expected.push_back({QDate(2027, 6, 7), QStringLiteral("Рабочий день")});
    // The comma has to come out plain, though iCalendar text values escape it with a backslash.
    expected.push_back({QDate(2027, 6, 8), QStringLiteral("Совещание, отдел кадров")});
    // Folded; the alarm's own summary is not the event's.
    expected.push_back({QDate(2027, 6, 12), QStringLiteral("Выходной: День России")});
    expected.push_back({QDate(2027, 6, 14), QStringLiteral("Перенесённый выходной")});
    EXPECT_EQ(*named, expected);
}

// One summary with what it must yield: nullopt when it names no kind of day, and an empty holiday
// when only general words are found. Both texts are read as UTF-8.
struct SummaryCase {
    const char *summary;
    std::optional<ProductionMarkKind> kind;
    const char *holiday;
};

TEST(ProductionImportParse, SummariesNameTheKindOfDay)
{
    using K = ProductionMarkKind;
    // A holiday's name is what remains beside the general words, whether it follows a colon or a
    // dash or stands before brackets; "Новогодние каникулы" is a name as a whole. Letter case and
    // "е" for "ё" make no difference. "Предпраздничный" contains "праздничный" and still means a
    // shortened day, so looking for that word anywhere in the text would give the wrong kind.
    const SummaryCase cases[] = {
        {"Выходной", K::DayOff, ""},
        {"Выходной день", K::DayOff, ""},
        {"Нерабочий праздничный день", K::DayOff, ""},
        {"Перенесённый выходной", K::DayOff, ""},
        {"Выходной: День России", K::DayOff, "День России"},
        {"День России (выходной)", K::DayOff, "День России"},
        {"Праздничный день - День Победы", K::DayOff, "День Победы"},
        {"Новогодние каникулы", K::DayOff, "Новогодние каникулы"},
        {"Сокращённый день", K::Shortened, ""},
        {"сокращенный рабочий день", K::Shortened, ""},
        {"Предпраздничный день", K::Shortened, ""},
        {"Рабочий день", K::WorkingWeekend, ""},
        {"Рабочая суббота", K::WorkingWeekend, ""},
        // The leading words decide, whatever words of another kind follow.
        {"Рабочий день (перенос выходного)", K::WorkingWeekend, ""},
        {"Рабочая суббота вместо выходного 3 января", K::WorkingWeekend, ""},
        {"«Рабочий» день, перенесённый с праздничного", K::WorkingWeekend, ""},
        {"Сокращённый рабочий день перед выходным", K::Shortened, ""},
        {"Совещание", std::nullopt, ""},
        {"", std::nullopt, ""},
    };
    for (const SummaryCase &c : cases) {
        // Filled beforehand so that an output left untouched shows up: the rows that expect an
        // empty holiday, those without a kind included, pass only if the function clears the
        // string.
        QString holiday = QStringLiteral("old");
        EXPECT_EQ(ProductionKindOfSummary(QString::fromUtf8(c.summary), &holiday), c.kind)
            << c.summary;
        EXPECT_EQ(holiday, QString::fromUtf8(c.holiday)) << c.summary;
    }
}

// Follows the fixture through the whole path: summaries to kinds, kinds to marks, marks to the
// file, and back through the calendar that reads it.
TEST_F(ProductionImportTest, ImportAddsTheYearAndLeavesTheOthers)
{
    const QString file = ShippedCopy();
    const ProductionMarks before = MarksOf(file);
    const ProductionImportOutcome outcome = ImportProductionICalendar(Fixture(), file);
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
    EXPECT_EQ(outcome.days, 13);   // eight in January, five more
    // The two are skipped for different reasons. 7 June 2027 does get a kind from its summary,
    // WorkingWeekend, but it is a Monday, where that mark has no meaning; the meeting of 8 June
    // gets no kind at all.
    EXPECT_EQ(outcome.skipped, 2); // a weekday "working day", a meeting
    ProductionMarks after = MarksOf(file);
    // Must stop the test on failure, since the indexing below would otherwise insert an empty 2027
    // and hide that the year was missing.
    ASSERT_TRUE(after.contains(2027));
    std::vector<ProductionMark> expected;
    for (int day = 1; day <= 8; ++day)
        expected.push_back({QDate(2027, 1, day),
                            ProductionMarkKind::DayOff,
                            {},
                            QStringLiteral("Новогодние каникулы")});
    expected.push_back({QDate(2027, 2, 22), ProductionMarkKind::Shortened, {}, {}});
    expected.push_back({QDate(2027, 5, 3), ProductionMarkKind::DayOff, {}, {}});
    expected.push_back({QDate(2027, 6, 5), ProductionMarkKind::WorkingWeekend, {}, {}});
    // Only the name is stored, not the summary "Выходной: День России"; the kind is held by the
    // mark itself.
    expected.push_back(
        {QDate(2027, 6, 12), ProductionMarkKind::DayOff, {}, QStringLiteral("День России")});
    // The summary calls this day off a moved one but does not say from which day, so the mark's
    // date of origin stays null.
    expected.push_back({QDate(2027, 6, 14), ProductionMarkKind::DayOff, {}, {}});
    EXPECT_EQ(after[2027], expected);
    // With the imported year taken out, the rest must equal the earlier reading. This works only
    // because ShippedCopy leaves 2027 out of the file.
    after.erase(2027);
    EXPECT_EQ(after, before);

    // A calendar built from the stored marks puts the kind back in front of the name, so the
    // tooltip for 12 June reads like the original summary.
    const ProductionCalendar calendar(MarksOf(file));
    EXPECT_EQ(calendar.ToolTipLine(QDate(2027, 6, 12)), QStringLiteral("Выходной: День России"));
    EXPECT_EQ(calendar.ToolTipLine(QDate(2027, 6, 5)), QStringLiteral("Рабочая суббота"));
    // The file stays Windows-1251 with CR LF lines.
    const QByteArray bytes = testsupport::ReadBytes(file);
    // Each CR LF also counts as one LF, so the two counts are equal only when no line ends in a
    // bare LF.
    EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
    EXPECT_TRUE(bytes.contains(platform::EncodeAnsi(QStringLiteral("Июнь рабочие=5\r\n"))));
}

// A day the import names anew leaves the list it was in; a list left empty
// goes; what the import does not name stays, a known name among it.
TEST_F(ProductionImportTest, ImportReplacesOnlyTheDaysItNames)
{
    // Each entry tests one rule: 3 May will change its kind, 2 August is not in the import, and 12
    // June is imported again without its name.
    const QString file =
        Write(QStringLiteral("production.ini"),
              platform::EncodeAnsi(QStringLiteral("[2027]\r\n"
                                                  "Май сокращённые=3\r\n"
                                                  "Август=2\r\n"
                                                  "Праздник 02.08=Свой день\r\n"
                                                  "Июнь=12\r\n"
                                                  "Праздник 12.06=День России\r\n")));
    const QString ics = Write(QStringLiteral("two.ics"),
                              "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//t//RU\r\n"
                              "BEGIN:VEVENT\r\nUID:a\r\nDTSTAMP:20261201T000000Z\r\n"
                              "DTSTART;VALUE=DATE:20270503\r\nSUMMARY:Выходной\r\nEND:VEVENT\r\n"
                              "BEGIN:VEVENT\r\nUID:b\r\nDTSTAMP:20261201T000000Z\r\n"
                              "DTSTART;VALUE=DATE:20270612\r\nSUMMARY:Выходной\r\nEND:VEVENT\r\n"
                              "END:VCALENDAR\r\n");
    const ProductionImportOutcome outcome = ImportProductionICalendar(ics, file);
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
    EXPECT_EQ(outcome.days, 2);
    // 3 May turns from shortened to a day off. 12 June comes with the bare summary "Выходной",
    // which gives no name, and so keeps the one in the file. 2 August is untouched. The outcome
    // counts the two imported days, not the three in the year.
    const std::vector<ProductionMark> expected = {
        {QDate(2027, 5, 3), ProductionMarkKind::DayOff, {}, {}},
        {QDate(2027, 6, 12), ProductionMarkKind::DayOff, {}, QStringLiteral("День России")},
        {QDate(2027, 8, 2), ProductionMarkKind::DayOff, {}, QStringLiteral("Свой день")},
    };
    EXPECT_EQ(MarksOf(file)[2027], expected);
    // 3 May was the only shortened day of the month, so the key itself must go rather than stay
    // with an empty value. The bytes are decoded first because the file is not UTF-8.
    EXPECT_FALSE(
        platform::DecodeAnsi(testsupport::ReadBytes(file)).contains(QStringLiteral("сокращённые")));
}

TEST_F(ProductionImportTest, BrokenOrForeignFileChangesNothing)
{
    const QString file = ShippedCopy();
    // Bytes are compared instead of marks, so even a rewrite with the same meaning would fail.
    const QByteArray before = testsupport::ReadBytes(file);
    // Text that is no calendar, a calendar whose only event names no kind of day, and an empty
    // file. The second one parses, yet an import that finds nothing to mark counts as a failure.
    const QByteArray bytesOf[] = {
        QByteArray("not a calendar\r\n"),
        QByteArray("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:x\r\n"
                   "DTSTART;VALUE=DATE:20270503\r\nSUMMARY:Совещание\r\nEND:VEVENT\r\n"
                   "END:VCALENDAR\r\n"),
        QByteArray(),
    };
    for (const QByteArray &bytes : bytesOf) {
        // Overwritten on each pass, so after the loop bad.ics holds the last, empty content; the
        // check with the missing production file below relies on that.
        const QString ics = Write(QStringLiteral("bad.ics"), bytes);
        const ProductionImportOutcome outcome = ImportProductionICalendar(ics, file);
        EXPECT_FALSE(outcome.ok) << bytes.toStdString();
        EXPECT_FALSE(outcome.error.isEmpty());
        EXPECT_EQ(outcome.days, 0);
        EXPECT_EQ(testsupport::ReadBytes(file), before);
    }
    EXPECT_FALSE(ImportProductionICalendar(Path(QStringLiteral("missing.ics")), file).ok);
    EXPECT_EQ(testsupport::ReadBytes(file), before);
    // Nor is a missing production file created for nothing.
    const QString none = Path(QStringLiteral("none.ini"));
    EXPECT_FALSE(ImportProductionICalendar(Path(QStringLiteral("bad.ics")), none).ok);
    EXPECT_FALSE(QFile::exists(none));
}

// 200 copies of a yearly rule that never matches: the file is read once,
// within one budget (the progress hears of every event of the file, in
// turn), and "Отмена" on the way writes nothing.
TEST_F(ProductionImportTest, OneReadingOfTheFileThatCanBeCancelled)
{
    // A single plain event gives the import something to write, so success can be told from a file
    // where nothing matched.
    QByteArray bytes = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//t//RU\r\n"
                       "BEGIN:VEVENT\r\nUID:off\r\nDTSTART;VALUE=DATE:20270503\r\n"
                       "SUMMARY:Выходной\r\nEND:VEVENT\r\n";
    // 30 February does not exist, so a search for the rule's next date finds none in any year.
    // Each copy has its own UID and so counts as a separate event.
    for (int i = 0; i < 200; ++i)
        bytes += "BEGIN:VEVENT\r\nUID:never-" + QByteArray::number(i) +
                 "\r\nDTSTART;VALUE=DATE:20000101\r\nRRULE:FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=30\r\n"
                 "SUMMARY:Выходной\r\nEND:VEVENT\r\n";
    bytes += "END:VCALENDAR\r\n";
    const QString ics = Write(QStringLiteral("hostile.ics"), bytes);
    const QString file = ShippedCopy();
    const QByteArray before = testsupport::ReadBytes(file);

    std::vector<std::pair<int, int>> asked;
    ProductionImportOutcome outcome =
        ImportProductionICalendar(ics, file, [&](int done, int total) {
            asked.emplace_back(done, total);
            return true;
        });
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
    // The start date of a recurring event counts even though the rule does not match it. All 200
    // events share that start, so they add one day between them.
    EXPECT_EQ(outcome.days, 2); // 3 May, and the rules' own start, 1 January 2000
    ASSERT_FALSE(asked.empty());
    for (std::size_t k = 0; k < asked.size(); ++k) {
        // The total is the one plain event plus the 200 rules, the same in every call.
        EXPECT_EQ(asked[k].second, 201) << k;
        // Equal neighbours are allowed, as progress may be reported more than once for an event. A
        // drop would mean that the file was being gone through again from its start.
        if (k > 0)
            EXPECT_GE(asked[k].first, asked[k - 1].first) << k;
    }

    // Kept for the last check: a finished import does change the file, so finding it unchanged
    // after the cancelled one proves something. The old bytes are put back before the second run.
    const QByteArray written = testsupport::ReadBytes(file);
    ASSERT_TRUE(testsupport::WriteBytes(file, before));
    int calls = 0;
    // Answers true 49 times and false on the 50th call, which falls well inside the 201 events.
    outcome = ImportProductionICalendar(ics, file, [&](int, int) { return ++calls < 50; });
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(testsupport::ReadBytes(file), before);
    EXPECT_NE(written, before);
}

// Control characters of a summary stay out of the holiday's name and of the
// names file, whatever they are (a tab, an escape, DEL).
TEST_F(ProductionImportTest, ControlCharactersStayOutOfTheNames)
{
    // The tab and the escape each become a space, and the DEL at the end leaves nothing once the
    // ends are trimmed. The "[31m" after the escape is printable and stays in the name.
    const QString ics = Write(QStringLiteral("controls.ics"),
                              "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//t//RU\r\n"
                              "BEGIN:VEVENT\r\nUID:a\r\nDTSTART;VALUE=DATE:20280612\r\n"
                              "SUMMARY:Выходной: День\tРоссии\x1b[31m\x7f\r\nEND:VEVENT\r\n"
                              "END:VCALENDAR\r\n");
    const QString file = Path(QStringLiteral("production.ini"));
    ASSERT_TRUE(ImportProductionICalendar(ics, file).ok);
    EXPECT_EQ(MarksOf(file).at(2028).front().holiday, QStringLiteral("День России [31m"));
    const QString names = Path(QStringLiteral("jobdates-names.ini"));
    const auto named = ParseICalendarNamedDays(testsupport::ReadBytes(ics), nullptr);
    ASSERT_TRUE(named.has_value());
    ASSERT_TRUE(WriteDayNames(names, *named));
    EXPECT_EQ(ReadDayName(names, QDate(2028, 6, 12)), QStringLiteral("Выходной: День России [31m"));
    // Cyrillic letters in the ANSI file are bytes from 0x80 up, which are negative where char is
    // signed. Without the test for c >= 0 they would all be taken for control characters.
    for (const char c : testsupport::ReadBytes(names))
        EXPECT_FALSE((c >= 0 && c < 0x20 && c != '\r' && c != '\n') || c == 0x7f) << int(c);
}

// The new file holds the imported year alone, with the same 13 days as when a file was there
// before.
TEST_F(ProductionImportTest, ImportCreatesAMissingProductionFile)
{
    const QString file = Path(QStringLiteral("production.ini"));
    const ProductionImportOutcome outcome = ImportProductionICalendar(Fixture(), file);
    ASSERT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.days, 13);
    const ProductionMarks marks = MarksOf(file);
    EXPECT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks.at(2027).size(), 13u);
}

TEST_F(ProductionImportTest, NamesFileBesideTheMarkFile)
{
    EXPECT_EQ(DayNamesFileFor(Path(QStringLiteral("jobdates.ini"))),
              QDir::toNativeSeparators(Path(QStringLiteral("jobdates-names.ini"))));
    // Only the last extension is cut off: a dot inside the name belongs to it, so "my.marks" is
    // kept whole.
    EXPECT_EQ(DayNamesFileFor(Path(QStringLiteral("my.marks.ini"))),
              QDir::toNativeSeparators(Path(QStringLiteral("my.marks-names.ini"))));
}

// Written in date order, whatever the order of the days given.
TEST_F(ProductionImportTest, NamesAreWrittenByDateAndNeverRepeated)
{
    const QString names = Path(QStringLiteral("jobdates-names.ini"));
    ASSERT_TRUE(
        WriteDayNames(names, {{QDate(2025, 12, 26), QStringLiteral("Новогодний корпоратив")},
                              {QDate(2025, 4, 12), QStringLiteral("День космонавтики")}}));
    // December was given first and April is written first. The year is the section, and the key is
    // day and month.
    EXPECT_EQ(testsupport::ReadBytes(names),
              platform::EncodeAnsi(QStringLiteral("[2025]\r\n12.04=День космонавтики\r\n"
                                                  "26.12=Новогодний корпоратив\r\n")));
    // The same names again change nothing; a new one on a named day joins it.
    ASSERT_TRUE(WriteDayNames(names, {{QDate(2025, 4, 12), QStringLiteral("День космонавтики")},
                                      {QDate(2025, 4, 12), QStringLiteral("Запуск")},
                                      {QDate(2026, 1, 1), QStringLiteral("  Новый   год ")},
                                      {QDate(2026, 1, 2), QString()}}));
    // The repeated name is dropped and "Запуск" is added after "; ".
    EXPECT_EQ(ReadDayName(names, QDate(2025, 4, 12)), QStringLiteral("День космонавтики; Запуск"));
    // This day was not in the second call, so writing adds to the file and does not replace it.
    EXPECT_EQ(ReadDayName(names, QDate(2025, 12, 26)), QStringLiteral("Новогодний корпоратив"));
    // Outer spaces are trimmed and inner runs become one space. The day after it, given with an
    // empty name, reads back as if it had never been written.
    EXPECT_EQ(ReadDayName(names, QDate(2026, 1, 1)), QStringLiteral("Новый год"));
    EXPECT_EQ(ReadDayName(names, QDate(2026, 1, 2)), QString());
    EXPECT_EQ(ReadDayName(Path(QStringLiteral("missing.ini")), QDate(2025, 4, 12)), QString());

    // The days of an imported file with their names.
    const auto named = ParseICalendarNamedDays(testsupport::ReadBytes(Fixture()), nullptr);
    ASSERT_TRUE(named.has_value());
    ASSERT_TRUE(WriteDayNames(names, *named));
    // The names file keeps the summary whole, unlike the production file, where the same day is
    // stored as "День России".
    EXPECT_EQ(ReadDayName(names, QDate(2027, 6, 12)), QStringLiteral("Выходной: День России"));
    EXPECT_EQ(ReadDayName(names, QDate(2027, 1, 5)), QStringLiteral("Новогодние каникулы"));
    const QByteArray bytes = testsupport::ReadBytes(names);
    EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
}

TEST_F(ProductionImportTest, UnwritableNamesFileIsReported)
{
    // A directory in the file's place makes the write fail whatever rights the user running the
    // test has.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("names.ini")));
    EXPECT_FALSE(WriteDayNames(Path(QStringLiteral("names.ini")),
                               {{QDate(2025, 4, 12), QStringLiteral("День космонавтики")}}));
}

} // namespace
