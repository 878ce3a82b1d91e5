# Shared part of the handheld port's toolchains: Debian 11's cross compiler
# (GCC 10) for DOCKVOLT_TRIPLET with Debian 11's GNU C library (2.31) as the
# sysroot, and the port's own SDL 1.2, SDL_image and SDL_mixer built on it,
# all prepared by packaging/port/older-base.sh in DOCKVOLT_OLDER_BASE (its
# cache folder). What is built here runs on firmwares with older C libraries.
if(NOT DOCKVOLT_OLDER_BASE)
  message(FATAL_ERROR "Set DOCKVOLT_OLDER_BASE to the folder of packaging/port/older-base.sh libraries")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES DOCKVOLT_OLDER_BASE)

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSROOT ${DOCKVOLT_OLDER_BASE}/toolchain)
set(CMAKE_C_COMPILER ${DOCKVOLT_OLDER_BASE}/toolchain/usr/bin/${DOCKVOLT_TRIPLET}-gcc-10)
set(CMAKE_CXX_COMPILER ${DOCKVOLT_OLDER_BASE}/toolchain/usr/bin/${DOCKVOLT_TRIPLET}-g++-10)
set(CMAKE_LIBRARY_ARCHITECTURE ${DOCKVOLT_TRIPLET})

set(_dockvolt_prefix ${DOCKVOLT_OLDER_BASE}/prefix/${DOCKVOLT_TRIPLET})
set(CMAKE_FIND_ROOT_PATH ${_dockvolt_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config sees only the port's modules.
set(ENV{PKG_CONFIG_LIBDIR} ${_dockvolt_prefix}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
