// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "platform/Errors.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <climits>
#include <gtest/gtest.h>
#include <ostream>

using testsupport::ReadBytes;
using testsupport::RunAsUnprivilegedUser;
using testsupport::WriteBytes;

// Checks TIniFile against real files in a temporary folder: what it reads from bytes put there
// directly, which bytes its writes leave, and which error a failed write raises. Tests of reading
// often keep one object while the file changes under it, so they also rely on nothing being
// cached. PrintTo stands outside the unnamed namespace, beside the global QString, because the
// test library finds it by argument-dependent lookup when it prints a failed comparison.
void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

class IniFileTest : public ::testing::Test {
protected:
    QString Path(const QString &name = QStringLiteral("calendar.ini")) const
    {
        return m_dir.filePath(name);
    }
    // The test library builds a new fixture for each test, so every test starts in an empty folder
    // that goes away with it.
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(IniFileTest, ConstructionAndReadsTouchNothingOnDisk)
{
    const QString path = Path();
    const TIniFile ini(path);
    EXPECT_EQ(ini.FileName(), path);
    EXPECT_EQ(ini.ReadString("Settings", "Layout", "d"), "d");
    EXPECT_EQ(ini.ReadInteger("Settings", "Layout", 4), 4);
    EXPECT_TRUE(ini.ReadBool("Settings", "Layout", true));
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(IniFileTest, ReadIntegerFollowsThePlatformConversion)
{
    struct Case {
        const char *text;
        int expected; // read with the default -7
    };
    // No valid text here means -7, so that result shows the default was taken. A minus may stand
    // before $ but not before 0x: "-$10" is -16, "-0x10" the default. The whole text must be a
    // number, so "12abc" is refused, and a value beyond int is not wrapped: 0x7FFFFFFF is INT_MAX,
    // 0x80000000 the default.
    const Case cases[] = {
        {"42", 42},
        {"+7", 7},
        {"-15", -15},
        {"007", 7},
        {"0x1F", 31},
        {"0X1f", 31},
        {"0x7FFFFFFF", INT_MAX},
        {"$1F", 31},
        {"-$10", -16},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"\"12\"", 12},
        {"  3  ", 3},
        {"", -7},
        {"abc", -7},
        {"12abc", -7},
        {"1.5", -7},
        {"0x", -7},
        {"0x1G", -7},
        {"0x-1", -7},
        {"-0x10", -7},
        {"$", -7},
        {"-", -7},
        {"2147483648", -7},
        {"-2147483649", -7},
        {"0x80000000", -7},
        {"99999999999999999999", -7},
        {"1 2", -7},
    };
    const QString path = Path();
    const TIniFile ini(path);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // The object was made before the file existed; each case passes only if the read goes back
        // to the disk.
        ASSERT_TRUE(WriteBytes(path, QByteArray("[Settings]\r\nn=") + c.text + "\r\n"));
        EXPECT_EQ(ini.ReadInteger("Settings", "n", -7), c.expected);
    }
    EXPECT_EQ(ini.ReadInteger("Settings", "missing", -7), -7);
}

TEST_F(IniFileTest, ReadBoolIsReadIntegerNotZero)
{
    struct Case {
        const char *text;
        bool def;
        bool expected;
    };
    // For texts that are numbers the default is the opposite of the expected value, so a pass
    // cannot come from the default. "true" is no number and yields the default, here false.
    const Case cases[] = {
        {"0", true, false},    {"1", false, true},   {"5", false, true},
        {"-1", false, true},   {"0x0", true, false}, {"abc", true, true},
        {"abc", false, false}, {"", true, true},     {"true", false, false},
    };
    const QString path = Path();
    const TIniFile ini(path);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(WriteBytes(path, QByteArray("[s]\r\nb=") + c.text + "\r\n"));
        EXPECT_EQ(ini.ReadBool("s", "b", c.def), c.expected);
    }
    EXPECT_TRUE(ini.ReadBool("s", "missing", true));
    EXPECT_FALSE(ini.ReadBool("s", "missing", false));
}

