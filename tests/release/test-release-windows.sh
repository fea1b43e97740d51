#!/usr/bin/env bash
# The Windows release as a player gets it, under Wine on a virtual display (Xvfb):
#   the zip unpacks into one folder from which Kestrune.exe starts and shows its window;
#   the installer, run silently (/S) into a scratch Wine folder, lays out the programs for the
#   user, registers its uninstaller and makes Start menu shortcuts that start in the install
#   folder; the installed Kestrune.exe shows its window; a second install keeps what the user
#   changed and refreshes the official walkthroughs; the silent uninstaller removes the programs,
#   the shortcuts and the registration, and keeps the user's quests; the uninstaller run by hand
#   asks about the user's quests and, answered Yes, removes them too.
#
#   test-release-windows.sh DIST_DIR VERSION
set -uo pipefail
dist=$(cd "$1" && pwd) version=$2
zip=$dist/Kestrune-$version-win64.zip setup=$dist/Kestrune-$version-setup.exe
for tool in wine wineserver winepath Xvfb xdotool unzip strings xxd od objcopy; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (tools/setup/install-deps.sh --windows --release)"; exit 1; }
done
scratch=$(mktemp -d)
source "$(dirname "$0")/../../tools/lib/common.sh" # virtual_display
cleanup() {
    wineserver -k 2>/dev/null
    stop_virtual_display
    rm -rf "$scratch"
}
trap cleanup EXIT

source "$(dirname "$0")/../lib/check.sh"

export WINEPREFIX=$scratch/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
virtual_display
wineboot -i >/dev/null 2>&1
wineserver -w

# Starts Kestrune.exe in FOLDER and waits for its main window; true when it showed.
shows_window() { # FOLDER
    (cd "$1" && wine Kestrune.exe >/dev/null 2>&1 &) 2>/dev/null
    local found
    found=$(timeout 90 xdotool search --sync --name 'Kestrune +\|Current Quest: None\|' 2>/dev/null |
        head -n 1)
    wineserver -k 2>/dev/null
    wineserver -w
    [ -n "$found" ]
}

# --- The zip -----------------------------------------------------------------------------------
unzip -q "$zip" -d "$scratch/unzipped"
check "the zip holds one folder, Kestrune-$version" test "$(ls -A "$scratch/unzipped")" = "Kestrune-$version"
folder=$scratch/unzipped/Kestrune-$version
for f in Kestrune.exe Brindlemark.exe tqd.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll \
    platforms/qwindows.dll imageformats/qjpeg.dll customquestlist.tqd settings.tqd README.txt; do
    check "the zip holds $f" test -s "$folder/$f"
done
check "the zip holds the official walkthroughs" \
    test "$(find "$folder/Data" -maxdepth 1 -name '*.tqd' | wc -l)" -ge 65
check "the zip holds the example custom quest" test -n "$(ls "$folder/Data/Custom Quests")"
check "README.txt has Windows line ends and the version" \
    grep -q $'Kestrune '"$version"$' for Windows.*\r$' "$folder/README.txt"
check "tqd.exe --version from the zip" test "$(cd "$folder" && wine tqd.exe --version | tr -d '\r')" = "tqd $version"
check "Kestrune.exe from the unzipped folder shows its window" shows_window "$folder"

# Each program carries its own icon (what Explorer, the task bar and the Start menu shortcut show):
# the resource compiler keeps each image of the icon file as it is, so the program's resources
# (its .rsrc section; both icons' pictures are among the Qt resources elsewhere in it) hold the
# bytes of its own icon's 32-pixel image and not those of the other program's.
icons=$(cd "$(dirname "$0")/../../assets/icon" && pwd)
icon_image() { # ICO INDEX: the hex of that image of the icon file
    local size offset
    read -r size offset < <(od -An -tu4 -j $((6 + 16 * $2 + 8)) -N8 "$1")
    tail -c +$((offset + 1)) "$1" | head -c "$size" | xxd -p | tr -d '\n'
}
carries() { # EXE ICO
    objcopy -O binary --only-section=.rsrc "$1" "$scratch/rsrc" &&
        grep -qF "$(icon_image "$2" 1)" < <(xxd -p "$scratch/rsrc" | tr -d '\n')
}
lacks() { ! carries "$@"; }
for prog in Kestrune Brindlemark; do
    own=${prog,,}
    other=$([ "$own" = kestrune ] && echo brindlemark || echo kestrune)
    check "$prog.exe carries its own icon" carries "$folder/$prog.exe" "$icons/$own.ico"
    check "$prog.exe does not carry $other's icon" lacks "$folder/$prog.exe" "$icons/$other.ico"
done

