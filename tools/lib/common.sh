# What the scripts of tools/ share. A script sources it first thing:
#
#   source "$(dirname "${BASH_SOURCE[0]}")/../lib/common.sh"
#
# and then has `root` (the project folder) and `me` (its name in messages, such as
# "release/linux"), and these helpers:
#   die MESSAGE...             says "me: MESSAGE" on standard error and ends with status 1
#   usage ARGUMENTS            says "usage: $0 ARGUMENTS" on standard error and ends with status 2
#   need_tools FLAG TOOL...    dies naming the first TOOL that is missing and the install-deps
#                              option (FLAG, such as --release) that installs it
#   section TITLE...           prints "=== TITLE (Ns)", N the seconds since the script started
#   build_version BUILD_DIR    the project version of a configured build folder, or nothing
#   source_epoch               SOURCE_DATE_EPOCH, else the last commit's time, else now
#   virtual_display            starts Xvfb on a free display and exports DISPLAY; the caller's
#                              EXIT trap ends it with stop_virtual_display
# Nothing here changes the shell options: each script sets its own (`set -euo pipefail`).

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
me=$(realpath --relative-to="$root" "${BASH_SOURCE[1]}")
me=${me#tools/}
me=${me%.sh}
common_started=$(date +%s)

die() {
    echo "$me: $*" >&2
    exit 1
}

usage() {
    echo "usage: $0 $*" >&2
    exit 2
}

need_tools() { # FLAG TOOL...
    local flag=$1 tool
    shift
    for tool in "$@"; do
        command -v "$tool" >/dev/null ||
            die "$tool is missing (tools/setup/install-deps.sh $flag installs it)"
    done
}

section() {
    printf '\n=== %s (%ds)\n' "$*" $(($(date +%s) - common_started))
}

build_version() { # BUILD_DIR
    sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$1/CMakeCache.txt" 2>/dev/null || true
}

source_epoch() {
    echo "${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)}"
}

virtual_display_pid=
virtual_display() {
    local fd_file
    fd_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fd_file" 2>/dev/null &
    virtual_display_pid=$!
    for _ in $(seq 100); do
        [ -s "$fd_file" ] && break
        sleep 0.1
    done
    [ -s "$fd_file" ] || die "Xvfb did not start"
    export DISPLAY=:$(cat "$fd_file")
    rm -f "$fd_file"
}

stop_virtual_display() {
    [ -n "$virtual_display_pid" ] && kill "$virtual_display_pid" 2>/dev/null
    virtual_display_pid=
}
