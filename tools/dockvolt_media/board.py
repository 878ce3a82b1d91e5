"""Board art of Dockvolt: belts, switches, crates, gates, trucks, the level
floor, the score star and the life icons.

Everything is drawn by code from solids in board space (board_render.py),
so every piece sits on its 40 x 20 diamond cell the way the game places it:

- a piece's centre point is (20, h - 10) for directions 0 and 3 and
  (w - 20, h - 10) otherwise, and lands on the screen point of its cell;
  trucks of direction 0 use (40, h - 20);
- crates are drawn 5 pixels above their cell point;
- belts cross every cell side at its middle, at the same width and height,
  so all straight pieces, junctions and curves join without a seam
  (check_joins refuses a belt piece that misses one of its sides or pokes
  into another).

Belts carry slats rather than arrows: the game shows one picture for both
directions of an axis ("02" serves belts running either way, and each curve
is ridden both ways), so an arrow would point backwards on half the board;
the moving crates show the way.  The plain curves are the fixed bends and
also what a switch shows in the dark phase of the key cursor's blink; the
lit turntables ("high") mark the switches.

A switch must show which way a crate leaves it, but each lit curve serves two
switch states with opposite flow (curve k is a switch of direction k set to
turn left, or of direction k - 1 set to turn right), so the curve's picture
carries no arrow.  The curve is lit from side to side and both sides it does
not reach carry a red stop block: one of them is always the exit not taken,
the other the side straight ahead (check_switches refuses a switch that
lights or bars the wrong sides).  The arrow is a picture of its own for each
curve and way out, which the game draws over the switch (check_arrows
refuses one that does not point out), and so is the key cursor's frame.

Run alone:  /usr/bin/python3 -m tools.dockvolt_media board
"""

import os

import numpy as np

from . import board_render as br
from . import board_review
from . import common
from .common import MAGENTA, shade as scale
from .layout import COLOUR_NAMES, DIRECTION_STEP as DIR_VEC
from . import layout

# Crate and gate colours.  They differ in brightness as well as in hue
# (yellow lightest, purple darkest) and each carries its own symbol, so the
# six stay apart for players who see colours differently.
CRATE_COLOURS = {
    "yellow": (250, 220, 70),
    "orange": (250, 158, 44),
    "green": (46, 166, 72),
    "red": (220, 44, 36),
    "blue": (40, 78, 206),
    "purple": (84, 30, 118),
}
SYMBOLS = {
    "blue": "circle",
    "green": "triangle",
    "orange": "square",
    "purple": "diamond",
    "red": "cross",
    "yellow": "star",
}
INK = (16, 18, 28)
PAPER = (248, 244, 230)

# Symbols are stamped upright on crate lids and gate signs: 7 x 7 pixels.
SYMBOL_BITMAPS = {
    "circle": ["..###..",
               ".#####.",
               "#######",
               "#######",
               "#######",
               ".#####.",
               "..###.."],
    "triangle": ["...#...",
                 "...#...",
                 "..###..",
                 "..###..",
                 ".#####.",
                 ".#####.",
                 "#######"],
    "square": ["#######",
               "#######",
               "##...##",
               "##...##",
               "##...##",
               "#######",
               "#######"],
    "diamond": ["...#...",
                "..###..",
                ".#####.",
                "#######",
                ".#####.",
                "..###..",
                "...#..."],
    "cross": ["##...##",
              "###.###",
              ".#####.",
              "..###..",
              ".#####.",
              "###.###",
              "##...##"],
    "star": ["...#...",
             "..###..",
             "#######",
             ".#####.",
             "..###..",
             ".##.##.",
             "##...##"],
}

# Factory palette (steel blues with safety yellow and an electric cyan).
STEEL = {
    0: (30, 36, 54),
    1: (44, 52, 74),
    2: (62, 72, 98),
    3: (90, 102, 130),
    4: (128, 140, 166),
    5: (176, 186, 206),
}
FLOOR = (82, 88, 102)
BELT = (40, 44, 56)
BELT_SLAT = (86, 94, 112)
RAIL = (150, 160, 182)
HAZARD = (246, 196, 44)
VOLT = (84, 220, 255)
VOLT_LIGHT = (200, 248, 255)

# Belt cross-section, in tiles from the belt's middle line, and heights.
BELT_HALF = 0.17
RAIL_OUT = 0.26
BELT_Z = 3.0
RAIL_Z = 4.0
SLAT_PERIOD = 0.25
SLAT_HALF = 0.025

# ------------------------------------------------------------ small tools

def rgb(c):
    return np.array(c, dtype=float)


def luminance(c):
    return 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2]


def symbol_ink(colour):
    """Dark symbols on light colours, light symbols on dark ones."""
    return INK if luminance(colour) > 120 else PAPER


def stamp(arr, mask, bitmap, x0, y0, colour, halo=None):
    """Stamp a symbol bitmap with its top-left at (x0, y0); optional halo."""
    rows = len(bitmap)
    cols = len(bitmap[0])
    if halo is not None:
        for j in range(rows):
            for i in range(cols):
                if bitmap[j][i] != "#":
                    continue
                for dj, di in ((-1, 0), (1, 0), (0, -1), (0, 1)):
                    jj, ii = j + dj, i + di
                    inside = 0 <= jj < rows and 0 <= ii < cols and bitmap[jj][ii] == "#"
                    if not inside:
                        arr[y0 + jj, x0 + ii] = halo
                        mask[y0 + jj, x0 + ii] = True
    for j in range(rows):
        for i in range(cols):
            if bitmap[j][i] == "#":
                arr[y0 + j, x0 + i] = colour
                mask[y0 + j, x0 + i] = True


