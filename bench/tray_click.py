#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Clicks an item of the tray menu that the program exported last, as a desktop's tray would:
   tray_click.py RECORD LABEL
RECORD is the record of tests/dbus/fake_desktop.py, whose last "item" line names the program's
status-notifier item; the session bus is the one of DBUS_SESSION_BUS_ADDRESS. Status 1 when no
item is registered or its menu has no item of that label."""

import json
import sys

import dbus


def main():
    record, label = sys.argv[1], sys.argv[2]
    with open(record, encoding="utf-8") as lines:
        items = [r for r in map(json.loads, lines) if r["kind"] == "item"]
    if not items:
        sys.exit("tray_click: no tray item registered")
    bus = dbus.SessionBus()
    item = bus.get_object(items[-1]["service"], items[-1]["path"])
    menu_path = item.Get("org.kde.StatusNotifierItem", "Menu", dbus_interface=dbus.PROPERTIES_IFACE)
    menu = dbus.Interface(bus.get_object(items[-1]["service"], menu_path), "com.canonical.dbusmenu")
    _, layout = menu.GetLayout(0, -1, [])
    for child in layout[2]:
        if str(child[1].get("label", "")) == label:
            menu.Event(child[0], "clicked", dbus.Int32(0, variant_level=1), dbus.UInt32(0))
            return
    sys.exit("tray_click: the menu has no item " + label)


if __name__ == "__main__":
    main()
