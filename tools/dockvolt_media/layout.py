"""Where the game puts things: the one table of numbers every generator reads.

The game's C++ code holds the same numbers (the screen, the board's
projection and the centre points of its pieces, the drawing order, the
colour names, the glyph overlaps, the menu bands and the on-screen keyboard).
tests/test_layout.py reads them out of the C++ sources and fails when the two
differ, so a change on one side must be made on the other.
"""

SCREEN_W = 320
SCREEN_H = 240

# --- the board -----------------------------------------------------------

# A cell is a flat diamond TILE_W wide and TILE_H high.  One step along the
# board's x axis moves a point (+20, -10) on the screen, one along y
# (+20, +10); the board point (0, 0) lands on BOARD_ORIGIN.
TILE_W = 40
TILE_H = 20
BOARD_ORIGIN = (-200, 120)
BOARD_SIZE = 18

# Board step of each direction: 0 up-right, 1 up-left, 2 down-left,
# 3 down-right on the screen.
DIRECTION_STEP = {0: (1, 0), 1: (0, -1), 2: (-1, 0), 3: (0, 1)}


def board_to_screen(x, y):
    """Screen point of a board point, in the game's float arithmetic order."""
    return (x * TILE_W / 2 + y * TILE_W / 2 + BOARD_ORIGIN[0],
            x * -TILE_W / 4 + y * TILE_W / 4 + BOARD_ORIGIN[1])


def screen_to_board(sx, sy):
    """Board point seen at a screen point on the floor (inverse of board_to_screen)."""
    s = (sx - BOARD_ORIGIN[0]) / (TILE_W / 2)      # x + y
    d = (sy - BOARD_ORIGIN[1]) / (TILE_H / 2)      # y - x
    return (s - d) / 2.0, (s + d) / 2.0


# A piece's centre point sits PIECE_CENTRE_X in from the side it leans
# towards (the left for directions 0 and 3) and PIECE_CENTRE_UP above its
# bottom; a truck of direction 0 shifts it by TRUCK_0_CENTRE_SHIFT.
PIECE_CENTRE_X = 20
PIECE_CENTRE_UP = 10
TRUCK_0_CENTRE_SHIFT = (20, -10)
# Crates are drawn this many pixels above their cell point; a truck of
# direction 1 is placed one tile further along y.
CRATE_LIFT = 5
TRUCK_1_PLACE_SHIFT = 1


def piece_centre(kind, direction, w, h):
    """Centre point of a board piece picture of w x h pixels."""
    cx = PIECE_CENTRE_X if direction in (0, 3) else w - PIECE_CENTRE_X
    cy = h - PIECE_CENTRE_UP
    if kind == "truck" and direction == 0:
        cx, cy = cx + TRUCK_0_CENTRE_SHIFT[0], cy + TRUCK_0_CENTRE_SHIFT[1]
    return cx, cy


def piece_place(kind, direction, x, y):
    """Screen point where a piece at board point (x, y) puts its centre."""
    if kind == "truck" and direction == 1:
        y = y + TRUCK_1_PLACE_SHIFT
    sx, sy = board_to_screen(x, y)
    if kind == "crate":
        sy -= CRATE_LIFT
    return sx, sy


# A switch of direction D set one way (state true) shows the curve D and
# sends crates out by side D + 1; set the other way it shows the curve D + 1
# and sends them out by side D + 3 (game/Conveyor.cpp).
def switch_turn_picture(direction, state):
    return direction if state else (direction + 1) % 4


def switch_exit(direction, state):
    return (direction + 1) % 4 if state else (direction + 3) % 4


# Over a switch, right after it, the game draws the arrow of the curve it
# shows and the side crates leave by, its centre point EXIT_ARROW_CENTRE_X in
# from the left and EXIT_ARROW_CENTRE_UP above the bottom, on the switch's
# screen point; after the whole board, the key cursor's frame centred on the
# selected switch's cell point (game/BoardPictures.cpp, game/SceneGame.cpp).
EXIT_ARROW_CENTRE_X = 20
EXIT_ARROW_CENTRE_UP = 10


