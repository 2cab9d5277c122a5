// SPDX-License-Identifier: GPL-3.0-or-later
// The production calendar without a window: the shipped file against the
// table it was made from, the norms of every month against norms walked
// independently from that table, the Labour Code's years, the tooltip lines,
// a hand-edited file and the parsed-file cache.
#include "marks/ProductionCalendar.h"

#include "calendar/DateStyles.h"
#include "marks/ProductionCountry.h"
#include "marks/ShippedData.h"
#include "platform/AnsiText.h"
#include "platform/Profile.h"
#include "platform/ProfileDocument.h"

#include "TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

// Re-encodes a UTF-8 source literal as ANSI bytes, so that a test can write a production file in
// the encoding the shipped one has. ASCII, CR LF included, passes through unchanged.
QByteArray Ansi(const char *utf8)
{
    return platform::EncodeAnsi(QString::fromUtf8(utf8));
}

// The real file from the source tree, reached relative to the test data folder. Tests in this file
// only read it; those that write do so in a temporary folder.
QString ShippedFile()
{
    return testsupport::DataPath(QStringLiteral("../../data/production.ini"));
}

// One line of the table: a day that differs from a Monday-Friday week.
struct TableDay {
    // Walk() asks only whether this is "off", so "short" and "work" both make a working day.
    QString kind; // off, short, work
    // Null when the table's field is empty. Two null dates compare equal, so days that were not
    // moved need no special case.
    QDate movedFrom;
    QString holiday;
};

// The table of a country's days: ru-production-calendar.tsv and its neighbours'.
std::map<QDate, TableDay> ReadTable(ProductionCountry country)
{
    std::map<QDate, TableDay> days;
    QFile file(
        testsupport::DataPath(CountryCode(country) + QStringLiteral("-production-calendar.tsv")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) ||
            line.startsWith(QStringLiteral("date\t")))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        EXPECT_EQ(fields.size(), 4) << line.toStdString();
        days[QDate::fromString(fields[0], Qt::ISODate)] = {
            fields[1], QDate::fromString(fields[2], Qt::ISODate), fields[3]};
    }
    return days;
}

const std::map<QDate, TableDay> &Table(ProductionCountry country = ProductionCountry::Russia)
{
    static std::map<ProductionCountry, std::map<QDate, TableDay>> tables;
    if (!tables.contains(country))
        tables[country] = ReadTable(country);
    return tables[country];
}

// Goes through the same cache as the program, so repeated calls are cheap while the file stays as
// it is.
std::shared_ptr<const ProductionCalendar> Shipped()
{
    return CurrentProductionCalendar(ShippedFile());
}

// The shipped years up to 2026: 2027 is then the first year after the data,
// as it was before its decree came.
const ProductionCalendar &ShippedUntil2026()
{
    static const ProductionCalendar calendar = [] {
        ProductionMarks marks = ReadProductionMarks(
            platform::ProfileDocument::Parse(testsupport::ReadBytes(ShippedFile())));
        marks.erase(marks.upper_bound(2026), marks.end());
        return ProductionCalendar(marks);
    }();
    return calendar;
}

// The norm of a span walked day by day from the table alone: a listed day
// is what the table says, an unlisted Saturday or Sunday is off, any other
// unlisted day a full working day.
struct WalkedNorm {
    int calendarDays = 0;
    int workingDays = 0;
    int shortened = 0;
};

WalkedNorm Walk(const QDate &first, const QDate &last,
                ProductionCountry country = ProductionCountry::Russia)
{
    WalkedNorm norm;
    const std::map<QDate, TableDay> &table = Table(country);
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        ++norm.calendarDays;
        const auto listed = table.find(day);
        bool working = day.dayOfWeek() <= 5;
        if (listed != table.end()) {
            working = listed->second.kind != QLatin1String("off");
            norm.shortened += listed->second.kind == QLatin1String("short") ? 1 : 0;
        }
        norm.workingDays += working ? 1 : 0;
    }
    return norm;
}

