"""Review sheets for the interface pictures (written to review/, never committed).

- each background at 3x;
- the menu with the "menu selected" frame over every band;
- the keyboard with every highlight laid over its key, plus a typed name;
- a line of text in each size over each background;
- the game overlays (buttons, messages, burst) where the game puts them.
"""

import os

from PIL import Image

import common
import font
import interface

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
        path = os.path.join(media_dir, name)
        if os.path.exists(path):
            img = common.quantize_565(common.as_review_rgba(load(media_dir, name)))
            common.upscale(img, 3).save(out("x3_" + name))

    # Splash with its four lines where the splash scene puts them.
    splash = load(media_dir, "bg_splash.png")
    font.draw_text(splash, "Quillorn", 58, 100, "medium")
    font.draw_text(splash, "presents", 124, 130, "small")
    font.draw_text(splash, "A handheld arcade entry 2026", 6, 240 - 16, "small")
    v = "v1.1"
    font.draw_text(splash, v, 320 - font.text_width(v, "small") - 6, 240 - 16, "small")
    common.upscale(common.quantize_565(splash), 3).save(out("x3_splash_with_text.png"))

    # Menu: one copy per selected band.
    title = load(media_dir, "bg_title.png")
    frame = load(media_dir, "menu_selected.png")
    sheet = Image.new("RGB", (640, 480))
    for k in range(4):
        shot = title.copy()
        over(shot, frame, interface.MENU_X, interface.MENU_Y + interface.MENU_H * k)
        sheet.paste(shot, ((k % 2) * 320, (k // 2) * 240))
    common.upscale(sheet, 2).save(out("menu_selected_over_bands.png"))

    # Keyboard over the highscore background, every highlight laid on its key.
    hs = load(media_dir, "bg_general.png")
    font.draw_text(hs, "HIGHSCORES", 160 - font.text_width("HIGHSCORES", "large") // 2, 2, "large")
    for i in range(10):
        font.draw_text(hs, "%d." % (i + 1), 30, 35 + 20 * i, "medium")
        font.draw_text(hs, "Captain Fog", 60, 35 + 20 * i, "medium")
        s = "16.250"
        font.draw_text(hs, s, 320 - font.text_width(s, "medium") - 30, 35 + 20 * i, "medium")
    common.upscale(hs, 3).save(out("x3_highscore_table.png"))
    kb = load(media_dir, "keyboard.png")
    shot = hs.copy()
    over(shot, kb, 0, 0)
    font.draw_text(shot, "WWWWWWWWWWWWWW", *interface.NAME_LABEL_POS, "medium")
    all_keys = shot.copy()
    for kind, label, x, y, w, h in interface.key_boxes():
        hl = load(media_dir, "key_%s_selected.png" % kind)
        assert hl.size == (w, h), (kind, hl.size)
        over(all_keys, hl, x, y)
    one = shot.copy()
    over(one, load(media_dir, "key_normal_selected.png"), 132, 120)
    over(one, load(media_dir, "key_return_selected.png"), 237, 210)
    common.upscale(all_keys, 3).save(out("x3_keyboard_all_highlights.png"))
    common.upscale(one, 3).save(out("x3_keyboard_two_highlights.png"))

    # Text in every size over every background.
    texts = Image.new("RGB", (320 * 2, 240 * 4))
    for i, name in enumerate(BACKGROUNDS):
        bg = load(media_dir, name)
        if bg.mode == "RGB" and name == "keyboard.png":
            continue
        shot = bg.copy()
        y = 40
        for size in font.SIZE_ORDER:
            font.draw_text(shot, "SCORE   12345 ABC", 5, y, size)
            y += 40
        texts.paste(shot.convert("RGB"), ((i % 2) * 320, (i // 2) * 240))
    common.upscale(texts, 2).save(out("text_over_backgrounds.png"))

    # Game overlays roughly where the game puts them, over a plain floor.
    game = load(media_dir, "bg_level.png") if os.path.exists(
        os.path.join(media_dir, "bg_level.png")) else load(media_dir, "bg_general.png")
    shots = []
    for msg, pause_pic, quit_pic in (("text_paused.png", "button_pause_on.png", "button_quit.png"),
                                     ("text_paused.png", "button_pause.png", "button_quit_on.png"),
                                     ("text_win.png", "button_pause.png", None),
                                     ("text_fail.png", "button_pause.png", None)):
        shot = game.copy()
        p = load(media_dir, pause_pic)
        px, py = 320 - p.width // 2 - 5, p.width // 2 + 5
        over(shot, p, px - p.width // 2, py - p.height // 2)
        if quit_pic:
            q = load(media_dir, quit_pic)
            qx, qy = 320 - p.width - q.width // 2 - 10, q.height // 2 + 5
            over(shot, q, qx - q.width // 2, qy - q.height // 2)
        m = load(media_dir, msg)
        over(shot, m, 160 - m.width // 2, 120 - m.height // 2)
        c = load(media_dir, "click_04.png")
        over(shot, c, 60 - c.width // 2, 180 - c.height // 2)
        font.draw_text(shot, "SCORE   1250", 5, 240 - 23, "medium")
        shots.append(shot)
    sheet = Image.new("RGB", (640, 480))
    for i, s in enumerate(shots):
        sheet.paste(s.convert("RGB"), ((i % 2) * 320, (i // 2) * 240))
    common.upscale(sheet, 2).save(out("game_overlays.png"))

    # The burst, frame by frame, at 4x on a dark floor.
    strip = Image.new("RGB", (interface.CLICK_SIZE * 10, interface.CLICK_SIZE), (40, 48, 70))
    for i in range(10):
        over(strip, load(media_dir, "click_%02d.png" % (i + 1)), i * interface.CLICK_SIZE, 0)
    common.upscale(strip, 3).save(out("click_strip.png"))
