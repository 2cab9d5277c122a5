// SPDX-License-Identifier: GPL-3.0-or-later
#include "marks/PeriodUnit.h"

#include "TestSupport.h"
#include "calendar/MonthObj.h"
#include "calendar/YearTable.h"
#include "marks/MonthNames.h"
#include "marks/PeriodSchedule.h"
#include "marks/StringR.h"
#include "platform/Profile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>
#include <memory>

using testsupport::ChooseItem;

namespace {

// Fills a local TYear through MakeYearGregorian's output parameter and returns it. The number is
// not necessarily the one stored: a test below relies on -1 being stored as 0.
TYear Year(std::int16_t number)
{
    TYear year;
    MakeYearGregorian(number, year);
    return year;
}

// The schedule of a year of the new style, carried on into the next year.
std::vector<PeriodMonth> Schedule(std::int16_t year, int startMonth, int startDay, int work,
                                  int rest, int following)
{
    // The sum year + 1 is an int, hence the cast back to 16 bits. This helper therefore suits
    // neither 32767, whose successor does not fit, nor -1, whose successor would be asked for as
    // 0. The tests of those two ends call MakeSchedule directly.
    return MakeSchedule(Year(year), Year(std::int16_t(year + 1)), startMonth, startDay, work, rest,
                        following);
}

// The schedule as month name -> day list.
std::map<QString, QString> Lists(const std::vector<PeriodMonth> &months)
{
    // The key is the month name without the year, so a thirteen-month schedule would have its
    // first March overwritten by the March a year later. Callers pass only months whose names
    // differ.
    std::map<QString, QString> lists;
    for (const PeriodMonth &month : months)
        lists[kMonthNames.at(month.Month)] = month.DayList;
    return lists;
}

// These names serve three purposes: the grid's MonthName, the text expected in the month list, and
// the key under which the day list is looked up in the file.
const QString kMarch = QStringLiteral("Март");
const QString kApril = QStringLiteral("Апрель");
const QString kMay = QStringLiteral("Май");

// The three lists are one unbroken run of 4 on 4 off from 3 March. The block 27-30 March is
// followed by rest on 31 March and 1-3 April, so April works from the 4th. The block begun on 28
// April has one day left for 1 May.
const QString kMarch2005 = QStringLiteral("3,4,5,6,11,12,13,14,19,20,21,22,27,28,29,30");
const QString kApril2005 = QStringLiteral("4,5,6,7,12,13,14,15,20,21,22,23,28,29,30");
const QString kMay2005 = QStringLiteral("1,6,7,8,9,14,15,16,17,22,23,24,25,30,31");

} // namespace

// Months are counted from 0 here, so 2 is March, while the start day is counted from 1.
// FollowingMonths gives the number of months after the start month, so its 12 yields 13 lists,
// from March 2005 to March 2006.
TEST(PeriodSchedule, FourOnFourOffFromThirdOfMarch2005)
{
    // Three months with March chosen: February, March and April are shown;
    // the schedule goes on for a year, through March 2006.
    const auto three = Schedule(2005, 2, 3, 4, 4, FollowingMonths(1, 2, 2));
    ASSERT_EQ(three.size(), 13u);
    // Only the first two months go through the map; the year's last entry is March again and would
    // collide with the first.
    EXPECT_EQ(Lists({three[0], three[1]}),
              (std::map<QString, QString>{{kMarch, kMarch2005}, {kApril, kApril2005}}));
    EXPECT_EQ(three[2].DayList, kMay2005);
    EXPECT_EQ(three.back().Year, 2006);
    EXPECT_EQ(three.back().Month, 2);

    // Six months with March chosen: February to July are shown.
    const auto six = Schedule(2005, 2, 3, 4, 4, FollowingMonths(2, 2, 2));
    ASSERT_EQ(six.size(), 13u);
    EXPECT_EQ(six[0].DayList, kMarch2005);
    EXPECT_EQ(six[1].DayList, kApril2005);
    EXPECT_EQ(six[2].DayList, kMay2005);
    EXPECT_EQ(kMonthNames.at(six[4].Month), QStringLiteral("Июль"));
    // 30 and 31 May are the first half of a block, so June opens with its other half, 1 and 2,
    // then rests on 3-6.
    EXPECT_EQ(six[3].DayList, QStringLiteral("1,2,7,8,9,10,15,16,17,18,23,24,25,26"));       // June
    EXPECT_EQ(six[4].DayList, QStringLiteral("1,2,3,4,9,10,11,12,17,18,19,20,25,26,27,28")); // July
}

