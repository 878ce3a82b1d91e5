#!/usr/bin/env bash
# The browser version: built once with Debian's emscripten into dist/web/,
# then played in headless Chromium through the DevTools protocol
# (tests/web/browser_test.py): its frames of fixed moments against the
# native game's (tools/snapshot, from the test build), the page in real time
# with its figures (first picture, processor use in the menu), and a game to
# a named score that must still be in the table after a reload.
set -euo pipefail
cd "$(dirname "$0")/../.."
started=$(date +%s)

./dockvolt.sh needs ci-web
./dockvolt.sh web

# The test build of ./dockvolt.sh test is there in CI; alone, this makes it.
if [ ! -x build/snapshot ]; then
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDOCKVOLT_WERROR=ON
    cmake --build build -j "$(nproc)" --target snapshot
fi
shots=build-web/frames
rm -rf "$shots"
mkdir -p "$shots/native"
# The native run starts as a new player does, like the page: from a folder
# of its own with the media and levels, no table and no progress file.
player=build-web/native-player
rm -rf "$player"
mkdir -p "$player"
ln -s "$PWD/media" "$player/media"
ln -s "$PWD/levels" "$player/levels"
(cd "$player" && "$OLDPWD/build/snapshot" "$OLDPWD/tests/web/frames.txt" "$OLDPWD/$shots/native" >/dev/null)

/usr/bin/python3 tests/web/browser_test.py dist/web "$shots/native" "$shots/browser"
echo "web: built and tested in $(($(date +%s) - started)) s"
