#!/usr/bin/env bash
# Builds the Debian package from a clean copy of the source tree (what git tracks, and new files
# it does not ignore), in build-deb/, where the .deb, the .buildinfo and the .changes land:
#
#     scripts/build-package.sh [dpkg-buildpackage option...]
#
# DEB_BUILD_OPTIONS chooses as usual (parallel=N, nocheck); CMAKE_BUILD_PARALLEL_LEVEL, when set
# and DEB_BUILD_OPTIONS names no parallel, gives the number of jobs.
set -euo pipefail
cd "$(dirname "$0")/.."

output=build-deb
source_tree=$output/quorbel
rm -rf "$output"
mkdir -p "$source_tree"
git ls-files -z --cached --others --exclude-standard | xargs -0 cp --parents -t "$source_tree"

options=(${DEB_BUILD_OPTIONS:-})
if [[ " ${options[*]} " != *" parallel="* ]]; then
    options+=("parallel=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}")
fi
(cd "$source_tree" && DEB_BUILD_OPTIONS="${options[*]}" dpkg-buildpackage -us -uc -b "$@")
ls "$output"/*.deb
