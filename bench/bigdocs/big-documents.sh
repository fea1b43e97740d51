#!/usr/bin/env bash
# Big documents, as whole processes on the offscreen platform:
# - Brindlemark's start with a custom quest list of 1, 10 and 20 MB, written as RTF (as Brindlemark
#   saves it), as plain text, and as blank lines only: from just before the process starts to the
#   first paint of its main window, with the peak resident memory then and again after the
#   program has run on for LINGER_MS (layout left for later happens meanwhile);
# - Kestrune showing an official quest of 1, 10 and 50 MB: from Enter on the quest list to the
#   quest display painted, then from the maximize command to the maximized window painted, and
#   the peak resident memory at the end.
# Two small libraries preloaded into the programs report the moments (bench/viewer/shown_probe.cpp,
# bench/bigdocs/quest_probe.cpp); neither program is changed or reads anything for it.
#
#   bench/bigdocs/big-documents.sh BIN_DIR SHOWN_PROBE_SO QUEST_PROBE_SO [WORK_DIR] [RUNS]
#
# BIN_DIR holds Brindlemark, Kestrune and tqd. The generated documents are kept in WORK_DIR
# (default: a temporary folder) and reused. Environment: CASES (a grep pattern over the case
# names, default all), TIMEOUT (seconds per process, default 60), LINGER_MS (default 3000).
set -euo pipefail
bin=$(realpath "$1") shown=$(realpath "$2") quest=$(realpath "$3")
work=${4:-} runs=${5:-3}
timeout_s=${TIMEOUT:-60} linger=${LINGER_MS:-3000} cases=${CASES:-.}
for f in "$bin/Brindlemark" "$bin/Kestrune" "$bin/tqd" "$shown" "$quest"; do
    [ -e "$f" ] || { echo "missing $f" >&2; exit 2; }
done
if [ -z "$work" ]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
fi
mkdir -p "$work/docs"
work=$(realpath "$work")
MB=1000000

# Custom quest list entries, one per line, about 45 characters each.
list_text() { # bytes
    awk -v n="$1" 'BEGIN {
        split("Lantern Crypt Feather Amulet Errand Skull Tome Ring Blade Potion Shield Key Letter Egg", a, " ")
        split("Windhowl Lighthaven Silversky Stoneheim Arakas Ravens Goblin Ogre Seraph Jarko", b, " ")
        for (i = 1; size < n; i++) {
            line = sprintf("Custom quest %07d: The %s of %s (level %d)", i, a[1 + i % 14],
                           b[1 + int(i / 14) % 10], 1 + i % 90)
            print line; size += length(line) + 1
        }
    }'
}
# Walkthrough paragraphs of 80 to 400 characters.
quest_text() { # bytes
    awk -v n="$1" 'BEGIN {
        srand(11)
        split("the quest begins in Lighthaven where a guard asks for help with an errand bring him three skulls from the crypt and say yes to accept it reward gold experience level minimum talk to Ogrimar Silversky on Arakas north south east west of", w, " ")
        for (p = 1; size < n; p++) {
            len = 12 + int(rand() * 60); line = p "."
            for (i = 0; i < len; i++) line = line " " w[1 + int(rand() * 46)]
            print line; size += length(line) + 1
        }
    }'
}
# RTF as the programs write it, scaled so that the file is about the size asked for.
make_rtf() { # maker bytes file
    local tmp=$3.txt size
    "$1" "$2" > "$tmp"
    "$bin/tqd" new "$3" < "$tmp"
    size=$(stat -c %s "$3")
    "$1" $(( $2 * $2 / size )) > "$tmp"
    "$bin/tqd" new "$3" < "$tmp"
    rm -f "$tmp"
}
make_docs() {
    local d=$work/docs n
    for n in 1 10 20; do
        [ -s "$d/list-rtf-$n.tqd" ] || make_rtf list_text $((n * MB)) "$d/list-rtf-$n.tqd"
        [ -s "$d/list-text-$n.tqd" ] || list_text $((n * MB)) > "$d/list-text-$n.tqd"
        [ -s "$d/list-blank-$n.tqd" ] || awk -v n=$((n * MB / 2)) \
            'BEGIN { for (i = 0; i < n; i++) printf "\r\n" }' > "$d/list-blank-$n.tqd"
    done
    for n in 1 10 50; do
        [ -s "$d/quest-$n.tqd" ] || make_rtf quest_text $((n * MB)) "$d/quest-$n.tqd"
    done
}
echo "Preparing the documents in $work/docs ..."
make_docs

