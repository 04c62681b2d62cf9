# SPDX-License-Identifier: GPL-3.0-or-later
"""The configuration sheet of the real program: automatic mode chosen, saved, and used after a restart."""

import os
import tempfile
import time
import unittest

import pyatspi

from desktop import RunningProgram, act, ini_value, wait_for

TITLE = "Linkmeter V2.8.6"
SETTINGS = (
    "[GENERAL]\r\nVersion=3.0\r\nNumEntries=1\r\nMode=1\r\nPort=1\r\nCarrierMode=1\r\nMinimized=0\r\n"
    "MinOnStart=0\r\nCDExit=0\r\nShowSummary=0\r\nStayOnTop=0\r\nLogFile=1\r\nLogRecFmt=1\r\n"
    "[CONNECT1]\r\nTitle=Office\r\n"
)
COM1_STATUS = 0x3F8 + 6
COM2_STATUS = 0x2F8 + 6
CARRIER = 0x80
SESSION_S = 2.5


def enabled(control):
    return control.getState().contains(pyatspi.STATE_ENABLED)


class Configure(unittest.TestCase):
    def setUp(self):
        # The I/O-port device is a plain file: one status byte per port.
        ports = tempfile.NamedTemporaryFile(prefix="linkmeter-ports-", delete=False)
        ports.write(bytes(0x400))
        ports.close()
        self.ports = ports.name
        self.addCleanup(os.unlink, self.ports)
        self.environment = dict(os.environ)
        self.addCleanup(lambda: (os.environ.clear(), os.environ.update(self.environment)))
        os.environ["LINKMETER_IOPORT_DEVICE"] = self.ports

    def set_status(self, offset, value):
        with open(self.ports, "r+b") as f:
            f.seek(offset)
            f.write(bytes([value]))

    def start(self, settings):
        program = RunningProgram(settings)
        self.addCleanup(program.close)
        return program, program.find("dialog", TITLE)

    def test_automatic_mode_on_com2_is_saved_and_times_a_carrier_after_a_restart(self):
        p, window = self.start(SETTINGS)
        p.find("push button", "Start", window)
        p.press("push button", "Configure", window)
        sheet = p.find("dialog", "General Configuration")
        act(p.find("radio button", "AutoDetect Using COM:", sheet), "toggle", "press", "click")
        com2 = p.find("radio button", "COM 2", sheet)
        wait_for(lambda: enabled(com2), what="the COM buttons enabled")
        act(com2, "toggle", "press", "click")
        wait_for(lambda: com2.getState().contains(pyatspi.STATE_CHECKED), what="COM 2 chosen")
        # The register is read from a file anyone may read: the page says it can be read.
        status = p.find("label", "Carrier Source Status", sheet)
        wait_for(lambda: "COM2 can be read" in status.description, what="the carrier source checked")
        p.press("push button", "OK", sheet)

        settings = wait_for(lambda: (lambda text: text if ini_value(text, "GENERAL", "Mode") == "0" else None)(
            p.read("linkmeter.INI")), what="the general save")
        # Automatic detection: "Auto", or "Stop" when the start-up's own arming step, half a second
        # after the start, came after OK.
        wait_for(lambda: pyatspi.findDescendant(
            window, lambda n: n is not None and n.getRoleName() == "push button" and n.name in ("Auto", "Stop")),
            what="the Start button's automatic caption")
        self.assertEqual(ini_value(settings, "GENERAL", "Port"), "2")
        self.assertEqual(ini_value(settings, "GENERAL", "CarrierMode"), "1")
        p.press("push button", "Exit", window)
        self.assertEqual(p.finish(), 0)

        # A carrier on COM1 is not the one watched; COM2's is.
        self.set_status(COM1_STATUS, CARRIER)
        restarted, window = self.start(p.read("linkmeter.INI"))
        restarted.find("push button", "Stop", window)
        lamp = wait_for(lambda: pyatspi.findDescendant(
            window, lambda n: n is not None and n.name == "Carrier Detect" and n.getRoleName() != "label"),
            what="the carrier lamp")
        wait_for(lambda: lamp.description == "off", what="no carrier on COM2")
        self.set_status(COM2_STATUS, CARRIER)
        wait_for(lambda: lamp.description == "on", what="the carrier of COM2")
        # The window shows no figure to watch yet: the session is given a measurable length.
        time.sleep(SESSION_S)
        self.set_status(COM2_STATUS, 0)
        wait_for(lambda: ini_value(restarted.read("linkmeter.INI"), "CONNECT1", "TotalCalls") == "1",
                 what="the session's totals saved")
        wait_for(lambda: "Office" in restarted.read("XOQ20.LOG"), what="the session logged")
        log = restarted.read("XOQ20.LOG")
        self.assertEqual(len([line for line in log.splitlines() if "SESSION" in line and "Office" in line]), 1, log)
        restarted.press("push button", "Exit", window)
        self.assertEqual(restarted.finish(), 0)
        self.assertGreaterEqual(int(ini_value(restarted.read("linkmeter.INI"), "CONNECT1", "TotalTime")), 1)


if __name__ == "__main__":
    unittest.main()
