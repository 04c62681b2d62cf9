#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Whole-program figures of the real executable on an X server of its own (Xvfb), beside two
# floors built alike: the fair floor, a plain Qt dialog of the main window's controls, fonts and
# tick timer (bench/FairFloor.cpp), and the bare floor, a window of two labels
# (bench/FloorWindow.cpp). The program runs with the default options, on a private session bus
# where tests/dbus/fake_desktop.py stands in for the desktop's tray and notification server.
# Figures: exec to the first frame drawn (seen through X DAMAGE by bench/FirstFrame.cpp), CPU
# idle and during a session with the figures changing every second, and peak resident memory.
# Each is printed as the median and range of its runs, with the median of the ratios of figures
# taken side by side: the start-ups take turns, and the CPU phases of all three run at the same
# time, so that a busy machine slows them alike.
#   bench/program_bench.sh [path/to/linkmeter]   (by default the one built here)
# Environment:
#   LINKMETER_BENCH_BUILD    build folder, configured and built here (default build-bench)
#   LINKMETER_BENCH_RUNS     CPU and memory runs (default 5)
#   LINKMETER_BENCH_SECONDS  length of each CPU phase in seconds (default 15)
#   LINKMETER_BENCH_STARTS   start-up runs of each program (default 41)
set -euo pipefail
cd "$(dirname "$0")/.."

# What the bench needs beyond the build and the tests: the X DAMAGE client library.
scripts/deps.sh libxcb-damage0-dev

build=${LINKMETER_BENCH_BUILD:-build-bench}
runs=${LINKMETER_BENCH_RUNS:-5}
seconds=${LINKMETER_BENCH_SECONDS:-15}
starts=${LINKMETER_BENCH_STARTS:-41}
settle=2
names=(linkmeter fair bare)

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLINKMETER_BENCH=ON -DLINKMETER_TESTS=OFF >/dev/null
cmake --build "$build" --target linkmeter fair_floor floor_window first_frame >/dev/null
program=${1:-$build/app/linkmeter}
first_frame="$build/bench/first_frame"

