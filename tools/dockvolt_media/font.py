"""The game's bitmap font: 42 glyphs in three sizes, plus a text painter.

Glyph shapes come from Terminus Font (Debian package fonts-terminus-otb,
SIL Open Font License 1.1), bold face, rendered at its own bitmap sizes with
antialiasing off.  We crop every glyph to its ink, give it a light fill with a
dark outline and write it as a colour-keyed picture.

How the game lays glyphs out: each glyph picture is drawn with its top-left
corner at the pen, then the pen advances by the picture width minus the
size's overlap (small 1, medium 2, large 3).  We make the outline exactly as
thick as the overlap, so the right outline of one glyph lands on the left
outline of the next and letters stand one outline apart.

Run alone:  /usr/bin/python3 -m tools.dockvolt_media font
"""

import os

import numpy as np
from PIL import Image, ImageDraw, ImageFont

from . import common
from .layout import GLYPH_OVERLAP

FONT_PACKAGE = "fonts-terminus-otb"
FONT_FILE = "/usr/share/fonts/opentype/terminus/terminus-bold.otb"
FONT_NAME = "Terminus Font (bold)"

# size name -> (bitmap strike of the face in pixels, advance of a space); the
# outline is as wide as the game's overlap of the size (GLYPH_OVERLAP)
SIZES = {
    "small": (16, 5),
    "medium": (18, 6),
    "large": (28, 8),
}
SIZE_ORDER = ["small", "medium", "large"]

# The glyphs the game loads, in its load order, with their file name parts.
GLYPHS = ([(str(d), str(d)) for d in range(10)]
          + [(chr(c), chr(c)) for c in range(ord("A"), ord("Z") + 1)]
          + [(" ", "space"), ("/", "slash"), (".", "dot"), (",", "comma"),
             (":", "colon"), (";", "semicolon"), ("-", "dash"), ('"', "quote")])
GLYPH_CHARS = "".join(c for c, _ in GLYPHS)

TEXT_FILL = (common.PALETTE["paper"], common.PALETTE["paper_shade"])
TEXT_OUTLINE = common.PALETTE["ink"]

_face_cache = {}
_mask_cache = {}
_box_cache = {}
_glyph_cache = {}


def _face(size):
    strike = SIZES[size][0]
    if strike not in _face_cache:
        _face_cache[strike] = ImageFont.truetype(FONT_FILE, strike)
    return _face_cache[strike]


def _raw_mask(ch, size):
    """Ink of one character as a boolean array on a generous canvas."""
    key = (ch, size)
    if key not in _mask_cache:
        strike = SIZES[size][0]
        canvas = Image.new("L", (strike * 3, strike * 3), 0)
        draw = ImageDraw.Draw(canvas)
        draw.fontmode = "1"  # no antialiasing
        draw.text((strike, strike), ch, font=_face(size), fill=255)
        _mask_cache[key] = np.asarray(canvas) > 127
    return _mask_cache[key]


def _line_box(size):
    """Rows shared by all 42 glyphs of a size: (top, bottom) inclusive."""
    if size not in _box_cache:
        rows = []
        for ch in GLYPH_CHARS:
            m = _raw_mask(ch, size)
            ys = np.nonzero(m.any(axis=1))[0]
            if len(ys):
                rows += [ys.min(), ys.max()]
        _box_cache[size] = (min(rows), max(rows))
    return _box_cache[size]


def _digit_width(size):
    widths = []
    for d in "0123456789":
        xs = np.nonzero(_raw_mask(d, size).any(axis=0))[0]
        widths.append(xs.max() - xs.min() + 1)
    return max(widths)