TEST(PeriodSchedule, TwoOnTwoOffFromFirstOfJanuary)
{
    const auto lists = Schedule(2005, 0, 1, 2, 2, 1);
    ASSERT_EQ(lists.size(), 2u);
    // The block 29-30 January leaves one rest day, the 31st, and the second falls on 1 February.
    // February therefore starts with 2,3.
    EXPECT_EQ(lists[0].DayList, QStringLiteral("1,2,5,6,9,10,13,14,17,18,21,22,25,26,29,30"));
    EXPECT_EQ(lists[1].DayList, QStringLiteral("2,3,6,7,10,11,14,15,18,19,22,23,26,27"));
}

TEST(PeriodSchedule, BlockEndingOnTheLastDayStartsTheNextMonthWithRest)
{
    // 5 on 5 off from 6 April 2005: the block 26-30 ends on the last day, so
    // May starts with 5 rest days and works from the 6th.
    const auto lists = Schedule(2005, 3, 6, 5, 5, 1);
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0].DayList, QStringLiteral("6,7,8,9,10,16,17,18,19,20,26,27,28,29,30"));
    EXPECT_EQ(lists[1].DayList, QStringLiteral("6,7,8,9,10,16,17,18,19,20,26,27,28,29,30"));
}

TEST(PeriodSchedule, StartDayAfterTheMonthsEndCountsOnIntoTheNextMonth)
{
    // 31 April is 1 May.
    const auto lists = Schedule(2005, 3, 31, 2, 3, 1);
    ASSERT_EQ(lists.size(), 2u);
    // The start month keeps its place in the result with an empty list, so positions still match
    // months counted from the start month.
    EXPECT_EQ(lists[0].DayList, QString());
    EXPECT_EQ(lists[1].DayList, QStringLiteral("1,2,6,7,11,12,16,17,21,22,26,27,31"));
}

TEST(PeriodSchedule, NoStartDayListsDayZero)
{
    // Day 0 counts as the first work day: 0 and 1 are worked, 2 and 3 are rest, 4 and 5 are
    // worked. With 0 following months only the start month itself is returned.
    const auto lists = Schedule(2005, 4, 0, 2, 2, 0);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_TRUE(lists[0].DayList.startsWith(QStringLiteral("0,1,4,5,8,9")))
        << lists[0].DayList.toStdString();
}

TEST(PeriodSchedule, LongBlockIntoFebruaryHandsTheRemainderOn)
{
    // 31 work days from 31 January 2005: 31 January, all of February, 1 and 2
    // March; one rest day; work again from 4 March.
    const auto lists = Schedule(2005, 0, 31, 31, 1, 2);
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(lists[0].DayList, QStringLiteral("31"));
    QStringList february;
    for (int d = 1; d <= 28; ++d)
        february << QString::number(d);
    // The block spends 1 day in January and 28 in February, which leaves 31 - 29 = 2 for March.
    // The remainder has to survive a month that it fills completely.
    EXPECT_EQ(lists[1].DayList, february.join(QLatin1Char(',')));
    EXPECT_TRUE(lists[2].DayList.startsWith(QStringLiteral("1,2,4,5,6")))
        << lists[2].DayList.toStdString();
    // The commas on both sides keep 13, 23, 30 and 31 from matching.
    EXPECT_FALSE(lists[2].DayList.contains(QStringLiteral(",3,")));
}

TEST(PeriodSchedule, CycleLongerThanFebruaryKeepsItsRhythm)
{
    // 20 on 10 off from 1 January 2005 (day numbers of the year): work 1-20,
    // 31-50, 61-80; February is days 32-59, so it lists 1-19 (days 32-50).
    const auto lists = Schedule(2005, 0, 1, 20, 10, 2);
    ASSERT_EQ(lists.size(), 3u);
    // Day 31 opens the second block of the 30-day cycle, so January ends with a lone work day
    // after ten days of rest.
    EXPECT_TRUE(lists[0].DayList.endsWith(QStringLiteral("19,20,31")));
    EXPECT_TRUE(lists[1].DayList.startsWith(QStringLiteral("1,2,")));
    EXPECT_TRUE(lists[1].DayList.endsWith(QStringLiteral(",18,19")));
    // March 1 is day 60: rest; work 61-80 is March 2-21.
    EXPECT_TRUE(lists[2].DayList.startsWith(QStringLiteral("2,3,")));
    EXPECT_TRUE(lists[2].DayList.contains(QStringLiteral(",21")));
    EXPECT_FALSE(lists[2].DayList.contains(QStringLiteral(",22")));
}

