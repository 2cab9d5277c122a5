// SPDX-License-Identifier: GPL-3.0-or-later
#include "marks/ShiftFile.h"

#include "TestSupport.h"
#include "calendar/DateStyles.h"
#include "platform/AnsiText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::DataPath;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

namespace {

// Checks that a shift schedule survives being written to shifts.ini and read back, and that a bad
// file is refused without being touched. RichSchedule builds one schedule that uses the format
// widely; the round trip compares it with what ReadShiftFile returns, and the damage test alters
// its bytes one line at a time. The day handed to ReadShiftFile feeds only the default schedule,
// so tests pass a value unlike the file's own start day to tell the two apart. Days are Julian day
// numbers, which this helper makes from a calendar date.
std::int32_t Day(std::int32_t year, int month, int day)
{
    return JdnFromGregorian({year, month, day});
}

// A schedule that uses every part of the file: own kinds with two-letter
// names, fractional hours and a night carried over, crews with offsets, my
// crew not the first, single hand-set days and ranges.
ShiftSchedule RichSchedule()
{
    // The kind has to be added before the cycle is parsed, because ParseCycle looks names up in
    // s.Kinds and would not find Н2. Hours are hundredths: 1150 is written as 11.5, and 750 as
    // 7.5.
    ShiftSchedule s = DefaultShiftSchedule(Day(2026, 12, 16));
    s.Kinds.push_back(
        {QStringLiteral("Н2"), QStringLiteral("Ночь «длинная»"), 0x00102030u, 1150, 750, false});
    s.Cycle = ParseCycle(QStringLiteral("Д Д Н2 Н2 О В В В"), s.Kinds).value();
    // The second offset is negative and the third, 366, is the largest the file accepts.
    s.Crews = {{QStringLiteral("Бригада А"), 0},
               {QStringLiteral("Бригада Б"), -3},
               {QStringLiteral("Бригада В"), 366}};
    // Counts from 0 here but from 1 in the file, where this crew is written as MyCrew=2.
    s.MyCrew = 1;
    // Arguments are crew, first day, last day and index of the kind. Index 4 is ОТ and 6 is З. The
    // second call has equal days and is written as a single date, 08.03.2027=З, rather than as a
    // range.
    SetOverride(s, 1, Day(2027, 7, 1), Day(2027, 7, 28), 4);
    SetOverride(s, 1, Day(2027, 3, 8), Day(2027, 3, 8), 6);
    SetOverride(s, 2, Day(2027, 1, 1), Day(2027, 1, 3), 5);
    return s;
}

class ShiftFile : public ::testing::Test {
protected:
    QString Path() const { return QDir(m_dir.path()).filePath(QStringLiteral("shifts.ini")); }
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ShiftFile, RoundTripKeepsEverything)
{
    const ShiftSchedule s = RichSchedule();
    ASSERT_TRUE(WriteShiftFile(Path(), s));
    // Passes 0 as today, so a start day replaced by the default would show up as a difference from
    // 16 December 2026.
    const ShiftFileContent read = ReadShiftFile(Path(), 0);
    EXPECT_TRUE(read.Error.isEmpty()) << read.Error.toStdString();
    EXPECT_TRUE(read.Found);
    EXPECT_EQ(read.Schedule, s);

    // Windows-1251 with CR LF lines, and the same bytes when written again.
    const QByteArray bytes = ReadBytes(Path());
    EXPECT_TRUE(bytes.contains(platform::EncodeAnsi(QStringLiteral("Name=Бригада Б\r\n"))));
    EXPECT_TRUE(
        bytes.contains(platform::EncodeAnsi(QStringLiteral("Cycle=Д Д Н2 Н2 О В В В\r\n"))));
    EXPECT_TRUE(bytes.contains("Colour=0x00102030\r\n"));
    EXPECT_TRUE(
        bytes.contains(platform::EncodeAnsi(QStringLiteral("01.07.2027-28.07.2027=ОТ\r\n"))));
    EXPECT_TRUE(bytes.contains(platform::EncodeAnsi(QStringLiteral("08.03.2027=З\r\n"))));
    // Equal counts mean that no line feed stands without its carriage return.
    EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
    EXPECT_EQ(ShiftFileBytes(read.Schedule), bytes);
}

TEST_F(ShiftFile, LongCycleOfTwoLetterKindsReadsBackWhole)
{
    // 366 two-letter names written apart: a value longer than the 1023
    // characters an ordinary profile read returns.
    ShiftSchedule s = DefaultShiftSchedule(Day(2027, 1, 1));
    s.Kinds.push_back({QStringLiteral("Н2"), QStringLiteral("Ночь"), 0, 800, 400, false});
    // The default cycle is empty, so this fills it to exactly the longest length allowed. With 366
    // names of two letters and 365 spaces between them the text is 1097 characters long.
    for (int n = 0; n < kMaxCycleDays; ++n)
        s.Cycle.push_back(n % 3 == 0 ? 4 : 7); // ОТ, Н2, Н2, ...
    // Guards the test itself: should the limit or the way of writing shrink the text to 1023
    // characters or fewer, the read below would no longer prove anything.
    ASSERT_GT(CycleText(s.Cycle, s.Kinds).size(), 1023);
    ASSERT_TRUE(WriteShiftFile(Path(), s));
    EXPECT_EQ(ReadShiftFile(Path(), 0).Schedule.Cycle, s.Cycle);
}

TEST_F(ShiftFile, HandWrittenFileReads)
{
    const ShiftFileContent read = ReadShiftFile(DataPath(QStringLiteral("shifts_hand.ini")), 0);
    ASSERT_TRUE(read.Error.isEmpty()) << read.Error.toStdString();
    const ShiftSchedule &s = read.Schedule;
    // Stops here if the count is wrong, since the lines below index into the vector.
    ASSERT_EQ(s.Kinds.size(), 5u);
    EXPECT_EQ(s.Kinds[0], (ShiftKind{QStringLiteral("Д"), QStringLiteral("День"), 0x00A8EEFFu, 1150,
                                     0, false}));
    EXPECT_EQ(s.Kinds[1].NextDayHours, 750);
    EXPECT_EQ(s.Kinds[2].ShortName, QStringLiteral("ОС"));
    EXPECT_EQ(s.Kinds[3].Name, QStringLiteral("В")); // no name: the short one
    EXPECT_EQ(s.Kinds[3].Colour, 0x00FFFFFFu);       // no colour: white
    EXPECT_TRUE(s.Kinds[4].Absence);
    EXPECT_EQ(CycleText(s.Cycle, s.Kinds), QStringLiteral("Д Д Н Н ОС В В В"));
    EXPECT_EQ(s.StartDay, Day(2026, 11, 9)); // key names match without regard to case
    ASSERT_EQ(s.Crews.size(), 2u);
    EXPECT_EQ(s.Crews[0], (ShiftCrew{QStringLiteral("Смена Петрова"), 4}));
    EXPECT_EQ(s.Crews[1], (ShiftCrew{QStringLiteral("Смена Иванова"), 0}));
    EXPECT_EQ(s.MyCrew, 0);
    // Fields are crew, first day, last day and kind. A single date in the file becomes an override
    // whose first and last days are equal.
    EXPECT_EQ(s.Overrides,
              (std::vector<ShiftOverride>{{0, Day(2027, 7, 1), Day(2027, 7, 28), 4},
                                          {1, Day(2026, 12, 15), Day(2026, 12, 15), 0}}));
}

TEST_F(ShiftFile, MissingOrEmptyFileGivesTheDefaultsAndCreatesNothing)
{
    const std::int32_t today = Day(2026, 12, 16);
    // A missing file is no error: Error stays empty, and Found is what tells it from a file that
    // was read.
    const ShiftFileContent missing = ReadShiftFile(Path(), today);
    EXPECT_TRUE(missing.Error.isEmpty());
    EXPECT_FALSE(missing.Found);
    EXPECT_EQ(missing.Schedule, DefaultShiftSchedule(today));
    EXPECT_FALSE(QFile::exists(Path()));

    // A file holding nothing but a line break is treated like a missing one and not as damaged.
    ASSERT_TRUE(WriteBytes(Path(), "\r\n"));
    const ShiftFileContent empty = ReadShiftFile(Path(), today);
    EXPECT_TRUE(empty.Error.isEmpty());
    EXPECT_EQ(empty.Schedule, DefaultShiftSchedule(today));
}

// Each damaged file is refused with a message naming what is wrong, and the
// file keeps every byte.
TEST_F(ShiftFile, DamagedFileIsReportedAndLeftAlone)
{
    // The starting point for the cases below. Each one takes a fresh copy, so damage does not add
    // up.
    const QByteArray good = ShiftFileBytes(RichSchedule());
    struct Case {
        const char *from; // a line of the good file
        const char *to;   // what it becomes
        const char *says; // a part of the message
    };
    // The rows cover single values, limits between values and the layout of sections. NextDay=12
    // is a valid number by itself but exceeds the 11.5 hours of its shift; turning [Kind2] into
    // [Kind12] leaves a gap in the numbering, and the message names the missing section.
    const std::vector<Case> cases = {
        {"Hours=11.5", "Hours=11 ч", "[Kind8] у ключа Hours значение «11 ч»"},
        {"Hours=11.5", "Hours=25", "число часов от 0 до 24"},
        {"NextDay=7.5", "NextDay=12", "не больше часов смены (11.5)"},
        {"Colour=0x00102030", "Colour=красный", "цвет вида 0x00BBGGRR"},
        {"Short=Н2", "Short=НОЧ", "одна или две буквы"},
        {"Short=Н2", "Short=Д", "название, которого нет у других"},
        {"Cycle=Д Д Н2 Н2 О В В В", "Cycle=Д Д Х", "нет вида смены «Х»"},
        {"Start=16.12.2026", "Start=31.02.2026", "[Shifts] у ключа Start значение «31.02.2026»"},
        {"Start=16.12.2026", "Begin=16.12.2026", "неизвестный ключ Begin"},
        {"Offset=-3", "Offset=три", "целое число от -366 до 366"},
        {"MyCrew=2", "MyCrew=9", "целое число от 1 до 3"},
        {"01.07.2027-28.07.2027=ОТ", "28.07.2027-01.07.2027=ОТ", "первая дата позже второй"},
        {"01.07.2027-28.07.2027=ОТ", "01.07.2027-28.07.2027=Отпуск", "краткое название вида"},
        {"08.03.2027=З", "8 марта=З", "ключ 8 марта — не дата вида дд.мм.гггг"},
        {"08.03.2027=З", "Март=З", "неизвестный ключ Март"},
        {"[Kind2]", "[Kind12]", "нет раздела [Kind2]"},
        {"[Crew3]", "[Crew9]", "нет раздела [Crew3]"},
        {"[Crew3]", "[Бригада]", "неизвестный раздел [Бригада]"},
    };
    for (const Case &c : cases) {
        // The strings are UTF-8 in this source but Windows-1251 in the file, so they are encoded
        // before the search. The line end is included so that a text cannot match just the
        // beginning of a longer value. A row whose line is not in the good file stops the test
        // instead of passing unnoticed.
        const QByteArray from = platform::EncodeAnsi(QString::fromUtf8(c.from)) + "\r\n";
        ASSERT_TRUE(good.contains(from)) << c.from;
        QByteArray damaged = good;
        damaged.replace(from, platform::EncodeAnsi(QString::fromUtf8(c.to)) + "\r\n");
        ASSERT_TRUE(WriteBytes(Path(), damaged));

        const ShiftFileContent read = ReadShiftFile(Path(), 5);
        EXPECT_TRUE(read.Error.contains(QString::fromUtf8(c.says)))
            << c.to << ": " << read.Error.toStdString();
        EXPECT_TRUE(read.Error.contains(QStringLiteral("повреждён")));
        EXPECT_TRUE(read.Error.contains(Path()));
        // Nothing read before the bad line is kept: the result is the plain default schedule for
        // day 5.
        EXPECT_EQ(read.Schedule, DefaultShiftSchedule(5));
        EXPECT_EQ(ReadBytes(Path()), damaged) << c.to;
    }
}

TEST_F(ShiftFile, UnreadableFileIsReported)
{
    // A folder can be neither read nor written as a file. Reading reports this with another
    // message than the one for damage, and writing returns false.
    ASSERT_TRUE(QDir().mkpath(Path())); // a folder where the file should be
    const ShiftFileContent read = ReadShiftFile(Path(), 0);
    EXPECT_TRUE(read.Error.startsWith(QStringLiteral("Не удалось прочесть файл графика смен")))
        << read.Error.toStdString();
    EXPECT_FALSE(WriteShiftFile(Path(), RichSchedule()));
}
