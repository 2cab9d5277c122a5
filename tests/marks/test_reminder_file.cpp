// SPDX-License-Identifier: GPL-3.0-or-later
#include "marks/ReminderFile.h"

#include "platform/Files.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString FileIn(const QTemporaryDir &dir)
{
    return dir.filePath(kRemindersFileName);
}

// The assertion returns from this helper alone, not from the test that called it. The file is
// closed when the function ends, so the bytes are on disk for the next read.
void WriteBytes(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be read gives an empty array, so a comparison fails plainly instead of
// stopping on an empty optional.
QByteArray Bytes(const QString &fileName)
{
    return platform::ReadWholeFile(fileName).value_or(QByteArray());
}

// Checks the exact bytes as well as the round trip, because a reader and writer that changed
// together would still agree with each other.
TEST(ReminderFile, RemindersReadBackAsWrittenInTheProgramsLayout)
{
    QTemporaryDir dir;
    const QString file = FileIn(dir);
    Reminder birthday;
    birthday.date = QDate(1980, 3, 15);
    birthday.minuteOfDay = 8 * 60 + 5;
    birthday.daysBefore = 7;
    birthday.yearly = true;
    birthday.shownUpTo = WallMinuteOf(QDate(2027, 1, 4), 10 * 60 + 30);
    // Time, days before and yearly keep their defaults, which the expected text shows as 09:00, 0
    // and 0.
    Reminder meeting;
    meeting.date = QDate(2027, 1, 10);
    meeting.snoozedUntil = WallMinuteOf(QDate(2027, 1, 10), 9 * 60 + 10);
    meeting.shownUpTo = WallMinuteOf(QDate(2027, 1, 10), 9 * 60);
    ASSERT_TRUE(WriteReminder(file, meeting));
    ASSERT_TRUE(WriteReminder(file, birthday));

    // Sections stand in the order they were written, and a time that is not set leaves its key
    // with an empty value.
    EXPECT_EQ(Bytes(file), QByteArray("[10.01.2027]\r\nTime=09:00\r\nBefore=0\r\nYearly=0\r\n"
                                      "Snoozed=10.01.2027 09:10\r\nShown=10.01.2027 09:00\r\n"
                                      "[15.03.1980]\r\nTime=08:05\r\nBefore=7\r\nYearly=1\r\n"
                                      "Snoozed=\r\nShown=04.01.2027 10:30\r\n"));
    const RemindersRead read = ReadReminders(file);
    EXPECT_TRUE(read.damage.isEmpty()) << read.damage.toStdString();
    ASSERT_EQ(read.reminders.size(), 2u);
    // Reading sorts by date: the 1980 birthday comes first although it was written second.
    EXPECT_EQ(read.reminders[0], birthday);
    EXPECT_EQ(read.reminders[1], meeting);

    // The date alone identifies a reminder, as it is also the section name.
    ASSERT_TRUE(DeleteReminder(file, meeting.date));
    const RemindersRead left = ReadReminders(file);
    ASSERT_EQ(left.reminders.size(), 1u);
    EXPECT_EQ(left.reminders[0], birthday);
    EXPECT_TRUE(left.damage.isEmpty());
    // A missing file means no reminders.
    EXPECT_TRUE(ReadReminders(dir.filePath("missing.ini")).reminders.empty());
}

TEST(ReminderFile, ADamagedFileIsNamedWhereItIsBrokenAndKeepsWhatReadsWhole)
{
    struct Case {
        QByteArray section;
        const char *where;
    };
    // Covers bad times, numbers out of range, a value that is no flag, an unpadded date, an
    // unknown key, a missing Time and impossible dates. When no single line is at fault, the
    // section alone is named.
    const Case cases[] = {
        {"[05.01.2027]\r\nTime=25:00\r\n", "[05.01.2027] Time=25:00"},
        {"[05.01.2027]\r\nTime=9\r\n", "[05.01.2027] Time=9"},
        {"[05.01.2027]\r\nTime=09:00\r\nBefore=-1\r\n", "[05.01.2027] Before=-1"},
        {"[05.01.2027]\r\nTime=09:00\r\nBefore=400\r\n", "[05.01.2027] Before=400"},
        {"[05.01.2027]\r\nTime=09:00\r\nYearly=\xE4\xE0\r\n",
         "[05.01.2027] Yearly=да"}, // Windows-1251
        {"[05.01.2027]\r\nTime=09:00\r\nShown=5.1.2027\r\n", "[05.01.2027] Shown=5.1.2027"},
        {"[05.01.2027]\r\nTime=09:00\r\nWhen=later\r\n", "[05.01.2027] When=later"},
        {"[05.01.2027]\r\nBefore=1\r\n", "[05.01.2027]"},
        {"[31.02.2027]\r\nTime=09:00\r\n", "[31.02.2027]"},
        {"[01.01.10000]\r\nTime=09:00\r\n", "[01.01.10000]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.where);
        QTemporaryDir dir;
        const QString file = FileIn(dir);
        // The broken section sits between two whole ones, so the reader has to carry on past the
        // damage.
        const QByteArray bytes =
            "[04.01.2027]\r\nTime=09:00\r\n" + c.section + "[06.01.2027]\r\nTime=10:00\r\n";
        WriteBytes(file, bytes);
        const RemindersRead read = ReadReminders(file);
        EXPECT_TRUE(read.damage.startsWith(QString::fromUtf8(c.where)))
            << read.damage.toStdString();
        // A broken section is dropped entirely, even when its Time line is valid.
        ASSERT_EQ(read.reminders.size(), 2u);
        EXPECT_EQ(read.reminders[0].date, QDate(2027, 1, 4));
        EXPECT_EQ(read.reminders[1].date, QDate(2027, 1, 6));
        EXPECT_EQ(Bytes(file), bytes); // reading never writes
    }
}

TEST(ReminderFile, WallMinutesAsText)
{
    // The year is padded to four digits.
    EXPECT_EQ(WallMinuteText(WallMinuteOf(QDate(1, 2, 3), 4 * 60 + 5)),
              QStringLiteral("03.02.0001 04:05"));
    EXPECT_EQ(WallMinuteFromText(QStringLiteral("31.12.9999 23:59")),
              WallMinuteOf(QDate(9999, 12, 31), kMinutesPerDay - 1));
    // The format is strict: one space, two-digit parts, no hour 24 and no seconds.
    for (const char *bad : {"", "31.12.9999", "31.12.9999 24:00", "31.12.9999  23:59",
                            "1.1.2027 09:00", "31.12.9999 23:59:00"})
        EXPECT_FALSE(WallMinuteFromText(QString::fromUtf8(bad))) << bad;
}

} // namespace
