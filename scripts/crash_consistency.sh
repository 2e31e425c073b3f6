#!/usr/bin/env bash
# The long crash-consistency run: a worker process cashes orders (whole, a divided bill's parts
# one by one, or one receipt in several shares), stores goods receipts, adjusts stock, upgrades an
# older database (copy, then migrations) or keeps kitchen tickets that its print worker sends, and
# is killed with SIGKILL at random moments, KILLS times per operation (200 by default); after each
# kill a fresh host checks the database, the fiscal folder and the printers and retries the step
# that was cut short. Prints, per operation, the kills, the inconsistencies found, the receipts
# written twice and the kitchen tickets printed twice; fails when any were found.
#
#     scripts/crash_consistency.sh [KILLS [TESTS]]
#
# TESTS, a test filter, runs some operations only, e.g. 'CrashConsistency.Part*'.
#
# VELMORA_CRASH_SEED repeats a run with the seed it printed; VELMORA_PRESET picks the build
# (asan by default).
set -euo pipefail
cd "$(dirname "$0")/.."
kills="${1:-200}"
tests="${2:-CrashConsistency.*:UpgradeCrash.*}"
preset="${VELMORA_PRESET:-asan}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target velmora_core_tests velmora_crash_worker -j2 >/dev/null
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}"

log="$(mktemp)"
trap 'rm -f "$log"' EXIT
status=0
VELMORA_CRASH_KILLS="$kills" "build/$preset/tests/velmora_core_tests" \
    --gtest_filter="$tests" >"$log" 2>&1 || status=$?
grep -E '^inconsistency' "$log" | head -50 || true
echo
echo "kills per operation: $kills"
grep -E '^crash-consistency ([a-z-]+: [0-9]+ kills|[a-z-]+ (tickets|receipts):)' "$log" |
    sed 's/^crash-consistency /  /'
if [ "$status" -ne 0 ]; then
    echo
    grep -E '^\[  (FAILED|PASSED) ' "$log" || tail -20 "$log"
fi
exit "$status"