// One row for FollowingMonths. In `style` 0 shows one month, 1 shows three and 2 shows six; both
// months are counted from 0, and `name` is printed when the row fails.
struct FollowingCase {
    const char *name;
    std::uint8_t style;
    int startMonth;
    int chosenMonth;
    int expected;
};

class FollowingMonthsRule : public ::testing::TestWithParam<FollowingCase> {};

TEST_P(FollowingMonthsRule, CountsTheMonthsShownAfterTheStart)
{
    const FollowingCase &c = GetParam();
    EXPECT_EQ(FollowingMonths(c.style, c.startMonth, c.chosenMonth), c.expected) << c.name;
}

// The result is the larger of 12 and the distance from the start month to the last month shown.
// Six months with December (11) chosen end at 11 + 4 = 15, so a start in January gives 15, in
// February 14, and in April 12. A start later than the last month shown would give a negative
// distance, and 12 holds there too.
INSTANTIATE_TEST_SUITE_P(
    Cases, FollowingMonthsRule,
    // A year at least; more when the window shows months further on (up to
    // April of the next year: month 15 counted from January).
    ::testing::Values(FollowingCase{"one month", 0, 2, 5, 12},
                      FollowingCase{"three months, start = chosen", 1, 2, 2, 12},
                      FollowingCase{"six months, start = chosen", 2, 2, 2, 12},
                      FollowingCase{"three months, start after the last shown", 1, 8, 3, 12},
                      FollowingCase{"three months, November", 1, 10, 10, 12},
                      FollowingCase{"three months, December", 1, 11, 11, 12},
                      FollowingCase{"six months, January to December", 2, 0, 11, 15},
                      FollowingCase{"six months, February to December", 2, 1, 11, 14},
                      FollowingCase{"six months, April to December", 2, 3, 11, 12},
                      FollowingCase{"three months, January to December", 1, 0, 11, 12},
                      FollowingCase{"unknown layout", 7, 2, 2, 12}));

TEST(PeriodSchedule, StartInJanuaryWithDecemberShownRunsToAprilOfTheNextYear)
{
    // Here FollowingMonths gives 15, so there are 16 lists: January 2005 at index 0, December at
    // 11, and April 2006 at 15.
    const auto months = Schedule(2005, 0, 1, 4, 4, FollowingMonths(2, 0, 11));
    ASSERT_EQ(months.size(), 16u);
    EXPECT_EQ(months[11].Year, 2005);
    EXPECT_EQ(months[11].Month, 11);
    EXPECT_EQ(months.back().Year, 2006);
    EXPECT_EQ(months.back().Month, 3);
}

TEST(PeriodSchedule, WriteReplacesTheWholeFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("perioday.ini"));
    // The section and key put here have nothing in common with the new schedule, so they would
    // survive if the months were merely merged into the file.
    ASSERT_TRUE(testsupport::WriteBytes(file, "[2004]\r\nkey=1\r\n"));
    EXPECT_TRUE(WriteSchedule(file, kMonthNames,
                              {{2005, 2, QStringLiteral("3,4")}, {2005, 3, QStringLiteral("5")}}));
    // The comparison is of raw bytes: month names take one byte per letter, lines end in CR LF,
    // and months of one year share a single section header.
    EXPECT_EQ(testsupport::ReadBytes(file),
              QByteArray("[2005]\r\n\xCC\xE0\xF0\xF2=3,4\r\n\xC0\xEF\xF0\xE5\xEB\xFC=5\r\n"));
    // A negative year keeps its sign in the section name, and a month with an empty day list still
    // gets its key with nothing after the equals sign.
    EXPECT_TRUE(WriteSchedule(file, kMonthNames, {{-43, 0, QString()}}));
    EXPECT_EQ(testsupport::ReadBytes(file), QByteArray("[-43]\r\n\xDF\xED\xE2\xE0\xF0\xFC=\r\n"));
}

// Whether day `date` is a work day of the cycle of `work` work and `rest` rest
// days whose first work day is `start`, counted on real dates.
bool WorkDay(const QDate &start, const QDate &date, int work, int rest)
{
    // Days are counted from 0 at the start. For 4 on 4 off from 3 March, 7 March is t = 4, which
    // is rest, and 11 March is t = 8, where 8 % 8 = 0 is work again. The test for t >= 0 is needed
    // because the remainder of a negative number is negative or zero in C++ and would pass as a
    // work day.
    const qint64 t = start.daysTo(date);
    return t >= 0 && t % (work + rest) < work;
}

