"""Drawing helpers for the interface pictures: panels, the floor lattice,
hazard stripes, bolts, the logo, and a small board compositor that places the
game's own board pieces exactly as the game does."""

import os

import numpy as np
from PIL import Image, ImageDraw

from . import common
from . import font
from . import layout


P = common.PALETTE


# --- plain shapes ----------------------------------------------------------

def panel(img, box, fill, light=None, dark=None, outline=P["ink"]):
    """A bevelled metal plate: ink rim, lit top-left edge, shaded bottom-right."""
    x0, y0, x1, y1 = box
    d = ImageDraw.Draw(img)
    light = light or common.shade(fill, 1.35)
    dark = dark or common.shade(fill, 0.7)
    d.rectangle(box, fill=outline)
    d.rectangle((x0 + 1, y0 + 1, x1 - 1, y1 - 1), fill=fill)
    d.line((x0 + 1, y0 + 1, x1 - 1, y0 + 1), fill=light)
    d.line((x0 + 1, y0 + 1, x0 + 1, y1 - 1), fill=light)
    d.line((x0 + 1, y1 - 1, x1 - 1, y1 - 1), fill=dark)
    d.line((x1 - 1, y0 + 2, x1 - 1, y1 - 1), fill=dark)


def rivets(img, box, colour, inset=3):
    x0, y0, x1, y1 = box
    for x, y in ((x0 + inset, y0 + inset), (x1 - inset, y0 + inset),
                 (x0 + inset, y1 - inset), (x1 - inset, y1 - inset)):
        img.putpixel((x, y), colour)


def lattice(img, colour, box=None, ox=0, oy=0):
    """Isometric floor grid: diamonds 40 wide and 20 high, 2:1 pixel lines."""
    a = np.asarray(img).copy()
    h, w = a.shape[:2]
    x0, y0, x1, y1 = box or (0, 0, w - 1, h - 1)
    ys, xs = np.mgrid[0:h, 0:w]
    u = (ys - oy) * 2 + (xs - ox)   # constant along lines going down-left
    v = (ys - oy) * 2 - (xs - ox)   # constant along lines going down-right
    on = ((u % 40) <= 1) | ((v % 40) == 0) | ((v % 40) == 39)
    inside = (xs >= x0) & (xs <= x1) & (ys >= y0) & (ys <= y1)
    a[on & inside] = colour
    img.paste(Image.fromarray(a, img.mode))