void ExpectSameNorm(const WorkNorm &norm, const WalkedNorm &walked, const std::string &what)
{
    EXPECT_EQ(norm.calendarDays, walked.calendarDays) << what;
    EXPECT_EQ(norm.workingDays, walked.workingDays) << what;
    EXPECT_EQ(norm.daysOff, walked.calendarDays - walked.workingDays) << what;
    EXPECT_EQ(norm.shortenedDays, walked.shortened) << what;
    // Hours in tenths: a day is a fifth of the week, a shortened one an hour less.
    EXPECT_EQ(norm.HoursTenths(40), walked.workingDays * 80 - walked.shortened * 10) << what;
    EXPECT_EQ(norm.HoursTenths(36), walked.workingDays * 72 - walked.shortened * 10) << what;
    EXPECT_EQ(norm.HoursTenths(24), walked.workingDays * 48 - walked.shortened * 10) << what;
    EXPECT_FALSE(norm.estimated) << what;
    EXPECT_FALSE(norm.noData) << what;
}

// Steps to the first of the next month and back one day, so month lengths, leap years and December
// need no cases of their own: 1 December 2026 goes to 1 January 2027 and back to 31 December.
QDate LastOfMonth(int year, int month)
{
    return QDate(year, month, 1).addMonths(1).addDays(-1);
}

TEST(ProductionFile, ShippedFileIsWindows1251WithCrLf)
{
    const QByteArray bytes = testsupport::ReadBytes(ShippedFile());
    ASSERT_FALSE(bytes.isEmpty());
    // Equal counts here and in the next check mean that no LF stands without its CR and no CR
    // without its LF.
    EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
    EXPECT_EQ(bytes.count("\r"), bytes.count("\r\n"));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(platform::ProfileDocument::Parse(bytes).TextEncoding(),
              platform::ProfileDocument::Encoding::Ansi);
    // "Январь" in Windows-1251.
    EXPECT_TRUE(bytes.contains("\r\n\xDF\xED\xE2\xE0\xF0\xFC=1,2,3,4,5,6,7,8"));
}

TEST(ProductionFile, ShippedFileHoldsExactlyTheTable)
{
    const platform::ProfileDocument document =
        platform::ProfileDocument::Parse(testsupport::ReadBytes(ShippedFile()));
    const ProductionMarks years = ReadProductionMarks(document);
    std::map<QDate, TableDay> read;
    for (const auto &[year, marks] : years) {
        for (const ProductionMark &mark : marks) {
            EXPECT_EQ(mark.date.year(), year);
            const char *kind = mark.kind == ProductionMarkKind::DayOff      ? "off"
                               : mark.kind == ProductionMarkKind::Shortened ? "short"
                                                                            : "work";
            read[mark.date] = {QString::fromLatin1(kind), mark.movedFrom, mark.holiday};
        }
    }
    ASSERT_EQ(Table().size(), 392u);
    ASSERT_EQ(read.size(), Table().size());
    for (const auto &[date, day] : Table()) {
        const auto found = read.find(date);
        ASSERT_NE(found, read.end()) << date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(found->second.kind, day.kind) << date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(found->second.movedFrom, day.movedFrom)
            << date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(found->second.holiday, day.holiday) << date.toString(Qt::ISODate).toStdString();
    }
    std::set<int> decreeYears;
    for (const auto &entry : years)
        decreeYears.insert(entry.first);
    EXPECT_EQ(decreeYears, (std::set<int>{2013, 2014, 2015, 2016, 2017, 2018, 2019, 2020, 2021,
                                          2022, 2023, 2024, 2025, 2026, 2027}));
}

// What the program writes for a year reads back as the same marks, and
// matches the shipped file key for key.
TEST(ProductionFile, WrittenYearsReadBackAndMatchTheShippedFile)
{
    const QString shipped = ShippedFile();
    const ProductionMarks years =
        ReadProductionMarks(platform::ProfileDocument::Parse(testsupport::ReadBytes(shipped)));
    QTemporaryDir dir;
    const QString written = dir.filePath(QStringLiteral("production.ini"));
    // All years are gathered first and written with one call.
    std::vector<platform::ProfileValue> values;
    for (const auto &[year, marks] : years) {
        const std::vector<platform::ProfileValue> ofYear = ProductionValues(year, marks);
        values.insert(values.end(), ofYear.begin(), ofYear.end());
    }
    // The target does not exist yet, so whatever is read back comes from ProductionValues() alone.
    ASSERT_TRUE(platform::WritePrivateProfileStrings(values, written));
    const platform::ProfileDocument back =
        platform::ProfileDocument::Parse(testsupport::ReadBytes(written));
    EXPECT_EQ(ReadProductionMarks(back), years);
    // Equal marks do not prove equal keys, since the reader accepts several spellings of a key.
    // The key names are therefore compared section by section too.
    for (const QString &section : platform::GetPrivateProfileSectionNames(shipped)) {
        EXPECT_EQ(platform::GetPrivateProfileKeys(section, shipped),
                  platform::GetPrivateProfileKeys(section, written))
            << section.toStdString();
    }
}

