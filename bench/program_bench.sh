#!/usr/bin/env bash
# Whole-program figures of the real executable beside a bare Qt window (bench/FloorWindow.cpp),
# both offscreen and built alike: time from exec to the first window shown, CPU idle and with
# the figure changing every second, and peak resident memory. Each figure is printed for both
# as the median of several runs, with the median of the runs' ratios; the CPU phases of both
# run side by side, and each start of the program is followed by one of the floor, so that a
# busy machine slows both alike.
#   bench/program_bench.sh [path/to/linkmeter]   (by default the one built here)
# Environment:
#   LINKMETER_BENCH_BUILD    build folder, configured and built here (default build-bench)
#   LINKMETER_BENCH_RUNS     CPU and memory runs (default 5)
#   LINKMETER_BENCH_SECONDS  length of each CPU phase in seconds (default 15)
#   LINKMETER_BENCH_STARTS   start-up runs of each program (default 41)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${LINKMETER_BENCH_BUILD:-build-bench}
runs=${LINKMETER_BENCH_RUNS:-5}
seconds=${LINKMETER_BENCH_SECONDS:-15}
starts=${LINKMETER_BENCH_STARTS:-41}
settle=2

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLINKMETER_BENCH=ON -DLINKMETER_TESTS=OFF >/dev/null
cmake --build "$build" --target linkmeter floor_window start_clock >/dev/null
program=${1:-$build/app/linkmeter}
floor="$build/bench/floor_window"
clock="$build/bench/start_clock"

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

cp "$program" "$work/linkmeter"
settings() {
  printf '[GENERAL]\nVersion=3.0\nNumEntries=1\nMode=0\nPort=1\nCarrierMode=1\nCDExit=0\nMinimized=0\nShowSummary=0\n[CONNECT1]\nTitle=Bench\n' \
    >"$work/linkmeter.INI"
}
source bench/carrier.sh
carrier_port_file "$work/ioport"
marker="$work/floor-shown"
touch "$marker"

mkdir -m 700 "$work/runtime"
export QT_QPA_PLATFORM=offscreen LINKMETER_IOPORT_DEVICE="$carrier_port" XDG_RUNTIME_DIR="$work/runtime"
# What the programs print (the offscreen platform's notes) goes here, not between the figures.
exec 3>&2 2>"$work/programs.log"

# Nanoseconds on a CPU, summed over the process's threads.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f", s }'; }
peak_kb() { awk '/VmHWM/ { print $2 }' "/proc/$1/status"; }
libraries() { awk '$6 ~ /\.so/ { print $6 }' "/proc/$1/maps" | sort -u | wc -l; }
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

results="$work/results"
: >"$results"
round=0  # pairs the figures of both programs taken at the same time
record() { echo "$1 $2 $round $3" >>"$results"; }  # figure, program, round, value

# 1. Start-up: from the spawn to the first carrier read, which the program makes once its window
#    is shown, and to the floor's marker, opened at that point. bench/StartClock.cpp sees the
#    open through inotify, so neither program is traced or slowed while it starts.
timed_start() {  # name, file opened once shown, command...
  local name=$1 ms
  shift
  if ms=$("$clock" "$@"); then record start "$name" "$ms"; else echo "start $round of $name: no window seen" >&3; fi
}
for round in $(seq "$starts"); do
  settings
  timed_start linkmeter "$carrier_port" "$work/linkmeter" 1
  timed_start floor "$marker" "$floor" "$marker"
done

# 2. CPU idle (detection armed, no carrier) and during a session, both programs side by side;
#    then their peak resident memory.
for run in $(seq "$runs"); do
  round=$run
  settings
  set_carrier down
  "$work/linkmeter" 1 &
  lm=$!
  "$floor" "$marker" &
  fl=$!
  pids=("$lm" "$fl")
  sleep "$settle"
  for phase in idle session; do
    if [ "$phase" = session ]; then
      set_carrier up
      kill -USR1 "$fl"
      sleep "$settle"
    fi
    lm_before=$(cpu_ns "$lm")
    fl_before=$(cpu_ns "$fl")
    sleep "$seconds"
    lm_after=$(cpu_ns "$lm")
    fl_after=$(cpu_ns "$fl")
    # Percent of one core.
    record "cpu-$phase" linkmeter "$(awk -v a="$lm_before" -v b="$lm_after" -v s="$seconds" 'BEGIN { printf "%.5f", (b - a) / s / 1e7 }')"
    record "cpu-$phase" floor "$(awk -v a="$fl_before" -v b="$fl_after" -v s="$seconds" 'BEGIN { printf "%.5f", (b - a) / s / 1e7 }')"
  done
  set_carrier down
  sleep "$settle"
  record rss linkmeter "$(awk -v k="$(peak_kb "$lm")" 'BEGIN { printf "%.2f", k / 1024 }')"
  record rss floor "$(awk -v k="$(peak_kb "$fl")" 'BEGIN { printf "%.2f", k / 1024 }')"
  record libraries linkmeter "$(libraries "$lm")"
  record libraries floor "$(libraries "$fl")"
  kill -TERM "$lm"
  wait "$lm" && status=0 || status=$?
  [ "$status" -eq 0 ] || echo "run $run: the program ended with status $status after SIGTERM" >&3
  kill "$fl" 2>/dev/null || true
  wait "$fl" 2>/dev/null || true
  pids=()
  echo "run $run of $runs done" >&3
done

row() {  # figure, label, unit
  local lm fl ratio
  lm=$(awk -v f="$1" '$1 == f && $2 == "linkmeter" { print $4 }' "$results" | median)
  fl=$(awk -v f="$1" '$1 == f && $2 == "floor" { print $4 }' "$results" | median)
  [ -n "$lm" ] && [ -n "$fl" ] || return 0
  ratio=$(awk -v f="$1" '$1 == f { v[$2, $3] = $4; r[$3] = 1 }
                         END { for (k in r) if (v["floor", k] > 0 && (("linkmeter", k) in v)) print v["linkmeter", k] / v["floor", k] }' \
            "$results" | median)
  awk -v l="$2" -v u="$3" -v a="$lm" -v b="$fl" -v r="$ratio" \
    'BEGIN { printf "%-34s %12.4g %12.4g %-3s %7s\n", l, a, b, u, (r != "" ? sprintf("%.2fx", r) : "-") }'
}
echo
printf "%-34s %12s %12s %-3s %7s\n" "median of $runs runs ($starts starts)" linkmeter floor "" ratio
echo "(ratio: the median of the ratios of figures taken side by side)"
row start "exec to window shown" ms
row cpu-idle "CPU idle, $seconds s" "%"
row cpu-session "CPU, figure changing, $seconds s" "%"
row rss "peak resident memory (VmHWM)" MB
row libraries "shared libraries mapped" ""
