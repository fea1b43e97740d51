#!/usr/bin/env bash
# Packs the Windows release from the Windows build folder that `make windows` laid out:
#
#   tools/release-windows.sh WINDOWS_BUILD_DIR DIST_DIR
#
# writes, from WINDOWS_BUILD_DIR/run/ (the programs, the Qt DLLs and plugins, Data/, the user's
# files and README.txt):
#   DIST_DIR/Kestrune-<version>-win64.zip    one folder, Kestrune-<version>/, ready to start
#   DIST_DIR/Kestrune-<version>-setup.exe    the installer (makensis, packaging/windows/installer.nsi)
set -euo pipefail
if [ $# -ne 2 ]; then
    echo "usage: $0 WINDOWS_BUILD_DIR DIST_DIR" >&2
    exit 2
fi
build=$1 dist=$2
root=$(cd "$(dirname "$0")/.." && pwd)
run=$build/run
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
if [ -z "$version" ] || [ ! -f "$run/Kestrune.exe" ]; then
    echo "release-windows: $build holds no Windows build; run 'make windows' first" >&2
    exit 1
fi
for tool in makensis zip; do
    command -v $tool >/dev/null || {
        echo "release-windows: $tool is missing (tools/install-deps.sh --release installs it)" >&2
        exit 1
    }
done
name=Kestrune-$version
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)}

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
folder=$stage/$name
mkdir -p "$folder"
# The working folder without the staging record, which only `make` needs.
cp -a "$run/." "$folder/"
rm -f "$folder/.seeded-custom-quests"
[ -f "$folder/README.txt" ] || { echo "release-windows: $run has no README.txt" >&2; exit 1; }
x86_64-w64-mingw32-strip --strip-unneeded "$folder"/*.exe 2>/dev/null || true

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
