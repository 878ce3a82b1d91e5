#!/usr/bin/env bash
# The handheld port: built into dist/dockvolt.zip, then checked from the zip
# (layout, bundled libraries, a run of the aarch64 and the armhf game from
# the package alone under qemu-user, the launch script).
set -euo pipefail

./dockvolt.sh needs ci-port
./dockvolt.sh port
echo "== dist/dockvolt.zip"
unzip -l dist/dockvolt.zip | grep -v '/media/\|/levels/'
packaging/port/check-port.sh dist/dockvolt.zip
