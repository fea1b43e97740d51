#!/usr/bin/env bash
# Runs one Windows test program under Wine with Qt's own Windows platform (the fonts, styles and
# metrics a player's Windows or Wine gives it) on a virtual X display of its own.
#
#   tools/windows/wine-display-test.sh PROGRAM.exe [ARGUMENTS...]
#
# Wine ties its windows to the display of the Wine folder's first program, so this waits until no
# other program of the folder runs (CTest runs such a test alone) and ends the folder's Wine
# programs before the display goes. The results come as tools/windows/wine-test.sh prints them.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
for tool in wine wineserver Xvfb; do
    command -v "$tool" >/dev/null || { echo "wine-display-test: $tool is missing" >&2; exit 1; }
done
export WINEDEBUG=${WINEDEBUG:--all}

# A display number that no X server holds.
display=
for n in $(seq 121 160); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
        display=$n
        break
    fi
done
[ -n "$display" ] || { echo "wine-display-test: no free X display number" >&2; exit 1; }
wineserver -w 2>/dev/null
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
cleanup() {
    DISPLAY=":$display" wineserver -k 2>/dev/null
    DISPLAY=":$display" wineserver -w 2>/dev/null
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
}
trap cleanup EXIT
for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    sleep 0.2
done
export DISPLAY=":$display"
QT_QPA_PLATFORM=windows "$here/wine-test.sh" "$@"
