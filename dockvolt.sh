#!/usr/bin/env bash
# Dockvolt's one entry point for players, packagers and CI.
#   ./dockvolt.sh play             build the game and start it from this folder
#   ./dockvolt.sh test             build the game, its tests and tools, run the tests
#   ./dockvolt.sh sanitize         the same tests in an ASan + UBSan build
#   ./dockvolt.sh install [PREFIX] build and install (default prefix /usr/local)
#   ./dockvolt.sh package          build the Debian package into dist/ and lint it
#   ./dockvolt.sh needs COMMAND    only get what COMMAND needs (fuzz: the fuzzers')
#
# Each command first checks for the tools and libraries it uses. Whatever is
# missing is installed with apt-get where there is apt (as root, or through
# sudo); elsewhere the script names what to install and stops.
set -euo pipefail
cd "$(dirname "$0")"

JOBS=$(nproc 2>/dev/null || echo 2)

# One need per line: name, the check that it is there, its Debian package,
# and what to look for on other systems.
need_check() {
    case $1 in
    compiler) command -v g++ >/dev/null ;;
    cmake) command -v cmake >/dev/null && command -v cpack >/dev/null ;;
    make) command -v make >/dev/null ;;
    pkg-config) command -v pkg-config >/dev/null ;;
    sdl | SDL_image | SDL_mixer | gtest | libpng) command -v pkg-config >/dev/null && pkg-config --exists "$1" ;;
    clang) command -v clang++ >/dev/null ;;
    fuzzer-runtime) command -v clang++ >/dev/null && fuzzer_links ;;
    dpkg-shlibdeps) command -v dpkg-shlibdeps >/dev/null ;;
    file) command -v file >/dev/null ;;
    lintian) command -v lintian >/dev/null ;;
    desktop-file-validate) command -v desktop-file-validate >/dev/null ;;
    appstreamcli) command -v appstreamcli >/dev/null ;;
    valgrind) command -v valgrind >/dev/null && [ -f /usr/include/valgrind/callgrind.h ] ;;
    *) return 1 ;;
    esac
}

need_package() {
    case $1 in
    compiler) echo g++ ;;
    cmake) echo cmake ;;
    make) echo make ;;
    pkg-config) echo pkg-config ;;
    sdl) echo libsdl1.2-compat-dev ;;
    SDL_image) echo libsdl-image1.2-dev ;;
    SDL_mixer) echo libsdl-mixer1.2-dev ;;
    gtest) echo libgtest-dev ;;
    libpng) echo libpng-dev ;;
    clang) echo clang ;;
    fuzzer-runtime) echo libclang-rt-dev ;;
    dpkg-shlibdeps) echo dpkg-dev ;;
    file) echo file ;;
    lintian) echo lintian ;;
    desktop-file-validate) echo desktop-file-utils ;;
    appstreamcli) echo appstream ;;
    valgrind) echo valgrind ;;
    esac
}

need_description() {
    case $1 in
    compiler) echo "a C++17 compiler: g++" ;;
    cmake) echo "CMake 3.18 or newer (cmake, cpack)" ;;
    make) echo "make" ;;
    pkg-config) echo "pkg-config" ;;
    sdl) echo "SDL 1.2 development files (sdl12-compat), pkg-config module 'sdl'" ;;
    SDL_image) echo "SDL_image 1.2 development files, pkg-config module 'SDL_image'" ;;
    SDL_mixer) echo "SDL_mixer 1.2 development files, pkg-config module 'SDL_mixer'" ;;
    gtest) echo "GoogleTest development files, pkg-config module 'gtest'" ;;
    libpng) echo "libpng development files, pkg-config module 'libpng'" ;;
    clang) echo "clang++" ;;
    fuzzer-runtime) echo "clang's libFuzzer and sanitizer runtime (compiler-rt)" ;;
    dpkg-shlibdeps) echo "dpkg-shlibdeps (dpkg-dev)" ;;
    file) echo "file" ;;
    lintian) echo "lintian" ;;
    desktop-file-validate) echo "desktop-file-validate (desktop-file-utils)" ;;
    appstreamcli) echo "appstreamcli (AppStream)" ;;
    valgrind) echo "valgrind with its headers (the benchmark counts instructions with callgrind)" ;;
    esac
}

fuzzer_links() {
    local scratch
    scratch=$(mktemp -d)
    printf '%s\n' '#include <cstddef>' '#include <cstdint>' \
        'extern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }' >"$scratch/probe.cpp"
    clang++ -fsanitize=fuzzer,address,undefined "$scratch/probe.cpp" -o "$scratch/probe" 2>/dev/null
    local status=$?
    rm -rf "$scratch"
    return $status
}

needs_of() { # command
    local build="compiler cmake make pkg-config sdl SDL_image SDL_mixer"
    case $1 in
    play | install) echo "$build" ;;
    test | sanitize) echo "$build gtest libpng valgrind" ;;
    fuzz) echo "$build clang fuzzer-runtime libpng" ;;
    package) echo "$build dpkg-shlibdeps file lintian" ;;
    ci-install) echo "$build dpkg-shlibdeps file lintian desktop-file-validate appstreamcli" ;;
    *) return 1 ;;
    esac
}

