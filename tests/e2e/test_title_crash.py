# SPDX-License-Identifier: GPL-3.0-or-later
"""An entry whose title was just given in the connection sheet keeps a session that a SIGKILL
interrupts: the real program, driven through the accessibility bus, killed in the session, then
started again to recover it."""

import glob
import os
import re
import signal
import subprocess
import unittest

from desktop import RunningProgram, ini_value, wait_for

TITLE = "Linkmeter V2.8.6"
JOURNAL_PERIOD_MS = 300
# Tenths the journal must hold before the kill.
JOURNALED = 20
# 31 bytes: a start reads 30 of it back, so it is no title to find the entry by.
LONG_TITLE = "My dial-up provider, night rate"

SETTINGS = (
    "[GENERAL]\r\nVersion=3.0\r\nNumEntries=1\r\nMode=1\r\nMinimized=0\r\nMinOnStart=0\r\n"
    "LogFile=1\r\nLogRecFmt=1\r\nShowSummary=0\r\nStayOnTop=0\r\n"
    "[CONNECT1]\r\nTitle=Office\r\nTotalTime=100\r\nTotalCalls=4\r\n"
)


def journal_total(text):
    """Tenths the journal holds of its session, or -1."""
    now = re.search(r"^NowTotal=(-?\d+)$", text, re.M)
    base = re.search(r"^BaseTotal=(-?\d+)$", text, re.M)
    return int(now.group(1)) - int(base.group(1)) if now and base else -1


class TitleThenCrash(unittest.TestCase):
    def setUp(self):
        self.environment = dict(os.environ)
        self.addCleanup(lambda: (os.environ.clear(), os.environ.update(self.environment)))
        os.environ["LINKMETER_JOURNAL_PERIOD_MS"] = str(JOURNAL_PERIOD_MS)

    def journals(self, program):
        return glob.glob(os.path.join(program.dir, "linkmeter.INI.*.journal"))

    def give_title(self, program, window, title):
        program.press("push button", "Edit", window)
        sheet = program.find("dialog", "Connection Configuration")
        program.find("text", "Title", sheet).queryEditableText().setTextContents(title)
        program.press("push button", "OK", sheet)

    def session_then_kill(self, program, window):
        program.press("push button", "Start", window)

        def journaled():
            found = self.journals(program)
            return len(found) == 1 and journal_total(program.read(os.path.basename(found[0]))) >= JOURNALED

        wait_for(journaled, what="the session journaled")
        os.kill(program.process.pid, signal.SIGKILL)
        program.process.wait()

    def restart(self, program):
        """A start on the same files, without a window to drive, ended once it has recovered."""
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        process = subprocess.Popen([program.executable], cwd=program.dir, env=env)
        try:
            wait_for(lambda: not self.journals(program), what="the journal recovered")
        finally:
            process.send_signal(signal.SIGTERM)
            self.assertEqual(process.wait(15), 0)
        self.assertEqual(glob.glob(os.path.join(program.dir, "*.ignored")), [], "no journal set aside")
        return program.read("linkmeter.INI")

    def test_a_renamed_entry_keeps_its_new_title_and_the_interrupted_session(self):
        p = RunningProgram(SETTINGS)
        self.addCleanup(p.close)
        window = p.find("dialog", TITLE)
        self.give_title(p, window, "Office, renamed")
        wait_for(lambda: ini_value(p.read("linkmeter.INI"), "CONNECT1", "Title") == "Office, renamed",
                 what="the new title saved with OK")
        self.session_then_kill(p, window)

        settings = self.restart(p)
        self.assertEqual(ini_value(settings, "CONNECT1", "Title"), "Office, renamed")
        self.assertGreaterEqual(int(ini_value(settings, "CONNECT1", "TotalTime")), 100 + JOURNALED // 10)
        self.assertEqual(ini_value(settings, "CONNECT1", "TotalCalls"), "5")
        self.assertIn("Office, renamed", p.read("XOQ20.LOG"))

    def test_an_entry_whose_title_is_31_bytes_keeps_the_interrupted_session(self):
        # A title the file holds longer than the 30 bytes the entries list reads back (written
        # by hand or by an older copy; the sheet takes no more than 30 bytes).
        settings = SETTINGS.replace("NumEntries=1", "NumEntries=2") + f"[CONNECT2]\r\nTitle={LONG_TITLE}\r\n"
        p = RunningProgram(settings, ["2"])
        self.addCleanup(p.close)
        window = p.find("dialog", TITLE)
        self.session_then_kill(p, window)

        settings = self.restart(p)
        self.assertTrue(ini_value(settings, "CONNECT2", "Title").startswith(LONG_TITLE[:30]))
        self.assertGreaterEqual(int(ini_value(settings, "CONNECT2", "TotalTime")), JOURNALED // 10)
        self.assertEqual(ini_value(settings, "CONNECT2", "TotalCalls"), "1")
        self.assertEqual(ini_value(settings, "CONNECT1", "TotalTime"), "100", "the other entry is untouched")

if __name__ == "__main__":
    unittest.main()
