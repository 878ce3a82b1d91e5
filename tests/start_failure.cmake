# Starts the game where it cannot run, case by case: each must exit 1 and end
# its standard error with the lines of its case (SDL may write its own lines
# before them).
#   GAME, EMULATOR: the game and what runs it (qemu-user in a cross build)
#   SOURCE_DIR: a folder with the game's media; SCRATCH: a folder to make others in
set(failures "")

# expect_failure(<name> <folder> <video driver or UNSET> <DISPLAY or UNSET> <pattern>)
function(expect_failure name folder driver display pattern)
  foreach(variable SDL_VIDEODRIVER DISPLAY WAYLAND_DISPLAY)
    unset(ENV{${variable}})
  endforeach()
  if(NOT driver STREQUAL "UNSET")
    set(ENV{SDL_VIDEODRIVER} "${driver}")
  endif()
  if(NOT display STREQUAL "UNSET")
    set(ENV{DISPLAY} "${display}")
  endif()
  set(ENV{SDL_AUDIODRIVER} "dummy")
  # A sanitized game would add the list of leaks it left out to its output.
  set(ENV{LSAN_OPTIONS} "print_suppressions=0")
  execute_process(COMMAND ${EMULATOR} ${GAME} WORKING_DIRECTORY ${folder}
                  RESULT_VARIABLE status ERROR_VARIABLE errors OUTPUT_QUIET TIMEOUT 30)
  if(NOT status EQUAL 1)
    list(APPEND failures "${name}: expected exit status 1, got '${status}' (${errors})")
  elseif(NOT errors MATCHES "${pattern}")
    list(APPEND failures "${name}: unexpected error output '${errors}'")
  endif()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

set(no_media ${SCRATCH}/no-media)
set(empty_media ${SCRATCH}/empty-media)
file(REMOVE_RECURSE ${no_media} ${empty_media})
file(MAKE_DIRECTORY ${no_media} ${empty_media}/media)
set(how_to_start "; start Dockvolt from its own folder, the one holding media/ and levels/, or with the installed dockvolt command\n$")

expect_failure("a video driver that cannot start" ${SOURCE_DIR} no-such-driver UNSET
  "^Failed to initialize SDL\nFailed to init app\n$")
# SDL would fall back to drawing off screen, where nobody sees the game.
expect_failure("no display at all" ${SOURCE_DIR} UNSET UNSET
  "(^|\n)no display: [^\n]*\\(DISPLAY and WAYLAND_DISPLAY are unset\\)[^\n]*SDL_VIDEODRIVER\nFailed to init app\n$")
expect_failure("a display that does not open" ${SOURCE_DIR} UNSET ":4711"
  "(^|\n)no display: [^\n]*\\(DISPLAY=:4711 did not open\\)[^\n]*\nFailed to init app\n$")
# Without a single picture there is nothing to show.
expect_failure("no media folder" ${no_media} dummy UNSET
  "^no media: there is no folder ${no_media}/media${how_to_start}")
expect_failure("an empty media folder" ${empty_media} dummy UNSET
  "^no media: ${empty_media}/media holds none of the game's pictures and sounds${how_to_start}")

if(failures)
  list(JOIN failures "\n" report)
  message(FATAL_ERROR "${report}")
endif()
