#!/usr/bin/env bash
# Dockvolt's one entry point for players, packagers and CI.
#   ./dockvolt.sh play       install what is missing, build, start the game
#   ./dockvolt.sh test       install what is missing, build, run the tests
#   ./dockvolt.sh sanitize   the same tests in an ASan + UBSan build
set -euo pipefail
cd "$(dirname "$0")"

RUNTIME_PACKAGES="g++ cmake make pkg-config libsdl1.2-compat-dev libsdl-image1.2-dev libsdl-mixer1.2-dev"
TEST_PACKAGES="googletest libgtest-dev libpng-dev clang libclang-rt-14-dev valgrind"
JOBS=$(nproc 2>/dev/null || echo 2)

install_missing() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

build() { # build-dir cmake-options...
    local dir=$1
    shift
    cmake -S . -B "$dir" "$@"
    cmake --build "$dir" -j "$JOBS"
}

run_tests() { # build-dir
    (cd "$1" && ctest --output-on-failure -j "$JOBS")
}

case "${1:-}" in
play)
    install_missing $RUNTIME_PACKAGES
    build build-release -DCMAKE_BUILD_TYPE=Release -DDOCKVOLT_TESTS=OFF
    # sdl12-compat enlarges the 320x240 screen three times, with crisp pixels.
    export SDL12COMPAT_WINDOW_SCALING=${SDL12COMPAT_WINDOW_SCALING:-3}
    export SDL12COMPAT_SCALE_METHOD=${SDL12COMPAT_SCALE_METHOD:-nearest}
    exec ./build-release/dockvolt
    ;;
test)
    install_missing $RUNTIME_PACKAGES $TEST_PACKAGES
    build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDOCKVOLT_WERROR=ON
    run_tests build
    ;;
sanitize)
    install_missing $RUNTIME_PACKAGES $TEST_PACKAGES
    build build-sanitize -DCMAKE_BUILD_TYPE=Debug -DDOCKVOLT_WERROR=ON -DDOCKVOLT_SANITIZE=ON
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 run_tests build-sanitize
    ;;
*)
    echo "usage: $0 play|test|sanitize" >&2
    exit 2
    ;;
esac
