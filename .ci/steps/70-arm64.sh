#!/usr/bin/env bash
# The game and its tests cross-built for 64-bit ARM with Debian's cross
# compiler, the whole test suite run under qemu-user (installs the arm64
# packages it needs on a fresh machine); then the armhf game, which must
# start under qemu-user and run headless until it is asked to end.
set -euo pipefail

./dockvolt.sh cross-test arm64
./dockvolt.sh cross-test armhf
