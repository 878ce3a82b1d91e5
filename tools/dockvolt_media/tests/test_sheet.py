"""Checks of the tiling of screenshots into one review sheet.

    /usr/bin/python3 -m unittest tools.dockvolt_media.tests.test_sheet
"""

import os
import tempfile
import unittest

from PIL import Image

from .. import sheet


class Tiling(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.dir.cleanup()

    def shot(self, name, size, colour):
        path = os.path.join(self.dir.name, name)
        Image.new("RGB", size, colour).save(path)
        return path

    def test_shots_fill_rows_left_to_right_enlarged_in_cells_of_the_largest(self):
        red, green, blue = (200, 0, 0), (0, 200, 0), (0, 0, 200)
        shots = [self.shot("a.png", (4, 3), red), self.shot("b.png", (2, 2), green),
                 self.shot("c.png", (4, 3), blue)]
        tiled = sheet.tile(shots, columns=2, scale=2, gap=1)
        # cells of 8 x 6 with a gap of 1 around and between them
        self.assertEqual(tiled.size, (1 + 8 + 1 + 8 + 1, 1 + 6 + 1 + 6 + 1))
        cases = [((1, 1), red), ((8, 6), red), ((10, 1), green), ((13, 4), green),
                 ((14, 1), (30, 30, 34)), ((1, 8), blue), ((8, 13), blue), ((10, 8), (30, 30, 34))]
        for point, colour in cases:
            with self.subTest(point=point):
                self.assertEqual(tiled.getpixel(point), colour)

    def test_nothing_to_tile_is_refused(self):
        with self.assertRaises(ValueError):
            sheet.tile([])


if __name__ == "__main__":
    unittest.main()
