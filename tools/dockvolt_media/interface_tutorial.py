"""The four how-to-play pages: pictures first, few words.

Every page is composed from the game's own board pieces (read from media/,
written by the board generator) placed by the same rules the game uses.
"""

import math
import os

from PIL import Image, ImageDraw

from . import common
from . import font
from . import interface_draw as draw
from .layout import SCREEN_H as H, SCREEN_W as W

P = common.PALETTE
CAPTION_TOP = 176


def page_frame(number, title):
    img = Image.new("RGB", (W, H), P["night"])
    draw.lattice(img, (28, 34, 54))
    d = ImageDraw.Draw(img)
    d.rectangle((0, 0, W - 1, 24), fill=P["steel_0"])
    d.line((0, 25, W - 1, 25), fill=P["volt_dark"])
    d.line((0, 26, W - 1, 26), fill=P["ink"])
    font.draw_text(img, title, 8, 3, "medium", fill=(P["hazard_light"], P["hazard"]))
    # Page dots on the right: the current page lit.
    for i in range(4):
        x = W - 50 + i * 11
        lit = i == number - 1
        d.rectangle((x, 9, x + 6, 15), fill=P["volt"] if lit else P["steel_2"], outline=P["ink"])
    return img


def captions(img, lines, colour_lines=()):
    d = ImageDraw.Draw(img)
    d.rectangle((0, CAPTION_TOP, W - 1, H - 1), fill=P["ink"])
    d.line((0, CAPTION_TOP, W - 1, CAPTION_TOP), fill=P["volt_dark"])
    y = CAPTION_TOP + 5
    for i, line in enumerate(lines):
        fill = (P["hazard_light"], P["hazard"]) if i in colour_lines else font.TEXT_FILL
        font.draw_text_centred(img, line, W // 2, y, "small", fill=fill)
        y += 14


def junction(pieces, dx, dy, switch_left=True, lit=True, crates=(), truck=True):
    """Truck, belt, one switch and two gates: the game in one picture.

    The switch at (3, 2) takes crates coming along +x and sends them either
    up-left to the red gate (left turn) or down-right towards the blue gate.
    """
    scene = draw.BoardScene(pieces, dx=dx, dy=dy)
    if truck:
        scene.truck(0, 2, 0)
    scene.conveyor("conveyor 02", 1, 2, 0)
    scene.conveyor("conveyor 02", 2, 2, 0)
    scene.switch(3, 2, 0, state=switch_left, lit=lit)
    scene.conveyor("conveyor 13", 3, 1, 1)
    scene.gate("red", 3, 0, 1)
    scene.conveyor("conveyor 13", 3, 3, 3)
    scene.conveyor("conveyor 3 turn", 3, 4, 0)
    scene.gate("blue", 4, 4, 0)
    for colour, x, y, direction in crates:
        scene.crate(colour, x, y, direction)
    return scene


def floor_slab(img, scene):
    """The board's floor under the junction; the truck stands off it."""
    draw.slab(img, scene, 1, 5, 0, 5)


def mark_ok(img, cx, cy):
    d = ImageDraw.Draw(img)
    d.ellipse((cx - 9, cy - 9, cx + 9, cy + 9), fill=P["ink"])
    d.ellipse((cx - 8, cy - 8, cx + 8, cy + 8), fill=P["go"])
    d.line((cx - 4, cy, cx - 1, cy + 4, cx + 5, cy - 4), fill=P["paper"], width=3)


def mark_wrong(img, cx, cy):
    """A warning triangle with an exclamation mark."""
    d = ImageDraw.Draw(img)
    d.polygon([(cx, cy - 11), (cx + 12, cy + 9), (cx - 12, cy + 9)], fill=P["ink"])
    d.polygon([(cx, cy - 8), (cx + 9, cy + 7), (cx - 9, cy + 7)], fill=P["hazard"])
    d.rectangle((cx - 1, cy - 3, cx + 1, cy + 2), fill=P["ink"])
    d.rectangle((cx - 1, cy + 4, cx + 1, cy + 5), fill=P["ink"])


def media_picture(media_dir, name):
    """A picture this generator wrote before the pages, as RGBA."""
    pic = Image.open(os.path.join(media_dir, name))
    pic.load()
    return common.as_review_rgba(pic.convert("RGBA") if pic.mode == "RGBA" else pic.convert("RGB"))


def lives_row(img, pieces, x, y, lost):
    """The lives row as the game shows it: five slots (shadows, bottom edge
    on y), and a life icon flown into the slot of every life lost."""
    shadow = pieces.get("life shadow")
    life = pieces.get("life")
    for j in range(5):
        common.paste_rgba(img, shadow, x + 18 * j - shadow.width // 2, y - shadow.height)
        if j < lost:
            common.paste_rgba(img, life, x + 18 * j - 20, y - 12 - (life.height - 10))


def hand(img, tip_x, tip_y):
    """A pointing finger, tip at (tip_x, tip_y), coming from the lower right."""
    d = ImageDraw.Draw(img)
    skin, shade_c = (238, 196, 160), (196, 142, 110)
    pts = [(tip_x, tip_y), (tip_x + 5, tip_y - 2), (tip_x + 16, tip_y + 16), (tip_x + 24, tip_y + 14),
           (tip_x + 30, tip_y + 24), (tip_x + 22, tip_y + 34), (tip_x + 8, tip_y + 30),
           (tip_x + 9, tip_y + 18), (tip_x - 1, tip_y + 4)]
    d.polygon(pts, fill=skin, outline=P["ink"])
    d.line((tip_x + 11, tip_y + 18, tip_x + 17, tip_y + 21), fill=shade_c)
    d.line((tip_x + 16, tip_y + 24, tip_x + 24, tip_y + 22), fill=shade_c)
    d.polygon([(tip_x + 1, tip_y + 1), (tip_x + 4, tip_y), (tip_x + 6, tip_y + 4), (tip_x + 3, tip_y + 5)],
              fill=(250, 228, 214))


def dpad(img, cx, cy, lit=None):
    d = ImageDraw.Draw(img)
    arm, half = 9, 5
    d.rectangle((cx - half, cy - arm - half, cx + half, cy + arm + half), fill=P["ink"])
    d.rectangle((cx - arm - half, cy - half, cx + arm + half, cy + half), fill=P["ink"])
    d.rectangle((cx - half + 1, cy - arm - half + 1, cx + half - 1, cy + arm + half - 1), fill=P["steel_3"])
    d.rectangle((cx - arm - half + 1, cy - half + 1, cx + arm + half - 1, cy + half - 1), fill=P["steel_3"])
    tri = {
        "up": [(cx, cy - arm - 2), (cx - 3, cy - arm + 2), (cx + 3, cy - arm + 2)],
        "down": [(cx, cy + arm + 2), (cx - 3, cy + arm - 2), (cx + 3, cy + arm - 2)],
        "left": [(cx - arm - 2, cy), (cx - arm + 2, cy - 3), (cx - arm + 2, cy + 3)],
        "right": [(cx + arm + 2, cy), (cx + arm - 2, cy - 3), (cx + arm - 2, cy + 3)],
    }
    for name, pts in tri.items():
        d.polygon(pts, fill=P["hazard"] if name == lit else P["paper"])


def action_button(img, cx, cy, r=9):
    d = ImageDraw.Draw(img)
    d.ellipse((cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1), fill=P["ink"])
    d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=P["go"])
    d.arc((cx - r + 2, cy - r + 2, cx + r - 2, cy + r - 2), 200, 300, fill=P["go_light"], width=2)


def shoulder_button(img, cx, cy, label):
    """A pad's shoulder button seen from the front: a wide rounded pill."""
    d = ImageDraw.Draw(img)
    w, h = 15, 8
    d.rounded_rectangle((cx - w - 1, cy - h - 1, cx + w + 1, cy + h + 1), radius=h, fill=P["ink"])
    d.rounded_rectangle((cx - w, cy - h, cx + w, cy + h), radius=h - 1, fill=P["steel_3"])
    d.line((cx - w + 5, cy - h + 2, cx + w - 5, cy - h + 2), fill=P["steel_5"])
    font.draw_text_centred(img, label, cx, cy - font.text_height("small") // 2, "small",
                           fill=(P["hazard_light"], P["hazard"]))


def star_burst(img, pieces, cx, cy):
    star = pieces.get("star")
    for k, (ox, oy) in enumerate(((-14, -6), (0, -14), (14, -6))):
        common.paste_rgba(img, star, cx + ox - star.width // 2, cy + oy - star.height // 2)


def curved_arrow(img, pts, colour):
    d = ImageDraw.Draw(img)
    d.line(pts, fill=P["ink"], width=5, joint="curve")
    d.line(pts, fill=colour, width=3, joint="curve")
    (x0, y0), (x1, y1) = pts[-2], pts[-1]
    ang = math.atan2(y1 - y0, x1 - x0)
    head = [(x1 + 6 * math.cos(ang), y1 + 6 * math.sin(ang)),
            (x1 + 6 * math.cos(ang + 2.3), y1 + 6 * math.sin(ang + 2.3)),
            (x1 + 6 * math.cos(ang - 2.3), y1 + 6 * math.sin(ang - 2.3))]
    d.polygon(head, fill=colour, outline=P["ink"])


# Where the junction sits on a page: board (2, 2) lands near (150, 104).
DX, DY = 270, -16


def page_deliver(pieces):
    img = page_frame(1, "SORT THE CRATES")
    scene = junction(pieces, DX, DY, crates=[("red", 1, 2, 0), ("red", 3, 1, 1)])
    floor_slab(img, scene)
    scene.draw(img)
    gx, gy = scene.screen_point(3, 0)
    mark_ok(img, int(gx) + 30, int(gy) - 24)
    font.draw_text(img, "+25", int(gx) + 44, int(gy) - 33, "medium", fill=(P["hazard_light"], P["hazard"]))
    star_burst(img, pieces, int(gx) + 98, int(gy) - 20)
    captions(img, ["TRUCKS BRING CRATES ONTO THE BELTS.",
                   "STEER EACH CRATE INTO THE GATE",
                   "OF ITS OWN COLOUR: 25 POINTS",
                   "FOR EVERY SWITCH IT RODE."], colour_lines=(1, 2))
    return img


def page_colours(pieces):
    img = page_frame(2, "MIND THE COLOURS")
    scene = junction(pieces, DX, DY, crates=[("blue", 3, 1, 1), ("red", 1, 2, 0)])
    floor_slab(img, scene)
    scene.draw(img)
    gx, gy = scene.screen_point(3, 0)
    mark_wrong(img, int(gx) + 30, int(gy) - 24)
    # The lives row, one life gone.
    d = ImageDraw.Draw(img)
    d.rectangle((210, 128, 312, 172), fill=P["steel_0"], outline=P["ink"])
    font.draw_text(img, "LIVES", 216, 131, "small")
    font.draw_text(img, "-1", 286, 130, "medium", fill=(P["alarm_light"], P["alarm"]))
    lives_row(img, pieces, 225, 169, 1)
    captions(img, ["A CRATE IN A GATE OF ANOTHER",
                   "COLOUR COSTS ONE OF FIVE LIVES.",
                   "CRATES THAT RUN OFF THE BELTS",
                   "ARE SIMPLY LOST."], colour_lines=(0, 1))
    return img


def page_switches(pieces, media_dir):
    img = page_frame(3, "FLIP THE SWITCHES")
    scene = junction(pieces, DX - 40, DY, switch_left=False, crates=[("blue", 2, 2, 0)])
    # Both ways at once: the key cursor's frame on the switch, and a touch
    # whose burst has opened into its ring, so the switch's arrow shows.
    scene.select(3, 2)
    floor_slab(img, scene)
    scene.draw(img)
    sx, sy = scene.screen_point(3, 2)
    burst = media_picture(media_dir, "click_05.png")
    common.paste_rgba(img, burst, int(sx) - burst.width // 2, int(sy) - burst.height // 2)
    route = [scene.screen_point(x, y) for x, y in ((3, 2.7), (3, 3.5), (3.1, 3.95), (3.65, 4))]
    curved_arrow(img, [(x, y - 8) for x, y in route], P["hazard"])
    hand(img, int(sx) - 3, int(sy) + 7)
    # The buttons way: arrows move the cursor, the action button flips.
    d = ImageDraw.Draw(img)
    d.rectangle((232, 40, 314, 160), fill=P["steel_0"], outline=P["ink"])
    font.draw_text_centred(img, "OR", 273, 44, "small", fill=(P["hazard_light"], P["hazard"]))
    dpad(img, 252, 82, lit="right")
    action_button(img, 294, 82)
    font.draw_text_centred(img, "MOVE", 252, 102, "small")
    font.draw_text_centred(img, "FLIP", 294, 102, "small")
    # The L button: straight to the switch the next crate will reach.
    shoulder_button(img, 252, 134, "L")
    font.draw_text_centred(img, "NEXT", 294, 129, "small")
    captions(img, ["TOUCH A SWITCH TO FLIP IT, OR PICK",
                   "ONE WITH THE ARROWS, THEN PRESS",
                   "LEFT CTRL / A ON A PAD TO FLIP IT.",
                   "L / TAB: SWITCH OF THE NEXT CRATE."], colour_lines=(2, 3))
    return img


def page_clear(pieces, media_dir):
    img = page_frame(4, "CLEAR THE LEVEL")
    dx, dy = DX - 62, DY + 8
    scene = junction(pieces, dx, dy, truck=False)
    floor_slab(img, scene)
    # The truck drives off, empty.
    scene.truck(-0.9, 2, 0)
    scene.draw(img)
    tx, ty = scene.screen_point(-0.9, 2)
    d = ImageDraw.Draw(img)
    for k in range(3):
        x0, y0 = tx + 22 + 6 * k, ty - 22 + 5 * k
        d.line((x0, y0, x0 + 8, y0 - 4), fill=P["steel_4"])
    # A small "level clear" plate.
    plate = (168, 36, 310, 62)
    d.rectangle(plate, fill=P["ink"])
    d.rectangle((plate[0] + 1, plate[1] + 1, plate[2] - 1, plate[3] - 1), fill=P["steel_1"])
    font.draw_text_centred(img, "LEVEL CLEAR!", (plate[0] + plate[2]) // 2, plate[1] + 4, "medium",
                           fill=(P["go_light"], P["go"]))
    d = ImageDraw.Draw(img)
    d.rectangle((206, 100, 314, 168), fill=P["steel_0"], outline=P["ink"])
    pause = media_picture(media_dir, "button_pause.png")
    quit_b = media_picture(media_dir, "button_quit_on.png")
    common.paste_rgba(img, pause, 212, 106)
    common.paste_rgba(img, quit_b, 212, 136)
    font.draw_text(img, "PAUSE", 246, 113, "small")
    font.draw_text(img, "QUIT", 246, 143, "small")
    captions(img, ["ALL TRUCK TRIPS DONE, BELTS EMPTY:",
                   "THE LEVEL IS CLEAR!",
                   "PAUSE ANY TIME; WHILE PAUSED",
                   "YOU MAY QUIT THE GAME."], colour_lines=(1,))
    return img


def pages(pieces):
    media_dir = pieces.media_dir
    return [page_deliver(pieces), page_colours(pieces), page_switches(pieces, media_dir),
            page_clear(pieces, media_dir)]
