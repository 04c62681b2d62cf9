# SPDX-License-Identifier: GPL-3.0-or-later
"""The Display page's desktop options in the real window: the tray icon switched off and on
without a restart, as the stand-in status-notifier watcher of tests/dbus sees it on this
desktop's session bus, and "Start at Login" writing and removing the autostart file."""

import json
import os
import shutil
import subprocess
import tempfile
import unittest

import dbus
import pyatspi
from gi.repository import GLib

from desktop import START_TIMEOUT_S, RunningProgram, act, ini_value, wait_for

FAKE_DESKTOP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "dbus", "fake_desktop.py")
TITLE = "Linkmeter V2.8.6"
SHEET = "General Configuration"
SETTINGS = (
    "[GENERAL]\r\nVersion=3.0\r\nNumEntries=1\r\nMode=1\r\nMinimized=0\r\nMinOnStart=0\r\nStayOnTop=0\r\n"
    "TrayIcon=1\r\n[CONNECT1]\r\nTitle=Office\r\n"
)
# A folder whose name a desktop entry's Exec must quote.
FOLDER = "Link Meter's $build"


class DesktopOptions(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="linkmeter-options-")
        self.addCleanup(shutil.rmtree, self.dir, True)
        self.record = os.path.join(self.dir, "record.jsonl")
        self.config = os.path.join(self.dir, "config")
        fake = subprocess.Popen(["/usr/bin/python3", FAKE_DESKTOP, self.record], stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL, text=True)
        self.addCleanup(self.stop, fake)
        self.assertEqual(fake.stdout.readline().strip(), "ready", "the stand-in desktop did not start")
        self.program = RunningProgram(SETTINGS, arguments=("1",), environment={"XDG_CONFIG_HOME": self.config},
                                      folder=FOLDER)
        self.addCleanup(self.program.close)
        self.window = self.program.find("dialog", TITLE)

    @staticmethod
    def stop(process):
        process.terminate()
        process.wait(timeout=5)
        process.stdout.close()

    def records(self, kind):
        if not os.path.exists(self.record):
            return []
        with open(self.record, encoding="utf-8") as lines:
            return [r for r in map(json.loads, lines) if r["kind"] == kind]

    def configure(self, *controls):
        """Opens Configure, clicks each (role, name) on the Display page, presses OK and waits
        for the sheet to close."""
        p = self.program
        p.press("push button", "Configure", self.window)
        sheet = p.find("dialog", SHEET)
        act(p.find("page tab", "Display", sheet), "switch", "press", "click")
        for role, name in controls:
            act(p.find(role, name, sheet), "toggle", "press", "click")
        p.press("push button", "OK", sheet)
        wait_for(lambda: pyatspi.findDescendant(
            p.app, lambda n: n is not None and n.getRoleName() == "dialog" and n.name == SHEET) is None,
            what="the sheet to close")

    def test_the_tray_icon_goes_and_comes_back_without_a_restart(self):
        first = wait_for(lambda: self.records("item"), START_TIMEOUT_S, "the tray icon to register")[0]

        self.configure(("radio button", "Tray Icon: None"))
        gone = wait_for(lambda: self.records("item-gone"), what="the watcher to lose the icon")
        self.assertEqual(gone, [{"kind": "item-gone", "service": first["service"]}])
        self.assertEqual(ini_value(self.program.read("linkmeter.INI"), "GENERAL", "TrayIcon"), "0")

        self.configure(("radio button", "Tray Icon: Icon"))
        items = wait_for(lambda: self.records("item")[1:], what="the icon to register again")
        self.assertNotEqual(items[0]["service"], first["service"], "a new item under a name of its own")
        item = dbus.SessionBus().get_object(items[0]["service"], items[0]["path"])
        status = item.Get("org.kde.StatusNotifierItem", "Status", dbus_interface=dbus.PROPERTIES_IFACE)
        self.assertEqual(str(status), "Active")
        self.assertEqual(ini_value(self.program.read("linkmeter.INI"), "GENERAL", "TrayIcon"), "1")
        self.assertIsNone(self.program.process.poll(), "the program runs on")

    def test_start_at_login_writes_the_autostart_file_and_removes_it(self):
        path = os.path.join(self.config, "autostart", os.environ["LINKMETER_APP_ID"] + ".desktop")
        self.configure(("check box", "Start at Login"))
        wait_for(lambda: os.path.exists(path), what="the autostart file")
        # As a desktop reads it: the string's escapes undone, then the command line's quoting.
        entry = GLib.KeyFile()
        entry.load_from_file(path, GLib.KeyFileFlags.NONE)
        _, argv = GLib.shell_parse_argv(entry.get_string("Desktop Entry", "Exec"))
        self.assertEqual(argv, [self.program.executable, "1"])
        checked = subprocess.run(["desktop-file-validate", path], capture_output=True, text=True)
        self.assertEqual((checked.returncode, checked.stdout), (0, ""), checked.stdout + checked.stderr)

        self.configure(("check box", "Start at Login"))
        wait_for(lambda: not os.path.exists(path), what="the autostart file removed")


if __name__ == "__main__":
    unittest.main()
