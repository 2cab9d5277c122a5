// SPDX-License-Identifier: GPL-3.0-or-later
// Published production calendars (xmlcalendar's XML and JSON) without a
// window: the 2027 decree in either form against the table, the quirks such
// files hold, broken files and where they are broken, years merged and
// stored in their country's file, and the question before a year the
// calendar holds is replaced.
#include "marks/PublishedImport.h"

#include "platform/AnsiText.h"
#include "platform/Profile.h"
#include "platform/ProfileDocument.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace {

QByteArray Fixture(const char *name)
{
    return testsupport::ReadBytes(testsupport::DataPath(QString::fromLatin1(name)));
}

// The 2027 lines of the table: kind and holiday by date.
std::map<QDate, std::pair<QString, QString>> Table2027()
{
    std::map<QDate, std::pair<QString, QString>> days;
    const QString text = QString::fromUtf8(Fixture("ru-production-calendar.tsv"));
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QStringLiteral("2027-")))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        days[QDate::fromString(fields[0], Qt::ISODate)] = {fields[1], fields[3]};
    }
    return days;
}

// Every day of 2027 in `calendar` as the table has it: its kind, and the
// holiday's name where the file gives names.
void ExpectTheTable(const ProductionCalendar &calendar, bool names)
{
    const auto table = Table2027();
    ASSERT_EQ(table.size(), 24u);
    for (QDate day(2027, 1, 1); day.year() == 2027; day = day.addDays(1)) {
        const std::string what = day.toString(Qt::ISODate).toStdString();
        const ProductionDay got = calendar.Day(day);
        const auto listed = table.find(day);
        WorkDayKind kind = day.dayOfWeek() >= 6 ? WorkDayKind::Weekend : WorkDayKind::Working;
        if (listed != table.end()) {
            const QString &k = listed->second.first;
            kind = k == QLatin1String("off")     ? WorkDayKind::DayOff
                   : k == QLatin1String("short") ? WorkDayKind::Shortened
                                                 : WorkDayKind::WorkingWeekend;
        }
        // A weekend day off is a day off either way: the files need not list it.
        if (kind == WorkDayKind::DayOff && got.kind == WorkDayKind::Weekend)
            kind = WorkDayKind::Weekend;
        EXPECT_EQ(got.kind, kind) << what;
        if (names && listed != table.end() && got.kind == WorkDayKind::DayOff)
            EXPECT_EQ(got.holiday, listed->second.second) << what;
    }
    const WorkNorm year = calendar.Norm(QDate(2027, 1, 1), QDate(2027, 12, 31));
    EXPECT_EQ(year.workingDays, 247);
    EXPECT_EQ(year.HoursTenths(40), 19720);
}

TEST(PublishedXml, DecreeOf2027ReadsAsTheTable)
{
    const PublishedCalendar read = ParseXmlCalendar(Fixture("production_2027.xml"));
    ASSERT_EQ(read.error, QString());
    ASSERT_EQ(read.years.size(), 1u);
    const PublishedYear &year = read.years[0];
    EXPECT_EQ(year.year, 2027);
    EXPECT_EQ(year.country, ProductionCountry::Russia);
    const ProductionCalendar calendar({{2027, year.marks}});
    ExpectTheTable(calendar, true);
    // Saturday 2 January, inside the run of holidays, is listed as a day off.
    EXPECT_EQ(calendar.Day(QDate(2027, 1, 2)).kind, WorkDayKind::DayOff);
    EXPECT_EQ(calendar.Day(QDate(2027, 11, 5)).movedFrom, QDate(2027, 1, 2));
    // 10 May, a moved day off given without the day it came from.
    EXPECT_EQ(calendar.Day(QDate(2027, 5, 10)).kind, WorkDayKind::DayOff);
    EXPECT_EQ(calendar.Day(QDate(2027, 5, 10)).movedFrom, QDate());
    EXPECT_EQ(PublishedYearSummary(year),
              QStringLiteral("2027: 118 выходных, 4 сокращённых дня; норма 1972 ч"));
}

