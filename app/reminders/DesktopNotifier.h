// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reminders as freedesktop notifications: org.freedesktop.Notifications'
// Notify over D-Bus, its ActionInvoked and NotificationClosed signals
// bringing the user's answer back. Every call is asynchronous, so that a
// slow or missing notification service never holds the window. Where the
// program is built without D-Bus (Windows) there is none of this.
#include "app/reminders/ReminderNotifier.h"

#include <QtGlobal>

#ifndef Q_OS_WIN
#include <QDBusConnection>
#include <QHash>

class DesktopNotifier : public ReminderNotifier {
    Q_OBJECT
public:
    // Talks to the notification service on `bus` (the session bus; tests
    // give a private one).
    explicit DesktopNotifier(const QDBusConnection &bus, QObject *parent = nullptr);

    void Show(const ReminderNotice &notice) override;

private slots:
    void ActionInvoked(uint id, const QString &action);
    void NotificationClosed(uint id, uint reason);

private:
    QDBusConnection FBus;
    QHash<uint, QDate> FShown;   // notification id -> the day it shows
    QHash<QDate, uint> FIdOfDay; // the other way, to replace a day's notice
};
#endif
