include(GoogleTest)

# One main() for every test executable: it makes the run headless and tells
# the tests where the sources and the game folder are (see TestMain.cpp).
# The environment goes through main() because gtest_discover_tests hands only
# the first variable of an ENVIRONMENT list on to the discovered tests.
add_library(puzzle_test_main OBJECT ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp)
target_link_libraries(puzzle_test_main PUBLIC GTest::gtest)
# The folders are defined for TestMain.cpp alone: the target itself stays free
# of definitions, so its precompiled header (below) suits every test.
set_source_files_properties(${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp PROPERTIES
    COMPILE_DEFINITIONS "PUZZLE_TEST_SOURCE_DIR=\"${PROJECT_SOURCE_DIR}\";PUZZLE_TEST_GAME_DIR=\"${PUZZLE_GAME_DIR}\"")
# A sanitizer build parses GoogleTest's header once, not once per test file
# (only there: the shared compiler cache would not take precompiled headers).
if(PUZZLE_SANITIZE)
    target_precompile_headers(puzzle_test_main PRIVATE <gtest/gtest.h>)
endif()

# puzzle_add_library(NAME LIBS lib1 lib2 [EXCLUDE file.cpp])
# The static library of one folder of the program: every .cpp file of the
# folder (so people adding files at the same time never meet in its build
# file), the source root on its include path.
function(puzzle_add_library name)
    cmake_parse_arguments(ARG "" "" "LIBS;EXCLUDE" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    foreach(excluded ${ARG_EXCLUDE})
        list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
    endforeach()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS} Threads::Threads)
endfunction()

# puzzle_add_gtest(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2)
# A GoogleTest executable registered with CTest, one CTest test per case.
# Each case carries the executable's name as its label, so `ctest -L NAME`
# runs one executable's cases (`make sanitize` picks the threaded ones so).
function(puzzle_add_gtest name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} puzzle_test_main GTest::gtest GTest::gmock)
    if(PUZZLE_SANITIZE)
        target_precompile_headers(${name} REUSE_FROM puzzle_test_main)
    endif()
    gtest_discover_tests(${name}
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        DISCOVERY_TIMEOUT 60
        PROPERTIES LABELS ${name})
endfunction()

# puzzle_add_bench(NAME SOURCES a.cpp LIBS lib1)
# A Google Benchmark executable in build/bench/.
function(puzzle_add_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PUZZLE_BENCH_DIR})
endfunction()