def exit_arrow_centre(w, h):
    return EXIT_ARROW_CENTRE_X, h - EXIT_ARROW_CENTRE_UP


def cursor_centre(w, h):
    return w // 2, h // 2


# Drawing order: ascending squared board distance from SORT_POINT plus the
# square of the kind's height.  OBJECT_TYPES are the game's type values,
# OBJECT_HEIGHT is indexed by them (value 4 is no kind).
OBJECT_TYPES = {"conveyor": 0, "crate": 1, "gate": 2, "gate bg": 3, "truck": 5}
OBJECT_HEIGHT = (0.0, 6.0, 6.8, 0.0, 0.0, 30.0)
SORT_POINT = (18.0, 0.0)


def draw_order_key(kind, x, y):
    h = OBJECT_HEIGHT[OBJECT_TYPES[kind]]
    return (x - SORT_POINT[0]) ** 2 + (y - SORT_POINT[1]) ** 2 + h * h


# Crate and gate colours in the order of their values.
COLOUR_NAMES = ("blue", "green", "orange", "purple", "red", "yellow")

# --- text ----------------------------------------------------------------

# The pen advances by a glyph's width minus the size's overlap.
GLYPH_OVERLAP = {"small": 1, "medium": 2, "large": 3}

# --- main menu -------------------------------------------------------------

# Item k is touched from x MENU_LEFT to MENU_RIGHT (both counted) and from y
# MENU_TOP + MENU_BAND * k to just before the next band; the "menu selected"
# frame is drawn at the band's top-left corner.
MENU_LEFT = 18
MENU_RIGHT = 104
MENU_TOP = 79
MENU_BAND = 37
MENU_ITEMS = ("Play", "How to Play", "Highscore", "Quit")
MENU_W = MENU_RIGHT - MENU_LEFT + 1


def menu_band_top(k):
    return MENU_TOP + MENU_BAND * k


# --- on-screen keyboard ----------------------------------------------------

KEY_SIZES = {"normal": (28, 28), "backspace": (50, 28), "return": (73, 28), "space": (178, 28)}
BACKSPACE, RETURN, SPACE = "\b", "\n", " "

# Every key in the game's order: (character, x, y, kind), relative to the
# top-left corner of the keyboard picture.
KEYS = (
    [(c, 12 + 30 * i, 120, "normal") for i, c in enumerate("QWERTYUIOP")]
    + [(c, 27 + 30 * i, 150, "normal") for i, c in enumerate("ASDFGHJKL")]
    + [(c, 42 + 30 * i, 180, "normal") for i, c in enumerate("ZXCVBNM")]
    + [(BACKSPACE, 252, 180, "backspace"), (RETURN, 237, 210, "return"),
       (SPACE, 57, 210, "space")]
)

# The typed name is drawn at this point of the keyboard picture, medium size.
NAME_LABEL_POS = (18, 87)
NAME_MAX_LENGTH = 14


def key_boxes():
    """Every key of the keyboard picture: (kind, character, x, y, w, h)."""
    return [(kind, ch, x, y) + KEY_SIZES[kind] for ch, x, y, kind in KEYS]


# The level choice (scenes/SceneLevelChoice.cpp): touch areas as (left, top,
# right, bottom), both edges counted, and where the game writes the chosen
# level's number and name.
LEVEL_CHOICE_EARLIER = (4, 84, 48, 140)
LEVEL_CHOICE_LATER = (272, 84, 316, 140)
LEVEL_CHOICE_PLAY = (110, 162, 210, 192)
LEVEL_CHOICE_BACK = (4, 3, 62, 22)
LEVEL_CHOICE_NUMBER_TOP = 92
LEVEL_CHOICE_NAME_TOP = 122
