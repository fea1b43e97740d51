#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests need, when they are missing.
#
#   tools/setup/install-deps.sh           what `make`, `make run` and `make test` need
#   tools/setup/install-deps.sh --ci      also clang (fuzzing) and the converters that the tests compare with
#   tools/setup/install-deps.sh --bench   also the converters that bench/compare-tqd.sh times and perf
#   tools/setup/install-deps.sh --windows also MinGW-w64 and Wine (make windows, make test-windows) and
#                                   the virtual display for the windowed smoke run
#   tools/setup/install-deps.sh --release also what the release checks use: the desktop file and
#                                   AppStream validators, man, gio, makensis, zip and unzip, xxd
#                                   and binutils (the icons in the Windows programs)
#   tools/setup/install-deps.sh --fuzz    also clang and its libFuzzer runtime (`make fuzz`)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib/common.sh"

# fonts-wine and fonts-liberation2 stand in for the faces the windows are laid out for (Tahoma,
# Microsoft Sans Serif, Arial, Times New Roman) where those are not installed.
packages=(cmake ninja-build g++ make ccache qt6-base-dev libgl-dev libbenchmark-dev fonts-dejavu-core
          fonts-dejavu-extra fonts-wine fonts-liberation2)
for option in "$@"; do
    case $option in
    --ci) packages+=(clang libclang-rt-dev pandoc libreoffice-writer-nogui) ;;
    --bench) packages+=(unrtf pandoc libreoffice-writer-nogui time linux-perf) ;;
    --windows)
        packages+=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools wine wine64
                   xz-utils xvfb xdotool imagemagick)
        ;;
    --release)
        packages+=(desktop-file-utils appstream man-db libglib2.0-bin nsis zip unzip xxd binutils)
        ;;
    --fuzz) packages+=(clang libclang-rt-dev) ;;
    *) usage "[--ci] [--bench] [--windows] [--release] [--fuzz]  (unknown option '$option')" ;;
    esac
done

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

command -v apt-get >/dev/null ||
    die "these packages are missing and there is no apt-get to install them: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || die "not root and no sudo; as root, run: apt-get install ${missing[*]}"
    sudo=(sudo)
fi

echo "Installing missing packages: ${missing[*]}"
"${sudo[@]}" apt-get update
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y --no-install-recommends "${missing[@]}"
