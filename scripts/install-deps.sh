#!/usr/bin/env bash
# Installs the Debian packages Quorbel needs that are missing: "build" for building and
# playing, "test" for that plus everything the tests use. Asks apt through sudo when not root.
set -euo pipefail

build_packages=(g++ cmake make pkg-config libsdl2-dev libx11-dev libfreetype-dev libfontconfig-dev
                libpng-dev fonts-noto-cjk fonts-dejavu-core)
test_packages=(libgtest-dev libxdamage-dev libxtst-dev libbenchmark-dev xvfb xauth xdotool x11-utils
               x11-xkb-utils imagemagick openbox desktop-file-utils appstream)

case "${1:-build}" in
    build) wanted=("${build_packages[@]}") ;;
    test) wanted=("${build_packages[@]}" "${test_packages[@]}") ;;
    *) echo "usage: $0 [build|test]" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ $status == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

as_root=()
[[ $(id -u) -eq 0 ]] || as_root=(sudo)
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
