#!/usr/bin/env bash
# Regenerates the documents of the shipped working folder from their plain-text sources:
#   data/walkthroughs/<quest>.md  ->  data/Data/<quest>.tqd   (the official walkthroughs)
#   data/seed/<path>.txt          ->  data/<path>.tqd         (custom quest list, setting, example)
# Usage: tools/data/make-walkthroughs.sh [path/to/tqd]   (default: $TQD, else build/bin/tqd)
# Stops with a message at the first malformed source; reports documents that have no source.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib/common.sh"

# MAKE_WALKTHROUGHS_ROOT points the script at another copy of the tree (its tests use one).
root=${MAKE_WALKTHROUGHS_ROOT:-$root}
tqd=${1:-${TQD:-$root/build/bin/tqd}}
src="$root/data/walkthroughs"
out="$root/data/Data"
seed="$root/data/seed"

fail() { die "$@"; }

[ -x "$tqd" ] || fail "no tqd at '$tqd' (build it: cmake --build build --target tqd)"
[ -d "$src" ] || fail "no source folder $src"
[ -d "$out" ] || fail "no output folder $out"

islands=("Arakas" "Raven's Dust" "Stoneheim" "Add-On")

# Checks the shape every walkthrough shares: name, island, blank line, plain UTF-8 text.
check_source() {
    local file=$1 name=$2 line1 line2 line3
    iconv -f UTF-8 -t UTF-8 "$file" > /dev/null 2>&1 || fail "$file: not UTF-8 text"
    if grep -q $'\t' "$file"; then fail "$file: holds a tab"; fi
    if grep -q $'\r' "$file"; then fail "$file: holds a carriage return (save with LF line ends)"; fi
    line1=$(sed -n 1p "$file")
    line2=$(sed -n 2p "$file")
    line3=$(sed -n 3p "$file")
    [ "$line1" = "$name" ] || fail "$file: first line must be the quest name '$name', is '$line1'"
    local ok=0 island
    for island in "${islands[@]}"; do
        [ "$line2" = "Island: $island" ] && ok=1
    done
    [ $ok = 1 ] || fail "$file: second line must be 'Island: <island>', is '$line2'"
    [ -z "$line3" ] || fail "$file: third line must be blank"
    grep -q '^Start: ' "$file" || fail "$file: no 'Start:' line"
    grep -q '^Reward: ' "$file" || fail "$file: no 'Reward:' line"
    # A player must always learn the level, whether the quest repeats, and what backs the facts:
    # an unknown is written out ("unknown"), never left as a missing line.
    grep -Eq '^Minimum level: ([0-9]|none is enforced|unknown)' "$file" ||
        fail "$file: no 'Minimum level:' line starting with a level, 'none is enforced' or 'unknown'"
    grep -Eq '^Repeatable: (Yes|No|unknown)' "$file" ||
        fail "$file: no 'Repeatable:' line starting with 'Yes', 'No' or 'unknown'"
    local last
    last=$(grep -v '^$' "$file" | tail -n 1)
    case $last in
        "Sources: "?*) ;;
        *) fail "$file: the last line must be 'Sources:' naming what backs the facts" ;;
    esac
}

