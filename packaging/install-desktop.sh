#!/usr/bin/env bash
# Adds Kestrune and Brindlemark to the desktop's application menu, for the current user, started
# in this folder (the one this script lies in, which holds the programs and Data/).
#
#   ./install-desktop.sh            writes the menu entries, the icons and the AppStream data
#   ./install-desktop.sh --remove   takes them away again
#
# Files written, under ${XDG_DATA_HOME:-~/.local/share}:
#   applications/kestrune.desktop, applications/brindlemark.desktop
#   icons/hicolor/<size>x<size>/apps/kestrune.png, .../brindlemark.png
#   metainfo/org.kestrune.Kestrune.metainfo.xml, metainfo/org.kestrune.Brindlemark.metainfo.xml
# Move the folder, then run the script again from its new place.
set -euo pipefail

usage() { echo "usage: $0 [--remove]" >&2; }
remove=false
case ${1:-} in
'') ;;
--remove) remove=true ;;
-h | --help)
    sed -n '2,12s/^# \{0,1\}//p' "$0"
    exit 0
    ;;
*)
    usage
    exit 2
    ;;
esac
[ $# -le 1 ] || { usage; exit 2; }

here=$(cd "$(dirname "$0")" && pwd -P)
share=${XDG_DATA_HOME:-${HOME:?no HOME}/.local/share}
apps=$share/applications
icons=$share/icons/hicolor
metainfo=$share/metainfo
sizes=(16 32 48 64 128 256)
# Each program has its own icon, named as it is in lower case.
programs=(Kestrune Brindlemark)

# Lets the desktop notice the change at once; leaving it to the next login is fine too.
refresh() {
    if command -v update-desktop-database >/dev/null; then
        update-desktop-database -q "$apps" 2>/dev/null || true
    fi
    if command -v gtk-update-icon-cache >/dev/null && [ -f "$icons/index.theme" ]; then
        gtk-update-icon-cache -q -t "$icons" 2>/dev/null || true
    fi
    touch "$icons" 2>/dev/null || true
}

if $remove; then
    for prog in "${programs[@]}"; do
        name=${prog,,}
        rm -f "$apps/$name.desktop" "$metainfo/org.kestrune.$prog.metainfo.xml"
        for size in "${sizes[@]}"; do
            rm -f "$icons/${size}x$size/apps/$name.png"
        done
    done
    [ -d "$apps" ] && [ -d "$icons" ] && refresh
    echo "Removed the menu entries of Kestrune and Brindlemark."
    exit 0
fi

for prog in "${programs[@]}"; do
    if [ ! -x "$here/$prog" ]; then
        echo "install-desktop: $here/$prog is missing; run this script from the Kestrune folder." >&2
        exit 1
    fi
done
# A desktop entry is UTF-8 text, one key a line; a "%" in the program's path is written as "%%",
# which some desktops (GLib's) do not read back, so such a folder is refused too.
if [[ $here == *[[:cntrl:]%]* ]] || ! printf '%s' "$here" | iconv -f UTF-8 -t UTF-8 >/dev/null 2>&1
then
    echo "install-desktop: the folder name '$here' cannot be written into a menu entry" \
        "(it holds a control character or a %, or is not UTF-8); move the folder and try again." >&2
    exit 1
fi

# A string value: a backslash is written as two.
string_value() { printf '%s' "${1//\\/\\\\}"; }
# An Exec value: the program's path quoted, with ", `, $ and \ escaped inside the quotes; then
# written as a string value.
exec_value() {
    local path=$1
    path=${path//\\/\\\\}
    path=${path//\"/\\\"}
    path=${path//\`/\\\`}
    path=${path//\$/\\\$}
    string_value "\"$path\""
}

# entry FILE NAME COMMENT PROGRAM KEYWORDS: the icon is the program's own, named as FILE is
entry() {
    local file=$1 name=$2 comment=$3 program=$4 keywords=$5 tmp
    tmp=$(mktemp "$apps/.$file.XXXXXX")
    {
        printf '[Desktop Entry]\n'
        printf 'Type=Application\n'
        printf 'Name=%s\n' "$name"
        printf 'Comment=%s\n' "$comment"
        printf 'Exec=%s\n' "$(exec_value "$here/$program")"
        printf 'Path=%s\n' "$(string_value "$here")"
        printf 'Icon=%s\n' "${file%.desktop}"
        printf 'Terminal=false\n'
        printf 'Categories=Game;RolePlaying;\n'
        printf 'Keywords=%s\n' "$keywords"
        printf 'StartupWMClass=%s\n' "$program"
    } >"$tmp"
    chmod 644 "$tmp"
    mv -f "$tmp" "$apps/$file"
}

mkdir -p "$apps" "$metainfo"
entry kestrune.desktop Kestrune "Browse the walkthroughs of T4C's quests" Kestrune \
    "T4C;quest;walkthrough;guide;"
entry brindlemark.desktop Brindlemark "Write and remove custom quests for Kestrune" \
    Brindlemark "T4C;quest;custom;editor;"
for prog in "${programs[@]}"; do
    name=${prog,,}
    for size in "${sizes[@]}"; do
        if [ -f "$here/desktop/$name-$size.png" ]; then
            mkdir -p "$icons/${size}x$size/apps"
            cp -f "$here/desktop/$name-$size.png" "$icons/${size}x$size/apps/$name.png"
        fi
    done
    if [ -f "$here/desktop/org.kestrune.$prog.metainfo.xml" ]; then
        cp -f "$here/desktop/org.kestrune.$prog.metainfo.xml" "$metainfo/org.kestrune.$prog.metainfo.xml"
    fi
done
refresh
echo "Added Kestrune and Brindlemark to the application menu, started in $here"
echo "(run '$0 --remove' to take them away)."
