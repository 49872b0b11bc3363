#!/usr/bin/env bash
# Builds every program as a page of the site in build-web/site, installing what is missing:
#
#     ./web.sh                 build the site
#     ./web.sh serve [PORT]    build it, then serve it on 127.0.0.1 (port 8000) for a browser
#     ./web.sh test [FOLDER]   build it, then run the browser tests, which compare the pages
#                              with the native build in FOLDER (build by default)
#     ./web.sh bench           build it, then print the pages' sizes and frame times
set -euo pipefail
cd "$(dirname "$0")"

command=${1:-build}
case $command in
    build | serve) scripts/install-deps.sh web ;;
    test | bench) scripts/install-deps.sh test ;;
    *) echo "usage: $0 [build | serve [port] | test [native build folder] | bench]" >&2; exit 2 ;;
esac

# CMake's own variable chooses the parallelism, as it would by hand.
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

# emcc runs on node and looks for its own modules where Debian puts them.
NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release >/dev/null
NODE_PATH=/usr/share/nodejs cmake --build build-web -j "$jobs"

case $command in
    serve)
        port=${2:-8000}
        echo "Serving the site on http://127.0.0.1:$port/ (Ctrl+C ends it)"
        exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/site
        ;;
    test)
        native=${2:-build}
        cmake -S . -B "$native" >/dev/null
        cmake --build "$native" -j "$jobs" --target web_references
        rm -rf build-web/test-artifacts
        QUORBEL_SITE=build-web/site QUORBEL_TEST_PAGES=build-web/test-pages \
        QUORBEL_WEB_REFERENCES="$native/web-references" \
        QUORBEL_TEST_ARTIFACTS="$PWD/build-web/test-artifacts" NODE_PATH="$PWD/build-web/node_modules" \
            node --test web/tests/browser.test.js
        ;;
    bench)
        NODE_PATH="$PWD/build-web/node_modules" node web/bench/frame_times.js
        ;;
esac
