"""Desktop icons of Dockvolt: the yellow crate of the game, pixel for pixel.

    /usr/bin/python3 -m tools.dockvolt_media icons     (from the repository root)

Reads media/crate-yellow.png (made by board.py) and writes
packaging/icons/hicolor/<N>x<N>/apps/dockvolt.png for the sizes of the
hicolor theme, ready to be installed under share/icons/.

Every icon is the crate enlarged by a whole factor with nearest-neighbour
sampling, so the pixels stay square and crisp, centred on a transparent
square.  The 16-pixel icon is too small for the crate's 24 pixels; it gets a
half-size crate whose every pixel is the most common colour of the 2 x 2 block
it stands for, so outlines survive and no blended colour appears.
"""

import os
from collections import Counter

from PIL import Image

from . import common

SIZES = (16, 32, 48, 64, 128, 256)
SOURCE = "crate-yellow.png"
CLEAR = (0, 0, 0, 0)


def icon_path(icons_dir, size):
    return os.path.join(icons_dir, "hicolor", "%dx%d" % (size, size), "apps", "dockvolt.png")


def crate_art(media_dir):
    """The crate as RGBA, magenta made transparent, cropped to its pixels."""
    keyed = Image.open(os.path.join(media_dir, SOURCE))
    keyed.load()
    art = common.as_review_rgba(keyed.convert("RGB"))
    return art.crop(art.getbbox())


def halve(art):
    """Half size: each pixel the most common colour of its 2 x 2 block.

    Opaque colours win ties over the transparent one, and the darker colour
    wins among opaque ones, so thin dark outlines are kept."""
    w, h = (art.width + 1) // 2, (art.height + 1) // 2
    out = Image.new("RGBA", (w, h), CLEAR)
    for y in range(h):
        for x in range(w):
            block = [art.getpixel((sx, sy))
                     for sy in (2 * y, 2 * y + 1) if sy < art.height
                     for sx in (2 * x, 2 * x + 1) if sx < art.width]
            counts = Counter(p if p[3] else CLEAR for p in block)
            out.putpixel((x, y), max(counts, key=lambda p: (counts[p], p[3] > 0, -sum(p[:3]))))
    return out


def icon(art, size):
    """The art enlarged by the largest whole factor that fits, centred."""
    factor = size // max(art.width, art.height)
    if factor < 1:
        raise ValueError("%dx%d art does not fit a %d-pixel icon" % (art.width, art.height, size))
    big = common.upscale(art, factor)
    out = Image.new("RGBA", (size, size), CLEAR)
    out.paste(big, ((size - big.width) // 2, (size - big.height) // 2))
    return out


def icons(media_dir):
    """Every icon by size."""
    art = crate_art(media_dir)
    small = halve(art)
    return {size: icon(art if max(art.size) <= size else small, size) for size in SIZES}


def review_sheet(pictures, path):
    """All sizes side by side on a checkerboard, to look at."""
    width = sum(p.width for p in pictures.values()) + 8 * (len(pictures) + 1)
    height = max(p.height for p in pictures.values()) + 16
    sheet = common.checkerboard(width, height, 8).convert("RGBA")
    x = 8
    for size in sorted(pictures):
        sheet.alpha_composite(pictures[size], (x, 8))
        x += size + 8
    common.save_png(sheet.convert("RGB"), path)


def generate(media_dir, icons_dir, review_dir=None):
    pictures = icons(media_dir)
    for size, picture in pictures.items():
        common.save_rgba(picture, icon_path(icons_dir, size))
    if review_dir is not None:
        review_sheet(pictures, os.path.join(review_dir, "icons.png"))
    print("icons: %s written to %s" % (", ".join(str(s) for s in SIZES), icons_dir))

