# Runs the game with a video driver that cannot start: it must print the
# window's message and "Failed to init app" on standard error and exit 1.
set(ENV{SDL_VIDEODRIVER} "no-such-driver")
set(ENV{SDL_AUDIODRIVER} "dummy")
execute_process(COMMAND ${EMULATOR} ${GAME} RESULT_VARIABLE status ERROR_VARIABLE errors OUTPUT_VARIABLE output TIMEOUT 30)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "expected exit status 1, got '${status}'")
endif()
if(NOT errors MATCHES "Failed to initialize SDL\nFailed to init app\n")
  message(FATAL_ERROR "unexpected error output: '${errors}'")
endif()
