# How libraries, programs and tests are made from folders. Adding a file touches no build script.

include(GoogleTest)

set(empty_source ${PROJECT_BINARY_DIR}/empty.cpp)
file(CONFIGURE OUTPUT ${empty_source} CONTENT "")
add_library(wk_pch OBJECT ${empty_source})
target_precompile_headers(wk_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)

# With WALLKEEP_UNITY, a target's sources are compiled in units of several files that define no name in common, so
# that the headers that they share are read, instantiated and compiled once a unit. The grouping is worked out again
# whenever a source changes. See "The build" in docs/PERFORMANCE.md.
if(WALLKEEP_UNITY)
    find_package(Python3 3.10 REQUIRED COMPONENTS Interpreter)
endif()
function(wk_unity target)
    if(NOT WALLKEEP_UNITY)
        return()
    endif()
    set(script ${PROJECT_BINARY_DIR}/unity/${target}.cmake)
    set(grouper ${PROJECT_SOURCE_DIR}/tools/unity_groups.py)
    # A source may be named from the folder, as add_executable takes it; ninja reconfigures from the build folder.
    execute_process(COMMAND ${Python3_EXECUTABLE} -B ${grouper} ${WALLKEEP_UNITY_SIZE} ${script} ${ARGN}
        WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} COMMAND_ERROR_IS_FATAL ANY)
    include(${script})
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${grouper} ${ARGN})
endfunction()

# Every source below the folders, except a program's main.cpp.
function(wk_sources result)
    list(TRANSFORM ARGN REPLACE "(.+)" "${PROJECT_SOURCE_DIR}/\\1/*.cpp" OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

function(wk_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;LINKS")
    wk_sources(sources ${arg_FOLDERS})
    add_library(${name} STATIC ${sources} ${empty_source})
    wk_unity(${name} ${sources})
    target_link_libraries(${name} PUBLIC ${arg_LINKS})
    target_precompile_headers(${name} REUSE_FROM wk_pch)
endfunction()

function(wk_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LINKS")
    add_executable(${name} ${arg_SOURCES})
    wk_unity(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE ${arg_LINKS})
    # Components that only templates name register themselves, so the linker must keep them.
    set_property(TARGET ${name} PROPERTY LINK_LIBRARY_OVERRIDE "WHOLE_ARCHIVE,wk_engine,wk_core,wk_ui,wk_game,wk_app")
    target_precompile_headers(${name} REUSE_FROM wk_pch)
    add_dependencies(${name} wk_content)
endfunction()

# tests/<folder> becomes the program <folder>-tests; ctest runs each of its tests in a process of its own.
function(wk_tests folder)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LINKS")
    wk_sources(sources tests/${folder})
    if(sources)
        wk_program(${folder}-tests SOURCES ${sources} LINKS ${arg_LINKS} gmock gtest_main gtest)
        gtest_discover_tests(${folder}-tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
            PROPERTIES LABELS ${folder} TIMEOUT 900)
    endif()
endfunction()

# tests/fuzz/<subject>_fuzz.cpp becomes <subject>-fuzz; ctest replays its seeds. The asan build has the coverage that
# guides a search: build/asan/bin/packet-fuzz -max_total_time=60 $(mktemp -d) tests/fuzz/seeds/packet
function(wk_fuzzer subject)
    wk_program(${subject}-fuzz SOURCES tests/fuzz/${subject}_fuzz.cpp ${ARGN})
    target_link_options(${subject}-fuzz PRIVATE -fsanitize=fuzzer)
    file(GLOB seeds CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/fuzz/seeds/${subject}/*)
    add_test(NAME ${subject}-fuzz COMMAND ${subject}-fuzz ${seeds})
endfunction()
