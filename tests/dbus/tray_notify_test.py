#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program on a session bus of its own under Xvfb, with tests/dbus/fake_desktop.py
standing in for the notification server and the tray's watcher: the tray's menu is driven
through its exported menu (com.canonical.dbusmenu), and what the program sends is read from the
fake's record. The executable is named by LINKMETER_EXECUTABLE and its desktop id by
LINKMETER_APP_ID; the helpers it shares with the desktop tests are found through PYTHONPATH
(tests/desktop)."""

import glob
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

import dbus

from common import Processes, ini_value, wait_for

HERE = os.path.dirname(os.path.abspath(__file__))
START_TIMEOUT_S = 15
SESSION_TIMEOUT_S = 15
# What a program that answers its signals takes from SIGTERM to its end, with room for a loaded
# machine and a sanitizer build; one held by a silent tray host takes the 25 s of its bus call.
PROMPT_EXIT_S = 5
# A session and its record, in the time the silent host would have held the program.
EARLY_SESSION_S = 10

SETTINGS = ("[GENERAL]\r\nVersion=3.0\r\nNumEntries=1\r\nMode=1\r\nMinimized=0\r\nLogFile=1\r\nLogMode=0\r\n"
            "{general}[CONNECT1]\r\nTitle=Provider\r\nWarnEnable=1\r\nWarnSessData=2\r\n")
# Automatic mode on COM1 through a file standing in for the I/O-port device; a carrier drop
# ends the session, not the program.
AUTOMATIC = SETTINGS.replace("\r\nMode=1\r\n", "\r\nMode=0\r\n").format(
    general="Port=1\r\nCarrierMode=1\r\nCDExit=0\r\n")
CARRIER_UP = b"\x80"
CARRIER_DOWN = b"\x00"


def status_register_offset():
    """Where the program reads COM1's modem status: base + 6, the base from the kernel's table."""
    try:
        with open("/sys/class/tty/ttyS0/port", encoding="ascii") as port:
            base = int(port.read().strip(), 16)
    except (OSError, ValueError):
        base = 0
    return (base or 0x3F8) + 6


def faketime_library():
    found = sorted(glob.glob("/usr/lib/*/faketime/libfaketimeMT.so.1") +
                   glob.glob("/usr/lib/faketime/libfaketimeMT.so.1"))
    if not found:
        raise AssertionError("no libfaketimeMT.so.1 (scripts/deps.sh installs faketime)")
    return found[0]


def first_line(process, what):
    line = process.stdout.readline().strip()
    if not line:
        raise AssertionError(what + " printed nothing")
    return line


class Desktop:
    """A private session bus, an X server, the fake desktop services and the program."""

    def __init__(self, settings):
        self.dir = tempfile.mkdtemp(prefix="linkmeter-dbus-")
        self.processes = Processes()
        self.record = os.path.join(self.dir, "record.jsonl")
        self.program = os.path.join(self.dir, "linkmeter")
        self.port = os.path.join(self.dir, "ioport")
        shutil.copy(os.environ["LINKMETER_EXECUTABLE"], self.program)
        with open(os.path.join(self.dir, "linkmeter.INI"), "w", newline="") as out:
            out.write(settings)
        with open(self.port, "wb") as out:
            out.write(bytes(status_register_offset() + 1))

    def start(self, silent_watcher=False, speed=None):
        """Starts the bus, the X server, the fake desktop and the program; with speed, the
        program's clocks run that many times as fast (libfaketime). Waits for the tray icon to
        register unless the watcher is silent."""
        bus = self.processes.spawn(["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"])
        self.address = first_line(bus, "dbus-daemon")
        xvfb = self.processes.spawn(["Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1024x768x24"])
        self.display = ":" + first_line(xvfb, "Xvfb")
        env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS=self.address)
        fake = self.processes.spawn(["/usr/bin/python3", os.path.join(HERE, "fake_desktop.py"), self.record] +
                          (["--silent-watcher"] if silent_watcher else []), env=env)
        if first_line(fake, "the fake desktop") != "ready":
            raise AssertionError("the fake desktop did not start")
        # The journal, written each second, tells how long the session has been timed.
        env.update(DISPLAY=self.display, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=self.dir,
                   LINKMETER_IOPORT_DEVICE=self.port, LINKMETER_JOURNAL_PERIOD_MS="1000")
        env.pop("WAYLAND_DISPLAY", None)
        if speed:
            # A sanitizer build wants its runtime first among the preloads; the time library
            # intercepts nothing that it needs. Font caches of the program's own: one written on
            # the fast clock looks stale to every other program, which writes it again.
            sanitizer = env.get("ASAN_OPTIONS")
            fonts = os.path.join(self.dir, "fonts.conf")
            with open(fonts, "w", encoding="utf-8") as out:
                out.write('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">\n'
                          "<fontconfig>\n  <cachedir>%s</cachedir>\n"
                          '  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>\n</fontconfig>\n'
                          % os.path.join(self.dir, "font-cache"))
            env.update(LD_PRELOAD=faketime_library(), FAKETIME="+0 x%d" % speed, FONTCONFIG_FILE=fonts,
                       ASAN_OPTIONS=(sanitizer + ":" if sanitizer else "") + "verify_asan_link_order=0")
        self.started_at = time.monotonic()
        self.linkmeter = subprocess.Popen([self.program], cwd=self.dir, env=env, stdin=subprocess.DEVNULL)
        self.processes.add(self.linkmeter)
        self.bus = dbus.bus.BusConnection(self.address)
        if silent_watcher:
            return
        item = wait_for(lambda: self.records("item"), START_TIMEOUT_S, "the tray icon to register")[0]
        self.item = self.bus.get_object(item["service"], item["path"])
        menu_path = self.item_property("Menu")
        self.menu = dbus.Interface(self.bus.get_object(item["service"], menu_path), "com.canonical.dbusmenu")

    def stop(self):
        self.processes.stop()
        shutil.rmtree(self.dir, ignore_errors=True)

    def records(self, kind):
        if not os.path.exists(self.record):
            return []
        with open(self.record, encoding="utf-8") as lines:
            return [r for r in map(json.loads, lines) if r["kind"] == kind]

    def item_property(self, name):
        return self.item.Get("org.kde.StatusNotifierItem", name, dbus_interface=dbus.PROPERTIES_IFACE)

    def tooltip(self):
        return str(self.item_property("ToolTip")[2])

    def menu_items(self):
        """label -> (id, enabled) of the menu's items."""
        _, layout = self.menu.GetLayout(0, -1, [])
        items = {}
        for child in layout[2]:
            props = child[1]
            if "label" in props:
                items[str(props["label"])] = (int(child[0]), bool(props.get("enabled", True)))
        return items

    def click(self, label, as_group=False):
        """Clicks a menu item as a host does: one Event, or an EventGroup of one (xfce4-panel)."""
        item_id = self.menu_items()[label][0]
        event = (dbus.Int32(item_id), "clicked", dbus.Int32(0, variant_level=1), dbus.UInt32(0))
        if as_group:
            unknown = self.menu.EventGroup(dbus.Array([dbus.Struct(event, signature="isvu")], signature="(isvu)"))
            if unknown:
                raise AssertionError("the menu knows no item %s" % list(unknown))
        else:
            self.menu.Event(*event)

    def file_text(self, name):
        path = os.path.join(self.dir, name)
        if not os.path.exists(path):
            return ""
        with open(path, encoding="latin-1") as text:
            return text.read()

    def ini_value(self, section, key):
        return ini_value(self.file_text("linkmeter.INI"), section, key)

    def mark(self):
        """Puts a mark among the records: whatever the program sent before the test saw its
        effect lies before it."""
        self.bus.get_object("org.freedesktop.Notifications", "/Mark").Mark(dbus_interface="io.github.linkmeter.Test")

    def item_signals_between_marks(self):
        """The tray item's signals between the first two marks."""
        with open(self.record, encoding="utf-8") as lines:
            records = [json.loads(line) for line in lines]
        marks = [i for i, r in enumerate(records) if r["kind"] == "mark"]
        return [r["member"] for r in records[marks[0]:marks[1]]
                if r["kind"] == "signal" and r["interface"] == "org.kde.StatusNotifierItem"]

    def set_carrier(self, status):
        with open(self.port, "r+b") as port:
            port.seek(status_register_offset())
            port.write(status)

    def session_tenths(self):
        """The tenths the running session's journal holds; -1 while there is none."""
        found = glob.glob(os.path.join(self.dir, "linkmeter.INI.*.journal"))
        if len(found) != 1:
            return -1
        with open(found[0], encoding="latin-1") as text:
            values = dict(line.rstrip("\r\n").split("=", 1) for line in text if "=" in line)
        try:
            return int(values["NowTotal"]) - int(values["BaseTotal"])
        except (KeyError, ValueError):
            return -1

    def terminate_and_time(self):
        """Sends SIGTERM and returns the seconds until the program ended."""
        sent = time.monotonic()
        self.linkmeter.send_signal(signal.SIGTERM)
        try:
            self.linkmeter.wait(timeout=PROMPT_EXIT_S)
        except subprocess.TimeoutExpired:
            raise AssertionError("SIGTERM did not end the program within %d s" % PROMPT_EXIT_S)
        return time.monotonic() - sent


