#!/usr/bin/env bash
# Installs what is missing, builds every program and starts the launcher, Quorbel.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh build
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DQUORBEL_TESTS=OFF -DQUORBEL_BENCHMARKS=OFF >/dev/null
cmake --build build -j "$(nproc)"
exec build/bin/Quorbel