// Every month of each country's years, as the program has them built in
// (a data folder without a file of its own), against the table.
TEST(ProductionNorm, EveryMonthOfTheDecreeYearsMatchesTheTable)
{
    struct Span {
        ProductionCountry country;
        int first;
        int last;
    };
    const Span spans[] = {{ProductionCountry::Russia, 2013, 2027},
                          {ProductionCountry::Belarus, 2015, 2026},
                          {ProductionCountry::Kazakhstan, 2015, 2026},
                          {ProductionCountry::Uzbekistan, 2019, 2026}};
    QTemporaryDir empty;
    for (const auto &[country, first, last] : spans) {
        const auto calendar =
            CurrentProductionCalendar(empty.filePath(ProductionFileNameOf(country)), country);
        EXPECT_EQ(calendar->Country(), country);
        EXPECT_FALSE(calendar->HasDecree(first - 1));
        EXPECT_FALSE(calendar->HasDecree(last + 1));
        for (int year = first; year <= last; ++year) {
            ASSERT_TRUE(calendar->HasDecree(year)) << year;
            for (int month = 1; month <= 12; ++month) {
                const std::string what = CountryCode(country).toStdString() + " " +
                                         std::to_string(year) + "-" + std::to_string(month);
                const PeriodNorms norms = calendar->Norms(year, month);
                const int quarter = (month - 1) / 3 * 3 + 1;
                const int half = month <= 6 ? 1 : 7;
                ExpectSameNorm(norms.month,
                               Walk(QDate(year, month, 1), LastOfMonth(year, month), country),
                               what + " month");
                ExpectSameNorm(
                    norms.quarter,
                    Walk(QDate(year, quarter, 1), LastOfMonth(year, quarter + 2), country),
                    what + " quarter");
                ExpectSameNorm(norms.halfYear,
                               Walk(QDate(year, half, 1), LastOfMonth(year, half + 5), country),
                               what + " half-year");
                ExpectSameNorm(norms.year, Walk(QDate(year, 1, 1), QDate(year, 12, 31), country),
                               what + " year");
            }
        }
    }
}

// The decree of 2027: 247 working days and 1972 hours; January 15 and 120;
// 20 February a shortened working Saturday, its rest moved to 22 February.
TEST(ProductionNorm, OfficialFiguresOf2027)
{
    const auto calendar = Shipped();
    const PeriodNorms norms = calendar->Norms(2027, 1);
    EXPECT_EQ(norms.month.workingDays, 15);
    EXPECT_EQ(norms.month.HoursTenths(40), 1200);
    EXPECT_EQ(norms.year.workingDays, 247);
    EXPECT_EQ(norms.year.daysOff, 118);
    EXPECT_EQ(norms.year.shortenedDays, 4);
    EXPECT_EQ(HoursText(norms.year.HoursTenths(40)), QStringLiteral("1972"));
    EXPECT_FALSE(norms.year.estimated);
    EXPECT_EQ(calendar->Day(QDate(2027, 2, 20)).kind, WorkDayKind::Shortened);
    EXPECT_EQ(calendar->Day(QDate(2027, 2, 22)).movedFrom, QDate(2027, 2, 20));
    for (const QDate &moved : {QDate(2027, 2, 22), QDate(2027, 5, 3), QDate(2027, 5, 10),
                               QDate(2027, 6, 14), QDate(2027, 11, 5), QDate(2027, 12, 31)})
        EXPECT_EQ(calendar->Day(moved).kind, WorkDayKind::DayOff)
            << moved.toString(Qt::ISODate).toStdString();
}

