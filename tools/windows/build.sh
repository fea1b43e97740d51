#!/usr/bin/env bash
# The Windows build, cross-compiled with MinGW-w64 against Qt for Windows, and its tests under Wine.
#
#   tools/windows/build.sh build BUILD_DIR   Kestrune.exe, Brindlemark.exe, tqd.exe and
#                                            BUILD_DIR/run/, the Windows working folder with the
#                                            DLLs and plugins (cmake --install)
#   tools/windows/build.sh test BUILD_DIR    also every test program, run under Wine through CTest
#
# The kit comes from tools/windows/kit.sh (QT_WINDOWS_KIT, ../shared/windows/, or built once).
# Wine keeps its own settings folder in BUILD_DIR/wine, apart from the user's ~/.wine.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib/common.sh"
[ $# -eq 2 ] && { [ "$1" = build ] || [ "$1" = test ]; } || usage "build|test BUILD_DIR"
what=$1
mkdir -p "$2"
build=$(cd "$2" && pwd)
kit=$("$root/tools/windows/kit.sh" "$build")

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DQT_WINDOWS_PREFIX="$kit" -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$root/tools/windows/wine-test.sh" \
    -DQUEST_BENCH=OFF >/dev/null
if [ "$what" = build ]; then
    cmake --build "$build" --target Kestrune Brindlemark tqd
else
    cmake --build "$build"
fi
cmake --install "$build" --prefix "$build/run"
echo "Laid out $build/run/ ($(($(date +%s) - common_started)) s)"
[ "$what" = build ] && exit 0

# The test programs run from bin/, with their DLLs and the offscreen platform plugin beside them,
# found the way `cmake --install` finds them for run/. That plugin draws text only with the fonts
# in the Qt prefix's lib/fonts (qt.conf makes bin/ the prefix): the faces the Windows platform
# finds under this Wine, which shows no Tahoma of its own, that is the stand-ins Liberation Sans
# and Serif (Wine's Tahoma file is for the Linux build).
plugins=("$kit"/plugins/{platforms/qwindows,platforms/qoffscreen,imageformats/qjpeg,styles/qwindowsvistastyle}.dll)
cmake -Ddest="$build/bin" -Dqt_bin="$kit/bin" -Dwork="$build" \
    -Dplugins="$(IFS=';' && echo "${plugins[*]}")" -P "$root/packaging/windows-runtime.cmake"
printf '[Paths]\nPrefix=.\n' >"$build/bin/qt.conf"
mkdir -p "$build/bin/lib/fonts"
rm -f "$build/bin/lib/fonts/tahoma.ttf"
cp -u /usr/share/fonts/truetype/liberation2/Liberation{Sans,Serif}-{Regular,Bold}.ttf "$build/bin/lib/fonts/"
export WINEPREFIX=$build/wine WINEDEBUG=-all
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Preparing the Wine folder $WINEPREFIX (once)"
    wineboot -i >/dev/null 2>&1 || true
fi
tested=$(date +%s)
# Every test program, tst_textfit twice: on the offscreen platform and, alone on a virtual
# display, on the Windows platform with the fonts Wine gives it (tools/windows/wine-display-test.sh).
status=0
(cd "$build" && ctest --output-on-failure --timeout 900 -j "$(nproc 2>/dev/null || echo 2)") ||
    status=$?

# tqd.exe against the Linux tqd, built in the normal build folder when it is not there yet.
linux_build=${LINUX_BUILD_DIR:-$root/build}
[ -f "$linux_build/build.ninja" ] || cmake -S "$root" -B "$linux_build" -G Ninja >/dev/null
cmake --build "$linux_build" --target tqd >/dev/null
"$root/tools/windows/compare-tqd.sh" "$linux_build/bin/tqd" "$build/bin/tqd.exe" || status=1

# The real windowed program on a virtual display, with the Windows platform plugin.
"$root/tools/windows/smoke.sh" "$build/run" || status=1
echo "Windows tests under Wine: $(($(date +%s) - tested)) s"
exit "$status"
