#!/usr/bin/env bash
# Runs velmora many times under a private X server and session bus, driven over AT-SPI by
# scripts/accesibilitate_atspi.py (Administrare → Setări → save → back to the tables, while
# reading every event's object), and counts the runs where the program died.
# Developer tool, not for CI: it needs xvfb, dbus, at-spi2-core, python3-gi with
# gir1.2-atspi-2.0, xdotool, and openbox (or the window is never active).
#
#   scripts/accesibilitate_atspi.sh [-n RUNS] [-b BINARY] [-t ROUNDS] [-m MODES] [-p PAUSES] [-g]
#
# BINARY defaults to build/asan/velmora (a use after free is reported, not just a crash); another
# build runs with freed memory overwritten, so a use after free crashes rather than reads stale
# data, and with -g under gdb, which prints the backtrace of a crash into the run's log.
# Runs take in turn each of MODES (how a button is pressed: actiune = its accessible action,
# focus = take the focus then the action, mouse = a real pointer click, tasta = the focus then
# the space key; default all four) and each of PAUSES (ms between the save and the back button;
# default 0,5,50,100,110 — an accessible press clicks 100 ms later).
set -uo pipefail
cd "$(dirname "$0")/.."

ture=40
runde=3
moduri=actiune,focus,mouse,tasta
pauze=0,5,50,100,110
binar=build/asan/velmora
gdb=0
while getopts "n:b:p:t:m:g" opt; do
    case "$opt" in
        n) ture=$OPTARG ;;
        b) binar=$OPTARG ;;
        p) pauze=$OPTARG ;;
        t) runde=$OPTARG ;;
        m) moduri=$OPTARG ;;
        g) gdb=1 ;;
        *) exit 64 ;;
    esac
done

if [[ -z ${VELMORA_ATSPI_INAUNTRU:-} ]]; then
    for unealta in Xvfb dbus-run-session xdotool; do
        command -v "$unealta" >/dev/null || { echo "lipsește $unealta" >&2; exit 69; }
    done
    [[ -x $binar ]] || { echo "lipsește $binar (cmake --build --preset asan --target velmora)" >&2; exit 69; }
    # Everything below runs inside one session bus of its own.
    exec env VELMORA_ATSPI_INAUNTRU=1 dbus-run-session -- "$0" "$@"
fi

jurnale=$(mktemp -d /tmp/velmora-atspi.XXXXXX)
ecran=:$((90 + RANDOM % 100))
Xvfb "$ecran" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
pid_x=$!
export DISPLAY=$ecran
for _ in $(seq 50); do
    [[ -e /tmp/.X11-unix/X${ecran#:} ]] && break
    sleep 0.1
done

# A window manager makes the window active, so it has a focused widget as on a desktop: focus
# moving away from widgets that go is part of what is exercised.
pid_wm=""
if command -v openbox >/dev/null; then
    openbox >/dev/null 2>&1 &
    pid_wm=$!
else
    echo "fără openbox: fereastra nu va fi activă (fără focus)" >&2
fi

lansator=""
for cale in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [[ -x $cale ]] && lansator=$cale && break
done
[[ -n $lansator ]] || { echo "lipsește at-spi-bus-launcher (at-spi2-core)" >&2; kill $pid_wm "$pid_x"; exit 69; }
"$lansator" --launch-immediately >/dev/null 2>&1 &
pid_bus=$!
sleep 1

# The system's python has the GObject bindings; a user's python on PATH may not.
python=/usr/bin/python3
[[ -x $python ]] || python=python3

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export QT_ACCESSIBILITY=1
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=0}
ulimit -c 0
perturb=${MALLOC_PERTURB_:-165}
lansare=(env MALLOC_PERTURB_="$perturb" "$binar")
if ((gdb)); then
    # Only the program runs with freed memory overwritten, not gdb itself.
    lansare=(gdb -q -batch -ex "set environment MALLOC_PERTURB_=$perturb" -ex run
        -ex "thread apply all bt 30" --args "$binar")
fi
IFS=, read -ra lista_moduri <<<"$moduri"
IFS=, read -ra lista_pauze <<<"$pauze"
caderi=0
for ((i = 1; i <= ture; i++)); do
    config=$(mktemp -d /tmp/velmora-atspi-cfg.XXXXXX)
    XDG_CONFIG_HOME=$config XDG_DATA_HOME=$config "${lansare[@]}" >"$jurnale/run$i.log" 2>&1 &
    pid=$!
    mod=${lista_moduri[$(((i - 1) % ${#lista_moduri[@]}))]}
    p=${lista_pauze[$(((i - 1) % ${#lista_pauze[@]}))]}
    "$python" scripts/accesibilitate_atspi.py --ture "$runde" --pauza-ms "$p" --mod "$mod" \
        >>"$jurnale/run$i.log" 2>&1
    client=$?
    if kill -0 "$pid" 2>/dev/null; then
        if ((gdb)); then
            # The program first: gdb then ends by itself (a signalled gdb may abort).
            pkill -P "$pid" 2>/dev/null
            for _ in $(seq 50); do
                kill -0 "$pid" 2>/dev/null || break
                sleep 0.1
            done
        fi
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        stare=viu
    else
        wait "$pid"
        stare="iesit cu $?"
    fi
    if [[ $stare != viu ]] || grep -q "ERROR: AddressSanitizer\|Segmentation fault\|SIGSEGV" "$jurnale/run$i.log"; then
        caderi=$((caderi + 1))
        echo "tura $i ($mod, $p ms): CĂDERE ($stare, client $client) — $jurnale/run$i.log"
    else
        echo "tura $i ($mod, $p ms): ok (client $client)"
        ((client == 0)) && rm -f "$jurnale/run$i.log"
    fi
    rm -rf "$config"
done

kill "$pid_bus" $pid_wm "$pid_x" 2>/dev/null
wait 2>/dev/null
echo "ture: $ture, căderi: $caderi, jurnale: $jurnale"
[[ $caderi -eq 0 ]]
