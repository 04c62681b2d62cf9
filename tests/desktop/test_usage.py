# SPDX-License-Identifier: GPL-3.0-or-later
"""The usage window of the real program: opened from the main window's context menu, a month
read from its summary, the month before exported as CSV and compared with the history's own
sessions format."""

import calendar
import os
import subprocess
import unittest

import pyatspi
from gi.repository import GLib

from desktop import WAIT_TIMEOUT_S, RunningProgram, shown_value, wait_for

SETTINGS = (
    "[GENERAL]\r\nVersion=3.0\r\nNumEntries=2\r\nMode=1\r\nMinimized=0\r\nMinOnStart=0\r\n"
    "ShowSummary=0\r\nStayOnTop=0\r\n"
    "[CONNECT1]\r\nTitle=Office\r\n"
    "[CONNECT2]\r\nTitle=Home\r\n"
)
# The program's wall clock: 20 March 2024 at noon, UTC. The monotonic clock stays real, so
# that its timers run.
FAKE_NOW = "2024-03-20 12:00:00"
KEY_DOWN = 0xFF54
KEY_RETURN = 0xFF0D


def faketime_library():
    for candidate in ("/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1", "/usr/lib/faketime/libfaketime.so.1"):
        if os.path.exists(candidate):
            return candidate
    for root, _, files in os.walk("/usr/lib"):
        if "libfaketime.so.1" in files:
            return os.path.join(root, "libfaketime.so.1")
    return None


def fixture(*arguments):
    return subprocess.run([os.environ["LINKMETER_HISTORY_FIXTURE"], *arguments], check=True,
                          capture_output=True, env=dict(os.environ, TZ="UTC")).stdout


class UsageWindow(unittest.TestCase):
    def setUp(self):
        library = faketime_library()
        self.assertIsNotNone(library, "no libfaketime.so.1 (scripts/deps.sh installs faketime)")
        self.environment = dict(os.environ)
        self.addCleanup(lambda: (os.environ.clear(), os.environ.update(self.environment)))
        os.environ.update(TZ="UTC", LD_PRELOAD=library, FAKETIME="@" + FAKE_NOW, FAKETIME_DONT_FAKE_MONOTONIC="1",
                          ASAN_OPTIONS=(os.environ.get("ASAN_OPTIONS", "") + ":verify_asan_link_order=0").lstrip(":"))
        # The window opens on the period it showed last: a day, so that Month is a choice made here.
        self.program = RunningProgram(SETTINGS, prepare=self.prepare)
        self.addCleanup(self.program.close)

    def prepare(self, program):
        fixture("write", program.path("linkmeter-history.db"))
        program.write("linkmeter-usage.ini", "[USAGE]\nPeriod=day\n")

    def open_from_context_menu(self, window):
        # A popup menu is no child of the application: it is known by the event of its showing.
        menus = []

        def shown(event):
            if event.source is not None and event.source.getRoleName() == "popup menu" and event.detail1:
                menus.append(event.source)

        pyatspi.Registry.registerEventListener(shown, "object:state-changed:showing")
        self.addCleanup(pyatspi.Registry.deregisterEventListener, shown, "object:state-changed:showing")
        figure = self.program.find("panel", "Total Time", window)
        x, y, width, height = figure.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        pyatspi.Registry.generateMouseEvent(x + width // 2, y + height // 2, "b3c")

        def usage_item():
            GLib.MainContext.default().iteration(False)
            for menu in menus:
                item = pyatspi.findDescendant(
                    menu, lambda n: n is not None and n.getRoleName() == "menu item" and n.name == "Usage\u2026")
                if item:
                    return item
            return None

        wait_for(usage_item, what="the context menu's Usage\u2026").queryAction().doAction(0)
        return self.program.find("frame", "Linkmeter Usage")

    def test_a_month_is_read_and_the_month_before_is_exported_as_the_history_writes_it(self):
        p = self.program
        usage = self.open_from_context_menu(p.find("dialog", "Linkmeter V2.8.6"))
        heading = p.find("label", "Period Shown", usage)
        self.assertEqual(shown_value(heading), "20 March 2024")

        # A combo box reads as the choice it shows.
        period = p.find("combo box", "Day", usage)
        x, y, width, height = period.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        pyatspi.Registry.generateMouseEvent(x + width // 2, y + height // 2, "b1c")
        wait_for(lambda: period.getState().contains(pyatspi.STATE_EXPANDED), what="the period chooser's list")
        for key in (KEY_DOWN, KEY_DOWN, KEY_RETURN):  # from Day past Week to Month
            pyatspi.Registry.generateKeyboardEvent(key, None, pyatspi.KEY_SYM)
        wait_for(lambda: shown_value(heading) == "March 2024", what="the month shown")
        # 30 + 20 + 10 minutes in three calls.
        self.assertEqual(shown_value(p.find("label", "Total", usage)), "1:00")
        self.assertEqual(shown_value(p.find("label", "Calls", usage)), "3")

        p.press("push button", "Previous", usage)
        wait_for(lambda: shown_value(heading) == "February 2024", what="the month before")
        # 40 + 15 minutes in two calls.
        self.assertEqual(shown_value(p.find("label", "Total", usage)), "0:55")
        self.assertEqual(shown_value(p.find("label", "Calls", usage)), "2")

        exported = p.path("february.csv")
        p.press("push button", "Export Sessions\u2026", usage)
        chooser = p.find("dialog", "Export Sessions")
        name = wait_for(lambda: pyatspi.findDescendant(
            chooser, lambda n: n is not None and n.getRoleName() == "text" and n.name.startswith("File name")),
            what="the file name field")
        name.queryEditableText().setTextContents(exported)
        p.press("push button", "Save", chooser)
        wait_for(lambda: os.path.exists(exported), what="the export written")

        february = calendar.timegm((2024, 2, 1, 0, 0, 0)) * 1000
        march = calendar.timegm((2024, 3, 1, 0, 0, 0)) * 1000
        expected = fixture("csv", p.path("linkmeter-history.db"), str(february), str(march))
        with open(exported, "rb") as f:
            self.assertEqual(f.read(), expected)
        self.assertEqual(expected.count(b"\r\n"), 3, "a header and February's two sessions")


class UsageOption(unittest.TestCase):
    """`linkmeter --usage`: the running copy's window, or one of its own."""

    def test_the_running_copy_shows_its_window(self):
        program = RunningProgram(SETTINGS)
        self.addCleanup(program.close)
        program.find("dialog", "Linkmeter V2.8.6")
        asked = subprocess.run([program.executable, "--usage"], cwd=program.dir, timeout=WAIT_TIMEOUT_S,
                               env=dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
        self.assertEqual(asked.returncode, 0)
        program.find("frame", "Linkmeter Usage")

    def test_without_a_running_copy_it_opens_a_window_of_its_own(self):
        program = RunningProgram(SETTINGS, arguments=["--usage"])
        self.addCleanup(program.close)
        usage = program.find("frame", "Linkmeter Usage")
        self.assertIsNone(pyatspi.findDescendant(
            program.app, lambda n: n is not None and n.name == "Linkmeter V2.8.6"), "no main window")
        entries = program.find("combo box", "All entries", usage)
        self.assertEqual([item.name for item in entries[0]], ["All entries", "Office", "Home"])
        program.press("push button", "Close", usage)
        self.assertEqual(program.finish(), 0)
        self.assertEqual(program.read("linkmeter.INI"), SETTINGS, "the settings file is read, not written")


if __name__ == "__main__":
    unittest.main()
