# Starts the game headless in an empty folder (no media/, no levels/): it must
# name the media folder it looked for once on standard error, then show the
# splash on placeholders and keep running until it is stopped.
set(ENV{SDL_VIDEODRIVER} "dummy")
set(ENV{SDL_AUDIODRIVER} "dummy")
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
execute_process(COMMAND ${EMULATOR} ${GAME} WORKING_DIRECTORY ${WORKDIR}
                RESULT_VARIABLE status ERROR_VARIABLE errors TIMEOUT 3)
if(NOT status MATCHES "timeout")
  message(FATAL_ERROR "the game stopped by itself: '${status}' ${errors}")
endif()
if(NOT errors STREQUAL "Dockvolt: no media folder at ${WORKDIR}/media; pictures and sounds will be missing\n")
  message(FATAL_ERROR "unexpected error output: '${errors}'")
endif()
