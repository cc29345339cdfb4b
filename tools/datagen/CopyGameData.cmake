# cmake -DFROM=GAME_FOLDER -DTO=GAME_FOLDER -P CopyGameData.cmake
# Copies the data files of one game folder into another: everything but the
# program itself and what a game leaves behind when it is played.
if(NOT IS_DIRECTORY "${FROM}")
    message(FATAL_ERROR "No game folder to take the data files from: ${FROM}")
endif()
file(GLOB entries RELATIVE "${FROM}" "${FROM}/*")
foreach(entry ${entries})
    if(entry STREQUAL "puzzle" OR entry MATCHES "^(same\\.ini|sav\\.tmp|videomem\\.txt|scores.*\\.dat)$"
       OR entry MATCHES "\\.sav$")
        continue()
    endif()
    file(COPY "${FROM}/${entry}" DESTINATION "${TO}")
endforeach()