// The published figures of 2026.
TEST(ProductionNorm, OfficialFiguresOf2026)
{
    const PeriodNorms norms = Shipped()->Norms(2026, 1);
    EXPECT_EQ(norms.month.workingDays, 15);
    // 120 hours in tenths: 15 days of 8 hours, so January has no shortened day.
    EXPECT_EQ(norms.month.HoursTenths(40), 1200);
    EXPECT_EQ(norms.month.calendarDays, 31);
    EXPECT_EQ(norms.month.daysOff, 16);
    EXPECT_EQ(norms.year.calendarDays, 365);
    EXPECT_EQ(norms.year.workingDays, 247);
    EXPECT_EQ(norms.year.daysOff, 118);
    // 247 * 80 less 10 for each of 4 shortened days is 19720 tenths. The three week lengths
    // together also check the decimal comma and the dropped zero.
    EXPECT_EQ(HoursText(norms.year.HoursTenths(40)), QStringLiteral("1972"));
    EXPECT_EQ(HoursText(norms.year.HoursTenths(36)), QStringLiteral("1774,4"));
    EXPECT_EQ(HoursText(norms.year.HoursTenths(24)), QStringLiteral("1181,6"));
}

// Years without a decree, worked out by hand from the Labour Code: the days
// off that fall on Monday-Friday (holidays and the days a weekend holiday
// moved to), the weekend holidays, and the shortened days.
struct LabourCodeYear {
    int year;
    // Holds Monday to Friday dates only, including the keys of `moved`: the test takes a day's
    // kind from here and its origin from there.
    std::vector<QDate> weekdayOff;
    std::map<QDate, QDate> moved; // day off -> the holiday it came from
    // These stay days off under their own name even when a weekday is given in exchange.
    std::vector<QDate> weekendHolidays;
    std::vector<QDate> shortened;
    // Kept as literals rather than computed from the lists. They agree all the same: 2027 has 261
    // weekdays, less 12 off is 249, and 249 * 8 less 5 shortened hours is 1987.
    int workingDays;
    int hours40;
};

std::vector<LabourCodeYear> LabourCodeYears()
{
    // Weekend holidays in January are not moved, while the others go to the next Monday: Saturday
    // 1 May 2027 gives Monday 3 May. The shortened day precedes the holiday itself, not the moved
    // day, as Friday 22 February 2030 does before Saturday the 23rd. When the day before is a
    // weekend, as before Monday 8 March 2027, nothing is shortened.
    return {
        {2027,
         {QDate(2027, 1, 1), QDate(2027, 1, 4), QDate(2027, 1, 5), QDate(2027, 1, 6),
          QDate(2027, 1, 7), QDate(2027, 1, 8), QDate(2027, 2, 23), QDate(2027, 3, 8),
          QDate(2027, 5, 3), QDate(2027, 5, 10), QDate(2027, 6, 14), QDate(2027, 11, 4)},
         {{QDate(2027, 5, 3), QDate(2027, 5, 1)},
          {QDate(2027, 5, 10), QDate(2027, 5, 9)},
          {QDate(2027, 6, 14), QDate(2027, 6, 12)}},
         {QDate(2027, 1, 2), QDate(2027, 1, 3), QDate(2027, 5, 1), QDate(2027, 5, 9),
          QDate(2027, 6, 12)},
         {QDate(2027, 2, 22), QDate(2027, 4, 30), QDate(2027, 6, 11), QDate(2027, 11, 3),
          QDate(2027, 12, 31)},
         249,
         1987},
        {2030,
         {QDate(2030, 1, 1), QDate(2030, 1, 2), QDate(2030, 1, 3), QDate(2030, 1, 4),
          QDate(2030, 1, 7), QDate(2030, 1, 8), QDate(2030, 2, 25), QDate(2030, 3, 8),
          QDate(2030, 5, 1), QDate(2030, 5, 9), QDate(2030, 6, 12), QDate(2030, 11, 4)},
         {{QDate(2030, 2, 25), QDate(2030, 2, 23)}},
         {QDate(2030, 1, 5), QDate(2030, 1, 6), QDate(2030, 2, 23)},
         {QDate(2030, 2, 22), QDate(2030, 3, 7), QDate(2030, 4, 30), QDate(2030, 5, 8),
          QDate(2030, 6, 11), QDate(2030, 12, 31)},
         249,
         1986},
    };
}