// The day list of one month as a day-by-day walk of the cycle gives it; the
// start day itself is listed even when it is day 0 (no day chosen).
QString WalkedList(const QDate &start, int startDay, int year, int month, int work, int rest)
{
    QStringList days;
    // With no day chosen the start is the last day of the month before. "0" belongs only to the
    // month right after that date; without the date check it would appear in the later months as
    // well.
    if (startDay == 0 && start.addDays(1) == QDate(year, month, 1))
        days << QStringLiteral("0");
    for (int day = 1; day <= QDate(year, month, 1).daysInMonth(); ++day)
        if (WorkDay(start, QDate(year, month, day), work, rest))
            days << QString::number(day);
    return days.join(QLatin1Char(','));
}

// Start months, start days (0, and days past the end of short months, too) and
// counts over two pairs of years, one with a leap February in the next year:
// every list through December of the next year equals the day-by-day walk.
TEST(PeriodSchedule, CarriesOnAcrossTheYearEndAsADayByDayWalk)
{
    const int counts[] = {1, 2, 3, 4, 5, 7, 12, 15, 28, 30, 31};
    for (std::int16_t year : {std::int16_t(2026), std::int16_t(2027)}) {
        for (int startMonth = 0; startMonth < 12; ++startMonth) {
            for (int startDay : {0, 1, 20, 29, 31}) {
                // Counting days from the first of the month handles the odd start days: 0 becomes
                // the last day of the previous month, and 31 in a 30-day month becomes the first
                // of the next.
                const QDate start = QDate(year, startMonth + 1, 1).addDays(startDay - 1);
                for (int work : counts) {
                    for (int rest : counts) {
                        // 23 - startMonth reaches December of the next year: a start in November
                        // (10) asks for 13 following months and gets 14 lists.
                        const auto months =
                            Schedule(year, startMonth, startDay, work, rest, 23 - startMonth);
                        ASSERT_EQ(months.size(), std::size_t(24 - startMonth));
                        for (std::size_t i = 0; i < months.size(); ++i) {
                            // The index runs on past December, so 12 is January of the next year:
                            // 12 / 12 adds one year and 12 % 12 + 1 is month 1 for QDate.
                            // PeriodMonth counts months from 0, hence the m - 1 below.
                            const int index = startMonth + int(i);
                            const int y = year + index / 12;
                            const int m = index % 12 + 1;
                            ASSERT_EQ(months[i].Year, y);
                            ASSERT_EQ(months[i].Month, m - 1);
                            // ASSERT ends the test at the first difference. One broken rule could
                            // otherwise fail in thousands of combinations and bury the message
                            // that names the case.
                            ASSERT_EQ(months[i].DayList,
                                      WalkedList(start, startDay, y, m, work, rest))
                                << year << " start " << startMonth + 1 << "/" << startDay << " W"
                                << work << " R" << rest << " month " << m << "/" << y;
                        }
                    }
                }
            }
        }
    }
}

TEST(PeriodSchedule, StopsWithDecemberOfTheLastYear)
{
    TYear after = Year(32767); // the year 32768 the window shows after 32767
    // The number is set by hand because Year() takes a 16-bit value and cannot be given 32768.
    after.Year = 32768;
    // Twelve following months are asked for, but only November and December of 32767 come back;
    // nothing is listed for the year 32768.
    const auto last = MakeSchedule(Year(32767), after, 10, 1, 4, 4, FollowingMonths(2, 10, 11));
    ASSERT_EQ(last.size(), 2u);
    EXPECT_EQ(last.back().Year, 32767);
    EXPECT_EQ(last.back().Month, 11);

    // The limit is the year 32767, not the crossing into a next year: from November 32766 all 13
    // months are returned, the last being November 32767.
    const auto before = MakeSchedule(Year(32766), Year(32767), 10, 1, 4, 4, 12);
    ASSERT_EQ(before.size(), 13u);
    EXPECT_EQ(before.back().Year, 32767);
}

TEST(PeriodSchedule, YearBeforeOneGoesOnIntoYearOne)
{
    // The year -1 is stored as 0; the year after it is 1.
    const auto months = MakeSchedule(Year(-1), Year(1), 11, 1, 4, 4, 12);
    ASSERT_EQ(months.size(), 13u);
    EXPECT_EQ(months[0].Year, 0);
    EXPECT_EQ(months[1].Year, 1);
    EXPECT_EQ(months[1].Month, 0);
}

