"""Checks of the desktop icons.

    /usr/bin/python3 -m unittest tools.dockvolt_media.tests.test_icons
"""

import os
import tempfile
import unittest

from PIL import Image

from .. import ROOT, icons

MEDIA = os.path.join(ROOT, "media")
COMMITTED = os.path.join(ROOT, "packaging", "icons")


def colours(img):
    return {c for _, c in img.getcolors(img.width * img.height)}


class Icons(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.art = icons.crate_art(MEDIA)
        cls.pictures = icons.icons(MEDIA)

    def test_every_theme_size_is_a_square_rgba_picture_with_a_clear_border(self):
        for size, picture in self.pictures.items():
            with self.subTest(size=size):
                self.assertEqual((picture.mode, picture.size), ("RGBA", (size, size)))
                # The crate is centred, so a clear frame is left on at least two sides.
                left, top, right, bottom = picture.getbbox()
                self.assertLessEqual(abs(left - (size - right)), 1)
                self.assertLessEqual(abs(top - (size - bottom)), 1)

    def test_large_icons_are_the_crate_enlarged_with_square_pixels(self):
        for size, picture in self.pictures.items():
            factor = size // max(self.art.size)
            if factor < 1:
                continue
            with self.subTest(size=size):
                crate = picture.crop(picture.getbbox())
                self.assertEqual(crate.size, (self.art.width * factor, self.art.height * factor))
                shrunk = crate.resize(self.art.size, Image.NEAREST)
                self.assertEqual(shrunk.tobytes(), self.art.tobytes())
                self.assertEqual(crate.tobytes(), shrunk.resize(crate.size, Image.NEAREST).tobytes())

    def test_the_small_icon_uses_only_the_crates_colours(self):
        small = self.pictures[16]
        self.assertLessEqual(max(small.crop(small.getbbox()).size), 16)
        opaque = {c for c in colours(small) if c[3]}
        self.assertTrue(opaque)
        self.assertLessEqual(opaque, {c for c in colours(self.art) if c[3]})
        self.assertEqual({c[3] for c in colours(small)} - {0, 255}, set())

    def test_halving_keeps_a_one_pixel_outline(self):
        # A 4 x 4 dark ring around a light middle: halved, the dark wins every block.
        dark, light = (10, 10, 20, 255), (250, 220, 60, 255)
        ring = Image.new("RGBA", (4, 4), dark)
        ring.paste(light, (1, 1, 3, 3))
        self.assertEqual(colours(icons.halve(ring)), {dark})
        # Clear wins a block three to one; a two-to-two tie goes to the opaque colour.
        corner = Image.new("RGBA", (2, 2), icons.CLEAR)
        corner.putpixel((0, 0), dark)
        self.assertEqual(icons.halve(corner).getpixel((0, 0)), icons.CLEAR)
        corner.putpixel((1, 1), dark)
        self.assertEqual(icons.halve(corner).getpixel((0, 0)), dark)

    def test_art_too_big_for_an_icon_is_refused(self):
        with self.assertRaises(ValueError):
            icons.icon(Image.new("RGBA", (20, 10)), 16)

    def test_committed_icons_match_the_generator(self):
        with tempfile.TemporaryDirectory() as scratch:
            icons.generate(MEDIA, scratch)
            for size in icons.SIZES:
                with self.subTest(size=size):
                    with open(icons.icon_path(scratch, size), "rb") as fresh, \
                            open(icons.icon_path(COMMITTED, size), "rb") as committed:
                        self.assertEqual(fresh.read(), committed.read(),
                                         "run python3 -m tools.dockvolt_media icons and commit packaging/icons")


if __name__ == "__main__":
    unittest.main()
