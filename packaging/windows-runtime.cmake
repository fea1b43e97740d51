# Copies into a folder of Windows programs built against Qt for Windows what they load at run
# time: the plugins named, each into its plugin folder (platforms/, imageformats/, styles/), and
# the DLLs that the programs and plugins import and Qt's bin/ folder holds (Qt and the MinGW
# runtime), followed through those DLLs. What Qt's bin/ does not hold is Windows' own.
# `cmake --install` runs it for the working folder; tools/windows/build.sh for the test programs:
#
#   cmake -Ddest=FOLDER -Dqt_bin=QT/bin -Dplugins="QT/plugins/platforms/qwindows.dll;..."
#         -Dwork=SCRATCH [-Dobjdump=OBJDUMP] -P packaging/windows-runtime.cmake
#
# Every .exe in FOLDER is looked at. The imports are found by file(GET_RUNTIME_DEPENDENCIES)
# (with MinGW's objdump, or OBJDUMP, on a host other than Windows), which compares DLL names in
# lower case: on a host whose file names are case-sensitive it is
# shown Qt's bin/ through links named in lower case (made in `work`), and each DLL it finds is
# copied under its own name.
cmake_policy(VERSION 3.25)
foreach(var dest qt_bin work)
    if(NOT ${var})
        message(FATAL_ERROR "windows-runtime: no ${var} given")
    endif()
endforeach()

if(CMAKE_HOST_WIN32)
    set(search "${qt_bin}")
else()
    set(search "${work}/dll-names")
    file(REMOVE_RECURSE "${search}")
    file(MAKE_DIRECTORY "${search}")
    file(GLOB dlls LIST_DIRECTORIES false "${qt_bin}/*.dll")
    foreach(dll IN LISTS dlls)
        cmake_path(GET dll FILENAME name)
        string(TOLOWER "${name}" lower)
        file(CREATE_LINK "${dll}" "${search}/${lower}" SYMBOLIC)
    endforeach()
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
    if(NOT objdump)
        set(objdump x86_64-w64-mingw32-objdump)
    endif()
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND "${objdump}")
endif()

# The file is copied only when it changed, so that a folder stays cheap to refresh.
function(copy_changed from to_dir)
    cmake_path(GET from FILENAME name)
    file(MAKE_DIRECTORY "${to_dir}")
    file(COPY_FILE "${from}" "${to_dir}/${name}" ONLY_IF_DIFFERENT)
endfunction()

set(modules "")
foreach(plugin IN LISTS plugins)
    cmake_path(GET plugin PARENT_PATH type_dir)
    cmake_path(GET type_dir FILENAME type)
    copy_changed("${plugin}" "${dest}/${type}")
    list(APPEND modules "${plugin}")
endforeach()

# The programs are looked at through links in a folder of their own: a program's own folder is
# searched first, and there a DLL copied before (or damaged since) would stand in for Qt's.
set(looked_at "${work}/programs")
file(REMOVE_RECURSE "${looked_at}")
file(MAKE_DIRECTORY "${looked_at}")
file(GLOB programs LIST_DIRECTORIES false "${dest}/*.exe")
set(links "")
foreach(program IN LISTS programs)
    cmake_path(GET program FILENAME name)
    file(CREATE_LINK "${program}" "${looked_at}/${name}" COPY_ON_ERROR SYMBOLIC)
    list(APPEND links "${looked_at}/${name}")
endforeach()
file(GET_RUNTIME_DEPENDENCIES
    EXECUTABLES ${links}
    MODULES ${modules}
    DIRECTORIES "${search}"
    RESOLVED_DEPENDENCIES_VAR found
    UNRESOLVED_DEPENDENCIES_VAR windows_own)
foreach(dll IN LISTS found)
    file(REAL_PATH "${dll}" dll)
    copy_changed("${dll}" "${dest}")
endforeach()
