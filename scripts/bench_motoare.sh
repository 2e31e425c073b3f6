#!/usr/bin/env bash
# Times the product tap and the tables overview on SQLite and on PostgreSQL over its Unix socket
# and over loopback TCP, in one run of bench/motoare.cpp (release build), against a throw-away
# cluster that listens on both and is removed at the end.
#
#   scripts/bench_motoare.sh [PORT]   PORT on 127.0.0.1, default 55432
set -euo pipefail
cd "$(dirname "$0")/.."
port=${1:-55432}
cmake --preset release >/dev/null
cmake --build --preset release --target bench_motoare
dir=$(mktemp -d "${TMPDIR:-/tmp}/velmora-bench-pg.XXXXXX")
trap 'scripts/pg_cluster.sh stop "$dir/cluster"; rmdir "$dir" 2>/dev/null || true' EXIT
VELMORA_BENCH_PG_SOCKET=$(scripts/pg_cluster.sh start "$dir/cluster" "$port")
VELMORA_BENCH_PG_TCP="postgresql://postgres@127.0.0.1:$port/postgres"
export VELMORA_BENCH_PG_SOCKET VELMORA_BENCH_PG_TCP
build/release/bench/bench_motoare --benchmark_counters_tabular=true "${@:2}"
