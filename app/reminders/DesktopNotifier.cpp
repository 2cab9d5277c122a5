// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/reminders/DesktopNotifier.h"

#ifndef Q_OS_WIN
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

// Action keys and their labels, in pairs as Notify takes them; "default" is
// a click on the notification itself.
const QStringList kActions = {
    QStringLiteral("default"),
    QStringLiteral("Открыть"),
    QStringLiteral("open"),
    QStringLiteral("Открыть"),
    QStringLiteral("snooze-10"),
    QStringLiteral("Отложить на 10 минут"),
    QStringLiteral("snooze-60"),
    QStringLiteral("Отложить на час"),
    QStringLiteral("snooze-tomorrow"),
    QStringLiteral("Отложить до завтра"),
};

} // namespace

// FShown leads from a notification's id to its day, FIdOfDay from the day to the id. The reply to
// Notify fills both and NotificationClosed empties both, so they must be changed together.
DesktopNotifier::DesktopNotifier(const QDBusConnection &bus, QObject *parent)
    : ReminderNotifier(parent), FBus(bus)
{
    // The slots are found by their signatures as text: their parameters must match the types the
    // signal carries, or nothing is delivered. Renaming a slot means changing the text here too.
    FBus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                 SLOT(ActionInvoked(uint, QString)));
    FBus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                 SLOT(NotificationClosed(uint, uint)));
}

void DesktopNotifier::Show(const ReminderNotice &notice)
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("orvalen"));
    // The specification wants a byte here; a plain int would go over the bus as a different type.
    // 1 is normal urgency.
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue<uchar>(1));
    // The order and types of the arguments are fixed by Notify. The second is the id to replace: 0
    // asks for a new notification, while a day still on screen with id 7 sends 7, so its notice is
    // renewed instead of stacked. It must be unsigned, hence 0u.
    call << QStringLiteral("Orvalen") << FIdOfDay.value(notice.day, 0u) << QStringLiteral("orvalen")
         << notice.title << notice.body << kActions << hints
         << -1; // the server's own time on screen
    // The call does not wait for the server. The answer comes after Show has returned, so the
    // handler keeps its own copy of `notice`.
    auto *watcher = new QDBusPendingCallWatcher(FBus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, notice](QDBusPendingCallWatcher *done) {
                // deleteLater, because the watcher is still emitting its signal; it stays usable
                // for the lines below.
                done->deleteLater();
                const QDBusPendingReply<uint> reply = *done;
                if (reply.isError()) {
                    // With no notification service to answer, the whole notice is handed back, so
                    // that the receiver can still show it some other way.
                    emit Unavailable(notice);
                    return;
                }
                // The id is known only from the reply, so a notification can be matched to its day
                // only from here on.
                FShown.insert(reply.value(), notice.day);
                FIdOfDay.insert(notice.day, reply.value());
            });
}

void DesktopNotifier::ActionInvoked(uint id, const QString &action)
{
    // The server's signals also tell of notifications this object did not show; an id missing from
    // FShown is one of those.
    const auto found = FShown.constFind(id);
    if (found == FShown.cend())
        return; // another program's notification
    // A copy, so that the day survives if a receiver of the signals below leads to a change in
    // FShown. An action key not listed here does nothing.
    const QDate day = *found;
    if (action == QLatin1String("default") || action == QLatin1String("open"))
        emit OpenAsked(day);
    else if (action == QLatin1String("snooze-10"))
        emit SnoozeAsked(day, SnoozeChoice::TenMinutes);
    else if (action == QLatin1String("snooze-60"))
        emit SnoozeAsked(day, SnoozeChoice::OneHour);
    else if (action == QLatin1String("snooze-tomorrow"))
        emit SnoozeAsked(day, SnoozeChoice::Tomorrow);
}

void DesktopNotifier::NotificationClosed(uint id, uint reason)
{
    (void)reason;
    const auto found = FShown.constFind(id);
    if (found == FShown.cend())
        return;
    // Before the erase, since `found` still supplies the day. With the id forgotten, the day's
    // next notice is sent with 0 and opens a new notification.
    FIdOfDay.remove(*found);
    FShown.erase(found);
}
#endif
