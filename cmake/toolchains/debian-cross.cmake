# Shared part of the cross toolchains: Debian's cross compiler for
# DOCKVOLT_TRIPLET, the multiarch development packages of that architecture
# (headers in /usr/include, libraries in /usr/lib/<triplet>), and qemu-user
# to run what was built, so the tests run under emulation.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${DOCKVOLT_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${DOCKVOLT_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${DOCKVOLT_TRIPLET})

# Programs run on the build machine; libraries and packages are the target's.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_FIND_ROOT_PATH /)

# pkg-config sees only the target's modules. SDL_mixer's development
# package cannot be installed beside the build machine's (the development
# packages of its decoders conflict), so where it is missing a stand-in
# module links the installed runtime library (see sdl-mixer-stand-in/).
set(_dockvolt_pc_path /usr/lib/${DOCKVOLT_TRIPLET}/pkgconfig:/usr/share/pkgconfig)
if(NOT EXISTS /usr/lib/${DOCKVOLT_TRIPLET}/pkgconfig/SDL_mixer.pc)
  string(APPEND _dockvolt_pc_path :${CMAKE_CURRENT_LIST_DIR}/sdl-mixer-stand-in/${DOCKVOLT_TRIPLET})
endif()
set(ENV{PKG_CONFIG_LIBDIR} "${_dockvolt_pc_path}")
set(ENV{PKG_CONFIG_PATH} "")

# The target's C library is installed beside the build machine's
# (multiarch), so qemu-user finds its loader without a sysroot. Programs run
# through a small script that also brings the test program's death tests,
# which start it again, back under qemu.
find_program(DOCKVOLT_QEMU NAMES qemu-${DOCKVOLT_QEMU_ARCH}-static)
if(DOCKVOLT_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/run-under-qemu.sh)
endif()
