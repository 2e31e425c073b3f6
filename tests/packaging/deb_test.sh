#!/usr/bin/env bash
# Builds the Debian package from a configured and built build folder into a temporary folder,
# checks its control fields and file list, unpacks it and runs the unpacked programs.
#   deb_test.sh CPACK BUILD_DIR VERSION
set -euo pipefail
cpack=$1
build=$2
version=$3

work=$(mktemp -d "${TMPDIR:-/tmp}/velmora-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    fail "cpack -G DEB failed"
fi
deb=$work/out/velmora_${version}_amd64.deb
[[ -f $deb ]] || fail "cpack made $(ls "$work/out"), not $(basename "$deb")"

# Control fields: the version is the one CMake's project() gives, and the dependencies were read
# from the binaries (without dpkg-shlibdeps CPack quietly leaves them out).
field() { dpkg-deb --field "$deb" "$1"; }
[[ $(field Package) == velmora ]] || fail "Package: $(field Package)"
[[ $(field Version) == "$version" ]] || fail "Version: $(field Version), expected $version"
[[ $(field Architecture) == amd64 ]] || fail "Architecture: $(field Architecture)"
[[ -n $(field Maintainer) && -n $(field Description) ]] || fail "no Maintainer or Description"
depends=$(field Depends)
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libsqlite3-0 libpq5 libssl3; do
    [[ ", $depends," == *", $library "* ]] || fail "Depends lacks $library: $depends"
done

# Exactly these files, owned by root, readable by everyone, the programs executable; folders
# open to everyone.
listing=$(dpkg-deb --contents "$deb")
files=$(awk '$1 !~ /^d/ { print $1, $2, $6 }' <<<"$listing" | sort)
expected=$(sort <<'LIST'
-rwxr-xr-x root/root ./usr/bin/velmora
-rwxr-xr-x root/root ./usr/bin/velmora_imprimanta_virtuala
-rw-r--r-- root/root ./usr/share/applications/velmora.desktop
-rw-r--r-- root/root ./usr/share/icons/hicolor/32x32/apps/velmora.png
-rw-r--r-- root/root ./usr/share/man/man1/velmora.1.gz
LIST
)
[[ $files == "$expected" ]] || fail "the package holds:
$files
expected:
$expected"
odd_folders=$(awk '$1 ~ /^d/ && ($1 != "drwxr-xr-x" || $2 != "root/root")' <<<"$listing")
[[ -z $odd_folders ]] || fail "folders with other modes or owners:
$odd_folders"

dpkg-deb -x "$deb" "$work/root"
usr=$work/root/usr
for program in velmora velmora_imprimanta_virtuala; do
    sections=$(readelf --sections --wide "$usr/bin/$program")
    [[ $sections != *.debug_info* ]] || fail "$program is not stripped"
done

# The unpacked programs run from their new place, away from any real configuration.
export XDG_CONFIG_HOME=$work/config
shown=$("$usr/bin/velmora" --version) || fail "velmora --version ended with status $?"
[[ $shown == "Velmora $version" ]] || fail "velmora --version printed '$shown'"
usage=$("$usr/bin/velmora" --help) || fail "velmora --help ended with status $?"
[[ $usage == Usage:* && $usage == *"velmora --invoke NAME"* ]] ||
    fail "velmora --help printed: $usage"
usage=$("$usr/bin/velmora_imprimanta_virtuala" --help) ||
    fail "velmora_imprimanta_virtuala --help ended with status $?"
[[ $usage == "Usage: velmora_imprimanta_virtuala"* ]] ||
    fail "velmora_imprimanta_virtuala --help printed: $usage"

# The manual page carries the same version; the menu entry starts the installed program and
# names the installed icon.
title=$(gzip -dc "$usr/share/man/man1/velmora.1.gz" | head -n 1)
[[ $title == ".TH VELMORA 1 \"\" \"Velmora $version\""* ]] || fail "velmora.1 begins: $title"
grep -qx 'Exec=velmora' "$usr/share/applications/velmora.desktop" || fail "the entry's Exec"
grep -qx 'Icon=velmora' "$usr/share/applications/velmora.desktop" || fail "the entry's Icon"

echo "$(basename "$deb"): $(stat -c %s "$deb") bytes"
echo "Depends: $depends"
