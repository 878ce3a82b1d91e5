"""Checks of the interface and font generators and the shared helpers.

    /usr/bin/python3 -m unittest tools.dockvolt_media.tests.test_interface
"""

import filecmp
import os
import shutil
import tempfile
import unittest

import numpy as np
from PIL import Image

from .. import ROOT, common, font, interface, layout
from . import test_board

# Every file the interface generator owns, with the way the game loads it.
KEYED = (["bg_splash.png", "bg_title.png", "bg_general.png", "keyboard.png"]
         + ["bg_tutorial_%d.png" % n for n in range(1, 5)]
         + ["font_%s_%s.png" % (name, size) for size in font.SIZE_ORDER for _, name in font.GLYPHS])
ALPHA = (["menu_selected.png", "button_pause.png", "button_pause_on.png", "button_quit.png",
          "button_quit_on.png", "text_paused.png", "text_win.png", "text_fail.png"]
         + ["key_%s_selected.png" % k for k in ("normal", "backspace", "return", "space")]
         + ["click_%02d.png" % n for n in range(1, 11)])


class ColourKeyRule(unittest.TestCase):
    def picture(self, colour):
        img = Image.new("RGB", (4, 4), common.MAGENTA)
        img.putpixel((2, 1), colour)
        return img

    def test_pixels_near_magenta_are_refused_and_far_ones_pass(self):
        cases = [((250, 4, 250), False), ((255, 40, 255), False), ((220, 20, 220), False), ((190, 0, 190), True),
                 ((255, 0, 254), False), ((120, 40, 160), True), ((255, 255, 255), True),
                 ((0, 0, 0), True), (common.MAGENTA, True)]
        for colour, ok in cases:
            with self.subTest(colour=colour):
                self.assertEqual(common.colour_key_problems(self.picture(colour)) == [], ok)

    def test_alpha_pictures_are_refused_as_colour_keyed(self):
        self.assertTrue(common.colour_key_problems(Image.new("RGBA", (2, 2))))

    def test_flattening_soft_alpha_always_gives_a_valid_keyed_picture(self):
        rng = np.random.default_rng(7)
        a = rng.integers(0, 256, (32, 32, 4), dtype=np.uint8)
        a[:8, :8, :3] = (252, 10, 250)  # opaque-ish but almost magenta
        a[:8, :8, 3] = 255
        flat = common.keyed_from_rgba(Image.fromarray(a, "RGBA"))
        self.assertEqual(common.colour_key_problems(flat), [])
        key = np.all(np.asarray(flat) == common.MAGENTA, axis=2)
        np.testing.assert_array_equal(key, a[:, :, 3] < 128)


class Font(unittest.TestCase):
    def test_glyphs_of_one_size_share_a_height_that_fits_the_layouts(self):
        # medium rows are 20 apart and the score line sits 23 from the bottom;
        # the large title starts at y 2 and must end within the top 30 pixels;
        # small lines start 16 from the bottom.
        limits = {"small": 16, "medium": 20, "large": 28}
        for size in font.SIZE_ORDER:
            heights = {font.glyph_file_picture(ch, size).height for ch in font.GLYPH_CHARS}
            with self.subTest(size=size):
                self.assertEqual(len(heights), 1)
                self.assertLessEqual(heights.pop(), limits[size])

    def test_thirty_small_characters_fit_the_screen_width(self):
        line = "ANYONE WHO PROVIDED FEEDBACK, ALL THE SPONSORS"[:30]
        self.assertLessEqual(font.text_width(line, "small"), 320 - 12)

    def test_outline_is_as_thick_as_the_overlap(self):
        # Then the right rim of one glyph lands exactly on the left rim of the
        # next and the fills of neighbours never touch.
        for size in font.SIZE_ORDER:
            t = font.overlap(size)
            for ch in "AIW0.":
                a = np.asarray(font.glyph(ch, size))
                fill = np.all(a[:, :, :3] == font.TEXT_FILL[0], axis=2) | \
                    np.all(a[:, :, :3] == font.TEXT_FILL[1], axis=2)
                cols = np.nonzero(fill.any(axis=0))[0]
                with self.subTest(size=size, ch=ch):
                    self.assertEqual(cols.min(), t)
                    self.assertEqual(a.shape[1] - 1 - cols.max(), t)

    def test_glyphs_are_crisp_three_colour_pictures(self):
        allowed = {common.MAGENTA, font.TEXT_FILL[0], font.TEXT_FILL[1], font.TEXT_OUTLINE}
        for size in font.SIZE_ORDER:
            for ch in font.GLYPH_CHARS:
                colours = {c for _, c in font.glyph_file_picture(ch, size).getcolors(4096)}
                with self.subTest(size=size, ch=ch):
                    self.assertLessEqual(colours, allowed)

    def test_width_is_counted_like_the_game_counts_it(self):
        for size in font.SIZE_ORDER:
            widths = [font.glyph_file_picture(ch, size).width for ch in "AB 1"]
            with self.subTest(size=size):
                self.assertEqual(font.text_width("ab 1", size), sum(widths) - 4 * font.overlap(size))
                self.assertEqual(font.text_width("", size), 0)

    def test_digits_share_one_width(self):
        for size in font.SIZE_ORDER:
            with self.subTest(size=size):
                self.assertEqual(len({font.glyph(d, size).width for d in "0123456789"}), 1)

    def test_draw_text_advances_the_pen_by_the_counted_width(self):
        img = Image.new("RGB", (200, 40), (0, 0, 0))
        for size in font.SIZE_ORDER:
            self.assertEqual(font.draw_text(img, "Dock 7", 0, 0, size), font.text_width("DOCK 7", size))