work=$(mktemp -d)
pids=()
services=()
cleanup() {
  for p in "${pids[@]}" "${services[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

cp "$program" "$work/linkmeter"
declare -A command=([linkmeter]="$work/linkmeter" [fair]="$build/bench/fair_floor" [bare]="$build/bench/floor_window")
# The default options: the file holds the one entry and nothing else the program reads.
settings() {
  printf '[GENERAL]\nVersion=3.0\nNumEntries=1\n[CONNECT1]\nTitle=Bench\n' >"$work/linkmeter.INI"
}
# A file in the place of /dev/port, which the default carrier mode would read.
source bench/carrier.sh
carrier_port_file "$work/ioport"

wait_for_line() {  # file, what: waits up to ten seconds for a line in the file
  for _ in $(seq 100); do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  echo "$2 did not start" >&2
  exit 1
}

# The X server, the session bus and the stand-in desktop on it.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$work/display" 2>"$work/xvfb.log" &
services+=($!)
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" 2>"$work/bus.log" &
services+=($!)
wait_for_line "$work/display" Xvfb
wait_for_line "$work/bus" dbus-daemon
record="$work/desktop.jsonl"
DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus") /usr/bin/python3 tests/dbus/fake_desktop.py "$record" >"$work/desktop.out" &
services+=($!)
wait_for_line "$work/desktop.out" "The stand-in desktop"

mkdir -m 700 "$work/runtime"
# Nothing of the desktop this script runs in: its theme, style, session manager or Wayland.
unset WAYLAND_DISPLAY XDG_CURRENT_DESKTOP DESKTOP_SESSION QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE SESSION_MANAGER
DISPLAY=":$(head -n1 "$work/display")"
DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")
export DISPLAY DBUS_SESSION_BUS_ADDRESS QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" LINKMETER_IOPORT_DEVICE="$carrier_port"
# What the programs print goes here, not between the figures.
exec 3>&2 2>"$work/programs.log"

# Nanoseconds on a CPU, summed over the process's threads.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f", s }'; }
peak_kb() { awk '/VmHWM/ { print $2 }' "/proc/$1/status"; }
libraries() { awk '$6 ~ /\.so/ { print $6 }' "/proc/$1/maps" | sort -u | wc -l; }
percent() { awk -v a="$1" -v b="$2" -v s="$seconds" 'BEGIN { printf "%.5f", (b - a) / s / 1e7 }'; }  # of one core

results="$work/results"
: >"$results"
round=0  # pairs the figures of the programs taken at the same time
record() { echo "$1 $2 $round $3" >>"$results"; }  # figure, program, round, value

# 1. Start-up: from the spawn to the first frame drawn on a window the program maps. Each round
#    starts the three in turn, each round from the next one.
for round in $(seq "$starts"); do
  settings
  for i in 0 1 2; do
    name=${names[(round + i) % 3]}
    if ms=$("$first_frame" "${command[$name]}"); then record start "$name" "$ms"; else echo "start $round of $name: no frame seen" >&3; fi
  done
done

# 2. CPU idle (the window up, no session), then during a session, all three side by side; then
#    their peak resident memory. The program's session is started from its tray menu, through
#    the stand-in desktop, as a click on the desktop's tray starts it.
for run in $(seq "$runs"); do
  round=$run
  settings
  : >"$record"
  declare -A pid=()
  for name in "${names[@]}"; do
    "${command[$name]}" &
    pid[$name]=$!
  done
  pids=("${pid[@]}")
  for _ in $(seq 100); do grep -q '"item"' "$record" && break; sleep 0.1; done
  sleep "$settle"
  for phase in idle session; do
    if [ "$phase" = session ]; then
      /usr/bin/python3 bench/tray_click.py "$record" Start || echo "run $run: no session started" >&3
      kill -USR1 "${pid[fair]}" "${pid[bare]}"
      sleep "$settle"
    fi
    declare -A before=()
    for name in "${names[@]}"; do before[$name]=$(cpu_ns "${pid[$name]}"); done
    sleep "$seconds"
    for name in "${names[@]}"; do record "cpu-$phase" "$name" "$(percent "${before[$name]}" "$(cpu_ns "${pid[$name]}")")"; done
  done
  for name in "${names[@]}"; do
    record rss "$name" "$(awk -v k="$(peak_kb "${pid[$name]}")" 'BEGIN { printf "%.2f", k / 1024 }')"
    record libraries "$name" "$(libraries "${pid[$name]}")"
  done
  kill -TERM "${pid[linkmeter]}"
  wait "${pid[linkmeter]}" && status=0 || status=$?
  [ "$status" -eq 0 ] || echo "run $run: the program ended with status $status after SIGTERM" >&3
  # The session the figures were taken in was counted and saved at the end.
  total=$(sed -n '/^\[CONNECT1\]/,/^\[/s/^TotalTime=\([0-9]*\).*/\1/p' "$work/linkmeter.INI" | head -n1)
  [ "${total:-0}" -ge "$seconds" ] || echo "run $run: the program counted no session (TotalTime=${total:-})" >&3
  kill "${pid[fair]}" "${pid[bare]}" 2>/dev/null || true
  wait "${pid[fair]}" "${pid[bare]}" 2>/dev/null || true
  pids=()
  echo "run $run of $runs done" >&3
done

# The median and the range of a column of numbers, in the given printf format.
summary() {
  sort -g | awk -v f="$1" '{ v[NR] = $1 } END { if (NR == 0) exit; m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
                                                printf f " (" f "-" f ")", m, v[1], v[NR] }'
}
values() { awk -v f="$1" -v p="$2" '$1 == f && $2 == p { print $4 }' "$results"; }
ratios() {  # figure, program, floor: the program's figure over the floor's, run by run
  awk -v f="$1" -v a="$2" -v b="$3" '$1 == f { v[$2, $3] = $4; r[$3] = 1 }
    END { for (k in r) if (v[b, k] > 0 && ((a, k) in v)) print v[a, k] / v[b, k] }' "$results"
}
row() {  # figure, label, format
  local cells=()
  for name in "${names[@]}"; do cells+=("$(values "$1" "$name" | summary "$3")"); done
  [ -n "${cells[0]}" ] || return 0
  printf "%-30s %-22s %-22s %-22s %-20s %s\n" "$2" "${cells[@]}" \
    "$(ratios "$1" linkmeter fair | summary %.2f)" "$(ratios "$1" linkmeter bare | summary %.2f)"
}
echo
echo "median (range) of $starts start-ups and of $runs CPU and memory runs; the ratios: the program's figure over the floor's, run by run"
printf "%-30s %-22s %-22s %-22s %-20s %s\n" "" linkmeter "fair floor" "bare floor" "to the fair floor" "to the bare floor"
row start "exec to first frame, ms" %.1f
row cpu-idle "CPU idle, % of a core" %.4f
row cpu-session "CPU in a session, % of a core" %.4f
row rss "peak resident memory, MB" %.1f
row libraries "shared libraries mapped" %d
