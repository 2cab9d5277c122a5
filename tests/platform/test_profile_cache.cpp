// SPDX-License-Identifier: GPL-3.0-or-later
// Reads keep a file parsed between reads, yet see every change made to the
// file outside the program at the next read: a same-size edit in place (even
// one that puts the old modification time back), a copy renamed over it, a
// deletion and a new file under the same name.
#include "TestSupport.h"
#include "platform/Profile.h"
#include "platform/ProfileCache.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace platform;
using testsupport::EditOutside;
using testsupport::kOutsideEdits;
using testsupport::OutsideEdit;
using testsupport::WriteBytes;

namespace {

const QByteArray kBefore = "[Days]\r\nJanuary=1,2\r\n";
const QByteArray kAfter = "[Days]\r\nJanuary=7,9\r\n"; // the same size

QString ReadJanuary(const QString &path)
{
    return GetPrivateProfileString(QStringLiteral("Days"), QStringLiteral("January"),
                                   QStringLiteral("none"), path);
}

QString Expected(OutsideEdit edit)
{
    return edit == OutsideEdit::Deleted ? QStringLiteral("none") : QStringLiteral("7,9");
}

QString FileFor(const QTemporaryDir &dir, OutsideEdit edit)
{
    return dir.filePath(QStringLiteral("marks%1.ini").arg(int(edit)));
}

} // namespace

// Files just written: their times are too recent to vouch for the content.
TEST(ProfileCache, AFreshFileChangedBetweenTwoReadsShowsTheChange)
{
    QTemporaryDir dir;
    for (const OutsideEdit edit : kOutsideEdits) {
        const QString path = FileFor(dir, edit);
        ASSERT_TRUE(WriteBytes(path, kBefore));
        ASSERT_EQ(ReadJanuary(path), QStringLiteral("1,2"));
        ASSERT_EQ(ReadJanuary(path), QStringLiteral("1,2"));
        ASSERT_TRUE(EditOutside(edit, path, kAfter));
        EXPECT_EQ(ReadJanuary(path), Expected(edit)) << int(edit);
    }
}

// Files left alone a while, as mark files are between two changes of month:
// their parsed content is kept, and still no change may slip past it.
TEST(ProfileCache, AnOldFileChangedBetweenTwoReadsShowsTheChange)
{
    QTemporaryDir dir;
    for (const OutsideEdit edit : kOutsideEdits)
        ASSERT_TRUE(WriteBytes(FileFor(dir, edit), kBefore));
    QThread::msleep(3500); // longer than any file system's clock step
    for (const OutsideEdit edit : kOutsideEdits) {
        const QString path = FileFor(dir, edit);
        ASSERT_EQ(ReadJanuary(path), QStringLiteral("1,2"));
        ASSERT_EQ(ReadJanuary(path), QStringLiteral("1,2")); // now from what was kept
        ASSERT_TRUE(EditOutside(edit, path, kAfter));
        EXPECT_EQ(ReadJanuary(path), Expected(edit)) << int(edit);
    }
}

// The program's own writes show at once, also between writes of one size.
TEST(ProfileCache, OwnWritesShowAtTheNextRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("own.ini"));
    ASSERT_TRUE(WriteBytes(path, kBefore));
    for (const char *value : {"3,4", "5,6", "7,8"}) {
        ASSERT_TRUE(WritePrivateProfileString(QStringLiteral("Days"), QStringLiteral("January"),
                                              QString::fromLatin1(value), path));
        EXPECT_EQ(ReadJanuary(path), QString::fromLatin1(value));
    }
    ASSERT_TRUE(DeletePrivateProfileKey(QStringLiteral("Days"), QStringLiteral("January"), path));
    EXPECT_EQ(ReadJanuary(path), QStringLiteral("none"));
}

// More files than are kept: each read still gives its own file's values.
TEST(ProfileCache, ManyFilesReadInTurnEachGiveTheirOwnValues)
{
    QTemporaryDir dir;
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(WriteBytes(dir.filePath(QStringLiteral("f%1.ini").arg(i)),
                               "[Days]\r\nJanuary=" + QByteArray::number(i) + "\r\n"));
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(ReadJanuary(dir.filePath(QStringLiteral("f%1.ini").arg(i))),
                      QString::number(i));
}

// Inside a read scope (one refill of the grids) a file is looked at once: an
// outside change shows at the first read after the scope, a write of the
// program's own at once.
TEST(ProfileCache, AReadScopeLooksAtEachFileOnce)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("scoped.ini"));
    ASSERT_TRUE(WriteBytes(path, kBefore));
    {
        const ProfileReadScope scope;
        ASSERT_EQ(ReadJanuary(path), QStringLiteral("1,2"));
        ASSERT_TRUE(WriteBytes(path, kAfter));
        EXPECT_EQ(ReadJanuary(path), QStringLiteral("1,2")); // as the scope began
        {
            const ProfileReadScope inner; // nested: the outer one still holds
        }
        EXPECT_EQ(ReadJanuary(path), QStringLiteral("1,2"));
        ASSERT_TRUE(WritePrivateProfileString(QStringLiteral("Days"), QStringLiteral("January"),
                                              QStringLiteral("3"), path));
        EXPECT_EQ(ReadJanuary(path), QStringLiteral("3")); // its own write shows at once
        ASSERT_TRUE(WriteBytes(path, kBefore));
    }
    EXPECT_EQ(ReadJanuary(path), QStringLiteral("1,2"));
}

// A file missing when the scope first asks after it stays missing to the
// scope, as a kept one keeps its first content; it shows after the scope, and
// a write of the program's own shows at once.
TEST(ProfileCache, AReadScopeLooksForAMissingFileOnce)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("later.ini"));
    {
        const ProfileReadScope scope;
        ASSERT_EQ(ReadJanuary(path), QStringLiteral("none"));
        ASSERT_TRUE(WriteBytes(path, kBefore));
        EXPECT_EQ(ReadJanuary(path), QStringLiteral("none")); // as the scope began
    }
    EXPECT_EQ(ReadJanuary(path), QStringLiteral("1,2"));
    const QString own = dir.filePath(QStringLiteral("own.ini"));
    {
        const ProfileReadScope scope;
        ASSERT_EQ(ReadJanuary(own), QStringLiteral("none"));
        ASSERT_TRUE(WritePrivateProfileString(QStringLiteral("Days"), QStringLiteral("January"),
                                              QStringLiteral("5"), own));
        EXPECT_EQ(ReadJanuary(own), QStringLiteral("5"));
    }
}
