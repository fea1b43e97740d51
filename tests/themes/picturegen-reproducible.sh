#!/usr/bin/env bash
# Runs the picture generator into a scratch folder and compares every file it writes with the
# committed one, byte for byte.
set -euo pipefail
generator=$1 assets=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
QT_QPA_PLATFORM=offscreen "$generator" "$out" >/dev/null
count=0
while IFS= read -r -d '' file; do
    rel=${file#"$out"/}
    if ! cmp -s "$file" "$assets/$rel"; then
        echo "differs from the committed picture: assets/$rel" >&2
        exit 1
    fi
    count=$((count + 1))
done < <(find "$out" -type f -print0)
[ "$count" -gt 0 ] || { echo "the generator wrote nothing" >&2; exit 1; }
echo "all $count pictures match"
