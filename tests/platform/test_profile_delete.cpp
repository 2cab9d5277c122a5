// SPDX-License-Identifier: GPL-3.0-or-later
// Removing a key from a profile file: the profile function, and TIniFile::DeleteKey.
#include "TestSupport.h"
#include "platform/AnsiText.h"
#include "platform/Errors.h"
#include "platform/IniFile.h"
#include "platform/Profile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <utility>

using namespace platform;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

namespace {

// These tests remove keys from small profile files and compare the bytes left on disk with the
// bytes expected, so line breaks, comments and encoding count as much as the values. The fixture
// gives each test its own temporary directory, and WithBytes puts a file with exact content there
// and hands back its path. The tests then delete through DeletePrivateProfileKey, which reports by
// its return value, or through TIniFile::DeleteKey, which throws IniWriteError when the write
// fails.
class ProfileDelete : public ::testing::Test {
protected:
    QString WithBytes(const QByteArray &bytes)
    {
        // The counter gives f0.ini, f1.ini and so on, so a table row never meets a file left by
        // the row before it.
        const QString path = m_dir.filePath(QStringLiteral("f%1.ini").arg(m_count++));
        // An ASSERT_ macro would not compile here: on failure it returns without a value, and this
        // function returns a QString.
        EXPECT_TRUE(WriteBytes(path, bytes));
        return path;
    }

    QTemporaryDir m_dir;
    int m_count = 0;
};

} // namespace

