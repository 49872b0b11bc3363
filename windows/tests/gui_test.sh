#!/usr/bin/env bash
# The Windows programs as a player meets them, under wine on a private Xvfb with openbox: every
# program opens its window and closes on WM_CLOSE with exit code 0; the menu's frame equals the
# Linux build's render of the same state pixel for pixel; a click starts a Zentrop run, P pauses
# and resumes it, losing the focus pauses it, and left alone it crashes and stores its best in
# LOCALAPPDATA\Quorbel as the digits and CR LF, which the menu shows on its card within about a
# second; Enter in the menu starts the game; the installer installs silently, the installed menu
# starts, the uninstaller takes everything away. Prints the first frame's time (warm) and ends
# with "N passed, N failed".
#
# usage: windows/tests/gui_test.sh BUILD [REFERENCES]
#   BUILD       the Windows build folder (build-windows), with the packages made
#   REFERENCES  the Linux build's web-references folder; without it the pixel check is skipped
# WINEPREFIX must name a prepared prefix; its LOCALAPPDATA\Quorbel is emptied first.
set -euo pipefail

build=$(realpath "$1")
references=${2:+$(realpath "$2")}
: "${WINEPREFIX:?WINEPREFIX must name the wine prefix}"
export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml=;winedbg.exe=d"}

scratch=$(mktemp -d)
started=()
cleanup() {
    for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$scratch"
}
trap cleanup EXIT

# A private X server with a window manager: without one wine's windows stall as they close and
# keys need the pointer over them.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
started+=($!)
for _ in $(seq 100); do [[ -s $scratch/display ]] && break; sleep 0.05; done
export DISPLAY=:$(cat "$scratch/display")
openbox >/dev/null 2>&1 &
started+=($!)
sleep 0.5

user_data=$(winepath -u 'C:\users' 2>/dev/null)/$(whoami)/AppData/Local
store=$user_data/Quorbel
rm -rf "$store"

passed=0
failed=0
pass() { passed=$((passed + 1)); echo "ok: $1"; }
fail() { failed=$((failed + 1)); echo "FAILED: $1"; }

# start PROGRAM.exe: starts it under wine and waits for its window; sets pid and window.
start() {
    local program=$1
    wine "$program" >/dev/null 2>&1 &
    pid=$!
    started+=("$pid")
    window=
    for _ in $(seq 400); do
        window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -1 || true)
        [[ -n $window ]] && return 0
        sleep 0.05
    done
    return 1
}

# close: WM_CLOSE through the window manager, as the close button sends it; the exit status.
close() {
    wmctrl -i -c "$window"
    local status=0
    wait "$pid" || status=$?
    return "$status"
}

shot() { import -window "$window" "$1" 2>/dev/null; }

# The first card's box with its outline, which the menu selects at start: left,top right,bottom.
selected_card="20,108 378,195"

same_pixels() { [[ $(compare -metric AE "$1" "$2" null: 2>&1 || true) == 0 ]]; }

