#!/usr/bin/env bash
# The Linux release as a player gets it: `cmake --install` into a prefix, the menu entries that
# install-desktop.sh writes and removes, tqd's manual page, and the archive of
# tools/release/linux.sh.
#
#   test-release-linux.sh SOURCE_DIR BUILD_DIR VERSION
#
# desktop-file-validate, appstreamcli, man and gio are used when installed (tools/setup/install-deps.sh
# --release); with KESTRUNE_RELEASE_TOOLS_REQUIRED=1 (CI) a missing one is a failure.
set -uo pipefail
src=$(cd "$1" && pwd) build=$(cd "$2" && pwd) version=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

source "$(dirname "$0")/../lib/check.sh"
skipped=0
tool() { # NAME: true when installed; says why checks are left out otherwise
    command -v "$1" >/dev/null && return 0
    if [ "${KESTRUNE_RELEASE_TOOLS_REQUIRED:-0}" = 1 ]; then
        failed=$((failed + 1))
        echo "FAIL: $1 is not installed (tools/setup/install-deps.sh --release)"
    else
        skipped=$((skipped + 1))
        echo "skipped: the checks that need $1 (tools/setup/install-deps.sh --release installs it)"
    fi
    return 1
}

# --- cmake --install: the working folder laid out in a prefix --------------------------------
prefix=$scratch/prefix
check "cmake --install succeeds" cmake --install "$build" --prefix "$prefix" --strip >/dev/null
for prog in Kestrune Brindlemark tqd; do
    check "$prog installed and executable" test -x "$prefix/$prog"
done
check "install-desktop.sh installed and executable" test -x "$prefix/install-desktop.sh"
for f in README.txt tqd.1 customquestlist.tqd settings.tqd desktop/org.kestrune.Kestrune.metainfo.xml \
    desktop/org.kestrune.Brindlemark.metainfo.xml; do
    check "$f installed" test -s "$prefix/$f"
done
for size in 16 32 48 64 128 256; do
    for icon in kestrune brindlemark; do
        check "$icon icon of $size pixels installed" test -s "$prefix/desktop/$icon-$size.png"
    done
    check "the programs' icons of $size pixels differ" \
        bash -c '! cmp -s "$0/kestrune-$1.png" "$0/brindlemark-$1.png"' "$prefix/desktop" "$size"
done
official=$(find "$src/data/Data" -maxdepth 1 -name '*.tqd' | wc -l)
check "the $official official walkthroughs installed" \
    test "$(find "$prefix/Data" -maxdepth 1 -name '*.tqd' | wc -l)" -eq "$official"
check "the example custom quest installed" \
    test -n "$(find "$prefix/Data/Custom Quests" -name '*.tqd')"
check "README.txt names the version" grep -q "Kestrune $version for Linux" "$prefix/README.txt"
check "installed Kestrune answers --version" test "$("$prefix/Kestrune" --version)" = "Kestrune $version"

# What the user wrote survives a second install; what belongs to the release is refreshed.
sample=$(find "$prefix/Data/Custom Quests" -name '*.tqd' | head -n 1)
printf 'my list' >"$prefix/customquestlist.tqd"
printf '1' >"$prefix/settings.tqd"
printf 'mine' >"$prefix/Data/Custom Quests/Mine.tqd"
rm -f "$sample"
printf 'damaged' >"$prefix/Data/Errand.tqd"
check "a second cmake --install succeeds" cmake --install "$build" --prefix "$prefix" >/dev/null
check "the user's list kept" has "$prefix/customquestlist.tqd" 'my list'
check "the user's setting kept" has "$prefix/settings.tqd" '1'
check "the user's own quest kept" has "$prefix/Data/Custom Quests/Mine.tqd" 'mine'
check "a removed example quest stays removed" test ! -e "$sample"
check "an official walkthrough refreshed" cmp -s "$src/data/Data/Errand.tqd" "$prefix/Data/Errand.tqd"

# --- tqd's manual page ------------------------------------------------------------------------
if tool man; then
    page=$(MANWIDTH=80 man -l "$prefix/tqd.1" 2>"$scratch/man-errors")
    check "man -l renders tqd.1 without a warning" test ! -s "$scratch/man-errors"
    check "the page has its sections" bash -c '
        for s in NAME SYNOPSIS DESCRIPTION COMMANDS "EXIT STATUS"; do
            grep -q "^$s" <<<"$0" || exit 1; done' "$page"
    check "the page names the version" grep -q "tqd $version" <<<"$page"
    check "groff finds nothing to warn about" \
        test -z "$(LC_ALL=C.UTF-8 man --warnings -l "$prefix/tqd.1" 2>&1 >/dev/null)"
fi

# --- Menu entries -----------------------------------------------------------------------------
# A folder name with blanks, quotes, a dollar, backquotes and a backslash must reach the desktop
# unchanged; the programs are stand-ins that record how they were started.
folder="$scratch/Quest tools \"old\" \$HOME \`x\` back\\slash"
mkdir -p "$folder"
cp -a "$prefix/." "$folder/"
for prog in Kestrune Brindlemark; do
    printf '#!/bin/sh\nprintf "%%s\\n" "$0" "$(pwd)" >"%s/started-%s"\n' "$scratch" "$prog" \
        >"$folder/$prog"
