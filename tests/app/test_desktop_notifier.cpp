// SPDX-License-Identifier: GPL-3.0-or-later
// The reminders' desktop notifications against a notification service of the
// tests' own (tests/scripts/fake_notifications.py) on a private session bus.
#include "app/reminders/DesktopNotifier.h"

#include <gtest/gtest.h>

#ifndef Q_OS_WIN
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>

namespace {

// A dbus-daemon of the test's own, and on it, when asked, the fake service.
class PrivateBus {
public:
    PrivateBus()
    {
        FDaemon.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--session"), QStringLiteral("--nofork"),
                       QStringLiteral("--print-address=1")});
        if (FDaemon.waitForStarted() && FDaemon.waitForReadyRead())
            FAddress = QString::fromUtf8(FDaemon.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        StopService();
        QDBusConnection::disconnectFromBus(QStringLiteral("orvalen-test"));
        FDaemon.kill();
        FDaemon.waitForFinished();
    }

    QDBusConnection Connection() const
    {
        return QDBusConnection::connectToBus(FAddress, QStringLiteral("orvalen-test"));
    }

    bool StartService()
    {
        const QString python =
            QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
        FService.start(
            python,
            {QStringLiteral(ORVALEN_TEST_DATA "/../scripts/fake_notifications.py"), FAddress});
        return FService.waitForStarted() && FService.waitForReadyRead(20000) &&
               FService.readLine().trimmed() == "ready";
    }
    void StopService()
    {
        if (FService.state() == QProcess::NotRunning)
            return;
        FService.kill();
        FService.waitForFinished();
    }

    QString Address() const { return FAddress; }

private:
    QProcess FDaemon;
    QProcess FService;
    QString FAddress;
};

QDBusInterface Fake(const QDBusConnection &bus)
{
    return QDBusInterface(QStringLiteral("org.freedesktop.Notifications"),
                          QStringLiteral("/org/freedesktop/Notifications"),
                          QStringLiteral("org.orvalen.FakeNotifications"), bus);
}

std::vector<QJsonObject> Recorded(const QDBusConnection &bus)
{
    QDBusInterface fake = Fake(bus);
    const QDBusReply<QStringList> reply = fake.call(QStringLiteral("Recorded"));
    std::vector<QJsonObject> calls;
    for (const QString &call : reply.value())
        calls.push_back(QJsonDocument::fromJson(call.toUtf8()).object());
    return calls;
}

// Waits for the service to have recorded `count` calls, the event loop
// running meanwhile (the notifier's calls are asynchronous).
std::vector<QJsonObject> RecordedAfter(const QDBusConnection &bus, std::size_t count)
{
    std::vector<QJsonObject> calls;
    for (int round = 0; round < 200 && calls.size() < count; ++round) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        calls = Recorded(bus);
    }
    return calls;
}

TEST(DesktopNotifier, ANoticeIsShownWithItsDateItsNoteAndItsActions)
{
    PrivateBus bus;
    ASSERT_FALSE(bus.Address().isEmpty());
    ASSERT_TRUE(bus.StartService());
    const QDBusConnection connection = bus.Connection();
    ASSERT_TRUE(connection.isConnected());

    DesktopNotifier notifier(connection);
    QSignalSpy unavailable(&notifier, &ReminderNotifier::Unavailable);
    notifier.Show(NoticeOf(QDate(2027, 1, 10), QStringLiteral("Купить хлеб\nи молоко")));
    const std::vector<QJsonObject> calls = RecordedAfter(connection, 1);
    ASSERT_EQ(calls.size(), 1u);
    const QJsonObject &call = calls.front();
    EXPECT_EQ(call["app"].toString(), QStringLiteral("Orvalen"));
    EXPECT_EQ(call["summary"].toString(), QStringLiteral("Orvalen"));
    EXPECT_EQ(call["body"].toString(), QStringLiteral("10.01.2027 — Купить хлеб"));
    EXPECT_EQ(call["desktop-entry"].toString(), QStringLiteral("orvalen"));
    const QStringList actions = call["actions"].toVariant().toStringList();
    EXPECT_TRUE(actions.contains(QStringLiteral("open")));
    EXPECT_EQ(actions.value(actions.indexOf(QStringLiteral("open")) + 1),
              QStringLiteral("Открыть"));
    for (const char *snooze : {"snooze-10", "snooze-60", "snooze-tomorrow"})
        EXPECT_TRUE(actions.contains(QLatin1String(snooze))) << snooze;
    EXPECT_EQ(unavailable.count(), 0);
}