def local_to_board(frame_kind):
    """Map a piece's local frame (a along its travel, b across it, towards
    the side the viewer sees) to board (u, v).  Kind 0 travels +u and shows
    its +v side; kind 1 travels -v and shows its -u side (the mirror image
    on screen)."""
    if frame_kind == 0:
        return lambda a, b: (a, b)
    return lambda a, b: (-b, -a)


def rect_ab(kind, a0, a1, b0, b1):
    """An axis-aligned rectangle given in a piece's local frame."""
    f = local_to_board(kind)
    u0, v0 = f(a0, b0)
    u1, v1 = f(a1, b1)
    return br.sd_rect(min(u0, u1), max(u0, u1), min(v0, v1), max(v0, v1))


def ab_of(kind, u, v):
    """Inverse of local_to_board."""
    if kind == 0:
        return u, v
    return -v, -u


# ---------------------------------------------------------------- belts

def _slat(s):
    """Slats across a belt at every quarter tile, centred between cell sides."""
    d = np.abs(np.mod(s, SLAT_PERIOD) - SLAT_PERIOD / 2)
    return d < SLAT_HALF


def strip(direction_axis, lo=-np.inf, hi=np.inf, half=BELT_HALF):
    """A belt band through the cell centre along axis 'u' or 'v', limited to
    lo..hi along the axis (a branch stops at the centre)."""
    if direction_axis == "u":
        return lambda u, v: np.maximum(np.abs(v) - half,
                                       np.maximum(lo - u, u - hi))
    return lambda u, v: np.maximum(np.abs(u) - half, np.maximum(lo - v, v - hi))


def turn_centre(k):
    """Corner shared by the sides k+1 and k+2 of a cell, where turn k bends."""
    a = DIR_VEC[(k + 1) % 4]
    b = DIR_VEC[(k + 2) % 4]
    return (0.5 * (a[0] + b[0]), 0.5 * (a[1] + b[1]))


class BeltLayout:
    """The belt surface of one piece: a list of bands (straight or curved)
    and a pattern function giving slats along each."""

    def __init__(self):
        self.shapes = []      # sdf functions of belt surfaces
        self.slats = []       # matching slat tests (u, v) -> bool

    def add_straight(self, axis, lo=-np.inf, hi=np.inf):
        self.shapes.append(strip(axis, lo, hi))
        if axis == "u":
            self.slats.append(lambda u, v: _slat(u))
        else:
            self.slats.append(lambda u, v: _slat(v))

    def add_turn(self, k):
        cu, cv = turn_centre(k)
        self.shapes.append(br.sd_ring(cu, cv, 0.5, BELT_HALF))
        period = (np.pi / 4) / 3  # three slats on the quarter circle

        def slats(u, v, cu=cu, cv=cv):
            ang = np.arctan2(v - cv, u - cu)
            s = 0.5 * np.mod(ang, np.pi / 2)
            d = np.abs(np.mod(s, period) - period / 2)
            return d < SLAT_HALF * 1.05
        self.slats.append(slats)

    def surface(self):
        return br.sd_union(*self.shapes)

    def colour(self, belt, slat):
        shapes, slats = self.shapes, self.slats
        belt_c, slat_c = rgb(belt), rgb(slat)

        def f(u, v, z, top):
            out = np.broadcast_to(belt_c, (len(u), 3)).copy()
            # the first band containing the point gives the slat direction
            done = np.zeros(len(u), dtype=bool)
            for shape, sl in zip(shapes, slats):
                here = ~done & (shape(u, v) < 0)
                mark = here & sl(u, v) & top
                out[mark] = slat_c
                done |= here
            # the band edges are a shade darker so the belt reads as sunk
            # between its rails
            edge = top & (self.surface()(u, v) > -0.04)
            out[edge] = out[edge] * 0.8
            return out
        return f


def rail_colour(base):
    c = rgb(base)

    def f(u, v, z, top):
        out = np.broadcast_to(c, (len(u), 3)).copy()
        return out
    return f


def belt_solids(layout, belt=BELT, slat=BELT_SLAT, rail=RAIL):
    # belts end exactly at the cell's sides: where the next cell carries the
    # belt on, its picture (drawn later) covers the end faces
    cell = br.sd_box(0, 0, 0.5, 0.5)
    surface = br.sd_intersect(layout.surface(), cell)
    rails = br.sd_intersect(br.sd_shell(layout.surface(), 0.0, RAIL_OUT - BELT_HALF), cell)
    return [
        br.Extrusion(rails, 0, RAIL_Z, rail_colour(rail), tag="rail"),
        br.Extrusion(surface, 0, BELT_Z, layout.colour(belt, slat), tag="belt"),
    ]


def conveyor_layout(name):
    """Belt layout for a conveyor picture name (without .png)."""
    lay = BeltLayout()
    parts = name.split("_")
    if parts[2] in ("02", "13"):
        axis = "u" if parts[2] == "02" else "v"
        lay.add_straight(axis)
        if len(parts) == 5 and parts[3] == "con":
            side = int(parts[4])
            du, dv = DIR_VEC[side]
            if du != 0:
                lo, hi = (0.0, np.inf) if du > 0 else (-np.inf, 0.0)
                lay.add_straight("u", lo, hi)
            else:
                lo, hi = (0.0, np.inf) if dv > 0 else (-np.inf, 0.0)
                lay.add_straight("v", lo, hi)
        elif len(parts) == 4 and parts[3] == "cross":
            lay.add_straight("v" if axis == "u" else "u")
    else:
        lay.add_turn(int(parts[2]))
    return lay


CONVEYOR_W, CONVEYOR_H = 40, 24
CONVEYOR_ANCHOR = (20, CONVEYOR_H - 10)


def render_piece(w, h, anchor, solids, clip=None, rim=("rail",)):
    frame = br.render(w, h, anchor, solids, clip)
    tags = [s.tag in rim for s in solids]
    br.lighten_top_edges(frame, tags, 1.15)
    return frame


