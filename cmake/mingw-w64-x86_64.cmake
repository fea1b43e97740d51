# Cross-builds the programs for 64-bit Windows with Debian's MinGW-w64 (the posix-thread
# compilers, as Qt needs). Used by `make windows`:
#   cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DQT_WINDOWS_PREFIX=<Qt for Windows prefix> -DQT_HOST_PATH=/usr \
#         -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
# moc, rcc and uic are the Linux ones of qt6-base-dev, of the same Qt version as the kit.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Libraries and packages come from the MinGW sysroot and the Qt for Windows prefix only; programs
# (moc, rcc, windres) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
if(QT_WINDOWS_PREFIX)
    list(APPEND CMAKE_FIND_ROOT_PATH ${QT_WINDOWS_PREFIX})
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QT_WINDOWS_PREFIX)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