def duration_text(seconds):
    """A duration as the summary shows it: " 05:03:07", "123:45:06"."""
    return "%3s:%02d:%02d" % ("%02d" % (seconds // 3600), seconds // 60 % 60, seconds % 60)


class TrayAndNotifications(unittest.TestCase):
    def run_desktop(self, general="", **start):
        desktop = Desktop(SETTINGS.format(general=general))
        self.addCleanup(desktop.stop)
        desktop.start(**start)
        return desktop

    def session_from_the_tray(self, desktop, seconds=3):
        """Start and Stop from the tray's menu around a session of at least that many seconds,
        as its journal tells them (3 s pass its 2 s limit)."""
        self.assertEqual(desktop.menu_items()["Start"], (desktop.menu_items()["Start"][0], True))
        desktop.click("Start")
        items = wait_for(lambda: "Stop" in desktop.menu_items() and desktop.menu_items(), SESSION_TIMEOUT_S,
                         "the menu to offer Stop")
        self.assertFalse(items["Configure"][1], "Configure is locked during a session, like its button")
        wait_for(lambda: desktop.session_tenths() >= seconds * 10, SESSION_TIMEOUT_S,
                 "%d seconds of session" % seconds)
        desktop.click("Stop", as_group=True)
        wait_for(lambda: "Start" in desktop.menu_items(), SESSION_TIMEOUT_S, "the menu to offer Start again")
        wait_for(lambda: desktop.file_text("XOQ20.LOG"), SESSION_TIMEOUT_S, "the session record")

    def exit_from_the_tray(self, desktop):
        desktop.click("Exit")
        self.assertEqual(desktop.linkmeter.wait(timeout=SESSION_TIMEOUT_S), 0)

    def test_a_session_from_the_tray_sends_its_warning_and_its_summary(self):
        desktop = self.run_desktop()
        self.assertEqual(desktop.tooltip(), "Provider\nToday: 00:00")
        self.session_from_the_tray(desktop)
        wait_for(lambda: len(desktop.records("notify")) >= 2, SESSION_TIMEOUT_S, "two notifications")
        # The session's end has saved the counters that the summary shows: whole seconds cut
        # from the tenths that the summary rounds.
        saved = int(desktop.ini_value("CONNECT1", "TotalTime"))
        self.assertEqual(desktop.ini_value("CONNECT1", "TodayTime"), str(saved))
        self.exit_from_the_tray(desktop)

        sent = desktop.records("notify")
        self.assertEqual(len(sent), 2, "one warning and one summary")
        warning, summary = sent
        self.assertEqual(warning["app"], "Linkmeter")
        self.assertEqual(warning["desktop_entry"], os.environ["LINKMETER_APP_ID"])
        self.assertEqual(warning["summary"], "Provider: warning limit reached")
        self.assertRegex(warning["body"], r"^Session Time limit 00:00:02 reached: 00:00:0[23]$")
        self.assertEqual(warning["urgency"], 2)
        self.assertEqual(warning["image"], [48, 48, 48 * 48 * 4])
        self.assertEqual(summary["summary"], "Provider Connect Time")
        shown = re.fullmatch(r"Today: ( 00:00:0\d) -- Total: \1", summary["body"])
        self.assertIsNotNone(shown, summary["body"])
        self.assertIn(shown.group(1), (duration_text(saved), duration_text(saved + 1)))
        self.assertEqual(summary["urgency"], 1)

    def test_notify_off_sends_nothing(self):
        desktop = self.run_desktop("Notify=0\r\n")
        self.session_from_the_tray(desktop)
        # The program lets what it sent reach the service before it ends, so after the end
        # nothing more can come.
        self.exit_from_the_tray(desktop)
        self.assertEqual(desktop.records("notify"), [])

    def test_a_silent_tray_host_holds_neither_the_timing_nor_the_exit(self):
        # The carrier is up from the start: the session begins at the first tick.
        desktop = Desktop(AUTOMATIC)
        self.addCleanup(desktop.stop)
        desktop.set_carrier(CARRIER_UP)
        desktop.start(silent_watcher=True)
        deadline = desktop.started_at + EARLY_SESSION_S
        wait_for(lambda: desktop.session_tenths() >= 20, deadline - time.monotonic(),
                 "two seconds of session while the tray host is silent")
        desktop.set_carrier(CARRIER_DOWN)
        wait_for(lambda: desktop.ini_value("CONNECT1", "TotalCalls") == "1", deadline - time.monotonic(),
                 "the session to be counted")
        self.assertTrue(desktop.records("unanswered"), "the program asked the silent host")
        self.assertLess(desktop.terminate_and_time(), PROMPT_EXIT_S)
        self.assertEqual(desktop.linkmeter.returncode, 0)
        self.assertEqual(re.findall(r"Session Log .* Call #(\d+) Provider", desktop.file_text("XOQ20.LOG")), ["1"])

    def test_a_session_sends_the_tray_what_a_user_can_read_and_no_more(self):
        # Twenty seconds of session in two, on the program's clocks.
        desktop = self.run_desktop(speed=10)
        desktop.mark()
        self.session_from_the_tray(desktop, seconds=20)
        desktop.mark()
        # The icon when the session starts and when it ends; the tooltip's minute figure stays.
        self.assertLessEqual(len(desktop.item_signals_between_marks()), 2, desktop.item_signals_between_marks())
        self.assertEqual(desktop.tooltip(), "Provider\nToday: 00:00")
        self.exit_from_the_tray(desktop)


if __name__ == "__main__":
    if "LINKMETER_EXECUTABLE" not in os.environ or "LINKMETER_APP_ID" not in os.environ:
        sys.exit("LINKMETER_EXECUTABLE must name the program and LINKMETER_APP_ID its desktop id")
    unittest.main(verbosity=2)
