#!/usr/bin/env bash
# Soak test: plays one program for a long time with random input and prints its resident memory.
#
#   bench/soak.sh PROGRAM [SECONDS]
#
# PROGRAM is a built program (build-release/bin/Zentrop, say); SECONDS defaults to 1800. The
# program runs on a private Xvfb server with a data folder of its own, and is fed random keys,
# clicks, pointer moves and focus changes (xdotool) several times a second. Every 10 seconds
# (SOAK_SAMPLE_SECONDS) its resident memory is sampled; the curve is printed as it grows, and
# a last line sums it up: start, max and end in KiB. Resident memory of a healthy program stays
# flat. Exits with 1 when the program ends before its time is up.
#
# The program runs from a private copy of its folder in which every other program is a stand-in
# that ends at once: a launcher under soak keeps starting "games" without filling the screen,
# and a rebuild during the soak cannot change what runs. Not run by the tests: it takes as long
# as it is told to.
set -euo pipefail

if [[ $# -lt 1 || $# -gt 2 ]]; then
    echo "usage: $0 PROGRAM [SECONDS]" >&2
    exit 2
fi
program=$(realpath "$1")
duration=${2:-1800}
sample_seconds=${SOAK_SAMPLE_SECONDS:-10}
name=$(basename "$program")

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "$0: $tool is missing (scripts/install-deps.sh test)" >&2; exit 2; }
done

work=$(mktemp -d)
server_pid=
program_pid=
cleanup() {
    [[ -n $program_pid ]] && kill "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null
    [[ -n $server_pid ]] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The private program folder: the program itself, and a stand-in under each sibling's name.
mkdir "$work/bin" "$work/data"
cp "$program" "$work/bin/$name"
for sibling in "$(dirname "$program")"/*; do
    [[ -f $sibling && -x $sibling && $(basename "$sibling") != "$name" ]] || continue
    cp "$(type -P true)" "$work/bin/$(basename "$sibling")"
done

# -noreset: an X server resets when its last client leaves, and each xdotool call is a client.
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x1024x24 3>"$work/display" 2>"$work/xvfb.log" &
server_pid=$!
for _ in $(seq 100); do
    [[ -s $work/display ]] && break
    sleep 0.1
done
[[ -s $work/display ]] || { echo "$0: Xvfb did not start: $(cat "$work/xvfb.log")" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"
unset WAYLAND_DISPLAY

(cd "$work/bin" && exec env XDG_DATA_HOME="$work/data" "./$name") 2>"$work/program.log" &
program_pid=$!
window=
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name "^$name\$" 2>/dev/null | head -n 1) && [[ -n $window ]] && break
    sleep 0.1
done
[[ -n $window ]] || { echo "$0: $name showed no window: $(cat "$work/program.log")" >&2; exit 1; }
root=$(xdotool search --maxdepth 0 --name "" | head -n 1)
read -r width height < <(xdotool getwindowgeometry --shell "$window" | awk -F= '/^(WIDTH|HEIGHT)=/ { printf "%s ", $2 } END { print "" }')
xdotool windowfocus --sync "$window"

# Every key the programs act on, and some they ignore. The launcher's Esc would end the soak.
keys=(space Return Up Down Left Right p r a w s d x Tab)
[[ $name == Quorbel ]] || keys+=(Escape)

# One random action: mostly keys, then clicks and moves, now and then a lost and regained focus.
random_action() {
    local roll=$((RANDOM % 20))
    if ((roll < 12)); then
        xdotool key "${keys[RANDOM % ${#keys[@]}]}"
    elif ((roll < 16)); then
        xdotool mousemove --window "$window" $((RANDOM % width)) $((RANDOM % height)) click 1
    elif ((roll < 19)); then
        xdotool mousemove --window "$window" $((RANDOM % width)) $((RANDOM % height))
    else
        xdotool windowfocus --sync "$root" windowfocus --sync "$window"
    fi
}

resident_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$program_pid/status" 2>/dev/null; }

echo "# $name: resident memory (KiB) every ${sample_seconds} s for ${duration} s"
start=$(resident_kib)
max=$start
last=$start
echo "0 $start"
begin=$SECONDS
next_sample=$((begin + sample_seconds))
while ((SECONDS - begin < duration)); do
    if ! kill -0 "$program_pid" 2>/dev/null; then
        wait "$program_pid" && status=0 || status=$?
        program_pid=
        echo "$0: $name ended after $((SECONDS - begin)) s with status $status: $(cat "$work/program.log")" >&2
        exit 1
    fi
    random_action >/dev/null 2>&1 || true
    sleep "0.$((RANDOM % 3 + 1))"
    if ((SECONDS >= next_sample)); then
        last=$(resident_kib)
        [[ -n $last ]] || continue
        ((last > max)) && max=$last
        echo "$((SECONDS - begin)) $last"
        next_sample=$((next_sample + sample_seconds))
    fi
done
echo "$name: start $start KiB, max $max KiB, end $last KiB over $((SECONDS - begin)) s"
