#!/usr/bin/env bash
# Whole-program figures of the real executable, offscreen, automatic mode with detection armed:
# time from start to the first carrier read and to the first tick, CPU time idle and during a
# session, and peak resident memory.
#   bench/program_bench.sh [path/to/linkmeter]     (LINKMETER_BENCH_SECONDS: 60 by default)
set -euo pipefail
cd "$(dirname "$0")/.."

program=${1:-build/app/linkmeter}
seconds=${LINKMETER_BENCH_SECONDS:-60}
settle=2
[ -x "$program" ] || { echo "no executable at $program (build the linkmeter target first)" >&2; exit 1; }

work=$(mktemp -d)
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

cp "$program" "$work/linkmeter"
printf '[GENERAL]\nVersion=3.0\nNumEntries=1\nMode=0\nPort=1\nCarrierMode=1\nCDExit=0\nMinimized=0\nShowSummary=0\n[CONNECT1]\nTitle=Bench\n' \
  >"$work/linkmeter.INI"
# The modem status register of COM1 lies at its base address + 6, as the program reads it.
base=0x3F8
[ -r /sys/class/tty/ttyS0/port ] && base=$(cat /sys/class/tty/ttyS0/port)
offset=$((base + 6))
port="$work/ioport"
truncate -s $((offset + 1)) "$port"
set_carrier() { printf "\\x$1" | dd of="$port" bs=1 seek="$offset" conv=notrunc status=none; }

export QT_QPA_PLATFORM=offscreen LINKMETER_IOPORT_DEVICE="$port"
ticks_per_second=$(getconf CLK_TCK)

cpu_ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }
cpu_percent() {  # ticks over seconds, in percent of one core
  awk -v t="$1" -v s="$2" -v hz="$ticks_per_second" 'BEGIN { printf "%.3f", t / hz / s * 100 }'
}

# 1. Start-up: the first open of the port file is the window's first carrier lamp, the second
#    the first tick (980 ms after the timer starts). Traced, so a little slower than untraced.
if command -v strace >/dev/null; then
  trace="$work/trace"
  timeout 20 strace -f -ttt -e trace=execve,openat -o "$trace" "$work/linkmeter" 1 &
  tracer=$!
  for _ in $(seq 100); do
    opens=$(grep -c "ioport" "$trace" 2>/dev/null || true)
    [ "${opens:-0}" -ge 2 ] && break
    sleep 0.1
  done
  kill "$tracer" 2>/dev/null || true
  wait "$tracer" 2>/dev/null || true
  awk '/execve\(/ && !start { start = $2 }
       /ioport/ { n++; if (n == 1) lamp = $2; if (n == 2) tick = $2 }
       END { if (tick) printf "start to first carrier read: %.0f ms\nstart to first tick: %.0f ms\n",
                             (lamp - start) * 1000, (tick - start) * 1000 }' "$trace"
fi

# 2. Idle, then a session, in one run.
"$work/linkmeter" 1 &
pid=$!
# CPU used over the measuring time, after the program has settled into its state.
measure_cpu() {
  sleep "$settle"
  local before used
  before=$(cpu_ticks "$pid")
  sleep "$seconds"
  used=$(( $(cpu_ticks "$pid") - before ))
  echo "CPU $1: $(cpu_percent "$used" "$seconds") % of one core over $seconds s"
}
measure_cpu "idle, armed"
set_carrier 80
measure_cpu "during a session"
set_carrier 00
sleep "$settle"

echo "peak resident memory: $(awk '/VmHWM/ { printf "%.1f MB", $2 / 1024 }' "/proc/$pid/status")"
kill -TERM "$pid"
wait "$pid" && status=0 || status=$?
pid=""
echo "exit status after SIGTERM: $status"