# Two wordings that leave a player stuck, found sentence by sentence (a sentence ends at ".", "!" or
# "?" followed by a blank, or at the end of the line):
# - a fact given up on ("no public source", "not confirmed", "unknown"...) without saying, in the
#   same sentence, what was searched: "searched" or "checked", then a source by name (scripts,
#   monster data or files, a site, database, manual or page);
# - a place given only as numbers ("world map 1200, 1400", "(1200, 1400)"): between the start of
#   the sentence (or the previous map position in it) and the numbers there must be a word of
#   place: a compass direction, or a preposition of place followed by a word that is not the map
#   position itself ("in Silversky", "near the fountain", "north of the bridge", "a few steps
#   from the temple").
# Prints one line per finding as file:line: problem; succeeds when there is none.
wording_findings() {
    perl -ne '
        BEGIN {
            $vague = qr/\b(?:no\s+(?:public\s+|known\s+)?sources?\b|not\s+(?:been\s+)?confirmed|unconfirmed|(?:could|can)\s*not\s+be\s+(?:confirmed|found)|cannot\s+be\s+(?:confirmed|found)|not\s+known|(?:is|are|remains?)\s+unknown|no\s+drop\s+table)/i;
            $searched = qr/\b(?:searched|checked)\b.*\b(?:scripts?|monster\s+(?:data|files?)|sites?|databases?|manuals?|pages?)\b/i;
            $coord = qr/(?:world\s+map\s+\d+\s*,\s*\d+|\(\s*\d+\s*,\s*\d+(?:\s*,\s*\d+)?\s*\))/i;
            $place = qr/\b(?:(?:in|inside|at|near|on|under|outside|behind|beside|beyond|past|between|along|across|towards?|below|above|within|around|off|opposite)\s+(?!(?:the\s+)?(?:world|map|position|coordinates?)\b)[[:alpha:]\x27]{2,}|\b(?:steps|screens?|far|away)\s+from\s+[[:alpha:]\x27]{2,}|(?:north|south|east|west)(?:-?(?:east|west))?(?:ern)?\b)/i;
        }
        chomp;
        for my $sentence ($. <= 2 ? () : split /(?<=[.!?])\s+/) {
            if ($sentence =~ $vague && (my $words = $&) && $sentence !~ $searched) {
                print "$ARGV:$.: \"$words\" without what was searched (say \"searched\" or \"checked\" and name the source in the same sentence)\n";
            }
            my $from = 0;
            while ($sentence =~ /$coord/g) {
                my ($start, $end, $numbers) = ($-[0], $+[0], $&);
                my $before = substr($sentence, $from, $start - $from);
                $from = $end;
                next if $before =~ $place;
                print "$ARGV:$.: \"$numbers\" is a place given only as numbers (describe it in words before the numbers, in the same sentence)\n";
            }
        }
        close ARGV if eof;
    ' "$@"
}

# Writes one document; tqd replaces the file whole and leaves an old one untouched on failure.
write_doc() {
    local from=$1 to=$2
    "$tqd" new -- "$to" < "$from" || fail "tqd could not write $to"
}

# Refuses a source with a finding above, naming every line to reword.
check_wording() {
    local file=$1 findings
    findings=$(wording_findings "$file") || fail "$file: could not check its wording (perl)"
    [ -n "$findings" ] || return 0
    echo "$findings" | sed 's/^/make-walkthroughs: /' >&2
    fail "$file: reword the lines above"
}

count=0
shopt -s nullglob
for file in "$src"/*.md; do
    name=$(basename "$file" .md)
    [ "$name" = README ] && continue
    check_source "$file" "$name"
    check_wording "$file"
    write_doc "$file" "$out/$name.tqd"
    count=$((count + 1))
done
echo "make-walkthroughs: wrote $count walkthroughs to data/Data/"

# The user's files shipped as a starting point.
if [ -d "$seed" ]; then
    while IFS= read -r -d '' file; do
        rel=${file#"$seed"/}
        target="$root/data/${rel%.txt}.tqd"
        [ -d "$(dirname "$target")" ] || fail "no folder for $target"
        write_doc "$file" "$target"
        echo "make-walkthroughs: wrote data/${rel%.txt}.tqd"
    done < <(find "$seed" -type f -name '*.txt' -print0 | sort -z)
fi

# A document without a source would ship a walkthrough nobody can review or regenerate.
stray=0
for doc in "$out"/*.tqd; do
    name=$(basename "$doc" .tqd)
    if [ ! -e "$src/$name.md" ]; then
        echo "make-walkthroughs: data/Data/$name.tqd has no source data/walkthroughs/$name.md" >&2
        stray=1
    fi
done
[ $stray = 0 ] || fail "remove the documents above (git rm) or restore their sources"