median() { sort -n | awk '{a[NR]=$1} END {if (!NR) print "-"; else print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }

# One Brindlemark start: "startMicroseconds peakKiB lingerPeakKiB", or nothing when it did not
# open in time.
brindlemark_once() { # list file
    local dir=$work/brindlemark out=$work/brindlemark/probe.out t0 t1 kib cpu t2 kib2 cpu2
    rm -rf "$dir" && mkdir -p "$dir/Data/Custom Quests"
    cp "$1" "$dir/customquestlist.tqd"
    printf '0' > "$dir/settings.tqd"
    t0=$(date +%s%N)
    (cd "$dir" && QT_QPA_PLATFORM=offscreen SHOWN_PROBE_OUT="$out" SHOWN_PROBE_LINGER_MS="$linger" \
        LD_PRELOAD="$shown" timeout "$timeout_s" "$bin/Brindlemark" >/dev/null 2>&1) || true
    [ -s "$out" ] || return 0
    { read -r t1 kib cpu; read -r t2 kib2 cpu2 || kib2=-; } < "$out"
    echo "$(( (t1 - t0) / 1000 )) $kib $kib2"
}

# One Kestrune run: "displayMicroseconds maximizedMicroseconds peakKiB", or nothing.
kestrune_once() { # quest file
    local dir=$work/kestrune out=$work/kestrune/probe.out
    rm -rf "$dir" && mkdir -p "$dir/Data/Custom Quests"
    cp "$1" "$dir/Data/Errand.tqd"
    printf 'My First Quest\n' > "$dir/customquestlist.tqd"
    (cd "$dir" && QT_QPA_PLATFORM=offscreen QUEST_PROBE_OUT="$out" QUEST_PROBE_ENTRY=Errand \
        LD_PRELOAD="$quest" timeout "$timeout_s" "$bin/Kestrune" >/dev/null 2>&1) || true
    [ -s "$out" ] && cat "$out"
    return 0
}

mib() { awk -v k="$1" 'BEGIN { if (k == "-") print "-"; else printf "%.0f", k / 1024 }'; }
times() { awk -v k="$1" -v s="$2" 'BEGIN { if (k == "-") print "-"; else printf "%.1fx", k * 1024 / s }'; }
ms() { awk -v u="$1" 'BEGIN { if (u == "-") print "-"; else printf "%.0f", u / 1000 }'; }
selected() { echo "$1" | grep -qE -- "$cases"; }
# Runs case NAME RUNS times through RUNNER into $work/r and sets size to its document's bytes;
# fails when the case is not selected, or, with a row saying so, when no run reported.
collect() {
    local name=$1 runner=$2 failure=$3 i
    selected "$name" || return 1
    size=$(stat -c %s "$work/docs/$name.tqd")
    : > "$work/r"
    for ((i = 0; i < runs; i++)); do "$runner" "$work/docs/$name.tqd" >> "$work/r"; done
    [ -s "$work/r" ] && return 0
    printf '%-26s %10d %12s\n' "$name" "$size" "$failure"
    return 1
}
# The median of field N of the runs' reports, leaving out runs that could not tell it ("-").
field_median() { cut -d' ' -f"$1" "$work/r" | { grep -v -- - || true; } | median; }

echo "runs: $runs each, medians, offscreen platform, load average $(cut -d' ' -f1 /proc/loadavg)"
echo
printf '%-26s %10s %12s %12s %10s %14s %10s\n' "Brindlemark list" "bytes" "start (ms)" \
    "peak (MiB)" "x file" "+${linger} ms (MiB)" "x file"
for kind in rtf text blank; do
    for n in 1 10 20; do
        name="list-$kind-$n"
        collect "$name" brindlemark_once "did not open in ${timeout_s} s" || continue
        t=$(field_median 1) k=$(field_median 2) k2=$(field_median 3)
        printf '%-26s %10d %12s %12s %10s %14s %10s\n' "$name" "$size" "$(ms "$t")" "$(mib "$k")" \
            "$(times "$k" "$size")" "$(mib "$k2")" "$(times "$k2" "$size")"
    done
done
echo
printf '%-26s %10s %12s %14s %12s %10s\n' "Kestrune quest" "bytes" "shown (ms)" "maximized (ms)" \
    "peak (MiB)" "x file"
for n in 1 10 50; do
    name="quest-$n"
    collect "$name" kestrune_once "no report in ${timeout_s} s" || continue
    t=$(field_median 1) m=$(field_median 2) k=$(field_median 3)
    printf '%-26s %10d %12s %14s %12s %10s\n' "$name" "$size" "$(ms "$t")" "$(ms "$m")" \
        "$(mib "$k")" "$(times "$k" "$size")"
done
