#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Stands in for NetworkManager and ModemManager on a private bus that the program takes for the
system bus (DBUS_SYSTEM_BUS_ADDRESS). Every call it receives is appended as one JSON line to the
record file; "ready" is printed once its names are owned.

  fake_network.py RECORD [--device IFACE]... [--modem IFACE]... [--no-network-manager]
                  [--on-disconnect COMMAND] [--delay SECONDS]

--device: NetworkManager manages the interface, active until its Disconnect. --modem:
ModemManager has a modem with the interface among its ports. --on-disconnect: a command (split
as a shell would, run without one) that the first Disconnect of either runs, --delay seconds
later: the test's way to drop the link as the real services would."""

import argparse
import json
import shlex
import subprocess

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

NM = "org.freedesktop.NetworkManager"
NM_PATH = "/org/freedesktop/NetworkManager"
DEVICE = NM + ".Device"
MM = "org.freedesktop.ModemManager1"
MM_PATH = "/org/freedesktop/ModemManager1"
MODEM = MM + ".Modem"
SIMPLE = MODEM + ".Simple"
OBJECT_MANAGER = "org.freedesktop.DBus.ObjectManager"
PORT_AT = 3
PORT_NET = 2


class UnknownDevice(dbus.DBusException):
    _dbus_error_name = NM + ".UnknownDevice"


class NotActive(dbus.DBusException):
    _dbus_error_name = DEVICE + ".NotActive"


class Recorder:
    def __init__(self, path, on_disconnect, delay):
        self.path = path
        self.on_disconnect = on_disconnect
        self.delay = delay

    def write(self, record):
        with open(self.path, "a", encoding="utf-8") as out:
            out.write(json.dumps(record) + "\n")

    def link_ended(self):
        if not self.on_disconnect:
            return
        command, self.on_disconnect = self.on_disconnect, None

        def end_link():
            subprocess.run(command, check=False)
            return False  # once

        GLib.timeout_add(int(self.delay * 1000), end_link)


class Device(dbus.service.Object):
    def __init__(self, bus, path, iface, recorder):
        super().__init__(bus, path)
        self.iface = iface
        self.recorder = recorder
        self.active = True

    @dbus.service.method(DEVICE, in_signature="", out_signature="")
    def Disconnect(self):
        self.recorder.write({"kind": "Disconnect", "iface": self.iface})
        if not self.active:
            raise NotActive("This device is not active")
        self.active = False
        self.recorder.link_ended()


class NetworkManager(dbus.service.Object):
    def __init__(self, bus, devices, recorder):
        super().__init__(bus, NM_PATH)
        self.recorder = recorder
        self.devices = {iface: Device(bus, "%s/Devices/%d" % (NM_PATH, n + 1), iface, recorder)
                        for n, iface in enumerate(devices)}

    @dbus.service.method(NM, in_signature="s", out_signature="o")
    def GetDeviceByIpIface(self, iface):
        self.recorder.write({"kind": "GetDeviceByIpIface", "iface": str(iface)})
        if iface not in self.devices:
            raise UnknownDevice("No device found for the requested iface.")
        return dbus.ObjectPath(self.devices[iface].__dbus_object_path__)


class Modem(dbus.service.Object):
    def __init__(self, bus, path, iface, recorder):
        super().__init__(bus, path)
        self.iface = iface
        self.recorder = recorder

    @dbus.service.method(SIMPLE, in_signature="o", out_signature="")
    def Disconnect(self, bearer):
        self.recorder.write({"kind": "SimpleDisconnect", "iface": self.iface, "bearer": str(bearer)})
        self.recorder.link_ended()


class ModemManager(dbus.service.Object):
    def __init__(self, bus, modems, recorder):
        super().__init__(bus, MM_PATH)
        self.modems = [Modem(bus, "%s/Modem/%d" % (MM_PATH, n), iface, recorder) for n, iface in enumerate(modems)]

    @dbus.service.method(OBJECT_MANAGER, in_signature="", out_signature="a{oa{sa{sv}}}")
    def GetManagedObjects(self):
        objects = {}
        for n, modem in enumerate(self.modems):
            ports = dbus.Array([dbus.Struct((dbus.String("ttyUSB%d" % n), dbus.UInt32(PORT_AT))),
                                dbus.Struct((dbus.String(modem.iface), dbus.UInt32(PORT_NET)))], signature="(su)")
            properties = dbus.Dictionary({"Ports": ports, "PrimaryPort": dbus.String("ttyUSB%d" % n)}, signature="sv")
            objects[dbus.ObjectPath(modem.__dbus_object_path__)] = dbus.Dictionary({MODEM: properties},
                                                                                  signature="sa{sv}")
        return dbus.Dictionary(objects, signature="oa{sa{sv}}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("record")
    parser.add_argument("--device", action="append", default=[])
    parser.add_argument("--modem", action="append", default=[])
    parser.add_argument("--no-network-manager", action="store_true")
    parser.add_argument("--on-disconnect", type=shlex.split)
    parser.add_argument("--delay", type=float, default=0)
    arguments = parser.parse_args()

    DBusGMainLoop(set_as_default=True)
    bus = dbus.SystemBus()
    recorder = Recorder(arguments.record, arguments.on_disconnect, arguments.delay)
    keep = [ModemManager(bus, arguments.modem, recorder)]
    names = [dbus.service.BusName(MM, bus)]
    if not arguments.no_network_manager:
        keep.append(NetworkManager(bus, arguments.device, recorder))
        names.append(dbus.service.BusName(NM, bus))
    print("ready", flush=True)
    GLib.MainLoop().run()
    del keep, names


if __name__ == "__main__":
    main()