def hazard_stripes(img, box, c0=P["hazard"], c1=P["ink"], period=8):
    x0, y0, x1, y1 = box
    a = np.asarray(img).copy()
    ys, xs = np.mgrid[y0:y1 + 1, x0:x1 + 1]
    band = ((xs + ys) // (period // 2)) % 2 == 0
    region = a[y0:y1 + 1, x0:x1 + 1]
    region[band] = c0
    region[~band] = c1
    img.paste(Image.fromarray(a, img.mode))


def bolt_points(x, y, s):
    """A lightning bolt whose top-left is near (x, y), s pixels per unit."""
    pts = [(5, 0), (11, 0), (8, 6), (12, 6), (3, 17), (5, 9), (1, 9)]
    return [(x + px * s, y + py * s) for px, py in pts]


def bolt(img, x, y, s, fill=P["hazard"], outline=P["ink"], light=None):
    d = ImageDraw.Draw(img)
    pts = bolt_points(x, y, s)
    d.polygon(pts, fill=fill, outline=outline)
    if light:
        d.line([pts[0], pts[-1]], fill=light)


def ellipse_ring(draw, cx, cy, rx, ry, colour, width=1):
    draw.ellipse((cx - rx, cy - ry, cx + rx, cy + ry), outline=colour, width=width)


def iso_cube(img, cx, top_y, w, h, top, left, right, outline=P["ink"]):
    """An isometric box: w wide, top face w x w/2, sides h tall.  Top corner
    of the top face at (cx, top_y)."""
    d = ImageDraw.Draw(img)
    hw, q = w // 2, w // 4
    top_face = [(cx, top_y), (cx + hw, top_y + q), (cx, top_y + 2 * q), (cx - hw, top_y + q)]
    left_face = [(cx - hw, top_y + q), (cx, top_y + 2 * q), (cx, top_y + 2 * q + h),
                 (cx - hw, top_y + q + h)]
    right_face = [(cx, top_y + 2 * q), (cx + hw, top_y + q), (cx + hw, top_y + q + h),
                  (cx, top_y + 2 * q + h)]
    d.polygon(left_face, fill=left, outline=outline)
    d.polygon(right_face, fill=right, outline=outline)
    d.polygon(top_face, fill=top, outline=outline)
    return top_face, left_face, right_face


# --- text in picture form ---------------------------------------------------

def big_word_mask(text, size="large", scale=2, gap=2):
    """Ink of a word from the game face, enlarged by a whole factor."""
    parts = []
    for i, ch in enumerate(text):
        ink = font.glyph_ink(ch, size)
        ink = np.kron(ink, np.ones((scale, scale), dtype=bool))
        parts.append(ink)
        if i < len(text) - 1:
            parts.append(np.zeros((ink.shape[0], gap * scale), dtype=bool))
    return np.concatenate(parts, axis=1)


def banded_fill(mask, colours):
    """RGB array colouring a mask in horizontal bands top to bottom."""
    h, w = mask.shape
    rows = np.nonzero(mask.any(axis=1))[0]
    out = np.zeros((h, w, 3), dtype=np.uint8)
    if not len(rows):
        return out
    top, bottom = rows.min(), rows.max()
    span = bottom - top + 1
    for y in range(h):
        t = min(max((y - top) / span, 0), 0.999)
        out[y, :] = colours[int(t * len(colours))]
    return out


def styled_word(text, colours, outline=3, shadow=3, size="large", scale=2,
                shadow_colour=P["ink"], outline_colour=P["ink"], gap=2):
    """RGBA picture of a word: banded fill, thick outline, drop shadow."""
    mask = big_word_mask(text, size, scale, gap)
    pad = outline + shadow
    m = np.pad(mask, pad)
    rim = font.dilate(m, outline)
    shadow_m = np.zeros_like(rim)
    shadow_m[shadow:, shadow:] = rim[:-shadow, :-shadow]
    h, w = m.shape
    rgba = np.zeros((h, w, 4), dtype=np.uint8)
    rgba[shadow_m] = shadow_colour + (255,)
    rgba[rim] = outline_colour + (255,)
    fill = banded_fill(m, colours)
    rgba[m, :3] = fill[m]
    rgba[m, 3] = 255
    # A one-pixel highlight along the top edge of every stroke.
    top_edge = m & ~np.roll(m, 1, axis=0)
    rgba[top_edge, :3] = np.minimum(fill[top_edge].astype(int) + 50, 255)
    return Image.fromarray(rgba, "RGBA")


# --- board pieces -------------------------------------------------------------

class PieceBox:
    """Loads the board pieces the board generator wrote into media/, by the
    game's picture keys."""

    def __init__(self, media_dir):
        self.media_dir = media_dir
        self.cache = {}

    def file_for(self, key):
        parts = key.split()
        kind = parts[0]
        if kind == "conveyor":
            if parts[1] in ("02", "13"):
                rest = "_".join(parts[2:])
                return "conveyor_dir_%s%s.png" % (parts[1], "_" + rest if rest else "")
            return "conveyor_dir_%s_%s.png" % (parts[1], "_".join(parts[2:]))
        if kind == "crate":
            return "crate-%s.png" % parts[1]
        if kind == "gate":
            if parts[1] == "bg":
                side, colour, half = parts[2], parts[3], "bg"
            else:
                side, colour, half = parts[1], parts[2], "fg"
            return "gate-%s-%s-%s.png" % (colour, "right" if side == "0" else "left", half)
        if kind == "truck":
            return "truck_dir%s.png" % parts[1]
        if kind == "switch" and parts[1] == "exit":
            return "switch_exit_%s_%s.png" % (parts[2], parts[3])
        if key == "switch cursor":
            return "switch_cursor.png"
        if key == "life shadow":
            return "life_shadow.png"
        if key in ("star", "life"):
            return "%s.png" % key
        raise KeyError(key)

    def get(self, key):
        if key not in self.cache:
            path = os.path.join(self.media_dir, self.file_for(key))
            if not os.path.exists(path):
                raise FileNotFoundError("%s is missing: the board pieces are made first" % path)
            img = Image.open(path)
            img.load()
            self.cache[key] = img.convert("RGBA") if img.mode == "RGBA" \
                else common.as_review_rgba(img.convert("RGB"))
        return self.cache[key]


class BoardScene:
    """A few board objects placed and ordered the way the game does it.

    Objects are (kind, key, x, y, direction) in board tiles; the whole board
    can be shifted on the picture by (dx, dy) pixels.
    """

    def __init__(self, pieces, dx=0, dy=0):
        self.pieces = pieces
        self.dx, self.dy = dx, dy
        self.objects = []
        self.cursor = None

    def add(self, kind, key, x, y, direction, arrow=None):
        self.objects.append((kind, key, float(x), float(y), direction, arrow))

    def conveyor(self, key, x, y, direction=0):
        self.add("conveyor", key, x, y, direction)

    def switch(self, x, y, direction, state, lit=True):
        """A switch as the game shows it: the curve of its state, lit or
        plain, and over it the arrow on the side it sends crates out by."""
        turn = layout.switch_turn_picture(direction, state)
        arrow = "switch exit %d %d" % (turn, layout.switch_exit(direction, state))
        self.add("conveyor", "conveyor %d turn%s" % (turn, " high" if lit else ""), x, y, direction, arrow)

    def select(self, x, y):
        """The key cursor's frame on the switch at (x, y), over the whole board."""
        self.cursor = (float(x), float(y))

    def crate(self, colour, x, y, direction=0):
        self.add("crate", "crate " + colour, x, y, direction)

    def gate(self, colour, x, y, side):
        """A gate as the game builds it: background half, belt, front half."""
        self.add("gate bg", "gate bg %d %s" % (side, colour), x, y, side)
        self.add("conveyor", "conveyor 02" if side == 0 else "conveyor 13", x, y, side)
        self.add("gate", "gate %d %s" % (side, colour), x, y, side)

    def truck(self, x, y, direction):
        self.add("truck", "truck %d" % direction, x, y, direction)

    def screen_point(self, x, y):
        sx, sy = layout.board_to_screen(x, y)
        return sx + self.dx, sy + self.dy

    def draw(self, img):
        # A stable sort keeps equal keys in the order they were added, as the
        # game's insertion pass does.
        def order(obj):
            kind, _, x, y, _, _ = obj
            return layout.draw_order_key(kind, x, y)

        for kind, key, x, y, direction, arrow in sorted(self.objects, key=order):
            pic = self.pieces.get(key)
            sx, sy = layout.piece_place(kind, direction, x, y)
            self.paste(img, pic, sx, sy, layout.piece_centre(kind, direction, pic.width, pic.height))
            if arrow is not None:
                pic = self.pieces.get(arrow)
                self.paste(img, pic, sx, sy, layout.exit_arrow_centre(pic.width, pic.height))
        if self.cursor is not None:
            pic = self.pieces.get("switch cursor")
            sx, sy = layout.board_to_screen(*self.cursor)
            self.paste(img, pic, sx, sy, layout.cursor_centre(pic.width, pic.height))

    def paste(self, img, pic, sx, sy, centre):
        cx, cy = centre
        common.paste_rgba(img, pic, int(round(sx + self.dx - cx)), int(round(sy + self.dy - cy)))


def slab(img, scene, x0, x1, y0, y1, depth=6):
    """A raised rectangle of floor cells, from board x0..x1 and y0..y1."""
    d = ImageDraw.Draw(img)
    corners = [scene.screen_point(x0 - 0.5, y0 - 0.5), scene.screen_point(x1 - 0.5, y0 - 0.5),
               scene.screen_point(x1 - 0.5, y1 - 0.5), scene.screen_point(x0 - 0.5, y1 - 0.5)]
    # corners: left, far, right, near; only the two near sides show their depth.
    left, right, bottom = corners[0], corners[2], corners[3]
    d.polygon([right, bottom, (bottom[0], bottom[1] + depth), (right[0], right[1] + depth)],
              fill=P["steel_1"], outline=P["ink"])
    d.polygon([bottom, left, (left[0], left[1] + depth), (bottom[0], bottom[1] + depth)],
              fill=P["steel_0"], outline=P["ink"])
    d.polygon(corners, fill=(52, 62, 90), outline=P["ink"])
    for i in range(x0, x1 + 1):
        d.line([scene.screen_point(i - 0.5, y0 - 0.5), scene.screen_point(i - 0.5, y1 - 0.5)],
               fill=(62, 74, 104))
    for j in range(y0, y1 + 1):
        d.line([scene.screen_point(x0 - 0.5, j - 0.5), scene.screen_point(x1 - 0.5, j - 0.5)],
               fill=(62, 74, 104))
    d.polygon(corners, outline=P["ink"])