TEST(ProductionLabourCode, YearsWithoutDecreeFollowTheCode)
{
    const ProductionCalendar *calendar = &ShippedUntil2026();
    for (const LabourCodeYear &expected : LabourCodeYears()) {
        ASSERT_FALSE(calendar->HasDecree(expected.year));
        const std::set<QDate> weekdayOff(expected.weekdayOff.begin(), expected.weekdayOff.end());
        const std::set<QDate> weekendHolidays(expected.weekendHolidays.begin(),
                                              expected.weekendHolidays.end());
        const std::set<QDate> shortened(expected.shortened.begin(), expected.shortened.end());
        for (QDate day(expected.year, 1, 1); day.year() == expected.year; day = day.addDays(1)) {
            const std::string what = day.toString(Qt::ISODate).toStdString();
            const ProductionDay got = calendar->Day(day);
            EXPECT_TRUE(got.estimated) << what;
            WorkDayKind kind = day.dayOfWeek() >= 6 ? WorkDayKind::Weekend : WorkDayKind::Working;
            if (weekdayOff.contains(day) || weekendHolidays.contains(day))
                kind = WorkDayKind::DayOff;
            else if (shortened.contains(day))
                kind = WorkDayKind::Shortened;
            EXPECT_EQ(got.kind, kind) << what;
            const auto moved = expected.moved.find(day);
            EXPECT_EQ(got.movedFrom, moved == expected.moved.end() ? QDate() : moved->second)
                << what;
            // Every holiday of the code carries its name; a moved day does not.
            EXPECT_EQ(got.holiday.isEmpty(),
                      kind != WorkDayKind::DayOff || moved != expected.moved.end())
                << what;
        }
        const WorkNorm year =
            calendar->Norm(QDate(expected.year, 1, 1), QDate(expected.year, 12, 31));
        EXPECT_EQ(year.workingDays, expected.workingDays) << expected.year;
        EXPECT_EQ(year.HoursTenths(40), expected.hours40 * 10) << expected.year;
        EXPECT_TRUE(year.estimated);
    }
}

// Where a decree only follows the code, the estimate agrees: every holiday
// of the code is a day off of the decree, with the same name.
TEST(ProductionLabourCode, CodeHolidaysAreDaysOffOfEveryDecree)
{
    for (int year = 2013; year <= 2027; ++year) {
        for (const ProductionMark &mark : LabourCodeMarks(year)) {
            if (mark.kind != ProductionMarkKind::DayOff || mark.holiday.isEmpty())
                continue;
            const auto listed = Table().find(mark.date);
            ASSERT_NE(listed, Table().end()) << mark.date.toString(Qt::ISODate).toStdString();
            EXPECT_EQ(listed->second.kind, QStringLiteral("off"));
            EXPECT_EQ(listed->second.holiday, mark.holiday);
        }
    }
}

struct ToolTipCase {
    QDate date;
    // UTF-8; an empty string means that the day gets no line.
    const char *line;
};

TEST(ProductionToolTip, LinesOfTheShippedAndEstimatedYears)
{
    const ToolTipCase cases[] = {
        {QDate(2026, 1, 9), "Выходной (перенесён с 3 января)"},
        {QDate(2026, 12, 31), "Выходной (перенесён с 4 января)"},
        {QDate(2026, 6, 12), "Выходной: День России"},
        {QDate(2026, 1, 3), "Выходной: Новогодние каникулы"},
        {QDate(2026, 4, 30), "Сокращённый день (7 часов)"},
        {QDate(2024, 4, 27), "Рабочая суббота"},
        {QDate(2024, 11, 2), "Сокращённый день (7 часов), рабочая суббота"},
        {QDate(2026, 4, 29), ""},
        {QDate(2026, 4, 25), ""},
        {QDate(2027, 2, 20), "Сокращённый день (7 часов), рабочая суббота"},
        {QDate(2027, 11, 5), "Выходной (перенесён с 2 января)"},
        {QDate(2027, 12, 30), ""},
        // A year after the data, by the code: its ordinary days say so too.
        {QDate(2028, 5, 1), "Выходной: Праздник Весны и Труда, по закону, без постановления"},
        {QDate(2028, 12, 29), "Рабочий день, по закону, без постановления"},
        {QDate(2028, 12, 30), "Выходной, по закону, без постановления"},
        // Before the data: nothing known, nothing painted.
        {QDate(2012, 1, 1), "Нет данных за 2012 год"},
        {QDate(1, 1, 1), "Нет данных за 1 год"},
    };
    const auto calendar = Shipped();
    for (const ToolTipCase &c : cases)
        EXPECT_EQ(calendar->ToolTipLine(c.date), QString::fromUtf8(c.line))
            << c.date.toString(Qt::ISODate).toStdString();
    // 2027 as it was before its decree came: the code's estimate.
    const ToolTipCase estimated[] = {
        {QDate(2027, 5, 3), "Выходной (перенесён с 1 мая), по закону, без постановления"},
        {QDate(2027, 5, 1), "Выходной: Праздник Весны и Труда, по закону, без постановления"},
        {QDate(2027, 12, 31), "Сокращённый день (7 часов), по закону, без постановления"},
        {QDate(2027, 12, 30), "Рабочий день, по закону, без постановления"},
    };
    for (const ToolTipCase &c : estimated)
        EXPECT_EQ(ShippedUntil2026().ToolTipLine(c.date), QString::fromUtf8(c.line))
            << c.date.toString(Qt::ISODate).toStdString();
}

