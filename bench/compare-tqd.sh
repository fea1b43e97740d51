#!/usr/bin/env bash
# Times `tqd text` side by side with `unrtf --text` and `pandoc -t plain` as whole processes on the
# same LibreOffice-written document of about 1.2 MB, checks that tqd prints the right text, and
# reports each program's peak memory. Then, on three LibreOffice documents of about 12 MB (mostly
# ASCII, Unicode-heavy, formatting-heavy), times `cat` (reading the file at all), `tqd text` (the
# plain-text path) and `tqd check` (the full model both programs load).
#
#   bench/compare-tqd.sh [TQD_BINARY]     (default: build/bin/tqd, built when missing)
#
# Installs unrtf, pandoc, LibreOffice Writer and GNU time when missing (tools/setup/install-deps.sh
# --bench). The generated document is kept in build/bench-compare/ and reused.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/setup/install-deps.sh --bench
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

# The same size again, as two other kinds of document: Unicode-heavy (four words in five Greek,
# Cyrillic, CJK, Korean or accented, which LibreOffice writes as \uN with a fallback) and
# formatting-heavy (most words bold, italic, underlined, coloured or in another font, written from
# HTML). The expected text of each is kept beside it.
make_kind() { # kind paragraphs
    awk -v n="$2" -v kind="$1" 'BEGIN {
        srand(11)
        split("the quest begins in Lighthaven where a guard asks for help bring him three skulls", w, " ")
        split("Ωμέγα λόγος θάλασσα Кварц дорога рыцарь 日本語 冒険者 クエスト 한국어 모험 café naïve Ærø façade Müller “yes” — 🐉", u, " ")
        if (kind == "format") print "<html><head><meta charset=\"utf-8\"></head><body>"
        for (p = 0; p < n; p++) {
            len = 8 + int(rand() * 40); line = ""
            for (i = 0; i < len; i++) {
                if (kind == "unicode") word = rand() < 0.8 ? u[1 + int(rand() * 21)] : w[1 + int(rand() * 15)]
                else word = w[1 + int(rand() * 15)]
                if (kind == "format") {
                    r = rand()
                    if (r < 0.2) word = "<b>" word "</b>"
                    else if (r < 0.35) word = "<i>" word "</i>"
                    else if (r < 0.45) word = "<font color=\"#c00000\">" word "</font>"
                    else if (r < 0.55) word = "<b><font color=\"#0040c0\">" word "</font></b>"
                    else if (r < 0.62) word = "<u>" word "</u>"
                    else if (r < 0.70) word = "<font face=\"Times New Roman\" size=\"4\">" word "</font>"
                }
                line = line (i ? " " : "") word
            }
            if (kind == "format") print "<p>" (p + 1) ". " line "</p>"
            else print (p + 1) ". " line
        }
        if (kind == "format") print "</body></html>"
    }'
}
convert_kind() { # kind paragraphs -> $work/<kind>.rtf and $work/<kind>.txt
    local source=$work/$1.txt filter=()
    if [ "$1" = format ]; then source=$work/$1.html filter=(--infilter="HTML (StarWriter)"); fi
    make_kind "$1" "$2" >"$source"
    rm -f "$work/$1.rtf"
    soffice -env:UserInstallation="file://$PWD/$work/lo-profile" --headless "${filter[@]}" \
        --convert-to 'rtf:Rich Text Format' --outdir "$work" "$source" >/dev/null 2>&1
    [ -s "$work/$1.rtf" ] || { echo "compare-tqd: LibreOffice did not write $work/$1.rtf" >&2; exit 1; }
    if [ "$1" = format ]; then sed -e 's/<[^>]*>//g' "$source" | grep -v '^$' >"$work/$1.txt"; fi
}
for kind in unicode format; do
    if [ ! -s "$work/$kind.rtf" ]; then
        echo "Generating the $kind-heavy LibreOffice document..."
        convert_kind "$kind" 2000
        convert_kind "$kind" $((2000 * $(stat -c %s "$rtf10") / $(stat -c %s "$work/$kind.rtf")))
    fi
