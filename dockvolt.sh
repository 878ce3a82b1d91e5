#!/usr/bin/env bash
# Dockvolt's one entry point for players, packagers and CI.
#   ./dockvolt.sh play             build the game and start it from this folder
#   ./dockvolt.sh test             build the game, its tests and tools, run the tests
#   ./dockvolt.sh sanitize         the same tests in an ASan + UBSan build
#   ./dockvolt.sh install [PREFIX] build and install (default prefix /usr/local)
#   ./dockvolt.sh package          build the Debian package into dist/ and lint it
#   ./dockvolt.sh cross ARCH       build for an ARM handheld: arm64 (with the tests) or armhf
#   ./dockvolt.sh cross-test ARCH  arm64: run the tests under qemu-user; armhf: run
#                                  the game headless under qemu-user for a few seconds
#   ./dockvolt.sh port             build both on Debian 11's base and pack the handheld
#                                  port into dist/dockvolt.zip
#   ./dockvolt.sh web              build the browser version into dist/web/ (Debian's emscripten)
#   ./dockvolt.sh web serve [PORT] build it, then serve dist/web/ on 127.0.0.1 (default port 8080)
#   ./dockvolt.sh needs COMMAND    only get what COMMAND needs (fuzz: the fuzzers')
#
# Each command first checks for the tools and libraries it uses. Whatever is
# missing is installed with apt-get where there is apt (as root, or through
# sudo); elsewhere the script names what to install and stops.
set -euo pipefail
cd "$(dirname "$0")"

JOBS=$(nproc 2>/dev/null || echo 2)

# Debian's name of an ARM architecture, and its GNU triplet.
debian_arch() { # arm64 | aarch64 | armhf
    case $1 in
    arm64 | aarch64) echo arm64 ;;
    armhf) echo armhf ;;
    *) return 1 ;;
    esac
}

triplet_of() { # arm64 | armhf
    case $1 in
    arm64) echo aarch64-linux-gnu ;;
    armhf) echo arm-linux-gnueabihf ;;
    esac
}

# One need per line: name, the check that it is there, its Debian package,
# and what to look for on other systems. NAME:ARCH is a need of an ARM
# architecture, met by Debian's multiarch packages.
need_check() {
    local arch=${1#*:}
    case $1 in
    cross-compiler:*) command -v "$(triplet_of "$arch")-g++" >/dev/null ;;
    cross-binutils:*) command -v "$(triplet_of "$arch")-ld" >/dev/null && command -v "$(triplet_of "$arch")-strip" >/dev/null ;;
    sdl:* | SDL_image:* | gtest:* | libpng:*) [ -e "/usr/lib/$(triplet_of "$arch")/pkgconfig/${1%%:*}.pc" ] ;;
    SDL_mixer-runtime:*) [ -e "/usr/lib/$(triplet_of "$arch")/libSDL_mixer-1.2.so.0" ] ;;
    qemu-user) command -v qemu-aarch64-static >/dev/null && command -v qemu-arm-static >/dev/null ;;
    zip) command -v zip >/dev/null ;;
    unzip) command -v unzip >/dev/null ;;
    compiler) command -v g++ >/dev/null ;;
    cmake) command -v cmake >/dev/null && command -v cpack >/dev/null ;;
    make) command -v make >/dev/null ;;
    pkg-config) command -v pkg-config >/dev/null ;;
    sdl | SDL_image | SDL_mixer | gtest | libpng) command -v pkg-config >/dev/null && pkg-config --exists "$1" ;;
    clang) command -v clang++ >/dev/null ;;
    fuzzer-runtime) command -v clang++ >/dev/null && fuzzer_links ;;
    dpkg-shlibdeps) command -v dpkg-shlibdeps >/dev/null ;;
    dpkg-source) command -v dpkg-source >/dev/null ;;
    file) command -v file >/dev/null ;;
    lintian) command -v lintian >/dev/null ;;
    desktop-file-validate) command -v desktop-file-validate >/dev/null ;;
    appstreamcli) command -v appstreamcli >/dev/null ;;
    valgrind) command -v valgrind >/dev/null && [ -f /usr/include/valgrind/callgrind.h ] ;;
    emscripten) command -v emcc >/dev/null && command -v emcmake >/dev/null ;;
    python3) command -v python3 >/dev/null ;;
    chromium) command -v chromium >/dev/null ;;
    python3-websocket) /usr/bin/python3 -c 'import websocket' 2>/dev/null ;;
    python3-pil) /usr/bin/python3 -c 'import PIL' 2>/dev/null ;;
    *) return 1 ;;
    esac
}

