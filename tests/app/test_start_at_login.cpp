// SPDX-License-Identifier: GPL-3.0-or-later
// Starting at login: the autostart entry's Exec line quoted as the desktop
// entry rules say, the entry made by "Запускать при входе в систему" and
// accepted by desktop-file-validate, removed when turned off, and its key of
// calendar.ini written only once it is on; the --tray option that the entry
// runs.
#include "app/autostart/LoginStart.h"
#include "app/autostart/StartAtLogin.h"

#include "FakeCalendarWindow.h"
#include "TestSupport.h"
#include "app/CommandLine.h"
#include "platform/IniFile.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks the command that login runs, from its quoting up to the menu item that turns it on and
// off. The quoting and the --tray option are tried alone; the feature tests then trigger
// mnStartAtLogin against a fake window and look at what the system would read, a desktop entry
// under XDG_CONFIG_HOME or, on Windows, a value of the Run key. The ini key is a separate step: it
// reaches calendar.ini only through WriteSettings, so the tests call that themselves after a
// trigger.
TEST(LoginStart, ExecLinesAreQuotedAsDesktopEntriesRead)
{
    // One backslash in a path becomes two by the quoting rule and four by the file's escape; a
    // quote mark becomes a backslash and the mark, then two backslashes and the mark. A line break
    // cannot be carried at all, and the empty result says so.
    const struct {
        QStringList arguments;
        QString exec;
    } cases[] = {
        {{"/usr/bin/orvalen", "--tray"}, R"("/usr/bin/orvalen" "--tray")"},
        {{"/home/a b/orvalen"}, R"("/home/a b/orvalen")"},
        // Inside the quotes: \" \` \$ \\ ; then the file's escape doubles
        // every backslash, and % is doubled.
        {{R"(/d/say "hi")"}, R"("/d/say \\"hi\\"")"},
        {{"/d/$HOME`x`"}, R"("/d/\\$HOME\\`x\\`")"},
        {{R"(/d/back\slash)"}, R"("/d/back\\\\slash")"},
        {{"/d/100%"}, R"("/d/100%%")"},
        {{"/d/line\nbreak"}, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        EXPECT_EQ(DesktopExecLine(c.arguments), c.exec);
    }
    // The refusal passes from the line to the whole entry: with no Exec line there is no entry
    // text either.
    EXPECT_TRUE(AutostartEntry({"/d/line\nbreak"}).isEmpty());
}

TEST(LoginStart, TheTrayOptionIsRead)
{
    EXPECT_TRUE(ReadCommandLine({"orvalen", "--tray"}, "/tmp").tray);
    EXPECT_FALSE(ReadCommandLine({"orvalen"}, "/tmp").tray);
    EXPECT_FALSE(ReadCommandLine({"orvalen", "--tray"}, "/tmp").exitCode);
}

#ifndef Q_OS_WIN
// Points XDG_CONFIG_HOME at an empty temporary folder, so that the entry is made there and the
// autostart folder of whoever runs the tests stays as it was. The variable belongs to the whole
// process, hence the old value is put back after each test.
class StartAtLoginTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_config.isValid());
        m_saved = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", m_saved); }

    QTemporaryDir m_config;
    QByteArray m_saved;
};

TEST_F(StartAtLoginTest, TheEntryIsMadeValidAndRemovedAndItsKeyWrittenOnceOn)
{
    // A data folder whose name needs every escape.
    QTemporaryDir data(QDir::tempPath() + QStringLiteral("/orvalen $x \"q\" 5% `b`-XXXXXX"));
    ASSERT_TRUE(data.isValid());
    FakeCalendarWindow window(data.path());
    StartAtLogin feature(window, nullptr);
    const QString settings = data.filePath(QStringLiteral("calendar.ini"));
    ASSERT_TRUE(testsupport::WriteBytes(settings, "[Settings]\r\n"));
    {
        // With the feature off, reading and writing must leave the file the same byte for byte.
        // The block destroys the ini object before the bytes are compared.
        TIniFile ini(settings);
        feature.ReadSettings(ini, QStringLiteral("Settings"));
        feature.WriteSettings(ini, QStringLiteral("Settings"));
    }
    EXPECT_EQ(testsupport::ReadBytes(settings), QByteArray("[Settings]\r\n"));
    EXPECT_FALSE(feature.mnStartAtLogin->isChecked());

    const QString entry = m_config.filePath(QStringLiteral("autostart/orvalen.desktop"));
    EXPECT_EQ(AutostartEntryFile(), entry);
    // The configuration folder is still empty here, so turning the item on has to make the
    // autostart folder as well as the entry.
    feature.mnStartAtLogin->trigger();
    ASSERT_TRUE(QFile::exists(entry));
    EXPECT_TRUE(StartsAtLogin());
    const QString text = QString::fromUtf8(testsupport::ReadBytes(entry));
    // The line breaks on both sides make this match a whole line, not a part of a longer one.
    EXPECT_TRUE(
        text.contains(QStringLiteral("\nExec=") + DesktopExecLine(feature.Command()) + u'\n'))
        << text.toStdString();
    EXPECT_EQ(feature.Command().value(1), QStringLiteral("--tray"));
    // The data folder travels in the command, so the program started at login opens the same
    // calendar.
    EXPECT_EQ(feature.Command().value(3), data.path());
    const QString validate =
        QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    // A missing validator counts as a failure, not a skip, but the rest of the test still runs.
    if (validate.isEmpty()) {
        ADD_FAILURE() << "desktop-file-validate is missing (Debian desktop-file-utils)";
    } else {
        QProcess check;
        check.start(validate, {entry});
        ASSERT_TRUE(check.waitForFinished(30000));
        EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
        // The message above reads the output only if the exit code check fails. On success the
        // output is still unread here, so a warning printed along with exit code 0 is caught too.
        EXPECT_TRUE(check.readAllStandardOutput().trimmed().isEmpty());
    }
    {
        TIniFile ini(settings);
        feature.WriteSettings(ini, QStringLiteral("Settings"));
    }
    EXPECT_EQ(testsupport::ReadBytes(settings), QByteArray("[Settings]\r\nStartAtLogin=1\r\n"));

    feature.mnStartAtLogin->trigger(); // off
    EXPECT_FALSE(QFile::exists(entry));
    EXPECT_FALSE(StartsAtLogin());
    // Only the entry is removed; the folder stays, as other programs keep their entries there.
    EXPECT_TRUE(QDir(m_config.filePath(QStringLiteral("autostart"))).exists());
}

