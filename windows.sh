#!/usr/bin/env bash
# Builds every program for Windows with mingw-w64 into build-windows/bin/, then the installer
# (build-windows/Quorbel-<version>-setup.exe) and a zip of the programs beside it. Installs what
# is missing first.
#
#   ./windows.sh          the programs, the installer and the zip
#   ./windows.sh test     the same with the tests, then the tests under wine: the unit tests
#                         through CTest, and the programs on a private Xvfb (windows/tests/)
#
# CMAKE_BUILD_PARALLEL_LEVEL and CTEST_PARALLEL_LEVEL choose how many jobs (all processors when
# unset). The Linux build's reference frames (build/web-references, made by ./test.sh) are
# compared with the programs' frames when they are there.
set -euo pipefail
cd "$(dirname "$0")"

mode=${1:-build}
case $mode in
    build | test) ;;
    *) echo "usage: $0 [build|test]" >&2; exit 2 ;;
esac

build=build-windows
scripts/install-deps.sh windows
# GoogleTest for Windows, which only the tests link.
[[ $mode == test ]] && scripts/windows-deps.sh

# wine's own prefix, inside the build: the tests' LOCALAPPDATA and the icon tool's run. A fresh
# one takes a while to make, so it starts in the background while the build runs. No crash
# dialog (winedbg) may wait for a person, and wine's own diagnostics stay quiet.
export WINEPREFIX=$PWD/$build/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
mkdir -p "$build"
wineboot -i >/dev/null 2>&1 &
prefix_ready=$!

tests=OFF
[[ $mode == test ]] && tests=ON
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
      -DQUORBEL_TESTS=$tests -DQUORBEL_WINDOWS_DEPS="$PWD/$build/deps/prefix" \
      -DQUORBEL_FREETYPE_SOURCE="$PWD/build-web/freetype-source" >/dev/null
wait "$prefix_ready" || true
# The wine server, kept running for the whole build and test run, with one program started on
# it: otherwise each test program starts a server of its own, which holds its output pipe open
# for seconds after it ends. The prefix's server that wineboot left (or an earlier run) goes
# first, since only a server started persistent stays.
wineserver -k 2>/dev/null || true
wineserver -p
wine cmd /c exit
# The gamepad tests plant an xinput1_4.dll beside their program, which wine would pass over for
# its own unless told to take a DLL found there first, the way Windows does.
[[ $mode == test ]] && wine reg add 'HKCU\Software\Wine\AppDefaults\windows_gamepads_tests.exe\DllOverrides' \
                             /v xinput1_4 /d native,builtin /f >/dev/null
cmake --build "$build" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target all packages
ls -l "$build"/Quorbel-*-setup.exe "$build"/Quorbel-*-windows.zip

if [[ $mode == test ]]; then
    # Under a loaded machine wine now and then fails to start a test's program at all (it ends at
    # once, having run nothing); such a test is run once more. One that fails on its own fails
    # both times.
    ctest --test-dir "$build" --output-on-failure --no-tests=error -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}" --timeout 300 \
          --repeat until-pass:2
    references=()
    [[ -x build/web-references/web_menu_reference ]] && references=(build/web-references)
    windows/tests/gui_test.sh "$build" "${references[@]}"
fi
