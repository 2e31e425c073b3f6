#!/usr/bin/env bash
# Checks the formatting, builds Velmora with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test, then builds with ThreadSanitizer and runs the tests that exercise threads and
# several terminals. Fails when a check or a test fails or when no test ran.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
started=$(date +%s)

# Formatting, as a reviewer would check it: every tracked C++ source through the repository's
# .clang-format.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror

cmake --preset asan >/dev/null
cmake --build --preset asan -j "$(nproc)"
# The PostgreSQL half of the tests runs against a throw-away cluster, stopped on the way out
# whatever happens.
pg_dir=$(mktemp -d "${TMPDIR:-/tmp}/velmora-pg.XXXXXX")
trap 'scripts/pg_cluster.sh stop "$pg_dir/cluster"; rmdir "$pg_dir" 2>/dev/null || true' EXIT
VELMORA_TEST_PG=$(scripts/pg_cluster.sh start "$pg_dir/cluster")
export VELMORA_TEST_PG
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
ctest --preset asan -j "$(nproc)" "$@"

# The concurrency tests once more under ThreadSanitizer (the preset's filter names them).
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$(nproc)" --target velmora_core_tests velmora_gui_tests
ctest --preset tsan -j "$(nproc)"
echo "scripts/test.sh: $(($(date +%s) - started)) s"