def draw_conveyor(name):
    lay = conveyor_layout(name)
    solids = belt_solids(lay)
    frame = render_piece(CONVEYOR_W, CONVEYOR_H, CONVEYOR_ANCHOR, solids)
    return br.to_image_array(frame.rgb, frame.mask)


# ------------------------------------------------------------ turntables

TABLE_R = 0.47
# A shut side: a short red stop block in the middle of the side, just inside
# the cell.  Short, so the blocks of two neighbouring shut sides stay apart
# and never read as one arrow head.
STOP_HALF_LEN = 0.12
STOP_HALF_DEPTH = 0.055
STOP_INSET = 0.40
STOP_Z = 5.0
ALARM = (232, 64, 52)
ALARM_DARK = (120, 26, 30)
ROUTE_BELT = (60, 170, 220)


def open_sides(k):
    """The sides the curve k joins (the way in and the way out)."""
    return [(k + 1) % 4, (k + 2) % 4]


def closed_sides(k):
    """The two sides the curve k does not reach: one is the exit not taken,
    the other the side straight ahead, which no crate leaves by."""
    return [k % 4, (k + 3) % 4]


def stop_bar(side):
    du, dv = DIR_VEC[side]
    cu, cv = du * STOP_INSET, dv * STOP_INSET
    if du != 0:
        return br.sd_box(cu, cv, STOP_HALF_DEPTH, STOP_HALF_LEN)
    return br.sd_box(cu, cv, STOP_HALF_LEN, STOP_HALF_DEPTH)


def draw_switch(k):
    """A switchable conveyor in its lit state: a dark turntable with a
    hazard-striped rim carrying the curve k, lit in the game's electric cyan
    from one side to the other, and a red stop bar on each of the two sides
    it does not reach.  Whichever way a crate comes in, the lit curve is the
    only way on: the side a crate will leave by is the far end of the light,
    and the exit not taken is barred.  (The unlit state is the plain curve,
    which the cursor blinks to.)"""
    lay = BeltLayout()
    lay.add_turn(k)

    def plate_colour(u, v, z, top):
        r = np.hypot(u, v)
        ang = np.arctan2(v, u)
        out = np.broadcast_to(rgb((26, 32, 48)), (len(u), 3)).copy()
        ring = top & (r > TABLE_R - 0.08)
        out[ring] = rgb(STEEL[2])
        stripe = np.mod(np.floor(ang / (np.pi / 10)), 2) == 0
        side = ~top
        out[side & stripe] = rgb(HAZARD)
        out[side & ~stripe] = rgb(INK)
        return out

    def stop_colour(u, v, z, top):
        out = np.broadcast_to(rgb(ALARM_DARK), (len(u), 3)).copy()
        out[top] = rgb(ALARM)
        return out

    plate = br.Extrusion(br.sd_disc(0, 0, TABLE_R), 0, 2, plate_colour, tag="plate")
    stops = br.Extrusion(br.sd_union(*[stop_bar(s) for s in closed_sides(k)]),
                         0, STOP_Z, stop_colour, tag="stop")
    solids = [plate] + belt_solids(lay, belt=ROUTE_BELT, slat=VOLT_LIGHT,
                                   rail=VOLT_LIGHT) + [stops]
    frame = render_piece(CONVEYOR_W, CONVEYOR_H, CONVEYOR_ANCHOR, solids,
                         rim=("rail", "plate", "stop"))
    return br.to_image_array(frame.rgb, frame.mask)


# ------------------------------------------------------- switch overlays
# Drawn by the game over a switch, at the switch's own place.
#
# The exit arrow: each lit curve serves two flows, so the arrow cannot be in
# the curve's picture; the game draws the arrow of the curve it shows and the
# side the crate leaves by ("switch_exit_<k>_<side>.png", side one of the
# curve's two open sides).  It follows the curve on the belt's top, from the
# cell's middle to just short of the exit side, a white marking outlined in
# ink so that it reads on the lit and the plain belt alike, and in grey.
#
# The key cursor ("switch_cursor.png"): a hazard-yellow frame around the
# cell, steady, drawn over the board; unlike the hint, which only blinks the
# switches, it never looks like a switch.

ARROW_Z0 = ARROW_Z1 = BELT_Z + 0.5
ARROW_FROM = 0.28       # along the curve: 0 at the way in, 1 at the way out
ARROW_HEAD = 0.58       # where the head begins
ARROW_TIP = 0.98
ARROW_SHAFT_HALF = 0.045
ARROW_HEAD_HALF = 0.19
ARROW_LEAD_PX = 2.0     # how much nearer the exit than the way in its ink must lie
ARROW_PAPER = PAPER
CURSOR_Z = 1.0
CURSOR_BAND = (0.50, 0.58)   # a ring this far from the cell's middle
CURSOR_W, CURSOR_H = 50, 28
CURSOR_ANCHOR = (25, 14)


def curve_position(k, exit_side):
    """For the curve k ridden towards exit_side: a function (u, v) -> (s, n),
    s the share of the way along the curve (0 at the way in, 1 at the way
    out) and n the distance from the belt's middle line."""
    if exit_side not in open_sides(k):
        raise ValueError("curve %d does not reach side %d" % (k, exit_side))
    entry = open_sides(k)[0] if open_sides(k)[1] == exit_side else open_sides(k)[1]
    cu, cv = turn_centre(k)

    def angle_of(side):
        du, dv = DIR_VEC[side]
        return np.arctan2(0.5 * dv - cv, 0.5 * du - cu)

    start = angle_of(entry)
    sweep = np.mod(angle_of(exit_side) - start + np.pi, 2 * np.pi) - np.pi

    def f(u, v):
        ang = np.arctan2(v - cv, u - cu)
        turned = np.mod(ang - start + np.pi, 2 * np.pi) - np.pi
        return turned / sweep, np.hypot(u - cu, v - cv) - 0.5
    return f


