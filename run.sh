#!/usr/bin/env bash
# Installs what is missing, builds every program and starts the launcher, Quorbel.
# It builds in a folder of its own, so that it never changes the test build in build/ (see
# test.sh) and neither has to rebuild everything after the other.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh build
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DQUORBEL_TESTS=OFF -DQUORBEL_BENCHMARKS=OFF >/dev/null
cmake --build build-release -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
exec build-release/bin/Quorbel "$@"
