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


if __name__ == "__main__":
    unittest.main()