TEST_F(IniFileTest, TypedWritesAreDecimalTextAndReadBack)
{
    const QString path = Path();
    TIniFile ini(path);
    ini.WriteInteger("Settings", "Width", -1234);
    ini.WriteBool("Settings", "ShowEvents", true);
    ini.WriteBool("Settings", "Vertical", false);
    ini.WriteString("Settings", "Name", QString::fromUtf8("Январь"));
    // Keys stand in the order of the writes under one section header, booleans as 1 and 0, and the
    // Cyrillic name takes one byte a letter, as in Windows-1251, not UTF-8.
    EXPECT_EQ(ReadBytes(path), QByteArray("[Settings]\r\nWidth=-1234\r\nShowEvents=1\r\n"
                                          "Vertical=0\r\nName=\xDF\xED\xE2\xE0\xF0\xFC\r\n"));
    // Section and key are spelt in another case than they were written, so the lookup must ignore
    // case.
    EXPECT_EQ(ini.ReadInteger("settings", "width", 0), -1234);
    EXPECT_TRUE(ini.ReadBool("settings", "showevents", false));
    EXPECT_FALSE(ini.ReadBool("settings", "vertical", true));
    EXPECT_EQ(ini.ReadString("SETTINGS", "NAME", ""), QString::fromUtf8("Январь"));
}

TEST_F(IniFileTest, EveryReadSeesTheFileAsItIsNow)
{
    const QString path = Path();
    const TIniFile ini(path);
    ASSERT_TRUE(WriteBytes(path, "[s]\r\nk=1\r\n"));
    EXPECT_EQ(ini.ReadString("s", "k", ""), "1");
    ASSERT_TRUE(WriteBytes(path, "[s]\r\nk=2\r\n"));
    EXPECT_EQ(ini.ReadString("s", "k", ""), "2");
}

TEST_F(IniFileTest, ReadStringKeepsTheReadLimit)
{
    const QString path = Path();
    ASSERT_TRUE(WriteBytes(path, "[s]\r\nk=" + QByteArray(2000, 'z') + "\r\n"));
    // Of the 2000 characters stored, the read returns 1023; the rest is cut without an error.
    EXPECT_EQ(TIniFile(path).ReadString("s", "k", "").size(), 1023);
}

TEST_F(IniFileTest, FailedWriteRaisesUnableToWriteTo)
{
    // Two paths that cannot be written as a file: one in a folder that does not exist, one that is
    // itself a folder.
    for (const QString &path : {Path(QStringLiteral("missing/dir/calendar.ini")), m_dir.path()}) {
        SCOPED_TRACE(path.toStdString());
        TIniFile ini(path);
        try {
            ini.WriteString("Settings", "Layout", "1");
            // Reached only when the write returns normally. It records the failure without leaving
            // the test, so the remaining checks still run.
            ADD_FAILURE() << "no error raised";
        } catch (const platform::IniWriteError &error) {
            EXPECT_EQ(error.Message(),
                      QStringLiteral("Не удаётся записать в ") + QDir::toNativeSeparators(path));
        }
        EXPECT_THROW(ini.WriteInteger("Settings", "Layout", 1), platform::IniWriteError);
        EXPECT_THROW(ini.WriteBool("Settings", "Layout", true), platform::IniWriteError);
    }
    // The failed writes must not have made the missing parent folder on the way.
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("missing"))));
}

// The failures a user meets besides a missing folder: a read-only file
// (tried as a user whom permission bits bind) and a full disk.
TEST_F(IniFileTest, ReadOnlyFileAndFullDiskRaiseUnableToWriteTo)
{
    SKIP_WITHOUT_POSIX();
    const QString path = Path();
    const QByteArray before("[Settings]\r\nLayout=1\r\n");
    ASSERT_TRUE(WriteBytes(path, before));
    const QString message = QStringLiteral("Не удаётся записать в ") + path;
    RunAsUnprivilegedUser(m_dir.path(), [&] {
        ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner));
        TIniFile ini(path);
        try {
            ini.WriteString("Settings", "Layout", "2");
            ADD_FAILURE() << "no error raised for a read-only file";
        } catch (const platform::IniWriteError &error) {
            EXPECT_EQ(error.Message(), message);
        }
        // Gives the write permission back, so that the full-disk part below does not fail merely
        // because the file is read-only.
        ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    });
    EXPECT_EQ(ReadBytes(path), before);

    // The old content of 22 bytes fits under this limit, but the 10000 characters written below do
    // not, which stands in for a disk that fills up during the write.
    const testsupport::ScopedFileSizeLimit limit(4096);
    TIniFile ini(path);
    try {
        ini.WriteString("Settings", "Name", QString(10000, u'x'));
        ADD_FAILURE() << "no error raised for a full disk";
    } catch (const platform::IniWriteError &error) {
        EXPECT_EQ(error.Message(), message);
    }
    // A write that fails midway must leave the old bytes, not a cut or empty file.
    EXPECT_EQ(ReadBytes(path), before);
}
