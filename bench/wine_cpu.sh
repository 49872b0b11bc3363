#!/usr/bin/env bash
# What a Windows program costs under wine: its own CPU, wine's own processes' (all of them, then
# the server, the device service and the rest: the desktop and other services) and the X
# server's, on a private Xvfb with openbox.
#
#     bench/wine_cpu.sh [--seconds N] [--bin FOLDER] [--still] [program...]
#
# Programs are names in FOLDER (default build-windows/bin; default programs: Quorbel Zentrop). Quorbel sits idle on its
# menu; a game is started with a click and then played with a click every 0.4 s, or with
# --still left on its title screen untouched (a screen on which little or nothing moves). Needs the
# WINEPREFIX that ./windows.sh makes (build-windows/wine when unset). Prints the share of one
# core each used.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=10
bin=build-windows/bin
still=no
programs=()
while [[ $# -gt 0 ]]; do
    case $1 in
        --seconds) seconds=$2; shift 2 ;;
        --bin) bin=$2; shift 2 ;;
        --still) still=yes; shift ;;
        -*) echo "usage: $0 [--seconds N] [--bin FOLDER] [--still] [program...]" >&2; exit 2 ;;
        *) programs+=("$1"); shift ;;
    esac
done
[[ ${#programs[@]} -gt 0 ]] || programs=(Quorbel Zentrop)
export WINEPREFIX=${WINEPREFIX:-$PWD/build-windows/wine}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"

scratch=$(mktemp -d)
started=()
cleanup() {
    wineserver -k 2>/dev/null || true
    for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$scratch"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
xserver=$!
started+=("$xserver")
for _ in $(seq 100); do [[ -s $scratch/display ]] && break; sleep 0.05; done
export DISPLAY=:$(cat "$scratch/display")
openbox >/dev/null 2>&1 &
started+=($!)
# wine's desktop process keeps the screen of the X server it started on: a server of this run's
# own, on this screen.
wineserver -k 2>/dev/null || true
wineserver -p
wine cmd /c exit

ticks_per_second=$(getconf CLK_TCK)
# The CPU ticks pid has used so far (0 once it is gone).
ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo 0; }
# wine's own processes in this prefix: the server and the services it starts for every prefix.
wine_processes() {
    local p
    for p in $(pgrep -f 'wineserver|winedevice.exe|explorer.exe|services.exe|plugplay.exe|svchost.exe|rpcss.exe'); do
        # Only this prefix's: the machine may run other wine servers, whose processes may be gone
        # by the time they are looked at.
        tr '\0' '\n' 2>/dev/null <"/proc/$p/environ" | grep -qxF "WINEPREFIX=$WINEPREFIX" && echo "$p"
    done
}
# The column a wine process counts in: the server, the device service, or the rest.
wine_kind() {
    case $(cat "/proc/$1/comm" 2>/dev/null) in
        wineserver*) echo server ;;
        winedevice*) echo device ;;
        *) echo other ;;
    esac
}

printf '%-10s %8s %8s %8s %8s %8s %8s\n' program own wine server device other X
for program in "${programs[@]}"; do
    wine "$bin/$program.exe" >/dev/null 2>&1 &
    pid=$!
    started+=("$pid")
    window=
    for _ in $(seq 400); do
        window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -1 || true)
        [[ -n $window ]] && break
        sleep 0.05
    done
    sleep 2
    player=
    if [[ $program != Quorbel && $still == no ]]; then
        xdotool mousemove --window "$window" 300 200
        (while kill -0 "$pid" 2>/dev/null; do xdotool click 1; sleep 0.4; done) &
        player=$!
    fi
    declare -A before=()
    for p in $(wine_processes); do before[$p]=$(ticks "$p"); done
    own=$(ticks "$pid") x=$(ticks "$xserver")
    sleep "$seconds"
    own=$(($(ticks "$pid") - own)) x=$(($(ticks "$xserver") - x))
    declare -A used=([server]=0 [device]=0 [other]=0)
    for p in $(wine_processes); do
        kind=$(wine_kind "$p")
        used[$kind]=$((used[$kind] + $(ticks "$p") - ${before[$p]:-0}))
    done
    wine_used=$((used[server] + used[device] + used[other]))
    [[ -n $player ]] && kill "$player" 2>/dev/null
    percent() { awk -v t="$1" -v s="$seconds" -v hz="$ticks_per_second" 'BEGIN { printf "%.1f %%", 100 * t / hz / s }'; }
    printf '%-10s %8s %8s %8s %8s %8s %8s\n' "$program" "$(percent $own)" "$(percent $wine_used)" \
           "$(percent ${used[server]})" "$(percent ${used[device]})" "$(percent ${used[other]})" "$(percent $x)"
    wmctrl -i -c "$window" || true
    wait "$pid" 2>/dev/null || true
    unset before used
done
