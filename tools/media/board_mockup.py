"""Review sheets for the board art: a board laid out from tile codes and
composed with the game's own placement rules.

- screen point of a board point: x = 20 (bx + by) - 200, y = 10 (by - bx) + 120;
- centre point of a piece: (20, h - 10) for directions 0 and 3, else
  (w - 20, h - 10); trucks of direction 0 (40, h - 20);
- crates are drawn 5 pixels higher, trucks of direction 1 one tile further
  along y;
- drawing order: squared distance to the board point (18, 0) plus the
  square of the kind's height (belt 0, crate 6, gate 6.8, gate back 0,
  truck 30), equal keys keeping the order in which the board was read;
- every gate gets a back half and a fixed belt of its direction;
- a fixed belt picks its picture from its four neighbours; a switch shows
  the curve it is set to, lit ("high") unless it is the blinking cursor.

Writes review/board_mockup.png (the 320 x 240 screen with its floor and
console), its 3x and 16-bit (RGB565) views, review/board_mockup_full.png
(the whole 18 x 18 board: every gate, the crossings, trucks docked and
backing up), review/board_colours.png (crates and gates as seen with
each kind of colour blindness and in grey) and review/switches.png (every
switch direction in both states, fed from behind, with the exit the game's
rule gives written under each; docs/switches.png is a copy).
"""

import os

import numpy as np
from PIL import Image

COLOURS = ["blue", "green", "orange", "purple", "red", "yellow"]
HEIGHT = {"conveyor": 0.0, "crate": 6.0, "gate": 6.8, "gate bg": 0.0, "truck": 30.0}
SORT_POINT = (18.0, 0.0)
STEP = {0: (1, 0), 1: (0, -1), 2: (-1, 0), 3: (0, 1)}

# The board on screen.  '.' is an empty cell; the other letters are the
# level file's tile codes.
SCREEN_MAP = [
    "..................",
    "..................",
    "..................",
    "..................",
    ".......K..........",
    "..................",
    ".......C..........",
    ".......CD.M.U.....",
    "........C.....BBR.",
    "....V.BBF.C.C.C...",
    "........E.C.CGC...",
    "........BBF..W....",
    ".........CE.......",
    "..........BBN.....",
    "..................",
    "..................",
    "..................",
    "..................",
]


class Piece:
    def __init__(self, kind, x, y, direction, colour=None, switchable=False,
                 state=True):
        self.kind = kind
        self.x, self.y = float(x), float(y)
        self.direction = direction
        self.colour = colour
        self.switchable = switchable
        self.state = state
        self.key = None