def arrow_shape(k, exit_side):
    """Inside (negative) on the arrow: a shaft along the curve, then a head
    narrowing to its tip at the way out."""
    where = curve_position(k, exit_side)

    def f(u, v):
        s, n = where(u, v)
        head_half = ARROW_HEAD_HALF * (ARROW_TIP - s) / (ARROW_TIP - ARROW_HEAD)
        shaft = (s >= ARROW_FROM) & (s < ARROW_HEAD) & (np.abs(n) < ARROW_SHAFT_HALF)
        head = (s >= ARROW_HEAD) & (s <= ARROW_TIP) & (np.abs(n) < head_half)
        return np.where(shaft | head, -1.0, 1.0)
    return f


def draw_exit_arrow(k, exit_side):
    arrow = br.Extrusion(arrow_shape(k, exit_side), ARROW_Z0, ARROW_Z1, ARROW_PAPER, tag="arrow")
    frame = br.render(CONVEYOR_W, CONVEYOR_H, CONVEYOR_ANCHOR, [arrow])
    rgb, mask = br.outline(frame.rgb, frame.mask, rgb_of(INK))
    return br.to_image_array(rgb, mask)


def rgb_of(c):
    return np.array(c, dtype=float)


def draw_cursor():
    u, v = br.ground_of_pixels(CURSOR_W, CURSOR_H, (CURSOR_ANCHOR[0], CURSOR_ANCHOR[1] - CURSOR_Z))
    far = np.maximum(np.abs(u), np.abs(v))
    mask = (far >= CURSOR_BAND[0]) & (far <= CURSOR_BAND[1])
    rgb = np.zeros((CURSOR_H, CURSOR_W, 3))
    rgb[mask] = rgb_of(HAZARD)
    rgb, mask = br.outline(rgb, mask, rgb_of(INK))
    return br.to_image_array(rgb, mask)


def exit_arrow_names():
    return [("switch_exit_%d_%d.png" % (k, side), k, side) for k in range(4) for side in open_sides(k)]


# ----------------------------------------------------------------- crates

CRATE_HALF = 0.28
CRATE_BASE = RAIL_Z
CRATE_TOP = CRATE_BASE + 12
CRATE_W, CRATE_H = 40, 26
# Crates are drawn 5 pixels above their cell point: the cell point is
# therefore 5 rows below the centre (20, h - 10).
CRATE_ANCHOR = (20, CRATE_H - 5)


def draw_crate(colour_name):
    base = CRATE_COLOURS[colour_name]
    c = rgb(base)
    light = rgb(scale(base, 1.25))
    dark = rgb(scale(base, 0.7))

    def crate_colour(u, v, z, top):
        out = np.broadcast_to(c, (len(u), 3)).copy()
        # a lighter lid frame and darker corner posts and straps on the sides
        lid_frame = top & ((np.abs(u) > CRATE_HALF - 0.07) | (np.abs(v) > CRATE_HALF - 0.07))
        out[lid_frame] = light
        side = ~top
        strap = side & (np.abs(z - (CRATE_BASE + CRATE_TOP) / 2) < 1.0)
        post = side & ((np.abs(u) > CRATE_HALF - 0.05) & (np.abs(v) > CRATE_HALF - 0.05))
        out[strap] = dark
        edge_u = side & (np.abs(np.abs(u) - CRATE_HALF) < 0.01) & (np.abs(np.abs(v) - CRATE_HALF) < 0.06)
        edge_v = side & (np.abs(np.abs(v) - CRATE_HALF) < 0.01) & (np.abs(np.abs(u) - CRATE_HALF) < 0.06)
        out[post | edge_u | edge_v] = dark
        return out

    box = br.Extrusion(br.sd_box(0, 0, CRATE_HALF, CRATE_HALF), CRATE_BASE, CRATE_TOP,
                       crate_colour, tag="crate")
    frame = render_piece(CRATE_W, CRATE_H, CRATE_ANCHOR, [box], rim=("crate",))
    arr, mask = br.outline(frame.rgb, frame.mask, INK)
    # the symbol sits upright in the middle of the lid
    cx, cy = CRATE_ANCHOR[0], int(CRATE_ANCHOR[1] - CRATE_TOP)
    stamp(arr, mask, SYMBOL_BITMAPS[SYMBOLS[colour_name]], cx - 4, cy - 4,
          symbol_ink(base))
    return br.to_image_array(arr, mask)


# ------------------------------------------------------------------ gates

GATE_DEPTH0 = 0.26     # the frame reaches from here to the back side
PILLAR_IN = 0.34
PILLAR_OUT = 0.46
LINTEL_Z0 = 19.0
GATE_TOP = 29.0
WALL_HALF = PILLAR_OUT