// The code's estimate covers the years after the first of the data (a year
// missing among them too), never those before: year 1 and 2012 are ordinary
// weeks with nothing known. Another country has no estimate at all.
TEST(ProductionYears, EstimateAfterTheDataAndNothingBefore)
{
    const auto russia = Shipped();
    EXPECT_EQ(russia->YearSource(2013), ProductionYearSource::Decree);
    EXPECT_EQ(russia->YearSource(2028), ProductionYearSource::LabourCode);
    EXPECT_EQ(russia->YearSource(9999), ProductionYearSource::LabourCode);
    EXPECT_EQ(russia->YearSource(2012), ProductionYearSource::None);
    EXPECT_EQ(russia->YearSource(1), ProductionYearSource::None);
    for (const int year : {1, 1812, 2012}) {
        const WorkNorm norm = russia->Norm(QDate(year, 1, 1), QDate(year, 12, 31));
        EXPECT_TRUE(norm.noData) << year;
        EXPECT_FALSE(norm.estimated) << year;
        for (QDate day(year, 1, 1); day.year() == year; day = day.addDays(1)) {
            const ProductionDay got = russia->Day(day);
            ASSERT_EQ(got.kind, day.dayOfWeek() >= 6 ? WorkDayKind::Weekend : WorkDayKind::Working)
                << day.toString(Qt::ISODate).toStdString();
            ASSERT_TRUE(got.noData);
        }
    }
    EXPECT_EQ(YearSourceText(*russia, 2028), QStringLiteral("2028: по закону, без постановления"));
    EXPECT_EQ(YearSourceText(*russia, 2012), QStringLiteral("нет данных за 2012 год"));
    EXPECT_EQ(YearSourceText(*russia, 2027), QString());

    QTemporaryDir empty;
    const auto belarus = CurrentProductionCalendar(
        empty.filePath(QStringLiteral("production-by.ini")), ProductionCountry::Belarus);
    EXPECT_EQ(belarus->YearSource(2026), ProductionYearSource::Decree);
    EXPECT_EQ(belarus->YearSource(2027), ProductionYearSource::None);
    EXPECT_EQ(YearSourceText(*belarus, 2027), QStringLiteral("нет данных за 2027 год"));
    EXPECT_EQ(belarus->Day(QDate(2027, 1, 1)).kind, WorkDayKind::Working);
    EXPECT_TRUE(belarus->Norms(2027, 1).year.noData);
    EXPECT_EQ(belarus->ToolTipLine(QDate(2027, 1, 7)), QStringLiteral("Нет данных за 2027 год"));
    // Belarus's own holidays, by their names.
    EXPECT_EQ(belarus->ToolTipLine(QDate(2026, 7, 3)).left(8), QStringLiteral("Выходной"));
    EXPECT_NE(belarus->ToolTipLine(QDate(2026, 7, 3)), russia->ToolTipLine(QDate(2026, 7, 3)));
}

