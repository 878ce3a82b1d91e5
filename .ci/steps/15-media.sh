#!/usr/bin/env bash
# The media generator: its tests (among them the check that the numbers it
# draws for are the game's own), then a fresh run into a scratch folder that
# must give media/ and packaging/icons/ byte for byte.
set -euo pipefail
cd "$(dirname "$0")/../.."

# Debian's own Python, where python3-pil and python3-numpy are installed.
PYTHON=/usr/bin/python3
FONT=/usr/share/fonts/opentype/terminus/terminus-bold.otb

missing=()
[ -x "$PYTHON" ] || missing+=(python3)
[ -x "$PYTHON" ] && "$PYTHON" -c "import PIL" 2>/dev/null || missing+=(python3-pil)
[ -x "$PYTHON" ] && "$PYTHON" -c "import numpy" 2>/dev/null || missing+=(python3-numpy)
[ -e "$FONT" ] || missing+=(fonts-terminus-otb)
if [ ${#missing[@]} -gt 0 ]; then
    echo "media: installing ${missing[*]}"
    SUDO=
    [ "$(id -u)" -eq 0 ] || SUDO=sudo
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

"$PYTHON" -m unittest discover -s tools/dockvolt_media/tests -t .

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$PYTHON" -m tools.dockvolt_media --no-review --media "$scratch/media" --icons "$scratch/icons" >/dev/null
if ! diff -r media "$scratch/media" || ! diff -r packaging/icons "$scratch/icons"; then
    echo "media: the generator no longer gives the committed files;"
    echo "run /usr/bin/python3 -m tools.dockvolt_media and commit media/ and packaging/icons/"
    exit 1
fi
echo "media: tests passed, regenerated media/ and packaging/icons/ are byte for byte the committed ones"