# --- The installer -----------------------------------------------------------------------------
local_app=$(wine cmd /c echo %LOCALAPPDATA% 2>/dev/null | tr -d '\r')
app_data=$(wine cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')
install_win="$local_app\\Programs\\Kestrune"
inst=$(winepath -u "$install_win" 2>/dev/null)
menu=$(winepath -u "$app_data\\Microsoft\\Windows\\Start Menu\\Programs\\Kestrune" 2>/dev/null)
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kestrune'

check "the installer runs silently" wine "$setup" /S
wineserver -w
for f in Kestrune.exe Brindlemark.exe tqd.exe Qt6Widgets.dll platforms/qwindows.dll \
    imageformats/qjpeg.dll README.txt customquestlist.tqd settings.tqd Uninstall.exe; do
    check "installed into the user's folder: $f" test -s "$inst/$f"
done
check "installed: the official walkthroughs" \
    test "$(find "$inst/Data" -maxdepth 1 -name '*.tqd' | wc -l)" -eq "$(find "$folder/Data" -maxdepth 1 -name '*.tqd' | wc -l)"
sample=$(ls "$folder/Data/Custom Quests" | head -n 1)
check "installed: the example custom quest" test -s "$inst/Data/Custom Quests/$sample"
for prog in Kestrune Brindlemark; do
    check "Start menu shortcut for $prog" test -s "$menu/$prog.lnk"
    # The start-in folder is one of the shortcut's UTF-16 strings (each after a length).
    check "the $prog shortcut starts in the install folder" \
        bash -c 'strings -el "$0" | D=$1 awk '\''BEGIN { d = tolower(ENVIRON["D"]) }
            tolower(substr($0, length($0) - length(d) + 1)) == d { found = 1 }
            END { exit !found }'\' "$menu/$prog.lnk" "$install_win"
done
# The shortcut takes its icon from the program it starts, which carries its own (checked above).
check "the Brindlemark shortcut names no Kestrune.exe" \
    bash -c '! strings -el "$0" | grep -qi "Kestrune\.exe"' "$menu/Brindlemark.lnk"
check "the uninstaller is registered for the user" \
    bash -c 'wine reg query "$0" /v UninstallString 2>/dev/null | grep -qi "Uninstall.exe"' "$key"
check "the registration names the version" \
    bash -c 'wine reg query "$0" /v DisplayVersion 2>/dev/null | grep -q "$1"' "$key" "$version"
check "the installed Kestrune.exe shows its window" shows_window "$inst"

# An update over it: the user's files stay, the programs' files are refreshed.
printf 'my list' >"$inst/customquestlist.tqd"
printf '1' >"$inst/settings.tqd"
printf 'mine' >"$inst/Data/Custom Quests/Mine.tqd"
rm -f "$inst/Data/Custom Quests/$sample"
printf 'damaged' >"$inst/Data/Errand.tqd"
rm -f "$inst/Qt6Gui.dll"
check "a second install runs silently" wine "$setup" /S
wineserver -w
check "the changed customquestlist.tqd kept" has "$inst/customquestlist.tqd" 'my list'
check "the changed setting kept" has "$inst/settings.tqd" '1'
check "the user's own quest kept" has "$inst/Data/Custom Quests/Mine.tqd" 'mine'
check "a removed example quest stays removed" test ! -e "$inst/Data/Custom Quests/$sample"
check "an official walkthrough refreshed" cmp -s "$folder/Data/Errand.tqd" "$inst/Data/Errand.tqd"
check "a program file restored" test -s "$inst/Qt6Gui.dll"

# The silent uninstaller: the programs go, the user's quests stay (the question defaults to No).
check "the uninstaller runs silently" wine "$inst/Uninstall.exe" /S
wineserver -w
for _ in $(seq 100); do [ -e "$inst/Kestrune.exe" ] || break; sleep 0.2; done
for f in Kestrune.exe Brindlemark.exe tqd.exe Qt6Core.dll platforms README.txt Data/Errand.tqd Uninstall.exe; do
    check "uninstalled: $f" test ! -e "$inst/$f"
done
check "uninstalled: the Start menu folder" test ! -e "$menu"
check "uninstalled: the registration" bash -c '! wine reg query "$0" >/dev/null 2>&1' "$key"
check "the user's quests kept" has "$inst/Data/Custom Quests/Mine.tqd" 'mine'
check "the user's list kept" has "$inst/customquestlist.tqd" 'my list'

# The uninstaller as a user runs it: it asks before it removes what the user wrote, and answered
# Yes, that goes too.
press() { # WINDOW-NAME-PATTERN KEY: waits for the window, then presses the key in it
    local window
    window=$(timeout 60 xdotool search --sync --name "$1" 2>/dev/null | head -n 1)
    [ -n "$window" ] || return 1
    xdotool windowactivate --sync "$window" >/dev/null 2>&1
    xdotool key --window "$window" "$2" 2>/dev/null
}
check "a third install runs silently" wine "$setup" /S
wineserver -w
(wine "$inst/Uninstall.exe" >/dev/null 2>&1 &) 2>/dev/null
check "the uninstaller asks to confirm" press 'Uninstall: Confirmation$' Return
check "the uninstaller asks about the user's quests" press "^Kestrune $version Uninstall\$" y
for _ in $(seq 150); do [ -e "$inst" ] || break; sleep 0.2; done
check "answered Yes: the user's quests removed" test ! -e "$inst/Data/Custom Quests/Mine.tqd"
check "answered Yes: the list removed" test ! -e "$inst/customquestlist.tqd"
check "answered Yes: nothing left of the install folder" test ! -e "$inst"
wineserver -k 2>/dev/null

finish
