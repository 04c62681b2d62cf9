# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program in a real window, driven through the accessibility bus by role and name."""

import os
import shutil
import subprocess
import tempfile
import unittest

import pyatspi

# ini_value and wait_for are the tests' too: they import them from here with the rest of the harness.
from common import WAIT_TIMEOUT_S, ini_value, wait_for  # noqa: F401

START_TIMEOUT_S = 15


def shown_value(node):
    """What a figure shows: its accessible value or description, else its text."""
    try:
        value = node.queryValue()
        if value.currentValue or value.text:
            return value.text
    except (NotImplementedError, AttributeError):
        pass
    if node.description:
        return node.description
    try:
        text = node.queryText()
        return text.getText(0, -1)
    except NotImplementedError:
        return ""


def act(control, *names):
    """Runs the first of the control's actions that has one of these names."""
    action = control.queryAction()
    for i in range(action.nActions):
        if action.getName(i).lower() in names:
            action.doAction(i)
            return
    raise AssertionError(f"'{control.name}' has none of the actions {names}")


def parse_duration(text):
    hours, minutes, seconds = (int(part) for part in text.split(":"))
    return (hours * 60 + minutes) * 60 + seconds


class RunningProgram:
    """A copy of the program in a private directory (or in the folder of that name below it),
    with its own settings file; environment holds variables to add to the program's own (a
    scale factor, another platform)."""

    def __init__(self, settings_text, arguments=(), environment=None, folder="", prepare=None):
        self.root = tempfile.mkdtemp(prefix="linkmeter-desktop-")
        self.dir = os.path.join(self.root, folder)
        os.makedirs(self.dir, exist_ok=True)
        self.executable = os.path.join(self.dir, "linkmeter")
        shutil.copy(os.environ["LINKMETER_EXECUTABLE"], self.executable)
        self.write("linkmeter.INI", settings_text)
        # Whatever else the directory must hold before the start.
        if prepare:
            prepare(self)
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
        env.pop("QT_QPA_PLATFORM", None)
        env.update(environment or {})
        self.process = subprocess.Popen([self.executable, *arguments], cwd=self.dir, env=env)
        self.app = wait_for(self._find_app, START_TIMEOUT_S, "the program on the accessibility bus")

    def _find_app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is None:
                continue
            try:
                if app.get_process_id() == self.process.pid and app.childCount > 0:
                    return app
            except Exception:
                continue
        return None

    def path(self, name):
        return os.path.join(self.dir, name)

    def write(self, name, text):
        with open(self.path(name), "w", newline="") as f:
            f.write(text)

    def read(self, name):
        try:
            with open(self.path(name), newline="") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def find(self, role, name, within=None):
        """The first control of that role and accessible name, waited for."""
        root = within or self.app

        def search():
            return pyatspi.findDescendant(
                root, lambda n: n is not None and n.getRoleName() == role and n.name == name)

        return wait_for(search, what=f"{role} '{name}'")

    def press(self, role, name, within=None):
        control = self.find(role, name, within)
        action = control.queryAction()
        for i in range(action.nActions):
            if action.getName(i) in ("press", "click", "Press", "SetFocus") or i == action.nActions - 1:
                action.doAction(i)
                return control
        raise AssertionError(f"{role} '{name}' has no action")

    def finish(self, timeout=WAIT_TIMEOUT_S):
        """Waits for the program to end by itself; returns its exit status."""
        return self.process.wait(timeout)

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.root, ignore_errors=True)


if __name__ == "__main__":
    unittest.main()
