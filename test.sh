#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once as released, once
# under AddressSanitizer and UndefinedBehaviorSanitizer. Desktop tests start their own Xvfb.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh test
jobs=$(nproc)

run_suite() {
    local folder=$1
    shift
    cmake -S . -B "$folder" "$@" >/dev/null
    cmake --build "$folder" -j "$jobs"
    ctest --test-dir "$folder" --output-on-failure -j "$jobs" --timeout 300
}

run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0" \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run_suite build-sanitize -DCMAKE_BUILD_TYPE=Debug -DQUORBEL_SANITIZE=ON -DQUORBEL_BENCHMARKS=OFF

# The pages, built with emscripten and run in headless Chromium, against the release build's
# reference frames.
./web.sh test build
