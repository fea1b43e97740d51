#!/usr/bin/env bash
# Starts the Windows build of Kestrune under Wine on a virtual X display, with Qt's real Windows
# platform plugin, and checks that its main window appears with the caption it starts with.
#
#   tools/windows/smoke.sh RUN_DIR [SCREENSHOT.png]
#
# With a second argument the window is also saved as a picture. Exit status 0 when the window was
# found within the time allowed.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib/common.sh"
[ $# -ge 1 ] || usage "RUN_DIR [SCREENSHOT.png]"
run=$1 shot=${2:-}
title='Kestrune    |Current Quest: None|'
export WINEDEBUG=-all
[ -n "${WINEPREFIX:-}" ] || export WINEPREFIX=$(cd "$run/.." && pwd)/wine

# Wine programs of this prefix started without a display (the tests) would keep the new one from
# reaching its desktop: end them first. Only this build's own Wine folder is touched.
wineserver -k 2>/dev/null
wineserver -w 2>/dev/null
program=
cleanup() {
    [ -n "$program" ] && kill "$program" 2>/dev/null
    wineserver -k 2>/dev/null
    stop_virtual_display
    wait 2>/dev/null
}
trap cleanup EXIT
virtual_display

(cd "$run" && exec wine Kestrune.exe) >/dev/null 2>&1 &
program=$!
window=
for _ in $(seq 120); do
    window=$(xdotool search --name "^$(printf '%s' "$title" | sed 's/[|]/\\|/g')\$" 2>/dev/null | head -1)
    [ -n "$window" ] && break
    sleep 0.5
done
if [ -z "$window" ]; then
    echo "$me: no window titled '$title' within 60 s" >&2
    xdotool search --name . getwindowname %@ 2>/dev/null | sed 's/^/  window: /' >&2
    exit 1
fi
echo "$me: Kestrune.exe shows '$(xdotool getwindowname "$window")'"
if [ -n "$shot" ]; then
    sleep 2 # the first paint
    import -window "$window" -frame "$shot" && echo "$me: saved $shot"
fi
