#!/usr/bin/env bash
# The long abrupt-restart run: three terminal processes serve tables on a PostgreSQL server of
# their own while it is restarted with `pg_ctl restart -m immediate` RESTARTS times (40 by
# default), each waiter tapping again after an error unless the screen said the piece was added
# (or taken off) after all. Prints the restarts, the orders and taps, what the lost answers turned
# out to be, and the pieces doubled or lost; fails when any were.
#
#     scripts/abrupt_restarts.sh [RESTARTS]
#
# VELMORA_RESTARTS_SEED repeats a run with the seed it printed; VELMORA_PRESET picks the build
# (asan by default).
set -euo pipefail
cd "$(dirname "$0")/.."
restarts="${1:-40}"
preset="${VELMORA_PRESET:-asan}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target velmora_core_tests velmora_terminal -j2 >/dev/null
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}"

log="$(mktemp)"
trap 'rm -f "$log"' EXIT
status=0
VELMORA_RESTARTS="$restarts" "build/$preset/tests/velmora_core_tests" \
    --gtest_filter='RepornireBrusca.*' >"$log" 2>&1 || status=$?
grep -E '^(abrupt-restarts|given up)' "$log" || true
if [ "$status" -ne 0 ]; then
    echo
    grep -E '^\[  (FAILED|PASSED|SKIPPED) ' "$log" || tail -20 "$log"
fi
exit "$status"