TEST(PeriodSchedule, FileHoldsASectionPerYearAsWrittenKeyByKey)
{
    const auto months = Schedule(2026, 10, 20, 4, 4, 12);
    QTemporaryDir dir;
    const QString keyByKey = dir.filePath(QStringLiteral("keys.ini"));
    // The expected file is built by the profile writer, one key at a time, so that a schedule
    // written whole is byte for byte what single writes would have produced.
    for (const PeriodMonth &month : months)
        ASSERT_TRUE(platform::WritePrivateProfileString(
            QString::number(month.Year), kMonthNames.at(month.Month), month.DayList, keyByKey));
    const QByteArray bytes = ScheduleFileBytes(months, kMonthNames);
    EXPECT_EQ(bytes, testsupport::ReadBytes(keyByKey));
    EXPECT_TRUE(bytes.startsWith("[2026]\r\n\xCD\xEE\xFF\xE1\xF0\xFC=20,21,22,23,28,29,30\r\n"))
        << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("\r\n[2027]\r\n"));
    // November 2026 to November 2027 covers two years; two brackets mean that neither section is
    // opened a second time.
    EXPECT_EQ(bytes.count('['), 2);
}

namespace {

using testsupport::ScopedFileSizeLimit;

// At 18 bytes this fits under the 64-byte limit used below, while a new thirteen-month schedule
// does not.
const QByteArray kOldSchedule = "[2004]\r\n\xCC\xE0\xF0\xF2=1,2\r\n";

} // namespace

TEST(PeriodSchedule, WriteThatCannotBeCompletedKeepsTheOldSchedule)
{
    SKIP_WITHOUT_POSIX();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("perioday.ini"));
    ASSERT_TRUE(testsupport::WriteBytes(file, kOldSchedule));
    const auto months = Schedule(2005, 2, 3, 4, 4, 12);
    // Starts as true so that the false expected below can only have come from WriteSchedule.
    bool written = true;
    {
        // The header and the March line take 58 bytes, so the limit is hit inside the April line,
        // after part of the data could already have been written. The limit is lifted at the end
        // of this block, which the second write depends on.
        const ScopedFileSizeLimit full(64);
        written = WriteSchedule(file, kMonthNames, months);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(testsupport::ReadBytes(file), kOldSchedule);
    // The folder listing shows that a failed write leaves no partial or temporary file beside the
    // schedule.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("perioday.ini")});

    // With room again, the new schedule replaces the old one whole.
    EXPECT_TRUE(WriteSchedule(file, kMonthNames, months));
    EXPECT_EQ(testsupport::ReadBytes(file), ScheduleFileBytes(months, kMonthNames));
}

TEST(PeriodSchedule, RemoveTakesTheFileAway)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("perioday.ini"));
    ASSERT_TRUE(testsupport::WriteBytes(file, kOldSchedule));
    EXPECT_TRUE(RemoveSchedule(file));
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(RemoveSchedule(file)); // nothing to remove is no failure
}

// A folder where files may be changed but neither created nor removed (mode
// 555): the schedule is emptied instead. Root ignores the folder's mode, so
// this runs only for other users.
TEST(PeriodSchedule, RemoveEmptiesTheFileWhereItCannotBeRemoved)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("perioday.ini"));
    ASSERT_TRUE(testsupport::WriteBytes(file, kOldSchedule));
    const QFile::Permissions open = QFile::permissions(dir.path());
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    // Restores the folder's mode on each way out, including the skip and a failed assertion. It is
    // declared after `dir` and so runs before it is destroyed; QTemporaryDir could not delete its
    // contents from a folder closed to writing.
    const auto reopen = qScopeGuard([&] { QFile::setPermissions(dir.path(), open); });
    {
        // Tries the actual operation instead of asking who the user is. If a file can be created,
        // the mode has no effect here and the fallback cannot be exercised.
        QFile probe(dir.filePath(QStringLiteral("probe")));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            GTEST_SKIP() << "the folder's mode does not stop this user from removing files";
        }
    }
    // An emptied file counts as success, since no schedule is left in it.
    EXPECT_TRUE(RemoveSchedule(file));
    EXPECT_EQ(testsupport::ReadBytes(file), QByteArray());
}

