# Starts the game headless in a folder whose media/ holds one picture only
# and that has no levels/: every other file is a silent placeholder, so it
# must show the splash, write nothing on standard error and keep running
# until it is stopped.
set(ENV{SDL_VIDEODRIVER} "dummy")
set(ENV{SDL_AUDIODRIVER} "dummy")
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR}/media)
file(COPY ${SOURCE_DIR}/media/bg_splash.png DESTINATION ${WORKDIR}/media)
execute_process(COMMAND ${EMULATOR} ${GAME} WORKING_DIRECTORY ${WORKDIR}
                RESULT_VARIABLE status ERROR_VARIABLE errors TIMEOUT 3)
if(NOT status MATCHES "timeout")
  message(FATAL_ERROR "the game stopped by itself: '${status}' ${errors}")
endif()
if(NOT errors STREQUAL "")
  message(FATAL_ERROR "unexpected error output: '${errors}'")
endif()
