# The version of the build, the newest entry of the Debian changelog and the
# newest release of the AppStream metainfo must agree, or the package and the
# software centres tell different versions.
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
