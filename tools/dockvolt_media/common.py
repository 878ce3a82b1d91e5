"""Picture helpers shared by the Dockvolt media generators.

Everything here is deterministic: no clocks, no unseeded randomness, and PNG
files are written without any metadata chunk that could vary between runs.

Two kinds of pictures exist in the game:
- colour-keyed pictures (loaded with keepFormat false): RGB, every pixel either
  exactly MAGENTA (transparent) or an opaque colour well away from magenta;
- alpha pictures (keepFormat true): RGBA with soft alpha allowed.
"""

import os

import numpy as np
from PIL import Image

MAGENTA = (255, 0, 255)
# Opaque pixels of a colour-keyed picture must stay at least this far from
# magenta (euclidean distance in RGB) so that no 16-bit rounding can turn
# them into the key colour.
KEY_MIN_DISTANCE = 60

# The house palette.  Dark steel blues for the factory, warm safety yellow and
# an electric cyan for "volt".  Keep to colours that survive RGB565 well.
PALETTE = {
    "ink": (14, 17, 30),          # outlines, darkest shadow
    "night": (22, 27, 44),        # deepest background
    "steel_0": (32, 40, 62),
    "steel_1": (44, 55, 82),
    "steel_2": (62, 76, 108),
    "steel_3": (88, 104, 140),
    "steel_4": (124, 140, 172),
    "steel_5": (176, 188, 212),
    "paper": (246, 242, 228),     # text fill
    "paper_shade": (206, 212, 226),
    "volt": (84, 220, 255),       # electric cyan
    "volt_dark": (30, 130, 190),
    "volt_light": (190, 246, 255),
    "hazard": (255, 200, 40),     # safety yellow
    "hazard_dark": (196, 128, 16),
    "hazard_light": (255, 236, 140),
    "alarm": (232, 64, 52),       # red for danger / quit
    "alarm_dark": (140, 28, 30),
    "alarm_light": (255, 150, 120),
    "go": (88, 208, 96),          # green for success
    "go_dark": (32, 120, 56),
    "go_light": (180, 250, 170),
}


def ensure_dir(path):
    os.makedirs(path, exist_ok=True)


def as_picture(img):
    """A PIL picture of a picture or of an RGB / RGBA array."""
    if isinstance(img, np.ndarray):
        return Image.fromarray(img.astype(np.uint8), "RGBA" if img.shape[-1] == 4 else "RGB")
    return img


def colour_key_problems(img):
    """Return a list of text problems with a colour-keyed picture (empty = fine)."""
    img = as_picture(img)
    problems = []
    if img.mode != "RGB":
        problems.append("mode is %s, not RGB" % img.mode)
        return problems
    a = np.asarray(img, dtype=np.int32)
    is_key = (a[:, :, 0] == 255) & (a[:, :, 1] == 0) & (a[:, :, 2] == 255)
    d2 = ((a[:, :, 0] - 255) ** 2 + a[:, :, 1] ** 2 + (a[:, :, 2] - 255) ** 2)
    near = (~is_key) & (d2 < KEY_MIN_DISTANCE ** 2)
    if near.any():
        ys, xs = np.nonzero(near)
        problems.append("%d pixels near magenta, first at (%d, %d) = %s" % (
            len(xs), xs[0], ys[0], tuple(a[ys[0], xs[0]])))
    return problems


def check_colour_key(img, name="picture"):
    problems = colour_key_problems(img)
    if problems:
        raise ValueError("%s breaks the colour-key rule: %s" % (name, "; ".join(problems)))


def keyed_from_rgba(rgba, threshold=128):
    """Flatten an RGBA picture to a colour-keyed RGB picture.

    Pixels with alpha below the threshold become magenta, the rest become fully
    opaque with their own colour.  Opaque pixels that happen to lie near
    magenta are pulled away from it, so the result always passes the check.
    """
    rgba = rgba.convert("RGBA")
    a = np.asarray(rgba, dtype=np.int32).copy()
    rgb = a[:, :, :3]
    d2 = (rgb[:, :, 0] - 255) ** 2 + rgb[:, :, 1] ** 2 + (rgb[:, :, 2] - 255) ** 2
    near = d2 < KEY_MIN_DISTANCE ** 2
    # Pull near-magenta colours towards a dull violet that reads the same.
    rgb[near, 0] = rgb[near, 0] * 2 // 3
    rgb[near, 2] = rgb[near, 2] * 2 // 3
    rgb[near, 1] = np.maximum(rgb[near, 1], 40)
    transparent = a[:, :, 3] < threshold
    rgb[transparent] = MAGENTA
    return Image.fromarray(rgb.astype(np.uint8), "RGB")


