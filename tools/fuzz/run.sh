#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan and UBSan) and runs them one after another from the
# committed seeds, each for FUZZ_SECONDS (default 600). The RTF targets get a dictionary of every
# control word the reader knows, so that mutations reach deep keywords.
#
#   tools/fuzz/run.sh [TARGET...]        (`make fuzz`; default: every target)
#
#   FUZZ_SECONDS=N   time per target (600)
#   FUZZ_MERGE=1     afterwards, merge the new inputs that add coverage into the committed seeds
#   FUZZ_BUILD=DIR   build folder (build-fuzz)
#
# New inputs go to DIR/fuzz-runs/TARGET, never straight into the seeds. Each target's whole output
# is kept in DIR/fuzz-runs/TARGET.log; only its final statistics are shown, and for a finding the
# end of the log. An input that breaks a target is kept as DIR/fuzz-runs/TARGET-crash-... and
# printed in base64. The exit status is 0
# only when every target ran its time without a finding.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib/common.sh"
cd "$root"

seconds=${FUZZ_SECONDS:-600}
build=${FUZZ_BUILD:-build-fuzz}
merge=${FUZZ_MERGE:-0}
all=(fuzz_rtf_read fuzz_rtf_roundtrip fuzz_text_roundtrip)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all[@]}")

seeds_of() { # target
    if [ "$1" = fuzz_text_roundtrip ]; then echo tests/fuzz/corpus-text; else echo tests/fuzz/corpus; fi
}

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUEST_FUZZ=ON -DQUEST_BENCH=OFF >/dev/null
cmake --build "$build" --target "${targets[@]}"

# The dictionary: every control word of the reader's keyword table (entries written as
# {"name", {Kw::...}}), the control symbols and the marks that open a document or a destination.
dict=$build/rtf.dict
{
    grep -rhoE '\{"[a-z]+", \{Kw::' questfiles/ | sed -E 's/^\{"([a-z]+)".*/"\\\\\1"/' | sort -u
    for s in '{\\rtf1' '{\\*\\' '\\u-' '\\uc0' '\\uc2' "\\\\'" '\\bin4 ' '\\~' '\\-' '\\_' \
        '\\\\' '\\{' '\\}' '\\*' '\\\x0A' '\\\x0D\x0A' '{' '}' ';' ' ' '\x0D\x0A'; do
        printf '"%s"\n' "$s"
    done
} >"$dict"
words=$(grep -c '^"\\\\[a-z]' "$dict")
[ "$words" -ge 50 ] || die "found only $words control words for the dictionary; has the keyword table moved?"

runs=$build/fuzz-runs
mkdir -p "$runs"
summary=()
failed=0
for target in "${targets[@]}"; do
    mkdir -p "$runs/$target"
    rm -f "$runs/$target"-crash-* "$runs/$target"-leak-* "$runs/$target"-timeout-* \
        "$runs/$target"-oom-*
    options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
        -artifact_prefix="$runs/$target-")
    [ "$target" = fuzz_text_roundtrip ] || options+=(-dict="$dict")
    log=$runs/$target.log
    echo "=== $target: $seconds s from $(seeds_of "$target") (log: $log)"
    status=0
    "$build/bin/$target" "${options[@]}" "$runs/$target" "$(seeds_of "$target")" >"$log" 2>&1 ||
        status=$?
    done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -1 || true)
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    cov=$(sed -nE 's/.* cov: ([0-9]+) .*/\1/p' <<<"$done_line")
    ft=$(sed -nE 's/.* ft: ([0-9]+) .*/\1/p' <<<"$done_line")
    corpus=$(sed -nE 's/.* corp: ([0-9]+\/[0-9]+[a-zA-Z]*) .*/\1/p' <<<"$done_line")
    rate=$(sed -nE 's/.* exec\/s: ([0-9]+) .*/\1/p' <<<"$done_line")
    grep '^stat::' "$log" || true
    if [ "$status" -eq 0 ]; then
        verdict="no finding"
    else
        verdict="FAILED (exit $status)"
        failed=$((failed + 1))
        tail -40 "$log"
        for artifact in "$runs/$target"-*; do
            [ -f "$artifact" ] || continue
            echo "Input that broke $target ($artifact), base64:"
            base64 "$artifact"
        done
    fi
    summary+=("$(printf '%-22s %6ss %12s %8s %8s %8s %10s  %s' "$target" "$seconds" "${execs:--}" \
        "${rate:--}" "${cov:--}" "${ft:--}" "${corpus:--}" "$verdict")")
    if [ "$merge" = 1 ] && [ "$status" -eq 0 ]; then
        before=$(ls "$(seeds_of "$target")" | wc -l)
        "$build/bin/$target" -merge=1 "$(seeds_of "$target")" "$runs/$target" >>"$log" 2>&1
        echo "merged $(($(ls "$(seeds_of "$target")" | wc -l) - before)) new seeds into $(seeds_of "$target")"
    fi
done

echo
printf '%-22s %7s %12s %8s %8s %8s %10s  %s\n' target time executions exec/s cov ft corpus result
printf '%s\n' "${summary[@]}"
[ "$failed" -eq 0 ]
