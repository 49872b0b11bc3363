#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once as released, once
# under AddressSanitizer and UndefinedBehaviorSanitizer. Desktop tests start their own Xvfb;
# the installation tests install into staging folders of their own.
#
# Each step is a function; the list at the bottom runs them in order and stops at the first that
# fails. A new step is one more function and one more name in the list.
set -euo pipefail
cd "$(dirname "$0")"

# CMake's and CTest's own variables choose the parallelism, as they would by hand.
build_jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
test_jobs=${CTEST_PARALLEL_LEVEL:-$(nproc)}

# Configures folder with the options given, whatever an earlier configuration (./run.sh, a build
# by hand) left in its cache, builds everything there and runs the whole suite. Fails when a test
# fails and when no test ran at all.
run_suite() {
    local folder=$1
    shift
    cmake -S . -B "$folder" -DQUORBEL_TESTS=ON "$@" >/dev/null
    cmake --build "$folder" -j "$build_jobs"
    ctest --test-dir "$folder" --output-on-failure --no-tests=error -j "$test_jobs" --timeout 300
}

dependencies() {
    scripts/install-deps.sh test
}

released_suite() {
    run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORBEL_SANITIZE=OFF -DQUORBEL_BENCHMARKS=ON
}

sanitizer_suite() {
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
    LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0" \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        run_suite build-sanitize -DCMAKE_BUILD_TYPE=Debug -DQUORBEL_SANITIZE=ON -DQUORBEL_BENCHMARKS=OFF
}

# The Debian package, built from a clean copy of the tree with its own tests (the desktop ones
# are run above), checked by lintian, then unpacked: its /usr/games/quorbel must start the menu,
# and the menu every game.
package_suite() {
    scripts/build-package.sh
    # Every tag lintian has, shown; an error or a warning fails.
    lintian --allow-root --info --display-info --pedantic --fail-on error,warning build-deb/quorbel_*.changes
    local root
    root=$(mktemp -d)
    trap 'rm -rf "$root"' RETURN
    dpkg -x build-deb/quorbel_*_"$(dpkg --print-architecture)".deb "$root"
    QUORBEL_PACKAGE_ROOT=$root build/desktop/tests/install_desktop_tests --gtest_filter='PackagedLauncher.*'
}

# The pages, built with emscripten and run in headless Chromium, against the released build's
# reference frames.
browser_suite() {
    ./web.sh test build
}

# The Windows programs cross-built with mingw-w64, their unit tests under wine, the programs on
# a private Xvfb (against the released build's reference frames), the installer and the zip.
windows_suite() {
    ./windows.sh test
}

steps=(dependencies released_suite sanitizer_suite package_suite browser_suite windows_suite)
for step in "${steps[@]}"; do
    echo "== $step"
    "$step"
done