def gate_solids(side, colour_name):
    """Solids of a gate in the back side of its cell (side 0: the side
    towards +u, side 1: towards -v), split into background and foreground.

    The gate is a dark doorway in a short piece of wall, framed by two
    pillars and a lintel in the gate's colour; the lintel carries the
    colour's symbol.  The back half holds the wall and both pillars, the
    front half the lintel, so a crate on the gate's cell is drawn inside the
    frame.  The near pillar stays in the back half on purpose: the game draws
    a gate's front half after crates on some neighbouring cells (near the
    board's far corner), and a pillar there would cut into them, while the
    lintel stands above any crate's reach."""
    base = CRATE_COLOURS[colour_name]
    kind = side
    dark = scale(base, 0.6)

    def pillar_colour(u, v, z, top):
        out = np.broadcast_to(rgb(base), (len(u), 3)).copy()
        foot = ~top & (z < 4)
        out[foot] = rgb(INK)
        stripe = foot & (np.mod(np.floor(z + (u + v) * 20), 4) < 2)
        out[stripe] = rgb(HAZARD)
        return out

    def lintel_colour(u, v, z, top):
        out = np.broadcast_to(rgb(base), (len(u), 3)).copy()
        band = ~top & (z < LINTEL_Z0 + 1)
        out[band] = rgb(dark)
        return out

    def wall_colour(u, v, z, top):
        a, b = ab_of(kind, u, v)
        out = np.broadcast_to(rgb(STEEL[2]), (len(u), 3)).copy()
        door = ~top & (np.abs(b) < PILLAR_IN) & (z < LINTEL_Z0)
        out[door] = rgb((20, 22, 32))
        strips = door & (np.mod(np.floor((b + 1.0) * 40), 3) == 0) & (z > 3)
        out[strips] = rgb((38, 42, 58))
        glow = door & (z <= 3)
        out[glow] = rgb(scale(base, 0.75))
        panel = ~top & ~door & (np.mod(np.floor(z), 6) == 0)
        out[panel] = rgb(STEEL[1])
        return out

    wall = br.Extrusion(rect_ab(kind, 0.44, 0.5, -WALL_HALF, WALL_HALF),
                        0, GATE_TOP - 2, wall_colour, tag="gate")
    far_pillar = br.Extrusion(rect_ab(kind, GATE_DEPTH0, 0.5, -PILLAR_OUT, -PILLAR_IN),
                              0, GATE_TOP, pillar_colour, tag="gate")
    near_pillar = br.Extrusion(rect_ab(kind, GATE_DEPTH0, 0.5, PILLAR_IN, PILLAR_OUT),
                               0, GATE_TOP, pillar_colour, tag="gate")
    lintel = br.Extrusion(rect_ab(kind, GATE_DEPTH0, 0.5, -PILLAR_OUT, PILLAR_OUT),
                          LINTEL_Z0, GATE_TOP, lintel_colour, tag="gate")
    background = [wall, far_pillar, near_pillar]
    foreground = [lintel]
    return background, foreground


def gate_frame_geometry(side):
    """Picture size and anchor of a gate picture.  Side 0 is centred at
    (20, h - 10), side 1 at (w - 20, h - 10)."""
    w, h = 40, 50
    return w, h, (20, h - 10)


def draw_gate(side, colour_name, part):
    bg, fg = gate_solids(side, colour_name)
    w, h, anchor = gate_frame_geometry(side)
    # render the whole gate once so both halves share one depth picture,
    # then keep the pixels each half wins
    solids = bg + fg
    frame = render_piece(w, h, anchor, solids, rim=("gate",))
    owner_fg = np.isin(frame.solid, range(len(bg), len(solids)))
    owner_bg = frame.mask & ~owner_fg
    # outline each half against transparency only
    if part == "fg":
        arr, mask = frame.rgb.copy(), owner_fg
    else:
        arr, mask = frame.rgb.copy(), owner_bg
    arr, mask = br.outline(arr, mask, INK)
    if part == "fg":
        # the sign with the gate's symbol on the lintel's front face
        sym = SYMBOL_BITMAPS[SYMBOLS[colour_name]]
        a_front = GATE_DEPTH0
        u, v = local_to_board(side)(a_front, 0.0)
        zc = (LINTEL_Z0 + GATE_TOP) / 2
        sx = anchor[0] + 20 * (u + v)
        sy = anchor[1] + 10 * (v - u) - zc
        x0 = int(np.floor(sx)) - 3
        y0 = int(np.floor(sy)) - 3
        stamp(arr, mask, sym, x0, y0, symbol_ink(CRATE_COLOURS[colour_name]))
    # keep transparent what the other half owns
    return br.to_image_array(arr, mask)


# ----------------------------------------------------------------- trucks

# The lightning bolt on a truck's side, in pixels across the face (t) and
# up from its middle (z).
BOLT = [(1.0, 6.5), (4.5, 6.5), (1.5, 1.0), (4.0, 1.0), (-3.0, -7.0),
        (-0.5, -0.5), (-3.0, -0.5)]


def inside_polygon(x, y, points):
    """Even-odd test of points (x, y) against a closed polygon."""
    inside = np.zeros(np.shape(x), dtype=bool)
    n = len(points)
    for i in range(n):
        x0, y0 = points[i]
        x1, y1 = points[(i + 1) % n]
        crosses = (y0 > y) != (y1 > y)
        with np.errstate(divide="ignore", invalid="ignore"):
            xc = x0 + (y - y0) * (x1 - x0) / (y1 - y0)
        inside ^= crosses & (x < xc)
    return inside