missing_needs() { # needs...
    local need
    for need in "$@"; do
        need_check "$need" || echo "$need"
    done
}

# Installs what the command needs and is not there, or names it and stops.
get_needs() { # command
    local missing
    missing=$(missing_needs $(needs_of "$1"))
    [ -z "$missing" ] && return 0

    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null && sudo="sudo"
    fi
    if command -v apt-get >/dev/null && { [ "$(id -u)" -eq 0 ] || [ -n "$sudo" ]; }; then
        local packages=() need
        for need in $missing; do
            packages+=("$(need_package "$need")")
        done
        echo "Installing: ${packages[*]}"
        $sudo apt-get update -q
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${packages[@]}"
        missing=$(missing_needs $missing)
        [ -z "$missing" ] && return 0
        echo "Still missing after apt-get:" >&2
    else
        echo "'./dockvolt.sh $1' needs these, which are missing:" >&2
    fi
    local need
    for need in $missing; do
        echo "  - $(need_description "$need")" >&2
    done
    echo "Install them with your system's package manager, then run './dockvolt.sh $1' again." >&2
    exit 1
}

build() { # build-dir cmake-options...
    local dir=$1
    shift
    cmake -S . -B "$dir" "$@"
    cmake --build "$dir" -j "$JOBS"
}

# The suite runs as two processes (unit, campaign) beside the whole-program
# tests, which each run the game until a time-out of a few seconds; two
# slots more than the cores keep those from queueing behind the suite.
run_tests() { # build-dir
    (cd "$1" && ctest --output-on-failure -j "$((JOBS + 2))")
}

# Builds the Debian package into dist/ and runs lintian on it; fails on errors.
package() {
    # Debian policy keeps the command of a game in /usr/games.
    build build-package -DCMAKE_BUILD_TYPE=Release -DDOCKVOLT_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr \
        -DCMAKE_INSTALL_BINDIR=games \
        "-DCMAKE_CXX_FLAGS=$(hardening_flags CXXFLAGS) $(hardening_flags CPPFLAGS)" \
        "-DCMAKE_EXE_LINKER_FLAGS=$(hardening_flags LDFLAGS)"
    rm -rf build-package/deb
    (cd build-package && cpack -G DEB -B "$PWD/deb")
    mkdir -p dist
    local deb
    deb=$(ls build-package/deb/dockvolt_*.deb)
    rm -f dist/dockvolt_*.deb
    cp "$deb" dist/
    deb=dist/$(basename "$deb")
    echo "Package: $deb"
    # Shows warnings and notes too, fails on errors only.
    lintian --display-info --fail-on error "$deb"
    echo "lintian: no errors"
}

# Debian's hardening flags, where dpkg-buildflags is there.
hardening_flags() { # CXXFLAGS | CPPFLAGS | LDFLAGS
    if command -v dpkg-buildflags >/dev/null; then
        DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"
    fi
}

case "${1:-}" in
play)
    get_needs play
    build build-release -DCMAKE_BUILD_TYPE=Release -DDOCKVOLT_TESTS=OFF
    # sdl12-compat enlarges the 320x240 screen three times, with crisp pixels.
    export SDL12COMPAT_WINDOW_SCALING=${SDL12COMPAT_WINDOW_SCALING:-3}
    export SDL12COMPAT_SCALE_METHOD=${SDL12COMPAT_SCALE_METHOD:-nearest}
    exec ./build-release/dockvolt
    ;;
test)
    get_needs test
    build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDOCKVOLT_WERROR=ON
    run_tests build
    ;;
sanitize)
    get_needs sanitize
    build build-sanitize -DCMAKE_BUILD_TYPE=Debug -DDOCKVOLT_WERROR=ON -DDOCKVOLT_SANITIZE=ON
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 run_tests build-sanitize
    ;;
install)
    prefix=${2:-/usr/local}
    get_needs install
    build build-install -DCMAKE_BUILD_TYPE=Release -DDOCKVOLT_TESTS=OFF "-DCMAKE_INSTALL_PREFIX=$prefix"
    sudo=""
    if [ "$(id -u)" -ne 0 ] && ! { mkdir -p "$prefix" 2>/dev/null && [ -w "$prefix" ]; }; then
        sudo="sudo"
    fi
    $sudo cmake --install build-install --strip
    echo "Installed under $prefix: start it with $prefix/bin/dockvolt"
    ;;
package)
    get_needs package
    package
    ;;
needs)
    needs_of "${2:-}" >/dev/null || {
        echo "usage: $0 needs play|test|sanitize|install|fuzz|package|ci-install" >&2
        exit 2
    }
    get_needs "$2"
    ;;
*)
    echo "usage: $0 play|test|sanitize|install [PREFIX]|package|needs COMMAND" >&2
    exit 2
    ;;
esac
