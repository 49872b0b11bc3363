#!/usr/bin/env bash
# Installs what Quorbel needs that is missing: "build" for building and playing on the desktop,
# "web" for building the pages (./web.sh), "windows" for the Windows programs and their tests
# under wine (./windows.sh), "test" for all of that plus everything the tests use, the browser
# tests included. Asks apt through sudo when not root.
set -euo pipefail
cd "$(dirname "$0")/.."

# libdecor's cairo plugin draws the windows' title bars and close buttons on Wayland; it is only
# recommended by SDL, and --no-install-recommends would leave it out.
build_packages=(g++ cmake make pkg-config libsdl2-dev libx11-dev libxext-dev libxrender-dev
                libfreetype-dev libfontconfig-dev libpng-dev fonts-noto-cjk fonts-dejavu-core libdecor-0-plugin-1-cairo)
# emscripten compiles the pages; FreeType is compiled from Debian's source package (dpkg-dev
# unpacks it); fontconfig and fonttools cut the pages' faces from the desktop's.
web_packages=(emscripten cmake make dpkg-dev fontconfig fonts-noto-cjk python3-fonttools libfreetype6)
# mingw-w64 cross-compiles the Windows programs (the POSIX thread model, for <thread>), with
# Debian's zlib for it; GoogleTest is cross-compiled from libgtest-dev's source; the faces and
# FreeType are the pages' (dpkg-dev, fonttools); wine runs the tests on Xvfb under openbox,
# xdotool and wmctrl play the user, ImageMagick takes the screenshots; NSIS and zip package.
windows_packages=(g++-mingw-w64-x86-64-posix libz-mingw-w64-dev cmake make libgtest-dev dpkg-dev fontconfig
                  fonts-noto-cjk python3-fonttools libfreetype6 wine wine64 xvfb xauth xdotool wmctrl openbox
                  imagemagick nsis zip)
# debhelper and lintian build and check the Debian package; groff checks the man page.
test_packages=(libgtest-dev libxdamage-dev libxtst-dev libbenchmark-dev xvfb xauth xdotool x11-utils
               x11-xkb-utils imagemagick openbox desktop-file-utils appstream chromium
               debhelper lintian groff-base)

# Where the web build finds FreeType's source, and the browser tests their driver.
web_build=build-web
freetype_source=$web_build/freetype-source
browser_driver=$web_build/node_modules/puppeteer-core

mode=${1:-build}
case $mode in
    build) wanted=("${build_packages[@]}") ;;
    web) wanted=("${web_packages[@]}") ;;
    windows) wanted=("${windows_packages[@]}") ;;
    test) wanted=("${build_packages[@]}" "${web_packages[@]}" "${windows_packages[@]}" "${test_packages[@]}") ;;
    *) echo "usage: $0 [build|web|windows|test]" >&2; exit 2 ;;
esac

as_root=()
[[ $(id -u) -eq 0 ]] || as_root=(sudo)

missing=()
for package in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ $status == "install ok installed" ]] || missing+=("$package")
done
# node and npm may come from elsewhere than Debian (emscripten runs on any node); only their
# commands matter.
if [[ $mode == web || $mode == test ]] && ! command -v node >/dev/null; then missing+=(nodejs); fi
if [[ $mode == test ]] && ! command -v npm >/dev/null; then missing+=(npm); fi
if [[ ${#missing[@]} -gt 0 ]]; then
    echo "Installing: ${missing[*]}"
    "${as_root[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# FreeType's source, the same version as the desktop's library, fetched through a source entry
# made from the machine's own package entries for this one run: apt gets lists, cache and
# sources of its own in a scratch folder, so the system's apt set-up is never touched.
fetch_freetype_source() {
    local scratch
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' RETURN
    mkdir -p "$scratch/parts" "$scratch/lists/partial" "$scratch/cache/archives/partial" "$scratch/unpack"
    for entries in /etc/apt/sources.list.d/*.sources; do
        [[ -e $entries ]] && sed 's/^Types:.*\bdeb\b.*/Types: deb-src/' "$entries" >"$scratch/parts/${entries##*/}"
    done
    for entries in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ -e $entries ]] && sed -n 's/^deb \(.*\)/deb-src \1/p' "$entries" >>"$scratch/parts/source.list"
    done
    local apt=(apt-get -qq -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$scratch/parts"
               -o Dir::State::Lists="$scratch/lists" -o Dir::Cache="$scratch/cache"
               -o APT::Sandbox::User=root)
    echo "Fetching FreeType's source package"
    "${apt[@]}" update
    local version
    version=$(dpkg-query -W -f='${source:Version}' libfreetype6)
    (cd "$scratch/unpack" && { "${apt[@]}" source "freetype=$version" || "${apt[@]}" source freetype; }) >/dev/null
    mkdir -p "$web_build"
    rm -rf "$freetype_source"
    mv "$scratch"/unpack/freetype-*/ "$freetype_source"
}

if [[ $mode != build && ! -e $freetype_source/include/ft2build.h ]]; then
    fetch_freetype_source
fi

# The browser tests drive Chromium with puppeteer-core, at a version that runs on node 18, the
# oldest node these machines have.
if [[ $mode == test && ! -e $browser_driver/package.json ]]; then
    echo "Installing puppeteer-core"
    npm install --prefix "$web_build" --no-save --no-package-lock --no-audit --no-fund --silent \
        "puppeteer-core@$(cat web/tests/puppeteer-core.version)"
fi
