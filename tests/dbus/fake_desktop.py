#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Stands in for the desktop on a private session bus: the notification server
(org.freedesktop.Notifications) and the status-notifier watcher (org.kde.StatusNotifierWatcher)
that a tray uses. Every call it receives, and every signal of a tray item and its menu, is
appended as one JSON line to the file given as the first argument, and so is each tray item
whose name has left the bus ("item-gone"); "ready" is printed once both names are owned. The
test's own calls of Mark (interface io.github.linkmeter.Test, at /Mark on the notification
server's name) are recorded in their place among the rest, so that the test can tell what came
before them. With --silent-watcher the watcher's name is owned by a host that never answers:
every call to it is kept and left without a reply. A test presses a message's button through
the method InvokeAction (id, key) of the same test interface at the notifications' path, which
sends the server's ActionInvoked signal as a desktop would."""

import json
import sys

import dbus
import dbus.lowlevel
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

NOTIFICATIONS = "org.freedesktop.Notifications"
TEST_CONTROL = "io.github.linkmeter.Test"
WATCHER = "org.kde.StatusNotifierWatcher"
ITEM = "org.kde.StatusNotifierItem"
MENU = "com.canonical.dbusmenu"
TEST = "io.github.linkmeter.Test"

# Qt reads the watcher's properties through introspection, which dbus-python does not generate
# for properties.
WATCHER_XML = """<!DOCTYPE node PUBLIC "-//freedesktop//DTD D-BUS Object Introspection 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/introspect.dtd">
<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
    <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
    <signal name="StatusNotifierItemUnregistered"><arg type="s"/></signal>
  </interface>
  <interface name="org.freedesktop.DBus.Properties">
    <method name="Get"><arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="v" direction="out"/></method>
    <method name="GetAll"><arg type="s" direction="in"/><arg type="a{sv}" direction="out"/></method>
  </interface>
  <interface name="org.freedesktop.DBus.Introspectable">
    <method name="Introspect"><arg type="s" direction="out"/></method>
  </interface>
</node>
"""


class Recorder:
    def __init__(self, path):
        self.path = path

    def write(self, record):
        with open(self.path, "a", encoding="utf-8") as out:
            out.write(json.dumps(record) + "\n")


class Notifications(dbus.service.Object):
    def __init__(self, bus, recorder):
        super().__init__(bus, "/org/freedesktop/Notifications")
        self.recorder = recorder
        self.next_id = 0

    @dbus.service.method(NOTIFICATIONS, in_signature="susssasa{sv}i", out_signature="u")
    def Notify(self, app_name, replaces_id, app_icon, summary, body, actions, hints, timeout):
        self.next_id += 1
        image = hints.get("image-data")
        shown_id = int(replaces_id) or self.next_id
        self.recorder.write({
            "kind": "notify",
            "id": shown_id,
            "replaces": int(replaces_id),
            "app": str(app_name),
            "summary": str(summary),
            "body": str(body),
            "actions": [str(a) for a in actions],
            "urgency": int(hints["urgency"]) if "urgency" in hints else None,
            "desktop_entry": str(hints["desktop-entry"]) if "desktop-entry" in hints else None,
            "image": [int(image[0]), int(image[1]), len(image[6])] if image is not None else None,
        })
        return dbus.UInt32(shown_id)

    @dbus.service.method(NOTIFICATIONS, in_signature="", out_signature="as")
    def GetCapabilities(self):
        return ["body", "actions"]

    @dbus.service.method(NOTIFICATIONS, in_signature="", out_signature="ssss")
    def GetServerInformation(self):
        return ["test desktop", "test", "1.0", "1.2"]

    @dbus.service.method(NOTIFICATIONS, in_signature="u", out_signature="")
    def CloseNotification(self, notification_id):
        self.recorder.write({"kind": "close", "id": int(notification_id)})
        self.NotificationClosed(notification_id, dbus.UInt32(3))

    @dbus.service.signal(NOTIFICATIONS, signature="us")
    def ActionInvoked(self, notification_id, action_key):
        pass

    @dbus.service.signal(NOTIFICATIONS, signature="uu")
    def NotificationClosed(self, notification_id, reason):
        pass

    @dbus.service.method(TEST_CONTROL, in_signature="us", out_signature="")
    def InvokeAction(self, notification_id, action_key):
        self.ActionInvoked(notification_id, action_key)