done

size=$(stat -c %s "$rtf")
size10=$(stat -c %s "$rtf10")
printf 'Document: %s, %d bytes of RTF (%d paragraphs, %d bytes of text)\n' \
    "$rtf" "$size" "$(wc -l <"$text")" "$(stat -c %s "$text")"

# Correct text first: a fast wrong answer is no answer.
for pair in "$rtf:$text" "$rtf10:$text10" "$work/unicode.rtf:$work/unicode.txt" \
    "$work/format.rtf:$work/format.txt"; do
    if ! "$tqd" text "${pair%%:*}" | cmp -s - "${pair#*:}"; then
        echo "compare-tqd: tqd text does not print the text of ${pair%%:*}; first difference:" >&2
        diff <("$tqd" text "${pair%%:*}") "${pair#*:}" | head -5 >&2 || true
        exit 1
    fi
done
echo "tqd text prints exactly the text that was converted, for every document."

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
# Median CPU time (user and system, perf's task-clock) in milliseconds of N runs: other work on a
# shared machine moves it far less than the wall time.
median_cpu_ms() { # runs, command...
    local runs=$1
    shift
    for ((i = 0; i < runs; i++)); do
        perf stat -x, -e task-clock -- "$@" 2>&1 >/dev/null | awk -F, '$3 == "task-clock" { print $1 }'
    done | sort -n | awk '{ a[NR] = $1 } END { printf "%.1f", a[int((NR + 1) / 2)] }'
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

# Each kind against reading the file at all, and against `tqd text` on the mostly ASCII document,
# per byte (the documents differ a little in size). CPU time, medians of 11 runs.
echo
echo "CPU time (ms, medians of 11 runs; x ascii: per byte, against tqd text on the ASCII document)"
printf '%-18s %10s %9s %9s %7s %7s %9s %7s %7s\n' document "RTF bytes" "cat ms" "text ms" "MB/s" \
    "x ascii" "check ms" "MB/s" "x ascii"
ascii_text_ms=""
for pair in "mostly ASCII:$rtf10" "Unicode-heavy:$work/unicode.rtf" "formatting-heavy:$work/format.rtf"; do
    name=${pair%%:*} file=${pair#*:}
    bytes=$(stat -c %s "$file")
    cat_ms=$(median_cpu_ms 11 cat "$file")
    text_ms=$(median_cpu_ms 11 "$tqd" text "$file")
    check_ms=$(median_cpu_ms 11 "$tqd" check "$file")
    [ -n "$ascii_text_ms" ] || { ascii_text_ms=$text_ms ascii_bytes=$bytes; }
    per_ascii() { awk -v t="$1" -v b="$bytes" -v at="$ascii_text_ms" -v ab="$ascii_bytes" \
        'BEGIN { printf "%.1f", (t / b) / (at / ab) }'; }
    mbs() { awk -v t="$1" -v b="$bytes" 'BEGIN { printf "%.0f", b / t / 1000 }'; }
    printf '%-18s %10d %9s %9s %7s %7s %9s %7s %7s\n' "$name" "$bytes" "$cat_ms" "$text_ms" \
        "$(mbs "$text_ms")" "$(per_ascii "$text_ms")" "$check_ms" "$(mbs "$check_ms")" \
        "$(per_ascii "$check_ms")"
    for pair2 in "tqd text:$text_ms" "tqd check:$check_ms"; do
        ratio=$(per_ascii "${pair2#*:}")
        if awk -v r="$ratio" 'BEGIN { exit !(r <= 2.0) }'; then
            echo "  target met: ${pair2%%:*} on the $name document costs ${ratio}x tqd text on ASCII per byte (<= 2x)"
        else
            echo "  target MISSED: ${pair2%%:*} on the $name document costs ${ratio}x tqd text on ASCII per byte (> 2x)"
            verdict=1
        fi
    done
done
exit $verdict
