"""The numbers the pictures are drawn for are the numbers the game uses.

    /usr/bin/python3 -m unittest tools.dockvolt_media.tests.test_layout

Reads the game's C++ sources with plain patterns and compares what they say
with layout.py: the screen, the board's projection, piece centres and
drawing order, colour names, glyph overlaps, the menu bands and the on-screen
keyboard.  A test fails with both values and both places named; when the C++
code has been rewritten so a pattern no longer finds it, the test fails too
and says which pattern to update.
"""

import os
import re
import unittest

from .. import ROOT, layout

NUMBER = r"(-?\d+(?:\.\d*)?)f?"


def source(path):
    with open(os.path.join(ROOT, path), encoding="utf-8") as f:
        text = f.read()
    # Drop comments so that a number in a sentence is never taken for code.
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    return re.sub(r"//[^\n]*", " ", text)


def find(path, pattern, what):
    """The groups of the first match of pattern in a C++ source file."""
    match = re.search(pattern, source(path), flags=re.S)
    if match is None:
        raise AssertionError("cannot find %s in %s (pattern %r): update the pattern in %s"
                             % (what, path, pattern, os.path.basename(__file__)))
    return match.groups()


def numbers(text):
    return [float(n) for n in re.findall(NUMBER, text)]


def cpp_expression(path, function, variable):
    """A float expression of a C++ function as a Python function of the
    board point (x, y), e.g. `float x = (point.x * 40.0f) / 2.0f + ...;`."""
    (expression,) = find(path, re.escape(function) + r".*?float\s+" + variable + r"\s*=\s*([^;]+);",
                         "%s in %s" % (variable, function))
    python = re.sub(r"(\d+(?:\.\d*)?)f\b", r"\1", expression)
    python = python.replace("point.x", "x").replace("point.y", "y")
    if not re.fullmatch(r"[\d.xy+\-*/() \n]+", python):
        raise AssertionError("%s in %s is more than plain arithmetic: %r" % (variable, function, expression))
    return lambda x, y: eval(python, {"__builtins__": {}}, {"x": x, "y": y})


