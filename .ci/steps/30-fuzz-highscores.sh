#!/usr/bin/env bash
# Fuzzes the highscore table reader for about a minute under ASan + UBSan.
# Needs clang and libclang-rt-14-dev. The game code is built with coverage
# instrumentation too, so the fuzzer can find its way through the reader.
set -euo pipefail

./dockvolt.sh needs fuzz
BUILD=build-ci-fuzz-hs
CC=clang CXX=clang++ cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Debug \
    -DDOCKVOLT_FUZZ=ON -DDOCKVOLT_SANITIZE=ON -DDOCKVOLT_TESTS=OFF -DDOCKVOLT_WERROR=ON \
    -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link
cmake --build "$BUILD" -j 2 --target fuzz_highscores

# Start from the table fixtures; new finds go to a scratch corpus.
CORPUS="$BUILD/corpus-highscores"
mkdir -p "$CORPUS"
cp tests/data/highscores/*.dkv "$CORPUS"/
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$BUILD/fuzz_highscores" -max_total_time=60 -max_len=4096 -print_final_stats=1 "$CORPUS"