def truck_solids(kind):
    body = (236, 238, 244)
    cargo = (70, 88, 128)
    glass = (40, 70, 100)

    def body_colour(u, v, z, top):
        a, b = ab_of(kind, u, v)
        out = np.broadcast_to(rgb(body), (len(u), 3)).copy()
        front = ~top & (a < -1.55)
        screen = front & (z > 12) & (z < 18) & (np.abs(b) < 0.28)
        out[screen] = rgb(glass)
        side_win = ~top & (np.abs(b) > 0.3) & (z > 12) & (z < 18) & (a > -1.48) & (a < -1.22)
        out[side_win] = rgb(glass)
        lamp = front & (z > 6) & (z < 9) & (np.abs(b) > 0.2)
        out[lamp] = rgb(HAZARD)
        return out

    def cargo_colour(u, v, z, top):
        a, b = ab_of(kind, u, v)
        out = np.broadcast_to(rgb(cargo), (len(u), 3)).copy()
        stripe = ~top & (z > 8) & (z < 11)
        out[stripe] = rgb(VOLT)
        # a lightning bolt on the long side
        bolt_side = ~top & (np.abs(b) > 0.3)
        t = (a + 0.72) * 20 * (1 if kind == 0 else -1)
        bolt = bolt_side & inside_polygon(t, z - 18, BOLT)
        out[bolt] = rgb((255, 226, 96))
        roof = top & ((np.abs(b) > 0.3) | (a < -1.0) | (a > -0.44))
        out[roof] = rgb(scale(cargo, 1.2))
        return out

    def chassis_colour(u, v, z, top):
        return np.broadcast_to(rgb((34, 36, 46)), (len(u), 3)).copy()

    def tyre_colour(u, v, z, top):
        a, b = ab_of(kind, u, v)
        out = np.broadcast_to(rgb((26, 26, 32)), (len(u), 3)).copy()
        return out

    solids = [
        br.Extrusion(rect_ab(kind, -1.56, -0.38, -0.3, 0.3), 2, 6, chassis_colour, tag="truck"),
        br.Extrusion(rect_ab(kind, -1.60, -1.12, -0.34, 0.34), 4, 19, body_colour, tag="truck"),
        br.Extrusion(rect_ab(kind, -1.08, -0.36, -0.36, 0.36), 6, 25, cargo_colour, tag="truck"),
    ]
    for a_w in (-1.34, -0.62):
        if kind == 0:
            solids.append(br.PrismAlongV(br.wheel_uz(a_w, 4.0, 4.0), -0.34, 0.34, 0, 8,
                                         tyre_colour, tag=None))
        else:
            # kind 1: along a = -v; wheel centre at v = -a_w, axle along u
            solids.append(br.PrismAlongU(br.wheel_vz(-a_w, 4.0, 4.0), -0.34, 0.34, 0, 8,
                                         tyre_colour, tag=None))
    return solids


def draw_truck(kind):
    """Truck of direction 0 backs up along +u, of direction 1 along -v.
    Its body stands on the cell behind the dock; a crate appears at the
    dock point, just behind the open rear."""
    w, h = 48, 48
    # dock point: direction 0 at (40, h - 20); direction 1 at (w - 40, h - 20)
    anchor = (40, h - 20) if kind == 0 else (w - 40, h - 20)
    frame = render_piece(w, h, anchor, truck_solids(kind), rim=("truck",))
    arr, mask = br.outline(frame.rgb, frame.mask, INK)
    return br.to_image_array(arr, mask)


# ------------------------------------------------------------- trimming

def trim_top(arr):
    """Drop fully transparent rows at the top (the centre point is measured
    from the bottom, so this keeps every piece where it was)."""
    key = np.all(arr == MAGENTA, axis=2)
    rows = np.nonzero(~key.all(axis=1))[0]
    top = rows[0] if len(rows) else 0
    return arr[top:]


# ------------------------------------------------------------- HUD bits

STAR_BITMAP = [
    "....#....",
    "....#....",
    "...###...",
    "#########",
    ".#######.",
    "..#####..",
    "..##.##..",
    ".##...##.",
    ".#.....#.",
]


def draw_star():
    h = len(STAR_BITMAP) + 2
    w = len(STAR_BITMAP[0]) + 2
    arr = np.zeros((h, w, 3))
    mask = np.zeros((h, w), dtype=bool)
    stamp(arr, mask, STAR_BITMAP, 1, 1, (255, 226, 80), halo=INK)
    # a lighter core
    arr[4, 4:7] = (255, 248, 200)
    arr[5, 5] = (255, 248, 200)
    return br.to_image_array(arr, mask)


def life_shape():
    """A 14 x 14 strike token: a rounded octagon (True inside)."""
    n = 14
    ys, xs = np.mgrid[0:n, 0:n]
    cx = cy = (n - 1) / 2.0
    dx, dy = np.abs(xs - cx), np.abs(ys - cy)
    return (dx <= 6.5) & (dy <= 6.5) & (dx + dy <= 9.5)


def draw_life():
    """The icon that drops into the lives row for each life lost: a red
    warning token with a white cross."""
    w, h = 40, 24
    arr = np.zeros((h, w, 3))
    mask = np.zeros((h, w), dtype=bool)
    shape = life_shape()
    x0, y0 = 20 - 7, h - 14
    ring = np.zeros_like(shape)
    ring[1:] |= ~shape[:-1]
    ring[:-1] |= ~shape[1:]
    ring[:, 1:] |= ~shape[:, :-1]
    ring[:, :-1] |= ~shape[:, 1:]
    ring &= shape
    body = shape & ~ring
    sub = arr[y0:y0 + 14, x0:x0 + 14]
    sub[ring] = INK
    sub[body] = (214, 52, 46)
    upper = body.copy()
    upper[7:] = False
    sub[upper] = (236, 84, 70)
    mask[y0:y0 + 14, x0:x0 + 14] = shape
    cross = SYMBOL_BITMAPS["cross"]
    for j in range(7):
        for i in range(7):
            if cross[j][i] == "#":
                arr[y0 + 3 + j, x0 + 3 + i] = PAPER
    return br.to_image_array(arr, mask)


def draw_life_shadow():
    """The empty slot of a life in the lives row (soft alpha)."""
    w, h = 16, 18
    out = np.zeros((h, w, 4), dtype=np.uint8)
    shape = life_shape()
    # the slot lies where the life icon lands: 14 x 14, bottom 3 rows above
    # the screen's bottom edge, centred on the slot's x
    y0 = h - 3 - 14 + 1
    x0 = 1
    sub = out[y0:y0 + 14, x0:x0 + 14]
    sub[shape] = (8, 10, 18, 150)
    edge = shape & ~np.roll(shape, 1, 0)
    sub[edge] = (0, 0, 0, 200)
    return out


