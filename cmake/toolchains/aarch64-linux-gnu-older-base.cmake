# 64-bit ARM handhelds with older firmwares: the handheld port's build on
# Debian 11's base (see older-base-cross.cmake).
#   packaging/port/older-base.sh libraries build-port/older-base
#   cmake -S . -B build-port-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu-older-base.cmake \
#       -DDOCKVOLT_OLDER_BASE=$PWD/build-port/older-base
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(DOCKVOLT_TRIPLET aarch64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/older-base-cross.cmake)
