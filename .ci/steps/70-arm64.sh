#!/usr/bin/env bash
# The game and its tests cross-built for 64-bit ARM with Debian's cross
# compiler, and the whole test suite run under qemu-user (installs the arm64
# packages it needs on a fresh machine). The armhf game is built and started
# under qemu-user by the port's check (80-port.sh).
set -euo pipefail

./dockvolt.sh cross-test arm64
