#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command inside a desktop of its own: an X server (Xvfb), a session bus and the
# accessibility bus, all made here and ended with the command.
set -euo pipefail

xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT

# Xvfb picks a free display and writes its number to the descriptor it is given.
exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 10 display_number <&"$display_fd"
export DISPLAY=":$display_number"

launcher=""
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$candidate" ] && launcher=$candidate && break
done
[ -n "$launcher" ] || { echo "no accessibility bus launcher (package at-spi2-core)" >&2; exit 1; }

export LINKMETER_ATSPI_LAUNCHER=$launcher
# Not exec'd: the trap must still end the X server when the command is done.
dbus-run-session -- bash -c '"$LINKMETER_ATSPI_LAUNCHER" --launch-immediately & exec "$@"' desktop "$@" \
  2> >(grep -v "Failed to set fd limit" >&2)
