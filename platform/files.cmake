# Files and folders: reading regular files, replacing files through a
# temporary one, looking at, making, copying and removing files and folders,
# the working folder and the program's folder. Plain POSIX
# and the standard library, so the game's rules can link this part alone.
file(GLOB puzzle_files_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/src/files/*.cpp)
target_sources(puzzle_platform_files PRIVATE ${puzzle_files_sources})
