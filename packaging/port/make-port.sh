#!/usr/bin/env bash
# Puts the port together in the PortMaster layout and zips it:
#   make-port.sh STAGE ZIP SNAPSHOT-TOOL AARCH64-GAME ARMHF-GAME
# run from the repository folder, after the game was built for both ARM
# architectures and the snapshot tool for this machine. The libraries are
# taken from Debian's ARM packages installed beside this machine's
# (multiarch), each with its package's copyright file.
set -euo pipefail

stage=$1 zip=$2 snapshot=$3
declare -A game=([aarch64]=$4 [armhf]=$5)
declare -A triplet=([aarch64]=aarch64-linux-gnu [armhf]=arm-linux-gnueabihf)
here=packaging/port

needed() { # elf-file
    readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'
}

# The installed file of a library of the given triplet, also in the
# private folders that libraries find by their RUNPATH (pulseaudio/).
library_file() { # triplet soname
    local dir
    for dir in /usr/lib/$1 /lib/$1; do
        [ -e "$dir/$2" ] && { echo "$dir/$2"; return 0; }
    done
    find "/usr/lib/$1" -mindepth 2 -maxdepth 2 -name "$2" -print -quit | grep .
}

# Libraries that belong to the device's display and sound drivers: the
# firmware's own must be used where it has them, so they go into a folder of
# their own that the launch script uses only when one of them is missing.
device_library() { # soname
    case $1 in
    libdrm.so.2 | libgbm.so.1 | libasound.so.2) return 0 ;;
    *) return 1 ;;
    esac
}

# The Debian package of a file. With /lib merged into /usr/lib a package may
# list it under either folder.
owner_package() { # file
    local path owner
    for path in "$1" "$(readlink -f "$1")"; do
        for path in "$path" "${path#/usr}" "/usr$path"; do
            owner=$(dpkg -S "$path" 2>/dev/null) && {
                echo "${owner%%:*}" | head -n 1
                return 0
            }
        done
    done
    return 1
}

# Copies every library the game needs, and those they need in turn, except
# the C library's own, which every firmware has, and the C++ runtime, which
# the game has linked in (it is bundled when a library needs it). sdl12-compat loads SDL2 at
# run time, so SDL2 is named as needed too.
bundle_libraries() { # arch folder
    local arch=$1 libs=$2/libs.$1 licenses=$2/licenses
    local -a queue
    local -A seen=()
    mkdir -p "$libs/device" "$licenses"
    mapfile -t queue < <(needed "${game[$arch]}"; echo libSDL2-2.0.so.0)
    while [ ${#queue[@]} -gt 0 ]; do
        local soname=${queue[0]}
        queue=("${queue[@]:1}")
        [ -n "${seen[$soname]:-}" ] && continue
        seen[$soname]=1
        local file package
        file=$(library_file "${triplet[$arch]}" "$soname") || {
            echo "make-port: $soname for $arch is not installed" >&2
            exit 1
        }
        package=$(owner_package "$file") || {
            echo "make-port: no Debian package owns $file" >&2
            exit 1
        }
        [ "$package" = libc6 ] && continue
        if device_library "$soname"; then
            cp -L "$file" "$libs/device/$soname"
        else
            cp -L "$file" "$libs/$soname"
        fi
        cp "/usr/share/doc/$package/copyright" "$licenses/$package.copyright"
        mapfile -t -O "${#queue[@]}" queue < <(needed "$file")
    done
}

rm -rf "$stage"
folder=$stage/dockvolt
mkdir -p "$folder/conf"
install -m 755 "$here/Dockvolt.sh" "$stage/Dockvolt.sh"
cp "$here/port.json" "$here/README.md" "$here/gameinfo.xml" "$here/dockvolt.gptk" "$folder/"
cp -r media levels "$folder/"
for arch in aarch64 armhf; do
    install -m 755 "${game[$arch]}" "$folder/dockvolt.$arch"
    "${triplet[$arch]}-strip" "$folder/dockvolt.$arch"
    bundle_libraries "$arch" "$folder"
done
cp LICENSE "$folder/licenses/dockvolt.LICENSE"
"$snapshot" "$here/screenshot.txt" "$folder" >/dev/null
# An empty conf/ would vanish from the zip; the table goes there.
printf '%s\n' "Dockvolt keeps your highscore table here." >"$folder/conf/README.txt"

rm -f "$zip"
mkdir -p "$(dirname "$zip")"
zip="$(cd "$(dirname "$zip")" && pwd)/$(basename "$zip")"
(cd "$stage" && zip -q -r -X "$zip" Dockvolt.sh dockvolt)
echo "Port: $zip"
