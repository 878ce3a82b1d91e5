#!/usr/bin/env bash
# Runs the benchmark once: instruction counts under valgrind's callgrind
# (they repeat to within a few thousand from run to run, so this is no timed
# test) of the campaign's worst frame, the whole process in play and in the
# menu and start-up, and the idle loop in the menu. Fails when a figure
# misses its goal. Measured on the RelWithDebInfo build that ./dockvolt.sh
# test makes; about 20 s on two cores.
set -euo pipefail

if ! command -v valgrind >/dev/null; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends valgrind
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDOCKVOLT_WERROR=ON
cmake --build build -j 2 --target bench
./build/bench
