#!/usr/bin/env bash
# The older base the handheld port is built on, fetched from Debian's
# archive with a private apt configuration (this machine's own sources are
# left alone) and kept in a cache folder of the build:
#   older-base.sh libraries CACHE
#       Debian 11's cross compilers (GCC 10, GNU C library 2.31) in
#       CACHE/toolchain, and built with them from Debian's source packages
#       (the current release's, with Debian's fixes), in their smallest
#       configuration: sdl12-compat, SDL_image with PNG only (Debian 11's
#       libpng and zlib linked in) and SDL_mixer with WAV only. Their headers and
#       pkg-config modules go to CACHE/prefix/<triplet>; what the port
#       bundles goes to CACHE/bundle (libs.aarch64/, libs.armhf/, licenses/).
#   older-base.sh firmware CACHE SUITE ARCH
#       A stand-in for a handheld's firmware: the C library, SDL2 and libudev
#       of Debian's SUITE (bullseye, bookworm) for ARCH (arm64, armhf), with
#       whatever they need, unpacked into a root folder, whose path it prints.
# Each piece is made once; a second call finds it in the cache.
set -euo pipefail

command=$1
cache=$(mkdir -p "$2" && cd "$2" && pwd)
triplets="aarch64-linux-gnu arm-linux-gnueabihf"
host_arch=$(dpkg --print-architecture)

debian_arch() { # triplet
    case $1 in
    aarch64-linux-gnu) echo arm64 ;;
    arm-linux-gnueabihf) echo armhf ;;
    esac
}

port_arch() { # triplet: the port's name of the architecture
    case $1 in
    aarch64-linux-gnu) echo aarch64 ;;
    arm-linux-gnueabihf) echo armhf ;;
    esac
}

# The Debian mirror of this machine's own sources (deb822 or one-line form).
machine_mirror() {
    {
        sed -n 's/^URIs:[[:space:]]*//p' /etc/apt/sources.list.d/*.sources 2>/dev/null | tr ' ' '\n'
        sed -n 's/^deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?\([^[:space:]]*\).*/\2/p' \
            /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null || true
    } | grep -v security | grep -m1 '/debian/\?$'
}

# apt-get with a configuration of its own for one suite of Debian: its own
# sources, lists, cache and an empty package status, so it resolves what a
# bare root needs and never touches this machine's packages.
private_apt() { # suite apt-get-arguments...
    local suite=$1 dir=$cache/apt/$1
    shift
    apt-get -q -o Dir::Etc::sourcelist="$dir/sources.list" -o Dir::Etc::sourceparts=/nonexistent \
        -o Dir::State::Lists="$dir/lists" -o Dir::Cache="$dir/cache" -o Dir::State::status="$dir/status" \
        -o Debug::NoLocking=1 -o APT::Sandbox::User=root \
        -o APT::Architectures::="$host_arch" -o APT::Architectures::=arm64 -o APT::Architectures::=armhf \
        "$@"
}

prepare_apt() { # suite
    local dir=$cache/apt/$1 mirror kind
    [ -f "$dir/updated" ] && return 0
    mirror=$(machine_mirror) || {
        echo "older-base: no Debian mirror in this machine's apt sources" >&2
        exit 1
    }
    mkdir -p "$dir/lists/partial" "$dir/cache/archives/partial"
    : >"$dir/status"
    local keyring=/usr/share/keyrings/debian-archive-keyring.gpg
    for kind in deb deb-src; do
        echo "$kind [signed-by=$keyring] $mirror $1 main"
    done >"$dir/sources.list"
    private_apt "$1" update >/dev/null
    touch "$dir/updated"
}

# Downloads packages of a suite into a folder, once.
download() { # suite folder packages...
    local suite=$1 folder=$2
    shift 2
    prepare_apt "$suite"
    mkdir -p "$folder"
    (cd "$folder" && private_apt "$suite" download "$@" >/dev/null)
}

