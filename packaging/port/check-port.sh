#!/usr/bin/env bash
# Checks the handheld port from its zip, as a handheld would get it:
#   check-port.sh dist/dockvolt.zip [OLDER-BASE-CACHE]
# - the PortMaster layout, a 640x480 screenshot, at most 8 MB;
# - the port bundles only what firmwares lack (sdl12-compat, SDL_image,
#   SDL_mixer), with the copyright file of each library in it; every other
#   library they need is the C library's own, or the firmware's SDL2, which
#   sdl12-compat loads when it starts;
# - no ELF file in it asks for a GNU C library newer than 2.30, and that check
#   does fail on a file built against this machine's newer C library;
# - the aarch64 and the armhf game each start under qemu-user in a root that
#   holds nothing but the unpacked game folder, the C library and SDL2 of an
#   older firmware (Debian 11: C library 2.31, SDL2 2.0.14) and of a newer
#   one (Debian 12), run headless for 5 s and end cleanly when asked to, and
#   there the bundled SDL_image and SDL_mixer read every picture and sound
#   of the game as this machine's do;
# - the launch script runs the game in its folder with the bundled libraries
#   and sdl12-compat's settings, and keeps the highscore table in conf/.
# The firmware stand-ins are fetched into OLDER-BASE-CACHE (by default
# build-port/older-base) by packaging/port/older-base.sh. Needs root for chroot.
set -euo pipefail

