#!/usr/bin/env bash
# Prints documents with the Linux tqd and with tqd.exe under Wine and compares the texts (line
# ends aside): the shipped walkthroughs and the code-page documents of the tests.
#
#   tools/windows/compare-tqd.sh LINUX_TQD WINDOWS_TQD_EXE
#
# Run from anywhere; the documents are named relative to the project folder, as a user would.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib/common.sh"
linux=$(realpath "$1") windows=$(realpath "$2")
export WINEDEBUG=${WINEDEBUG:--all}
cd "$root"
files=(data/Data/*.tqd tests/questfiles/codepages/*.rtf)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

"$linux" text "${files[@]}" >"$scratch/linux.txt" || die "the Linux tqd failed"
wine "$windows" text "${files[@]}" </dev/null | tr -d '\r' >"$scratch/windows.txt"
[ "${PIPESTATUS[0]}" -eq 0 ] || die "tqd.exe failed"
if cmp -s "$scratch/linux.txt" "$scratch/windows.txt"; then
    echo "$me: tqd.exe prints the same text as the Linux tqd for ${#files[@]} documents"
    exit 0
fi
# Name the documents that differ.
for f in "${files[@]}"; do
    if ! cmp -s <("$linux" text "$f") <(wine "$windows" text "$f" </dev/null | tr -d '\r'); then
        echo "$me: differs: $f" >&2
        diff <("$linux" text "$f") <(wine "$windows" text "$f" </dev/null | tr -d '\r') | head -5 >&2
    fi
done
exit 1
