"""The browser version in headless Chromium, driven as a player would drive
it through the DevTools protocol:

  frames    the splash, menu, how-to-play pages and level 1 at fixed steps
            equal the native game's pictures of the same moments
  realtime  the page as a player opens it: the first picture, the menu on
            a key, full screen on F11, music playing, a touch on a menu item
            choosing it with its sound, the game's time and sound held
            while the page is hidden; the figures of the
            first picture and of the browser's processor use in the menu
            are measured and reported
  play      a level started, a crate delivered (the score changes), pause,
            quit to the table, a name typed; after a reload of the page the
            name is still in the table, read back from the browser's storage
  pad       a pad in the browser's standard layout moves through the menus
  end       quitting through the credits ends the game and the page says so

and in all of them the console shows no error.

    browser_test.py DIST NATIVE_SHOTS OUT
      DIST          the built dist/web/
      NATIVE_SHOTS  the native pictures of tests/web/frames.txt (tools/snapshot)
      OUT           where the browser's pictures and a screenshot are written
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import devtools  # noqa: E402
import frames  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
# The score's digits in a level's bottom line (a truck drives in left of them).
SCORE_AREA = (60, 222, 200, 239)
# The menu's "How to Play", in the game's pixels.
HOW_TO_PLAY_ITEM = (60, 135)
MENU_SECONDS = 10
# The game's physics steps a second, and the most a pass runs on time.
STEPS_PER_SECOND = 100
STEPS_PER_PASS = 4
# The page as a player leaves it for another tab and comes back: the
# browser's own visibility, set and announced.
SET_VISIBILITY = ("Object.defineProperty(document, 'visibilityState', { value: '%s', configurable: true });"
                  " document.dispatchEvent(new Event('visibilitychange'));")
GAME_CLOCK = "[performance.now(), Module.ccall('dockvolt_physics_steps', 'number', [], []), SDL.audioContext.state]"


class Checks:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def expect(self, condition, what):
        if condition:
            self.passed += 1
            print("ok      " + what)
        else:
            self.failed += 1
            print("FAILED  " + what)
        return condition


def area(rgba, box, width=320):
    left, top, right, bottom = box
    return b"".join(rgba[(y * width + left) * 4:(y * width + right) * 4] for y in range(top, bottom))


def steps(page, count):
    page.evaluate("Module.ccall('dockvolt_steps', null, ['number'], [%d])" % count)


def tap(page, key):
    page.key(key, True)
    steps(page, 3)
    page.key(key, False)
    steps(page, 3)


def open_held(page, url):
    page.open(url + "index.html?held")
    page.wait_for("typeof Module !== 'undefined' && Module.calledRun === true", 60, "the game to start")


def no_errors(checks, page, where):
    errors = page.errors()
    for level, text in errors:
        print("        console %s: %s" % (level, text))
    checks.expect(not errors, "%s: the console shows no errors" % where)


def check_frames(checks, page, url, native_shots, out):
    open_held(page, url)
    shots = frames.run_script(page, os.path.join(HERE, "frames.txt"))
    for name, rgba in shots.items():
        frames.save(rgba, os.path.join(out, name))
        differing, largest, first = frames.compare(os.path.join(native_shots, name), rgba)
        checks.expect(differing <= frames.MOST_DIFFERENT_PIXELS and largest <= frames.MOST_STEPS,
                      "frame %s: %d pixels differ from the native game's, by at most %d step(s)%s"
                      % (name, differing, largest, " (first at %d,%d)" % first if first else ""))
    no_errors(checks, page, "frames")


def processor_seconds(pids):
    ticks = 0
    for pid in pids:
        try:
            with open("/proc/%d/stat" % pid) as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
            ticks += int(fields[11]) + int(fields[12])
        except OSError:
            pass
    return ticks / os.sysconf("SC_CLK_TCK")


def check_real_time(checks, browser, page, url, native_shots, out):
    started = time.time()
    page.open(url)
    page.wait_for("typeof Module !== 'undefined' && Module.firstPictureAt", 60, "the first picture")
    first = page.evaluate("Module.firstPictureAt")
    print("figure  first picture %.0f ms after the page began loading (%.0f ms as seen from here)"
          % (first, (time.time() - started) * 1000))
    splash = page.canvas_pixels()
    page.evaluate("SDL.effectsPlayed = 0; (() => { const play = SDL.playWebAudio;"
                  " SDL.playWebAudio = function (audio) { if (audio !== SDL.music.audio) SDL.effectsPlayed++;"
                  " return play.apply(this, arguments); }; })()")
    page.key("SPACE", True)
    page.pump(0.2)
    page.key("SPACE", False)
    page.pump(1.0)
    menu = page.canvas_pixels()
    checks.expect(menu != splash, "real time: a key leads from the splash to the menu")
    page.key("F11", True)
    page.key("F11", False)
    full = page.wait_for("document.fullscreenElement === document.getElementById('frame')", 5, "full screen")
    scale = page.evaluate("Module.canvas.getBoundingClientRect().width / 320")
    checks.expect(bool(full) and scale == int(scale), "real time: F11 puts the picture in full screen, %gx" % scale)
    page.key("F11", True)
    page.key("F11", False)
    page.wait_for("!document.fullscreenElement", 5, "the end of full screen")
    music = page.wait_for("SDL.music.audio && SDL.music.audio.webAudioNode && SDL.audioContext.state === 'running'"
                          " && SDL.audioContext.currentTime > 0", 20, "the menu's music")
    checks.expect(bool(music), "real time: the menu's music plays")
    page.screenshot(os.path.join(out, "page.png"))
    pids = browser.processes()
    before = processor_seconds(pids)
    page.pump(MENU_SECONDS)
    used = processor_seconds(pids) - before
    print("figure  in the menu the browser's %d processes used %.1f %% of one core over %d s"
          % (len(pids), 100 * used / MENU_SECONDS, MENU_SECONDS))
    check_hidden(checks, page)
    # A finger on "How to Play": the page moves the pointer there first.
    rect = page.evaluate("(() => { const r = Module.canvas.getBoundingClientRect(); return [r.left, r.top, r.width / 320]; })()")
    x, y = rect[0] + HOW_TO_PLAY_ITEM[0] * rect[2], rect[1] + HOW_TO_PLAY_ITEM[1] * rect[2]
    page.touch("touchStart", x, y)
    page.pump(0.2)
    page.touch("touchEnd", x, y)
    page.pump(1.0)
    checks.expect(page.evaluate("SDL.effectsPlayed") > 0, "real time: a touch on a menu item plays its sound effect")
    differing, _, _ = frames.compare(os.path.join(native_shots, "howtoplay_1.png"), page.canvas_pixels())
    checks.expect(differing == 0, "real time: the touch chose the item under the finger (%d pixels off the"
                  " native game's first how-to-play page)" % differing)
    no_errors(checks, page, "real time")


def check_hidden(checks, page):
    """A hidden page runs no steps, even when its timers come late, and
    catches none up when it is shown again."""
    _, hidden_at, _ = page.evaluate(SET_VISIBILITY % "hidden" + GAME_CLOCK)
    page.pump(0.5)
    # A hidden tab's timers come late, about once a second: here the page is
    # kept busy for 1.5 s, then its late pass comes.
    page.evaluate("(() => { const from = performance.now(); while (performance.now() - from < 1500); })()")
    page.pump(0.5)
    _, still, sound = page.evaluate(GAME_CLOCK)
    checks.expect(still - hidden_at <= STEPS_PER_PASS,
                  "hidden: the game ran %d physics steps in 2.5 s while the page was hidden" % (still - hidden_at))
    checks.expect(sound == "suspended", "hidden: the sound is held (%s)" % sound)
    shown_time, shown_at, _ = page.evaluate(SET_VISIBILITY % "visible" + GAME_CLOCK)
    page.pump(1.0)
    now, steps_now, sound = page.evaluate("delete document.visibilityState;" + GAME_CLOCK)
    due = STEPS_PER_SECOND * (now - shown_time) / 1000 + STEPS_PER_PASS
    ran = steps_now - shown_at
    checks.expect(0 < ran <= due, "shown again: the game goes on with %d steps in %.0f ms, none of the hidden"
                  " time caught up (at most %d due)" % (ran, now - shown_time, due))
    checks.expect(sound == "running", "shown again: the sound plays again (%s)" % sound)


def check_play_and_scores(checks, page, url, out):
    open_held(page, url)
    # The table starts with one poor entry, so that level 1's first points
    # earn a place in it.
    page.evaluate("FS.writeFile('/dockvolt/highscores.dkv', '10=Ann\\n')")
    page.evaluate("Module.ccall('dockvolt_seed', null, ['number'], [7])")
    steps(page, 10)
    tap(page, "SPACE")
    steps(page, 20)
    tap(page, "UP")
    tap(page, "RETURN")
    steps(page, 40)
    start = area(page.canvas_pixels(), SCORE_AREA)
    played = 0
    while played < 6000 and area(page.canvas_pixels(), SCORE_AREA) == start:
        steps(page, 50)
        played += 50
    checks.expect(played < 6000, "play: a crate delivered in level 1, the score changed after %d steps" % played)
    before = page.canvas_pixels()
    tap(page, "ESCAPE")
    steps(page, 10)
    checks.expect(page.canvas_pixels() != before, "play: Escape pauses the level")
    tap(page, "LALT")
    steps(page, 100)
    for letter in "DOCK":
        tap(page, letter)
    page.evaluate("Module.savedFilesKept = false; Module.onSavedFilesKept = () => { Module.savedFilesKept = true; }")
    tap(page, "RETURN")
    page.wait_for("Module.savedFilesKept", 20, "the table to be kept in the browser's storage")
    saved = page.evaluate("FS.readFile('/dockvolt/highscores.dkv', { encoding: 'utf8' })")
    checks.expect(saved.endswith("=DOCK\n10=Ann\n"), "play: the name typed is saved as the table's first row: %r" % saved)
    saved_files = page.evaluate("FS.readdir('/dockvolt').filter(n => !['.', '..', 'media', 'levels'].includes(n)).sort()")
    steps(page, 700)
    table = page.canvas_pixels()
    frames.save(table, os.path.join(out, "table_before_reload.png"))
    no_errors(checks, page, "play")

    page.console.clear()
    open_held(page, url)
    kept = page.evaluate("FS.readFile('/dockvolt/highscores.dkv', { encoding: 'utf8' })")
    checks.expect(kept == saved, "reload: the browser's storage gives back the saved table")
    files = page.evaluate("FS.readdir('/dockvolt').filter(n => !['.', '..', 'media', 'levels'].includes(n)).sort()")
    checks.expect(files == saved_files, "reload: every file the game had saved is back: %s" % ", ".join(files))
    steps(page, 10)
    tap(page, "SPACE")
    steps(page, 20)
    for _ in range(3):
        tap(page, "DOWN")
    tap(page, "RETURN")
    steps(page, 60)
    shown = page.canvas_pixels()
    frames.save(shown, os.path.join(out, "table_after_reload.png"))
    checks.expect(shown == table, "reload: the highscore table shows the name as it did before the reload")
    no_errors(checks, page, "reload")


# A pad in the browser's standard layout, as navigator.getGamepads() shows
# one: the test presses its buttons (window.testPad.press) and lets the page
# know it came (window.testPad.connect).
FAKE_PAD = """(() => {
  const pad = { id: 'Dockvolt test pad', index: 0, connected: true, mapping: 'standard', timestamp: 1,
                buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
                axes: [0, 0, 0, 0] };
  navigator.getGamepads = () => [pad];
  window.testPad = {
    press(button, down) {
      pad.buttons[button] = { pressed: down, touched: down, value: down ? 1 : 0 };
      pad.timestamp++;
    },
    connect() { window.dispatchEvent(new Event('gamepadconnected')); }
  };
})();"""
PAD_A, PAD_START, PAD_DOWN = 0, 9, 13


def check_pad(checks, page, url, native_shots):
    added = page.send("Page.addScriptToEvaluateOnNewDocument", source=FAKE_PAD)["identifier"]
    try:
        open_held(page, url)
        page.evaluate("window.testPad.connect()")
        page.pump(0.3)

        def press(button):
            page.evaluate("window.testPad.press(%d, true)" % button)
            steps(page, 3)
            page.evaluate("window.testPad.press(%d, false)" % button)
            steps(page, 3)

        # The moves of tests/web/frames.txt, with the pad's buttons.
        steps(page, 10)
        press(PAD_START)
        steps(page, 20)
        differing, _, _ = frames.compare(os.path.join(native_shots, "menu.png"), page.canvas_pixels())
        checks.expect(differing == 0, "pad: Start leads from the splash to the menu (%d pixels off)" % differing)
        press(PAD_DOWN)
        press(PAD_DOWN)
        press(PAD_A)
        steps(page, 10)
        differing, _, _ = frames.compare(os.path.join(native_shots, "howtoplay_1.png"), page.canvas_pixels())
        checks.expect(differing == 0, "pad: the D-pad and A choose How to Play (%d pixels off)" % differing)
        no_errors(checks, page, "pad")
    finally:
        page.send("Page.removeScriptToEvaluateOnNewDocument", identifier=added)


def check_game_end(checks, page, url, native_shots):
    open_held(page, url)
    steps(page, 10)
    # The right-hand Ctrl is no button: the splash stays (its bottom line shows).
    tap(page, "RCTRL")
    differing, _, _ = frames.compare(os.path.join(native_shots, "splash.png"), page.canvas_pixels(), (0, 216, 320, 240))
    checks.expect(differing == 0, "keys: the right-hand Ctrl leaves the splash alone")
    tap(page, "SPACE")
    steps(page, 20)
    tap(page, "ESCAPE")
    steps(page, 200)
    tap(page, "SPACE")
    steps(page, 10)
    page.pump(0.5)
    status = page.evaluate("document.getElementById('status').textContent")
    checks.expect(status.startswith("Thanks for playing"), "end: quitting through the credits ends the game: %r" % status)
    no_errors(checks, page, "end")


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    dist, native_shots, out = sys.argv[1:]
    os.makedirs(out, exist_ok=True)
    checks = Checks()
    server = devtools.Server(dist)
    browser = devtools.Browser()
    try:
        page = browser.page()
        check_frames(checks, page, server.url, native_shots, out)
        page.console.clear()
        check_real_time(checks, browser, page, server.url, native_shots, out)
        page.console.clear()
        check_play_and_scores(checks, page, server.url, out)
        page.console.clear()
        check_pad(checks, page, server.url, native_shots)
        page.console.clear()
        check_game_end(checks, page, server.url, native_shots)
        page.close()
    finally:
        browser.close()
        server.close()
    print("browser: %d passed, %d failed" % (checks.passed, checks.failed))
    sys.exit(1 if checks.failed else 0)


if __name__ == "__main__":
    main()
