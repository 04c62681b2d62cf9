# SPDX-License-Identifier: GPL-3.0-or-later
"""What every test of the real program needs, whatever drives it: polling for a condition and
reading a settings file's text. Nothing here needs the accessibility bus."""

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
