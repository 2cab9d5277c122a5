#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# A notification service of the tests' own: owns org.freedesktop.Notifications
# on the bus whose address is the first argument, records every Notify, and on
# the tests' request (org.orvalen.FakeNotifications) sends the signals a
# desktop sends when the user clicks an action or closes a notification.
# Prints "ready" once it owns the name.
import json
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
bus = dbus.bus.BusConnection(sys.argv[1])
IFACE = "org.freedesktop.Notifications"
TEST = "org.orvalen.FakeNotifications"


class Notifications(dbus.service.Object):
    def __init__(self):
        super().__init__(bus, "/org/freedesktop/Notifications")
        self.last_id = 0
        self.calls = []

    @dbus.service.method(IFACE, in_signature="susssasa{sv}i", out_signature="u")
    def Notify(self, app, replaces, icon, summary, body, actions, hints, timeout):
        if replaces:
            nid = int(replaces)
        else:
            self.last_id += 1
            nid = self.last_id
        self.calls.append(json.dumps({
            "id": nid, "app": str(app), "replaces": int(replaces), "icon": str(icon),
            "summary": str(summary), "body": str(body), "actions": [str(a) for a in actions],
            "desktop-entry": str(hints.get("desktop-entry", "")), "timeout": int(timeout),
        }, ensure_ascii=False))
        return dbus.UInt32(nid)

    @dbus.service.method(IFACE, in_signature="", out_signature="as")
    def GetCapabilities(self):
        return ["actions", "body"]

    @dbus.service.method(IFACE, in_signature="", out_signature="ssss")
    def GetServerInformation(self):
        return ("fake", "orvalen-tests", "1", "1.2")

    @dbus.service.method(IFACE, in_signature="u", out_signature="")
    def CloseNotification(self, nid):
        self.NotificationClosed(nid, dbus.UInt32(3))

    @dbus.service.signal(IFACE, signature="us")
    def ActionInvoked(self, nid, action):
        pass

    @dbus.service.signal(IFACE, signature="uu")
    def NotificationClosed(self, nid, reason):
        pass

    @dbus.service.method(TEST, in_signature="", out_signature="as")
    def Recorded(self):
        return self.calls

    @dbus.service.method(TEST, in_signature="us", out_signature="")
    def Invoke(self, nid, action):
        self.ActionInvoked(dbus.UInt32(nid), action)

    @dbus.service.method(TEST, in_signature="uu", out_signature="")
    def Close(self, nid, reason):
        self.NotificationClosed(dbus.UInt32(nid), dbus.UInt32(reason))


service = Notifications()
name = dbus.service.BusName(IFACE, bus)
print("ready", flush=True)
GLib.MainLoop().run()
