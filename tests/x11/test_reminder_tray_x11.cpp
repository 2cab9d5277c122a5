// SPDX-License-Identifier: GPL-3.0-or-later
// The reminders' tray icon on a real X server: while reminders are set the
// icon is in the tray (a StatusNotifierWatcher of the tests' own,
// tests/scripts/fake_status_notifier_watcher.py, on a private session bus,
// stands for the desktop's tray), a close by the window manager keeps the
// program there and says so once, "Открыть" brings the window back, and
// "Выход" (Ctrl+Q) closes it as always; without reminders the close ends the
// window as before. ctest runs this under xvfb-run with openbox.
#include "app/MainForm.h"
#include "app/reminders/ReminderFeature.h"
#include "app/reminders/ReminderTray.h"

#include "TestSupport.h"
#include "platform/AnsiText.h"
#include "tests/app/PrivateNotificationBus.h"

#include <QAction>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

bool WaitFor(const std::function<bool()> &condition)
{
    return QTest::qWaitFor(condition, 10000);
}

// Closes the active window as the user does: openbox's Alt+F4.
void CloseByWindowManager(QWidget *window)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"),
               {QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                QString::number(window->winId()), QStringLiteral("key"), QStringLiteral("alt+F4")});
    ASSERT_TRUE(tool.waitForStarted(5000)) << "xdotool is missing";
    QElapsedTimer clock;
    clock.start();
    while (!tool.waitForFinished(10) && clock.elapsed() < 10000)
        QCoreApplication::processEvents();
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
}

class ReminderTrayX11 : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        bus = new PrivateBus;
        ASSERT_TRUE(bus->StartService("fake_status_notifier_watcher.py"));
        // Before anything asks for the session bus, the tray among them.
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus->Address().toUtf8());
    }
    static void TearDownTestSuite()
    {
        delete bus;
        bus = nullptr;
    }

    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
            << "run under an X server (see tests/CMakeLists.txt)";
        ASSERT_TRUE(QSystemTrayIcon::isSystemTrayAvailable());
    }

    TMainForm &Open(bool withReminder)
    {
        if (withReminder) {
            EXPECT_TRUE(testsupport::WriteBytes(
                dir.filePath(QStringLiteral("events.ini")),
                platform::EncodeAnsi(QStringLiteral("[2027]\r\n20.01.2027=Отчёт\r\n"))));
            EXPECT_TRUE(testsupport::WriteBytes(
                dir.filePath(QStringLiteral("reminders.ini")),
                "[20.01.2027]\r\nTime=09:00\r\nBefore=1\r\nYearly=0\r\nSnoozed=\r\n"
                "Shown=19.01.2027 08:00\r\n"));
        }
        form = std::make_unique<TMainForm>(dir.path() + QLatin1Char('/'), QDate(2027, 1, 5));
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        QCoreApplication::processEvents();
        feature = form->findChild<ReminderFeature *>();
        EXPECT_NE(feature, nullptr);
        return *form;
    }

    QStringList Items() const
    {
        QDBusInterface watcher(QStringLiteral("org.kde.StatusNotifierWatcher"),
                               QStringLiteral("/StatusNotifierWatcher"),
                               QStringLiteral("org.orvalen.FakeTray"), bus->Connection());
        const QDBusReply<QStringList> reply = watcher.call(QStringLiteral("Items"));
        return reply.value();
    }

    QByteArray Settings() const
    {
        return testsupport::ReadBytes(dir.filePath(QStringLiteral("calendar.ini")));
    }

    static PrivateBus *bus;
    QTemporaryDir dir;
    std::unique_ptr<TMainForm> form;
    ReminderFeature *feature = nullptr;
};

PrivateBus *ReminderTrayX11::bus = nullptr;

TEST_F(ReminderTrayX11, WhileRemindersAreSetACloseKeepsTheProgramInTheTray)
{
    TMainForm &window = Open(true);
    ReminderTray *tray = feature->Tray();
    ASSERT_TRUE(WaitFor([&] { return tray->Shown(); }));
    ASSERT_TRUE(WaitFor([&] { return !Items().isEmpty(); })) << "no item reached the tray";
    // Today's number is drawn in the icon.
    EXPECT_EQ(tray->Icon()->icon().pixmap(32).toImage(), DayNumberIcon(5).pixmap(32).toImage());
    QStringList menu;
    for (const QAction *action : tray->Menu()->actions())
        if (!action->isSeparator())
            menu << action->text();
    EXPECT_EQ(menu, (QStringList{QStringLiteral("Открыть"),
                                 QStringLiteral("19.01.2027 09:00 — 20.01.2027 — Отчёт"),
                                 QStringLiteral("Выход")}))
        << menu.join(u'|').toStdString();

    // Closed by the window manager: hidden, still in the tray, the window's
    // own close not run (it writes the settings); said once.
    const QByteArray atStart = Settings();
    CloseByWindowManager(&window);
    ASSERT_TRUE(WaitFor([&] { return !window.isVisible(); }));
    EXPECT_EQ(Settings(), atStart);
    EXPECT_TRUE(tray->Shown());
    tray->mnTrayOpen->trigger();
    ASSERT_TRUE(WaitFor([&] { return window.isVisible(); }));
    CloseByWindowManager(&window);
    ASSERT_TRUE(WaitFor([&] { return !window.isVisible(); }));
    tray->mnTrayOpen->trigger();
    ASSERT_TRUE(WaitFor([&] { return window.isVisible(); }));

    // Ctrl+Q ends as always: the window closes and writes its settings,
    // the key that the tray was told of among them.
    EXPECT_FALSE(Settings().contains("TrayTold"));
    window.mnExit->trigger();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(Settings().contains("TrayTold=1\r\n")) << Settings().constData();
}

TEST_F(ReminderTrayX11, TheTraysExitClosesTheWindowAsItsOwnExitDoes)
{
    ASSERT_TRUE(testsupport::WriteBytes(dir.filePath(QStringLiteral("calendar.ini")),
                                        "[Settings]\r\nTrayTold=1\r\n"));
    TMainForm &window = Open(true);
    ReminderTray *tray = feature->Tray();
    ASSERT_TRUE(WaitFor([&] { return tray->Shown(); }));
    CloseByWindowManager(&window);
    ASSERT_TRUE(WaitFor([&] { return !window.isVisible(); }));
    const QByteArray before = Settings();
    tray->mnTrayExit->trigger();
    EXPECT_FALSE(window.isVisible());
    EXPECT_NE(Settings(), before) << "the window's close did not run";
}

TEST_F(ReminderTrayX11, WithoutRemindersTheCloseEndsTheWindowAsBefore)
{
    TMainForm &window = Open(false);
    EXPECT_FALSE(feature->Tray()->Shown());
    // A start with nothing for the tray spends nothing on its icon.
    EXPECT_TRUE(feature->Tray()->Icon()->icon().isNull());
    CloseByWindowManager(&window);
    ASSERT_TRUE(WaitFor([&] { return !window.isVisible(); }));
    EXPECT_TRUE(Settings().contains("[Settings]"));
    EXPECT_FALSE(Settings().contains("TrayTold"));
}

} // namespace
