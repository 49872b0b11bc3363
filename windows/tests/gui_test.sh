#!/usr/bin/env bash
# The Windows programs as a player meets them, under wine on a private Xvfb with openbox: the
# window's loop rests on a still frame and wakes for input and for a Ctrl+C (its own test
# programs, from a test build); every program opens its window and closes on WM_CLOSE with exit
# code 0; the menu's frame equals the Linux build's render of the same state pixel for pixel; a
# click starts a Zentrop run, P pauses
# and resumes it, losing the focus pauses it, and left alone it crashes and stores its best in
# LOCALAPPDATA\Quorbel as the digits and CR LF, which the menu shows on its card within about a
# second; Enter in the menu starts the game; a held arrow moves Dorvex's paddle until its key-up;
# F11 fills the screen with the canvas at a whole-number scale, centred on black, and F11 again
# gives the window back; a run with sound on plays where wine has no sound device and still
# closes with exit code 0; the installer installs silently, the installed menu starts, the
# uninstaller takes everything away. Prints the first frame's time (warm) and ends with
# "N passed, N failed".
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
    wineserver -k 2>/dev/null || true
    for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$scratch"
}
trap cleanup EXIT

# A private X server with a window manager: without one wine's windows stall as they close and
# keys need the pointer over them. The screen is over twice as tall as a canvas, so that a full
# screen shows one at scale 2.
screen_width=2000 screen_height=1500
Xvfb -displayfd 3 -screen 0 ${screen_width}x${screen_height}x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
started+=($!)
for _ in $(seq 100); do [[ -s $scratch/display ]] && break; sleep 0.05; done
export DISPLAY=:$(cat "$scratch/display")
openbox >/dev/null 2>&1 &
started+=($!)
sleep 0.5
# wine's desktop process keeps the screen of the X server it started on, and reports that as
# the monitor to every program after it: the server that ran the unit tests had none of this
# one, so a new one starts here, on this screen, and goes with it.
wineserver -k 2>/dev/null || true
wineserver -p
wine cmd /c exit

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

# The window's loop, by its own test programs: a still frame comes to rest and every kind of
# input, or a changed frame, wakes it; a Ctrl+C wakes it from a sleep with nothing due.
loop_test() {
    local tests=$1 what=$2
    if timeout 120 wine "$build/platform/tests/$tests.exe" >"$scratch/$tests.log" 2>&1; then pass "$what"
    else fail "$what"; cat "$scratch/$tests.log"; fi
}
loop_test windows_display_tests "a still frame rests, and input or a changed frame wakes it"
loop_test windows_close_signal_tests "a Ctrl+C wakes the loop from a sleep with nothing due and closes the window"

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

# Dorvex's paddle follows a held arrow key and stops with its release, where the key repeat
# would run it on to the wall: the key-up reached the game.
paddle_row=667  # the paddle's middle row
paddle_colour='#F0646E'
# paddle_centre IMAGE: the middle of the paddle's colour along its row.
paddle_centre() {
    convert "$1" -crop 640x1+0+$paddle_row +repage txt:- 2>/dev/null |
        awk -F'[,:]' -v colour="$paddle_colour" 'index($0, colour) { if (first == "") first = $1; last = $1 }
                                                 END { if (first != "") print int((first + last + 1) / 2) }'
}
start "$build/bin/Dorvex.exe"
xdotool windowactivate --sync "$window" key Return mousemove --window "$window" 320 400
sleep 0.5
shot "$scratch/paddle-start.png"
xdotool keydown Right
sleep 0.15
xdotool keyup Right
sleep 0.4
shot "$scratch/paddle-stopped.png"
sleep 0.3
shot "$scratch/paddle-later.png"
from=$(paddle_centre "$scratch/paddle-start.png") stopped=$(paddle_centre "$scratch/paddle-stopped.png")
later=$(paddle_centre "$scratch/paddle-later.png")
# 720 px/s for about 0.15 s moves it some 110 px from 320; the wall stops it at 570.
if [[ $from == 320 && -n $stopped && $stopped -gt 340 && $stopped -lt 540 && $later == "$stopped" ]]; then
    pass "a held arrow moves Dorvex's paddle until the key-up ($from to $stopped)"
