#!/usr/bin/env bash
# Builds Velmora with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
# Fails when a test fails or when no test ran.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$(nproc)"
# The PostgreSQL half of the store's tests runs against a throw-away cluster, stopped on the way
# out whatever happens.
pg_dir=$(mktemp -d "${TMPDIR:-/tmp}/velmora-pg.XXXXXX")
trap 'scripts/pg_cluster.sh stop "$pg_dir/cluster"; rmdir "$pg_dir" 2>/dev/null || true' EXIT
VELMORA_TEST_PG=$(scripts/pg_cluster.sh start "$pg_dir/cluster")
export VELMORA_TEST_PG
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
ctest --preset asan -j "$(nproc)" "$@"