// An old-style grid asks by the Julian Day of its cell: 27 December 2025 of
// the old style is 9 January 2026 of the new.
TEST(ProductionDayLookup, OldStyleCellFindsItsNewStyleDay)
{
    // The old style runs 13 days behind in this century, so 27 December becomes 9 January, and 17
    // April below becomes 30 April.
    const std::int32_t jdn = JdnFromJulian({2025, 12, 27});
    const ProductionDay day = Shipped()->DayOfJdn(jdn);
    EXPECT_EQ(day.kind, WorkDayKind::DayOff);
    EXPECT_EQ(day.movedFrom, QDate(2026, 1, 3));
    EXPECT_EQ(Shipped()->DayOfJdn(JdnFromJulian({2026, 4, 17})).kind, WorkDayKind::Shortened);
}

// gtest builds a new fixture for each test, so each gets its own folder, deleted with the fixture.
class ProductionFileTest : public ::testing::Test {
protected:
    QString Write(const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("production.ini"));
        EXPECT_TRUE(testsupport::WriteBytes(path, bytes));
        return path;
    }
    QTemporaryDir m_dir;
};

// A file edited by hand: any letter case, 'е' for 'ё', a Sunday made a
// working day, a move within the year written without the year, a day listed
// twice, items that name no day, a name of a day no list holds, and a
// section that is no year.
TEST_F(ProductionFileTest, HandEditedFileReadsAsMeant)
{
    // Within 2031, "05", "40" and 30 February name no day and must be ignored without spoiling
    // their neighbours. The first section repeats a month key under a heading that is no year.
    const QString file = Write(Ansi("; правка вручную\r\n"
                                    "[Заметки]\r\n"
                                    "Январь=5\r\n"
                                    "[2031]\r\n"
                                    "январь=1,2,3,05,40\r\n"
                                    "ЯНВАРЬ СОКРАЩЕННЫЕ=3,9\r\n"
                                    "Февраль=30\r\n"
                                    "Март рабочие=2\r\n"
                                    "Праздник 01.01=\"Новый год\"\r\n"
                                    "Праздник 20.01=Ничей день\r\n"
                                    "перенос 02.01=02.03\r\n"));
    const auto calendar = CurrentProductionCalendar(file);
    EXPECT_TRUE(calendar->HasDecree(2031));
    EXPECT_FALSE(calendar->HasDecree(2030));
    const ProductionDay newYear = calendar->Day(QDate(2031, 1, 1));
    EXPECT_EQ(newYear.kind, WorkDayKind::DayOff);
    // The quotes around the value in the file are not part of the name.
    EXPECT_EQ(newYear.holiday, QStringLiteral("Новый год"));
    EXPECT_FALSE(newYear.estimated);
    // "02.03" takes the year of its section.
    EXPECT_EQ(calendar->Day(QDate(2031, 1, 2)).movedFrom, QDate(2031, 3, 2));
    EXPECT_EQ(calendar->Day(QDate(2031, 1, 3)).kind, WorkDayKind::DayOff);  // off wins
    EXPECT_EQ(calendar->Day(QDate(2031, 1, 5)).kind, WorkDayKind::Weekend); // "05" is no day
    // The 9th stands only in the shortened list, so this proves that the upper-case key without
    // 'ё' was read. The 3rd alone could not, as it is a day off either way.
    EXPECT_EQ(calendar->Day(QDate(2031, 1, 9)).kind, WorkDayKind::Shortened);
    // The 20th is a Monday with a name but in no list. A name alone neither makes a day off nor
    // shows up on the day.
    EXPECT_EQ(calendar->Day(QDate(2031, 1, 20)).kind, WorkDayKind::Working);
    EXPECT_EQ(calendar->Day(QDate(2031, 1, 20)).holiday, QString());
    EXPECT_EQ(calendar->Day(QDate(2031, 3, 2)).kind, WorkDayKind::WorkingWeekend);
    EXPECT_EQ(calendar->ToolTipLine(QDate(2031, 3, 2)), QStringLiteral("Рабочее воскресенье"));
    EXPECT_EQ(calendar->ToolTipLine(QDate(2031, 1, 2)),
              QStringLiteral("Выходной (перенесён с 2 марта)"));
    // The year's other holidays are not estimated: a decree year is what it says.
    EXPECT_EQ(calendar->Day(QDate(2031, 1, 7)).kind, WorkDayKind::Working);
}

