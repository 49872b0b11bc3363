#!/usr/bin/env bash
# How fast each program starts: exec to its first frame on screen, and its resident memory, on a
# private Xvfb, measured from outside (bench/first_frame.cpp).
#
#     bench/startup.sh [--runs N] [--screen WxH] [program...]
#
# Without program names it measures every program in build/bin (or $BUILD/bin), each N times
# (11 unless told) one after the other, and prints every run and the median. Scores go to a
# throw-away data folder, never to the user's own.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD:-build}
runs=11
screen=1280x1024
programs=()
while [[ $# -gt 0 ]]; do
    case $1 in
        --runs) runs=$2; shift 2 ;;
        --screen) screen=$2; shift 2 ;;
        -*) echo "usage: $0 [--runs N] [--screen WxH] [program...]" >&2; exit 2 ;;
        *) programs+=("$1"); shift ;;
    esac
done
timer=$build/bench/first_frame
if [[ ! -x $timer ]]; then
    echo "$0: $timer is missing: build with the benchmarks first" >&2
    exit 1
fi
if [[ ${#programs[@]} -eq 0 ]]; then
    for path in "$build"/bin/*; do [[ -x $path ]] && programs+=("$(basename "$path")"); done
fi

scratch=$(mktemp -d)
server=
trap '[[ -n $server ]] && kill "$server" 2>/dev/null; wait 2>/dev/null; rm -rf "$scratch"' EXIT

Xvfb -displayfd 3 -noreset -screen 0 "${screen}x24" -nolisten tcp 3>"$scratch/display" 2>/dev/null &
server=$!
for _ in $(seq 100); do [[ -s $scratch/display ]] && break; sleep 0.05; done
export DISPLAY=:$(head -n1 "$scratch/display")
mkdir -p "$scratch/data"
export XDG_DATA_HOME=$scratch/data
unset WAYLAND_DISPLAY

echo "Xvfb ${screen}x24; exec to first frame, $runs runs per program"
for program in "${programs[@]}"; do
    echo "$program"
    "$timer" "$runs" "$build/bin/$program" | sed 's/^/    /'
done