TEST(PublishedJson, DecreeOf2027ReadsAsTheTable)
{
    const PublishedCalendar read = ParseJsonCalendar(Fixture("production_2027.json"));
    ASSERT_EQ(read.error, QString());
    ASSERT_EQ(read.years.size(), 1u);
    const PublishedYear &year = read.years[0];
    EXPECT_EQ(year.year, 2027);
    EXPECT_EQ(year.country, std::nullopt);
    const ProductionCalendar calendar({{2027, year.marks}});
    ExpectTheTable(calendar, false);
    // "20*": a shortened working Saturday; "22+" a moved day off, its origin
    // from the transitions.
    EXPECT_EQ(calendar.Day(QDate(2027, 2, 20)).kind, WorkDayKind::Shortened);
    EXPECT_EQ(calendar.Day(QDate(2027, 2, 22)).movedFrom, QDate(2027, 2, 20));
    EXPECT_EQ(calendar.Day(QDate(2027, 12, 31)).movedFrom, QDate(2027, 1, 3));
    EXPECT_EQ(PublishedYearSummary(year),
              QStringLiteral("2027: 118 выходных, 4 сокращённых дня; норма 1972 ч"));
}

// What such files hold in practice, one file each.
TEST(PublishedXml, QuirksOfTheFilesInPractice)
{
    const QByteArray bytes =
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<calendar year=\"2028\" lang=\"ru\" date=\"2027.09.30\">\n" // no country
        "<holidays><holiday id=\"1\" title=\"Новый\tгод\"/>"
        "<holiday id=\"2\" title=\"Нерабочий день (указ Президента)\"/>"
        "<holiday id=\"3\" title=\"Никем не взятый\"/></holidays>\n"
        "<days><day d=\"01.01\" t=\"1\" h=\"1\"/>"
        "<day d=\"04.28\" t=\"1\" h=\"2\"/>"  // a day off by the president's order
        "<day d=\"04.29\" t=\"1\" h=\"77\"/>" // an id no holiday has
        "<day d=\"02.26\" t=\"2\"/>"          // a shortened working Saturday
        "<day d=\"03.05\" t=\"3\"/>"          // a working Sunday
        "<day d=\"03.06\" t=\"3\"/>"          // a "working" Monday: an ordinary one
        "<day d=\"01.02\" t=\"1\"/><day d=\"01.02\" t=\"2\"/>" // twice: the day off wins
        "</days></calendar>\n";
    ASSERT_EQ(PublishedFormOf(bytes), PublishedForm::Xml);
    const PublishedCalendar read = ParseXmlCalendar(bytes);
    ASSERT_EQ(read.error, QString());
    ASSERT_EQ(read.years.size(), 1u);
    EXPECT_EQ(read.years[0].country, std::nullopt);
    const ProductionCalendar calendar({{2028, read.years[0].marks}});
    EXPECT_EQ(calendar.Day(QDate(2028, 1, 1)).holiday, QStringLiteral("Новый год"));
    EXPECT_EQ(calendar.Day(QDate(2028, 4, 28)).holiday,
              QStringLiteral("Нерабочий день (указ Президента)"));
    EXPECT_EQ(calendar.Day(QDate(2028, 4, 29)).kind, WorkDayKind::DayOff);
    EXPECT_EQ(calendar.Day(QDate(2028, 4, 29)).holiday, QString());
    EXPECT_EQ(calendar.Day(QDate(2028, 2, 26)).kind, WorkDayKind::Shortened);
    EXPECT_EQ(calendar.Day(QDate(2028, 3, 5)).kind, WorkDayKind::WorkingWeekend);
    EXPECT_EQ(calendar.Day(QDate(2028, 3, 6)).kind, WorkDayKind::Working);
    EXPECT_EQ(calendar.Day(QDate(2028, 1, 2)).kind, WorkDayKind::DayOff);

    const PublishedCalendar belarus =
        ParseXmlCalendar("<calendar year=\"2027\" country=\"BY\"><days><day d=\"07.03\" "
                         "t=\"1\"/></days></calendar>");
    ASSERT_EQ(belarus.error, QString());
    EXPECT_EQ(belarus.years[0].country, ProductionCountry::Belarus);
}

// Each broken file says where (the line and column after the part read
// last, as an editor counts them) and what.
struct BrokenCase {
    const char *bytes;
    const char *where;
    const char *error;
};

