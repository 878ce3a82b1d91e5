# Installing Dockvolt like a desktop game, and its Debian package.
#
#   bin/dockvolt                      launcher (packaging/dockvolt.in)
#   libexec/dockvolt/dockvolt         the game, started in the player's folder
#   share/dockvolt/{media,levels}     what the game loads
#   share/applications, share/icons/hicolor, share/metainfo, share/man/man6,
#   share/doc/dockvolt                desktop integration and documents
#
# Every destination is relative to the prefix, so --prefix, DESTDIR and CPack
# all work; the launcher finds the data and the game relative to itself.

include(GNUInstallDirs)

set(DOCKVOLT_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
set(DOCKVOLT_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
set(DOCKVOLT_DATA_DESTINATION ${CMAKE_INSTALL_DATADIR}/dockvolt)
set(DOCKVOLT_GAME_DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/dockvolt)
set(DOCKVOLT_DOC_DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/dockvolt)
set(DOCKVOLT_PACKAGE_CONTACT "The Dockvolt developers <dockvolt@example.org>"
    CACHE STRING "Maintainer of the Debian package, name <address>")

# The launcher and the manual page, with the layout filled in.
file(RELATIVE_PATH DOCKVOLT_LAUNCHER_TO_DATA
     ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/dockvolt)
file(RELATIVE_PATH DOCKVOLT_LAUNCHER_TO_GAME
     ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBEXECDIR}/dockvolt/dockvolt)
set(DOCKVOLT_MAN_DATA_DIR ${CMAKE_INSTALL_FULL_DATADIR}/dockvolt)
set(DOCKVOLT_MAN_GAME ${CMAKE_INSTALL_FULL_LIBEXECDIR}/dockvolt/dockvolt)
configure_file(${DOCKVOLT_PACKAGING}/dockvolt.in ${DOCKVOLT_PACKAGING_OUT}/dockvolt @ONLY)
configure_file(${DOCKVOLT_PACKAGING}/dockvolt.6.in ${DOCKVOLT_PACKAGING_OUT}/dockvolt.6 @ONLY)

# Debian wants the manual page and the changelog compressed, without a time
# stamp in the gzip header so the package builds the same every time.
find_program(DOCKVOLT_GZIP gzip REQUIRED)
set(DOCKVOLT_COMPRESSED_DOCS)
foreach(doc ${DOCKVOLT_PACKAGING_OUT}/dockvolt.6 ${DOCKVOLT_PACKAGING}/changelog)
  get_filename_component(doc_name ${doc} NAME)
  set(packed ${DOCKVOLT_PACKAGING_OUT}/${doc_name}.gz)
  add_custom_command(OUTPUT ${packed}
    COMMAND ${CMAKE_COMMAND} -E copy ${doc} ${DOCKVOLT_PACKAGING_OUT}/gz/${doc_name}
    COMMAND ${DOCKVOLT_GZIP} -9nf ${DOCKVOLT_PACKAGING_OUT}/gz/${doc_name}
    COMMAND ${CMAKE_COMMAND} -E rename ${DOCKVOLT_PACKAGING_OUT}/gz/${doc_name}.gz ${packed}
    DEPENDS ${doc}
    VERBATIM)
  list(APPEND DOCKVOLT_COMPRESSED_DOCS ${packed})
endforeach()
add_custom_target(dockvolt_packaging_docs ALL DEPENDS ${DOCKVOLT_COMPRESSED_DOCS})

install(TARGETS dockvolt RUNTIME DESTINATION ${DOCKVOLT_GAME_DESTINATION})
install(PROGRAMS ${DOCKVOLT_PACKAGING_OUT}/dockvolt DESTINATION ${CMAKE_INSTALL_BINDIR})
# Debian keeps games in games/ (configure the package with
# -DCMAKE_INSTALL_BINDIR=games), which not every PATH holds, root's for one:
# a link in bin/ then makes the command found everywhere.
if(NOT CMAKE_INSTALL_BINDIR STREQUAL "bin")
  file(RELATIVE_PATH launcher_from_bin
       ${CMAKE_INSTALL_PREFIX}/bin ${CMAKE_INSTALL_FULL_BINDIR}/dockvolt)
  file(MAKE_DIRECTORY ${DOCKVOLT_PACKAGING_OUT}/bin)
  file(CREATE_LINK ${launcher_from_bin} ${DOCKVOLT_PACKAGING_OUT}/bin/dockvolt SYMBOLIC)
  install(FILES ${DOCKVOLT_PACKAGING_OUT}/bin/dockvolt DESTINATION bin)
  install(FILES ${DOCKVOLT_PACKAGING}/lintian-overrides RENAME dockvolt
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides)
endif()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/media ${CMAKE_SOURCE_DIR}/levels
        DESTINATION ${DOCKVOLT_DATA_DESTINATION}
        FILES_MATCHING PATTERN "*.png" PATTERN "*.wav" PATTERN "*.lvl")
install(FILES ${DOCKVOLT_PACKAGING}/dockvolt.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${DOCKVOLT_PACKAGING}/icons/hicolor
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${DOCKVOLT_PACKAGING}/org.dockvolt.dockvolt.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${DOCKVOLT_PACKAGING_OUT}/dockvolt.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${DOCKVOLT_PACKAGING}/copyright ${DOCKVOLT_PACKAGING_OUT}/changelog.gz
        DESTINATION ${DOCKVOLT_DOC_DESTINATION})

if(DOCKVOLT_TESTS)
  # The launcher against a small fake install, and the version told the same
  # everywhere it is written down or shown.
  add_test(NAME launcher
    COMMAND sh ${DOCKVOLT_PACKAGING}/tests/launcher.sh
            ${DOCKVOLT_PACKAGING_OUT}/dockvolt ${PROJECT_VERSION}
            ${CMAKE_BINARY_DIR}/launcher-test)
  add_test(NAME release_version
    COMMAND ${CMAKE_COMMAND} -DVERSION=${PROJECT_VERSION} -DPACKAGING=${DOCKVOLT_PACKAGING}
            -DSPLASH_VERSION=$<TARGET_FILE:splashversion> -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
            "-DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}"
            -P ${DOCKVOLT_PACKAGING}/tests/release_version.cmake)
endif()

# The Debian package: ./dockvolt.sh package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dockvolt)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Dockvolt developers")
set(CPACK_PACKAGE_CONTACT ${DOCKVOLT_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade puzzle game of crates on switchable conveyor belts")
set(CPACK_PACKAGE_DESCRIPTION [[
Trucks put coloured crates on isometric conveyor belts; flip the switchable
conveyors so that every crate rides into the gate of its own colour. Crates
speed up as a level goes on, a wrong gate costs one of five lives, and the
best ten scores go into a highscore table that every player keeps in their
own folder.

Play with the keyboard, the mouse or a touch screen, in a small window
enlarged with crisp pixels.]])
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The computed dependencies follow. Debian 12 has two SDL 1.2s; only
# sdl12-compat enlarges the window the launcher asks for, so apt should
# choose it on a machine that has neither.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl1.2-compat-shim | libsdl1.2debian")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
