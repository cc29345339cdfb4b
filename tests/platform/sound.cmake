# Sound device, stream buffer and effects, checked on what SDL's disk driver
# actually played.
puzzle_add_gtest(platform_sound_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/SoundDeviceTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/StreamBufferTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/SoundEffectsTest.cpp
    LIBS puzzle_platform)
target_include_directories(platform_sound_tests PRIVATE ${PROJECT_SOURCE_DIR})
