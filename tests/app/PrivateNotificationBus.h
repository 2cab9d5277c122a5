// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A private session bus for the reminders' tests, and on it, when asked, the
// notification service of the tests' own (tests/scripts/fake_notifications.py),
// which records every Notify and sends the user's answers when told.
#include <QtGlobal>

#ifndef Q_OS_WIN
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <vector>

namespace {

// A dbus-daemon of the test's own, and on it, when asked, a fake service.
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

    // The notification service; with `script`, another service of the
    // tests' own (tests/scripts/<script>).
    bool StartService(const char *script = "fake_notifications.py")
    {
        const QString python =
            QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
        FService.start(
            python, {QStringLiteral(ORVALEN_TEST_DATA "/../scripts/") + QString::fromLatin1(script),
                     FAddress});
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

} // namespace
#endif
