#!/usr/bin/env bash
# Packs the Linux release from a configured and built folder:
#
#   tools/release/linux.sh BUILD_DIR DIST_DIR
#
# writes DIST_DIR/Kestrune-<version>-linux-<arch>.tar.gz holding one folder, Kestrune-<version>/:
# the ready working folder as `cmake --install` lays it out (stripped programs, Data/, the user's
# files, README.txt, tqd.1, install-desktop.sh). The archive is the same for the same build:
# sorted names, no owner, every time stamp set to the last commit's (or SOURCE_DATE_EPOCH).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib/common.sh"
[ $# -eq 2 ] || usage "BUILD_DIR DIST_DIR"
build=$1 dist=$2
version=$(build_version "$build")
[ -n "$version" ] || die "$build is not a configured build folder"
arch=$(uname -m)
name=Kestrune-$version
archive=$name-linux-$arch.tar.gz
epoch=$(source_epoch)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake --install "$build" --prefix "$scratch/$name" --strip >/dev/null
mkdir -p "$dist"
tar --sort=name --owner=0 --group=0 --numeric-owner --mtime="@$epoch" \
    -C "$scratch" -cf - "$name" | gzip -n -9 >"$dist/.$archive.partial"
mv -f "$dist/.$archive.partial" "$dist/$archive"
echo "$dist/$archive ($(du -k "$dist/$archive" | cut -f1) KiB)"