namespace {

// Gives each test its own folder, window and March grid with day 3. GoogleTest builds a new
// fixture per test, so a test may change the grid or the file without affecting the others.
class PeriodDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        window = std::make_unique<QWidget>();
        grid = new TMonthObj(0, 0, 160, 170, 0, kMarch, window.get());
        grid->MonthName = kMarch;
        grid->Day = 3;
    }

    QString File() const { return dir.filePath(QStringLiteral("perioday.ini")); }

    // Opens the dialog for the grid (layout `style`, main month `chosen` of
    // 2005), runs `answer` on it, and returns what ShowPeriod returned.
    std::uint32_t Run(std::uint8_t style, std::uint8_t chosen,
                      const std::function<void(TPeriodForm *)> &answer)
    {
        // 1 is neither the 0 of a cancelled dialog nor one of the colours expected below, so a
        // ShowPeriod that did not return its value would be noticed.
        std::uint32_t result = 1;
        // The first function opens the dialog and stays inside ShowPeriod until it closes; the
        // second works on the form in the meantime. `result` is therefore set by the time
        // AnswerDialog returns.
        testsupport::AnswerDialog<TPeriodForm>(
            [&] {
                result = ShowPeriod(grid, style, Year(2005), Year(2006), chosen, dir.path(),
                                    window.get());
            },
            answer);
        return result;
    }

    QTemporaryDir dir;
    std::unique_ptr<QWidget> window;
    TMonthObj *grid = nullptr;
};

} // namespace

TEST_F(PeriodDialogTest, OpensWithTheGridsStartDateAndFourOnFourOffInGreen)
{
    EXPECT_EQ(Run(1, 2,
                  [](TPeriodForm *form) {
                      EXPECT_EQ(form->objectName(), QStringLiteral("PeriodForm"));
                      EXPECT_EQ(form->windowTitle(), QStringLiteral("Расстановка периода"));
                      EXPECT_EQ(form->size(), QSize(276, 129));
                      // Equal minimum and maximum sizes mean the window cannot be resized, which
                      // the fixed positions checked below count on.
                      EXPECT_EQ(form->minimumSize(), form->maximumSize());
                      EXPECT_FALSE(form->windowFlags() & Qt::WindowCloseButtonHint);

                      EXPECT_EQ(form->gbPeriodDates->geometry(), QRect(0, 0, 166, 128));
                      EXPECT_EQ(form->lBeginDate->pos(), QPoint(8, 10));
                      EXPECT_EQ(form->lBeginDate->text(), QStringLiteral("Начальная дата:"));
                      EXPECT_EQ(form->lWorkCount->pos(), QPoint(8, 48));
                      EXPECT_EQ(form->lWorkCount->text(), QStringLiteral("Рабочие дни:"));
                      EXPECT_EQ(form->lRestCount->pos(), QPoint(87, 48));
                      EXPECT_EQ(form->lRestCount->text(), QStringLiteral("Дни отдыха:"));
                      EXPECT_EQ(form->lColor->pos(), QPoint(9, 86));
                      EXPECT_EQ(form->lColor->text(), QStringLiteral("Цвет рабочих дней:"));
                      EXPECT_EQ(form->ComboDay->geometry(), QRect(8, 25, 50, 21));
                      EXPECT_EQ(form->ComboMonth->geometry(), QRect(64, 25, 94, 21));
                      EXPECT_EQ(form->cbWorkCount->geometry(), QRect(8, 62, 72, 21));
                      EXPECT_EQ(form->cbRestCount->geometry(), QRect(85, 62, 72, 21));
                      EXPECT_EQ(form->cbColor->geometry(), QRect(8, 100, 150, 21));
                      EXPECT_EQ(form->bbtnAdd->geometry(), QRect(172, 4, 100, 22));
                      EXPECT_EQ(form->bbtnCancel->geometry(), QRect(172, 48, 100, 22));

                      EXPECT_EQ(form->cbWorkCount->count(), 31);
                      EXPECT_EQ(form->cbRestCount->itemText(30), QStringLiteral("31"));
                      EXPECT_EQ(form->cbColor->itemText(0), QStringLiteral("Коричневый"));

                      // Day and month come from the grid's Day and MonthName; the counts and the
                      // colour are the dialog's own defaults.
                      EXPECT_EQ(form->ComboDay->currentText(), QStringLiteral("3"));
                      EXPECT_EQ(form->ComboMonth->currentText(), kMarch);
                      EXPECT_EQ(form->cbWorkCount->currentText(), QStringLiteral("4"));
                      EXPECT_EQ(form->cbRestCount->currentText(), QStringLiteral("4"));
                      EXPECT_EQ(form->cbColor->currentText(), QStringLiteral("Зелёный"));

                      // Must come before the focus checks: QApplication::focusWidget() is null as
                      // long as no window of the program is active.
                      EXPECT_TRUE(QTest::qWaitForWindowActive(form));
                      EXPECT_EQ(QApplication::focusWidget(), form->bbtnAdd);
                      const QList<QWidget *> order = {
                          form->bbtnCancel,  form->ComboDay, form->ComboMonth, form->cbWorkCount,
                          form->cbRestCount, form->cbColor,  form->bbtnAdd};
                      // The walk starts on the Add button and ends there, so seven Tab presses
                      // prove a closed circle. Each key goes to the widget reached by the previous
                      // one.
                      for (QWidget *next : order) {
                          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                          EXPECT_EQ(QApplication::focusWidget(), next)
                              << next->objectName().toStdString();
                      }
                      form->grab().save(QStringLiteral("/tmp/orvalen_period.png"));
                      // Escape acts as a cancel: the result is 0 and, as checked after the dialog,
                      // no file has been created.
                      QTest::keyClick(form, Qt::Key_Escape);
                  }),
              0u);
    EXPECT_FALSE(QFile::exists(File()));
}

