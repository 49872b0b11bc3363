#!/usr/bin/env bash
# What each program costs while it runs: its own CPU, the X server's, and the frames that reach
# the screen, measured on a private Xvfb while xdotool plays it.
#
#     bench/cpu.sh [--seconds N] [--screen WxH] [--scale N] [--fullscreen] [--idle] [program...]
#
# Without program names it measures every program in build/bin (or $BUILD/bin). Quorbel sits
# idle on its menu; a game is started with Enter and then played with a steady round of keys
# (Dorvex with the pointer and clicks, Krollan with keys held), or with --idle left on its title
# screen.
# --scale sets QUORBEL_SCALE for the program; --fullscreen starts a window manager (openbox) and
# presses F11 first. The frames are counted from outside with the X DAMAGE extension
# (bench/frame_counter.cpp): only frames that changed the window count. They are counted after
# the CPU is measured, for as long again, not during it: the server sends the counter an event
# for every rectangle drawn, work that would count in the server's figure and that it has
# no other client to do for. Scores go to a throw-away data folder, never to the user's own.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD:-build}
seconds=10
screen=1280x1024
scale=
fullscreen=0
idle=0
programs=()
while [[ $# -gt 0 ]]; do
    case $1 in
        --seconds) seconds=$2; shift 2 ;;
        --screen) screen=$2; shift 2 ;;
        --scale) scale=$2; shift 2 ;;
        --fullscreen) fullscreen=1; shift ;;
        --idle) idle=1; shift ;;
        -*) echo "usage: $0 [--seconds N] [--screen WxH] [--scale N] [--fullscreen] [--idle] [program...]" >&2; exit 2 ;;
        *) programs+=("$1"); shift ;;
    esac
done
counter=$build/bench/frame_counter
if [[ ! -x $counter ]]; then
    echo "$0: $counter is missing: build with the benchmarks first" >&2
    exit 1
