#!/usr/bin/env bash
# Runs clang-tidy (checks in .clang-tidy) on the C++ files of src/ changed since a base (default:
# main), or on every file of src/ with --all. Needs the compile database of a configured preset:
#   cmake --preset asan
#   scripts/clang-tidy.sh [--all] [BASE]
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/asan
if [[ ! -f $build/compile_commands.json ]]; then
    echo "configure first: cmake --preset asan" >&2
    exit 2
fi
if [[ ${1:-} == --all ]]; then
    mapfile -t files < <(git ls-files 'src/*.cpp')
else
    base=${1:-main}
    mapfile -t files < <(git diff --name-only --diff-filter=d "$base" -- 'src/*.cpp' 'src/*.h' |
                             sed 's/\.h$/.cpp/' | sort -u | while read -r f; do [[ -f $f ]] && echo "$f"; done)
fi
if [[ ${#files[@]} -eq 0 ]]; then
    echo "no C++ file of src/ changed"
    exit 0
fi
# The generated moc and resource files are Qt's own; the headers of src/ are checked through the
# files that include them.
printf '%s\n' "${files[@]}" | xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet
