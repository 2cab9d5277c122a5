// SPDX-License-Identifier: GPL-3.0-or-later
#include "marks/ShiftFile.h"

#include "RandomText.h"
#include "TestSupport.h"
#include "calendar/DateStyles.h"
#include "platform/AnsiText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <random>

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

// A file made by hand in a UTF-8 editor, without the byte-order mark, reads
// as it was typed; a save keeps it UTF-8, now with the mark.
TEST_F(ShiftFile, HandMadeUtf8FileWithoutTheMarkReadsAsTyped)
{
    ASSERT_TRUE(QFile::copy(DataPath(QStringLiteral("shifts_utf8_hand.ini")), Path()));
    const ShiftFileContent read = ReadShiftFile(Path(), 0);
    ASSERT_TRUE(read.Error.isEmpty()) << read.Error.toStdString();
    EXPECT_TRUE(read.Utf8);
    const ShiftSchedule &s = read.Schedule;
    ASSERT_EQ(s.Kinds.size(), 2u);
    EXPECT_EQ(s.Kinds[0].ShortName, QStringLiteral("Р"));
    EXPECT_EQ(s.Kinds[0].Name, QStringLiteral("Рабочий день ✓"));
    EXPECT_EQ(CycleText(s.Cycle, s.Kinds), QStringLiteral("РРВВ"));
    ASSERT_EQ(s.Crews.size(), 1u);
    EXPECT_EQ(s.Crews[0].Name, QStringLiteral("Бригада Қайрата ✓"));
    EXPECT_EQ(s.Overrides.size(), 1u);

    ASSERT_TRUE(WriteShiftFile(Path(), s));
    const QByteArray bytes = ReadBytes(Path());
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(bytes.contains(QStringLiteral("Name=Бригада Қайрата ✓\r\n").toUtf8()));
    EXPECT_EQ(ReadShiftFile(Path(), 0).Schedule, s);
}

// The encoding a save writes: Windows-1251 as ever while every letter is in
// the code page; UTF-8 with the mark when a name needs it, when the file was
// UTF-8, and when the Windows-1251 bytes would read as UTF-8.
TEST_F(ShiftFile, ASaveKeepsTheEncodingAndWritesUtf8WhereANameNeedsIt)
{
    const QByteArray bom("\xEF\xBB\xBF");
    ShiftSchedule s = RichSchedule();
    ASSERT_TRUE(WriteShiftFile(Path(), s));
    EXPECT_FALSE(ReadBytes(Path()).startsWith(bom));
    EXPECT_FALSE(ReadShiftFile(Path(), 0).Utf8);

    // A UTF-8 file with the mark stays so, letters of the code page or not.
    ASSERT_TRUE(WriteBytes(Path(), bom + ShiftFileBytes(s).replace("\xC1", "B")));
    ASSERT_TRUE(ReadShiftFile(Path(), 0).Utf8);
    ASSERT_TRUE(WriteShiftFile(Path(), s));
    EXPECT_TRUE(ReadBytes(Path()).startsWith(bom));
    EXPECT_TRUE(ReadBytes(Path()).contains(QStringLiteral("Name=Бригада Б\r\n").toUtf8()));
    EXPECT_EQ(ReadShiftFile(Path(), 0).Schedule, s);

    // "Вё" is C2 B8 in Windows-1251: valid UTF-8 ("¸") on its own.
    ASSERT_TRUE(QFile::remove(Path()));
    ShiftSchedule ascii = DefaultShiftSchedule(Day(2027, 1, 1));
    for (std::size_t k = 0; k < ascii.Kinds.size(); ++k) {
        ascii.Kinds[k].ShortName = QString(QChar(char16_t(u'A' + k)));
        ascii.Kinds[k].Name = QStringLiteral("Shift");
    }
    ascii.Crews = {{QStringLiteral("Вё"), 0}};
    ASSERT_TRUE(WriteShiftFile(Path(), ascii));
    EXPECT_EQ(ReadShiftFile(Path(), 0).Schedule, ascii);
    EXPECT_TRUE(ReadBytes(Path()).startsWith(bom));
}

