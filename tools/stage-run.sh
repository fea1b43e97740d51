#!/usr/bin/env bash
# Lays out the ready working folder: the programs, the official quest documents, and the user's
# files (custom quests, list, setting) only where the user has none yet.
set -euo pipefail
bin=$1 data=$2 run=$3

mkdir -p "$run/Data/Custom Quests"
for prog in Kestrune Brindlemark tqd; do
    [ -x "$bin/$prog" ] && cp -f "$bin/$prog" "$run/$prog"
done

# The official walkthroughs belong to the program: always refreshed.
find "$data/Data" -maxdepth 1 -type f -name '*.tqd' -exec cp -f {} "$run/Data/" \; 2>/dev/null || true

# What the user writes is never overwritten.
for f in customquestlist.tqd settings.tqd; do
    [ -e "$data/$f" ] && [ ! -e "$run/$f" ] && cp "$data/$f" "$run/$f"
done
if [ -d "$data/Data/Custom Quests" ] && [ ! -e "$run/.custom-quests-seeded" ]; then
    cp -n "$data/Data/Custom Quests/"*.tqd "$run/Data/Custom Quests/" 2>/dev/null || true
    touch "$run/.custom-quests-seeded"
fi
exit 0
