#!/usr/bin/env bash
# Starts velmora under a private X server, session bus and accessibility bus, with a fresh
# configuration directory, and lets scripts/accesibilitate_ecrane_noi.py walk the split bill,
# the move panel and the drawer screens over AT-SPI, printing the accessible tree of each.
# Developer tool, not for CI: needs xvfb, dbus, at-spi2-core, python3-gi, gir1.2-atspi-2.0,
# openbox and sqlite3.
#
#   scripts/accesibilitate_ecrane_noi.sh [-b BINARY] [-- DRIVER ARGS]
set -uo pipefail
cd "$(dirname "$0")/.."

binar=build/asan/velmora
while getopts "b:" opt; do
    case "$opt" in
        b) binar=$OPTARG ;;
        *) exit 64 ;;
    esac
done
shift $((OPTIND - 1))

if [[ -z ${VELMORA_ATSPI_INAUNTRU:-} ]]; then
    for unealta in Xvfb dbus-run-session sqlite3; do
        command -v "$unealta" >/dev/null || { echo "lipsește $unealta" >&2; exit 69; }
    done
    [[ -x $binar ]] || { echo "lipsește $binar" >&2; exit 69; }
    exec env VELMORA_ATSPI_INAUNTRU=1 dbus-run-session -- "$0" -b "$binar" "$@"
fi

jurnale=$(mktemp -d /tmp/velmora-ecrane-noi.XXXXXX)
ecran=:$((90 + RANDOM % 100))
Xvfb "$ecran" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
pid_x=$!
export DISPLAY=$ecran
for _ in $(seq 50); do
    [[ -e /tmp/.X11-unix/X${ecran#:} ]] && break
    sleep 0.1
done
pid_wm=""
if command -v openbox >/dev/null; then
    openbox >/dev/null 2>&1 &
    pid_wm=$!
fi
lansator=""
for cale in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [[ -x $cale ]] && lansator=$cale && break
done
[[ -n $lansator ]] || { echo "lipsește at-spi-bus-launcher" >&2; kill $pid_wm "$pid_x"; exit 69; }
"$lansator" --launch-immediately >/dev/null 2>&1 &
pid_bus=$!
sleep 1

python=/usr/bin/python3
[[ -x $python ]] || python=python3
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export QT_ACCESSIBILITY=1
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=0}

config=$(mktemp -d /tmp/velmora-ecrane-noi-cfg.XXXXXX)
pornire() {  # $1: log name
    XDG_CONFIG_HOME=$config XDG_DATA_HOME=$config "$binar" >"$jurnale/$1.log" 2>&1 &
    pid=$!
}
oprire() {  # sets stare: whether the program was still alive when the client was done
    if kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        stare=viu
    else
        wait "$pid"
        stare="iesit cu $?"
    fi
}
rezultat=0
verifica() {  # $1: log name, $2: client status, $3: program status
    if [[ $3 != viu ]] || grep -q "ERROR: AddressSanitizer\|Segmentation fault\|SIGSEGV" "$jurnale/$1.log"; then
        echo "== $1: CĂDERE ($3) — $jurnale/$1.log"
        rezultat=1
    fi
    case $2 in
        0) ;;
        1) echo "== $1: probleme găsite (vezi „probleme” mai sus)"; rezultat=1 ;;
        *) echo "== $1: clientul a ieșit cu $2"; rezultat=1 ;;
    esac
}

# Without drawer sessions: the order, split and move screens.
pornire comanda
"$python" scripts/accesibilitate_ecrane_noi.py --parte comanda "$@"
client=$?
oprire
verifica comanda "$client" "$stare"

# The configuration directory is ro.velmora.pos under an absolute $XDG_CONFIG_HOME.
baza=$config/ro.velmora.pos/velmora.db
if [[ -f $baza ]]; then
    sqlite3 "$baza" "INSERT INTO setari(cheie, valoare) VALUES('sesiuni_casa', 'da')
        ON CONFLICT(cheie) DO UPDATE SET valoare = excluded.valoare;"
    pornire casa
    "$python" scripts/accesibilitate_ecrane_noi.py --parte casa "$@"
    client=$?
    oprire
    verifica casa "$client" "$stare"
else
    echo "lipsește $baza după prima pornire"; rezultat=1
fi

kill "$pid_bus" $pid_wm "$pid_x" 2>/dev/null
wait 2>/dev/null
rm -rf "$config"
echo "jurnale: $jurnale"
exit $rezultat
