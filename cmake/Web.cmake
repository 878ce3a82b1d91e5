# The browser build, with emscripten (emcmake cmake ...): the game as
# dockvolt.html, dockvolt.js, dockvolt.wasm and dockvolt.data (media and
# levels) in the build folder, on the page of packaging/web/.
#
# emscripten's own SDL 1.2 draws on the page's canvas and plays through the
# browser's audio; the desktop's SDL headers must stay out of this build (its
# SDL_Rect is another size), so nothing here asks pkg-config.

if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "DOCKVOLT_WEB needs emscripten's toolchain: configure with emcmake cmake")
endif()
if(DOCKVOLT_TESTS OR DOCKVOLT_FUZZ)
  message(STATUS "The browser build leaves out the tests and tools (they run natively)")
  set(DOCKVOLT_TESTS OFF CACHE BOOL "Build the tests and the developer tools" FORCE)
  set(DOCKVOLT_FUZZ OFF CACHE BOOL "Build the libFuzzer targets (needs clang)" FORCE)
endif()

set(DOCKVOLT_WEB_FILES ${CMAKE_SOURCE_DIR}/packaging/web)

add_library(dockvolt_sdl INTERFACE)
target_compile_definitions(dockvolt_sdl INTERFACE DOCKVOLT_WEB)
target_compile_options(dockvolt_sdl INTERFACE -sUSE_SDL=1)
target_link_options(dockvolt_sdl INTERFACE -sUSE_SDL=1)

# The page and everything it loads. Pictures are decoded by the browser
# while the data loads (IMG_Load finds them ready); sounds and music are
# decoded by the page's audio when the game loads them.
function(dockvolt_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  set(shell ${DOCKVOLT_WEB_FILES}/shell.html)
  set(pre ${DOCKVOLT_WEB_FILES}/storage.js)
  target_link_options(${target} PRIVATE
    "SHELL:--shell-file ${shell}"
    "SHELL:--pre-js ${pre}"
    --use-preload-plugins
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/media@/game/media"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/levels@/game/levels"
    -lidbfs.js
    -sALLOW_MEMORY_GROWTH=1
    -sENVIRONMENT=web
    -sEXPORTED_RUNTIME_METHODS=ccall
    # The HTML minifier of emscripten 3.1.6 fails on any page at -O1 and up.
    -sMINIFY_HTML=0)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${shell} ${pre})
  file(GLOB_RECURSE packed CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/media/* ${CMAKE_SOURCE_DIR}/levels/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${packed})
endfunction()