namespace {

// Clicks Add and answers each box it brings: the question whether the stored
// schedule may be replaced with "Да", an error box with OK. Returns the
// texts of the boxes in turn.
QStringList ClickAddAnsweringBoxes(TPeriodForm *form)
{
    QStringList texts;
    // The click on Add does not return while a box is open, so the boxes have to be answered from
    // within their own event loop. A timer does that, and it must be running before the click.
    QTimer poller;
    poller.setInterval(10);
    QObject::connect(&poller, &QTimer::timeout, &poller, [&texts] {
        // Before a box appears the active modal widget may be the dialog itself; the cast yields
        // null for it and the timer simply tries again 10 ms later.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
            return;
        // The text is taken before the click, because the click closes the box.
        texts << box->text();
        // Only the question has a Yes button. For an error box this is null and OK is pressed
        // instead.
        QAbstractButton *yes = box->button(QMessageBox::Yes);
        (yes != nullptr ? yes : box->button(QMessageBox::Ok))->click();
    });
    poller.start();
    QTest::mouseClick(form->bbtnAdd, Qt::LeftButton);
    return texts;
}

const QString kReplaceQuestion = QStringLiteral("Заменить записанный график новым?");

} // namespace

TEST_F(PeriodDialogTest, AddWritesTheMonthsShownAndReturnsTheColour)
{
    // The existing file is what brings up the question; a schedule with nothing to replace is
    // written without asking.
    ASSERT_TRUE(testsupport::WriteBytes(File(), "[2004]\r\nold=1\r\n"));
    // 65280 is 0x00FF00, the default green.
    EXPECT_EQ(Run(1, 2,
                  [](TPeriodForm *form) {
                      EXPECT_EQ(ClickAddAnsweringBoxes(form), QStringList{kReplaceQuestion});
                  }),
              65280u);
    EXPECT_EQ(ReadIniValue(File(), QStringLiteral("2005"), kMarch), kMarch2005);
    EXPECT_EQ(ReadIniValue(File(), QStringLiteral("2005"), kApril), kApril2005);
    // February is on screen in the three-month layout but lies before the start, so nothing is
    // listed for it.
    EXPECT_EQ(ReadIniValue(File(), QStringLiteral("2005"), QStringLiteral("Февраль")), QString());
    EXPECT_EQ(ReadIniValue(File(), QStringLiteral("2004"), QStringLiteral("old")), QString());
    // A year on from the start month, in the next year's own section.
    EXPECT_EQ(ReadIniValue(File(), QStringLiteral("2005"), kMay), kMay2005);
    EXPECT_FALSE(ReadIniValue(File(), QStringLiteral("2006"), kMarch).isEmpty());
    // March 2005 plus 12 months is March 2006, so April is the first month past the end. An empty
    // string is also what a missing key reads as.
    EXPECT_EQ(ReadIniValue(File(), QStringLiteral("2006"), kApril), QString());

    // The six-month layout shows no further; the first colour is maroon.
    EXPECT_EQ(Run(2, 2,
                  [](TPeriodForm *form) {
                      ChooseItem(form->cbColor, 0);
                      EXPECT_EQ(ClickAddAnsweringBoxes(form), QStringList{kReplaceQuestion});
                  }),
              128u);
    EXPECT_EQ(ReadIniValue(File(), QStringLiteral("2005"), kMay), kMay2005);
    EXPECT_FALSE(ReadIniValue(File(), QStringLiteral("2005"), QStringLiteral("Июль")).isEmpty());
    EXPECT_FALSE(ReadIniValue(File(), QStringLiteral("2006"), kMarch).isEmpty());
    EXPECT_EQ(ReadIniValue(File(), QStringLiteral("2006"), kApril), QString());
}

