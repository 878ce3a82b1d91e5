"""Checks of the switch pictures drawn by the board generator.

    /usr/bin/python3 -m unittest tools.dockvolt_media.tests.test_board

A lit switch must show a player which way a crate leaves it: the curve it
is set to lit from side to side, the exit not taken barred.
"""

import os
import unittest

import numpy as np
from PIL import Image

from .. import ROOT, board, common

MEDIA = os.path.join(ROOT, "media")


def media_array(name):
    return np.asarray(Image.open(os.path.join(MEDIA, name)).convert("RGB"))


def on_screen(arr):
    """What the 16-bit screen keeps of a picture."""
    return np.asarray(common.quantize_565(Image.fromarray(arr, "RGB")))


# The game's rules for a switchable conveyor of direction D: crates come in
# from the side behind it, D + 2; set one way (switchState true) they leave
# by side D + 1 and the picture is the curve D, set the other way they
# leave by side D + 3 and the picture is the curve D + 1.
def shown_picture(direction, state):
    return direction if state else (direction + 1) % 4


def exits(direction, state):
    left, right = (direction + 1) % 4, (direction + 3) % 4
    return (left, right) if state else (right, left)


class SwitchPictures(unittest.TestCase):
    def test_every_switch_state_lights_its_exit_and_bars_the_other(self):
        for direction in range(4):
            for state in (True, False):
                name = "conveyor_dir_%d_turn_high.png" % shown_picture(direction, state)
                taken, not_taken = exits(direction, state)
                entry = (direction + 2) % 4
                for seen, arr in (("file", media_array(name)), ("16-bit screen", on_screen(media_array(name)))):
                    with self.subTest(direction=direction, state=state, seen=seen):
                        marks = board.switch_marks(arr)
                        self.assertEqual(marks[entry], "lit")
                        self.assertEqual(marks[taken], "lit")
                        self.assertEqual(marks[not_taken], "barred")

    def test_the_check_refuses_pictures_that_show_no_way_or_the_wrong_one(self):
        for k in range(4):
            with self.subTest(k=k):
                # a bare curve marks nothing; the opposite curve lights the
                # barred sides and bars the lit ones
                self.assertEqual(len(board.switch_problems(k, board.draw_conveyor("conveyor_dir_%d_turn" % k))), 4)
                self.assertEqual(len(board.switch_problems(k, board.draw_switch((k + 2) % 4))), 4)
                self.assertEqual(board.switch_problems(k, board.draw_switch(k)), [])

    def test_committed_switches_are_the_generators_and_fit_the_plain_curves(self):
        for k in range(4):
            with self.subTest(k=k):
                name = "conveyor_dir_%d_turn_high.png" % k
                drawn = board.draw_switch(k)
                committed = media_array(name)
                self.assertTrue(np.array_equal(drawn, committed), "media/%s is out of date" % name)
                self.assertEqual(committed.shape, media_array("conveyor_dir_%d_turn.png" % k).shape)
                self.assertEqual(common.colour_key_problems(Image.fromarray(committed, "RGB")), [])
                # same anchor: the lit curve meets its two sides where the
                # neighbouring belts do
                self.assertEqual(board.join_problems(name, committed, check_bare=False), [])

    def test_every_switch_state_has_an_arrow_on_the_belt_it_sends_crates_to(self):
        for direction in range(4):
            for state in (True, False):
                k = shown_picture(direction, state)
                taken, _ = exits(direction, state)
                entry = (direction + 2) % 4
                name = "switch_exit_%d_%d.png" % (k, taken)
                committed = media_array(name)
                with self.subTest(direction=direction, state=state):
                    self.assertTrue(np.array_equal(board.draw_exit_arrow(k, taken), committed),
                                    "media/%s is out of date" % name)
                    self.assertEqual(common.colour_key_problems(Image.fromarray(committed, "RGB")), [])
                    self.assertEqual(board.arrow_problems(k, taken, committed), [])
                    # the same arrow read as pointing the way in is refused
                    self.assertNotEqual(board.arrow_problems(k, entry, committed), [])

    def test_the_cursor_frames_the_cell_and_leaves_the_switch_seen(self):
        committed = media_array("switch_cursor.png")
        self.assertTrue(np.array_equal(board.draw_cursor(), committed), "media/switch_cursor.png is out of date")
        self.assertEqual(common.colour_key_problems(Image.fromarray(committed, "RGB")), [])
        opaque = ~np.all(committed == common.MAGENTA, axis=2)
        ax, ay = board.CURSOR_ANCHOR
        # the cell's four corners are framed, its middle is left clear
        for side in range(4):
            x, y = board.screen_direction(side) * 0.5 + (ax, ay)
            corner = opaque[int(y) - 3:int(y) + 3, int(x) - 3:int(x) + 3]
            self.assertTrue(corner.any(), "side %d" % side)
        ys, xs = np.mgrid[0:opaque.shape[0], 0:opaque.shape[1]]
        inner = np.abs(xs + 0.5 - ax) / 20 + np.abs(ys + 0.5 - ay) / 10 < 0.8
        self.assertFalse((opaque & inner).any())


if __name__ == "__main__":
    unittest.main()
