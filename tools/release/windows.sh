#!/usr/bin/env bash
# Packs the Windows release from the Windows build folder that `make windows` built:
#
#   tools/release/windows.sh WINDOWS_BUILD_DIR DIST_DIR
#
# writes the working folder as `cmake --install` lays it out (the stripped programs, the Qt DLLs
# and plugins, Data/, the user's files and README.txt):
#   DIST_DIR/Kestrune-<version>-win64.zip    one folder, Kestrune-<version>/, ready to start
#   DIST_DIR/Kestrune-<version>-setup.exe    the installer (makensis, packaging/windows/installer.nsi)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib/common.sh"
[ $# -eq 2 ] || usage "WINDOWS_BUILD_DIR DIST_DIR"
build=$1 dist=$2
version=$(build_version "$build")
[ -n "$version" ] && [ -f "$build/bin/Kestrune.exe" ] ||
    die "$build holds no Windows build; run 'make windows' first"
need_tools --release makensis zip
name=Kestrune-$version
epoch=$(source_epoch)

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
folder=$stage/$name
mkdir -p "$folder"
# The working folder without the record of the sample quests laid out, which only a folder that
# is installed into again needs.
cmake --install "$build" --prefix "$folder" --strip >/dev/null
rm -f "$folder/.seeded-custom-quests"

mkdir -p "$dist"
dist=$(cd "$dist" && pwd)
zip=$dist/$name-win64.zip
rm -f "$zip.partial"
(cd "$stage" && find "$name" -exec touch -h -d "@$epoch" {} + &&
    find "$name" -print | LC_ALL=C sort | zip -X -q -9 -@ "$zip.partial")
mv -f "$zip.partial" "$zip"

# What belongs to the programs (everything but the user's files), installed and removed by name.
nsis() { local s=${1//\$/\$\$}; printf '%s' "${s//\//\\}"; } # an install-time path
user_file() {
    case $1 in
    customquestlist.tqd | settings.tqd | "Data/Custom Quests"/*) return 0 ;;
    *) return 1 ;;
    esac
}
install=$stage/program-files.nsh remove=$stage/program-files-remove.nsh
: >"$install"
: >"$remove"
dirs=()
while IFS= read -r -d '' dir; do
    dir=${dir#./}
    [ "$dir" = . ] && dir=""
    [ "$dir" = "Data/Custom Quests" ] && continue
    files=()
    while IFS= read -r -d '' f; do
        f=${f#./}
        user_file "$f" || files+=("$f")
    done < <(cd "$folder" && find "./$dir" -mindepth 1 -maxdepth 1 -type f -print0 | sort -z)
    [ ${#files[@]} -eq 0 ] && continue
    printf 'SetOutPath "$INSTDIR%s"\n' "${dir:+\\$(nsis "$dir")}" >>"$install"
    for f in "${files[@]}"; do
        printf 'File "%s"\n' "${folder//\$/\$\$}/${f//\$/\$\$}" >>"$install"
        printf 'Delete "$INSTDIR\\%s"\n' "$(nsis "$f")" >>"$remove"
    done
    [ -n "$dir" ] && dirs+=("$dir")
done < <(cd "$folder" && find . -type d -print0 | sort -z)
# Folders last, deepest first; RMDir leaves a folder that still holds something.
for ((i = ${#dirs[@]} - 1; i >= 0; i--)); do
    printf 'RMDir "$INSTDIR\\%s"\n' "$(nsis "${dirs[$i]}")" >>"$remove"
done
cp "$root/assets/icon/kestrune.ico" "$stage/kestrune.ico"

setup=$dist/$name-setup.exe
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DOUTFILE="$setup.partial" \
    "$root/packaging/windows/installer.nsi" >/dev/null
mv -f "$setup.partial" "$setup"
for f in "$zip" "$setup"; do
    echo "$f ($(du -k "$f" | cut -f1) KiB)"
done
