#!/usr/bin/env bash
# Cross-compiles what the Windows build links and Debian has no Windows package of: GoogleTest
# from Debian's own source (/usr/src/googletest), installed under build-windows/deps/. FreeType
# is compiled by the build itself from the source scripts/install-deps.sh unpacks for the pages.
# Does nothing when it was done before.
set -euo pipefail
cd "$(dirname "$0")/.."

deps=build-windows/deps
if [[ -e $deps/prefix/lib/cmake/GTest/GTestConfig.cmake ]]; then exit 0; fi
echo "Cross-compiling GoogleTest for Windows"
cmake -S /usr/src/googletest -B "$deps/googletest" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" \
      -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON -Dgtest_disable_pthreads=OFF \
      -DCMAKE_INSTALL_PREFIX="$PWD/$deps/prefix" >/dev/null
cmake --build "$deps/googletest" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" >/dev/null
cmake --install "$deps/googletest" >/dev/null