class Keyboard(unittest.TestCase):
    def test_every_key_face_sits_on_its_box_with_a_gap_around_it(self):
        kb = np.asarray(interface.keyboard())
        ink = np.array(common.PALETTE["ink"])
        for kind, label, x, y, w, h in layout.key_boxes():
            with self.subTest(key=label):
                # The rim of the face is on the box edge ...
                for px, py in ((x, y), (x + w - 1, y), (x, y + h - 1), (x + w - 1, y + h - 1)):
                    np.testing.assert_array_equal(kb[py, px], ink)
                # ... and the pixel just left of the box belongs to no key.
                self.assertFalse(np.array_equal(kb[y + h // 2, x - 1], ink) and
                                 np.array_equal(kb[y + h // 2, x - 2], ink))

    def test_keys_do_not_overlap(self):
        boxes = layout.key_boxes()
        for i, a in enumerate(boxes):
            for b in boxes[i + 1:]:
                apart = (a[2] + a[4] <= b[2] or b[2] + b[4] <= a[2] or
                         a[3] + a[5] <= b[3] or b[3] + b[5] <= a[3])
                self.assertTrue(apart, (a[1], b[1]))

    def test_highlights_have_the_key_sizes(self):
        for kind, size in layout.KEY_SIZES.items():
            self.assertEqual(interface.key_selected(kind).size, size)

    def test_the_name_field_holds_fourteen_wide_letters(self):
        kb = np.asarray(interface.keyboard())
        x, y = layout.NAME_LABEL_POS
        right = x + font.text_width("W" * 14, "medium") + font.overlap("medium")
        bottom = y + font.text_height("medium")
        field = kb[y:bottom, x:right]
        self.assertTrue(np.all(field == common.PALETTE["night"]))


class MenuBands(unittest.TestCase):
    def test_every_word_lies_inside_its_band_and_the_frame_fits_the_band(self):
        self.assertEqual(interface.menu_selected().size, (layout.MENU_W, layout.MENU_BAND))
        plain = Image.new("RGB", (320, 240), (0, 0, 0))
        for k, lines in enumerate(interface.MENU_WORDS):
            img = plain.copy()
            interface.menu_plate(img, k, lines)
            box = Image.fromarray((np.asarray(img).sum(axis=2) > 0).astype(np.uint8) * 255).getbbox()
            y0 = layout.menu_band_top(k)
            with self.subTest(item=lines):
                self.assertGreaterEqual(box[0], layout.MENU_LEFT + 3)
                self.assertLessEqual(box[2], layout.MENU_RIGHT - 2)
                self.assertGreaterEqual(box[1], y0 + 3)
                self.assertLessEqual(box[3], y0 + layout.MENU_BAND - 3)


# The board pieces the interface pictures are composed from.
BOARD_PIECES = ("conveyor_", "switch_", "crate-", "gate-", "truck_", "star.png", "life")


def folder_with_board_pieces(path):
    os.makedirs(path)
    media = os.path.join(ROOT, "media")
    for name in os.listdir(media):
        if name.startswith(BOARD_PIECES):
            shutil.copy(os.path.join(media, name), path)
    return path


class Generation(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.first = folder_with_board_pieces(os.path.join(cls.tmp.name, "a"))
        cls.second = folder_with_board_pieces(os.path.join(cls.tmp.name, "b"))
        interface.generate(cls.first)
        interface.generate(cls.second)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_every_file_is_written_in_the_format_the_game_loads(self):
        for name in KEYED + ALPHA:
            with self.subTest(name=name):
                with Image.open(os.path.join(self.first, name)) as img:
                    self.assertEqual(img.mode, "P" if name in KEYED else "RGBA")
                    if name in KEYED:
                        self.assertEqual(common.colour_key_problems(img.convert("RGB")), [])

    def test_two_runs_give_the_same_bytes(self):
        names = sorted(os.listdir(self.first))
        self.assertEqual(names, sorted(os.listdir(self.second)))
        _, mismatch, errors = filecmp.cmpfiles(self.first, self.second, names, shallow=False)
        self.assertEqual((mismatch, errors), ([], []))

    def test_without_the_board_pieces_it_stops_and_names_the_missing_file(self):
        empty = os.path.join(self.tmp.name, "empty")
        with self.assertRaisesRegex(FileNotFoundError, r"conveyor_dir_\w+\.png is missing: the board pieces are made first"):
            interface.generate(empty)

    def test_backgrounds_fill_the_screen_without_holes(self):
        for name in ["bg_splash.png", "bg_title.png", "bg_general.png"] + \
                ["bg_tutorial_%d.png" % n for n in range(1, 5)]:
            with Image.open(os.path.join(self.first, name)) as img, self.subTest(name=name):
                self.assertEqual(img.size, (320, 240))
                self.assertFalse(np.all(np.asarray(img.convert("RGB")) == common.MAGENTA, axis=2).any())


# The pictures that show a switch, and how it is set: every one is a switch of
# direction 0 fed from behind; set one way (True) it sends crates up-left to
# the red gate, the other way down-right to the blue one.
SWITCH_SHOWN = {"bg_title.png": True, "bg_tutorial_1.png": True, "bg_tutorial_2.png": True,
                "bg_tutorial_3.png": False, "bg_tutorial_4.png": True}


def rgb_array(path):
    with Image.open(path) as img:
        return np.asarray(img.convert("RGB")).astype(np.int16)


def share_in_place(page, pic, ignore=None):
    """For every top-left corner, the share of pic's opaque pixels (less
    those in ignore) that the page shows exactly there."""
    opaque = ~np.all(pic == common.MAGENTA, axis=2)
    if ignore is not None:
        opaque &= ~ignore
    ph, pw = pic.shape[:2]
    rows, cols = page.shape[0] - ph + 1, page.shape[1] - pw + 1
    count = np.zeros((rows, cols))
    for y, x in zip(*np.nonzero(opaque)):
        count += np.all(page[y:y + rows, x:x + cols] == pic[y, x], axis=2)
    return count / opaque.sum()


class SwitchesOnThePictures(unittest.TestCase):
    """A page must show a switch as play does: its curve and, over it, the
    arrow to the side its crates leave by."""

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.media = folder_with_board_pieces(os.path.join(cls.tmp.name, "media"))
        interface.generate(cls.media)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def piece(self, name):
        return rgb_array(os.path.join(self.media, name))

    def test_every_switch_carries_the_arrow_of_its_state_on_its_own_curve(self):
        arrows = {(k, side): self.piece("switch_exit_%d_%d.png" % (k, side))
                  for k in range(4) for side in ((k + 1) % 4, (k + 2) % 4)}
        for name, state in SWITCH_SHOWN.items():
            with self.subTest(picture=name):
                page = rgb_array(os.path.join(self.media, name))
                turn = test_board.shown_picture(0, state)
                taken, _ = test_board.exits(0, state)
                # the arrow of that state stands on the picture, clearly more
                # than any other (arrows share much of their ink outline)
                shown = {key: share_in_place(page, arrow) for key, arrow in arrows.items()}
                best = sorted(shown, key=lambda key: shown[key].max(), reverse=True)
                self.assertEqual(best[0], (turn, taken))
                self.assertGreaterEqual(shown[best[0]].max(), 0.8)
                self.assertGreaterEqual(shown[best[0]].max() - shown[best[1]].max(), 0.1)
                # and where it stands, the curve under it is the one that state shows
                place = np.unravel_index(shown[(turn, taken)].argmax(), shown[(turn, taken)].shape)
                under = ~np.all(arrows[(turn, taken)] == common.MAGENTA, axis=2)
                curve = {k: share_in_place(page, self.piece("conveyor_dir_%d_turn_high.png" % k), under)[place]
                         for k in range(4)}
                self.assertEqual(max(curve, key=curve.get), turn, curve)

    def test_the_page_that_teaches_the_keys_frames_its_switch_with_the_cursor(self):
        page = rgb_array(os.path.join(self.media, "bg_tutorial_3.png"))
        arrow = self.piece("switch_exit_1_3.png")
        frame = self.piece("switch_cursor.png")
        on_arrow = share_in_place(page, arrow)
        on_frame = share_in_place(page, frame)
        # the touch's burst and hand hide some of the frame
        self.assertGreaterEqual(on_frame.max(), 0.5)
        # centred on the switch's cell point, where the arrow has its centre
        ay, ax = np.unravel_index(on_arrow.argmax(), on_arrow.shape)
        fy, fx = np.unravel_index(on_frame.argmax(), on_frame.shape)
        self.assertEqual((fx + frame.shape[1] // 2, fy + frame.shape[0] // 2),
                         (ax + layout.EXIT_ARROW_CENTRE_X, ay + arrow.shape[0] - layout.EXIT_ARROW_CENTRE_UP))


if __name__ == "__main__":
    unittest.main()
