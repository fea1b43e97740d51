#!/usr/bin/env bash
# Copies what Windows programs built against the Qt for Windows kit load at run time into their
# folder: the Qt and MinGW runtime DLLs they import (followed through the DLLs themselves) and the
# plugins, each in its plugin folder beside the programs.
#
#   tools/deploy-qt-windows.sh [--tests] KIT_PREFIX FOLDER
#
# Every .exe in FOLDER is looked at. The plugins: platforms/qwindows (the desktop), imageformats/
# qjpeg (the theme pictures), styles/qwindowsvistastyle (the native look); with --tests also
# platforms/qoffscreen, which the test programs run on.
set -euo pipefail
tests=0
if [ "${1:-}" = --tests ]; then
    tests=1
    shift
fi
if [ $# -ne 2 ]; then
    echo "usage: $0 [--tests] KIT_PREFIX FOLDER" >&2
    exit 2
fi
kit=$1 dest=$2
objdump=x86_64-w64-mingw32-objdump
plugins=(platforms/qwindows.dll imageformats/qjpeg.dll styles/qwindowsvistastyle.dll)
[ "$tests" -eq 1 ] && plugins+=(platforms/qoffscreen.dll)

copy() { # source target: only when it changed, so that the folder stays cheap to refresh
    mkdir -p "$(dirname "$2")"
    cmp -s "$1" "$2" || cp -f "$1" "$2"
}

declare -A seen=()
queue=()
for exe in "$dest"/*.exe; do
    [ -f "$exe" ] && queue+=("$exe")
done
for plugin in "${plugins[@]}"; do
    copy "$kit/plugins/$plugin" "$dest/$plugin"
    queue+=("$dest/$plugin")
done
# The DLLs that a file imports and the kit has (system DLLs are not in the kit), transitively.
while [ ${#queue[@]} -gt 0 ]; do
    file=${queue[0]}
    queue=("${queue[@]:1}")
    while read -r dll; do
        [ -n "${seen[$dll]:-}" ] && continue
        seen[$dll]=1
        if [ -f "$kit/bin/$dll" ]; then
            copy "$kit/bin/$dll" "$dest/$dll"
            queue+=("$kit/bin/$dll")
        fi
    done < <("$objdump" -p "$file" | awk '/DLL Name:/ {print $3}')
done
