"""Runs a snapshot script (the commands of tools/snapshot) in the browser
version held at its start, and compares its pictures with the native
game's.

Pictures are compared in the colours of the game's 16-bit screen: each
channel cut to its top 5, 6 and 5 bits. The native game draws in those
bits; the browser draws in 8 bits per channel, so the same pixel differs
there by the bits the screen does not have. Opaque pixels, colour keys,
darkening and fills then come out exactly equal; only where the browser's
canvas blends a translucent pixel (which it does in 8 bits, after a
premultiplication by alpha) may it land one step of those bits away."""

from PIL import Image

# At most this many pixels of a picture (2 % of it) may differ, each by at
# most one step of the screen's bits in any channel. Level 1's first
# moments differ in 820, all in the translucent lives panel and pause
# button; the splash, menu and how-to-play pages in none.
MOST_DIFFERENT_PIXELS = 320 * 240 * 2 // 100
MOST_STEPS = 1


def screen_colour(r, g, b):
    return (r >> 3, g >> 2, b >> 3)


def run_script(page, script):
    """Runs the script's commands; returns {shot name: RGBA bytes}."""
    shots = {}

    def steps(count):
        page.evaluate("Module.ccall('dockvolt_steps', null, ['number'], [%d])" % count)

    for number, line in enumerate(open(script), 1):
        words = line.split("#")[0].split()
        if not words:
            continue
        command, arguments = words[0], words[1:]
        if command == "steps":
            steps(int(arguments[0]))
        elif command in ("press", "release"):
            page.key(arguments[0], command == "press")
        elif command == "tap":
            page.key(arguments[0], True)
            steps(3)
            page.key(arguments[0], False)
            steps(3)
        elif command == "seed":
            page.evaluate("Module.ccall('dockvolt_seed', null, ['number'], [%d])" % int(arguments[0]))
        elif command == "shot":
            shots[arguments[0]] = page.canvas_pixels()
        else:
            raise ValueError("%s:%d: the browser cannot run: %s" % (script, number, line.strip()))
    return shots


def compare(native_png, browser_rgba, box=None):
    """(pixels that differ, largest difference in steps, first such (x, y)),
    in the whole picture or in box (left, top, right, bottom)."""
    native = Image.open(native_png).convert("RGB")
    width, height = native.size
    browser = Image.frombytes("RGBA", (width, height), browser_rgba).convert("RGB")
    ours, theirs = native.load(), browser.load()
    left, top, right, bottom = box or (0, 0, width, height)
    differing, largest, first = 0, 0, None
    for y in range(top, bottom):
        for x in range(left, right):
            a, b = screen_colour(*ours[x, y]), screen_colour(*theirs[x, y])
            if a == b:
                continue
            differing += 1
            largest = max(largest, max(abs(p - q) for p, q in zip(a, b)))
            first = first or (x, y)
    return differing, largest, first


def save(browser_rgba, path, size=(320, 240)):
    Image.frombytes("RGBA", size, browser_rgba).convert("RGB").save(path)
