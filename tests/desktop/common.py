# SPDX-License-Identifier: GPL-3.0-or-later
"""What every test of the real program needs, whatever drives it: polling for a condition and
reading a settings file's text, and the processes a test starts. Nothing here needs the
accessibility bus."""

import subprocess
import time

WAIT_TIMEOUT_S = 10
POLL_S = 0.05


def wait_for(condition, timeout=WAIT_TIMEOUT_S, what="condition"):
    """Polls until condition() gives a true value, and returns it."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(POLL_S)


def ini_value(text, section, key):
    """The value of key in section of a settings file's text, or None."""
    current = None
    for line in text.splitlines():
        if line.startswith("[") and "]" in line:
            current = line[1:line.index("]")]
        elif current == section and line.split("=", 1)[0] == key:
            return line.split("=", 1)[1]
    return None


class Processes:
    """The processes a test started, stopped newest first when it ends."""

    def __init__(self):
        self.started = []

    def add(self, process):
        self.started.append(process)
        return process

    def spawn(self, command, env=None):
        """Starts command with its standard output readable and its errors dropped."""
        return self.add(subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                         stdin=subprocess.DEVNULL, text=True, env=env))

    def stop(self):
        for process in reversed(self.started):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
            if process.stdout:
                process.stdout.close()
