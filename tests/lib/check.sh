# The checks of the shell tests: source it, run `check "what" command...` for each, end with
# `finish`. A failing check is named; the script's status is 1 when any failed.
passed=0 failed=0
check() { # description, command...
    local what=$1
    shift
    if "$@"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAIL: $what"
    fi
}
# True when FILE holds exactly TEXT.
has() { [ "$(cat "$1")" = "$2" ]; }
finish() {
    echo "$passed passed, $failed failed${skipped:+, $skipped skipped}"
    [ "$failed" -eq 0 ]
}
