#!/usr/bin/env bash
# Fuzzes every target of fuzz/ with libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer:
#   scripts/fuzz.sh [SECONDS_PER_TARGET]     each target for that long (default 60)
#   scripts/fuzz.sh -runs=N                  each target for N executions
#   FUZZ_TARGETS="fuzz_formate fuzz_bonuri" scripts/fuzz.sh 30    only those targets
# Installs clang and its runtime libraries when missing, configures and builds the fuzz preset
# (build/fuzz), then runs the targets one after another on one core. Each starts from its seed
# corpus (fuzz/corpus/<target>, never written to) and the work corpus build/fuzz/corpus-work/<target>,
# into which new interesting inputs are merged. Crashes, leaks and broken rules land in
# build/fuzz/findings/<target>/. Prints a table of executions, seconds and findings per target and
# fails when any target had a finding.
set -euo pipefail
cd "$(dirname "$0")/.."

limit=(-max_total_time="${1:-60}")
if [[ ${1:-} == -runs=* ]]; then
    limit=("$1")
fi

scripts/install-deps.sh
fuzz_packages=(clang libclang-rt-14-dev)
missing=()
for p in "${fuzz_packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    as_root=()
    [ "$(id -u)" -ne 0 ] && as_root=(sudo)
    echo "Installing: ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
fi

if [[ -n ${FUZZ_TARGETS:-} ]]; then
    read -r -a targets <<<"$FUZZ_TARGETS"
else
    targets=()
    for source in fuzz/fuzz_*.cpp; do
        targets+=("$(basename "$source" .cpp)")
    done
fi

cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "${targets[@]}" -j 2

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
report=build/fuzz/report.txt
printf '%-20s %14s %9s %9s\n' target executions seconds findings >"$report"
failed=0
for target in "${targets[@]}"; do
    work=build/fuzz/corpus-work/$target
    findings=build/fuzz/findings/$target
    log=build/fuzz/logs/$target.log
    mkdir -p "$work" "$findings" "$(dirname "$log")"
    dictionary=()
    [[ -f fuzz/dict/$target.dict ]] && dictionary=(-dict="fuzz/dict/$target.dict")
    echo "== $target (${limit[*]})"
    start=$(date +%s)
    touch "$log.start"  # findings of earlier runs stay in the folder but are not counted
    status=0
    # New inputs go to the work corpus; the seed corpus in the repository is only read.
    "build/fuzz/fuzz/$target" "$work" "fuzz/corpus/$target" "${limit[@]}" "${dictionary[@]}" \
        -max_len=1024 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$findings/" >"$log" 2>&1 || status=$?
    seconds=$(($(date +%s) - start))
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    found=$(find "$findings" -type f -newer "$log.start" | wc -l)
    if [[ $status -ne 0 && $found -eq 0 ]]; then
        found=1  # stopped without leaving an input behind: still a finding, see the log
    fi
    [[ $found -ne 0 ]] && failed=1
    printf '%-20s %14s %9s %9s\n' "$target" "${executions:-?}" "$seconds" "$found" | tee -a "$report"
    # Keep the work corpus small: only the inputs that add coverage.
    merged=$work.merged
    rm -rf "$merged" && mkdir -p "$merged"
    "build/fuzz/fuzz/$target" -merge=1 "$merged" "$work" -max_len=1024 -timeout=10 \
        >>"$log" 2>&1 && rm -rf "$work" && mv "$merged" "$work"
done
echo
cat "$report"
echo "logs: build/fuzz/logs/, findings: build/fuzz/findings/, work corpus: build/fuzz/corpus-work/"
exit $failed
