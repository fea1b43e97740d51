#!/usr/bin/env bash
# Stages a scratch working folder twice, with the user's changes in between, and checks that the
# programs and official documents are refreshed while nothing the user wrote is lost.
set -uo pipefail
stage=$1
scratch=$(mktemp -d)
sleeper=""
cleanup() {
    [ -n "$sleeper" ] && kill "$sleeper" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

source "$(dirname "$0")/../lib/check.sh"
same() { cmp -s "$1" "$2"; }

bin=$scratch/bin data=$scratch/data run=$scratch/run
mkdir -p "$bin" "$data/Data/Custom Quests"
cp /bin/sleep "$bin/Kestrune"
cp /bin/true "$bin/tqd"
printf 'not a program' >"$bin/Brindlemark" # built but not executable: left out
printf 'errand v1' >"$data/Data/Errand.tqd"
printf 'balork v1' >"$data/Data/Balork's Evil.tqd"
printf 'list v1' >"$data/customquestlist.tqd"
printf '0' >"$data/settings.tqd"
printf 'sample v1' >"$data/Data/Custom Quests/My Sample.tqd"
printf 'other v1' >"$data/Data/Custom Quests/ other .tqd"

# First staging: everything arrives.
check "first staging succeeds" bash "$stage" "$bin" "$data" "$run"
check "Kestrune staged and executable" test -x "$run/Kestrune"
check "tqd staged" same "$bin/tqd" "$run/tqd"
check "a file that is not executable is not staged as a program" test ! -e "$run/Brindlemark"
check "official document with apostrophe and blank" has "$run/Data/Balork's Evil.tqd" 'balork v1'
check "list seeded" has "$run/customquestlist.tqd" 'list v1'
check "setting seeded" has "$run/settings.tqd" '0'
check "sample custom quest seeded" has "$run/Data/Custom Quests/My Sample.tqd" 'sample v1'
check "custom quest name with blanks kept" has "$run/Data/Custom Quests/ other .tqd" 'other v1'

# The user works in run/: edits the list and the setting, removes one sample, changes the other,
# writes a quest of their own; Kestrune is running meanwhile.
"$run/Kestrune" 60 &
sleeper=$!
printf 'list edited' >"$run/customquestlist.tqd"
printf '1' >"$run/settings.tqd"
rm "$run/Data/Custom Quests/My Sample.tqd"
printf 'other edited' >"$run/Data/Custom Quests/ other .tqd"
printf 'mine' >"$run/Data/Custom Quests/Mine.tqd"

# A new build and new data arrive.
cp /bin/true "$bin/Kestrune"
printf 'errand v2' >"$data/Data/Errand.tqd"
printf 'list v2' >"$data/customquestlist.tqd"
printf '0' >"$data/settings.tqd"
printf 'sample v2' >"$data/Data/Custom Quests/My Sample.tqd"
printf 'other v2' >"$data/Data/Custom Quests/ other .tqd"
printf 'new sample' >"$data/Data/Custom Quests/New Sample.tqd"

check "restaging succeeds while Kestrune runs from run/" bash "$stage" "$bin" "$data" "$run"
check "running Kestrune replaced by the new build" same "$bin/Kestrune" "$run/Kestrune"
check "the running process was not disturbed" kill -0 "$sleeper"
check "official document refreshed" has "$run/Data/Errand.tqd" 'errand v2'
check "user's list kept" has "$run/customquestlist.tqd" 'list edited'
check "user's setting kept" has "$run/settings.tqd" '1'
check "removed sample stays removed" test ! -e "$run/Data/Custom Quests/My Sample.tqd"
check "changed sample stays changed" has "$run/Data/Custom Quests/ other .tqd" 'other edited'
check "user's own quest kept" has "$run/Data/Custom Quests/Mine.tqd" 'mine'
check "a sample new in data/ arrives" has "$run/Data/Custom Quests/New Sample.tqd" 'new sample'
check "no staging leftovers" test -z "$(find "$run" -maxdepth 1 -name '.*.staging')"

# Misuse is refused with a message, not half done.
check "missing data folder refused" bash -c '! bash "$0" "$1" "$2/none" "$2/run2" 2>/dev/null' \
    "$stage" "$bin" "$scratch"
check "nothing staged for a missing data folder" test ! -e "$scratch/run2"
check "wrong argument count refused" bash -c '! bash "$0" "$1" 2>/dev/null' "$stage" "$bin"

finish
