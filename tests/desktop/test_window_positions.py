# SPDX-License-Identifier: GPL-3.0-or-later
"""Where the floating display and the main window are saved: under X11 with a window manager
(openbox), at 1x and at 2x, and under Wayland (weston, headless), which tells no program where
its windows stand."""

import os
import re
import shutil
import signal
import subprocess
import tempfile
import unittest

from desktop import RunningProgram, ini_value, wait_for

TITLE = "Linkmeter V2.8.6"
ICON_POS = "141,159"
WIN_POS = "200,100,357,162"
# Start minimises the window, and the minimised window is the floating display.
SETTINGS = (
    "[GENERAL]\r\nVersion=3.0\r\nNumEntries=1\r\nMode=1\r\nMinimized=0\r\nMinOnStart=1\r\nFloatIcon=1\r\n"
    f"SaveWinPos=1\r\nIconPos={ICON_POS}\r\nWinPos={WIN_POS}\r\nShowSummary=0\r\nStayOnTop=0\r\nLogFile=0\r\n"
    "[CONNECT1]\r\nTitle=Office\r\n"
)
OPENINGS = 20


def xdotool(*arguments):
    done = subprocess.run(["xdotool", *arguments], capture_output=True, text=True)
    if done.returncode != 0:
        raise AssertionError(f"xdotool {' '.join(arguments)}: {done.stderr.strip()}")
    return done.stdout


class WindowManager:
    """openbox on the test's X server, running once it has run its start-up command."""

    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="linkmeter-wm-")
        ready = os.path.join(self.dir, "ready")
        self.process = subprocess.Popen(["openbox", "--startup", f"touch {ready}"], stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL, env=dict(os.environ, HOME=self.dir))
        wait_for(lambda: os.path.exists(ready), what="the window manager")

    def close(self):
        self.process.terminate()
        self.process.wait()
        shutil.rmtree(self.dir, ignore_errors=True)


def display_window(program):
    """The X window of the open floating display, named by its figure: (id, x, y, width, height)."""

    def search():
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(program.process.pid),
                                "--name", "^(Today|Session|Prime|Total)$"], capture_output=True, text=True).stdout.split()
        return found[0] if found else None

    window = wait_for(search, what="the floating display")
    geometry = xdotool("getwindowgeometry", window)
    x, y = (int(v) for v in re.search(r"Position: (-?\d+),(-?\d+)", geometry).groups())
    width, height = (int(v) for v in re.search(r"Geometry: (\d+)x(\d+)", geometry).groups())
    return window, x, y, width, height


def visible_windows(program):
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(program.process.pid), "--name", ""],
                          capture_output=True, text=True).stdout.split()


def close_by_click(program, display, width, height):
    """A left click on the display's figure, below its caption bar; a click that reaches it
    before it takes input is made again."""
    for _ in range(5):
        xdotool("mousemove", "--window", display, str(width // 2), str(height * 3 // 4), "click", "1")
        try:
            wait_for(lambda: display not in visible_windows(program), timeout=2, what="the display closed")
            return
        except AssertionError:
            continue
    raise AssertionError("the display did not close at a click")


class FloatingDisplayUnderX11(unittest.TestCase):
    def setUp(self):
        wm = WindowManager()
        self.addCleanup(wm.close)

    def run_at(self, scale):
        program = RunningProgram(SETTINGS, environment={"QT_SCALE_FACTOR": str(scale)})
        self.addCleanup(program.close)
        window = program.find("dialog", TITLE)
        for opening in range(OPENINGS):
            program.press("push button", "Start", window)
            # The window manager maps it first, then it goes where it was saved.
            display, x, y, width, height = wait_for(
                lambda: (lambda d: d if d[1:3] == (141 * scale, 159 * scale) else None)(display_window(program)),
                what=f"opening {opening} where it was saved")
            # A click on the figure, below the caption bar, closes it.
            close_by_click(program, display, width, height)
            program.press("push button", "Stop", window)
            program.find("push button", "Start", window)
            self.assertEqual(ini_value(program.read("linkmeter.INI"), "GENERAL", "IconPos"), ICON_POS,
                             f"after opening {opening}")

        # Moved by its caption bar through the window manager, it is saved where it went.
        program.press("push button", "Start", window)
        display, x, y, width, height = wait_for(
            lambda: (lambda d: d if d[1:3] == (141 * scale, 159 * scale) else None)(display_window(program)),
            what="the last opening where it was saved")
        xdotool("mousemove", "--window", display, str(width // 2), str(4 * scale), "mousedown", "1")
        xdotool("mousemove_relative", "--sync", "60", "40")
        xdotool("mousemove_relative", "--sync", "40", "20", "mouseup", "1")
        moved = wait_for(lambda: (lambda d: d if d[1:3] != (x, y) else None)(display_window(program)),
                         what="the display moved")
        close_by_click(program, display, width, height)
        wait_for(lambda: ini_value(program.read("linkmeter.INI"), "GENERAL", "IconPos") != ICON_POS,
                 what="the new place saved")
        self.assertEqual(ini_value(program.read("linkmeter.INI"), "GENERAL", "IconPos"),
                         f"{moved[1] // scale},{moved[2] // scale}")

    def test_opened_and_closed_twenty_times_at_1x_it_keeps_its_place(self):
        self.run_at(1)

    def test_opened_and_closed_twenty_times_at_2x_it_keeps_its_place(self):
        self.run_at(2)


class WindowsUnderWayland(unittest.TestCase):
    def setUp(self):
        runtime = tempfile.mkdtemp(prefix="linkmeter-wayland-")
        self.addCleanup(shutil.rmtree, runtime, ignore_errors=True)
        os.chmod(runtime, 0o700)
        env = dict(os.environ, XDG_RUNTIME_DIR=runtime)
        weston = subprocess.Popen(["weston", "--backend=headless-backend.so", "--socket=linkmeter-test",
                                   "--idle-time=0"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: (weston.terminate(), weston.wait()))
        wait_for(lambda: os.path.exists(os.path.join(runtime, "linkmeter-test")), what="the compositor")
        self.environment = {"QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": "linkmeter-test",
                            "XDG_RUNTIME_DIR": runtime}
        # Under the sanitizers: Qt's Wayland plugins keep what they allocate until exit, and only
        # a full unwind names their libraries for the suppressions (tests/lsan.supp).
        if "ASAN_OPTIONS" in os.environ:
            self.environment["ASAN_OPTIONS"] = os.environ["ASAN_OPTIONS"] + ":fast_unwind_on_malloc=0"

    def test_the_stored_places_stay(self):
        program = RunningProgram(SETTINGS, environment=self.environment)
        self.addCleanup(program.close)
        window = program.find("dialog", TITLE)
        program.press("push button", "Start", window)
        wait_for(lambda: any(child is not None and child.name == "Today" for child in program.app),
                 what="the floating display")
        # Ended from outside with the display open: it closes and everything is saved.
        program.process.send_signal(signal.SIGTERM)
        self.assertEqual(program.finish(), 0)
        settings = program.read("linkmeter.INI")
        self.assertEqual(ini_value(settings, "GENERAL", "IconPos"), ICON_POS)
        self.assertEqual(ini_value(settings, "GENERAL", "WinPos").split(",")[:2], WIN_POS.split(",")[:2])


if __name__ == "__main__":
    unittest.main()