TEST_F(ProductionFileTest, CacheGivesTheSameCalendarUntilTheFileChanges)
{
    const QString file = Write(Ansi("[2031]\r\nМай=5\r\n"));
    const auto first = CurrentProductionCalendar(file);
    // Compares the shared pointers, not their contents: an unchanged file must give the very same
    // object.
    EXPECT_EQ(CurrentProductionCalendar(file), first);
    EXPECT_EQ(first->Day(QDate(2031, 5, 5)).kind, WorkDayKind::DayOff);
    // One digit replaces another, so the file's length is a poor sign that anything changed.
    ASSERT_TRUE(platform::WritePrivateProfileString(QStringLiteral("2031"), QStringLiteral("Май"),
                                                    QStringLiteral("6"), file));
    const auto second = CurrentProductionCalendar(file);
    // `first` is still held here, so its address cannot have been reused and the comparison means
    // what it says.
    EXPECT_NE(second, first);
    EXPECT_EQ(second->Day(QDate(2031, 5, 5)).kind, WorkDayKind::Working);
    EXPECT_EQ(second->Day(QDate(2031, 5, 6)).kind, WorkDayKind::DayOff);
    ASSERT_TRUE(QFile::remove(file));
    // A missing file still gives a calendar, not a null pointer; it simply knows no decree, and
    // its days are estimated.
    const auto none = CurrentProductionCalendar(file);
    EXPECT_FALSE(none->HasDecree(2031));
    EXPECT_TRUE(none->Day(QDate(2031, 5, 5)).estimated);
}

// The built-in years are known from the shipped file's section lines before
// it is parsed: the same years the parse gives, for every country.
TEST(ProductionFile, BuiltInYearsAreTheParsedOnes)
{
    for (const ProductionCountry country : kProductionCountries) {
        std::set<int> parsed;
        for (const auto &entry : ShippedProductionMarks(country))
            parsed.insert(entry.first);
        EXPECT_EQ(ShippedProductionYears(country), parsed) << CountryCode(country).toStdString();
        EXPECT_FALSE(parsed.empty());
    }
}

// The user's file adds to the built-in years and wins year by year: its 2027
// replaces the shipped one whole, 2026 stays the shipped one, and a year it
// holds before the shipped ones moves the start of the data back.
TEST_F(ProductionFileTest, UsersYearsWinOverTheBuiltInOnes)
{
    const QString file = Write(Ansi("[2027]\r\nМай=4\r\n[2010]\r\nМарт=9\r\n"));
    const auto calendar = CurrentProductionCalendar(file);
    EXPECT_EQ(calendar->Day(QDate(2027, 5, 4)).kind, WorkDayKind::DayOff);
    EXPECT_EQ(calendar->Day(QDate(2027, 5, 3)).kind, WorkDayKind::Working);
    EXPECT_EQ(calendar->Day(QDate(2027, 1, 1)).kind, WorkDayKind::Working);
    EXPECT_EQ(calendar->Norms(2026, 1).month.workingDays, 15);
    EXPECT_EQ(calendar->YearSource(2010), ProductionYearSource::Decree);
    EXPECT_EQ(calendar->YearSource(2011), ProductionYearSource::LabourCode);
    EXPECT_EQ(calendar->YearSource(2009), ProductionYearSource::None);
}

TEST(ProductionNorm, SpanAcrossYearsAddsBothParts)
{
    const auto calendar = Shipped();
    const WorkNorm span = calendar->Norm(QDate(2027, 12, 1), QDate(2028, 1, 31));
    const WorkNorm december = calendar->Norms(2027, 12).month;
    const WorkNorm january = calendar->Norms(2028, 1).month;
    EXPECT_EQ(span.calendarDays, 62);
    EXPECT_EQ(span.workingDays, december.workingDays + january.workingDays);
    EXPECT_EQ(span.shortenedDays, december.shortenedDays + january.shortenedDays);
    EXPECT_FALSE(december.estimated);
    EXPECT_TRUE(january.estimated);
    EXPECT_TRUE(span.estimated);
}

// The input is tenths of an hour: a zero tenth is dropped together with its comma, and a value of
// zero still prints a digit.
TEST(ProductionNorm, HoursText)
{
    EXPECT_EQ(HoursText(19720), QStringLiteral("1972"));
    EXPECT_EQ(HoursText(17744), QStringLiteral("1774,4"));
    EXPECT_EQ(HoursText(62), QStringLiteral("6,2"));
    EXPECT_EQ(HoursText(0), QStringLiteral("0"));
}

} // namespace
