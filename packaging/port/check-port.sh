#!/usr/bin/env bash
# Checks the handheld port from its zip, as a handheld would get it:
#   check-port.sh dist/dockvolt.zip
# - the PortMaster layout, and a 640x480 screenshot;
# - every library the ARM games and their bundled libraries need is in the
#   package, or is the C library's own, which every firmware has;
# - the aarch64 and the armhf game each start under qemu-user in a root that
#   holds nothing but the unpacked game folder and the C library, run
#   headless for a few seconds and end cleanly when asked to;
# - the launch script runs the game in its folder with the bundled libraries
#   and sdl12-compat's settings, and keeps the highscore table in conf/.
# Needs root for chroot.
set -euo pipefail

zip=$(readlink -f "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
    echo "port check failed: $*" >&2
    exit 1
}

unzip -q "$zip" -d "$scratch/port"
port=$scratch/port
game=$port/dockvolt

echo "== layout"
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
for arch in aarch64 armhf; do
    libs=$game/libs.$arch
    # sdl12-compat loads SDL2 itself when it starts.
    [ -f "$libs/libSDL2-2.0.so.0" ] || fail "libs.$arch has no SDL2"
    for elf in "$game/dockvolt.$arch" "$libs"/*.so* "$libs"/device/*; do
        for soname in $(readelf -d "$elf" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
            base_c_library "$soname" || [ -f "$libs/$soname" ] || [ -f "$libs/device/$soname" ] ||
                fail "$(basename "$elf") needs $soname, which is not in libs.$arch"
        done
    done
    echo "libs.$arch: $(ls "$libs" | tr '\n' ' ')"
    echo "libs.$arch/device: $(ls "$libs/device" | tr '\n' ' ')"
done
ls "$game/licenses"/*.copyright >/dev/null 2>&1 || fail "no licences of the bundled libraries"

# Runs the game of one architecture under qemu-user in a root that holds the
# unpacked game folder and the C library's files, nothing else.
run_from_package() { # arch triplet loader qemu
    local arch=$1 triplet=$2 loader=$3 qemu=$4
    local root=$scratch/root-$arch started status=0 ran file
    echo "== the $arch game from the package alone"
    mkdir -p "$root/lib/$triplet" "$root/tmp"
    cp -r "$game"/. "$root/"
    for file in "/lib/$loader" /lib/"$triplet"/{libc.so.6,libm.so.6,libpthread.so.0,libdl.so.2,librt.so.1}; do
        cp -L "$file" "$root$file"
    done
    cp "$(command -v "$qemu")" "$root/$qemu"
    started=$(date +%s%3N)
    # SDL turns SIGTERM into a quit request: the game must end cleanly with 0.
    env -i SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy LD_LIBRARY_PATH="/libs.$arch:/libs.$arch/device" \
        SDL12COMPAT_USE_GAME_CONTROLLERS=1 SDL12COMPAT_SCALE_METHOD=nearest \
        "$(command -v timeout)" --preserve-status -s TERM 5 "$(command -v chroot)" "$root" "/$qemu" "/dockvolt.$arch" \
        >"$scratch/out-$arch.txt" 2>&1 || status=$?
    ran=$((($(date +%s%3N) - started) / 100))
    cat "$scratch/out-$arch.txt"
    [ "$status" -eq 0 ] || fail "the $arch game ended with status $status after $ran tenths of a second"
    [ "$ran" -ge 49 ] || fail "the $arch game ended by itself after $ran tenths of a second"
    [ ! -s "$scratch/out-$arch.txt" ] || fail "the $arch game complained"
    echo "ran for $ran tenths of a second with only the package's libraries and the C library, and ended cleanly"
}
run_from_package aarch64 aarch64-linux-gnu ld-linux-aarch64.so.1 qemu-aarch64-static
run_from_package armhf arm-linux-gnueabihf ld-linux-armhf.so.3 qemu-arm-static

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
} >report.txt
echo "10=Ann" >highscores.dkv
STANDIN
chmod +x "$game/dockvolt.check"
# A device library that no firmware has: the script must add the device folder.
mkdir -p "$game/libs.check/device"
touch "$game/libs.check/device/libdockvolt-no-such-driver.so.1"
echo "5=Bob" >"$game/conf/highscores.dkv"
(cd "$scratch" && env -u LD_LIBRARY_PATH HOME="$scratch" DEVICE_ARCH=check DISPLAY_WIDTH=640 DISPLAY_HEIGHT=480 \
    "$port/Dockvolt.sh" >/dev/null)
report=$(cat "$game/report.txt")
expect() {
    grep -qxF "$1" <<<"$report" || fail "the launch script gave '$(grep "^${1%%=*}=" <<<"$report")', not '$1'"
}
expect "folder=$game"
expect "libraries=$game/libs.check:$game/libs.check/device"
expect "controllers=1"
expect "scale=nearest"
expect "window=2"
expect "data=$game/conf"
expect "table=5=Bob"
[ "$(cat "$game/conf/highscores.dkv")" = "10=Ann" ] || fail "the new table did not go back into conf/"
[ ! -e "$game/highscores.dkv" ] || fail "the table was left beside the game"
grep -q "check" "$game/log.txt" || fail "no log.txt"
echo "port: layout, libraries, a clean headless run and the launch script all check out"
