#!/usr/bin/env bash
# Runs the whole test suite N times (default 3) while two busy loops keep both
# cores at full load, the way CI's machine may be when another program runs.
# A test that only passes on an idle machine fails here. For developers before
# they close their work; CI runs the suite once.
#   scripts/load-test.sh [N]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-3}
case "$runs" in '' | *[!0-9]* | 0) echo "usage: $0 [runs, at least 1]" >&2; exit 2 ;; esac

busy=()
stop_busy() {
  for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${busy[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap stop_busy EXIT
for _ in 1 2; do
  (while :; do :; done) &
  busy+=($!)
done

for run in $(seq "$runs"); do
  start=$SECONDS
  if ! "$root/scripts/test.sh"; then
    echo "load run $run of $runs: FAILED after $((SECONDS - start)) s" >&2
    exit 1
  fi
  echo "load run $run of $runs: passed in $((SECONDS - start)) s"
done