class SharedNumbers(unittest.TestCase):
    def same(self, python_name, python_value, path, cpp_value):
        self.assertEqual(python_value, cpp_value,
                         "layout.%s is %r but %s has %r: change both together"
                         % (python_name, python_value, path, cpp_value))

    def test_screen_size(self):
        w, h = find("main.cpp", r"Initialize\(\s*(\d+)\s*,\s*(\d+)\s*,", "the window size")
        self.same("SCREEN_W, SCREEN_H", (layout.SCREEN_W, layout.SCREEN_H), "main.cpp", (int(w), int(h)))

    def test_board_projection(self):
        path = "game/BoardGeometry.cpp"
        to_x = cpp_expression(path, "BoardGeometry::TransformMapToScreen", "x")
        to_y = cpp_expression(path, "BoardGeometry::TransformMapToScreen", "y")
        for point in ((0, 0), (18, 0), (9, 9), (0, 18), (18, 18), (2.6, 7.25), (-1, 3)):
            with self.subTest(board_point=point):
                self.same("board_to_screen%r" % (point,), layout.board_to_screen(*point), path,
                          (to_x(*point), to_y(*point)))
                back = layout.screen_to_board(*layout.board_to_screen(*point))
                self.assertAlmostEqual(back[0], point[0], places=9)
                self.assertAlmostEqual(back[1], point[1], places=9)

    def test_piece_centres_and_places(self):
        path = "game/Object.cpp"
        x0, x1, up = find(path, r"\(direction == 0 \|\| direction == 3\)\s*\?\s*" + NUMBER
                          + r"\s*:\s*static_cast<float>\(width - (\d+)\).*?height - (\d+)",
                          "the centre point rule")
        self.same("PIECE_CENTRE_X", (layout.PIECE_CENTRE_X, layout.PIECE_CENTRE_X), path,
                  (float(x0), float(x1)))
        self.same("PIECE_CENTRE_UP", layout.PIECE_CENTRE_UP, path, int(up))
        shift = find(path, r"type == TRUCK && direction == 0\)\s*\{\s*x \+= " + NUMBER
                     + r";\s*y -= " + NUMBER, "the centre shift of a truck of direction 0")
        self.same("TRUCK_0_CENTRE_SHIFT", layout.TRUCK_0_CENTRE_SHIFT, path,
                  (float(shift[0]), -float(shift[1])))
        path = "game/SceneGame.cpp"
        (lift,) = find(path, r"type == Object::CRATE\)\s*\{\s*place\.y -= " + NUMBER, "the crate's lift")
        self.same("CRATE_LIFT", layout.CRATE_LIFT, path, float(lift))
        (further,) = find(path, r"type == Object::TRUCK && object->direction == 1\)\s*\{[^}]*"
                          r"object->position\.y \+ " + NUMBER, "the place of a truck of direction 1")
        self.same("TRUCK_1_PLACE_SHIFT", layout.TRUCK_1_PLACE_SHIFT, path, float(further))

    def test_switch_rules_and_what_is_drawn_over_a_switch(self):
        path = "game/Conveyor.cpp"
        (shown,) = find(path, r"GetTurnPicture\(\) const \{\s*return switchState \? direction : "
                        r"\(direction \+ (\d)\) % 4;", "the curve a switch shows")
        ways = find(path, r"return switchState \? \(direction \+ (\d)\) % 4 : \(direction \+ (\d)\) % 4;",
                    "the side a switch sends crates out by")
        for direction in range(4):
            with self.subTest(direction=direction):
                self.same("switch_turn_picture", (layout.switch_turn_picture(direction, True),
                                                  layout.switch_turn_picture(direction, False)),
                          path, (direction, (direction + int(shown)) % 4))
                self.same("switch_exit", (layout.switch_exit(direction, True), layout.switch_exit(direction, False)),
                          path, tuple((direction + int(n)) % 4 for n in ways))
        path = "game/BoardPictures.cpp"
        x, up = find(path, r"exitArrow\.SetCenter\(\s*" + NUMBER + r"\s*,.*?GetHeight\(\) - (\d+)\)",
                     "the exit arrow's centre")
        self.same("EXIT_ARROW_CENTRE_X, EXIT_ARROW_CENTRE_UP",
                  (layout.EXIT_ARROW_CENTRE_X, layout.EXIT_ARROW_CENTRE_UP), path, (float(x), int(up)))
        halves = find(path, r"cursor\.SetCenter\(static_cast<float>\(frame\.GetWidth\(\) / (\d+)\)\s*,"
                      r"\s*static_cast<float>\(frame\.GetHeight\(\) / (\d+)\)\)", "the cursor frame's centre")
        self.same("cursor_centre", layout.cursor_centre(50, 28), path, (50 // int(halves[0]), 28 // int(halves[1])))

    def test_drawing_order(self):
        (enum,) = find("game/Object.h", r"enum ObjectType\s*\{([^}]*)\}", "the object types")
        types = {name.lower().replace("_bg", " bg"): int(value)
                 for name, value in re.findall(r"(\w+)\s*=\s*(\d+)", enum)}
        self.same("OBJECT_TYPES", layout.OBJECT_TYPES, "game/Object.h", types)
        path = "game/ObjectHeight.cpp"
        (heights,) = find(path, r"ObjectHeight\[\d+\]\s*=\s*\{([^}]*)\}", "the height table")
        self.same("OBJECT_HEIGHT", layout.OBJECT_HEIGHT, path, tuple(numbers(heights)))
        (point,) = find(path, r"SORT_POINT\(([^)]*)\)", "the sort point")
        self.same("SORT_POINT", layout.SORT_POINT, path, tuple(numbers(point)))

    def test_colour_names(self):
        (names,) = find("game/GameColor.cpp", r"GameColor::name\[[^\]]*\]\s*=\s*\{([^}]*)\}",
                        "the colour names")
        self.same("COLOUR_NAMES", layout.COLOUR_NAMES, "game/GameColor.cpp",
                  tuple(re.findall(r'"([^"]*)"', names)))

    def test_glyph_overlaps(self):
        (enum,) = find("ui/Text.h", r"enum Size\s*\{([^}]*)\}", "the text sizes")
        order = [name.lower() for name, _ in sorted(re.findall(r"(\w+)\s*=\s*(\d+)", enum),
                                                     key=lambda pair: int(pair[1]))]
        (overlaps,) = find("ui/Text.cpp", r"kOverlaps\[\]\s*=\s*\{([^}]*)\}", "the glyph overlaps")
        cpp = dict(zip(order, (int(n) for n in numbers(overlaps))))
        self.same("GLYPH_OVERLAP", layout.GLYPH_OVERLAP, "ui/Text.cpp", cpp)

    def test_menu_bands(self):
        path = "scenes/SceneMenu.cpp"
        cpp = {}
        for name in ("LEFT", "RIGHT", "TOP", "HEIGHT"):
            (value,) = find(path, r"ITEM_%s\s*=\s*%s;" % (name, NUMBER), "ITEM_" + name)
            cpp[name] = float(value)
        python = {"LEFT": layout.MENU_LEFT, "RIGHT": layout.MENU_RIGHT, "TOP": layout.MENU_TOP,
                  "HEIGHT": layout.MENU_BAND}
        self.same("MENU_LEFT, MENU_RIGHT, MENU_TOP, MENU_BAND", python, path, cpp)
        (items,) = find(path, r"items\s*=\s*\{([^}]*)\}", "the menu items")
        self.same("MENU_ITEMS", layout.MENU_ITEMS, path, tuple(re.findall(r'"([^"]*)"', items)))

    def test_level_choice(self):
        path = "scenes/SceneLevelChoice.cpp"
        for name in ("EARLIER", "LATER", "PLAY", "BACK"):
            (box,) = find(path, r"SceneLevelChoice::%s\s*=\s*\{([^}]*)\}" % name, "the %s area" % name)
            self.same("LEVEL_CHOICE_" + name, tuple(float(v) for v in getattr(layout, "LEVEL_CHOICE_" + name)),
                      path, tuple(numbers(box)))
        for name, python in (("kNumberTop", layout.LEVEL_CHOICE_NUMBER_TOP), ("kNameTop", layout.LEVEL_CHOICE_NAME_TOP)):
            (value,) = find(path, r"%s\s*=\s*%s;" % (name, NUMBER), name)
            self.same("LEVEL_CHOICE_" + name, float(python), path, float(value))

    def test_keyboard(self):
        path = "ui/Keyboard.cpp"
        (table,) = find(path, r"KEY_TABLE\[\]\s*=\s*\{(.*?)\};", "the key table")
        escapes = {"\\b": "\b", "\\n": "\n"}
        keys = [(escapes.get(ch, ch), int(x), int(y), kind.lower())
                for ch, x, y, kind in re.findall(
                    r"\{\s*'(\\?.)'\s*,\s*(\d+)\s*,\s*(\d+)\s*,\s*Key::(\w+)\s*,", table)]
        self.same("KEYS", list(layout.KEYS), path, keys)
        label = find(path, r"label\.SetPosition\(\s*(\d+)\s*,\s*offsetY\s*\+\s*(\d+)\s*\)",
                     "the place of the typed name")
        self.same("NAME_LABEL_POS", layout.NAME_LABEL_POS, path, tuple(int(n) for n in label))
        sizes = {kind.lower(): (int(w), int(h)) for kind, w, h in re.findall(
            r"case Key::(\w+):\s*return zel::Vector2f\((\d+),\s*(\d+)\)", source("ui/Key.cpp"))}
        self.same("KEY_SIZES", layout.KEY_SIZES, "ui/Key.cpp", sizes)
        (length,) = find("scenes/Score.h", r"LONGEST_NAME\s*=\s*(\d+);", "the name length")
        self.same("NAME_MAX_LENGTH", layout.NAME_MAX_LENGTH, "scenes/Score.h", int(length))


class Patterns(unittest.TestCase):
    """The readers above on small pieces of code, so that a pattern that
    silently finds nothing or the wrong thing is caught here."""

    def test_a_missing_definition_is_reported_by_name(self):
        with self.assertRaisesRegex(AssertionError, r"cannot find the sort point in main\.cpp"):
            find("main.cpp", r"SORT_POINT\(([^)]*)\)", "the sort point")

    def test_comments_are_not_read_as_code(self):
        self.assertNotIn("//", source("scenes/SceneMenu.cpp"))
        self.assertNotIn("/*", source("ui/Keyboard.cpp"))

    def test_float_literals_are_read_as_numbers(self):
        self.assertEqual(numbers("{0.0f, 6.0f, 6.8f, 0, -12.5f, 30.}"), [0.0, 6.0, 6.8, 0.0, -12.5, 30.0])


if __name__ == "__main__":
    unittest.main()