done
export XDG_DATA_HOME=$scratch/share
apps=$XDG_DATA_HOME/applications
check "install-desktop.sh succeeds" "$folder/install-desktop.sh" >/dev/null
# Each program's entry, AppStream data and icons name its own icon, which is installed.
for prog in Kestrune Brindlemark; do
    entry=${prog,,}
    check "$entry.desktop written" test -s "$apps/$entry.desktop"
    check "$entry.desktop: Path= is the folder" \
        grep -qxF "Path=${folder//\\/\\\\}" "$apps/$entry.desktop"
    check "$entry.desktop: Icon= is its own icon" grep -qxF "Icon=$entry" "$apps/$entry.desktop"
    for size in 16 32 48 64 128 256; do
        check "$entry icon installed in hicolor at ${size}x$size" \
            cmp -s "$prefix/desktop/$entry-$size.png" \
            "$XDG_DATA_HOME/icons/hicolor/${size}x$size/apps/$entry.png"
    done
    metainfo=$XDG_DATA_HOME/metainfo/org.kestrune.$prog.metainfo.xml
    check "$prog's AppStream data installed" test -s "$metainfo"
    check "$prog's AppStream data names the release" grep -q "release version=\"$version\"" "$metainfo"
    check "$prog's AppStream data names its entry and icon" bash -c '
        grep -qF "<launchable type=\"desktop-id\">$1.desktop</launchable>" "$0" &&
            grep -qF "<icon type=\"stock\">$1</icon>" "$0"' "$metainfo" "$entry"
    if tool appstreamcli; then
        check "$prog's AppStream data passes appstreamcli validate" \
            appstreamcli validate --no-net "$metainfo" >/dev/null
    fi
done
if tool desktop-file-validate; then
    check "both desktop files pass desktop-file-validate" \
        desktop-file-validate "$apps/kestrune.desktop" "$apps/brindlemark.desktop"
fi
if tool gio; then
    for prog in Kestrune Brindlemark; do
        entry=$(tr '[:upper:]' '[:lower:]' <<<"$prog").desktop
        timeout 20 gio launch "$apps/$entry" >/dev/null 2>&1
        for _ in $(seq 50); do [ -s "$scratch/started-$prog" ] && break; sleep 0.1; done
        check "the menu entry starts $prog from the folder, in the folder" \
            test "$(cat "$scratch/started-$prog" 2>/dev/null)" = "$folder/$prog"$'\n'"$folder"
    done
fi
check "install-desktop.sh --remove succeeds" "$folder/install-desktop.sh" --remove >/dev/null
check "--remove takes away every file written" \
    test -z "$(find "$XDG_DATA_HOME" -type f ! -name 'mimeinfo.cache' ! -name 'icon-theme.cache')"

# A folder whose name cannot be written into a menu entry is refused, and nothing is written.
odd="$scratch/100% done"
mkdir -p "$odd"
cp -a "$prefix/." "$odd/"
check "a folder with % refused" bash -c '! "$0/install-desktop.sh" 2>/dev/null' "$odd"
check "nothing written for a refused folder" test ! -e "$apps/kestrune.desktop"
check "install-desktop.sh outside the Kestrune folder refused" \
    bash -c 'cp "$0/install-desktop.sh" "$1/" && ! "$1/install-desktop.sh" 2>/dev/null' \
    "$prefix" "$scratch"
unset XDG_DATA_HOME

# --- The archive ------------------------------------------------------------------------------
check "release-linux.sh succeeds" "$src/tools/release/linux.sh" "$build" "$scratch/dist" >/dev/null
archive=$scratch/dist/Kestrune-$version-linux-$(uname -m).tar.gz
check "the archive is named after the version" test -s "$archive"
mkdir -p "$scratch/unpacked"
tar -xzf "$archive" -C "$scratch/unpacked" 2>/dev/null
check "the archive holds one folder, Kestrune-$version" \
    test "$(ls -A "$scratch/unpacked")" = "Kestrune-$version"
unpacked=$scratch/unpacked/Kestrune-$version
check "the archive holds the same files as cmake --install" \
    diff <(cd "$unpacked" && find . -type f | sort) \
    <(cmake --install "$build" --prefix "$scratch/fresh" >/dev/null && cd "$scratch/fresh" &&
        find . -type f | sort)
check "the unpacked Kestrune answers --version" \
    test "$("$unpacked/Kestrune" --version)" = "Kestrune $version"
check "the unpacked programs are stripped" \
    bash -c '! readelf -S "$0/Kestrune" "$0/tqd" | grep -q "\.debug_info"' "$unpacked"
sleep 1
check "a second archive of the same build is byte for byte the same" bash -c \
    'cp "$0" "$0.first" && "$1" "$2" "$3" >/dev/null && cmp -s "$0" "$0.first"' \
    "$archive" "$src/tools/release/linux.sh" "$build" "$scratch/dist"

finish
