#!/usr/bin/env bash
# Proves that two builds of the quest files layer make the same of every document: each build's
# document_outputs writes, for every document, the document read and written again, loaded and
# saved, its plain text through both paths and the editor's round trip; every file must be the same
# byte for byte.
#
#   bench/questfiles/same-output.sh OLD_DOCUMENT_OUTPUTS NEW_DOCUMENT_OUTPUTS [DIR...]
#
# The documents: every .tqd shipped in data/, the code-page documents of the tests, every fuzz seed,
# bench_rtf's generated documents (written by both builds, which must agree on them too), and every
# file in each DIR given (for instance build/bench-compare or the big-documents folder). Keep the
# old build's document_outputs outside the tree (cp build/bin/document_outputs /somewhere/) before
# changing the code. The exit status is 0 only when nothing differs.
set -euo pipefail
cd "$(dirname "$0")/../.."
old=$(realpath "$1") new=$(realpath "$2")
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/runtime && mkdir -m 700 "$XDG_RUNTIME_DIR"

"$old" --bench-documents "$work/bench-old"
"$new" --bench-documents "$work/bench"
if ! diff -r "$work/bench-old" "$work/bench" >/dev/null; then
    echo "same-output: the two builds generate different benchmark documents" >&2
    exit 1
fi

documents=()
while IFS= read -r -d '' f; do documents+=("$f"); done < <(
    {
        find data -name '*.tqd' -type f -print0
        find tests/questfiles/codepages tests/fuzz/corpus tests/fuzz/corpus-text -type f -print0
        find "$work/bench" -type f -print0
        for dir in "$@"; do find "$dir" -maxdepth 1 -type f -print0; done
    } | sort -z)

# A few documents per call: the big ones take a while, and a command line has a limit.
run() { # tool out_dir
    printf '%s\0' "${documents[@]}" | xargs -0 -n 50 "$1" "$2"
}
run "$old" "$work/old"
run "$new" "$work/new"

outputs=$(find "$work/old" -type f | wc -l)
if diff -r "$work/old" "$work/new" >"$work/diff" 2>&1; then
    echo "same-output: ${#documents[@]} documents, $outputs outputs, all byte-identical"
else
    echo "same-output: the builds differ:" >&2
    grep -E '^(Only in|Binary files|diff )' "$work/diff" | sed "s|$work/||g" | head -40 >&2
    exit 1
fi