TEST(PublishedFiles, BrokenFilesSayWhereTheyAreBroken)
{
    const BrokenCase cases[] = {
        {"<calendar year=\"2027\">\n<days>\n<day d=\"01.01\" t=\"1\">\n</days></calendar>",
         "строка 4, столбец 7", "Opening and ending tag mismatch."},
        {"<calendar year=\"2027\">\n<days><day d=\"02.30\" t=\"1\"/></days></calendar>",
         "строка 2, столбец 28", "день «02.30» — не день 2027 года"},
        {"<calendar year=\"2027\"><days><day d=\"01.11\" t=\"7\"/></days></calendar>",
         "строка 1, столбец 50", "у дня 01.11 вид «7», а не 1, 2 или 3"},
        {"<calendar year=\"0\"/>", "строка 1, столбец 20", "год «0» — не год с 1 по 9999"},
        {"<calendar year=\"2027\" country=\"ua\"/>", "строка 1, столбец 36",
         "страна «ua»: её производственного календаря программа не знает"},
        {"<days/>", "строка 1, столбец 7", "файл начинается не с <calendar>"},
        {"{\"year\": 2027,\n \"months\": [{\"month\": 1, \"days\": \"1,2\"}\n",
         "строка 3, столбец 1", ""},
        {"{\"year\": 2027, \"months\": [{\"month\": 2, \"days\": \"1,30\"}]}", "",
         "месяц 2: день «30» — не день месяца"},
        {"{\"year\": 2027, \"months\": [{\"month\": 13, \"days\": \"1\"}]}", "",
         "«months», 1-й: нет месяца с 1 по 12"},
        {"{\"year\": \"x\", \"months\": []}", "", "«year»: нет года с 1 по 9999"},
        {"BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n", "",
         "это не производственный календарь в XML или JSON"},
    };
    for (const BrokenCase &c : cases) {
        const PublishedYears read = ReadPublishedFiles(
            {{QStringLiteral("broken.txt"), QByteArray(c.bytes)}}, ProductionCountry::Russia);
        EXPECT_TRUE(read.years.empty()) << c.bytes;
        EXPECT_TRUE(
            read.error.startsWith(QStringLiteral("broken.txt: ") + QString::fromUtf8(c.where)))
            << c.bytes << "\n"
            << read.error.toStdString();
        EXPECT_TRUE(read.error.endsWith(QString::fromUtf8(c.error))) << c.bytes << "\n"
                                                                     << read.error.toStdString();
    }
}

class PublishedImportTest : public ::testing::Test {
protected:
    QString Folder() const { return m_dir.path() + QLatin1Char('/'); }
    QString Path(const QString &name) const { return m_dir.filePath(name); }
    QString Put(const QString &name, const QByteArray &bytes) const
    {
        EXPECT_TRUE(testsupport::WriteBytes(Path(name), bytes));
        return Path(name);
    }
    QTemporaryDir m_dir;
};

