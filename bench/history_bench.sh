#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Whole-process figures of the history's commands beside the plain tools doing the same sums:
#   - import of a one-line log of N records, beside awk adding up their session times and
#     beside the sqlite3 shell copying the same rows from one history file into a new one;
#   - report --by month over the N sessions, beside the sqlite3 shell running the same GROUP BY
#     on the same file and beside awk adding the log's sessions up by month;
#   - the report's peak memory over N/10, N and 10 N sessions (it streams rows: flat);
#   - the import's time and peak memory for a sparse log of 1 GB.
# Each figure is the median of several runs (seconds, and peak resident memory in KB).
#   bench/history_bench.sh
# Environment:
#   LINKMETER_BENCH_BUILD    build folder, configured and built here (default build-bench)
#   LINKMETER_BENCH_RUNS     runs of each command (default 5)
#   LINKMETER_BENCH_RECORDS  N (default 100000)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${LINKMETER_BENCH_BUILD:-build-bench}
runs=${LINKMETER_BENCH_RUNS:-5}
records=${LINKMETER_BENCH_RECORDS:-100000}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLINKMETER_BENCH=ON -DLINKMETER_TESTS=OFF >/dev/null
cmake --build "$build" --target history_command history_log_generator >/dev/null
command="$PWD/$build/bench/history_command"
generator="$PWD/$build/bench/history_log_generator"
command -v sqlite3 >/dev/null || { echo "no sqlite3 shell (package sqlite3)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# measure NAME PREPARE COMMAND...: PREPARE runs before each run, untimed.
measure() {
  local name=$1 prepare=$2; shift 2
  local seconds=() memory=()
  for _ in $(seq "$runs"); do
    eval "$prepare"
    /usr/bin/time -f '%e %M' -o time.txt "$@" >/dev/null 2>&1
    read -r s m < time.txt
    seconds+=("$s"); memory+=("$m")
  done
  local ms mm
  ms=$(printf '%s\n' "${seconds[@]}" | sort -g | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }')
  mm=$(printf '%s\n' "${memory[@]}" | sort -g | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }')
  printf '%-44s %8s s %9s KB\n' "$name" "$ms" "$mm"
}

month_sql="SELECT strftime('%Y-%m', start_ms / 1000, 'unixepoch', 'localtime') AS month, sum(session_tenths),
  sum(prime_tenths), sum(session_tenths - prime_tenths), sum(billed_tenths), count(*), max(session_tenths),
  avg(session_tenths) FROM sessions GROUP BY month ORDER BY month"
# The one-line layout: the date is field 2 (mm/dd/yy), the session time field 4, prime field 6.
awk_sum='{ split($4, t, ":"); s += t[1] * 3600 + t[2] * 60 + t[3] } END { print s }'
awk_month='{ split($4, t, ":"); split($6, p, ":"); m = substr($2, 7, 2) "-" substr($2, 1, 2)
  s[m] += t[1] * 3600 + t[2] * 60 + t[3]; q[m] += p[1] * 3600 + p[2] * 60 + p[3]; n[m]++ }
  END { for (k in s) print k, s[k], q[k], n[k] }'

"$generator" "$records" > log.txt
measure "import of $records one-line records" 'rm -f h.db h.db-wal h.db-shm' \
  "$command" --history h.db history import log.txt
measure "awk adding up their session times" ':' awk "$awk_sum" log.txt
# The floor the import stands on: SQLite itself writing the same rows into the same schema,
# in one statement, with the journal and sync settings the import uses.
schema=$(sqlite3 h.db .schema)
measure "sqlite3 shell copying the same rows in" \
  'rm -f c.db c.db-wal c.db-shm; sqlite3 c.db "PRAGMA journal_mode=WAL" "$schema" >/dev/null' \
  sqlite3 c.db "PRAGMA synchronous=NORMAL" "ATTACH 'h.db' AS s" "INSERT INTO main.sessions SELECT * FROM s.sessions"
measure "report --by month over $records sessions" ':' "$command" --history h.db report --by month
measure "sqlite3 shell, the same GROUP BY" ':' sqlite3 h.db "$month_sql"
measure "awk adding the log up by month" ':' awk "$awk_month" log.txt

for n in $((records / 10)) $((records * 10)); do
  "$generator" "$n" > log-$n.txt
  "$command" --history h-$n.db history import log-$n.txt >/dev/null
  measure "report --by month over $n sessions" ':' "$command" --history h-$n.db report --by month
  rm -f log-$n.txt
done

head -c 4096 log.txt > sparse.log
truncate -s 1G sparse.log
measure "import of a sparse log of 1 GB" 'rm -f s.db s.db-wal s.db-shm' \
  "$command" --history s.db history import sparse.log