zip=$(readlink -f "$1")
base=$(mkdir -p "${2:-build-port/older-base}" && cd "${2:-build-port/older-base}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
# Beside the cache, so the firmware stand-ins can be linked in, not copied.
scratch=$(mktemp -d "$base/check.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() {
    echo "port check failed: $*" >&2
    exit 1
}

unzip -q "$zip" -d "$scratch/port"
port=$scratch/port
game=$port/dockvolt

echo "== layout"
size=$(stat -c %s "$zip")
[ "$size" -le 8000000 ] || fail "the zip is $size bytes, more than 8 MB"
echo "dockvolt.zip: $size bytes"
[ -x "$port/Dockvolt.sh" ] || fail "no executable Dockvolt.sh"
for file in port.json README.md gameinfo.xml dockvolt.gptk screenshot.png licenses/dockvolt.LICENSE \
    media/bg_title.png levels/1.lvl conf; do
    [ -e "$game/$file" ] || fail "dockvolt/$file is missing"
done
for arch in aarch64 armhf; do
    [ -x "$game/dockvolt.$arch" ] || fail "no executable dockvolt.$arch"
    [ -d "$game/libs.$arch" ] || fail "no libs.$arch"
done
file "$game/dockvolt.aarch64" | grep -q 'ARM aarch64' || fail "dockvolt.aarch64 is not an aarch64 program"
file "$game/dockvolt.armhf" | grep -q 'ARM, EABI5' || fail "dockvolt.armhf is not an armhf program"
file "$game/screenshot.png" | grep -q 'PNG image data, 640 x 480' || fail "the screenshot is not a 640x480 PNG"
grep -q '"arch": \["aarch64", "armhf"\]' "$game/port.json" || fail "port.json names other architectures"
grep -q '<path>./Dockvolt.sh</path>' "$game/gameinfo.xml" || fail "gameinfo.xml does not start Dockvolt.sh"
cmp -s media/bg_title.png "$game/media/bg_title.png" || fail "the media differ from the repository's"

echo "== libraries"
# The C library's own files: every firmware has them, and they must match its kernel.
base_c_library() {
    case $1 in
    libc.so.6 | libm.so.6 | libpthread.so.0 | libdl.so.2 | librt.so.1 | libresolv.so.2 | \
        libutil.so.1 | ld-linux-aarch64.so.1 | ld-linux-armhf.so.3) return 0 ;;
    *) return 1 ;;
    esac
}
bundled="libSDL-1.2.so.0 libSDL_image-1.2.so.0 libSDL_mixer-1.2.so.0"
for arch in aarch64 armhf; do
    libs=$game/libs.$arch
    # The firmware's SDL2 knows the device's display and sound: it is not bundled.
    [ "$(ls "$libs" | tr '\n' ' ')" = "$bundled " ] ||
        fail "libs.$arch holds $(ls "$libs" | tr '\n' ' '), not just $bundled"
    for elf in "$game/dockvolt.$arch" "$libs"/*; do
        for soname in $(readelf -d "$elf" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
            base_c_library "$soname" || [ -f "$libs/$soname" ] ||
                fail "$(basename "$elf") needs $soname, which is not in libs.$arch"
        done
    done
    echo "libs.$arch: $(ls "$libs" | tr '\n' ' ')"
done
# sdl12-compat, SDL_image with the libpng and zlib linked into it, SDL_mixer.
for package in sdl12-compat sdl-image1.2 libpng1.6 zlib sdl-mixer1.2; do
    [ -s "$game/licenses/$package.copyright" ] || fail "no copyright file of $package in licenses/"
done

echo "== C library versions"
"$here/check-glibc.sh" 2.30 "$port" || fail "a file of the port needs a C library newer than 2.30"
# The check itself: a copy of the aarch64 libraries with one more built
# against this machine's C library (Debian 12: dlopen and threads ask for 2.34).
mkdir -p "$scratch/newer"
cp -r "$game/libs.aarch64" "$scratch/newer/"
printf '%s\n' '#include <dlfcn.h>' '#include <pthread.h>' \
    'void* start(void* a) { return dlopen((const char*)a, RTLD_NOW); }' \
    'int open_later(const char* name) { pthread_t t; return pthread_create(&t, 0, start, (void*)name); }' \
    >"$scratch/newer/probe.c"
aarch64-linux-gnu-gcc -shared -fPIC -o "$scratch/newer/libs.aarch64/libprobe.so" "$scratch/newer/probe.c"
rm "$scratch/newer/probe.c"
if "$here/check-glibc.sh" 2.30 "$scratch/newer" >"$scratch/newer.txt" 2>&1; then
    cat "$scratch/newer.txt"
    fail "the version check passed a library built against a newer C library"
fi
grep -q 'libprobe.so: GLIBC_2.3[4-9].*newer than GLIBC_2.30' "$scratch/newer.txt" ||
    fail "the version check did not name the newer library: $(cat "$scratch/newer.txt")"
echo "the check fails on a library built against Debian 12's C library: $(grep libprobe "$scratch/newer.txt")"

# The media probe, for this machine with its own SDL_image and SDL_mixer, and
# for each ARM architecture on the older base with the bundled ones.
echo "== the media through this machine's SDL_image and SDL_mixer"
# shellcheck disable=SC2046
g++ -std=c++17 -O1 "$here/media-probe.cpp" -o "$scratch/media-probe" $(pkg-config --cflags --libs sdl SDL_image SDL_mixer)
SDL_AUDIODRIVER=dummy "$scratch/media-probe" "$game/media" >"$scratch/media.txt" || {
    cat "$scratch/media.txt"
    fail "this machine's libraries do not read the media"
}
tail -n 1 "$scratch/media.txt"
for triplet in aarch64-linux-gnu arm-linux-gnueabihf; do
    # shellcheck disable=SC2046
    "$base/toolchain/usr/bin/$triplet-g++-10" "--sysroot=$base/toolchain" -std=c++17 -O1 "$here/media-probe.cpp" \
        -o "$scratch/media-probe.${triplet%%-*}" -D_FILE_OFFSET_BITS=64 -static-libstdc++ -static-libgcc \
        $(PKG_CONFIG_LIBDIR="$base/prefix/$triplet/lib/pkgconfig" pkg-config --cflags --libs sdl SDL_image SDL_mixer)
done

# Runs the game of one architecture under qemu-user in a root that holds the
# unpacked game folder and a firmware stand-in: the C library and SDL2 of a
# Debian release with what they need, nothing else.
run_from_package() { # suite arch debian-arch qemu
    local suite=$1 arch=$2 qemu=$4 firmware root started status=0 ran sdl2 libc
    firmware=$("$here/older-base.sh" firmware "$base" "$suite" "$3")
    root=$scratch/root-$suite-$arch
    cp -al "$firmware" "$root"
    sdl2=$(basename "$(readlink -f "$(ls "$root"/usr/lib/*/libSDL2-2.0.so.0)")")
    libc=$(grep -a -o -m 1 'release version [0-9.]*[0-9]' "$(ls "$root"/lib/*/libc.so.6 "$root"/usr/lib/*/libc.so.6 \
        2>/dev/null | head -n 1)" | head -n 1)
    echo "== the $arch game from the package alone, with $suite's C library ${libc#release version } and $sdl2"
    cp -r "$game"/. "$root/"
    mkdir -p "$root/tmp"
    cp "$(command -v "$qemu")" "$root/$qemu"
    started=$(date +%s%3N)
    # SDL turns SIGTERM into a quit request: the game must end cleanly with 0.
    env -i SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy LD_LIBRARY_PATH="/libs.$arch" \
        SDL12COMPAT_USE_GAME_CONTROLLERS=1 SDL12COMPAT_SCALE_METHOD=nearest \
        "$(command -v timeout)" --preserve-status -s TERM 5 "$(command -v chroot)" "$root" "/$qemu" "/dockvolt.$arch" \
        >"$scratch/out-$suite-$arch.txt" 2>&1 || status=$?
    ran=$((($(date +%s%3N) - started) / 100))
    cat "$scratch/out-$suite-$arch.txt"
    [ "$status" -eq 0 ] || fail "the $arch game on $suite ended with status $status after $ran tenths of a second"
    [ "$ran" -ge 49 ] || fail "the $arch game on $suite ended by itself after $ran tenths of a second"
    [ ! -s "$scratch/out-$suite-$arch.txt" ] || fail "the $arch game on $suite complained"
    echo "ran for $ran tenths of a second with only the package, the C library and SDL2, and ended cleanly"
    # The bundled SDL_image and SDL_mixer read every picture and sound, to the
    # same pixels and samples as this machine's.
    cp "$scratch/media-probe.${arch/armhf/arm}" "$root/media-probe"
    env -i SDL_AUDIODRIVER=dummy LD_LIBRARY_PATH="/libs.$arch" "$(command -v chroot)" "$root" "/$qemu" /media-probe /media \
        >"$scratch/media-$suite-$arch.txt" 2>&1 || true
    diff "$scratch/media.txt" "$scratch/media-$suite-$arch.txt" >&2 ||
        fail "the bundled libraries of $arch on $suite read the media otherwise than this machine's"
    echo "the bundled SDL_image and SDL_mixer read the media as this machine's do: $(tail -n 1 "$scratch/media.txt")"
}
for suite in bullseye bookworm; do
    run_from_package "$suite" aarch64 arm64 qemu-aarch64-static
    run_from_package "$suite" armhf armhf qemu-arm-static
