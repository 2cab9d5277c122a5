// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/HandlerGuard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

TEST(CreateEmptyFile, CreatesZeroBytesAndEmptiesAnExistingFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.ini"));
    CreateEmptyFile(path);
    ASSERT_TRUE(FileExists(path));
    EXPECT_EQ(QFile(path).size(), 0);

    ASSERT_TRUE(testsupport::WriteBytes(path, "[x]\r\nk=v\r\n"));
    CreateEmptyFile(path);
    EXPECT_EQ(QFile(path).size(), 0);
}

TEST(CreateEmptyFile, RaisesCannotCreateFileWhenTheDirectoryIsMissing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("no/such/dir/a.ini"));
    try {
        CreateEmptyFile(path);
        FAIL() << "no error raised";
    } catch (const FileCreateError &error) {
        EXPECT_TRUE(error.Message().startsWith(QStringLiteral("Не удаётся создать файл ")));
        EXPECT_TRUE(error.Message().endsWith(QStringLiteral("a.ini")));
    }
    EXPECT_FALSE(FileExists(path));
}

TEST(ReplaceFileContent, WritesTheWholeFileOrLeavesItAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.ini"));
    EXPECT_TRUE(ReplaceFileContent(path, "[x]\r\nk=v\r\n"));
    EXPECT_EQ(testsupport::ReadBytes(path), QByteArray("[x]\r\nk=v\r\n"));
    EXPECT_TRUE(ReplaceFileContent(path, "[y]\r\n"));
    EXPECT_EQ(testsupport::ReadBytes(path), QByteArray("[y]\r\n"));

    EXPECT_FALSE(ReplaceFileContent(dir.filePath(QStringLiteral("no/such/dir/a.ini")), "x"));
    EXPECT_FALSE(ReplaceFileContent(dir.path(), "x"));
    EXPECT_TRUE(QFileInfo(dir.path()).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.ini")});
}

// A folder where files may be changed but not created (mode 555, files
// writable): the file is rewritten in place. Root ignores the folder's mode,
// so this runs only for other users.
TEST(ReplaceFileContent, RewritesInPlaceInAFolderThatTakesNoNewFiles)
{
    SKIP_WITHOUT_POSIX();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.ini"));
    ASSERT_TRUE(testsupport::WriteBytes(path, "[old]\r\nlonger=than the new content\r\n"));
    const QFile::Permissions open = QFile::permissions(dir.path());
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner |
                                                      QFile::ReadGroup | QFile::ExeGroup |
                                                      QFile::ReadOther | QFile::ExeOther));
    const auto reopen = qScopeGuard([&] { QFile::setPermissions(dir.path(), open); });
    {
        QFile probe(dir.filePath(QStringLiteral("probe")));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            GTEST_SKIP() << "the folder's mode does not stop this user from creating files";
        }
    }
    EXPECT_TRUE(ReplaceFileContent(path, "[new]\r\n"));
    EXPECT_EQ(testsupport::ReadBytes(path), QByteArray("[new]\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.ini")});
    // Content that cannot be written whole there (a full disk) puts the old
    // content back.
    const QByteArray longer(200, 'x');
    bool written = true;
    {
        const testsupport::ScopedFileSizeLimit full(100);
        written = ReplaceFileContent(path, longer);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(testsupport::ReadBytes(path), QByteArray("[new]\r\n"));
    // A missing file cannot be made there: nothing happens.
    EXPECT_FALSE(ReplaceFileContent(dir.filePath(QStringLiteral("b.ini")), "x"));
}

TEST(FileExists, IsFalseForADirectory)
{
    QTemporaryDir dir;
    EXPECT_FALSE(FileExists(dir.path()));
}

TEST(ApplicationDirectory, EndsInTheSeparator)
{
    EXPECT_TRUE(ApplicationDirectory().endsWith(PathSeparator()));
}

TEST(HandlerGuard, ShowsTheErrorOnceAndGoesOn)
{
    int boxes = 0;
    bool ranAfter = false;
    const QString text = testsupport::AnswerNextModal(
        [&] {
            auto handler =
                Guarded([](int) { throw DateConvertError(QStringLiteral("31.02.2005")); });
            handler(7);
            ranAfter = true;
        },
        [&](QWidget *modal) {
            ++boxes;
            auto *box = qobject_cast<QMessageBox *>(modal);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Orvalen"));
            EXPECT_EQ(box->icon(), QMessageBox::Critical);
            box->accept();
        });
    EXPECT_EQ(boxes, 1);
    EXPECT_TRUE(ranAfter);
    EXPECT_EQ(text, QStringLiteral("«31.02.2005» — неверная дата"));
}

TEST(HandlerGuard, PassesSignalArgumentsOnWhenTheHandlerTakesThem)
{
    int seen = 0;
    auto withArgument = Guarded([&](int value) { seen = value; });
    withArgument(42);
    EXPECT_EQ(seen, 42);

    bool ran = false;
    auto withoutArgument = Guarded([&] { ran = true; });
    withoutArgument(true, 3);
    EXPECT_TRUE(ran);
}
