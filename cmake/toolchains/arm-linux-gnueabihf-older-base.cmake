# 32-bit ARM handhelds with older firmwares: the handheld port's build on
# Debian 11's base (see older-base-cross.cmake).
#   packaging/port/older-base.sh libraries build-port/older-base
#   cmake -S . -B build-port-armhf -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/arm-linux-gnueabihf-older-base.cmake \
#       -DDOCKVOLT_OLDER_BASE=$PWD/build-port/older-base
set(CMAKE_SYSTEM_PROCESSOR arm)
set(DOCKVOLT_TRIPLET arm-linux-gnueabihf)
include(${CMAKE_CURRENT_LIST_DIR}/older-base-cross.cmake)
# Large-file interfaces: stat() and readdir() that work on any file system.
set(CMAKE_C_FLAGS_INIT -D_FILE_OFFSET_BITS=64)
set(CMAKE_CXX_FLAGS_INIT -D_FILE_OFFSET_BITS=64)
