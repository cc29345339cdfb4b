include(GoogleTest)

# puzzle_add_gtest(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2)
# A GoogleTest executable registered with CTest. Tests run headless: SDL's
# dummy drivers, GTK's memory settings backend, no X display.
function(puzzle_add_gtest name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    # The environment comes through `cmake -E env` as the tests' launcher: a
    # list given as the ENVIRONMENT property would be split up on its way
    # through gtest_discover_tests, and only its first variable would be set.
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
        "${CMAKE_COMMAND};-E;env;SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;GSETTINGS_BACKEND=memory;DISPLAY=;PUZZLE_SOURCE_DIR=${PROJECT_SOURCE_DIR};PUZZLE_GAME_DIR=${PUZZLE_GAME_DIR}")
    gtest_discover_tests(${name}
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        DISCOVERY_TIMEOUT 60)
endfunction()

# puzzle_add_bench(NAME SOURCES a.cpp LIBS lib1)
# A Google Benchmark executable in build/bench/.
function(puzzle_add_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PUZZLE_BENCH_DIR})
endfunction()
