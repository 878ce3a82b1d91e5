#!/usr/bin/env bash
# The handheld port: built on Debian 11's base into dist/dockvolt.zip, then
# checked from the zip (layout, size, bundled libraries and their licences,
# the C library versions every ELF file asks for, runs of the aarch64 and the
# armhf game from the package alone under qemu-user with Debian 11's and
# Debian 12's C library and SDL2, the launch script). Downloads and builds
# are kept in build-port/older-base and made once.
set -euo pipefail

./dockvolt.sh needs ci-port
./dockvolt.sh port
echo "== dist/dockvolt.zip"
unzip -l dist/dockvolt.zip | grep -v '/media/\|/levels/'
packaging/port/check-port.sh dist/dockvolt.zip build-port/older-base