// Several files merged by year, each year to its country's file; a year the
// calendar holds is replaced only after the question that names it.
TEST_F(PublishedImportTest, FilesMergedByYearAndAskedBeforeReplacing)
{
    const QString json = Put(QStringLiteral("2027.json"), Fixture("production_2027.json"));
    const QString xml = Put(QStringLiteral("2027.xml"), Fixture("production_2027.xml"));
    const QString belarus = Put(
        QStringLiteral("by.xml"),
        "<calendar year=\"2027\" country=\"by\"><holidays><holiday id=\"1\" title=\"Новый год\"/>"
        "</holidays><days><day d=\"01.01\" t=\"1\" h=\"1\"/><day d=\"01.07\" t=\"1\"/>"
        "</days></calendar>");
    QStringList asked;
    PublishedImportOutcome outcome = ImportPublishedFiles(
        {json, xml, belarus}, Folder(), ProductionCountry::Russia, [&](const QStringList &years) {
            asked = years;
            return false;
        });
    ASSERT_TRUE(outcome.ok) << outcome.message.toStdString();
    // The built-in 2027 holds names the JSON lacks: the XML, read later, is
    // the one asked about, and kept out.
    EXPECT_EQ(asked, QStringList{QStringLiteral("2027")});
    EXPECT_EQ(outcome.message,
              QStringLiteral("Прочитано:\n2027: 118 выходных, 4 сокращённых дня; норма 1972 ч "
                             "(не заменён)\n2027, Беларусь: 106 выходных, 0 сокращённых дней; "
                             "норма 2072 ч"));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("production.ini"))));
    // Belarus had no 2027: no question, its own new file, as the program writes files.
    const QByteArray written = testsupport::ReadBytes(Path(QStringLiteral("production-by.ini")));
    EXPECT_EQ(written, platform::EncodeAnsi(
                           QStringLiteral("[2027]\r\nЯнварь=1,7\r\nПраздник 01.01=Новый год\r\n")));
    const auto calendar = CurrentProductionCalendar(Path(QStringLiteral("production-by.ini")),
                                                    ProductionCountry::Belarus);
    EXPECT_EQ(calendar->YearSource(2027), ProductionYearSource::Decree);

    // Answered "yes": the user's file gets the year, and it wins over the built-in one.
    outcome = ImportPublishedFiles({xml}, Folder(), ProductionCountry::Russia,
                                   [](const QStringList &) { return true; });
    ASSERT_TRUE(outcome.ok);
    const auto russia = CurrentProductionCalendar(Path(QStringLiteral("production.ini")));
    EXPECT_EQ(russia->Day(QDate(2027, 5, 10)).movedFrom, QDate());
    EXPECT_EQ(russia->Norms(2027, 1).year.workingDays, 247);
}

// A year stored replaces the section whole: a key the file held of it and
// the new year lacks goes; other years stay as they were.
TEST_F(PublishedImportTest, StoredYearReplacesItsSectionWhole)
{
    const QString file =
        Put(QStringLiteral("production.ini"),
            platform::EncodeAnsi(QStringLiteral("[2020]\r\nМай=4\r\n[2027]\r\nМарт рабочие=6\r\n"
                                                "Праздник 06.03=Старое\r\n")));
    const PublishedCalendar read = ParseXmlCalendar(Fixture("production_2027.xml"));
    StorePublishedYears(Folder(), read.years);
    const platform::ProfileDocument document =
        platform::ProfileDocument::Parse(testsupport::ReadBytes(file));
    const ProductionMarks marks = ReadProductionMarks(document);
    EXPECT_EQ(marks.at(2027), read.years[0].marks);
    EXPECT_EQ(marks.at(2020).size(), 1u);
    EXPECT_EQ(document.Find(QStringLiteral("2027"), QStringLiteral("Март рабочие")), std::nullopt);
}

// A broken file among good ones: nothing is read, nothing is written, the
// files are byte for byte as they were, and the message names the file.
TEST_F(PublishedImportTest, BrokenFileChangesNothing)
{
    const QByteArray before = platform::EncodeAnsi(QStringLiteral("[2030]\r\nМай=6\r\n"));
    const QString file = Put(QStringLiteral("production.ini"), before);
    const QString good = Put(QStringLiteral("good.json"), Fixture("production_2027.json"));
    const QString broken =
        Put(QStringLiteral("broken.xml"), "<calendar year=\"2028\"><days><day d=\"1\"/></days>");
    bool asked = false;
    const PublishedImportOutcome outcome =
        ImportPublishedFiles({good, broken}, Folder(), ProductionCountry::Russia,
                             [&](const QStringList &) { return asked = true; });
    EXPECT_FALSE(outcome.ok);
    EXPECT_FALSE(asked);
    EXPECT_TRUE(outcome.message.contains(QDir::toNativeSeparators(broken)))
        << outcome.message.toStdString();
    EXPECT_TRUE(outcome.message.contains(QStringLiteral("день «1» — не день 2028 года")));
    EXPECT_EQ(testsupport::ReadBytes(file), before);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).size(), 3);
}

TEST(PublishedNames, ControlCharactersAreLeftOut)
{
    EXPECT_EQ(CleanName(QStringLiteral("День") + QChar(0) + QStringLiteral("России")),
              QStringLiteral("День России"));
    EXPECT_EQ(CleanName(QStringLiteral(" a\r\nb\tc\x7f ")), QStringLiteral("a b c"));
}

} // namespace
