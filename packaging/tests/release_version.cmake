# The version of the build, the newest entry of the Debian changelog, the
# newest release of the AppStream metainfo and the version line of the
# game's title card must agree, or the package, the software centres and the
# game tell different versions.
#   VERSION: the build's; PACKAGING: packaging/
#   SPLASH_VERSION: the tool that prints the title card's version line, run in
#   SOURCE_DIR under EMULATOR (qemu-user in a cross build); none without tests
file(STRINGS ${PACKAGING}/changelog changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^dockvolt \\(([^)]+)\\)")
  message(FATAL_ERROR "packaging/changelog does not start with 'dockvolt (<version>)': ${changelog_top}")
endif()
set(changelog_version ${CMAKE_MATCH_1})

file(READ ${PACKAGING}/org.dockvolt.dockvolt.metainfo.xml metainfo)
if(NOT metainfo MATCHES "<release version=\"([^\"]+)\"")
  message(FATAL_ERROR "the metainfo has no <release version=...>")
endif()
set(metainfo_version ${CMAKE_MATCH_1})

foreach(where changelog metainfo)
  if(NOT ${where}_version STREQUAL VERSION)
    message(FATAL_ERROR "the ${where} names version ${${where}_version}, the build is ${VERSION}")
  endif()
endforeach()

# The title card shows the major and minor number: "v1.1" for 1.1.0.
if(SPLASH_VERSION)
  if(NOT VERSION MATCHES "^([0-9]+)\\.([0-9]+)")
    message(FATAL_ERROR "the build's version ${VERSION} does not start with <major>.<minor>")
  endif()
  set(expected "v${CMAKE_MATCH_1}.${CMAKE_MATCH_2}")
  execute_process(COMMAND ${EMULATOR} ${SPLASH_VERSION} WORKING_DIRECTORY ${SOURCE_DIR}
                  RESULT_VARIABLE status OUTPUT_VARIABLE shown ERROR_VARIABLE errors
                  OUTPUT_STRIP_TRAILING_WHITESPACE TIMEOUT 60)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot read the title card's version: '${status}' ${errors}")
  endif()
  if(NOT shown STREQUAL expected)
    message(FATAL_ERROR "the title card shows '${shown}', the build is ${VERSION}: it should show '${expected}'")
  endif()
endif()
