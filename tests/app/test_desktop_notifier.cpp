// SPDX-License-Identifier: GPL-3.0-or-later
// The reminders' desktop notifications against a notification service of the
// tests' own (tests/scripts/fake_notifications.py) on a private session bus.
#include "app/reminders/DesktopNotifier.h"
#include "tests/app/PrivateNotificationBus.h"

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

TEST(DesktopNotifier, ANoticeIsShownWithItsDateItsNoteAndItsActions)
{
    // Declared first and so destroyed last: the bus outlives the connection and the notifier that
    // use it.
    PrivateBus bus;
    ASSERT_FALSE(bus.Address().isEmpty());
    ASSERT_TRUE(bus.StartService());
    const QDBusConnection connection = bus.Connection();
    ASSERT_TRUE(connection.isConnected());

    DesktopNotifier notifier(connection);
    // The spy is attached before Show, so even a failure reported during that call is counted by
    // the check at the end.
    QSignalSpy unavailable(&notifier, &ReminderNotifier::Unavailable);
    notifier.Show(NoticeOf(QDate(2027, 1, 10), QStringLiteral("Купить хлеб\nи молоко")));
    const std::vector<QJsonObject> calls = RecordedAfter(connection, 1);
    ASSERT_EQ(calls.size(), 1u);
    const QJsonObject &call = calls.front();
    EXPECT_EQ(call["app"].toString(), QStringLiteral("Orvalen"));
    EXPECT_EQ(call["summary"].toString(), QStringLiteral("Orvalen"));
    // The note has two lines, and the body carries the date and the first line alone; "и молоко"
    // must not appear.
    EXPECT_EQ(call["body"].toString(), QStringLiteral("10.01.2027 — Купить хлеб"));
    EXPECT_EQ(call["desktop-entry"].toString(), QStringLiteral("orvalen"));
    // Actions travel as one flat list of keys and labels in turn, so the label of "open" is the
    // element right after it. With the key missing, value() still returns a string instead of
    // reading out of range.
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
    // The cases below tell the days apart by these ids alone.
    ASSERT_NE(first, second);

    struct Case {
        uint id;
        const char *action;
        QDate day;
        std::optional<SnoozeChoice> snooze; // none: "Открыть"
    };
    // The order jumps between the two notices, so an answer tied to the last one shown would give
    // the wrong day. "default" must open the day just as "open" does.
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
        // Both spies are emptied for each case, since at(0) and the sum of the counts below must
        // see this answer only.
        opened.clear();
        snoozed.clear();
        fake.call(QStringLiteral("Invoke"), c.id, QString::fromLatin1(c.action));
        QSignalSpy &spy = c.snooze ? snoozed : opened;
        ASSERT_TRUE(spy.wait(10000));
        EXPECT_EQ(spy.at(0).at(0).toDate(), c.day);
        if (c.snooze) {
            EXPECT_EQ(spy.at(0).at(1).value<SnoozeChoice>(), *c.snooze);
        }
        // One signal in total: a snooze must not open the day as well, nor an opening snooze it.
        EXPECT_EQ(opened.count() + snoozed.count(), 1);
    }

    // Another program's notification, and one closed: no answer for a day.
    fake.call(QStringLiteral("Invoke"), 999u, QStringLiteral("open"));
    fake.call(QStringLiteral("Close"), first, 2u);
    fake.call(QStringLiteral("Invoke"), first, QStringLiteral("open"));
    // This valid answer is sent last as a marker: signals from one sender arrive in order, so once
    // it is here the two before it have been handled. The last case above cleared the opened spy
    // and was a snooze, so a count of 1 means that neither of them was reported.
    fake.call(QStringLiteral("Invoke"), second, QStringLiteral("open"));
    ASSERT_TRUE(opened.wait(10000));
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.at(0).at(0).toDate(), QDate(2027, 3, 8));

    // A day shown again replaces its notice instead of adding one.
    notifier.Show(NoticeOf(QDate(2027, 3, 8), QStringLiteral("вторая, снова")));
    // The count covers the calls since the service started: two from before and this one, found at
    // index 2.
    const std::vector<QJsonObject> again = RecordedAfter(connection, 3);
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(static_cast<uint>(again[2]["replaces"].toInt()), second);
}

// The bus runs but StartService is not called, so the connection is good and only the notification
// service is absent.
TEST(DesktopNotifier, WithoutAServiceTheNoticeComesBack)
{
    PrivateBus bus;
    const QDBusConnection connection = bus.Connection();
    ASSERT_TRUE(connection.isConnected());
    DesktopNotifier notifier(connection);
    QSignalSpy unavailable(&notifier, &ReminderNotifier::Unavailable);
    notifier.Show(NoticeOf(QDate(2027, 1, 10), QStringLiteral("Купить хлеб")));
    // wait() accepts only a signal emitted after it starts, so the failure has to be reported from
    // the event loop, once Show has returned.
    ASSERT_TRUE(unavailable.wait(30000));
    EXPECT_EQ(unavailable.at(0).at(0).value<ReminderNotice>().day, QDate(2027, 1, 10));
}

} // namespace
#endif
