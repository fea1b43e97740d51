#!/usr/bin/env bash
# The built programs started as a user would, outside a desktop: --version and --help answer
# without a window or a display, and a windowed program without a display says so in one line
# and ends with status 1 instead of Qt's abort.
#
#   test-startup.sh BIN_DIR VERSION
set -uo pipefail
bin=$(cd "$1" && pwd) version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" # no Data/ here: none of this may depend on it

source "$(dirname "$0")/../lib/check.sh"

# Runs a program with no display at all (and extra variables, if given); keeps its status, output
# and errors.
run() { # [VAR=value...] PROGRAM ARGS...
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" \
        >"$scratch/out" 2>"$scratch/err" </dev/null &
    local pid=$!
    # A program that opened a window after all would wait for the user: end it.
    (sleep 20 && kill "$pid" 2>/dev/null) &
    local watchdog=$!
    wait "$pid"
    status=$?
    kill "$watchdog" 2>/dev/null
    wait "$watchdog" 2>/dev/null
    out=$(cat "$scratch/out")
    err=$(cat "$scratch/err")
}
lines() { printf '%s' "$1" | grep -c ''; }

for prog in Kestrune Brindlemark tqd; do
    run "$bin/$prog" --version
    check "$prog --version: status 0" test "$status" -eq 0
    check "$prog --version prints name and version" test "$out" = "$prog $version"
    check "$prog --version: nothing on standard error" test -z "$err"
done

for prog in Kestrune Brindlemark; do
    run "$bin/$prog" --help
    check "$prog --help: status 0 and a usage" \
        test "$status" -eq 0 -a "${out%%$'\n'*}" = "Usage: $prog [--version | --help]"

    run "$bin/$prog"
    check "$prog without a display: status 1" test "$status" -eq 1
    check "$prog without a display: one line on standard error" test "$(lines "$err")" -eq 1
    check "$prog without a display: the line names the program and the reason" \
        test "$err" = "$prog: cannot open a window: no graphical display (neither DISPLAY nor WAYLAND_DISPLAY is set)."
    check "$prog without a display: nothing on standard output" test -z "$out"

    # A display that is named but not there: Qt's plugin fails, and that too is one line.
    dead=:$((400 + RANDOM % 500))
    while [ -e "/tmp/.X11-unix/X${dead#:}" ]; do dead=:$((${dead#:} + 1)); done
    run DISPLAY="$dead" "$bin/$prog"
    check "$prog with display $dead that is not there: status 1" test "$status" -eq 1
    check "$prog with display $dead that is not there: one line naming it" \
        test "$err" = "$prog: cannot open a window: the graphical display \"$dead\" cannot be used."

    # With a platform chosen, no display is needed: the offscreen program starts and runs.
    run QT_QPA_PLATFORM=offscreen timeout 3 "$bin/$prog"
    check "$prog on the offscreen platform runs until stopped (status $status)" test "$status" -eq 124
done

finish
