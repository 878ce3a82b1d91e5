"""Interface pictures of Dockvolt: backgrounds, menu frame, on-screen
keyboard, buttons, messages, the switch burst, the how-to-play pages and the
font.

Run alone:  /usr/bin/python3 -m tools.dockvolt_media interface
(the board pieces must be in the media folder: the how-to-play pages and the
title are composed from them).
"""

import math
import os

import numpy as np
from PIL import Image, ImageDraw

from . import common
from . import font
from . import interface_draw as draw
from . import interface_review
from . import interface_tutorial
from . import layout
from .layout import (KEY_SIZES, MENU_BAND as MENU_H, MENU_LEFT as MENU_X, MENU_TOP as MENU_Y,
                     MENU_W, SCREEN_H as H, SCREEN_W as W, key_boxes)

P = common.PALETTE

# The words painted on the menu's four bands (the items of layout.MENU_ITEMS).
MENU_WORDS = [["PLAY"], ["HOW TO", "PLAY"], ["HIGHSCORE"], ["QUIT"]]


# --- backgrounds -------------------------------------------------------------

def base_floor(top=P["night"], line=None):
    img = Image.new("RGB", (W, H), top)
    draw.lattice(img, line or common.shade(top, 1.12), ox=0, oy=0)
    return img


def bg_general():
    img = base_floor(P["night"], (28, 34, 54))
    d = ImageDraw.Draw(img)
    # A faint watermark: the crate-and-bolt mark, barely lighter than the floor.
    faint, fainter = (31, 38, 60), (27, 33, 52)
    draw.iso_cube(img, W // 2, 58, 112, 64, faint, fainter, fainter, outline=(34, 42, 66))
    draw.bolt(img, W // 2 - 28, 66, 5, fill=(36, 46, 72), outline=(40, 50, 78))
    # Quiet corner brackets, in the colour of the lattice but a touch brighter.
    c = (44, 54, 82)
    for x, y, sx, sy in ((4, 4, 1, 1), (W - 5, 4, -1, 1), (4, H - 5, 1, -1), (W - 5, H - 5, -1, -1)):
        d.line((x, y, x + 14 * sx, y), fill=c, width=2)
        d.line((x, y, x, y + 14 * sy), fill=c, width=2)
    return img


def arrow_plate(img, box, pointing):
    """A metal plate with a big chevron pointing left (-1) or right (+1)."""
    draw.panel(img, box, P["steel_2"])
    draw.rivets(img, box, P["steel_4"])
    x0, y0, x1, y1 = box
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    d = ImageDraw.Draw(img)
    tip, back, half = 11 * pointing, -7 * pointing, 14
    outer = [(cx + tip + 2 * pointing, cy), (cx + back, cy - half - 2), (cx + back, cy + half + 2)]
    inner = [(cx + tip, cy), (cx + back + pointing, cy - half), (cx + back + pointing, cy + half)]
    d.polygon(outer, fill=P["ink"])
    d.polygon(inner, fill=P["hazard"])
    d.line((cx + back + pointing, cy - half, cx + tip, cy), fill=P["hazard_light"])


def bg_level_choice():
    """The level choice: the band with its title and a back plate, the two
    arrows around the display where the game writes the level, the play
    plate and the buttons' names at the bottom."""
    img = base_floor(P["night"], (28, 34, 54))
    d = ImageDraw.Draw(img)
    d.rectangle((0, 0, W - 1, 24), fill=P["steel_0"])
    d.line((0, 25, W - 1, 25), fill=P["volt_dark"])
    d.line((0, 26, W - 1, 26), fill=P["ink"])
    font.draw_text_centred(img, "CHOOSE A LEVEL", W // 2 + 20, 3, "medium", fill=(P["hazard_light"], P["hazard"]))
    back = layout.LEVEL_CHOICE_BACK
    draw.panel(img, back, P["steel_2"])
    font.draw_text_centred(img, "< BACK", (back[0] + back[2]) // 2, back[1] + 4, "small")
    font.draw_text_centred(img, "KEEP ON WHERE YOU GOT TO", W // 2, 40, "small", fill=(P["volt_light"], P["volt"]))
    font.draw_text_centred(img, "EVERY RUN STARTS WITH 0 POINTS", W // 2, 54, "small", fill=(P["steel_5"], P["steel_4"]))
    earlier, later = layout.LEVEL_CHOICE_EARLIER, layout.LEVEL_CHOICE_LATER
    arrow_plate(img, earlier, -1)
    arrow_plate(img, later, 1)
    # The display: a dark screen set in a plate, lit along its top.
    screen = (earlier[2] + 4, earlier[1], later[0] - 4, earlier[3])
    draw.panel(img, screen, P["steel_1"])
    inner = (screen[0] + 4, screen[1] + 4, screen[2] - 4, screen[3] - 4)
    d.rectangle(inner, fill=P["ink"])
    d.line((inner[0] + 1, inner[1] + 1, inner[2] - 1, inner[1] + 1), fill=P["volt_dark"])
    play = layout.LEVEL_CHOICE_PLAY
    draw.panel(img, play, P["go_dark"], light=P["go"], dark=common.shade(P["go_dark"], 0.7))
    draw.rivets(img, play, P["go_light"])
    text_h = font.text_height("medium")
    font.draw_text_centred(img, "PLAY", (play[0] + play[2]) // 2, (play[1] + play[3] - text_h) // 2 + 1, "medium",
                           fill=(P["paper"], P["go_light"]))
    # The buttons' names along the bottom.
    draw.hazard_stripes(img, (0, 200, W - 1, 203))
    d.rectangle((0, 204, W - 1, H - 1), fill=P["ink"])
    lines = ["ARROWS: CHOOSE    A OR LEFT CTRL: PLAY", "B OR LEFT ALT: BACK    OR TOUCH THEM"]
    for i, line in enumerate(lines):
        font.draw_text_centred(img, line, W // 2, 208 + 14 * i, "small")
    return img


def logo():
    """The game's name in two colours: a warm DOCK and an electric VOLT."""
    dock = draw.styled_word("DOCK", [P["hazard_light"], P["hazard"], P["hazard"], P["hazard_dark"]])
    volt = draw.styled_word("VOLT", [P["volt_light"], P["volt"], P["volt"], P["volt_dark"]])
    gap = 2
    img = Image.new("RGBA", (dock.width + volt.width + gap, max(dock.height, volt.height)), (0, 0, 0, 0))
    img.alpha_composite(dock, (0, 0))
    img.alpha_composite(volt, (dock.width + gap - 6, 0))
    return img.crop(img.getbbox())


def bg_title(pieces):
    img = base_floor(P["night"], (30, 37, 58))
    # Top band behind the logo.
    d = ImageDraw.Draw(img)
    d.rectangle((0, 0, W - 1, 71), fill=P["steel_0"])
    draw.lattice(img, (38, 47, 72), box=(0, 0, W - 1, 71))
    draw.hazard_stripes(img, (0, 72, W - 1, 75))
    d.line((0, 76, W - 1, 76), fill=P["ink"])
    mark = logo()
    lx = (W - mark.width) // 2
    common.paste_rgba(img, mark, lx, 8)
    font.draw_text_centred(img, "A CONVEYOR PUZZLE", W // 2, 8 + mark.height + 1, "small",
                           fill=(P["volt_light"], P["volt"]))
    # Right side: a little working corner of the factory floor.
    vignette(img, pieces)
    # The four menu plates.
    for k, lines in enumerate(MENU_WORDS):
        menu_plate(img, k, lines)
    return img


def menu_plate(img, k, lines):
    y0 = MENU_Y + MENU_H * k
    box = (MENU_X + 4, y0 + 4, MENU_X + MENU_W - 5, y0 + MENU_H - 5)
    draw.panel(img, box, P["steel_2"])
    draw.rivets(img, box, P["steel_4"])
    text_h = font.text_height("small")
    step = text_h - 1
    total = text_h + step * (len(lines) - 1)
    ty = y0 + (MENU_H - total + 1) // 2
    cx = MENU_X + MENU_W / 2
    for i, line in enumerate(lines):
        font.draw_text_centred(img, line, cx, ty + i * step, "small")


def vignette(img, pieces):
    """Truck, belts, a switch and two gates on a raised slab of floor."""
    scene = draw.BoardScene(pieces, dx=326, dy=36)
    draw.slab(img, scene, 1, 5, 0, 5)
    scene.truck(0, 2, 0)
    scene.conveyor("conveyor 02", 1, 2, 0)
    scene.conveyor("conveyor 02", 2, 2, 0)
    scene.switch(3, 2, 0, state=True)
    scene.conveyor("conveyor 13", 3, 1, 1)
    scene.gate("red", 3, 0, 1)
    scene.conveyor("conveyor 13", 3, 3, 3)
    scene.conveyor("conveyor 3 turn", 3, 4, 0)
    scene.gate("blue", 4, 4, 0)
    scene.crate("red", 1.6, 2, 0)
    scene.crate("blue", 3, 3, 3)
    scene.draw(img)


def bg_splash(pieces):
    img = base_floor(P["night"], (28, 34, 54))
    splash_belt(img, pieces)
    d = ImageDraw.Draw(img)
    # A lit sign band behind the maker's line and "presents".
    d.rectangle((0, 90, W - 1, 150), fill=P["steel_0"])
    draw.lattice(img, (38, 47, 72), box=(0, 90, W - 1, 150))
    d.line((0, 89, W - 1, 89), fill=P["volt"])
    d.line((0, 88, W - 1, 88), fill=P["volt_dark"])
    d.line((0, 151, W - 1, 151), fill=P["volt"])
    d.line((0, 152, W - 1, 152), fill=P["volt_dark"])
    # Hazard edges top and bottom, and a dark strip for the bottom line.
    draw.hazard_stripes(img, (0, 0, W - 1, 4))
    d.line((0, 5, W - 1, 5), fill=P["ink"])
    d.rectangle((0, 218, W - 1, H - 1), fill=P["ink"])
    draw.hazard_stripes(img, (0, 214, W - 1, 217))
    # The emblem: a crate struck by a bolt, to the right of the texts.
    emblem(img, 252, 62)
    return img


def splash_belt(img, pieces):
    """A belt comes in from the left edge, turns and runs out at the bottom."""
    scene = draw.BoardScene(pieces, dx=200, dy=88)
    for x in range(-1, 5):
        scene.conveyor("conveyor 02", x, 0, 0)
    scene.conveyor("conveyor 1 turn", 5, 0, 3)
    for y in range(1, 8):
        scene.conveyor("conveyor 13", 5, y, 3)
    scene.crate("green", 0, 0, 0)
    scene.crate("orange", 2.6, 0, 0)
    scene.crate("purple", 5, 1.6, 3)
    scene.draw(img)


def emblem(img, cx, top):
    draw.iso_cube(img, cx, top, 72, 40, P["hazard_light"], P["hazard"], P["hazard_dark"])
    d = ImageDraw.Draw(img)
    # Planks on the two visible sides, parallel to the lower edges.
    for k in (13, 26):
        d.line((cx - 35, top + 18 + k, cx - 1, top + 35 + k), fill=P["hazard_dark"])
        d.line((cx + 1, top + 35 + k, cx + 35, top + 18 + k),
               fill=common.shade(P["hazard_dark"], 0.75))
    draw.bolt(img, cx - 16, top + 4, 3, fill=P["volt"], outline=P["ink"], light=P["volt_light"])


# --- menu frame, keyboard, buttons, messages, burst ---------------------------

def menu_selected():
    img = Image.new("RGBA", (MENU_W, MENU_H), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rectangle((3, 3, MENU_W - 4, MENU_H - 4), fill=P["volt"] + (48,))
    d.rectangle((0, 0, MENU_W - 1, MENU_H - 1), outline=P["ink"] + (255,))
    d.rectangle((1, 1, MENU_W - 2, MENU_H - 2), outline=P["volt"] + (255,))
    d.rectangle((2, 2, MENU_W - 3, MENU_H - 3), outline=P["volt_dark"] + (255,))
    # Bright corner brackets.
    c = P["volt_light"] + (255,)
    for x, y, sx, sy in ((1, 1, 1, 1), (MENU_W - 2, 1, -1, 1), (1, MENU_H - 2, 1, -1),
                         (MENU_W - 2, MENU_H - 2, -1, -1)):
        d.line((x, y, x + 7 * sx, y), fill=c)
        d.line((x, y, x, y + 5 * sy), fill=c)
    return img


def key_face(img, kind, label, x, y, w, h):
    d = ImageDraw.Draw(img)
    d.rectangle((x, y, x + w - 1, y + h - 1), fill=P["ink"])
    d.rectangle((x + 1, y + h - 5, x + w - 2, y + h - 2), fill=P["steel_1"])
    cap = P["steel_3"] if kind == "normal" else P["steel_2"]
    d.rectangle((x + 1, y + 1, x + w - 2, y + h - 5), fill=cap)
    d.line((x + 1, y + 1, x + w - 2, y + 1), fill=common.shade(cap, 1.3))
    d.line((x + 1, y + 1, x + 1, y + h - 5), fill=common.shade(cap, 1.15))
    cx = x + w / 2
    if kind == "normal":
        font.draw_text_centred(img, label, cx, y + 2, "medium")
    elif kind == "backspace":
        paste_icon(img, BACK_ARROW, x + 6, y + 8, font.TEXT_FILL)
        font.draw_text(img, "DEL", x + 19, y + 5, "small")
    elif kind == "return":
        font.draw_text(img, "DONE", x + 8, y + 5, "small", fill=(P["go_light"], P["go"]))
        paste_icon(img, ENTER_ARROW, x + 55, y + 6, (P["go_light"], P["go"]))
    else:
        font.draw_text_centred(img, "SPACE", cx, y + 5, "small",
                               fill=(P["steel_5"], P["steel_4"]))


def icon(rows):
    """A boolean mask from rows of text ('#' = ink)."""
    return np.array([[c == "#" for c in row] for row in rows], dtype=bool)


BACK_ARROW = icon([
    "...#.......",
    "..##.......",
    ".##########",
    "###########",
    ".##########",
    "..##.......",
    "...#.......",
])

ENTER_ARROW = icon([
    "........##",
    "........##",
    "........##",
    "...#....##",
    "..##....##",
    ".#########",
    "##########",
    ".#########",
    "..##......",
    "...#......",
])


def paste_icon(img, mask, x, y, fill):
    """Paste an icon mask in the style of the text: light fill, dark rim."""
    common.paste_keyed(img, font.outlined(mask, 1, fill), (x - 1, y - 1))


def keyboard():
    img = Image.new("RGB", (W, H), common.MAGENTA)
    d = ImageDraw.Draw(img)
    top = 62
    d.rectangle((0, top, W - 1, H - 1), fill=P["steel_1"])
    draw.lattice(img, (50, 62, 92), box=(0, top + 4, W - 1, H - 1))
    draw.hazard_stripes(img, (0, top, W - 1, top + 3))
    d.line((0, top + 4, W - 1, top + 4), fill=P["ink"])
    font.draw_text_centred(img, "NEW HIGHSCORE! TYPE YOUR NAME", W // 2, top + 7, "small",
                           fill=(P["hazard_light"], P["hazard"]))
    # The name field; the typed name is drawn at NAME_LABEL_POS.
    fx0, fy0, fx1, fy1 = 12, 83, 307, 110
    d.rectangle((fx0, fy0, fx1, fy1), fill=P["ink"])
    d.rectangle((fx0 + 1, fy0 + 1, fx1 - 1, fy1 - 1), outline=P["volt_dark"])
    d.rectangle((fx0 + 2, fy0 + 2, fx1 - 2, fy1 - 2), fill=P["night"])
    for kind, label, x, y, w, h in key_boxes():
        key_face(img, kind, label, x, y, w, h)
    return img


def key_selected(kind):
    w, h = KEY_SIZES[kind]
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    # A lit key: a bright double rim around the key and a faint warm glow,
    # light enough that the letter under it stays crisp.
    d.rectangle((4, 4, w - 5, h - 5), fill=P["hazard_light"] + (60,))
    d.rectangle((0, 0, w - 1, h - 1), outline=P["ink"] + (255,))
    d.rectangle((1, 1, w - 2, h - 2), outline=P["hazard"] + (255,))
    d.rectangle((2, 2, w - 3, h - 3), outline=P["hazard"] + (255,))
    d.rectangle((3, 3, w - 4, h - 4), outline=P["hazard_light"] + (200,))
    for x, y in ((1, 1), (w - 2, 1), (1, h - 2), (w - 2, h - 2)):
        d.point((x, y), fill=P["hazard_light"] + (255,))
    return img


BUTTON_SIZE = 30


def round_button(face, rim, icon_draw, glow=None):
    s = BUTTON_SIZE
    img = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    if glow:
        d.ellipse((0, 0, s - 1, s - 1), fill=glow + (110,))
    d.ellipse((2, 2, s - 3, s - 3), fill=P["ink"] + (255,))
    d.ellipse((3, 3, s - 4, s - 4), fill=rim + (255,))
    d.ellipse((5, 5, s - 6, s - 6), fill=face + (255,))
    d.arc((5, 5, s - 6, s - 6), 200, 320, fill=common.shade(face, 1.4) + (255,))
    icon_draw(d)
    return img


def pause_icon(colour):
    def paint(d):
        for x in (10, 17):
            d.rectangle((x, 9, x + 3, 20), fill=colour + (255,), outline=P["ink"] + (255,))
    return paint


def quit_icon(colour):
    """The power sign: an open ring with a bar through its gap."""
    def paint(d):
        ink = P["ink"] + (255,)
        c = colour + (255,)
        d.arc((8, 9, 21, 22), 300, 240, fill=ink, width=4)
        d.arc((9, 10, 20, 21), 305, 235, fill=c, width=2)
        d.rectangle((13, 6, 16, 16), fill=ink)
        d.rectangle((14, 7, 15, 15), fill=c)
    return paint


def message(lines, fill, width, height):
    """A plate with a hazard-striped edge and large text."""
    img = Image.new("RGB", (width, height), P["ink"])
    d = ImageDraw.Draw(img)
    d.rectangle((1, 1, width - 2, height - 2), fill=P["steel_1"])
    draw.hazard_stripes(img, (2, 2, width - 3, 5))
    draw.hazard_stripes(img, (2, height - 6, width - 3, height - 3))
    d.line((2, 6, width - 3, 6), fill=P["ink"])
    d.line((2, height - 7, width - 3, height - 7), fill=P["ink"])
    out = img.convert("RGBA")
    y = 10
    for text, size, colours in lines:
        font.draw_text_centred(out, text, width / 2, y, size, fill=colours or fill)
        y += font.text_height(size) + 1
    return out


def text_paused():
    return message([("PAUSED", "large", None),
                    ("PAUSE AGAIN TO PLAY ON", "small", (P["steel_5"], P["steel_4"]))],
                   (P["paper"], P["paper_shade"]), 200, 62)


def text_win():
    return message([("LEVEL CLEAR!", "large", None),
                    ("NEXT ROUND COMING UP", "small", (P["steel_5"], P["steel_4"]))],
                   (P["go_light"], P["go"]), 216, 62)


def text_fail():
    return message([("GAME OVER", "large", None),
                    ("THE LAST LIFE IS GONE", "small", (P["steel_5"], P["steel_4"]))],
                   (P["alarm_light"], P["alarm"]), 216, 62)


CLICK_SIZE = 48


def click_frame(i, frames=10):
    """One frame of the switch burst: a flash, a ring running out over the
    floor (flattened like the board's diamonds) and sparks flying up."""
    s = CLICK_SIZE
    t = i / (frames - 1)
    img = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    c = s // 2
    fade = int(255 * (1 - i / frames) ** 0.7)
    rx = 6 + 16 * t
    ry = rx / 2
    width = 3 if t < 0.35 else 2 if t < 0.75 else 1
    # Dark under-ring so the burst reads on light floors too.
    draw.ellipse_ring(d, c, c + 1, rx + 1, ry + 1, P["ink"] + (fade * 2 // 3,), width=width + 1)
    draw.ellipse_ring(d, c, c, rx, ry, P["volt"] + (fade,), width=width)
    if t < 0.6:
        draw.ellipse_ring(d, c, c, rx - width, max(1, ry - width), P["volt_light"] + (fade,), width=1)
    if i < 4:
        core = 8 - 2 * i
        alpha = 255 - 55 * i
        d.polygon([(c, c - core // 2), (c + core, c), (c, c + core // 2), (c - core, c)],
                  fill=P["volt_light"] + (alpha,))
        d.line((c, c - core - 2, c, c + 1), fill=(255, 255, 255, alpha), width=1)
    for k in range(8):
        ang = 2 * math.pi * k / 8 + 0.39
        r0 = 4 + 15 * t
        r1 = r0 + 5 - 3 * t
        lift = 12 * t * t
        x0, y0 = c + r0 * math.cos(ang), c + r0 * math.sin(ang) * 0.5 - lift
        x1, y1 = c + r1 * math.cos(ang), c + r1 * math.sin(ang) * 0.5 - lift
        col = (P["hazard_light"] if k % 2 else P["volt_light"]) + (fade,)
        d.line((x0, y0, x1, y1), fill=col, width=2 if t < 0.4 else 1)
    return img


# --- writing -------------------------------------------------------------------

def generate(media_dir, review_dir=None):
    common.ensure_dir(media_dir)
    font.generate(media_dir)
    pieces = draw.PieceBox(media_dir)
    out = lambda name: os.path.join(media_dir, name)  # noqa: E731
    common.save_keyed(bg_splash(pieces), out("bg_splash.png"))
    common.save_keyed(bg_title(pieces), out("bg_title.png"))
    common.save_keyed(bg_general(), out("bg_general.png"))
    common.save_keyed(bg_level_choice(), out("bg_levelchoice.png"))
    common.save_rgba(menu_selected(), out("menu_selected.png"))
    common.save_keyed(keyboard(), out("keyboard.png"))
    for kind in ("normal", "backspace", "return", "space"):
        common.save_rgba(key_selected(kind), out("key_%s_selected.png" % kind))
    for i in range(10):
        common.save_rgba(click_frame(i), out("click_%02d.png" % (i + 1)))
    common.save_rgba(round_button(P["steel_2"], P["steel_4"], pause_icon(P["paper"])),
                     out("button_pause.png"))
    common.save_rgba(round_button(P["hazard"], P["hazard_light"], pause_icon(P["ink"]),
                                  glow=P["hazard"]), out("button_pause_on.png"))
    common.save_rgba(round_button(P["steel_2"], P["steel_4"], quit_icon(P["alarm_light"])),
                     out("button_quit.png"))
    common.save_rgba(round_button(P["alarm"], P["alarm_light"], quit_icon(P["paper"]),
                                  glow=P["alarm"]), out("button_quit_on.png"))
    common.save_rgba(text_paused(), out("text_paused.png"))
    common.save_rgba(text_win(), out("text_win.png"))
    common.save_rgba(text_fail(), out("text_fail.png"))
    for n, page in enumerate(interface_tutorial.pages(pieces), 1):
        common.save_keyed(page, out("bg_tutorial_%d.png" % n))
    if review_dir:
        interface_review.write(media_dir, review_dir)