need_package() {
    local arch=${1#*:}
    case $1 in
    cross-compiler:*) echo "crossbuild-essential-$arch" ;;
    cross-binutils:*) echo "binutils-$(triplet_of "$arch")" ;;
    sdl:*) echo "libsdl1.2-compat-dev:$arch" ;;
    SDL_image:*) echo "libsdl-image1.2-dev:$arch" ;;
    # Its development package conflicts with this machine's: the build links
    # the runtime library (see cmake/toolchains/).
    SDL_mixer-runtime:*) echo "libsdl-mixer1.2:$arch" ;;
    gtest:*) echo "libgtest-dev:$arch" ;;
    libpng:*) echo "libpng-dev:$arch" ;;
    qemu-user) echo qemu-user-static ;;
    zip) echo zip ;;
    unzip) echo unzip ;;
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
    dpkg-shlibdeps | dpkg-source) echo dpkg-dev ;;
    file) echo file ;;
    lintian) echo lintian ;;
    desktop-file-validate) echo desktop-file-utils ;;
    appstreamcli) echo appstream ;;
    valgrind) echo valgrind ;;
    emscripten) echo emscripten ;;
    python3) echo python3 ;;
    chromium) echo chromium ;;
    python3-websocket) echo python3-websocket ;;
    python3-pil) echo python3-pil ;;
    esac
}

need_description() {
    local arch=${1#*:}
    case $1 in
    cross-compiler:*) echo "a C++ cross compiler for $arch: $(triplet_of "$arch")-g++" ;;
    cross-binutils:*) echo "binutils for $arch: $(triplet_of "$arch")-ld, $(triplet_of "$arch")-strip" ;;
    sdl:* | SDL_image:* | gtest:* | libpng:*) echo "${1%%:*} development files for $arch (pkg-config module in /usr/lib/$(triplet_of "$arch")/pkgconfig)" ;;
    SDL_mixer-runtime:*) echo "SDL_mixer 1.2 for $arch (libSDL_mixer-1.2.so.0 in /usr/lib/$(triplet_of "$arch"))" ;;
    qemu-user) echo "qemu-user (qemu-aarch64-static, qemu-arm-static)" ;;
    zip) echo "zip" ;;
    unzip) echo "unzip" ;;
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
    dpkg-source) echo "dpkg-source (dpkg-dev)" ;;
    file) echo "file" ;;
    lintian) echo "lintian" ;;
    desktop-file-validate) echo "desktop-file-validate (desktop-file-utils)" ;;
    appstreamcli) echo "appstreamcli (AppStream)" ;;
    valgrind) echo "valgrind with its headers (the benchmark counts instructions with callgrind)" ;;
    emscripten) echo "emscripten (emcc, emcmake) with its built-in SDL 1.2" ;;
    python3) echo "python3 (serves the browser version)" ;;
    chromium) echo "Chromium (the browser test runs it headless)" ;;
    python3-websocket) echo "the websocket module of Debian's python3 (drives Chromium)" ;;
    python3-pil) echo "the PIL module of Debian's python3 (compares frames)" ;;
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
    cross-arm64) echo "cmake make pkg-config SDL_mixer qemu-user $(arm_needs arm64) gtest:arm64 libpng:arm64" ;;
    cross-armhf) echo "cmake make pkg-config SDL_mixer qemu-user $(arm_needs armhf)" ;;
    # The port's compilers come from Debian 11 (packaging/port/older-base.sh);
    # this machine's ARM binutils assemble and link for them.
    port) echo "$build gtest libpng valgrind zip dpkg-source cross-binutils:arm64 cross-binutils:armhf" ;;
    # The check builds one file against this machine's newer C library.
    ci-port) echo "$(needs_of port) unzip file qemu-user cross-compiler:arm64" ;;
    web) echo "cmake make emscripten" ;;
    web-serve) echo "cmake make emscripten python3" ;;
    ci-web) echo "cmake make emscripten chromium python3-websocket python3-pil" ;;
    *) return 1 ;;
    esac
}

arm_needs() { # arm64 | armhf
    echo "cross-compiler:$1 sdl:$1 SDL_image:$1 SDL_mixer-runtime:$1"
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
        add_architectures "$sudo" "${packages[@]}"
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

# Packages named NAME:ARCH need their architecture known to dpkg first.
add_architectures() { # sudo packages...
    local sudo=$1 package arch
    shift
    for package in "$@"; do
        case $package in
        *:*) arch=${package#*:} ;;
        *) continue ;;
        esac
        if [ "$arch" != "$(dpkg --print-architecture)" ] &&
            ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
            echo "Adding the architecture $arch to dpkg"
            $sudo dpkg --add-architecture "$arch"
        fi
    done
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

# The game (and for arm64 its tests and tools) built for an ARM handheld with
# Debian's cross compiler into build-<triplet's first word>.
cross_build() { # arm64 | armhf [cmake-options...]
    local arch=$1
    shift
    local tests=OFF
    [ "$arch" = arm64 ] && tests=ON
    build "$(cross_dir "$arch")" "-DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/$(triplet_of "$arch").cmake" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDOCKVOLT_WERROR=ON "-DDOCKVOLT_TESTS=$tests" "$@"
}

cross_dir() { # arm64 | armhf
    case $1 in
    arm64) echo build-aarch64 ;;
    armhf) echo build-armhf ;;
    esac
}

