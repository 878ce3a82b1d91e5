#!/usr/bin/env bash
# Puts the port together in the PortMaster layout and zips it:
#   make-port.sh STAGE ZIP SNAPSHOT-TOOL BUNDLE AARCH64-GAME ARMHF-GAME
# run from the repository folder, after the game was built for both ARM
# architectures on the older base and the snapshot tool for this machine.
# BUNDLE is what packaging/port/older-base.sh made for the port: the
# libraries of each architecture (libs.aarch64/, libs.armhf/) and the
# copyright file of every Debian package they come from (licenses/).
set -euo pipefail

stage=$1 zip=$2 snapshot=$3 bundle=$4
declare -A game=([aarch64]=$5 [armhf]=$6)
declare -A triplet=([aarch64]=aarch64-linux-gnu [armhf]=arm-linux-gnueabihf)
here=packaging/port

rm -rf "$stage"
folder=$stage/dockvolt
mkdir -p "$folder/conf" "$folder/licenses"
install -m 755 "$here/Dockvolt.sh" "$stage/Dockvolt.sh"
cp "$here/port.json" "$here/README.md" "$here/gameinfo.xml" "$here/dockvolt.gptk" "$folder/"
cp -r media levels "$folder/"
for arch in aarch64 armhf; do
    install -m 755 "${game[$arch]}" "$folder/dockvolt.$arch"
    "${triplet[$arch]}-strip" "$folder/dockvolt.$arch"
    cp -r "$bundle/libs.$arch" "$folder/libs.$arch"
done
cp "$bundle/licenses"/*.copyright "$folder/licenses/"
cp LICENSE "$folder/licenses/dockvolt.LICENSE"
"$snapshot" "$here/screenshot.txt" "$folder" >/dev/null
# An empty conf/ would vanish from the zip; the table goes there.
printf '%s\n' "Dockvolt keeps your highscore table here." >"$folder/conf/README.txt"

rm -f "$zip"
mkdir -p "$(dirname "$zip")"
zip="$(cd "$(dirname "$zip")" && pwd)/$(basename "$zip")"
(cd "$stage" && zip -q -r -X -9 "$zip" Dockvolt.sh dockvolt)
echo "Port: $zip ($(du -k "$zip" | cut -f1) kB)"