# Every program opens and closes with exit code 0.
for program in "$build"/bin/*.exe; do
    name=$(basename "$program" .exe)
    if ! start "$program"; then fail "$name opens a window"; continue; fi
    if close; then pass "$name opens a window and WM_CLOSE ends it with exit code 0"
    else fail "$name exit code on WM_CLOSE"; fi
done

# The first frame's time, warm: from the start of the process to the window with its frame.
begin=$(date +%s%N)
start "$build/bin/Zentrop.exe"
for _ in $(seq 200); do
    shot "$scratch/first.png"
    [[ $(convert "$scratch/first.png" -format '%k' info:) -gt 1 ]] && break
    sleep 0.01
done
echo "first frame (warm): $((($(date +%s%N) - begin) / 1000000)) ms"
close || true

# The menu's first frame against the Linux build's render of the same programs and scores.
games=()
for program in "$build"/bin/*.exe; do
    name=$(basename "$program" .exe)
    [[ $name == Quorbel ]] || games+=("$name")
done
if [[ -n $references ]]; then
    "$references/web_menu_reference" "$scratch/menu-expected.png" "${games[@]}"
    start "$build/bin/Quorbel.exe"
    sleep 1
    shot "$scratch/menu.png"
    # The selected card's outline pulses with time; everything else stands still.
    for image in menu menu-expected; do
        convert "$scratch/$image.png" -fill black -draw "rectangle $selected_card" "$scratch/$image-still.png"
    done
    if same_pixels "$scratch/menu-still.png" "$scratch/menu-expected-still.png"; then
        pass "the menu's frame equals the Linux render pixel for pixel"
    else
        fail "the menu's frame differs from the Linux render (menu-actual.png in the build)"
        cp "$scratch/menu.png" "$build/menu-actual.png"
    fi
    close || true
else
    echo "skipped: the pixel check (no Linux references given)"
fi

# A click starts a Zentrop run; left alone it crashes and stores its best as digits and CR LF;
# the menu, open all the while, shows it on the card.
start "$build/bin/Quorbel.exe"
menu_pid=$pid menu_window=$window
sleep 1
shot "$scratch/menu-before.png"
start "$build/bin/Zentrop.exe"
shot "$scratch/title.png"
xdotool mousemove --window "$window" 300 200 click 1
sleep 0.5
shot "$scratch/run.png"
if same_pixels "$scratch/title.png" "$scratch/run.png"; then fail "a click starts a Zentrop run"
else pass "a click starts a Zentrop run"; fi
# still NAME: the window shows the same frame twice, half a second apart (a paused game).
still() {
    shot "$scratch/$1-a.png"
    sleep 0.5
    shot "$scratch/$1-b.png"
    same_pixels "$scratch/$1-a.png" "$scratch/$1-b.png"
}
xdotool key p
sleep 0.3
if still paused; then pass "P reaches the game, which pauses"; else fail "P pauses the run"; fi
xdotool key p
sleep 0.3
if still resumed; then fail "P again resumes the run"; else pass "P again resumes the run"; fi
# Focus to the menu: the run pauses by itself; back and P, and it goes on to its crash.
xdotool windowactivate --sync "$menu_window"
sleep 0.5
if still unfocused; then pass "losing the focus reaches the game, which pauses"; else fail "losing the focus pauses the run"; fi
xdotool windowactivate --sync "$window" mousemove --window "$window" 300 200
sleep 0.3
xdotool key p
for _ in $(seq 300); do [[ -e $store/Zentrop.score ]] && break; sleep 0.1; done
if [[ -e $store/Zentrop.score ]] && grep -qaP '^-?[0-9]+\r$' "$store/Zentrop.score" &&
   [[ $(wc -l <"$store/Zentrop.score") -eq 1 ]]; then
    pass "the run's best is stored in LOCALAPPDATA\\Quorbel as digits and CR LF ($(tr -d '\r\n' <"$store/Zentrop.score"))"
else
    fail "the run's best in LOCALAPPDATA\\Quorbel"
fi
close || true
pid=$menu_pid window=$menu_window
sleep 1.5
shot "$scratch/menu-after.png"
if same_pixels "$scratch/menu-before.png" "$scratch/menu-after.png"; then fail "the menu shows the new best"
else pass "the menu shows the new best within about a second"; fi

# Enter in the menu starts the selected game: Zentrop's card, selected by the pointer over it.
xdotool windowactivate --sync "$window" mousemove --window "$window" 560 240
sleep 0.5
xdotool key Return
game=
for _ in $(seq 200); do
    game=$(xdotool search --onlyvisible --name '^Zentrop$' 2>/dev/null | head -1 || true)
    [[ -n $game ]] && break
    sleep 0.05
done
if [[ -n $game ]]; then pass "Enter in the menu starts the game"; wmctrl -i -c "$game"
else fail "Enter in the menu starts the game"; shot "$build/menu-keys.png"; fi
close || true

# The installer, silently and per user; the installed menu; the uninstaller, run in place.
installed=$user_data/Programs/Quorbel
menu_link=$(winepath -u 'C:\users' 2>/dev/null)/$(whoami)/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs/Quorbel.lnk
setup=$(ls "$build"/Quorbel-*-setup.exe)
wine "$setup" /S
if [[ -e $installed/Quorbel.exe && -e $installed/Zentrop.exe && -e $menu_link ]]; then pass "the installer installs silently"
else fail "the installer installs silently"; fi
if start "$installed/Quorbel.exe" && close; then pass "the installed menu starts"
else fail "the installed menu starts"; fi
# The uninstaller runs a copy of itself from the temporary folder and returns at once.
wine "$installed/Uninstall.exe" /S
for _ in $(seq 200); do [[ -e $installed ]] || break; sleep 0.1; done
if [[ ! -e $installed && ! -e $menu_link ]]; then pass "the uninstaller removes everything"
else fail "the uninstaller removes everything: $(ls -A "$installed" 2>/dev/null)"; fi

echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
