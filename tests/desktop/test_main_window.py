# SPDX-License-Identifier: GPL-3.0-or-later
"""A manual session timed through the main window, as a person would time one."""

import unittest

import pyatspi

from desktop import RunningProgram, ini_value, parse_duration, shown_value, wait_for

SETTINGS = (
    "[GENERAL]\r\nVersion=3.0\r\nNumEntries=2\r\nMode=1\r\nMinimized=0\r\nMinOnStart=0\r\n"
    "LogFile=1\r\nLogRecFmt=1\r\nShowSummary=0\r\nStayOnTop=0\r\n"
    "[CONNECT1]\r\nTitle=Office\r\nTotalTime=100\r\nTotalCalls=4\r\n"
    "[CONNECT2]\r\nTitle=Home\r\n"
)


class MainWindow(unittest.TestCase):
    def setUp(self):
        self.program = RunningProgram(SETTINGS)
        self.addCleanup(self.program.close)

    def test_a_manual_session_is_timed_saved_and_logged(self):
        p = self.program
        window = p.find("dialog", "Linkmeter V2.8.6")
        today = p.find("label", "Today Time", window)
        total = p.find("label", "Total Time", window)
        calls = p.find("label", "Total Calls", window)
        self.assertEqual(shown_value(total), "00:01:40")
        self.assertEqual(shown_value(calls), "4")

        p.press("push button", "Start", window)
        p.find("push button", "Stop", window)
        wait_for(lambda: shown_value(calls) == "5", what="the call counted")
        wait_for(lambda: parse_duration(shown_value(today)) >= 2, what="two seconds timed")
        for control in ("Configure", "Edit"):
            state = p.find("push button", control, window).getState()
            self.assertFalse(state.contains(pyatspi.STATE_ENABLED), control + " stays locked during a session")

        p.press("push button", "Stop", window)
        p.find("push button", "Start", window)
        timed = parse_duration(shown_value(total)) - 100
        self.assertGreaterEqual(timed, 2)

        p.press("push button", "Exit", window)
        self.assertEqual(p.finish(), 0)
        settings = p.read("linkmeter.INI")
        self.assertEqual(ini_value(settings, "CONNECT1", "TotalCalls"), "5")
        self.assertEqual(int(ini_value(settings, "CONNECT1", "TotalTime")), 100 + timed)
        self.assertEqual(ini_value(settings, "CONNECT2", "TotalCalls"), "0", "the other entry is untouched")
        log = p.read("XOQ20.LOG")
        self.assertIn("Office", log)
        self.assertEqual(len([line for line in log.splitlines() if "Office" in line]), 1)


if __name__ == "__main__":
    unittest.main()