fi
if [[ ${#programs[@]} -eq 0 ]]; then
    for path in "$build"/bin/*; do [[ -x $path ]] && programs+=("$(basename "$path")"); done
fi

warm_up=2
# How long each program is played: the warm-up, the CPU's measurement, then the frames' count.
played=$((warm_up + 2 * seconds))
clock_ticks=$(getconf CLK_TCK)
scratch=$(mktemp -d)
pids=()
# The program and the player go first, the server they talk to last.
stop_all() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    pids=()
}
trap 'stop_all; rm -rf "$scratch"' EXIT

# User plus system time of a process, in clock ticks.
cpu_ticks() { awk '{ sub(/.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }

percent() { awk -v t="$1" -v hz="$clock_ticks" -v s="$2" 'BEGIN { printf "%.1f", t / hz / s * 100 }'; }

# Plays a game in window: its own round where it has one (a function play_<name>, with the
# program's name in lower case, given the window), else a start, then a round of keys that every game answers somehow (a flip, a
# drop, a turn: the snake runs round a small square), with Enter now and then to begin again
# after a lost run. One xdotool for the whole game, so that the player's own connections to the
# server do not weigh on its figures.
play() {
    local own=play_${1,,}
    if declare -F "$own" >/dev/null; then "$own" "$2"; fi
    local keys=(key Return) round
    local turns=(Up Right Down Left)
    for ((round = 0; round < $(rounds); round++)); do
        keys+=(sleep 0.25)
        if ((round % 2 == 0)); then
            keys+=(key "${turns[round / 2 % 4]}")
        elif ((round % 16 == 15)); then
            keys+=(key Return)
        else
            keys+=(key space)
        fi
    done
    exec xdotool "${keys[@]}"
}

# How many quarter-second rounds of keys last out the measurement.
rounds() { echo $((played * 4 + 8)); }
# Plays Dorvex with the mouse, as most of its players do: the pointer sweeps to and fro across
# the paddle's whole reach in steps of an eighth of a second, and a click every step launches a
# waiting ball, fires the laser, or begins again after a lost game.
play_dorvex() {
    local window=$1 keys=() step
    local steps=$((played * 8 + 16))
    for ((step = 0; step < steps; step++)); do
        local x=$((40 + (step % 16 < 8 ? step % 8 : 8 - step % 8) * 70))
        keys+=(mousemove --window "$window" "$x" 600 click 1 sleep 0.125)
    done
    exec xdotool "${keys[@]}"
}

# Krollan moves while keys are held: the turret sweeps round with Right held and keeps firing with
# Space held, and Return every second begins again after a lost run (during one it fires once).
play_krollan() {
    local keys=(key Return sleep 0.3 keydown Right keydown space) second
    for ((second = 0; second < played + 2; second++)); do keys+=(sleep 1 key Return); done
    exec xdotool "${keys[@]}"
}

# Fizzarn's crosshair moves while an arrow is held: it is steered round a square, a key held for
# 0.4 s at a time, and set off with Space after each side; Return now and then begins again
# after a lost game (during one it sets the blast off where the crosshair is).
play_fizzarn() {
    local keys=(key Return) round
    local sides=(Right Down Left Up)
    for ((round = 0; round < $(rounds) / 4; round++)); do
        keys+=(keydown "${sides[round % 4]}" sleep 0.4 keyup "${sides[round % 4]}" key space sleep 0.6)
        if ((round % 8 == 7)); then keys+=(key Return); fi
    done
    exec xdotool "${keys[@]}"
}

# Trundik for two: both tanks drive on while each player turns now and then and fires, so that
# both tanks and up to eight shells are on the screen; R begins a finished match again.
play_trundik() {
    local keys=(key Right key Return keydown w keydown Up) round
    local turns=(a d Left Right)
    for ((round = 0; round < $(rounds); round++)); do
        keys+=(sleep 0.25)
        case $((round % 4)) in
            0) keys+=(keydown "${turns[round / 4 % 4]}") ;;
            1) keys+=(keyup "${turns[round / 4 % 4]}" key space) ;;
            2) keys+=(key Return) ;;
            3) if ((round % 64 == 63)); then keys+=(key r); fi ;;
        esac
    done
    exec xdotool "${keys[@]}"
}

# Brimbo moves its piece while an arrow is held: each round holds Left, then Down, with a turn
# between, and drops the piece with Space; Return now and then begins again after a lost game
# (in play it drops the piece too).
play_brimbo() {
    local keys=(key Return) round
    for ((round = 0; round < played * 2 + 4; round++)); do
        keys+=(keydown Left sleep 0.15 keyup Left key Up sleep 0.1 keydown Down sleep 0.15 keyup Down key space sleep 0.1)
        if ((round % 8 == 7)); then keys+=(key Return); fi
    done
    exec xdotool "${keys[@]}"
}

# Mirkolt walks while an arrow is held: each is held for a quarter of a second, round and round,
# so that the lantern keeps moving through the maze, and Return every four seconds begins again
# after a lost run.
play_mirkolt() {
    local keys=(key Return) round
    local rounds=$((played * 4 + 8))
    local turns=(Up Right Down Left)
    for ((round = 0; round < rounds; round++)); do
        keys+=(keydown "${turns[round % 4]}" sleep 0.25 keyup "${turns[round % 4]}")
        if ((round % 16 == 15)); then keys+=(key Return); fi
    done
    exec xdotool "${keys[@]}"
}

measure() {
    local program=$1
    local ready=$scratch/display
    Xvfb -displayfd 3 -noreset -screen 0 "${screen}x24" -nolisten tcp 3>"$ready" 2>/dev/null &
    local server=$!
    pids+=("$server")
    for _ in $(seq 100); do [[ -s $ready ]] && break; sleep 0.05; done
    export DISPLAY=:$(head -n1 "$ready")
    if [[ $fullscreen -eq 1 ]]; then
        openbox >/dev/null 2>&1 &
        pids+=($!)
        sleep 0.5
    fi
    mkdir -p "$scratch/data"
    env -u WAYLAND_DISPLAY XDG_DATA_HOME="$scratch/data" ${scale:+QUORBEL_SCALE=$scale} \
        "$build/bin/$program" &
    local pid=$!
    pids+=("$pid")
    local window
    window=$(xdotool search --sync --onlyvisible --pid "$pid" | head -n1)
    xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowactivate --sync "$window"
    [[ $fullscreen -eq 1 ]] && xdotool key F11
    if [[ $program != Quorbel && $idle -eq 0 ]]; then
        play "$program" "$window" &
        pids+=($!)
    fi
    sleep "$warm_up"
    local program_before server_before program_after server_after start end
    program_before=$(cpu_ticks "$pid")
    server_before=$(cpu_ticks "$server")
    start=$(date +%s.%N)
    sleep "$seconds"
    end=$(date +%s.%N)
    program_after=$(cpu_ticks "$pid")
    server_after=$(cpu_ticks "$server")
    local frames counted_start counted_end
    counted_start=$(date +%s.%N)
    frames=$("$counter" "$window" "$seconds")
    counted_end=$(date +%s.%N)
    local wall counted
    wall=$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')
    counted=$(awk -v a="$counted_start" -v b="$counted_end" 'BEGIN { print b - a }')
    read -r _ count _ rectangles _ sent <<<"$frames"
    printf '%-10s program %5s %%   X server %5s %%   frames/s %6.1f   rectangles/frame %5.1f   pixels/frame %7.0f\n' \
        "$program" \
        "$(percent $((program_after - program_before)) "$wall")" \
        "$(percent $((server_after - server_before)) "$wall")" \
        "$(awk -v n="$count" -v s="$counted" 'BEGIN { print n / s }')" \
        "$(awk -v r="$rectangles" -v n="$count" 'BEGIN { print n ? r / n : 0 }')" \
        "$(awk -v p="$sent" -v n="$count" 'BEGIN { print n ? p / n : 0 }')"
    [[ -n ${CPU_SHOT:-} ]] && import -window root "$CPU_SHOT-$program.png"
    stop_all
    rm -f "$ready"
}

setting="Xvfb ${screen}x24${scale:+, QUORBEL_SCALE=$scale}"
[[ $fullscreen -eq 1 ]] && setting+=", full screen (F11)"
[[ $idle -eq 1 ]] && setting+=", games on their title screens"
echo "$setting; ${seconds} s per program after ${warm_up} s; CPU in % of one core"
for program in "${programs[@]}"; do measure "$program"; done