TEST(DesktopNotifier, TheUsersAnswerComesBackForItsDay)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.StartService());
    const QDBusConnection connection = bus.Connection();
    DesktopNotifier notifier(connection);
    QSignalSpy opened(&notifier, &ReminderNotifier::OpenAsked);
    QSignalSpy snoozed(&notifier, &ReminderNotifier::SnoozeAsked);

    notifier.Show(NoticeOf(QDate(2027, 1, 10), QStringLiteral("первая")));
    notifier.Show(NoticeOf(QDate(2027, 3, 8), QStringLiteral("вторая")));
    const std::vector<QJsonObject> calls = RecordedAfter(connection, 2);
    ASSERT_EQ(calls.size(), 2u);
    const uint first = calls[0]["id"].toInt();
    const uint second = calls[1]["id"].toInt();
    ASSERT_NE(first, second);

    struct Case {
        uint id;
        const char *action;
        QDate day;
        std::optional<SnoozeChoice> snooze; // none: "Открыть"
    };
    const Case cases[] = {
        {second, "open", {2027, 3, 8}, std::nullopt},
        {first, "default", {2027, 1, 10}, std::nullopt},
        {first, "snooze-10", {2027, 1, 10}, SnoozeChoice::TenMinutes},
        {second, "snooze-60", {2027, 3, 8}, SnoozeChoice::OneHour},
        {first, "snooze-tomorrow", {2027, 1, 10}, SnoozeChoice::Tomorrow},
    };
    QDBusInterface fake = Fake(connection);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.action);
        opened.clear();
        snoozed.clear();
        fake.call(QStringLiteral("Invoke"), c.id, QString::fromLatin1(c.action));
        QSignalSpy &spy = c.snooze ? snoozed : opened;
        ASSERT_TRUE(spy.wait(10000));
        EXPECT_EQ(spy.at(0).at(0).toDate(), c.day);
        if (c.snooze) {
            EXPECT_EQ(spy.at(0).at(1).value<SnoozeChoice>(), *c.snooze);
        }
        EXPECT_EQ(opened.count() + snoozed.count(), 1);
    }

    // Another program's notification, and one closed: no answer for a day.
    fake.call(QStringLiteral("Invoke"), 999u, QStringLiteral("open"));
    fake.call(QStringLiteral("Close"), first, 2u);
    fake.call(QStringLiteral("Invoke"), first, QStringLiteral("open"));
    fake.call(QStringLiteral("Invoke"), second, QStringLiteral("open"));
    ASSERT_TRUE(opened.wait(10000));
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.at(0).at(0).toDate(), QDate(2027, 3, 8));

    // A day shown again replaces its notice instead of adding one.
    notifier.Show(NoticeOf(QDate(2027, 3, 8), QStringLiteral("вторая, снова")));
    const std::vector<QJsonObject> again = RecordedAfter(connection, 3);
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(static_cast<uint>(again[2]["replaces"].toInt()), second);
}

TEST(DesktopNotifier, WithoutAServiceTheNoticeComesBack)
{
    PrivateBus bus;
    const QDBusConnection connection = bus.Connection();
    ASSERT_TRUE(connection.isConnected());
    DesktopNotifier notifier(connection);
    QSignalSpy unavailable(&notifier, &ReminderNotifier::Unavailable);
    notifier.Show(NoticeOf(QDate(2027, 1, 10), QStringLiteral("Купить хлеб")));
    ASSERT_TRUE(unavailable.wait(30000));
    EXPECT_EQ(unavailable.at(0).at(0).value<ReminderNotice>().day, QDate(2027, 1, 10));
}

} // namespace
#endif
