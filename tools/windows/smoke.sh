#!/usr/bin/env bash
# Starts the Windows build of Kestrune under Wine on a virtual X display, with Qt's real Windows
# platform plugin, and checks that its main window appears with the caption it starts with.
#
#   tools/windows-smoke.sh RUN_DIR [SCREENSHOT.png]
#
# With a second argument the window is also saved as a picture. Exit status 0 when the window was
# found within the time allowed.
set -uo pipefail
run=$1 shot=${2:-}
title='Kestrune    |Current Quest: None|'
export WINEDEBUG=-all
[ -n "${WINEPREFIX:-}" ] || export WINEPREFIX=$(cd "$run/.." && pwd)/wine

# A display number that no X server holds.
display=
for n in $(seq 91 120); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
        display=$n
        break
    fi
done
[ -n "$display" ] || { echo "windows-smoke: no free X display number" >&2; exit 1; }
# Wine programs of this prefix started without a display (the tests) would keep the new one from
# reaching its desktop: end them first. Only this build's own Wine folder is touched.
wineserver -k 2>/dev/null
wineserver -w 2>/dev/null
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
program=
cleanup() {
    [ -n "$program" ] && kill "$program" 2>/dev/null
    DISPLAY=":$display" wineserver -k 2>/dev/null
    kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
}
trap cleanup EXIT
export DISPLAY=":$display"
for _ in $(seq 50); do
    xdotool getmouselocation >/dev/null 2>&1 && break
    sleep 0.2
done

(cd "$run" && exec wine Kestrune.exe) >/dev/null 2>&1 &
program=$!
window=
for _ in $(seq 120); do
    window=$(xdotool search --name "^$(printf '%s' "$title" | sed 's/[|]/\\|/g')\$" 2>/dev/null | head -1)
    [ -n "$window" ] && break
    sleep 0.5
done
if [ -z "$window" ]; then
    echo "windows-smoke: no window titled '$title' within 60 s" >&2
    xdotool search --name . getwindowname %@ 2>/dev/null | sed 's/^/  window: /' >&2
    exit 1
fi
echo "windows-smoke: Kestrune.exe shows '$(xdotool getwindowname "$window")'"
if [ -n "$shot" ]; then
    sleep 2 # the first paint
    import -window "$window" -frame "$shot" && echo "windows-smoke: saved $shot"
fi
