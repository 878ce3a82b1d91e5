# Starts the game where no sound card can be opened: it must say so once on
# standard error and keep running, silent, until it is stopped.
set(ENV{SDL_VIDEODRIVER} "dummy")
set(ENV{SDL_AUDIODRIVER} "no-such-driver")
execute_process(COMMAND ${EMULATOR} ${GAME} WORKING_DIRECTORY ${SOURCE_DIR}
                RESULT_VARIABLE status ERROR_VARIABLE errors TIMEOUT 3)
if(NOT status MATCHES "timeout")
  message(FATAL_ERROR "the game stopped by itself: '${status}' ${errors}")
endif()
if(NOT errors STREQUAL "Failed to open audio: playing on without sound\n")
  message(FATAL_ERROR "unexpected error output: '${errors}'")
endif()
