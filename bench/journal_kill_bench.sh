#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Seconds of a session lost to SIGKILL with the real executable: 20 sessions, each killed at a
# random moment, then counted again by the next start. Automatic mode on COM1 through a file
# standing in for /dev/port. The journal period is the program's minute unless
# LINKMETER_JOURNAL_PERIOD_MS shortens it (the kill points then lie within three periods).
#   bench/journal_kill_bench.sh [path/to/linkmeter]
set -euo pipefail
cd "$(dirname "$0")/.."

program=${1:-build/app/linkmeter}
period_ms=${LINKMETER_JOURNAL_PERIOD_MS:-60000}
kills=${LINKMETER_BENCH_KILLS:-20}
[ -x "$program" ] || { echo "no executable at $program (build the linkmeter target first)" >&2; exit 1; }

work=$(mktemp -d)
pid=""
cleanup() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cp "$program" "$work/linkmeter"
source bench/carrier.sh
carrier_port_file "$work/ioport"
export QT_QPA_PLATFORM=offscreen LINKMETER_IOPORT_DEVICE="$carrier_port" LINKMETER_JOURNAL_PERIOD_MS="$period_ms"
now() { date +%s.%N; }
total_time() { sed -n '/^\[CONNECT1\]/,/^\[/s/^TotalTime=\([0-9]*\).*/\1/p' "$work/linkmeter.INI" | head -n1; }
wait_for() {  # wait_for SECONDS COMMAND...
  local until=$(( $(date +%s) + $1 )); shift
  until "$@"; do [ "$(date +%s)" -lt "$until" ] || return 1; sleep 0.02; done
}
journal_there() { compgen -G "$work/linkmeter.INI.*.journal" > /dev/null; }
journal_gone() { ! journal_there; }

lost_all=()
for i in $(seq 1 "$kills"); do
  printf '[GENERAL]\r\nVersion=3.0\r\nNumEntries=1\r\nMode=0\r\nPort=1\r\nCarrierMode=1\r\nCDExit=0\r\nShowSummary=0\r\nLogFile=0\r\n[CONNECT1]\r\nTitle=Provider\r\n' > "$work/linkmeter.INI"
  set_carrier up
  (cd "$work" && exec ./linkmeter 1) & pid=$!
  wait_for 20 journal_there || { echo "no session started" >&2; exit 1; }
  started=$(now)
  sleep "$(awk -v p="$period_ms" -v r="$RANDOM" 'BEGIN { printf "%.3f", 1 + r / 32767 * (3 * p / 1000 - 1) }')"
  kill -9 "$pid"; killed=$(now); wait "$pid" 2>/dev/null || true
  set_carrier down
  (cd "$work" && exec ./linkmeter) & pid=$!
  wait_for 20 journal_gone || { echo "the journal stayed" >&2; exit 1; }
  sleep 0.5
  kill -TERM "$pid"; wait "$pid" 2>/dev/null || true; pid=""
  counted=$(total_time)
  lost=$(awk -v a="$started" -v b="$killed" -v c="${counted:-0}" 'BEGIN { printf "%.1f", b - a - c }')
  lost_all+=("$lost")
  printf 'kill %2d: session %.1f s, counted %s s, lost %s s\n' "$i" "$(awk -v a="$started" -v b="$killed" 'BEGIN { print b - a }')" "${counted:-0}" "$lost"
done
printf '%s\n' "${lost_all[@]}" | awk -v p="$period_ms" '{ s += $1; if ($1 > m) m = $1 } END { printf "period %d ms: %d kills, mean %.1f s lost, max %.1f s\n", p, NR, s / NR, m }'