done

echo "== the launch script"
# A stand-in game reports what the script set up and writes a table.
cat >"$game/dockvolt.check" <<'STANDIN'
#!/bin/sh
{
    echo "folder=$(pwd)"
    echo "libraries=$LD_LIBRARY_PATH"
    echo "controllers=$SDL12COMPAT_USE_GAME_CONTROLLERS"
    echo "scale=$SDL12COMPAT_SCALE_METHOD"
    echo "window=${SDL12COMPAT_WINDOW_SCALING:-}"
    echo "data=$XDG_DATA_HOME"
    echo "table=$(cat highscores.dkv 2>/dev/null)"
    echo "progress=$(cat progress.dkv 2>/dev/null)"
} >report.txt
echo "10=Ann" >highscores.dkv
echo "level=7" >progress.dkv
STANDIN
chmod +x "$game/dockvolt.check"
mkdir -p "$game/libs.check"
echo "5=Bob" >"$game/conf/highscores.dkv"
echo "level=3" >"$game/conf/progress.dkv"
(cd "$scratch" && env -u LD_LIBRARY_PATH HOME="$scratch" DEVICE_ARCH=check DISPLAY_WIDTH=640 DISPLAY_HEIGHT=480 \
    "$port/Dockvolt.sh" >/dev/null)
report=$(cat "$game/report.txt")
expect() {
    grep -qxF "$1" <<<"$report" || fail "the launch script gave '$(grep "^${1%%=*}=" <<<"$report")', not '$1'"
}
expect "folder=$game"
expect "libraries=$game/libs.check"
expect "controllers=1"
expect "scale=nearest"
expect "window=2"
expect "data=$game/conf"
expect "table=5=Bob"
expect "progress=level=3"
[ "$(cat "$game/conf/highscores.dkv")" = "10=Ann" ] || fail "the new table did not go back into conf/"
[ ! -e "$game/highscores.dkv" ] || fail "the table was left beside the game"
[ "$(cat "$game/conf/progress.dkv")" = "level=7" ] || fail "the level reached did not go back into conf/"
[ ! -e "$game/progress.dkv" ] || fail "the level reached was left beside the game"
grep -q "check" "$game/log.txt" || fail "no log.txt"
echo "port: layout, libraries, C library versions, clean headless runs on both bases and the launch script all check out"