TEST_F(StartAtLoginTest, AFolderNoEntryCanCarryIsRefusedWithTheReason)
{
    // The data folder is one of the command's arguments, and a line break in an argument leaves
    // DesktopExecLine empty, so this folder can have no entry.
    QTemporaryDir data(QDir::tempPath() + QStringLiteral("/orvalen\nline-XXXXXX"));
    ASSERT_TRUE(data.isValid());
    FakeCalendarWindow window(data.path());
    StartAtLogin feature(window, nullptr);
    // The trigger opens a modal message that would block the test, so the helper answers it and
    // hands back its text. The item must end unchecked, in step with the entry that was not made.
    const QString said =
        testsupport::AnswerNextModal([&] { feature.mnStartAtLogin->trigger(); }, [](QWidget *) {});
    EXPECT_TRUE(said.contains(QStringLiteral("перевод строки"))) << said.toStdString();
    EXPECT_FALSE(feature.mnStartAtLogin->isChecked());
    EXPECT_FALSE(StartsAtLogin());
}
#else
// On Windows the login runs what the current user's Run key holds: the
// program's value there is written when turned on, each argument quoted,
// and removed when turned off; the key of calendar.ini as on Linux.
TEST(StartAtLoginWindows, TheRunKeyValueIsWrittenQuotedAndRemoved)
{
    const QString runKey =
        QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run");
    const QString value = QStringLiteral("Orvalen");
    QSettings run(runKey, QSettings::NativeFormat);
    const QVariant before = run.value(value); // the machine's own, put back at the end
    run.remove(value);
    // sync() writes the removal to the registry before StartsAtLogin() looks there.
    run.sync();
    ASSERT_FALSE(StartsAtLogin());

    QTemporaryDir data(QDir::tempPath() + QStringLiteral("/orvalen data-XXXXXX"));
    ASSERT_TRUE(data.isValid());
    FakeCalendarWindow window(data.path());
    StartAtLogin feature(window, nullptr);
    const QString settings = data.filePath(QStringLiteral("calendar.ini"));
    ASSERT_TRUE(testsupport::WriteBytes(settings, "[Settings]\r\n"));

    feature.mnStartAtLogin->trigger(); // on
    EXPECT_TRUE(feature.mnStartAtLogin->isChecked());
    EXPECT_TRUE(StartsAtLogin());
    // Both paths are expected with backslashes, since Qt gives them with forward slashes.
    const QString expected = u'"' +
                             QDir::toNativeSeparators(QCoreApplication::applicationFilePath()) +
                             QStringLiteral("\" \"--tray\" \"--data-dir\" \"") +
                             QDir::toNativeSeparators(data.path()) + u'"';
    // A fresh QSettings reads what the feature stored, apart from the state held by `run`.
    EXPECT_EQ(QSettings(runKey, QSettings::NativeFormat).value(value).toString(), expected);
    {
        TIniFile ini(settings);
        feature.WriteSettings(ini, QStringLiteral("Settings"));
    }
    EXPECT_EQ(testsupport::ReadBytes(settings), QByteArray("[Settings]\r\nStartAtLogin=1\r\n"));

    feature.mnStartAtLogin->trigger(); // off
    EXPECT_FALSE(feature.mnStartAtLogin->isChecked());
    EXPECT_FALSE(StartsAtLogin());
    EXPECT_FALSE(QSettings(runKey, QSettings::NativeFormat).contains(value));

    // An invalid value means that there was none before, and turning the item off has already left
    // it so.
    if (before.isValid()) {
        run.setValue(value, before);
        run.sync();
    }
}
#endif

} // namespace
