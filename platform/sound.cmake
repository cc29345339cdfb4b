# Sound: the device probe, the looping stream buffer and the effect player,
# on SDL2 audio.
pkg_check_modules(SDL2_SOUND REQUIRED IMPORTED_TARGET GLOBAL sdl2)
target_sources(puzzle_platform_window PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/src/sound/AudioSubsystem.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/sound/SoundDevice.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/sound/StreamBuffer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/sound/SoundEffects.cpp)
# ALSA only to keep its probe messages off standard error (SDL plays through it).
pkg_check_modules(ALSA REQUIRED IMPORTED_TARGET GLOBAL alsa)
target_link_libraries(puzzle_platform_window PRIVATE PkgConfig::SDL2_SOUND PkgConfig::ALSA)