def opaque_mask(img):
    """Mask (mode 'L') of the visible pixels of a colour-keyed or RGBA picture."""
    if img.mode == "RGBA":
        return img.getchannel("A")
    a = np.asarray(img.convert("RGB"), dtype=np.int32)
    key = (a[:, :, 0] == 255) & (a[:, :, 1] == 0) & (a[:, :, 2] == 255)
    return Image.fromarray(np.where(key, 0, 255).astype(np.uint8), "L")


def paste_keyed(dst, src, xy):
    """Paste a colour-keyed (or RGBA) picture onto dst at top-left xy."""
    pos = (int(xy[0]), int(xy[1]))
    if src.mode == "RGBA" and dst.mode == "RGBA":
        dst.alpha_composite(src, pos)
    elif src.mode == "RGBA":
        dst.paste(src.convert(dst.mode), pos, src.getchannel("A"))
    else:
        dst.paste(src.convert(dst.mode), pos, opaque_mask(src))


def paste_rgba(dst, src, x, y):
    """Paste an RGBA picture at any position (also partly outside)."""
    pos = (int(x), int(y))
    if dst.mode == "RGBA":
        layer = Image.new("RGBA", dst.size, (0, 0, 0, 0))
        layer.paste(src, pos)
        dst.alpha_composite(layer)
    else:
        dst.paste(src.convert("RGB"), pos, src.getchannel("A"))


def save_png(img, path):
    """Write a PNG deterministically: no metadata chunks, fixed compression."""
    ensure_dir(os.path.dirname(path) or ".")
    img = as_picture(img).copy()
    img.info = {}
    img.save(path, format="PNG", optimize=False, compress_level=9)


def palette_picture(img):
    """The same RGB picture with a palette, or None when it has more than 256 colours.

    The palette holds the picture's colours in sorted order, so the same picture
    always gives the same file.  A palette PNG stores a byte (or less) a pixel
    instead of three, which the game decodes and converts in a fraction of the
    time.
    """
    a = np.asarray(img.convert("RGB"), dtype=np.uint32)
    packed = (a[:, :, 0] << 16) | (a[:, :, 1] << 8) | a[:, :, 2]
    colours, index = np.unique(packed.reshape(-1), return_inverse=True)
    if len(colours) > 256:
        return None
    pic = Image.fromarray(index.reshape(packed.shape).astype(np.uint8), "P")
    palette = np.stack([colours >> 16, (colours >> 8) & 255, colours & 255], axis=1).astype(np.uint8)
    pic.putpalette(palette.reshape(-1).tolist())
    return pic


def save_keyed(img, path):
    """Check the colour-key rule, then write the picture as a PNG: with a palette
    when its colours fit in one (checked to give back every pixel), else RGB."""
    img = as_picture(img)
    if img.mode != "RGB":
        img = img.convert("RGB")
    check_colour_key(img, os.path.basename(path))
    pic = palette_picture(img)
    if pic is None:
        save_png(img, path)
        return
    save_png(pic, path)
    with Image.open(path) as written:
        if not np.array_equal(np.asarray(written.convert("RGB")), np.asarray(img)):
            raise ValueError("%s: the palette picture differs from the picture" % os.path.basename(path))


def save_rgba(img, path):
    save_png(as_picture(img).convert("RGBA"), path)


def quantize_565(img):
    """What the 16-bit screen makes of a picture (for review sheets)."""
    mode = img.mode
    a = np.asarray(img.convert("RGBA"), dtype=np.uint8).copy()
    a[:, :, 0] &= 0xF8
    a[:, :, 1] &= 0xFC
    a[:, :, 2] &= 0xF8
    out = Image.fromarray(a, "RGBA")
    return out if mode == "RGBA" else out.convert(mode)


def checkerboard(w, h, cell=8, c0=(96, 96, 104), c1=(136, 136, 148)):
    a = np.zeros((h, w, 3), dtype=np.uint8)
    ys, xs = np.mgrid[0:h, 0:w]
    odd = ((xs // cell) + (ys // cell)) % 2 == 1
    a[:] = c0
    a[odd] = c1
    return Image.fromarray(a, "RGB")


def as_review_rgba(img):
    """RGBA view of any media picture: magenta of RGB pictures shown transparent."""
    if img.mode == "RGBA":
        return img
    rgb = img.convert("RGB")
    out = rgb.convert("RGBA")
    out.putalpha(opaque_mask(rgb))
    return out


def upscale(img, factor):
    return img.resize((img.width * factor, img.height * factor), Image.NEAREST)


def shade(c, f):
    """Scale a colour's brightness by f (f < 1 darker, f > 1 lighter)."""
    if f <= 1:
        return tuple(int(round(v * f)) for v in c)
    return tuple(int(round(v + (255 - v) * (f - 1))) for v in c)

