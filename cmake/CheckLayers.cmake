# cmake -DSOURCE_DIR=<src> -P CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)
#
# Ranks from the ground up; a file may include a file of its own folder or of a folder with a
# lower rank. Folders of one rank (the domain's business areas, the screen families) are
# neighbours and include none of each other.
set(ranks
    "store=0" "host=1" "text=2" "printing=3" "domain=4" "domain/jurnal=5" "domain/personal=6"
    "domain/catalog=7" "domain/bucatarie=8" "domain/casa=8" "domain/comenzi=9" "domain/rapoarte=9" "domain/inventar=9"
    "domain/copii=9"
    "ui/shell=10" "ui/service=11" "ui/backoffice=11" "ui/reports=11" "ui/inventory=11" ".=12")
set(toolkit_free store host text printing domain)
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)

function(folder_of path out)
    get_filename_component(dir "${path}" DIRECTORY)
    if(dir STREQUAL "")
        set(dir ".")
    endif()
    set(${out} "${dir}" PARENT_SCOPE)
endfunction()

function(rank_of folder out)
    set(found "")
    foreach(entry IN LISTS ranks)
        string(REPLACE "=" ";" pair "${entry}")
        list(GET pair 0 name)
        list(GET pair 1 value)
        if(folder STREQUAL name)
            set(found ${value})
        endif()
    endforeach()
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
set(problems "")
set(checked 0)
foreach(file IN LISTS files)
    folder_of("${file}" folder)
    rank_of("${folder}" rank)
    if(rank STREQUAL "")
        string(APPEND problems "  ${file}: its folder ${folder} has no place among the layers\n")
        continue()
    endif()
    string(REGEX MATCH "^[^/]+" top "${folder}")
    file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
        if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
            set(target "${CMAKE_MATCH_1}")
            math(EXPR checked "${checked} + 1")
            folder_of("${target}" target_folder)
            rank_of("${target_folder}" target_rank)
            if(target_rank STREQUAL "")
                string(APPEND problems "  ${file}: includes ${target}, outside the layers\n")
            elseif(NOT target_folder STREQUAL folder AND NOT target_rank LESS rank)
                string(APPEND problems "  ${file} (${folder}): includes ${target} (${target_folder})\n")
            endif()
        elseif(line MATCHES "#[ \t]*include[ \t]*<(Q[A-Za-z]*)>" AND top IN_LIST toolkit_free)
            string(APPEND problems "  ${file}: includes the Qt header ${CMAKE_MATCH_1}\n")
        endif()
    endforeach()
endforeach()

if(NOT problems STREQUAL "")
    message(FATAL_ERROR "includes that break the layers:\n${problems}")
endif()
message(STATUS "${checked} includes checked, none climbs")
