# 32-bit ARM handhelds (hard float): Debian's crossbuild-essential-armhf and
# the :armhf SDL development packages.
#   cmake -S . -B build-armhf -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/arm-linux-gnueabihf.cmake
set(CMAKE_SYSTEM_PROCESSOR arm)
set(DOCKVOLT_TRIPLET arm-linux-gnueabihf)
set(DOCKVOLT_QEMU_ARCH arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
