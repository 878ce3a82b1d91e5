#!/usr/bin/env bash
# The fuzzers, all from one optimised clang tree under ASan + UBSan, each for about
# half a minute to a minute with a fixed seed, a time-out per input and its
# crash files in a scratch folder outside the repository. Needs clang and
# libclang-rt-14-dev. The game code is built with coverage instrumentation
# too, so the fuzzers can find their way through the readers.
#   fuzz_level_reader  the level reader alone: thousands of files a second
#   fuzz_level         the game scene started on the level read and played
#   fuzz_highscores    the highscore table reader and writer
#   fuzz_progress      the reader of the highest level reached
set -euo pipefail

./dockvolt.sh needs fuzz
BUILD=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DDOCKVOLT_FUZZ=ON -DDOCKVOLT_SANITIZE=ON -DDOCKVOLT_TESTS=OFF -DDOCKVOLT_WERROR=ON \
    -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link
cmake --build "$BUILD" -j 2 --target fuzz_level_reader fuzz_level fuzz_highscores fuzz_progress

ARTIFACTS=${TMPDIR:-/tmp}/dockvolt-fuzz
mkdir -p "$ARTIFACTS"
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# Seeds: the campaign's levels and one of the tallest grids the reader
# takes, a whole 18 x 64 board, so large grids are tried from the start.
LEVEL_SEEDS="$BUILD/seeds-level"
rm -rf "$LEVEL_SEEDS"
mkdir -p "$LEVEL_SEEDS" "$BUILD/corpus-level-reader" "$BUILD/corpus-level" "$BUILD/corpus-highscores" \
    "$BUILD/corpus-progress"
cp levels/*.lvl "$LEVEL_SEEDS"/
{
    printf 'width=18\nheight=64\ncratespeed=300000\ncrateinterval=40\nname=Tall\ntiles='
    for ((row = 0; row < 64; ++row)); do
        case $((row % 4)) in
        0) printf 'VABBBBBBFBBBBBBBBJ' ;;
        1) printf 'AAAAAAAACAAAAAAAAA' ;;
        2) printf 'AAAAAAAAGBBBBBBBBL' ;;
        3) printf 'WAAAAAAADAAAAAAAAA' ;;
        esac
    done
    printf '\n'
} >"$LEVEL_SEEDS/tall.lvl"

fuzz() { # target seconds corpus seeds...
    local target=$1 seconds=$2
    shift 2
    echo "== $target for ${seconds}s"
    "$BUILD/$target" -max_total_time="$seconds" -timeout=10 -seed=1 -len_control=0 -max_len=8192 \
        -print_final_stats=1 -artifact_prefix="$ARTIFACTS/$target-" "$@"
}

fuzz fuzz_level_reader 30 "$BUILD/corpus-level-reader" "$LEVEL_SEEDS"
fuzz fuzz_level 60 "$BUILD/corpus-level" "$LEVEL_SEEDS"
fuzz fuzz_highscores 30 "$BUILD/corpus-highscores" tests/data/highscores
printf 'level=7\n' >"$BUILD/corpus-progress/seed"
fuzz fuzz_progress 15 "$BUILD/corpus-progress"
echo "fuzz: no crash, leak, hang or undefined behaviour found; crash files would be in $ARTIFACTS"
