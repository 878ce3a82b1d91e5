#!/usr/bin/env bash
# Fuzzes the level reader and the game scene's set-up for about a minute
# under ASan + UBSan, starting from the real levels. Needs clang and
# libclang-rt-14-dev. The game code is built with coverage instrumentation
# too, so the fuzzer can find its way through the reader.
set -euo pipefail

./dockvolt.sh needs fuzz
BUILD=build-ci-fuzz
CC=clang CXX=clang++ cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Debug \
    -DDOCKVOLT_FUZZ=ON -DDOCKVOLT_SANITIZE=ON -DDOCKVOLT_TESTS=OFF -DDOCKVOLT_WERROR=ON \
    -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link
cmake --build "$BUILD" -j 2 --target fuzz_level

# Seeds: the levels as they are in levels/ now; new finds go to a scratch corpus.
SEEDS="$BUILD/seeds-level"
CORPUS="$BUILD/corpus-level"
rm -rf "$SEEDS"
mkdir -p "$SEEDS" "$CORPUS"
cp levels/*.lvl "$SEEDS"/
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$BUILD/fuzz_level" -max_total_time=60 -max_len=4096 -timeout=20 -print_final_stats=1 \
    -artifact_prefix="$BUILD/" \
    "$CORPUS" "$SEEDS"