# ------------------------------------------------------------------ floor

def hash01(a, b, seed=0):
    h = (a * 73856093) ^ (b * 19349663) ^ (seed * 83492791)
    h = (h ^ (h >> 13)) * 1274126177
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0


HUD_TOP = 209


def draw_level_background():
    w, h = layout.SCREEN_W, layout.SCREEN_H
    ys, xs = np.mgrid[0:h, 0:w]
    bx, by = layout.screen_to_board(xs + 0.5, ys + 0.5)
    cx = np.floor(bx + 0.5).astype(int)
    cy = np.floor(by + 0.5).astype(int)
    fx = bx - cx
    fy = by - cy
    out = np.zeros((h, w, 3))
    # concrete slabs, one per cell, in two faint tones like a chequer so the
    # player can count cells
    tone = np.where((cx + cy) % 2 == 0, 0.0, 1.0)
    var = np.vectorize(hash01)(cx, cy) - 0.5
    base = rgb(FLOOR)
    out[:] = base
    out += (tone * 5 + var * 4)[..., None]
    # slab joints: dark on the far edges, light on the near edges
    far_edge = (fx > 0.5 - 0.05) | (fy < -0.5 + 0.05)
    near_edge = (fx < -0.5 + 0.025) | (fy > 0.5 - 0.025)
    out[far_edge] = out[far_edge] * 0.82
    out[near_edge & ~far_edge] = np.minimum(out[near_edge & ~far_edge] * 1.08 + 4, 255)
    # slabs darken towards the screen's edges, in whole steps per slab so
    # the 16-bit screen shows no banding inside a slab
    csx, csy = layout.board_to_screen(cx, cy)
    r = np.hypot((csx - 160.0) / 190.0, (csy - 105.0) / 140.0)
    out *= (1.0 - 0.14 * np.clip(r - 0.45, 0.0, 1.0))[..., None]
    # a small bolt at each slab corner
    corner = (np.abs(np.abs(fx) - 0.5) < 0.05) & (np.abs(np.abs(fy) - 0.5) < 0.05)
    out[corner] = rgb(STEEL[1])
    # off the board: dark pit with a hazard edge
    edge_far = layout.BOARD_SIZE - 0.5
    dist_out = np.maximum(np.maximum(-0.5 - bx, bx - edge_far), np.maximum(-0.5 - by, by - edge_far))
    off = dist_out > 0
    out[off] = rgb(STEEL[0])
    edge = off & (dist_out < 0.35)
    stripes = np.mod(np.floor((xs + ys * 0.0) / 6 + ys / 6), 2) == 0
    out[edge & stripes] = rgb(HAZARD)
    out[edge & ~stripes] = rgb(INK)
    # the lower console: room for the score line and the row of lives
    hud = ys >= HUD_TOP
    out[hud] = rgb(STEEL[1])
    out[ys == HUD_TOP] = rgb(STEEL[4])
    out[ys == HUD_TOP + 1] = rgb(STEEL[3])
    hz = (ys >= HUD_TOP - 4) & (ys < HUD_TOP)
    hz_stripes = np.mod(np.floor((xs + ys) / 5), 2) == 0
    out[hz & hz_stripes] = rgb(HAZARD)
    out[hz & ~hz_stripes] = rgb(INK)
    # lives tray: x 210 .. 302, from the console top rim to the bottom
    tray = (xs >= 209) & (xs <= 302) & (ys >= HUD_TOP + 5)
    out[tray] = rgb(STEEL[0])
    tray_rim = tray & ((xs == 209) | (xs == 302) | (ys == HUD_TOP + 5))
    out[tray_rim] = rgb(INK)
    # score well
    well = (xs >= 3) & (xs <= 200) & (ys >= HUD_TOP + 5)
    out[well] = rgb(STEEL[0])
    well_rim = well & ((xs == 3) | (xs == 200) | (ys == HUD_TOP + 5))
    out[well_rim] = rgb(INK)
    return np.clip(np.round(out), 0, 255).astype(np.uint8)


# ---------------------------------------------------------------- catalogue

CONVEYOR_NAMES = ["conveyor_dir_02", "conveyor_dir_13",
                  "conveyor_dir_02_con_1", "conveyor_dir_02_con_3",
                  "conveyor_dir_13_con_0", "conveyor_dir_13_con_2",
                  "conveyor_dir_02_cross", "conveyor_dir_13_cross"] + \
                 ["conveyor_dir_%d_turn" % k for k in range(4)]


def build_all():
    """Every board picture: file name -> (array, keyed?)."""
    out = {}
    for name in CONVEYOR_NAMES:
        out[name + ".png"] = draw_conveyor(name)
    for k in range(4):
        out["conveyor_dir_%d_turn_high.png" % k] = draw_switch(k)
    for name, k, side in exit_arrow_names():
        out[name] = draw_exit_arrow(k, side)
    out["switch_cursor.png"] = draw_cursor()
    for c in COLOUR_NAMES:
        out["crate-%s.png" % c] = trim_top(draw_crate(c))
        for side, word in ((0, "right"), (1, "left")):
            for part in ("fg", "bg"):
                arr = trim_top(draw_gate(side, c, part))
                out["gate-%s-%s-%s.png" % (c, word, part)] = arr
    for kind in (0, 1):
        out["truck_dir%d.png" % kind] = trim_top(draw_truck(kind))
    out["star.png"] = draw_star()
    out["life.png"] = draw_life()
    out["life_shadow.png"] = draw_life_shadow()
    out["bg_level.png"] = draw_level_background()
    return out