def read_tiles(rows):
    """Board objects from tile codes, the way the level reader makes them."""
    grid = {}
    for y, row in enumerate(rows):
        for x, code in enumerate(row):
            if code in "BCDE":
                grid[(x, y)] = Piece("conveyor", x, y, "BCDE".index(code))
            elif code in "FGHI":
                grid[(x, y)] = Piece("conveyor", x, y, "FGHI".index(code), switchable=True)
            elif "J" <= code <= "U":
                n = ord(code) - ord("J")
                colour, side = COLOURS[n // 2], n % 2
                gy = y + side
                grid[(x, gy)] = Piece("gate", x, gy, side, colour)
            elif code == "V":
                t = Piece("truck", x + 1, y, 0)
                grid[(x, y)] = t
            elif code == "W":
                grid[(x, y)] = Piece("truck", x, y, 1)
    return grid


def draw_list_of(grid):
    """Cell objects in slot order plus the back half and belt of each gate."""
    out = []
    for (x, y) in sorted(grid, key=lambda c: (c[1], c[0])):
        o = grid[(x, y)]
        out.append(o)
        if o.kind == "gate":
            out.append(Piece("gate bg", o.x, o.y, o.direction, o.colour))
            out.append(Piece("conveyor", o.x, o.y, o.direction))
    return out


def fixed_belt_key(o, grid):
    d = o.direction
    n = [(int(o.x) + STEP[k][0], int(o.y) + STEP[k][1]) in grid for k in range(4)]
    if n[(d + 1) % 4] and not n[(d + 2) % 4] and not n[(d + 3) % 4]:
        return "conveyor_dir_%d_turn" % ((d + 3) % 4)
    if not n[(d + 1) % 4] and not n[(d + 2) % 4] and n[(d + 3) % 4]:
        return "conveyor_dir_%d_turn" % ((d + 2) % 4)
    if d in (0, 2) and n[1]:
        return "conveyor_dir_02_con_1"
    if d in (0, 2) and n[3]:
        return "conveyor_dir_02_con_3"
    if d in (1, 3) and n[2]:
        return "conveyor_dir_13_con_2"
    if d in (1, 3) and n[0]:
        return "conveyor_dir_13_con_0"
    return "conveyor_dir_02" if d in (0, 2) else "conveyor_dir_13"


def picture_name(o, grid, cursor_lit=True):
    if getattr(o, "force", None):
        return o.force
    if o.kind == "conveyor":
        if o.switchable:
            k = o.direction if o.state else (o.direction + 1) % 4
            lit = cursor_lit if getattr(o, "selected", False) else True
            return "conveyor_dir_%d_turn%s" % (k, "_high" if lit else "")
        return fixed_belt_key(o, grid)
    if o.kind == "crate":
        return "crate-%s" % o.colour
    if o.kind in ("gate", "gate bg"):
        return "gate-%s-%s-%s" % (o.colour, "right" if o.direction == 0 else "left",
                                  "fg" if o.kind == "gate" else "bg")
    return "truck_dir%d" % o.direction


def to_screen(x, y):
    return (x * 40 / 2 + y * 40 / 2 - 200, x * -40 / 4 + y * 40 / 4 + 120)


def centre_of(o, w, h):
    cx = 20 if o.direction in (0, 3) else w - 20
    cy = h - 10
    if o.kind == "truck" and o.direction == 0:
        cx, cy = cx + 20, cy - 10
    return cx, cy


def sort_key(o):
    dx, dy = o.x - SORT_POINT[0], o.y - SORT_POINT[1]
    return dx * dx + dy * dy + HEIGHT[o.kind] ** 2


def load_pictures(media_dir):
    pics = {}
    for name in os.listdir(media_dir):
        if not name.endswith(".png"):
            continue
        img = Image.open(os.path.join(media_dir, name))
        img.load()
        if img.mode != "RGBA":
            rgb = img.convert("RGB")
            a = np.asarray(rgb)
            key = (a[..., 0] == 255) & (a[..., 1] == 0) & (a[..., 2] == 255)
            rgba = np.dstack([a, np.where(key, 0, 255).astype(np.uint8)])
            img = Image.fromarray(rgba, "RGBA")
        pics[name[:-4]] = img
    return pics


def compose(canvas, pics, objects, grid, offset=(0, 0), cursor_lit=True):
    """Draw objects in the game's depth order onto an RGBA canvas."""
    order = sorted(objects, key=sort_key)  # stable: equal keys keep read order
    for o in order:
        name = picture_name(o, grid, cursor_lit)
        img = pics[name]
        w, h = img.size
        cx, cy = centre_of(o, w, h)
        if o.kind == "truck" and o.direction == 1:
            px, py = to_screen(o.x, o.y + 1)
        else:
            px, py = to_screen(o.x, o.y)
        if o.kind == "crate":
            py -= 5
        x0 = int(round(px - cx)) + offset[0]
        y0 = int(round(py - cy)) + offset[1]
        canvas.alpha_composite(img, (x0, y0)) if _inside(canvas, img, x0, y0) else \
            _paste_clipped(canvas, img, x0, y0)


def _inside(canvas, img, x0, y0):
    return x0 >= 0 and y0 >= 0 and x0 + img.width <= canvas.width and y0 + img.height <= canvas.height


def _paste_clipped(canvas, img, x0, y0):
    layer = Image.new("RGBA", canvas.size, (0, 0, 0, 0))
    layer.paste(img, (x0, y0))
    canvas.alpha_composite(layer)


def add_crate(objects, x, y, direction, colour):
    objects.append(Piece("crate", x, y, direction, colour))


def screen_scene():
    grid = read_tiles(SCREEN_MAP)
    # one switch set the other way, one under the key cursor in its dark
    # blink phase
    grid[(10, 11)].state = False
    grid[(13, 10)].selected = True
    objects = draw_list_of(grid)
    crates = [
        (7.0, 9.0, 0, "blue"), (8.0, 8.4, 1, "red"), (7.6, 7.0, 2, "purple"),
        (7.0, 5.0, 1, "blue"), (10.0, 8.0, 1, "green"), (10.0, 9.7, 1, "green"),
        (10.0, 12.6, 3, "orange"), (12.0, 13.0, 0, "orange"), (12.0, 9.3, 1, "yellow"),
        (16.0, 8.0, 0, "red"), (14.0, 8.6, 1, "yellow"), (13.0, 11.0, 1, "purple"),
        (9.3, 11.0, 0, "blue"),
    ]
    for x, y, d, c in crates:
        add_crate(objects, x, y, d, c)
    return grid, objects


def gallery_scene():
    """Every gate colour on both sides, each fed by a short belt with a crate
    on the gate, laid out on the whole 18 x 18 board."""
    rows = ["." * 18 for _ in range(18)]
    rows = [list(r) for r in rows]
    for i, colour in enumerate(COLOURS):
        n = COLOURS.index(colour)
        # side 0 gates in a column at x = 16, fed from x = 14, 15
        y = 1 + 3 * i
        rows[y][16] = chr(ord("J") + 2 * n)
        rows[y][14] = "B"
        rows[y][15] = "B"
        # side 1 gates in a row at y = 1 (code one row above), fed from below
        x = 1 + 2 * i
        rows[0][x] = chr(ord("J") + 2 * n + 1)
        rows[2][x] = "C"
        rows[3][x] = "C"
    # the remaining junctions and lit switches in the lower part of the board
    for x, y, code in ((2, 14, "B"), (3, 14, "B"), (4, 14, "B"), (5, 14, "B"),
                       (4, 13, "E"), (7, 13, "C"), (7, 14, "C"), (7, 15, "C"),
                       (8, 14, "D"), (9, 14, "D"),
                       (2, 16, "D"), (3, 16, "H"), (4, 16, "D"),
                       (10, 15, "E"), (10, 16, "I"), (11, 16, "B"),
                       # trucks: one docked and one backing up, of each kind
                       (1, 6, "V"), (3, 6, "B"), (4, 6, "B"),
                       (1, 10, "V"), (3, 10, "B"), (4, 10, "B"),
                       (13, 15, "W"), (13, 14, "C"), (13, 13, "C"),
                       (9, 17, "W"), (9, 16, "C"), (9, 15, "C")):
        rows[y][x] = code
    grid = read_tiles(["".join(r) for r in rows])
    objects = draw_list_of(grid)
    for o in objects:
        if o.kind == "truck" and (o.x, o.y) == (2.0, 10.0):
            o.x -= 2.5
        if o.kind == "truck" and (o.x, o.y) == (9.0, 17.0):
            o.y += 2.5
    # the two crossing pieces, which the picture rule never picks by itself,
    # shown in a plus of belts in the middle of the board
    for (x, y, d, force) in ((8, 8, 0, "conveyor_dir_02_cross"), (7, 8, 0, None),
                             (9, 8, 0, None), (8, 7, 1, None), (8, 9, 1, None),
                             (11, 11, 1, "conveyor_dir_13_cross"), (10, 11, 0, None),
                             (12, 11, 0, None), (11, 10, 1, None), (11, 12, 1, None)):
        p = Piece("conveyor", x, y, d)
        p.force = force
        grid[(x, y)] = p
        objects.append(p)
    add_crate(objects, 2.0, 6.0, 0, "red")
    add_crate(objects, 13.0, 15.0, 1, "blue")
    add_crate(objects, 8.0, 8.0, 0, "green")
    add_crate(objects, 11.0, 10.5, 1, "purple")
    for i, colour in enumerate(COLOURS):
        add_crate(objects, 16.0, 1.0 + 3 * i, 0, colour)
        add_crate(objects, 14.6, 1.0 + 3 * i, 0, COLOURS[(i + 1) % 6])
        add_crate(objects, 1.0 + 2 * i, 1.0, 1, colour)
        add_crate(objects, 1.0 + 2 * i, 2.5, 1, COLOURS[(i + 2) % 6])
    return grid, objects


# Where each cell side lies on the screen, for the captions.
SCREEN_SIDE = {0: "UP RIGHT", 1: "UP LEFT", 2: "DOWN LEFT", 3: "DOWN RIGHT"}
PANEL_W, PANEL_H = 124, 104
PANEL_SWITCH = (62, 60)   # screen point of the switch's cell in a panel


def exit_side(direction, state):
    """The side a crate leaves a switch by (the game's rule)."""
    return (direction + 1) % 4 if state else (direction + 3) % 4


def switch_panel(pics, direction, state, cursor_lit=True):
    """One switch as the game draws it: fed by a belt from behind, with a
    belt leading away on each side and a crate on its way in."""
    sx, sy = 5, 5
    grid = {}
    grid[(sx, sy)] = Piece("conveyor", sx, sy, direction, switchable=True, state=state)
    grid[(sx, sy)].selected = not cursor_lit
    back = (direction + 2) % 4
    for n in (1, 2):
        x, y = sx + n * STEP[back][0], sy + n * STEP[back][1]
        grid[(x, y)] = Piece("conveyor", x, y, direction)
    for side in ((direction + 1) % 4, (direction + 3) % 4):
        for n in (1, 2):
            x, y = sx + n * STEP[side][0], sy + n * STEP[side][1]
            grid[(x, y)] = Piece("conveyor", x, y, side)
    objects = draw_list_of(grid)
    bx, by = sx + 1.6 * STEP[back][0], sy + 1.6 * STEP[back][1]
    add_crate(objects, bx, by, direction, COLOURS[direction])
    px, py = to_screen(sx, sy)
    offset = (int(PANEL_SWITCH[0] - px), int(PANEL_SWITCH[1] - py))
    panel = Image.new("RGBA", (PANEL_W, PANEL_H), (84, 90, 104, 255))
    compose(panel, pics, objects, grid, offset, cursor_lit)
    return panel


def switch_sheet(pics):
    """Every switch direction in both states, as the game shows them, with
    the exit the game's rule gives written under each: the art must agree."""
    cols, rows = 4, 2
    cap_h = 30
    sheet = Image.new("RGBA", (cols * PANEL_W, rows * (PANEL_H + cap_h)), (30, 33, 44, 255))
    for direction in range(cols):
        for row, state in enumerate((True, False)):
            x0 = direction * PANEL_W
            y0 = row * (PANEL_H + cap_h)
            sheet.alpha_composite(switch_panel(pics, direction, state), (x0, y0))
            render_text(sheet, pics, "%s %s" % ("FGHI"[direction], "LEFT" if state else "RIGHT"),
                        x0 + 4, y0 + PANEL_H + 1, "small", 1)
            render_text(sheet, pics, "OUT " + SCREEN_SIDE[exit_side(direction, state)],
                        x0 + 4, y0 + PANEL_H + 15, "small", 1)
    return sheet.convert("RGB").resize((sheet.width * 3, sheet.height * 3), Image.NEAREST)


def render_text(canvas, pics, text, x, y, size="medium", overlap=2):
    names = {" ": "space", "/": "slash", ".": "dot", ",": "comma", ":": "colon",
             ";": "semicolon", "-": "dash", '"': "quote"}
    pen = x
    for ch in text:
        key = "font_%s_%s" % (names.get(ch, ch), size)
        if key not in pics:
            continue
        g = pics[key]
        canvas.alpha_composite(g, (int(pen), int(y)))
        pen += g.width - overlap


def write_reviews(media_dir, review_dir):
    os.makedirs(review_dir, exist_ok=True)
    pics = load_pictures(media_dir)

    grid, objects = screen_scene()
    screen = pics["bg_level"].copy().convert("RGBA")
    compose(screen, pics, objects, grid)
    # the lives row: five empty slots, two lives lost
    for j in range(5):
        sh = pics["life_shadow"]
        screen.alpha_composite(sh, (220 + 18 * j - sh.width // 2, 240 - sh.height))
    for j in range(2):
        life = pics["life"]
        screen.alpha_composite(life, (220 + 18 * j - 20, 228 - (life.height - 10)))
    star = pics["star"]
    for sx, sy in ((150, 150), (120, 200), (95, 212)):
        screen.alpha_composite(star, (sx - star.width // 2, sy - star.height // 2))
    render_text(screen, pics, "SCORE   1250", 5, 240 - 23)
    screen = screen.convert("RGB")
    screen.save(os.path.join(review_dir, "board_mockup.png"))
    screen.resize((960, 720), Image.NEAREST).save(os.path.join(review_dir, "board_mockup_3x.png"))
    # what the 16-bit screen keeps of it
    q = np.asarray(screen).copy()
    q[..., 0] &= 0xF8
    q[..., 1] &= 0xFC
    q[..., 2] &= 0xF8
    Image.fromarray(q, "RGB").resize((960, 720), Image.NEAREST).save(
        os.path.join(review_dir, "board_mockup_565_3x.png"))

    colour_sheet(pics).save(os.path.join(review_dir, "board_colours.png"))
    switch_sheet(pics).save(os.path.join(review_dir, "switches.png"))

    # the whole board with the gate gallery and the screen's objects
    g2, gallery = gallery_scene()
    W, H = 760, 420
    off = (220, 60 + 10)
    full = Image.new("RGBA", (W, H), (40, 44, 56, 255))
    floor = _board_floor(W, H, off)
    full.alpha_composite(floor)
    compose(full, pics, gallery, g2, off)
    full.convert("RGB").save(os.path.join(review_dir, "board_mockup_full.png"))
    full.convert("RGB").resize((W * 2, H * 2), Image.NEAREST).save(
        os.path.join(review_dir, "board_mockup_full_2x.png"))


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


def _board_floor(W, H, off):
    ys, xs = np.mgrid[0:H, 0:W]
    sx = xs + 0.5 - off[0]
    sy = ys + 0.5 - off[1]
    s = (sx + 200.0) / 20.0
    d = (sy - 120.0) / 10.0
    bx, by = (s - d) / 2.0, (s + d) / 2.0
    cx, cy = np.floor(bx + 0.5), np.floor(by + 0.5)
    on = (cx >= 0) & (cx <= 17) & (cy >= 0) & (cy <= 17)
    out = np.zeros((H, W, 4), dtype=np.uint8)
    tone = ((cx + cy) % 2 == 0)
    out[on & tone] = (84, 90, 104, 255)
    out[on & ~tone] = (90, 96, 110, 255)
    # the 320 x 240 screen window
    frame = ((np.abs(sx - 0) < 1) | (np.abs(sx - 320) < 1)) & (sy > 0) & (sy < 240) | \
            ((np.abs(sy - 0) < 1) | (np.abs(sy - 240) < 1)) & (sx > 0) & (sx < 320)
    out[frame] = (255, 255, 255, 255)
    return Image.fromarray(out, "RGBA")


if __name__ == "__main__":
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    write_reviews(os.path.join(root, "media"), os.path.join(root, "review"))