# A Debian source package, with Debian's patches applied, in CACHE/src/PACKAGE.
# apt checks the files against the archive's signed index.
source_tree() { # suite package
    local dir=$cache/src
    if [ ! -d "$dir/$2" ]; then
        prepare_apt "$1"
        rm -rf "$dir/$2.download"
        mkdir -p "$dir/$2.download"
        (cd "$dir/$2.download" && private_apt "$1" source --download-only "$2" >/dev/null)
        dpkg-source --no-check -x "$dir/$2.download/"*.dsc "$dir/$2" >/dev/null
    fi
    echo "$dir/$2"
}

# Debian 11's cross compilers for both architectures with their C library
# and C++ runtime; the headers of SDL2 (and of X11, which SDL2's headers
# include); libpng and zlib with their static libraries: one sysroot for
# both. The assembler and the linker are this machine's (binutils read and
# write the same files for any C library).
toolchain() {
    local root=$cache/toolchain
    [ -f "$root/ready" ] && return 0
    local debs=$cache/debs/toolchain packages=() triplet arch
    for triplet in $triplets; do
        arch=$(debian_arch "$triplet")
        packages+=("cpp-10-$triplet:$host_arch" "gcc-10-$triplet:$host_arch" "g++-10-$triplet:$host_arch")
        packages+=("libgcc-10-dev-$arch-cross" "libstdc++-10-dev-$arch-cross" "libgcc-s1-$arch-cross")
        packages+=("libstdc++6-$arch-cross" "libatomic1-$arch-cross")
        packages+=("libc6-$arch-cross" "libc6-dev-$arch-cross" "linux-libc-dev-$arch-cross")
        packages+=("libsdl2-dev:$arch" "libx11-dev:$arch" "libpng-dev:$arch" "zlib1g-dev:$arch")
    done
    packages+=(x11proto-dev)
    rm -rf "$root" "$debs"
    download bullseye "$debs" "${packages[@]}"
    local deb
    for deb in "$debs"/*.deb; do
        dpkg -x "$deb" "$root"
    done
    for triplet in $triplets; do
        rm -rf "${root:?}/usr/$triplet/bin"
        mkdir -p "$root/usr/$triplet/bin"
        local tool
        for tool in as ld; do
            ln -s "$(command -v "$triplet-$tool")" "$root/usr/$triplet/bin/$tool"
        done
    done
    touch "$root/ready"
}

compiler() { # triplet
    echo "$cache/toolchain/usr/bin/$1-gcc-10 --sysroot=$cache/toolchain"
}

# Flags of every bundled library: small, position-independent, no debug
# information, unused code dropped at link time, large-file interfaces on
# armhf too (stat() and readdir() that work on any file system); no
# warnings, as these are Debian's sources, not ours.
library_cflags="-Os -w -fPIC -ffunction-sections -fdata-sections -D_FILE_OFFSET_BITS=64 -D_GNU_SOURCE=1 -D_REENTRANT"
library_ldflags="-shared -Wl,--gc-sections -Wl,--as-needed -Wl,-z,defs -s"

# sdl12-compat loads SDL2 at run time, so SDL2's headers are all it needs of it.
build_sdl12_compat() { # triplet
    local triplet=$1 prefix=$cache/prefix/$1 build=$cache/build/sdl12-compat-$1 src
    [ -f "$prefix/lib/libSDL-1.2.so.0" ] && return 0
    src=$(source_tree trixie sdl12-compat)
    local cc
    read -r -a cc <<<"$(compiler "$triplet")"
    cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_SYSTEM_NAME=Linux \
        "-DCMAKE_C_COMPILER=${cc[0]}" "-DCMAKE_SYSROOT=$cache/toolchain" \
        "-DCMAKE_C_FLAGS=-ffunction-sections -fdata-sections -D_FILE_OFFSET_BITS=64" \
        "-DCMAKE_SHARED_LINKER_FLAGS=-Wl,--gc-sections -Wl,--as-needed -s" \
        "-DSDL2_INCLUDE_DIR=$cache/toolchain/usr/include/SDL2" -DSDL12TESTS=OFF -DSDL12DEVEL=OFF \
        "-DCMAKE_INSTALL_PREFIX=$prefix" >/dev/null
    cmake --build "$build" -j "$(nproc)" >/dev/null
    mkdir -p "$prefix/lib" "$prefix/include"
    cp -L "$build/libSDL-1.2.so.0" "$prefix/lib/libSDL-1.2.so.0"
    rm -rf "$prefix/include/SDL"
    cp -r "$src/include/SDL" "$prefix/include/SDL"
}

# A library from its C files, compiled straight with the older base's
# compiler: the formats it keeps are chosen by defines, as its configure
# script would.
build_c_library() { # triplet soname source-folder defines files -- link-arguments...
    local triplet=$1 soname=$2 src=$3 defines=$4 files=$5
    shift 6
    local prefix=$cache/prefix/$triplet objects=$cache/build/${soname%%.so*}-$triplet file
    local -a cc
    read -r -a cc <<<"$(compiler "$triplet")"
    mkdir -p "$objects"
    for file in $files; do
        case $file in
        /*) ;;
        *) file=$src/$file ;;
        esac
        # shellcheck disable=SC2086
        "${cc[@]}" $library_cflags $defines "-I$prefix/include/SDL" -c "$file" \
            -o "$objects/$(basename "${file%.c}").o" &
    done
    wait
    # shellcheck disable=SC2086
    "${cc[@]}" $library_ldflags "-Wl,-soname,$soname" -o "$prefix/lib/$soname" "$objects"/*.o \
        "-L$prefix/lib" "$@"
}

# The oldest version of a function of the older base's C library.
oldest_version() { # triplet library function
    objdump -T "$cache/toolchain/usr/$1/lib/$2" |
        awk -v name="$3" '$NF == name { gsub(/[()]/, "", $(NF - 1)); print $(NF - 1) }' | sort -V | head -n 1
}

build_sdl_image() { # triplet
    local triplet=$1 prefix=$cache/prefix/$1 src
    [ -f "$prefix/lib/libSDL_image-1.2.so.0" ] && return 0
    src=$(source_tree trixie sdl-image1.2)
    cp "$src/SDL_image.h" "$prefix/include/SDL/"
    # libpng's gamma tables call pow(), whose default version is the C
    # library 2.29's: calls go to the oldest pow instead (the same
    # computation), so SDL_image needs no newer C library than the rest.
    local pow=$cache/build/pow-$triplet.c
    mkdir -p "$cache/build"
    cat >"$pow" <<POW
__asm__(".symver pow_of_the_base, pow@$(oldest_version "$triplet" libm.so.6 pow)");
double pow_of_the_base(double, double);
__attribute__((visibility("hidden"))) double __wrap_pow(double x, double y) { return pow_of_the_base(x, y); }
POW
    # Every format's file is compiled (the loader's table names them all);
    # only PNG is switched on. libpng and zlib are linked in and kept out
    # of sight, so they neither need nor shadow the firmware's.
    build_c_library "$triplet" libSDL_image-1.2.so.0 "$src" -DLOAD_PNG \
        "IMG.c IMG_bmp.c IMG_gif.c IMG_jpg.c IMG_lbm.c IMG_pcx.c IMG_png.c IMG_pnm.c IMG_tga.c IMG_tif.c IMG_webp.c IMG_xcf.c IMG_xpm.c IMG_xv.c $pow" -- \
        "$cache/toolchain/usr/lib/$triplet/libpng16.a" "$cache/toolchain/usr/lib/$triplet/libz.a" \
        -Wl,--exclude-libs,ALL -Wl,--wrap=pow -l:libSDL-1.2.so.0 -lm
}

build_sdl_mixer() { # triplet
    local triplet=$1 prefix=$cache/prefix/$1 src
    [ -f "$prefix/lib/libSDL_mixer-1.2.so.0" ] && return 0
    src=$(source_tree trixie sdl-mixer1.2)
    cp "$src/SDL_mixer.h" "$prefix/include/SDL/"
    # Sound effects and music as WAV; no decoders, no external player.
    build_c_library "$triplet" libSDL_mixer-1.2.so.0 "$src" -DWAV_MUSIC \
        "effect_position.c effect_stereoreverse.c effects_internal.c load_aiff.c load_voc.c mixer.c music.c wavestream.c" \
        -- -l:libSDL-1.2.so.0 -lm
}

# pkg-config modules for the game's build, in the names Debian uses.
write_modules() { # triplet
    local prefix=$cache/prefix/$1 name library version
    mkdir -p "$prefix/lib/pkgconfig"
    for name in sdl SDL_image SDL_mixer; do
        case $name in
        sdl) library=SDL-1.2 version=1.2.68 ;;
        *) library=$name-1.2 version=1.2.12 ;;
        esac
        ln -sf "lib$library.so.0" "$prefix/lib/lib${name/sdl/SDL}.so"
        cat >"$prefix/lib/pkgconfig/$name.pc" <<MODULE
prefix=$prefix
Name: $name
Description: $name 1.2 on Debian 11's base, as the handheld port bundles it
Version: $version
Libs: -L\${prefix}/lib -l${name/sdl/SDL}
Cflags: -I\${prefix}/include/SDL -D_GNU_SOURCE=1 -D_REENTRANT
MODULE
    done
}

# The bundled libraries of each architecture and the copyright file of every
# Debian source package in them.
bundle() {
    local out=$cache/bundle triplet package
    rm -rf "$out"
    mkdir -p "$out/licenses"
    for triplet in $triplets; do
        mkdir -p "$out/libs.$(port_arch "$triplet")"
        cp "$cache/prefix/$triplet/lib"/lib*.so.0 "$out/libs.$(port_arch "$triplet")/"
    done
    for package in sdl12-compat sdl-image1.2 sdl-mixer1.2; do
        cp "$cache/src/$package/debian/copyright" "$out/licenses/$package.copyright"
    done
    cp "$cache/toolchain/usr/share/doc/libpng-dev/copyright" "$out/licenses/libpng1.6.copyright"
    cp "$cache/toolchain/usr/share/doc/zlib1g-dev/copyright" "$out/licenses/zlib.copyright"
}

libraries() {
    toolchain
    # The libraries are made again whenever this recipe changes.
    local recipe
    recipe=$(sha256sum "$0" | cut -d' ' -f1)
    if [ "$(cat "$cache/prefix/recipe" 2>/dev/null)" != "$recipe" ]; then
        rm -rf "$cache/prefix" "$cache/build"
        mkdir -p "$cache/prefix"
        echo "$recipe" >"$cache/prefix/recipe"
    fi
    local triplet
    for triplet in $triplets; do
        build_sdl12_compat "$triplet"
        build_sdl_image "$triplet"
        build_sdl_mixer "$triplet"
        write_modules "$triplet"
    done
    bundle
}

# A bare root with the C library and SDL2 of one suite and what they need,
# and libudev, which SDL2 loads to find the pads: every Debian system has it
# (SDL2 2.0.14 crashes at its quit without it).
firmware() { # suite arch
    local root=$cache/firmware/$1-$2
    if [ ! -f "$root/ready" ]; then
        local debs=$cache/debs/firmware-$1-$2
        rm -rf "$root" "$debs"
        prepare_apt "$1"
        mkdir -p "$debs"
        private_apt "$1" -o APT::Architecture="$2" -o Dir::Cache::archives="$debs" \
            install --download-only --no-install-recommends -y libc6 libsdl2-2.0-0 libudev1 >/dev/null
        mkdir -p "$root"
        local deb
        for deb in "$debs"/*.deb; do
            dpkg -x "$deb" "$root"
        done
        touch "$root/ready"
    fi
    echo "$root"
}

case $command in
libraries) libraries ;;
firmware) firmware "$3" "$4" ;;
*)
    echo "usage: older-base.sh libraries CACHE | firmware CACHE SUITE ARCH" >&2
    exit 2
    ;;
esac