# armhf has no test build: the game must start under qemu-user and keep
# running headless, then end cleanly on SIGTERM (SDL turns it into a quit).
headless_run() { # game-binary emulator
    local started status
    started=$(date +%s)
    status=0
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout --preserve-status -s TERM 5 "$2" "$1" || status=$?
    if [ "$status" -ne 0 ] || [ $(($(date +%s) - started)) -lt 5 ]; then
        echo "the game under $2 ended with status $status after $(($(date +%s) - started)) s" >&2
        return 1
    fi
    echo "the game ran headless under $2 for 5 s and ended cleanly"
}

# The handheld port: the game for aarch64 and armhf built on Debian 11's base
# (GNU C library 2.31, C++ runtime linked in, as firmwares carry older ones),
# with sdl12-compat, SDL_image and SDL_mixer built on the same base, and a
# 640x480 screenshot from the snapshot tool, zipped into dist/dockvolt.zip.
# The firmware's own SDL2 is used. Downloads and builds are kept in
# build-port/ and made once.
port() {
    build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDOCKVOLT_WERROR=ON
    local base=$PWD/build-port/older-base arch
    packaging/port/older-base.sh libraries "$base"
    for arch in arm64 armhf; do
        build "build-port/$arch" "-DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/$(triplet_of "$arch")-older-base.cmake" \
            "-DDOCKVOLT_OLDER_BASE=$base" -DCMAKE_BUILD_TYPE=Release -DDOCKVOLT_TESTS=OFF \
            "-DCMAKE_EXE_LINKER_FLAGS=-static-libstdc++ -static-libgcc"
    done
    packaging/port/make-port.sh build-port/stage dist/dockvolt.zip build/snapshot "$base/bundle" \
        build-port/arm64/dockvolt build-port/armhf/dockvolt
}

# The browser version: emscripten's build of the game on its own page, in
# dist/web/ as index.html with the script, the WebAssembly and the data it
# loads. Debian's emscripten works offline: its libraries come prebuilt.
web() {
    # emscripten's JavaScript optimizer finds its modules (acorn) there.
    export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
    emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DDOCKVOLT_TESTS=OFF -DDOCKVOLT_WERROR=ON
    cmake --build build-web -j "$JOBS"
    rm -rf dist/web
    mkdir -p dist/web
    cp build-web/dockvolt.html dist/web/index.html
    cp build-web/dockvolt.js build-web/dockvolt.wasm build-web/dockvolt.data dist/web/
    # The game's licence (with the font's), and emscripten's for the runtime
    # and libraries it builds in.
    mkdir -p dist/web/licenses
    cp LICENSE dist/web/licenses/dockvolt.txt
    cp /usr/share/doc/emscripten/copyright dist/web/licenses/emscripten-copyright.txt
    local file
    for file in dist/web/*.*; do
        printf '%8d bytes, %8d gzipped  %s\n' "$(wc -c <"$file")" "$(gzip -9c "$file" | wc -c)" "$file"
    done
}

serve() { # port
    echo "Dockvolt in your browser: http://127.0.0.1:$1/ (Ctrl+C stops the server)"
    exec python3 -m http.server "$1" --bind 127.0.0.1 --directory dist/web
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
cross | cross-test)
    arch=$(debian_arch "${2:-}") || {
        echo "usage: $0 $1 arm64|armhf" >&2
        exit 2
    }
    get_needs "cross-$arch"
    cross_build "$arch"
    if [ "$1" = cross-test ]; then
        if [ "$arch" = arm64 ]; then
            # The tests run under qemu-user: CMake's emulator from the toolchain.
            run_tests "$(cross_dir "$arch")"
        else
            headless_run "$(cross_dir "$arch")/dockvolt" qemu-arm-static
        fi
    fi
    ;;
port)
    get_needs port
    port
    ;;
web)
    case "${2:-}" in
    "")
        get_needs web
        web
        ;;
    serve)
        port=${3:-8080}
        get_needs web-serve
        web
        serve "$port"
        ;;
    *)
        echo "usage: $0 web [serve [PORT]]" >&2
        exit 2
        ;;
    esac
    ;;
needs)
    needs_of "${2:-}" >/dev/null || {
        echo "usage: $0 needs play|test|sanitize|install|fuzz|package|ci-install|cross-arm64|cross-armhf|port|ci-port|web|web-serve|ci-web" >&2
        exit 2
    }
    get_needs "$2"
    ;;
*)
    echo "usage: $0 play|test|sanitize|install [PREFIX]|package|cross ARCH|cross-test ARCH|port|web [serve [PORT]]|needs COMMAND" >&2
    exit 2
    ;;
esac
