#!/usr/bin/env bash
# tools/data/make-walkthroughs.sh on a scratch copy of the data layout: a well-formed source
# becomes a document with the same text; each kind of malformed source, and a document without a
# source, stops the script with a message naming the problem.
set -uo pipefail
script=$1 tqd=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A fresh tree holding one good walkthrough with every required line.
reset_tree() {
    rm -rf "$scratch/tree"
    mkdir -p "$scratch/tree/data/walkthroughs" "$scratch/tree/data/Data"
    printf '%s\n' "Balork's Evil" "Island: Arakas" "" "Start: someone." "1. A step." "Reward: none." \
        "Minimum level: none is enforced." "Repeatable: No." "" "Sources: the game manual." \
        > "$scratch/tree/data/walkthroughs/Balork's Evil.md"
}

run() { MAKE_WALKTHROUGHS_ROOT="$scratch/tree" "$script" "$tqd" > "$scratch/out" 2>&1; }

# The good case: apostrophe and blank kept in the name, text unchanged.
reset_tree
if run; then
    doc="$scratch/tree/data/Data/Balork's Evil.tqd"
    head -c 5 "$doc" | grep -q '{\\rtf' || fail "document is not RTF"
    "$tqd" text "$doc" > "$scratch/text"
    cmp -s "$scratch/text" "$scratch/tree/data/walkthroughs/Balork's Evil.md" || fail "text differs from source"
else
    fail "good source rejected: $(cat "$scratch/out")"
fi

# Malformed sources: the sed program that breaks the good file, and a word the message must hold.
cases=(
    "1s/.*/Balorks Evil/|first line"
    "2s/.*/Island: Atlantis/|second line"
    "3s/.*/not blank/|third line"
    "s/^Reward: .*/Prize: none./|Reward:"
    "s/A step/A\\tstep/|tab"
    "s/A step/A step\\r/|carriage return"
    "/^Minimum level: /d|Minimum level:"
    "s/^Minimum level: .*/Minimum level: low./|Minimum level:"
    "/^Repeatable: /d|Repeatable:"
    "s/^Repeatable: .*/Repeatable: perhaps./|Repeatable:"
    "/^Sources: /d|Sources:"
    "s/^Sources: .*/Sources: /|Sources:"
    "\$s/.*/Notes: last./;s/^Reward: /Sources: moved up.\\nReward: /|last line"
)
for entry in "${cases[@]}"; do
    program=${entry%%|*} word=${entry##*|}
    reset_tree
    sed -i "$program" "$scratch/tree/data/walkthroughs/Balork's Evil.md"
    if run; then
        fail "accepted a source with a bad $word"
    else
        grep -qF -- "$word" "$scratch/out" || fail "message for a bad $word does not say so: $(cat "$scratch/out")"
        [ ! -e "$scratch/tree/data/Data/Balork's Evil.tqd" ] || fail "wrote a document from a bad $word"
    fi
done

# Wording that leaves a player stuck: a fact given up on without saying what was searched, and a
# place given only as map numbers. Each case is a step line, and a word the message must hold.
wording_bad=(
    "Who drops the claw is not confirmed.|not confirmed"
    "No public source names who drops the claw.|No public source"
    "The bats' lair is unconfirmed; ask around.|unconfirmed"
    "Where the tree grows could not be found.|could not be found"
    "The price is not known, so the checked answer may differ.|not known"
    "Who drops it is not confirmed. The scripts were searched for the tower.|not confirmed"
    "Searched the scripts. Who drops it is not confirmed.|not confirmed"
    "The claw is not confirmed; checked nothing.|not confirmed"
    "Talk to Doremas (world map 1448, 2503).|world map 1448, 2503"
    "Go to (1448, 2503) and say \"hello\".|(1448, 2503)"
    "Go to world map 1448,2503 at once.|world map 1448,2503"
    "Find the chest at world map 1448, 2503.|world map 1448, 2503"
    "Doremas in Silversky (world map 1448, 2503) sends you to Taliron (world map 1554, 2515).|world map 1554, 2515"
    "He lives in Silversky. Go to (1448, 2503).|(1448, 2503)"
)
# Wording a player can act on, which must stay accepted.
wording_good=(
    "Who drops the claw is not confirmed: searched the server scripts and the monster data for it."
    "Not confirmed; checked the official quest page and the fan database."
    "Talk to Doremas in the south of Silversky (world map 1448, 2503)."
    "The chest stands north-east of the bridge (1448, 2503)."
    "Marsac stands a few steps from the temple (world map 1448, 2503)."
    "Doremas in Silversky (world map 1448, 2503) sends you to Taliron near the smithy (world map 1554, 2515)."
    "Minimum level: unknown, like the reward."
)
for entry in "${wording_bad[@]}"; do
    line=${entry%|*} word=${entry##*|}
    reset_tree
    sed -i "s|^1\\. A step\\.\$|$line|" "$scratch/tree/data/walkthroughs/Balork's Evil.md"
    grep -qF -- "$line" "$scratch/tree/data/walkthroughs/Balork's Evil.md" || fail "could not set up: $line"
    if run; then
        fail "accepted '$line'"
    else
        grep -qF -- "$word" "$scratch/out" || fail "message for '$line' does not name '$word': $(cat "$scratch/out")"
        grep -qF -- "Balork's Evil.md:5:" "$scratch/out" || fail "message for '$line' does not give its line: $(cat "$scratch/out")"
        [ ! -e "$scratch/tree/data/Data/Balork's Evil.tqd" ] || fail "wrote a document from '$line'"
    fi
done
for line in "${wording_good[@]}"; do
    reset_tree
    sed -i "s|^1\\. A step\\.\$|$line|" "$scratch/tree/data/walkthroughs/Balork's Evil.md"
    grep -qF -- "$line" "$scratch/tree/data/walkthroughs/Balork's Evil.md" || fail "could not set up: $line"
    run || fail "refused '$line': $(cat "$scratch/out")"
done

# A document nobody can regenerate.
reset_tree
printf 'old' > "$scratch/tree/data/Data/Old Quest.tqd"
if run; then
    fail "accepted a document without a source"
else
    grep -qF "Old Quest" "$scratch/out" || fail "stray document not named: $(cat "$scratch/out")"
fi

[ $failures = 0 ] && echo "all make-walkthroughs cases passed"
exit $((failures > 0))
