#!/usr/bin/env bash
# Builds the Debian package (lintian must find no errors), installs the same
# build into a scratch DESTDIR, validates the desktop file and the metainfo,
# and starts the installed launcher headless from another folder with a
# scratch HOME: the game must keep running in the player's own folder, with
# media and levels linked to the installed data.
set -euo pipefail

./dockvolt.sh needs ci-install
./dockvolt.sh package

BUILD=build-package
STAGE=$PWD/$BUILD/stage
rm -rf "$STAGE"
DESTDIR="$STAGE" cmake --install "$BUILD" >/dev/null
PREFIX=$STAGE/usr

fail() {
    echo "install check failed: $*" >&2
    exit 1
}

echo "== installed files"
(cd "$STAGE" && find . -type f -o -type l | sort | grep -v '/media/\|/levels/')
echo "   and $(find "$PREFIX/share/dockvolt/media" -type f | wc -l) media files, $(find "$PREFIX/share/dockvolt/levels" -type f | wc -l) levels"

for file in bin/dockvolt libexec/dockvolt/dockvolt; do
    [ -x "$PREFIX/$file" ] || fail "$file is missing or not executable"
done
for size in 16 32 48 64 128 256; do
    [ -f "$PREFIX/share/icons/hicolor/${size}x${size}/apps/dockvolt.png" ] || fail "no ${size}x${size} icon"
done
cmp -s media/bg_title.png "$PREFIX/share/dockvolt/media/bg_title.png" || fail "media not installed"
cmp -s levels/1.lvl "$PREFIX/share/dockvolt/levels/1.lvl" || fail "levels not installed"

desktop-file-validate "$PREFIX/share/applications/dockvolt.desktop"
appstreamcli validate --no-net "$PREFIX/share/metainfo/org.dockvolt.dockvolt.metainfo.xml"
[ "$("$PREFIX/bin/dockvolt" --version)" = "dockvolt $(dpkg-deb -f dist/dockvolt_*.deb Version)" ] ||
    fail "the launcher and the package tell different versions"

# The installed game, headless, from an unrelated folder with a fresh HOME.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/home" "$scratch/elsewhere"
(
    cd "$scratch/elsewhere"
    exec env -u XDG_DATA_HOME HOME="$scratch/home" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        "$PREFIX/bin/dockvolt"
) &
game=$!
sleep 4
kill -0 "$game" 2>/dev/null || fail "the installed game stopped by itself"
# The launcher has become the game: its program and working folder show it.
running=$(readlink "/proc/$game/exe")
where=$(readlink "/proc/$game/cwd")
kill "$game"
wait "$game" || true

folder=$scratch/home/.local/share/dockvolt
[ "$running" = "$(readlink -f "$PREFIX/libexec/dockvolt/dockvolt")" ] || fail "running '$running', not the installed game"
[ "$where" = "$folder" ] || fail "the game ran in '$where', not in the player's folder $folder"
for part in media levels; do
    [ "$(readlink "$folder/$part")" = "$(readlink -f "$PREFIX/share/dockvolt/$part")" ] ||
        fail "$folder/$part does not link to the installed $part"
done
[ -z "$(ls -A "$scratch/elsewhere")" ] || fail "the game wrote into the folder it was started from"

echo "== package"
dpkg-deb --field dist/dockvolt_*.deb
[ "$(dpkg-deb -f dist/dockvolt_*.deb Section)" = games ] || fail "the package is not in section games"
dpkg-deb -f dist/dockvolt_*.deb Depends | grep -q 'libsdl' || fail "the package does not depend on SDL"
echo "install: package built and linted, installed game runs in the player's folder"
