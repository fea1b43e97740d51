#!/usr/bin/env bash
# The ready working folder as `cmake --install` lays it out (what `make` does to build/run/):
# the documents' rules on a scratch data folder, laid out twice with the user's changes in
# between (official documents refreshed, nothing the user wrote lost), and the whole folder
# installed again while a program runs from it.
#
#   test-working-folder.sh DOCUMENTS_CMAKE BUILD_DIR
set -uo pipefail
documents=$1 build=$2
scratch=$(mktemp -d)
sleeper=""
cleanup() {
    [ -n "$sleeper" ] && kill "$sleeper" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

source "$(dirname "$0")/../lib/check.sh"
lay_out() { # DATA_DIR RUN_DIR
    cmake -Ddata_dir="$1" -Drun_dir="$2" -P "$documents" >/dev/null 2>&1
}

# --- The documents ----------------------------------------------------------------------------
data=$scratch/data run=$scratch/run
mkdir -p "$data/Data/Custom Quests"
printf 'errand v1' >"$data/Data/Errand.tqd"
printf 'balork v1' >"$data/Data/Balork's Evil.tqd"
printf 'list v1' >"$data/customquestlist.tqd"
printf '0' >"$data/settings.tqd"
printf 'sample v1' >"$data/Data/Custom Quests/My Sample.tqd"
printf 'other v1' >"$data/Data/Custom Quests/ other .tqd"

# First time: everything arrives.
check "the first lay-out succeeds" lay_out "$data" "$run"
check "official document with apostrophe and blank" has "$run/Data/Balork's Evil.tqd" 'balork v1'
check "list seeded" has "$run/customquestlist.tqd" 'list v1'
check "setting seeded" has "$run/settings.tqd" '0'
check "sample custom quest seeded" has "$run/Data/Custom Quests/My Sample.tqd" 'sample v1'
check "custom quest name with blanks kept" has "$run/Data/Custom Quests/ other .tqd" 'other v1'

# The user works in run/: edits the list and the setting, removes one sample, changes the other,
# writes a quest of their own, and links the setting to a drive that is not there now.
printf 'list edited' >"$run/customquestlist.tqd"
rm "$run/settings.tqd"
ln -s "$scratch/away/settings.tqd" "$run/settings.tqd"
rm "$run/Data/Custom Quests/My Sample.tqd"
printf 'other edited' >"$run/Data/Custom Quests/ other .tqd"
printf 'mine' >"$run/Data/Custom Quests/Mine.tqd"

# New data arrive.
printf 'errand v2' >"$data/Data/Errand.tqd"
printf 'list v2' >"$data/customquestlist.tqd"
printf 'sample v2' >"$data/Data/Custom Quests/My Sample.tqd"
printf 'other v2' >"$data/Data/Custom Quests/ other .tqd"
printf 'new sample' >"$data/Data/Custom Quests/New Sample.tqd"

check "the second lay-out succeeds" lay_out "$data" "$run"
check "official document refreshed" has "$run/Data/Errand.tqd" 'errand v2'
check "user's list kept" has "$run/customquestlist.tqd" 'list edited'
check "the user's link in place of the setting stays" test -L "$run/settings.tqd"
check "nothing written through the link" test ! -e "$scratch/away"
check "removed sample stays removed" test ! -e "$run/Data/Custom Quests/My Sample.tqd"
check "changed sample stays changed" has "$run/Data/Custom Quests/ other .tqd" 'other edited'
check "user's own quest kept" has "$run/Data/Custom Quests/Mine.tqd" 'mine'
check "a sample new in data/ arrives" has "$run/Data/Custom Quests/New Sample.tqd" 'new sample'

# Misuse is refused with a message, not half done.
check "missing data folder refused" bash -c '! cmake -Ddata_dir="$1/none" -Drun_dir="$1/run2" \
    -P "$0" 2>/dev/null' "$documents" "$scratch"
check "nothing laid out for a missing data folder" test ! -e "$scratch/run2"
check "no working folder refused" bash -c '! cmake -Ddata_dir="$1" -P "$0" 2>/dev/null' \
    "$documents" "$data"

# --- The whole folder, installed again while a program runs from it ---------------------------
prefix=$scratch/prefix
check "cmake --install lays out the folder" cmake --install "$build" --prefix "$prefix" >/dev/null
for prog in Kestrune Brindlemark tqd; do
    check "$prog installed and executable" test -x "$prefix/$prog"
done
check "official walkthroughs installed" test -n "$(find "$prefix/Data" -maxdepth 1 -name '*.tqd')"
# An older Kestrune runs from the folder when a new build is installed.
cp /bin/sleep "$prefix/Kestrune"
touch -d '2000-01-01' "$prefix/Kestrune"
"$prefix/Kestrune" 60 &
sleeper=$!
check "installing again while Kestrune runs from the folder succeeds" \
    cmake --install "$build" --prefix "$prefix" >/dev/null
check "the running Kestrune is replaced by the build's" cmp -s "$build/bin/Kestrune" "$prefix/Kestrune"
check "the running process was not disturbed" kill -0 "$sleeper"

finish
