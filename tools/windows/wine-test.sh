#!/usr/bin/env bash
# Runs one Windows test program under Wine: CTest's emulator in the Windows build.
#
#   tools/windows/wine-test.sh PROGRAM.exe [ARGUMENTS...]
#
# Wine does not hand environment variables named QT_* to Windows programs, so the platform that
# CTest sets for a GUI test (QT_QPA_PLATFORM=offscreen) is given on the command line instead. The
# Qt Test results are written to a file and printed from there, which comes through Wine reliably;
# the exit status is the program's (for Qt Test: the number of failed checks).
set -uo pipefail
program=$1
shift
args=("$@")
[ -n "${QT_QPA_PLATFORM:-}" ] && args+=(-platform "$QT_QPA_PLATFORM")
export WINEDEBUG=${WINEDEBUG:--all}
results=$(mktemp -p . .wine-results-XXXXXX)
trap 'rm -f "$results"' EXIT
wine "$program" "${args[@]}" -o "$(basename "$results"),txt" </dev/null
status=$?
cat "$results"
exit "$status"