class Watcher(dbus.service.Object):
    def __init__(self, bus, recorder):
        super().__init__(bus, "/StatusNotifierWatcher")
        self.bus = bus
        self.recorder = recorder
        self.items = []
        self.name_watches = []

    @dbus.service.method(WATCHER, in_signature="s", out_signature="", sender_keyword="sender")
    def RegisterStatusNotifierItem(self, service, sender=None):
        # An item names its bus name, or only its object path on the caller's connection.
        name, path = (sender, service) if service.startswith("/") else (service, "/StatusNotifierItem")
        self.items.append(name + path)
        self.recorder.write({"kind": "item", "service": str(name), "path": str(path)})
        self.StatusNotifierItemRegistered(name + path)
        # As a real watcher does, the item is forgotten once its name has left the bus.
        self.name_watches.append(self.bus.watch_name_owner(
            name, lambda owner, item=name + path, name=str(name): owner or self.forget(item, name)))

    def forget(self, item, name):
        if item not in self.items:
            return
        self.items.remove(item)
        self.recorder.write({"kind": "item-gone", "service": name})
        self.StatusNotifierItemUnregistered(item)

    @dbus.service.signal(WATCHER, signature="s")
    def StatusNotifierItemUnregistered(self, item):
        pass

    @dbus.service.method(WATCHER, in_signature="s", out_signature="")
    def RegisterStatusNotifierHost(self, service):
        pass

    @dbus.service.signal(WATCHER, signature="s")
    def StatusNotifierItemRegistered(self, item):
        pass

    @dbus.service.method(dbus.INTROSPECTABLE_IFACE, in_signature="", out_signature="s")
    def Introspect(self):
        return WATCHER_XML

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="ss", out_signature="v")
    def Get(self, interface, prop):
        return self.GetAll(interface)[prop]

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        return {
            "RegisteredStatusNotifierItems": dbus.Array(self.items, signature="s"),
            "IsStatusNotifierHostRegistered": dbus.Boolean(True),
            "ProtocolVersion": dbus.Int32(0),
        }


class Marks(dbus.service.Object):
    def __init__(self, bus, recorder):
        super().__init__(bus, "/Mark")
        self.recorder = recorder

    @dbus.service.method(TEST, in_signature="", out_signature="")
    def Mark(self):
        self.recorder.write({"kind": "mark"})


class SilentWatcher:
    """Takes every call to the watcher's name and never answers it."""

    def __init__(self, bus, recorder):
        self.recorder = recorder
        self.kept = []
        bus.add_message_filter(self.swallow)

    def swallow(self, connection, message):
        if message.get_type() != dbus.lowlevel.MESSAGE_TYPE_METHOD_CALL or message.get_destination() != WATCHER:
            return dbus.lowlevel.HANDLER_RESULT_NOT_YET_HANDLED
        self.kept.append(message)
        self.recorder.write({"kind": "unanswered", "member": str(message.get_member())})
        return dbus.lowlevel.HANDLER_RESULT_HANDLED


def record_tray_signals(bus, recorder):
    for interface in (ITEM, MENU):
        bus.add_signal_receiver(
            lambda *args, interface=interface, member=None: recorder.write(
                {"kind": "signal", "interface": interface, "member": str(member)}),
            dbus_interface=interface, member_keyword="member")


def main():
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    recorder = Recorder(sys.argv[1])
    silent = "--silent-watcher" in sys.argv[2:]
    record_tray_signals(bus, recorder)
    watcher = SilentWatcher(bus, recorder) if silent else Watcher(bus, recorder)
    keep = [Notifications(bus, recorder), Marks(bus, recorder), watcher]
    names = [dbus.service.BusName(NOTIFICATIONS, bus), dbus.service.BusName(WATCHER, bus)]
    print("ready", flush=True)
    GLib.MainLoop().run()
    del keep, names


if __name__ == "__main__":
    main()
