#!/usr/bin/env bash
# Lays out the ready working folder (build/run/) from the built programs and data/.
#
#   tools/stage-run.sh BIN_DIR DATA_DIR RUN_DIR
#
# An empty BIN_DIR lays out the documents only (cmake --install puts the programs in place itself).
#
# What belongs to the programs is refreshed every time: Kestrune, Brindlemark, tqd (Kestrune.exe,
# Brindlemark.exe, tqd.exe in a Windows build) and the official quest documents in Data/. What the
# user writes is never overwritten: customquestlist.tqd and settings.tqd are copied only when the
# working folder has none, and each sample custom quest of DATA_DIR is copied only once (its name is
# then recorded in RUN_DIR/.seeded-custom-quests), so a quest that the user changed or removed
# stays as the user left it.
set -euo pipefail

if [ $# -ne 3 ]; then
    echo "usage: $0 BIN_DIR DATA_DIR RUN_DIR" >&2
    exit 2
fi
bin=$1 data=$2 run=$3
if [ ! -d "$data" ]; then
    echo "stage-run: the data folder '$data' does not exist" >&2
    exit 1
fi

mkdir -p "$run/Data/Custom Quests"

# A program may be running from the working folder: write the new copy beside it and rename it
# over the old one, which the running process keeps.
for prog in Kestrune Brindlemark tqd Kestrune.exe Brindlemark.exe tqd.exe; do
    if [ -n "$bin" ] && [ -f "$bin/$prog" ] && [ -x "$bin/$prog" ]; then
        cp -p "$bin/$prog" "$run/.$prog.staging"
        mv -f "$run/.$prog.staging" "$run/$prog"
    fi
done

# What the build prepared beside the programs (README.txt, tqd.1, the menu entry script and its
# desktop/ folder) belongs to the release as well.
if [ -n "$bin" ]; then
    for f in README.txt tqd.1 install-desktop.sh; do
        if [ -f "$bin/$f" ]; then cp -pf "$bin/$f" "$run/$f"; fi
    done
    if [ -d "$bin/desktop" ]; then
        mkdir -p "$run/desktop"
        cp -pf "$bin/desktop"/* "$run/desktop/"
    fi
fi

# The official walkthroughs belong to the program.
if [ -d "$data/Data" ]; then
    for doc in "$data/Data"/*.tqd; do
        [ -f "$doc" ] || continue
        target="$run/Data/$(basename "$doc")"
        cmp -s "$doc" "$target" || cp -f "$doc" "$target"
    done
fi

# The user's list and setting.
for f in customquestlist.tqd settings.tqd; do
    if [ -f "$data/$f" ] && [ ! -e "$run/$f" ] && [ ! -L "$run/$f" ]; then
        cp "$data/$f" "$run/$f"
    fi
done

# Sample custom quests: each one once.
seeded="$run/.seeded-custom-quests"
touch "$seeded"
if [ -d "$data/Data/Custom Quests" ]; then
    for doc in "$data/Data/Custom Quests"/*.tqd; do
        [ -f "$doc" ] || continue
        name=$(basename "$doc")
        grep -Fxq -- "$name" "$seeded" && continue
        target="$run/Data/Custom Quests/$name"
        if [ ! -e "$target" ] && [ ! -L "$target" ]; then
            cp "$doc" "$target"
        fi
        printf '%s\n' "$name" >>"$seeded"
    done
fi
