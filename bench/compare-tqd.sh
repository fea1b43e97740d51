#!/usr/bin/env bash
# Times `tqd text` side by side with `unrtf --text` and `pandoc -t plain` as whole processes on the
# same LibreOffice-written document of about 1.2 MB, checks that tqd prints the right text, and
# reports each program's peak memory.
#
#   bench/compare-tqd.sh [TQD_BINARY]     (default: build/bin/tqd, built when missing)
#
# Installs unrtf, pandoc, LibreOffice Writer and GNU time when missing (tools/install-deps.sh
# --bench). The generated document is kept in build/bench-compare/ and reused.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh --bench
tqd=${1:-build/bin/tqd}
if [ ! -x "$tqd" ]; then
    [ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build build --target tqd
    tqd=build/bin/tqd
fi
work=build/bench-compare
mkdir -p "$work"

# The walkthrough-like text: mostly English, with accented letters, typographic quotes and dashes,
# Greek, Cyrillic, CJK and a character beyond the BMP now and then. One paragraph per line.
text=$work/walkthrough.txt
rtf=$work/walkthrough.rtf
make_text() { # paragraphs
    awk -v n="$1" 'BEGIN {
        srand(7)
        split("the quest begins in Lighthaven where a guard asks for help with an errand bring him three skulls from crypt and say to accept it reward gold experience level minimum talk Ogrimar Silversky island Arakas Stoneheim dungeon key north south east west of", w, " ")
        split("café naïve Ærø — “yes” Ωμέγα Кварц 日本語 🐉 façade Müller", u, " ")
        for (p = 0; p < n; p++) {
            len = 8 + int(rand() * 70); line = ""
            for (i = 0; i < len; i++) {
                word = rand() < 0.04 ? u[1 + int(rand() * 11)] : w[1 + int(rand() * 46)]
                line = line (i ? " " : "") word
            }
            print (p + 1) ". " line
        }
    }'
}
convert() {
    rm -f "$rtf"
    soffice -env:UserInstallation="file://$PWD/$work/lo-profile" --headless \
        --convert-to 'rtf:Rich Text Format' --outdir "$work" "$text" >/dev/null 2>&1
    [ -s "$rtf" ] || { echo "compare-tqd: LibreOffice did not write $rtf" >&2; exit 1; }
}
if [ ! -s "$rtf" ] || [ "$text" -nt "$rtf" ]; then
    echo "Generating the LibreOffice document..."
    make_text 2000 >"$text" && convert
    # Scale to about 1.2 MB of RTF.
    paragraphs=$((2000 * 1200000 / $(stat -c %s "$rtf")))
    make_text "$paragraphs" >"$text" && convert
fi
# Ten times the paragraphs, for how the cost grows with the size.
text10=$work/walkthrough-10x.txt
rtf10=$work/walkthrough-10x.rtf
if [ ! -s "$rtf10" ] || [ "$text" -nt "$rtf10" ]; then
    echo "Generating the ten times larger LibreOffice document..."
    make_text $(($(wc -l <"$text") * 10)) >"$text10"
    rm -f "$rtf10"
    soffice -env:UserInstallation="file://$PWD/$work/lo-profile" --headless \
        --convert-to 'rtf:Rich Text Format' --outdir "$work" "$text10" >/dev/null 2>&1
    [ -s "$rtf10" ] || { echo "compare-tqd: LibreOffice did not write $rtf10" >&2; exit 1; }
fi
size=$(stat -c %s "$rtf")
size10=$(stat -c %s "$rtf10")
printf 'Document: %s, %d bytes of RTF (%d paragraphs, %d bytes of text)\n' \
    "$rtf" "$size" "$(wc -l <"$text")" "$(stat -c %s "$text")"

# Correct text first: a fast wrong answer is no answer.
for pair in "$rtf:$text" "$rtf10:$text10"; do
    if ! "$tqd" text "${pair%%:*}" | cmp -s - "${pair#*:}"; then
        echo "compare-tqd: tqd text does not print the text of ${pair%%:*}; first difference:" >&2
        diff <("$tqd" text "${pair%%:*}") "${pair#*:}" | head -5 >&2 || true
        exit 1
    fi
