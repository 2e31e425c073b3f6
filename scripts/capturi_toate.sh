#!/bin/sh
# Draws every screen off screen, on a throw-away database with demo data, at 1280x800 and at the
# minimum 1024x700, and the view tests' own pictures, into one folder; two such folders made before
# and after a change are compared with `cmp` (the pictures are written byte for byte the same when
# nothing drawn changed).
#   scripts/capturi_toate.sh BUILD_DIR FOLDER
set -eu
build=$1
folder=$2
mkdir -p "$folder"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for ecran in mese comanda admin gestiune rapoarte; do
    for marime in 1280x800 1024x700; do
        XDG_CONFIG_HOME="$tmp/config" "$build/velmora" --screenshot "$folder/$ecran-$marime.png" \
            --screen "$ecran" --size "$marime" 2>/dev/null
    done
done
XDG_CONFIG_HOME="$tmp/config" VELMORA_CAPTURI="$folder" QT_QPA_PLATFORM=offscreen \
    "$build/tests/velmora_gui_tests" >/dev/null 2>&1
ls "$folder" | wc -l
