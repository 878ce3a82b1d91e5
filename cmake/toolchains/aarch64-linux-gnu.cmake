# 64-bit ARM handhelds: Debian's crossbuild-essential-arm64 and the :arm64
# SDL development packages.
#   cmake -S . -B build-aarch64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(DOCKVOLT_TRIPLET aarch64-linux-gnu)
set(DOCKVOLT_QEMU_ARCH aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
