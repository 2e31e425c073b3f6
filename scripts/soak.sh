#!/usr/bin/env bash
# A day of service through the screen models with kitchen tickets to the virtual printer and a
# fiscal receipt per order; prints the resident memory after a warm-up and at the end.
#   scripts/soak.sh [ORDERS]     (default 5000)
set -euo pipefail
cd "$(dirname "$0")/.."
orders=${1:-5000}
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target velmora_zi_de_serviciu velmora_imprimanta_virtuala
work=$(mktemp -d)
printer_pid=
cleanup() {
    [[ -n $printer_pid ]] && kill "$printer_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
build/release/tools/velmora_imprimanta_virtuala --port 0 --quiet >"$work/printer.log" 2>&1 &
printer_pid=$!
for _ in $(seq 50); do
    port=$(grep -o -m1 '127\.0\.0\.1:[0-9]\+' "$work/printer.log" || true)
    [[ -n $port ]] && break
    sleep 0.1
done
[[ -n $port ]] || { echo "the virtual printer did not start" >&2; cat "$work/printer.log" >&2; exit 1; }
TIMEFORMAT='wall time: %R s'
time build/release/tools/velmora_zi_de_serviciu --orders "$orders" --printer "$port"
echo "kitchen tickets received: $(grep -c '^=== job' "$work/printer.log" || true)"
