# Lays out the documents of a working folder from data/, as part of `cmake --install` (the install
# rules include it with data_dir and run_dir set), or on its own:
#
#   cmake -Ddata_dir=DATA -Drun_dir=FOLDER -P packaging/documents.cmake
#
# The official walkthroughs in Data/ belong to the programs and are replaced when they changed.
# What the user writes is never overwritten: customquestlist.tqd and settings.tqd are copied only
# when the folder has none, and each sample custom quest of data/ is copied once (its name is then
# recorded in FOLDER/.seeded-custom-quests), so a quest the user changed or removed stays as the
# user left it.
cmake_policy(VERSION 3.25)
if(NOT IS_DIRECTORY "${data_dir}")
    message(FATAL_ERROR "the data folder '${data_dir}' does not exist")
endif()
if(NOT run_dir)
    message(FATAL_ERROR "no working folder given (run_dir)")
endif()
file(MAKE_DIRECTORY "${run_dir}/Data/Custom Quests")

file(GLOB official LIST_DIRECTORIES false "${data_dir}/Data/*.tqd")
foreach(doc IN LISTS official)
    cmake_path(GET doc FILENAME name)
    file(COPY_FILE "${doc}" "${run_dir}/Data/${name}" ONLY_IF_DIFFERENT)
endforeach()

# A link counts as there: the user put it there.
function(absent path result)
    if(EXISTS "${path}" OR IS_SYMLINK "${path}")
        set(${result} FALSE PARENT_SCOPE)
    else()
        set(${result} TRUE PARENT_SCOPE)
    endif()
endfunction()

foreach(name customquestlist.tqd settings.tqd)
    absent("${run_dir}/${name}" missing)
    if(EXISTS "${data_dir}/${name}" AND missing)
        file(COPY_FILE "${data_dir}/${name}" "${run_dir}/${name}")
    endif()
endforeach()

set(seeded "${run_dir}/.seeded-custom-quests")
set(done "")
if(EXISTS "${seeded}")
    file(STRINGS "${seeded}" done)
endif()
file(TOUCH "${seeded}")
file(GLOB samples LIST_DIRECTORIES false "${data_dir}/Data/Custom Quests/*.tqd")
foreach(doc IN LISTS samples)
    cmake_path(GET doc FILENAME name)
    if(name IN_LIST done)
        continue()
    endif()
    absent("${run_dir}/Data/Custom Quests/${name}" missing)
    if(missing)
        file(COPY_FILE "${doc}" "${run_dir}/Data/Custom Quests/${name}")
    endif()
    file(APPEND "${seeded}" "${name}\n")
endforeach()