TEST_F(PeriodDialogTest, ChosenCountsAndStartAreUsed)
{
    // Leaves the dialog without a start day: the day list opens with nothing selected instead of
    // falling back to the first day.
    grid->Day = 0;
    EXPECT_EQ(Run(0, 2,
                  [](TPeriodForm *form) {
                      EXPECT_EQ(form->ComboDay->currentIndex(), -1);
                      // List positions count from 0, so these choices mean day 1, January, 2 work
                      // days and 2 rest days.
                      ChooseItem(form->ComboDay, 0);
                      ChooseItem(form->ComboMonth, 0);
                      ChooseItem(form->cbWorkCount, 1);
                      ChooseItem(form->cbRestCount, 1);
                      ChooseItem(form->cbColor, 1);
                      // A plain click is enough, since there is no file yet and no question to
                      // answer. The colour expected, 0xFF0000, is blue, because red is the lowest
                      // byte.
                      QTest::mouseClick(form->bbtnAdd, Qt::LeftButton);
                  }),
              0xFF0000u);
    EXPECT_EQ(ReadIniValue(File(), QStringLiteral("2005"), QStringLiteral("Январь")),
              QStringLiteral("1,2,5,6,9,10,13,14,17,18,21,22,25,26,29,30"));
    EXPECT_EQ(ReadIniValue(File(), QStringLiteral("2005"), QStringLiteral("Февраль")),
              QStringLiteral("2,3,6,7,10,11,14,15,18,19,22,23,26,27"));
    // One-month layout: a year on from the start month.
    EXPECT_FALSE(ReadIniValue(File(), QStringLiteral("2006"), QStringLiteral("Январь")).isEmpty());
    EXPECT_EQ(ReadIniValue(File(), QStringLiteral("2006"), QStringLiteral("Февраль")), QString());
}

TEST_F(PeriodDialogTest, AddThatCannotWriteKeepsTheOldScheduleAndReturnsZero)
{
    SKIP_WITHOUT_POSIX();
    ASSERT_TRUE(testsupport::WriteBytes(File(), kOldSchedule));
    QStringList said;
    bool stayedOpen = false;
    EXPECT_EQ(Run(1, 2,
                  [&](TPeriodForm *form) {
                      // The limit lasts only as long as this function, so it covers the write made
                      // by Add and is gone when the file is read back below.
                      const ScopedFileSizeLimit full(64);
                      said = ClickAddAnsweringBoxes(form);
                      // Visibility is recorded here, while the dialog is still running, and
                      // checked once Run has returned.
                      stayedOpen = form->isVisible();
                  }),
              0u);
    // The order matters: the user is first asked about replacing, and only the attempt that
    // follows brings the error, which names the file with the platform's separators.
    EXPECT_EQ(said, (QStringList{kReplaceQuestion, QStringLiteral("Не удаётся записать в ") +
                                                       QDir::toNativeSeparators(File())}));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(testsupport::ReadBytes(File()), kOldSchedule);
}

TEST_F(PeriodDialogTest, CancelWritesNothingAndReturnsZero)
{
    ASSERT_TRUE(testsupport::WriteBytes(File(), "[2004]\r\nold=1\r\n"));
    EXPECT_EQ(
        Run(1, 2, [](TPeriodForm *form) { QTest::mouseClick(form->bbtnCancel, Qt::LeftButton); }),
        0u);
    // The comparison covers the whole file, so cancelling must not even rewrite it with changed
    // formatting.
    EXPECT_EQ(testsupport::ReadBytes(File()), QByteArray("[2004]\r\nold=1\r\n"));
}

// The start lists' tooltips say the start day with its year, and follow it.
TEST_F(PeriodDialogTest, StartDaySaysItsYear)
{
    Run(1, 2, [](TPeriodForm *form) {
        EXPECT_EQ(form->StartDayText(), QStringLiteral("С 3 марта 2005 г."));
        // The start day is added as the last line of the tooltip, after a line break, so the
        // list's own hint stays in front of it.
        EXPECT_TRUE(form->ComboDay->toolTip().endsWith(QStringLiteral("\nС 3 марта 2005 г.")))
            << form->ComboDay->toolTip().toStdString();
        // Position 14 is day 15. The tooltip is checked on the month list after both changes, so
        // it has to reflect the new day as well as the new month.
        ChooseItem(form->ComboDay, 14);
        ChooseItem(form->ComboMonth, 0);
        EXPECT_TRUE(form->ComboMonth->toolTip().endsWith(QStringLiteral("\nС 15 января 2005 г.")))
            << form->ComboMonth->toolTip().toStdString();
        // Closes the dialog so that Run can return; its result is of no interest here.
        form->reject();
    });
}