TEST(ShiftNames, OnlyALineBreakANulOrHalfAPairCannotBeKept)
{
    for (const QString &name :
         {QStringLiteral("Бригада Қайрата ✓"), QStringLiteral("  \"в кавычках\"  "),
          QStringLiteral("\t"), QStringLiteral("😀"), QString()})
        EXPECT_TRUE(ShiftNameProblem(name).isEmpty()) << name.toStdString();
    EXPECT_TRUE(ShiftNameProblem(QStringLiteral("две\nстроки")).contains(QStringLiteral("строки")));
    EXPECT_TRUE(ShiftNameProblem(QStringLiteral("а\rб")).contains(QStringLiteral("строки")));
    EXPECT_FALSE(ShiftNameProblem(QString(QChar(0)) + QStringLiteral("а")).isEmpty());
    EXPECT_FALSE(ShiftNameProblem(QString(QChar(0xD83D))).isEmpty());
    EXPECT_FALSE(ShiftNameProblem(QString(QChar(0xDE00)) + QStringLiteral("а")).isEmpty());
}

// Every name a user can type or paste reads back exactly after a save,
// blanks at its ends and outer quotes too, and the file reads back with the
// encoding it was written in: Windows-1251 while every name is in the code
// page and the file was not UTF-8, else UTF-8 with the mark.
TEST_F(ShiftFile, EveryNameReadsBackExactlyAfterASave)
{
    const QByteArray bom("\xEF\xBB\xBF");
    std::mt19937 random(1034);
    auto fits = [](const QString &text) {
        return std::all_of(text.begin(), text.end(),
                           [](QChar c) { return platform::IsAnsiCharacter(c); });
    };
    for (int round = 0; round < 120; ++round) {
        // The file before: none, Windows-1251, UTF-8 with the mark, UTF-8 without.
        const int before = round % 4;
        ShiftSchedule s = RichSchedule();
        QFile::remove(Path());
        if (before == 1) {
            ASSERT_TRUE(WriteShiftFile(Path(), s));
        } else if (before >= 2) {
            ASSERT_TRUE(
                WriteBytes(Path(), (before == 2 ? bom : QByteArray()) +
                                       QString::fromUtf8("[Crew1]\r\nName=Бригада\r\n").toUtf8()));
        }
        bool allFit = true;
        for (ShiftKind &kind : s.Kinds) {
            kind.Name = testsupport::RandomPastedText(random, 1 + round % 5);
            allFit = allFit && fits(kind.Name);
        }
        for (ShiftCrew &crew : s.Crews) {
            crew.Name = testsupport::RandomPastedText(random, 1 + round % 7);
            // A name of blanks alone is the default; the dialog never keeps one.
            if (crew.Name.trimmed().isEmpty())
                crew.Name += QStringLiteral("x");
            allFit = allFit && fits(crew.Name);
        }
        ASSERT_TRUE(WriteShiftFile(Path(), s));
        const ShiftFileContent read = ReadShiftFile(Path(), 0);
        ASSERT_TRUE(read.Error.isEmpty()) << read.Error.toStdString();
        for (std::size_t k = 0; k < s.Kinds.size(); ++k)
            EXPECT_EQ(read.Schedule.Kinds[k].Name, s.Kinds[k].Name)
                << s.Kinds[k].Name.toStdString();
        for (std::size_t c = 0; c < s.Crews.size(); ++c)
            EXPECT_EQ(read.Schedule.Crews[c].Name, s.Crews[c].Name)
                << s.Crews[c].Name.toStdString();
        EXPECT_EQ(read.Schedule, s);
        const bool utf8 = before >= 2 || !allFit;
        EXPECT_EQ(read.Utf8, utf8) << round;
        EXPECT_EQ(ReadBytes(Path()).startsWith(bom), utf8) << round;
        // A second save gives the same bytes.
        const QByteArray first = ReadBytes(Path());
        ASSERT_TRUE(WriteShiftFile(Path(), read.Schedule));
        EXPECT_EQ(ReadBytes(Path()), first);
    }
}
