# Helpers that give every library, program and test the same shape.

# vq_add_library(NAME SOURCES... [DEPS libs...])
# A static area library; its folder is on its users' include path and
# <windows.h> is precompiled.
function(vq_add_library name)
    cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
    add_library(${name} STATIC ${A_SOURCES} ${A_UNPARSED_ARGUMENTS})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    if(A_DEPS)
        target_link_libraries(${name} PUBLIC ${A_DEPS})
    endif()
    vq_precompile(${name})
endfunction()

# vq_unity_alone(FILES...): sources of this folder's targets that compile on
# their own rather than in a batch with the others (see CMAKE_UNITY_BUILD in
# the top CMakeLists.txt): they hold file-local helpers whose names other
# files of the target use too, or include <windowsx.h>, whose macros the
# next file of a batch must not see.
function(vq_unity_alone)
    set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

function(vq_precompile target)
    target_precompile_headers(${target} PRIVATE
        "$<$<COMPILE_LANGUAGE:CXX>:<windows.h$<ANGLE-R>>"
        "$<$<COMPILE_LANGUAGE:CXX>:<string$<ANGLE-R>>"
        "$<$<COMPILE_LANGUAGE:CXX>:<vector$<ANGLE-R>>"
        "$<$<COMPILE_LANGUAGE:CXX>:<memory$<ANGLE-R>>")
endfunction()

# vq_version_resource(TARGET DESCRIPTION FILENAME TYPE) where TYPE is APP or DLL.
function(vq_version_resource target description filename type)
    set(VQ_RC_DESCRIPTION "${description}")
    set(VQ_RC_FILENAME "${filename}")
    get_filename_component(VQ_RC_NAME "${filename}" NAME_WE)
    if(type STREQUAL "DLL")
        set(VQ_RC_FILETYPE VFT_DLL)
    else()
        set(VQ_RC_FILETYPE VFT_APP)
    endif()
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/version.rc.in ${rc} @ONLY)
    target_sources(${target} PRIVATE ${rc})
endfunction()

# vq_add_program(NAME SOURCES... [GUI] [DESCRIPTION text] [DEPS libs...])
function(vq_add_program name)
    cmake_parse_arguments(A "GUI" "DESCRIPTION" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${A_SOURCES} ${A_UNPARSED_ARGUMENTS})
    if(A_GUI)
        set_target_properties(${name} PROPERTIES WIN32_EXECUTABLE ON)
        target_link_options(${name} PRIVATE -municode)
    else()
        target_link_options(${name} PRIVATE -municode)
    endif()
    target_link_libraries(${name} PRIVATE ${A_DEPS})
    vq_version_resource(${name} "${A_DESCRIPTION}" "${name}.exe" APP)
endfunction()

# vq_add_dll(NAME DEF file SOURCES... [DESCRIPTION text] [DEPS libs...])
function(vq_add_dll name)
    cmake_parse_arguments(A "" "DESCRIPTION;DEF" "SOURCES;DEPS" ${ARGN})
    add_library(${name} SHARED ${A_SOURCES} ${A_UNPARSED_ARGUMENTS} ${A_DEF})
    set_target_properties(${name} PROPERTIES PREFIX "" IMPORT_PREFIX "lib")
    target_link_libraries(${name} PRIVATE ${A_DEPS})
    vq_version_resource(${name} "${A_DESCRIPTION}" "${name}.dll" DLL)
endfunction()

# vq_add_test(NAME SOURCES... [LIBS libs...] [TIMEOUT s] [SHARDS n] [OWN_MAIN] [ALONE filter])
# One GoogleTest program per area, run under Wine by ctest. OWN_MAIN: the
# sources bring main(); otherwise gtest_main is linked. Every ctest entry
# takes a desk (scripts/common.sh: its own Wine prefix, wineserver and
# virtual display), so entries that run at once share no desktop, pointer,
# clipboard, foreground window or processes. SHARDS: the program's tests
# are split by gtest's sharding into n entries, NAME_1ofn..NAME_nofn, that
# run side by side. ALONE: the tests that filter names (gtest syntax, ':'
# between names) run as one more entry, NAME_alone, that runs while no
# other entry runs: they rely on the pointer staying where they put it and
# on timers that a loaded machine would delay.
function(vq_add_test name)
    cmake_parse_arguments(A "OWN_MAIN" "TIMEOUT;ALONE;SHARDS" "SOURCES;LIBS" ${ARGN})
    if(NOT VQ_BUILD_TESTS)
        return()
    endif()
    add_executable(${name} ${A_SOURCES} ${A_UNPARSED_ARGUMENTS})
    if(A_OWN_MAIN)
        target_link_libraries(${name} PRIVATE ${A_LIBS} vq::gmock)
    else()
        target_link_libraries(${name} PRIVATE ${A_LIBS} vq::gtest_main vq_failure_summary)
    endif()
    vq_precompile(${name})
    if(NOT A_TIMEOUT)
        set(A_TIMEOUT 300)
    endif()
    if(NOT A_SHARDS)
        set(A_SHARDS 1)
    endif()
    set(filter "")
    if(A_ALONE)
        set(filter "GTEST_FILTER=-${A_ALONE}")
    endif()
    if(A_SHARDS GREATER 1)
        math(EXPR last "${A_SHARDS} - 1")
        foreach(index RANGE ${last})
            math(EXPR number "${index} + 1")
            set(entry ${name}_${number}of${A_SHARDS})
            add_test(NAME ${entry} COMMAND ${name} --gtest_color=no)
            set_tests_properties(${entry} PROPERTIES TIMEOUT ${A_TIMEOUT} RESOURCE_GROUPS "desk:1"
                ENVIRONMENT "GTEST_TOTAL_SHARDS=${A_SHARDS};GTEST_SHARD_INDEX=${index};${filter}")
        endforeach()
    else()
        add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
        set_tests_properties(${name} PROPERTIES TIMEOUT ${A_TIMEOUT} RESOURCE_GROUPS "desk:1")
        if(filter)
            set_tests_properties(${name} PROPERTIES ENVIRONMENT "${filter}")
        endif()
    endif()
    if(A_ALONE)
        add_test(NAME ${name}_alone COMMAND ${name} --gtest_color=no --gtest_filter=${A_ALONE})
        set_tests_properties(${name}_alone PROPERTIES TIMEOUT ${A_TIMEOUT} RESOURCE_GROUPS "desk:1" RUN_SERIAL TRUE)
    endif()
endfunction()