done
echo "tqd text prints exactly the text that was converted, for both documents."

# Median wall time in milliseconds of N runs.
median_ms() { # runs, command...
    local runs=$1
    shift
    local times=() start end
    for ((i = 0; i < runs; i++)); do
        start=$(date +%s%N)
        "$@" >/dev/null 2>&1
        end=$(date +%s%N)
        times+=($(((end - start) / 1000)))
    done
    printf '%s\n' "${times[@]}" | sort -n | awk '{ a[NR] = $1 } END { printf "%.1f", a[int((NR + 1) / 2)] / 1000 }'
}
peak_kib() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }

"$tqd" text "$rtf" >/dev/null # warm the page cache
tqd_ms=$(median_ms 21 "$tqd" text "$rtf")
unrtf_ms=$(median_ms 7 unrtf --text "$rtf")
pandoc_ms=$(median_ms 5 pandoc --wrap=none -f rtf -t plain "$rtf")
tqd10_ms=$(median_ms 11 "$tqd" text "$rtf10")
tqd_kib=$(peak_kib "$tqd" text "$rtf")
tqd10_kib=$(peak_kib "$tqd" text "$rtf10")
unrtf_kib=$(peak_kib unrtf --text "$rtf")
pandoc_kib=$(peak_kib pandoc --wrap=none -f rtf -t plain "$rtf")

echo
printf '%-28s %12s %12s %14s\n' program "median ms" "x tqd time" "peak memory"
row() { printf '%-28s %12s %12s %10s MiB\n' "$1" "$2" "$(awk -v a="$2" -v b="$tqd_ms" 'BEGIN { printf "%.1f", a / b }')" "$(awk -v k="$3" 'BEGIN { printf "%.1f", k / 1024 }')"; }
row "tqd text" "$tqd_ms" "$tqd_kib"
row "unrtf --text" "$unrtf_ms" "$unrtf_kib"
row "pandoc -t plain" "$pandoc_ms" "$pandoc_kib"
row "tqd text, 10x document" "$tqd10_ms" "$tqd10_kib"
printf 'tqd text throughput: %s MB/s (1x), %s MB/s (10x, %d bytes)\n' \
    "$(awk -v b="$size" -v t="$tqd_ms" 'BEGIN { printf "%.0f", b / t / 1000 }')" \
    "$(awk -v b="$size10" -v t="$tqd10_ms" 'BEGIN { printf "%.0f", b / t / 1000 }')" "$size10"

echo
verdict=0
if awk -v u="$unrtf_ms" -v t="$tqd_ms" 'BEGIN { exit !(u >= 5 * t) }'; then
    echo "target met: tqd text is at least 5x faster than unrtf --text"
else
    echo "target MISSED: tqd text is less than 5x faster than unrtf --text"
    verdict=1
fi
for pair in "$size:$tqd_kib" "$size10:$tqd10_kib"; do
    bytes=${pair%%:*} kib=${pair#*:}
    limit_kib=$(((6 * bytes) / 1024 + 20 * 1024))
    if [ "$kib" -le "$limit_kib" ]; then
        echo "target met: tqd peak memory $kib KiB <= 6 x file size + 20 MiB ($limit_kib KiB)"
    else
        echo "target MISSED: tqd peak memory $kib KiB > 6 x file size + 20 MiB ($limit_kib KiB)"
        verdict=1
    fi
done
if awk -v a="$tqd10_ms" -v b="$tqd_ms" -v s="$size" -v s10="$size10" \
    'BEGIN { exit !(a / s10 <= 1.1 * b / s) }'; then
    echo "target met: per byte, the 10x document costs tqd at most 1.1 times the 1x document"
else
    echo "target MISSED: per byte, the 10x document costs tqd more than 1.1 times the 1x document"
    verdict=1
fi
exit $verdict
