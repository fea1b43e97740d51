#!/usr/bin/env bash
# Prints documents with the Linux tqd and with tqd.exe under Wine and compares the texts (line
# ends aside): the shipped walkthroughs and the code-page documents of the tests.
#
#   tools/compare-tqd-windows.sh LINUX_TQD WINDOWS_TQD_EXE
#
# Run from anywhere; the documents are named relative to the project folder, as a user would.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
linux=$(realpath "$1") windows=$(realpath "$2")
export WINEDEBUG=${WINEDEBUG:--all}
cd "$root"
files=(data/Data/*.tqd tests/questfiles/codepages/*.rtf)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

"$linux" text "${files[@]}" >"$scratch/linux.txt" || { echo "compare-tqd: the Linux tqd failed" >&2; exit 1; }
wine "$windows" text "${files[@]}" </dev/null | tr -d '\r' >"$scratch/windows.txt"
[ "${PIPESTATUS[0]}" -eq 0 ] || { echo "compare-tqd: tqd.exe failed" >&2; exit 1; }
if cmp -s "$scratch/linux.txt" "$scratch/windows.txt"; then
    echo "compare-tqd: tqd.exe prints the same text as the Linux tqd for ${#files[@]} documents"
    exit 0
fi
# Name the documents that differ.
for f in "${files[@]}"; do
    if ! cmp -s <("$linux" text "$f") <(wine "$windows" text "$f" </dev/null | tr -d '\r'); then
        echo "compare-tqd: differs: $f" >&2
        diff <("$linux" text "$f") <(wine "$windows" text "$f" </dev/null | tr -d '\r') | head -5 >&2
    fi
done
exit 1
