#!/usr/bin/python3
"""The real program on a session bus of its own under Xvfb, with tests/dbus/fake_desktop.py
standing in for the notification server and the tray's watcher: the tray's menu is driven
through its exported menu (com.canonical.dbusmenu), and what the program sends is read from the
fake's record. The executable is named by LINKMETER_EXECUTABLE; the helpers it shares with the
desktop tests are found through PYTHONPATH (tests/desktop)."""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

import dbus

from common import ini_value, wait_for

HERE = os.path.dirname(os.path.abspath(__file__))
START_TIMEOUT_S = 15
SESSION_TIMEOUT_S = 15

SETTINGS = ("[GENERAL]\r\nVersion=3.0\r\nNumEntries=1\r\nMode=1\r\nMinimized=0\r\nLogFile=1\r\nLogMode=0\r\n"
            "{general}[CONNECT1]\r\nTitle=Provider\r\nWarnEnable=1\r\nWarnSessData=2\r\n")


def first_line(process, what):
    line = process.stdout.readline().strip()
    if not line:
        raise AssertionError(what + " printed nothing")
    return line


class Desktop:
    """A private session bus, an X server, the fake desktop services and the program."""

    def __init__(self, settings):
        self.dir = tempfile.mkdtemp(prefix="linkmeter-dbus-")
        self.processes = []
        self.record = os.path.join(self.dir, "record.jsonl")
        self.program = os.path.join(self.dir, "linkmeter")
        shutil.copy(os.environ["LINKMETER_EXECUTABLE"], self.program)
        with open(os.path.join(self.dir, "linkmeter.INI"), "w", newline="") as out:
            out.write(settings)

    def start(self):
        bus = self.spawn(["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"])
        self.address = first_line(bus, "dbus-daemon")
        xvfb = self.spawn(["Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1024x768x24"])
        self.display = ":" + first_line(xvfb, "Xvfb")
        env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS=self.address)
        fake = self.spawn(["/usr/bin/python3", os.path.join(HERE, "fake_desktop.py"), self.record], env=env)
        if first_line(fake, "the fake desktop") != "ready":
            raise AssertionError("the fake desktop did not start")
        env.update(DISPLAY=self.display, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=self.dir)
        env.pop("WAYLAND_DISPLAY", None)
        self.linkmeter = subprocess.Popen([self.program], cwd=self.dir, env=env, stdin=subprocess.DEVNULL)
        self.processes.append(self.linkmeter)
        self.bus = dbus.bus.BusConnection(self.address)
        item = wait_for(lambda: self.records("item"), START_TIMEOUT_S, "the tray icon to register")[0]
        self.item = self.bus.get_object(item["service"], item["path"])
        menu_path = self.item_property("Menu")
        self.menu = dbus.Interface(self.bus.get_object(item["service"], menu_path), "com.canonical.dbusmenu")

    def spawn(self, command, env=None):
        process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                   stdin=subprocess.DEVNULL, text=True, env=env)
        self.processes.append(process)
        return process

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
            if process.stdout:
                process.stdout.close()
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

    def click(self, label):
        item_id = self.menu_items()[label][0]
        self.menu.Event(item_id, "clicked", dbus.Int32(0, variant_level=1), dbus.UInt32(0))

    def file_text(self, name):
        path = os.path.join(self.dir, name)
        if not os.path.exists(path):
            return ""
        with open(path, encoding="latin-1") as text:
            return text.read()

    def ini_value(self, section, key):
        return ini_value(self.file_text("linkmeter.INI"), section, key)


def duration_text(seconds):
    """A duration as the summary shows it: " 05:03:07", "123:45:06"."""
    return "%3s:%02d:%02d" % ("%02d" % (seconds // 3600), seconds // 60 % 60, seconds % 60)


class TrayAndNotifications(unittest.TestCase):
    def run_desktop(self, general=""):
        desktop = Desktop(SETTINGS.format(general=general))
        self.addCleanup(desktop.stop)
        desktop.start()
        return desktop

    def session_from_the_tray(self, desktop):
        """Start and Stop from the tray's menu around a session that passes its 2 s limit."""
        self.assertEqual(desktop.menu_items()["Start"], (desktop.menu_items()["Start"][0], True))
        desktop.click("Start")
        items = wait_for(lambda: "Stop" in desktop.menu_items() and desktop.menu_items(), SESSION_TIMEOUT_S,
                         "the menu to offer Stop")
        self.assertFalse(items["Configure"][1], "Configure is locked during a session, like its button")
        # Past the limit: 2 s of session time, shown in the tray's tooltip.
        wait_for(lambda: re.search(r"Today: 00:00:0[3-9]", desktop.tooltip()), SESSION_TIMEOUT_S,
                 "three seconds of session")
        desktop.click("Stop")
        wait_for(lambda: "Start" in desktop.menu_items(), SESSION_TIMEOUT_S, "the menu to offer Start again")
        wait_for(lambda: desktop.file_text("XOQ20.LOG"), SESSION_TIMEOUT_S, "the session record")

    def exit_from_the_tray(self, desktop):
        desktop.click("Exit")
        self.assertEqual(desktop.linkmeter.wait(timeout=SESSION_TIMEOUT_S), 0)

    def test_a_session_from_the_tray_sends_its_warning_and_its_summary(self):
        desktop = self.run_desktop()
        self.assertEqual(desktop.tooltip(), "Provider\nToday: 00:00:00")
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


if __name__ == "__main__":
    if "LINKMETER_EXECUTABLE" not in os.environ:
        sys.exit("LINKMETER_EXECUTABLE must name the program")
    unittest.main(verbosity=2)
