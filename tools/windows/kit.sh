#!/usr/bin/env bash
# Finds Qt for Windows (the MinGW-w64 kit) and prints the folder of its unpacked prefix.
#
#   tools/windows/kit.sh BUILD_DIR           unpacks into BUILD_DIR once, prints the prefix
#   tools/windows/kit.sh --where             prints where the kit would come from, or exits 1
#
# Where the kit comes from, first match wins:
#   1. $QT_WINDOWS_KIT: a qt-*-mingw64.tar.xz (with its .sha256 beside it) or an unpacked prefix;
#   2. ../shared/windows/qt-6.4.2-mingw64.tar.xz beside the project folder (in a git worktree,
#      beside the main checkout too);
#   3. a kit built by tools/windows/build-qt-kit.sh from Debian's qt6-base source, kept in
#      ${XDG_CACHE_HOME:-~/.cache}/kestrune-qt-windows/ (once; docs/building.md says how long).
# A tarball's sha256 is checked before it is unpacked; a tarball without a checksum is refused.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib/common.sh"
kit_name=qt-6.4.2-mingw64
shared=$(realpath -m "$root/../shared/windows/$kit_name.tar.xz")
main_checkout=$(git -C "$root" rev-parse --path-format=absolute --git-common-dir 2>/dev/null || true)
[ -z "$main_checkout" ] ||
    shared_of_main=$(realpath -m "$(dirname "$main_checkout")/../shared/windows/$kit_name.tar.xz")
cache=${XDG_CACHE_HOME:-$HOME/.cache}/kestrune-qt-windows

is_prefix() { [ -f "$1/lib/cmake/Qt6/Qt6Config.cmake" ] && [ -f "$1/bin/Qt6Core.dll" ]; }

# The kit the user or the machine offers, without building one.
find_kit() {
    if [ -n "${QT_WINDOWS_KIT:-}" ]; then
        if [ -d "$QT_WINDOWS_KIT" ] || [ -f "$QT_WINDOWS_KIT" ]; then
            echo "$QT_WINDOWS_KIT"
            return 0
        fi
        die "QT_WINDOWS_KIT='$QT_WINDOWS_KIT' does not exist"
    fi
    for candidate in "$shared" "${shared_of_main:-}" "$cache/$kit_name.tar.xz"; do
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
[ $# -eq 1 ] || usage "BUILD_DIR | --where"
build=$1

if ! kit=$(find_kit); then
    echo "$me: no Qt for Windows found (QT_WINDOWS_KIT unset, no $shared);" >&2
    echo "$me: building one from Debian's qt6-base source into $cache (docs/building.md: how long)." >&2
    mkdir -p "$cache"
    WORK="$cache/work" "$root/tools/windows/build-qt-kit.sh" "$cache" >&2
    kit=$cache/$kit_name.tar.xz
fi

if [ -d "$kit" ]; then
    is_prefix "$kit" || die "'$kit' is not a Qt for Windows prefix (no lib/cmake/Qt6, bin/Qt6Core.dll)"
    cd "$kit" && pwd
    exit 0
fi

# A tarball: check it, then unpack it once. The stamp names the checksum that was unpacked.
[ -f "$kit.sha256" ] || die "'$kit' has no checksum file '$kit.sha256'; refusing to unpack it"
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
[ "$actual" = "$expected" ] ||
    die "'$kit' does not match its checksum (expected $expected, got $actual)"
echo "$me: unpacking $kit into $build" >&2
rm -rf "$prefix"
tar -C "$build" -xJf "$kit"
is_prefix "$prefix" || die "'$kit' did not unpack to a Qt prefix at $prefix"
echo "$expected" >"$stamp"
echo "$prefix"
