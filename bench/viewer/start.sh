#!/usr/bin/env bash
# Kestrune's start beside a bare Qt main window, measured the same way in the same run: from just
# before the process starts to the first paint of its main window (custom quest list loaded),
# and the peak resident memory at that moment. A probe preloaded into both processes reports the
# moment; neither program is changed. Runs alternate so that both see the same machine state.
#
#   bench/viewer/start.sh KESTRUNE BARE_WINDOW PROBE_SO [DATA_DIR] [RUNS]
set -euo pipefail
kestrune=$(realpath "$1") bare=$(realpath "$2") probe=$(realpath "$3")
[ -f "$probe" ] || { echo "no probe library $probe" >&2; exit 2; }
data=${4:-} runs=${5:-21}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/Data/Custom Quests"
if [ -n "$data" ] && [ -f "$data/customquestlist.tqd" ]; then
    cp "$data/customquestlist.tqd" "$work/"
else
    printf '{\\rtf1\\ansi My First Quest\\par Another Quest\\par}\n' > "$work/customquestlist.tqd"
fi

measure() { # program -> "microseconds peakKiB cpuMicroseconds"
    local out="$work/probe.out" t0 t1 kib cpu
    rm -f "$out"
    t0=$(date +%s%N)
    (cd "$work" && QT_QPA_PLATFORM=offscreen SHOWN_PROBE_OUT="$out" LD_PRELOAD="$probe" \
        timeout 60 "$1" >/dev/null 2>&1) || true
    [ -s "$out" ] || { echo "no report from $1" >&2; exit 1; }
    read -r t1 kib cpu < "$out"
    echo "$(( (t1 - t0) / 1000 )) $kib $cpu"
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }

# One warm-up each: fonts and libraries into the page cache.
measure "$kestrune" >/dev/null
measure "$bare" >/dev/null
: > "$work/k" ; : > "$work/b"
for ((i = 0; i < runs; i++)); do
    measure "$kestrune" >> "$work/k"
    measure "$bare" >> "$work/b"
done

k_us=$(cut -d' ' -f1 "$work/k" | median) b_us=$(cut -d' ' -f1 "$work/b" | median)
k_kib=$(cut -d' ' -f2 "$work/k" | median) b_kib=$(cut -d' ' -f2 "$work/b" | median)
k_cpu=$(cut -d' ' -f3 "$work/k" | median) b_cpu=$(cut -d' ' -f3 "$work/b" | median)
awk -v k="$k_us" -v b="$b_us" -v km="$k_kib" -v bm="$b_kib" -v kc="$k_cpu" -v bc="$b_cpu" \
    -v n="$runs" -v load="$(cut -d' ' -f1 /proc/loadavg)" 'BEGIN {
    printf "runs: %d each, medians, offscreen platform, load average %s\n", n, load
    printf "%-22s %10s %10s %14s\n", "", "start (ms)", "CPU (ms)", "peak RSS (MiB)"
    printf "%-22s %10.1f %10.1f %14.1f\n", "bare Qt main window", b / 1000, bc / 1000, bm / 1024
    printf "%-22s %10.1f %10.1f %14.1f\n", "Kestrune", k / 1000, kc / 1000, km / 1024
    ratio = k / b; extra = (km - bm) / 1024
    printf "time ratio %.2fx (goal <= 1.5x), CPU time ratio %.2fx, extra memory %.1f MiB " \
           "(goal <= 15 MiB)\n", ratio, kc / bc, extra
    exit (ratio <= 1.5 && extra <= 15) ? 0 : 1
}'