def glyph_ink(ch, size):
    """Boolean ink of a glyph cropped to the line box and its own width.

    Digits share one width so that numbers line up in columns.
    """
    top, bottom = _line_box(size)
    m = _raw_mask(ch, size)[top:bottom + 1]
    if ch == " ":
        return np.zeros((m.shape[0], SIZES[size][1]), dtype=bool)
    xs = np.nonzero(m.any(axis=0))[0]
    if len(xs) == 0:
        return np.zeros((m.shape[0], SIZES[size][1]), dtype=bool)
    ink = m[:, xs.min():xs.max() + 1]
    if ch.isdigit():
        w = _digit_width(size)
        pad = w - ink.shape[1]
        ink = np.pad(ink, ((0, 0), (pad // 2, pad - pad // 2)))
    return ink


def dilate(mask, radius):
    """Grow a boolean mask by a rounded brush of the given radius."""
    out = mask.copy()
    h, w = mask.shape
    for dy in range(-radius, radius + 1):
        for dx in range(-radius, radius + 1):
            if dx * dx + dy * dy > radius * radius + 1:
                continue
            shifted = np.zeros_like(mask)
            ys0, ys1 = max(0, dy), h + min(0, dy)
            xs0, xs1 = max(0, dx), w + min(0, dx)
            shifted[ys0:ys1, xs0:xs1] = mask[ys0 - dy:ys1 - dy, xs0 - dx:xs1 - dx]
            out |= shifted
    return out


def outlined(ink, outline, fill=TEXT_FILL, outline_colour=TEXT_OUTLINE):
    """Colour an ink mask: light fill (top colour, lower colour) and dark rim.

    Returns an RGBA picture padded by `outline` pixels on every side.
    """
    padded = np.pad(ink, outline)
    rim = dilate(padded, outline) & ~padded
    h, w = padded.shape
    rgba = np.zeros((h, w, 4), dtype=np.uint8)
    rgba[rim] = outline_colour + (255,)
    top_c, low_c = fill
    split = outline + int(round(ink.shape[0] * 0.55))
    for y in range(h):
        colour = top_c if y < split else low_c
        row = padded[y]
        rgba[y, row] = colour + (255,)
    return Image.fromarray(rgba, "RGBA")


def glyph(ch, size, fill=TEXT_FILL, outline_colour=TEXT_OUTLINE):
    """The picture of one glyph (RGBA; transparent where the game sees magenta)."""
    key = (ch, size, fill, outline_colour)
    if key not in _glyph_cache:
        t = GLYPH_OVERLAP[size]
        _glyph_cache[key] = outlined(glyph_ink(ch, size), t, fill, outline_colour)
    return _glyph_cache[key]


def overlap(size):
    return GLYPH_OVERLAP[size]


def text_width(text, size):
    """Advance width of a line, counted the way the game counts it."""
    return sum(glyph(ch, size).width - overlap(size) for ch in text.upper())


def text_height(size):
    return glyph("A", size).height


def draw_text(img, text, x, y, size, fill=TEXT_FILL, outline_colour=TEXT_OUTLINE):
    """Paint a line of text onto img (RGB or RGBA) with its top-left at (x, y).

    Lower-case letters are shown as capitals, as in the game.  Characters
    beyond the game's 42 glyphs are drawn from the same face, so pictures may
    use a few extra signs ("!", "+", "?").
    """
    pen = 0
    for ch in text.upper():
        g = glyph(ch, size, fill, outline_colour)
        if img.mode == "RGBA":
            common.paste_rgba(img, g, x + pen, y)
        else:
            common.paste_keyed(img, g, (x + pen, y))
        pen += g.width - overlap(size)
    return pen


def draw_text_centred(img, text, cx, y, size, **kw):
    return draw_text(img, text, int(cx - text_width(text, size) / 2), y, size, **kw)


def glyph_file_picture(ch, size):
    """The colour-keyed RGB picture the game loads for one glyph."""
    return common.keyed_from_rgba(glyph(ch, size))


def generate(media_dir):
    for size in SIZE_ORDER:
        for ch, name in GLYPHS:
            pic = glyph_file_picture(ch, size)
            common.save_keyed(pic, os.path.join(media_dir, "font_%s_%s.png" % (name, size)))

