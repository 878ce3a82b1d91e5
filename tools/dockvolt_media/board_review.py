"""Review sheet of the board art (written to review/, never committed):
review/board_colours.png shows the crates and gates of every colour as they
are and as seen with each kind of colour blindness and in grey, enlarged 3x.

Boards in play are looked at in the game itself: the snapshot tool renders
them (see docs/media.md, "Looking at the board").
"""

import os

import numpy as np
from PIL import Image

from . import common
from .layout import COLOUR_NAMES as COLOURS


def load_pictures(media_dir, names):
    """Media pictures by name (without .png), magenta shown transparent."""
    pics = {}
    for name in names:
        img = Image.open(os.path.join(media_dir, name + ".png"))
        img.load()
        pics[name] = common.as_review_rgba(img.convert("RGB"))
    return pics


# Colour-vision simulations (linear RGB), to check that crates and gates
# stay apart for players with protanopia, deuteranopia or tritanopia.
CVD = {
    "protanopia": [[0.152286, 1.052583, -0.204868], [0.114503, 0.786281, 0.099216],
                   [-0.003882, -0.048116, 1.051998]],
    "deuteranopia": [[0.367322, 0.860646, -0.227968], [0.280085, 0.672501, 0.047413],
                     [-0.011820, 0.042940, 0.968881]],
    "tritanopia": [[1.255528, -0.076749, -0.178779], [-0.078411, 0.930809, 0.147602],
                   [0.004733, 0.691367, 0.303900]],
    "grey": [[0.2126, 0.7152, 0.0722]] * 3,
}


def simulate(img, matrix):
    a = np.asarray(img.convert("RGB"), dtype=float) / 255.0
    lin = np.where(a <= 0.04045, a / 12.92, ((a + 0.055) / 1.055) ** 2.4)
    out = np.clip(lin @ np.array(matrix).T, 0, 1)
    srgb = np.where(out <= 0.0031308, out * 12.92, 1.055 * out ** (1 / 2.4) - 0.055)
    return Image.fromarray(np.round(srgb * 255).astype(np.uint8), "RGB")


def colour_sheet(pics):
    """Crates and gates of every colour, normal and as seen with each kind
    of colour blindness (and in grey), 3x."""
    cell_w, cell_h = 44, 60
    row = Image.new("RGBA", (cell_w * 6, cell_h), (84, 90, 104, 255))
    for i, c in enumerate(COLOURS):
        bg = pics["gate-%s-left-bg" % c]
        fg = pics["gate-%s-left-fg" % c]
        crate = pics["crate-%s" % c]
        x = i * cell_w + 2
        row.alpha_composite(bg, (x, 38 - bg.height + 10))
        row.alpha_composite(fg, (x, 38 - fg.height + 10))
        row.alpha_composite(crate, (x + 2, cell_h - crate.height))
    rows = [row.convert("RGB")] + [simulate(row, m) for m in CVD.values()]
    sheet = Image.new("RGB", (row.width, row.height * len(rows)), (0, 0, 0))
    for j, r in enumerate(rows):
        sheet.paste(r, (0, j * row.height))
    return sheet.resize((sheet.width * 3, sheet.height * 3), Image.NEAREST)


def write(media_dir, review_dir):
    names = [name % c for c in COLOURS
             for name in ("gate-%s-left-bg", "gate-%s-left-fg", "crate-%s")]
    common.ensure_dir(review_dir)
    colour_sheet(load_pictures(media_dir, names)).save(os.path.join(review_dir, "board_colours.png"))
