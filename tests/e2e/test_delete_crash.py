# SPDX-License-Identifier: GPL-3.0-or-later
"""A program killed right after an entry was deleted keeps every entry's totals in its own
section: the real program, driven through the accessibility bus, then killed with SIGKILL."""

import os
import signal
import time
import unittest

from desktop import RunningProgram, ini_value, wait_for

SESSION_S = 3

SETTINGS = (
    "[GENERAL]\r\nVersion=3.0\r\nNumEntries=3\r\nMode=1\r\nMinimized=0\r\nMinOnStart=0\r\n"
    "LogFile=0\r\nShowSummary=0\r\nStayOnTop=0\r\n"
    "[CONNECT1]\r\nTitle=Alpha\r\nTotalTime=100\r\nTotalCalls=1\r\n"
    "[CONNECT2]\r\nTitle=Beta\r\nTotalTime=200\r\nTotalCalls=2\r\n"
    "[CONNECT3]\r\nTitle=Gamma\r\nTotalTime=300\r\nTotalCalls=3\r\n"
)


def entries(settings):
    """(title, total seconds, calls) of each entry a start would read."""
    count = int(ini_value(settings, "GENERAL", "NumEntries"))
    found = []
    for n in range(1, count + 1):
        section = f"CONNECT{n}"
        found.append((ini_value(settings, section, "Title"), int(ini_value(settings, section, "TotalTime")),
                      int(ini_value(settings, section, "TotalCalls"))))
    return found


class DeleteThenCrash(unittest.TestCase):
    def setUp(self):
        # Beta, the second entry, is current from the start.
        self.program = RunningProgram(SETTINGS, ["2"])
        self.addCleanup(self.program.close)

    def press_yes(self):
        p = self.program
        for name in ("Yes", "&Yes"):
            try:
                return p.press("push button", name, p.find("alert", "DELETE ENTRY"))
            except AssertionError:
                continue
        raise AssertionError("no Yes in the DELETE ENTRY box")

    def test_a_session_after_a_deletion_is_saved_into_its_own_entry(self):
        p = self.program
        window = p.find("dialog", "Linkmeter V2.8.6")
        p.press("push button", "Edit", window)
        sheet = p.find("dialog", "Connection Configuration")
        p.press("push button", "Delete", sheet)
        self.press_yes()
        wait_for(lambda: ini_value(p.read("linkmeter.INI"), "GENERAL", "NumEntries") == "2",
                 what="the entries saved with their new count")

        # Gamma took Beta's place and is current: a session on it, then the kill.
        start = p.press("push button", "Start", window)
        time.sleep(SESSION_S)
        start.queryAction().doAction(0)
        wait_for(lambda: int(ini_value(p.read("linkmeter.INI"), "CONNECT2", "TotalCalls") or 0) == 4,
                 what="the session's totals saved")
        os.kill(p.process.pid, signal.SIGKILL)
        p.process.wait()

        settings = p.read("linkmeter.INI")
        (alpha, gamma) = entries(settings)
        self.assertEqual(alpha, ("Alpha", 100, 1))
        self.assertEqual(gamma[0], "Gamma")
        # Whole seconds, and the presses reach a loaded program late: more than Gamma had,
        # no more than the session could have been.
        self.assertGreater(gamma[1], 300)
        self.assertLessEqual(gamma[1], 300 + SESSION_S + 3)
        self.assertEqual(gamma[2], 4)
        # Beyond the count, the section the last entry left, as a full save leaves it.
        self.assertEqual(ini_value(settings, "CONNECT3", "Title"), "Gamma")
        self.assertEqual(ini_value(settings, "CONNECT3", "TotalTime"), "300")


if __name__ == "__main__":
    unittest.main()
