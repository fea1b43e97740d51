#!/usr/bin/env bash
# Finds Qt for Windows (the MinGW-w64 kit) and prints the folder of its unpacked prefix.
#
#   tools/windows-kit.sh BUILD_DIR           unpacks into BUILD_DIR once, prints the prefix
#   tools/windows-kit.sh --where             prints where the kit would come from, or exits 1
#
# Where the kit comes from, first match wins:
#   1. $QT_WINDOWS_KIT: a qt-*-mingw64.tar.xz (with its .sha256 beside it) or an unpacked prefix;
#   2. ../shared/windows/qt-6.4.2-mingw64.tar.xz beside the project folder;
#   3. a kit built by tools/build-qt-kit.sh from Debian's qt6-base source, kept in
#      ${XDG_CACHE_HOME:-~/.cache}/kestrune-qt-windows/ (about an hour on two cores, once).
# A tarball's sha256 is checked before it is unpacked; a tarball without a checksum is refused.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kit_name=qt-6.4.2-mingw64
shared=$(realpath -m "$root/../shared/windows/$kit_name.tar.xz")
cache=${XDG_CACHE_HOME:-$HOME/.cache}/kestrune-qt-windows

is_prefix() { [ -f "$1/lib/cmake/Qt6/Qt6Config.cmake" ] && [ -f "$1/bin/Qt6Core.dll" ]; }

# The kit the user or the machine offers, without building one.
find_kit() {
    if [ -n "${QT_WINDOWS_KIT:-}" ]; then
        if [ -d "$QT_WINDOWS_KIT" ] || [ -f "$QT_WINDOWS_KIT" ]; then
            echo "$QT_WINDOWS_KIT"
            return 0
        fi
        echo "windows-kit: QT_WINDOWS_KIT='$QT_WINDOWS_KIT' does not exist" >&2
        exit 1
    fi
    for candidate in "$shared" "$cache/$kit_name.tar.xz"; do
        if [ -f "$candidate" ]; then
            echo "$candidate"
            return 0
        fi
    done
    return 1
}

if [ "${1:-}" = --where ]; then
    find_kit
    exit
fi
if [ $# -ne 1 ]; then
    echo "usage: $0 BUILD_DIR | --where" >&2
    exit 2
fi
build=$1

if ! kit=$(find_kit); then
    echo "windows-kit: no Qt for Windows found (QT_WINDOWS_KIT unset, no $shared);" >&2
    echo "windows-kit: building one from Debian's qt6-base source into $cache. This takes about an hour." >&2
    mkdir -p "$cache"
    WORK="$cache/work" "$root/tools/build-qt-kit.sh" "$cache" >&2
    kit=$cache/$kit_name.tar.xz
fi

if [ -d "$kit" ]; then
    if ! is_prefix "$kit"; then
        echo "windows-kit: '$kit' is not a Qt for Windows prefix (no lib/cmake/Qt6, bin/Qt6Core.dll)" >&2
        exit 1
    fi
    cd "$kit" && pwd
    exit 0
fi

# A tarball: check it, then unpack it once. The stamp names the checksum that was unpacked.
if [ ! -f "$kit.sha256" ]; then
    echo "windows-kit: '$kit' has no checksum file '$kit.sha256'; refusing to unpack it" >&2
    exit 1
fi
expected=$(awk '{print $1; exit}' "$kit.sha256")
mkdir -p "$build"
build=$(cd "$build" && pwd)
prefix=$build/$(basename "$kit" .tar.xz)
stamp=$prefix/.unpacked-sha256
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$expected" ] && is_prefix "$prefix"; then
    echo "$prefix"
    exit 0
fi
actual=$(sha256sum "$kit" | awk '{print $1}')
if [ "$actual" != "$expected" ]; then
    echo "windows-kit: '$kit' does not match its checksum (expected $expected, got $actual)" >&2
    exit 1
fi
echo "windows-kit: unpacking $kit into $build" >&2
rm -rf "$prefix"
tar -C "$build" -xJf "$kit"
if ! is_prefix "$prefix"; then
    echo "windows-kit: '$kit' did not unpack to a Qt prefix at $prefix" >&2
    exit 1
fi
echo "$expected" >"$stamp"
echo "$prefix"