else
    fail "a held arrow moves the paddle until the key-up (at ${from:-?}, then ${stopped:-?}, then ${later:-?})"
fi

# F11: the whole screen, the 640 x 720 canvas at the largest whole scale (2 here) in its middle,
# black around it; the wall's colour where the canvas's left wall lands, as a block of 2 x 2.
# F11 again: the window as it was.
# Wine and the window manager take their time over a full-screen switch on a busy machine: the
# screen is looked at again, for up to five seconds, until it shows the full screen.
xdotool key F11
scale=2 left=$(((screen_width - 640 * 2) / 2)) top=$(((screen_height - 720 * 2) / 2))
colour() { convert "$scratch/full.png" -format "%[pixel:p{$1,$2}]" info: 2>/dev/null; }
wall_x=$((left + 5 * scale)) wall_y=$((top + 300 * scale))
for ((look = 0; look < 50; look++)); do
    sleep 0.1
    import -window root "$scratch/full.png" 2>/dev/null
    geometry=$(xdotool getwindowgeometry "$window" | awk '/Geometry/ { print $2 }')
    black=yes
    for point in "0 0" "$((screen_width - 1)) $((screen_height - 1))" "$((left - 1)) $wall_y" "$wall_x $((top - 1))" \
                 "$((left + 640 * scale)) $wall_y" "$wall_x $((top + 720 * scale))"; do
        # shellcheck disable=SC2086
        [[ $(colour $point) == "srgb(0,0,0)" ]] || black="no, at $point: $(colour $point)"
    done
    wall=yes
    for point in "$wall_x $wall_y" "$((wall_x + 1)) $wall_y" "$((wall_x + 1)) $((wall_y + 1))"; do
        # shellcheck disable=SC2086
        [[ $(colour $point) == "srgb(58,40,70)" ]] || wall="no, at $point: $(colour $point)"
    done
    [[ $geometry == "${screen_width}x${screen_height}" && $black == yes && $wall == yes ]] && break
done
if [[ $geometry == "${screen_width}x${screen_height}" && $black == yes && $wall == yes ]]; then
    pass "F11 fills the screen with the canvas at scale 2, centred on black"
else
    fail "F11's full screen: the window $geometry, black around: $black, the canvas at scale 2: $wall"
    cp "$scratch/full.png" "$build/full-screen-actual.png"
fi
xdotool key F11
for ((look = 0; look < 50; look++)); do
    sleep 0.1
    geometry=$(xdotool getwindowgeometry "$window" | awk '/Geometry/ { print $2 }')
    [[ $geometry == 640x720 ]] && break
done
if [[ $geometry == 640x720 ]]; then pass "F11 again gives the window back"
else fail "F11 again gives the window back (it is $geometry)"; fi
close || true

# Sound on, where wine has no sound device (no sound card on a test machine): the run plays,
# its every flip asking for a sound, and the program still answers and closes with exit code 0.
start "$build/bin/Zentrop.exe"
xdotool mousemove --window "$window" 300 200 click 1
for _ in $(seq 10); do xdotool click 1; sleep 0.2; done
shot "$scratch/sound-a.png"
sleep 0.3
shot "$scratch/sound-b.png"
alive=no
kill -0 "$pid" 2>/dev/null && ! same_pixels "$scratch/sound-a.png" "$scratch/sound-b.png" && alive=yes
wmctrl -i -c "$window"
( sleep 10; kill "$pid" 2>/dev/null ) &
watchdog=$!
status=0
wait "$pid" || status=$?
kill "$watchdog" 2>/dev/null || true
if [[ $alive == yes && $status == 0 ]]; then pass "a run with sound on plays without a sound device and closes with exit code 0"
else fail "a run with sound on and no sound device: playing $alive, exit code $status"; fi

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