TEST_F(ProfileDelete, RemovesOnlyTheKeysLine)
{
    struct Case {
        const char *what;
        QByteArray before;
        QString section;
        QString key;
        QByteArray after;
    };
    // Each row starts from a new file. In the repeated key row both k=1 and k=2 must go: if only
    // the first went, a lookup would find 2 instead of the default.
    const Case cases[] = {
        {"middle key", "[s]\r\na=1\r\nk=2\r\nz=3\r\n", "s", "k", "[s]\r\na=1\r\nz=3\r\n"},
        {"only key: the section stays, empty", "[s]\r\nk=2\r\n[t]\r\nk=3\r\n", "s", "k",
         "[s]\r\n[t]\r\nk=3\r\n"},
        {"last line without a break", "[s]\r\na=1\r\nk=2", "s", "k", "[s]\r\na=1\r\n"},
        {"lone LF and CR breaks kept", "[s]\na=1\nk=2\rz=3\r", "s", "k", "[s]\na=1\nz=3\r"},
        {"names matched trimmed and without regard to case", "[S]\r\n  K  = 2 \r\nz=3\r\n", " s ",
         "k\t", "[S]\r\nz=3\r\n"},
        {"comments, blanks and other lines stay", "; c\r\n[s]\r\n\r\n;k=1\r\nk=2\r\nk\r\n", "s",
         "k", "; c\r\n[s]\r\n\r\n;k=1\r\nk\r\n"},
        {"a repeated key goes whole, so it reads as missing", "[s]\r\nk=1\r\nx=0\r\nk=2\r\n", "s",
         "k", "[s]\r\nx=0\r\n"},
        {"only the section lookups use", "[s]\r\nk=1\r\n[S]\r\nk=2\r\n", "s", "k",
         "[s]\r\n[S]\r\nk=2\r\n"},
        {"same key in another section stays", "[t]\r\nk=1\r\n[s]\r\nk=2\r\n", "s", "k",
         "[t]\r\nk=1\r\n[s]\r\n"},
        {"Cyrillic names in 1251, matched without regard to case",
         EncodeAnsi(QStringLiteral("[Январь]\r\nКлюч=1\r\nб=2\r\n")), QStringLiteral("ЯНВАРЬ"),
         QStringLiteral("КЛЮЧ"), EncodeAnsi(QStringLiteral("[Январь]\r\nб=2\r\n"))},
        {"UTF-8 BOM kept", "\xEF\xBB\xBF[s]\r\nk=1\r\na=2\r\n", "s", "k",
         "\xEF\xBB\xBF[s]\r\na=2\r\n"},
        {"UTF-8 told only by the removed word gets a BOM, so the rest stays UTF-8",
         QStringLiteral("[s]\r\nПривет=1\r\na=ё\r\n").toUtf8(), "s", QStringLiteral("привет"),
         "\xEF\xBB\xBF" + QStringLiteral("[s]\r\na=ё\r\n").toUtf8()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = WithBytes(c.before);
        EXPECT_TRUE(DeletePrivateProfileKey(c.section, c.key, path));
        EXPECT_EQ(ReadBytes(path), c.after);
        // Reading back through the lookup checks that it agrees with the bytes: the default "none"
        // comes back only if no match is left.
        EXPECT_EQ(GetPrivateProfileString(c.section, c.key, QStringLiteral("none"), path),
                  QStringLiteral("none"));
    }
}

TEST_F(ProfileDelete, NothingToRemoveLeavesTheFileUntouchedAndCreatesNone)
{
    const QByteArray bytes("[s]\r\nk=1\r\n;x=2\r\n[t]\r\nx=3\r\n");
    // In turn: x stands in [s] only behind a semicolon and as a real key in [t], there is no
    // section [u], and k belongs to [s], not [t].
    for (const auto &[section, key] : {std::pair{"s", "x"}, {"u", "k"}, {"t", "k"}}) {
        const QString path = WithBytes(bytes);
        const QDateTime before = QFileInfo(path).lastModified();
        EXPECT_TRUE(
            DeletePrivateProfileKey(QString::fromLatin1(section), QString::fromLatin1(key), path));
        EXPECT_EQ(ReadBytes(path), bytes);
        // Writing the same bytes again would pass the comparison above, so the modification time
        // is checked as well.
        EXPECT_EQ(QFileInfo(path).lastModified(), before);
    }
    const QString missing = m_dir.filePath(QStringLiteral("missing.ini"));
    EXPECT_TRUE(DeletePrivateProfileKey(QStringLiteral("s"), QStringLiteral("k"), missing));
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(ProfileDelete, FileThatCannotBeWrittenReportsFailureAndStaysAsItWas)
{
    // A directory cannot be opened as a file for writing, whatever the user's rights, so this half
    // needs no permission bits.
    EXPECT_FALSE(DeletePrivateProfileKey(QStringLiteral("s"), QStringLiteral("k"), m_dir.path()));
    EXPECT_TRUE(QFileInfo(m_dir.path()).isDir());

    const QString path = WithBytes("[s]\r\nk=1\r\n");
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner));
    {
        QFile probe(path);
        // Append matters: WriteOnly alone would empty the file if the open succeeded. The braces
        // close the probe before the deletion is tried.
        if (probe.open(QIODevice::WriteOnly | QIODevice::Append))
            GTEST_SKIP() << "permission bits do not stop writes for this user";
    }
    EXPECT_FALSE(DeletePrivateProfileKey(QStringLiteral("s"), QStringLiteral("k"), path));
    EXPECT_EQ(ReadBytes(path), QByteArray("[s]\r\nk=1\r\n"));
}

TEST_F(ProfileDelete, IniFileDeleteKeyRaisesUnableToWriteTo)
{
    const QString path = WithBytes("[Settings]\r\nLayout=1\r\nmodeDays=0\r\n");
    TIniFile ini(path);
    ini.DeleteKey(QStringLiteral("Settings"), QStringLiteral("Layout"));
    EXPECT_EQ(ReadBytes(path), QByteArray("[Settings]\r\nmodeDays=0\r\n"));
    // The default -1 differs from the stored 1, so getting it back means the key is gone.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Settings"), QStringLiteral("Layout"), -1), -1);

    TIniFile folder(m_dir.path());
    try {
        folder.DeleteKey(QStringLiteral("Settings"), QStringLiteral("Layout"));
        // Reached only if DeleteKey returns normally; an exception of another type passes the
        // handler and fails the test in GoogleTest.
        ADD_FAILURE() << "no error raised";
    } catch (const IniWriteError &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Не удаётся записать в ") +
                                       QDir::toNativeSeparators(m_dir.path()));
    }
}