def joined_sides(name):
    """The cell sides a conveyor picture's belt must reach, by its name."""
    parts = name[:-4].split("_")
    if parts[2] in ("02", "13"):
        sides = {0, 2} if parts[2] == "02" else {1, 3}
        if "con" in parts:
            sides.add(int(parts[4]))
        if "cross" in parts:
            sides = {0, 1, 2, 3}
        return sides
    k = int(parts[2])
    return {(k + 1) % 4, (k + 2) % 4}


def join_problems(name, arr, check_bare=True):
    """A belt must cover the middle of every side it joins (where the next
    cell's belt carries on) and leave the middle of every other side bare.
    (A turntable covers its whole cell, so for the lit switches only the
    joined sides are tested; their belt is the plain curve's.)"""
    problems = []
    opaque = ~np.all(arr == MAGENTA, axis=2)
    ax, ay = CONVEYOR_ANCHOR
    wanted = joined_sides(name)
    for side in range(4):
        if side not in wanted and not check_bare:
            continue
        du, dv = DIR_VEC[side]
        # a belt's rails and front faces reach a little past its edge, so a
        # bare side is tested only near the side itself
        for t in np.linspace(0.3 if side in wanted else 0.4, 0.46, 8):
            u, v = du * t, dv * t
            # on the belt's surface where it should run; where it should
            # not, at the same height nothing may be seen either
            z = BELT_Z - 0.5
            px = int(np.floor(ax + 20 * (u + v)))
            py = int(np.floor(ay + 10 * (v - u) - z))
            if opaque[py, px] != (side in wanted):
                problems.append("side %d %s at t=%.2f" % (
                    side, "open" if side in wanted else "covered", t))
                break
    return problems


def check_joins(pictures):
    for name, arr in pictures.items():
        if name.startswith("conveyor_dir_"):
            problems = join_problems(name, arr, check_bare="_high" not in name)
            if problems:
                raise ValueError("%s does not join its neighbours: %s" % (name, problems))


def is_alarm_red(px):
    r, g, b = (int(c) for c in px)
    return r >= 150 and g <= 100 and b <= 100


def is_lit(px):
    r, g, b = (int(c) for c in px)
    return b >= 120 and b - r >= 40


def switch_marks(arr):
    """What a lit switch picture shows at each cell side: 'lit' where its
    lit belt runs out over the side, 'barred' where a red stop block stands,
    None where neither (or both) can be seen."""
    ax, ay = CONVEYOR_ANCHOR
    marks = {}
    for side in range(4):
        du, dv = DIR_VEC[side]
        # the top of the stop block, looked at in a small window
        u, v = du * STOP_INSET, dv * STOP_INSET
        px = int(np.floor(ax + 20 * (u + v)))
        py = int(np.floor(ay + 10 * (v - u) - STOP_Z))
        window = arr[max(py - 1, 0):py + 2, max(px - 1, 0):px + 2].reshape(-1, 3)
        barred = any(is_alarm_red(p) for p in window)
        # the belt surface on its way out over the side
        lit = True
        for t in np.linspace(0.3, 0.46, 5):
            u, v = du * t, dv * t
            qx = int(np.floor(ax + 20 * (u + v)))
            qy = int(np.floor(ay + 10 * (v - u) - (BELT_Z - 0.5)))
            lit &= is_lit(arr[qy, qx])
        marks[side] = "lit" if lit and not barred else "barred" if barred and not lit else None
    return marks


def switch_problems(k, arr):
    """A lit switch must light the two sides its curve joins and bar the
    other two, or a player reads the wrong exit off the screen."""
    marks = switch_marks(arr)
    problems = []
    for side in range(4):
        wanted = "lit" if side in open_sides(k) else "barred"
        if marks[side] != wanted:
            problems.append("side %d is %s, not %s" % (side, marks[side], wanted))
    return problems


def check_switches(pictures):
    for k in range(4):
        name = "conveyor_dir_%d_turn_high.png" % k
        problems = switch_problems(k, pictures[name])
        if problems:
            raise ValueError("%s shows the wrong way: %s" % (name, problems))


def screen_direction(side):
    """Where a cell side lies from the cell's middle, in screen pixels."""
    du, dv = DIR_VEC[side]
    return np.array([20.0 * (du + dv), 10.0 * (dv - du)])


def arrow_problems(k, exit_side, arr):
    """An exit arrow must lie on the way out: the middle of its ink clearly
    nearer the exit side's middle than the way in's."""
    entry = [s for s in open_sides(k) if s != exit_side][0]
    opaque = ~np.all(arr == MAGENTA, axis=2)
    if not opaque.any():
        return ["no arrow"]
    ys, xs = np.nonzero(opaque)
    ax, ay = CONVEYOR_ANCHOR
    middle = np.array([xs.mean() + 0.5 - ax, ys.mean() + 0.5 - ay + ARROW_Z0])
    to_exit = np.hypot(*(middle - 0.5 * screen_direction(exit_side)))
    to_entry = np.hypot(*(middle - 0.5 * screen_direction(entry)))
    if to_entry - to_exit < ARROW_LEAD_PX:
        return ["its ink is %.1f px from the exit and %.1f px from the way in" % (to_exit, to_entry)]
    return []


def check_arrows(pictures):
    for name, k, side in exit_arrow_names():
        problems = arrow_problems(k, side, pictures[name])
        if problems:
            raise ValueError("%s shows the wrong way: %s" % (name, problems))


def generate(media_dir, review_dir=None):
    pictures = build_all()
    check_joins(pictures)
    check_switches(pictures)
    check_arrows(pictures)
    for name, arr in sorted(pictures.items()):
        path = os.path.join(media_dir, name)
        if arr.shape[-1] == 4:
            common.save_rgba(arr, path)
        else:
            common.save_keyed(arr, path)
    if review_dir:
        board_review.write(media_dir, review_dir)
    return sorted(pictures)
