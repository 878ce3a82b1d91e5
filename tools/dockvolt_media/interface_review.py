"""Review sheets of the interface pictures (written to review/, never committed).

- each background at 3x, in the 16-bit screen's colours;
- the menu with the "menu selected" frame over every band;
- the keyboard with every highlight laid over its key;
- a line of text in each size over each background;
- the switch burst, frame by frame.

The screens as the game puts them together (splash lines, the highscore
table, the game's overlays) are shot from the game itself by the snapshot
tool; see docs/media.md.
"""

import os

from PIL import Image

from . import common
from . import font
from . import layout

BACKGROUNDS = ["bg_splash.png", "bg_title.png", "bg_general.png", "bg_tutorial_1.png",
               "bg_tutorial_2.png", "bg_tutorial_3.png", "bg_tutorial_4.png", "keyboard.png"]


def load(media_dir, name):
    img = Image.open(os.path.join(media_dir, name))
    img.load()
    return img.convert("RGBA") if img.mode == "RGBA" else img.convert("RGB")


def over(dst, src, x, y):
    common.paste_keyed(dst, src, (x, y))


def write(media_dir, review_dir):
    common.ensure_dir(review_dir)
    out = lambda name: os.path.join(review_dir, name)  # noqa: E731
    for name in BACKGROUNDS:
        img = common.quantize_565(common.as_review_rgba(load(media_dir, name)))
        common.upscale(img, 3).save(out("x3_" + name))

    # Menu: one copy per selected band.
    title = load(media_dir, "bg_title.png")
    frame = load(media_dir, "menu_selected.png")
    sheet = Image.new("RGB", (640, 480))
    for k in range(4):
        shot = title.copy()
        over(shot, frame, layout.MENU_LEFT, layout.menu_band_top(k))
        sheet.paste(shot, ((k % 2) * layout.SCREEN_W, (k // 2) * layout.SCREEN_H))
    common.upscale(sheet, 2).save(out("menu_selected_over_bands.png"))

    # The keyboard with a full name typed and every highlight laid on its key.
    shot = load(media_dir, "keyboard.png")
    font.draw_text(shot, "W" * layout.NAME_MAX_LENGTH, *layout.NAME_LABEL_POS, "medium")
    for kind, label, x, y, w, h in layout.key_boxes():
        hl = load(media_dir, "key_%s_selected.png" % kind)
        assert hl.size == (w, h), (kind, hl.size)
        over(shot, hl, x, y)
    common.upscale(common.as_review_rgba(shot), 3).save(out("x3_keyboard_all_highlights.png"))

    # Text in every size over every background.
    texts = Image.new("RGB", (layout.SCREEN_W * 2, layout.SCREEN_H * 4))
    for i, name in enumerate(BACKGROUNDS):
        bg = load(media_dir, name)
        if bg.mode == "RGB" and name == "keyboard.png":
            continue
        shot = bg.copy()
        y = 40
        for size in font.SIZE_ORDER:
            font.draw_text(shot, "SCORE   12345 ABC", 5, y, size)
            y += 40
        texts.paste(shot.convert("RGB"), ((i % 2) * layout.SCREEN_W, (i // 2) * layout.SCREEN_H))
    common.upscale(texts, 2).save(out("text_over_backgrounds.png"))

    # The burst, frame by frame, at 3x on a dark floor.
    frames = [load(media_dir, "click_%02d.png" % (i + 1)) for i in range(10)]
    size = frames[0].width
    strip = Image.new("RGB", (size * 10, size), (40, 48, 70))
    for i, frame in enumerate(frames):
        over(strip, frame, i * size, 0)
    common.upscale(strip, 3).save(out("click_strip.png"))
