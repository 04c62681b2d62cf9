# SPDX-License-Identifier: GPL-3.0-or-later
"""The countdown to the hang-up at the limit as a person meets it: its box beside the window,
read and answered through the accessibility bus."""

import os
import unittest

import pyatspi

from desktop import RunningProgram, shown_value, wait_for

SETTINGS = (
    "[GENERAL]\r\nVersion=3.0\r\nNumEntries=1\r\nMode=1\r\nMinimized=0\r\nMinOnStart=0\r\n"
    "LogFile=1\r\nShowSummary=0\r\nStayOnTop=0\r\nTrayIcon=0\r\nNotify=0\r\n"
    "[CONNECT1]\r\nTitle=Office\r\nWarnEnable=1\r\nWarnSessData=2\r\nHangupAtLimit=2\r\n"
    "HangupProgram=./hang-up.sh\r\n"
)


def showing(node):
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


class HangUpCountdown(unittest.TestCase):
    def setUp(self):
        self.program = RunningProgram(SETTINGS)
        self.addCleanup(self.program.close)

    def test_the_box_counts_down_and_keep_connected_keeps_the_line(self):
        p = self.program
        # The entry's command, beside the program: it would leave a mark where it ran.
        p.write("hang-up.sh", "#!/bin/sh\ntouch hung-up\n")
        os.chmod(p.path("hang-up.sh"), 0o755)
        window = p.find("dialog", "Linkmeter V2.8.6")
        p.press("push button", "Start", window)
        box = p.find("dialog", "Hang-Up At The Limit")
        countdown = p.find("label", "Hang-Up Countdown", box)
        self.assertRegex(shown_value(countdown),
                         r"^The Session Time limit 00:00:02 is reached: the connection is ended in (30|29) s\.$")
        p.press("push button", "Keep Connected", box)
        wait_for(lambda: not showing(box), what="the box to go")
        p.press("push button", "Stop", window)
        p.press("push button", "Exit", window)
        self.assertEqual(p.finish(), 0)
        self.assertFalse(os.path.exists(p.path("hung-up")), "the hang-up command never ran")


if __name__ == "__main__":
    unittest.main()
