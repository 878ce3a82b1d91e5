"""The three looping pieces of Dockvolt, composed and rendered here.

A piece is written as bars of melody in a small text notation, a chord per
bar (or half bar), and drum patterns of sixteen steps per bar.  `Loop` renders
every note into its track with the note's tail wrapped round to the start,
and all track processing (filters, echo) is circular, so the last sample
flows into the first exactly as any sample flows into the next.
"""

import numpy as np

from .audio_synth import (
    RATE, adsr, bandpass, echo, exp_glide, highpass, hz, lowpass, noise,
    normalise, note_number, percussive, pulse, samples, sine, time_axis,
    triangle, vibrato)

BEATS_PER_BAR = 4


# ------------------------------------------------------------ the loop

class Loop:
    """A fixed number of bars; notes are added to named tracks and wrap."""

    def __init__(self, bpm, bars, seed):
        self.bpm = bpm
        self.bars = bars
        self.beat_seconds = 60.0 / bpm
        self.samples_per_beat = RATE * 60.0 / bpm
        self.length = int(round(bars * BEATS_PER_BAR * self.samples_per_beat))
        self.tracks = {}
        self.rng = np.random.default_rng(seed)

    def add(self, track, beat, sound):
        buf = self.tracks.setdefault(track, np.zeros(self.length))
        start = int(round(beat * self.samples_per_beat)) % self.length
        done = 0
        while done < len(sound):
            at = (start + done) % self.length
            count = min(len(sound) - done, self.length - at)
            buf[at:at + count] += sound[done:done + count]
            done += count

    def note(self, track, voice, beat, beats, pitch, level=1.0):
        self.add(track, beat, level * voice(hz(pitch), beats * self.beat_seconds))

    def hit(self, track, drum, beat, level=1.0):
        self.add(track, beat, level * drum(self.rng))

    def mix(self, settings, peak_db, loudness_db=-15.5):
        """settings: track -> dict(gain, lowpass, highpass, echo=(beats, feedback)).

        The mix is brought to `peak_db`, or lower where that would make it
        louder (by RMS) than `loudness_db`, so the pieces match in loudness."""
        out = np.zeros(self.length)
        for name, buf in sorted(self.tracks.items()):
            opts = settings[name]
            if "lowpass" in opts:
                buf = lowpass(buf, opts["lowpass"], 2, circular=True)
            if "highpass" in opts:
                buf = highpass(buf, opts["highpass"], 2, circular=True)
            if "echo" in opts:
                beats, feedback = opts["echo"]
                buf = echo(buf, beats * self.beat_seconds, feedback, repeats=4,
                           darken=2500.0, circular=True)
            out += opts["gain"] * buf
        out = highpass(out, 28.0, 2, circular=True)
        out -= out.mean()
        out = normalise(_soft_limit(out), peak_db)
        rms_db = 20.0 * np.log10(np.sqrt(np.mean(out ** 2)))
        return out * min(1.0, 10.0 ** ((loudness_db - rms_db) / 20.0))


def _soft_limit(x, knee=0.6):
    """Round off the rare drum peaks above `knee` of the loudest sample."""
    x = x / np.max(np.abs(x))
    over = np.abs(x) > knee
    y = x.copy()
    excess = (np.abs(x[over]) - knee) / (1.0 - knee)
    y[over] = np.sign(x[over]) * (knee + (1.0 - knee) * np.tanh(excess * 1.3) / np.tanh(1.3))
    return y


# ------------------------------------------------------------- notation

def phrase(text, first_bar=0):
    """Parse "A4:1 C5:.5 r:1 | ..." into (beat, beats, note) for each note.

    Bars are separated by "|" and must each fill exactly four beats."""
    notes = []
    for index, bar in enumerate(text.split("|")):
        beat = (first_bar + index) * BEATS_PER_BAR
        filled = 0.0
        for token in bar.split():
            name, length = token.split(":")
            length = float(length)
            if name != "r":
                notes.append((beat + filled, length, name))
            filled += length
        if abs(filled - BEATS_PER_BAR) > 1e-9:
            raise ValueError("bar %d of a phrase holds %g beats: %s" % (index + 1, filled, bar))
    return notes


_QUALITIES = {
    "": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10),
    "maj7": (0, 4, 7, 11), "sus4": (0, 5, 7),
}


def chord(symbol):
    """(root pitch class, intervals) of a chord symbol such as "F#m7"."""
    root = symbol[0]
    rest = symbol[1:]
    if rest[:1] in ("#", "b"):
        root, rest = root + rest[0], rest[1:]
    return note_number(root + "0") % 12, _QUALITIES[rest]


def chord_tones(symbol, lowest, count):
    """`count` chord tones rising from the first one at or above MIDI `lowest`."""
    root, intervals = chord(symbol)
    tones = []
    octave_base = lowest - (lowest - root) % 12 - 12
    while len(tones) < count:
        for step in intervals:
            pitch = octave_base + step
            if pitch >= lowest and len(tones) < count:
                tones.append(pitch)
        octave_base += 12
    return tones


def voicing(symbol, lowest, count):
    """Chord tones for a held chord, leaving out any tone a semitone above the
    one below it, so that seventh chords do not sound as a cluster."""
    tones = []
    for pitch in chord_tones(symbol, lowest, count + 4):
        if not tones or pitch - tones[-1] >= 2:
            tones.append(pitch)
    return tones[:count]


def bass_root(symbol, lowest=40):
    """The chord's root in the octave from MIDI `lowest` upwards (E2 by default)."""
    root, _ = chord(symbol)
    return lowest + (root - lowest) % 12


def drum_steps(pattern):
    """Yield (sixteenth index, level) for a 16-step pattern: x loud, o soft."""
    for index, mark in enumerate(pattern.replace(" ", "")):
        if mark == "x":
            yield index, 1.0
        elif mark == "o":
            yield index, 0.55


# ---------------------------------------------------------------- voices

def lead_voice(duty=0.25, vib=0.16, attack=0.006, decay=0.18, sustain=0.55,
               release=0.09, legato=0.9):
    def play(freq, seconds):
        env = adsr(seconds * legato, attack, decay, sustain, release)
        n = len(env)
        return pulse(freq * vibrato(n, 5.5, vib, 0.2, 0.15), n, duty) * env
    return play


def soft_lead(freq, seconds):
    """A round flute-like lead: triangle with a little pulse for edge."""
    env = adsr(seconds * 0.92, 0.03, 0.4, 0.7, 0.25)
    n = len(env)
    f = freq * vibrato(n, 4.8, 0.14, 0.3, 0.3)
    return (triangle(f, n) + 0.25 * pulse(f, n, 0.5)) * env


def bass_voice(legato=0.75):
    def play(freq, seconds):
        env = adsr(seconds * legato, 0.003, 0.12, 0.55, 0.03)
        n = len(env)
        return (0.55 * pulse(freq, n, 0.5) + 0.8 * triangle(freq, n)) * env
    return play


def long_bass(freq, seconds):
    env = adsr(seconds * 0.95, 0.02, 0.6, 0.8, 0.2)
    return triangle(freq, len(env)) * env


def stab_voice(freq, seconds):
    env = adsr(min(seconds, 0.1) * 0.7, 0.002, 0.05, 0.3, 0.04)
    return pulse(freq, len(env), 0.125) * env


def arp_voice(freq, seconds):
    n = samples(seconds * 0.95 + 0.06)
    return pulse(freq, n, 0.125) * percussive(n, 0.002, 0.07)


def bell_voice(freq, seconds):
    """A soft two-operator bell: a sine whose brightness decays."""
    n = samples(max(seconds, 0.2) + 0.8)
    t = time_axis(n)
    index = 1.6 * np.exp(-t / 0.25)
    modulator = np.sin(2.0 * np.pi * 2.0 * freq * t)
    carrier = np.sin(2.0 * np.pi * freq * t + index * modulator)
    return carrier * percussive(n, 0.003, 0.35)


def pad_voice(freq, seconds):
    env = adsr(seconds * 0.98, 0.35, 1.0, 0.8, 0.6)
    n = len(env)
    wide = pulse(freq * 2 ** (7 / 1200), n, 0.5) + pulse(freq * 2 ** (-7 / 1200), n, 0.5, 0.37)
    return wide * env


# ----------------------------------------------------------------- drums

def kick(rng):
    n = samples(0.3)
    body = sine(exp_glide(150.0, 55.0, n, 0.03), n) * percussive(n, 0.0015, 0.11)
    knock = lowpass(noise(rng, n), 1500.0, 2) * percussive(n, 0.0005, 0.006)
    return body + 0.35 * knock


def snare(rng):
    n = samples(0.24)
    rattle = bandpass(noise(rng, n), 2200.0, 0.7) * percussive(n, 0.001, 0.07)
    tone = sine(exp_glide(240.0, 180.0, n, 0.03), n) * percussive(n, 0.001, 0.04)
    return 0.9 * rattle + 0.5 * tone


def hat(rng):
    n = samples(0.06)
    return highpass(noise(rng, n), 7000.0, 2) * percussive(n, 0.0005, 0.016)


def open_hat(rng):
    n = samples(0.3)
    return highpass(noise(rng, n), 6500.0, 2) * percussive(n, 0.001, 0.09)


def shaker(rng):
    n = samples(0.08)
    return bandpass(noise(rng, n), 5000.0, 1.2) * percussive(n, 0.012, 0.022)


def play_drums(loop, bar, patterns):
    """patterns: track name -> (drum, 16-step pattern)."""
    for name, (drum, pattern) in patterns.items():
        for step, level in drum_steps(pattern):
            loop.hit(name, drum, bar * BEATS_PER_BAR + step / 4.0, level)


def play_melody(loop, track, voice, notes, level=1.0, transpose=0):
    for beat, beats, name in notes:
        loop.note(track, voice, beat, beats, note_number(name) + transpose, level)


def bars_of(progression):
    """"Am F | G" style: one symbol per bar, or two per bar split in halves.

    Returns a list with, for each bar, a list of (beat offset, beats, symbol)."""
    result = []
    for bar in progression.split():
        parts = bar.split("/")
        length = BEATS_PER_BAR / len(parts)
        result.append([(k * length, length, sym) for k, sym in enumerate(parts)])
    return result


# ------------------------------------------------------------------ menu

MENU_TEMPO, MENU_BARS = 112, 16
MENU_CHORDS = "F Dm Bb C F Dm Gm7 C7 Bb C Am Dm Bb C Gm7 C7"

MENU_MELODY = """
A4:1 C5:.5 F5:1 E5:.5 D5:.5 C5:.5 | D5:1.5 C5:.5 A4:1 F4:1 |
D5:1 F5:.5 D5:.5 Bb4:1 C5:.5 D5:.5 | E5:1.5 D5:.5 C5:2 |
A4:1 C5:.5 F5:1 G5:.5 A5:.5 G5:.5 | F5:1.5 E5:.5 D5:1 A4:1 |
F5:1 D5:.5 Bb4:1 G4:.5 A4:.5 Bb4:.5 | E5:1 G5:.5 E5:.5 C5:2 |
F5:1.5 D5:.5 Bb4:1 D5:1 | E5:1.5 C5:.5 G4:1 C5:1 |
E5:1 A5:1 G5:.5 E5:.5 C5:1 | F5:1.5 E5:.5 D5:2 |
D5:.5 F5:.5 Bb5:1 A5:.5 G5:.5 F5:1 | E5:.5 G5:.5 C6:1 Bb5:.5 A5:.5 G5:1 |
F5:1 D5:.5 Bb4:.5 A4:1 G4:1 | E4:.5 G4:.5 Bb4:.5 C5:.5 E5:1 r:1
"""


def menu_music():
    """Inviting: a bouncy F major tune at 112 bpm with off-beat chord stabs."""
    loop = Loop(MENU_TEMPO, MENU_BARS, seed=112)
    progression = bars_of(MENU_CHORDS)
    play_melody(loop, "lead", lead_voice(duty=0.25, vib=0.12, sustain=0.5), phrase(MENU_MELODY))
    bass = bass_voice(0.6)
    for bar, chords in enumerate(progression):
        start = bar * BEATS_PER_BAR
        for offset, beats, sym in chords:
            root = bass_root(sym, 41)
            if bar % 8 == 7:
                line = [root, root + 4, root + 7, root + 10]
            else:
                line = [root, root + 7, root + 12, root + 7]
            for k, pitch in enumerate(line):
                loop.note("bass", bass, start + k, 1.0, pitch)
            for k in range(4):
                for pitch in voicing(sym, 57, 3):
                    loop.note("stabs", stab_voice, start + k + 0.5, 0.5, pitch, 0.8 if k % 2 else 1.0)
            if bar >= 8:
                tones = chord_tones(sym, 72, 4)
                for k in range(8):
                    loop.note("bells", bell_voice, start + 0.5 * k, 0.5, tones[[0, 1, 2, 3, 2, 1, 2, 1][k]],
                              0.8 if k % 2 else 1.0)
        drums = {
            "kick": (kick, "x.......x......."),
            "hat": (hat, "o.o.o.o.o.o.o.o."),
        }
        if bar >= 4:
            drums["snare"] = (snare, "....o.......o...")
        if bar % 8 == 7:
            drums["snare"] = (snare, "....o.......o.oo")
        play_drums(loop, bar, drums)
    return loop.mix({
        "lead": {"gain": 0.30, "lowpass": 4200.0, "echo": (0.75, 0.22)},
        "bass": {"gain": 0.34, "lowpass": 1400.0},
        "stabs": {"gain": 0.16, "lowpass": 3200.0},
        "bells": {"gain": 0.12, "lowpass": 5000.0},
        "kick": {"gain": 0.38},
        "snare": {"gain": 0.55},
        "hat": {"gain": 0.45, "lowpass": 9000.0},
    }, -1.5)


# ------------------------------------------------------------------ game

# Groove (4 bars) - theme (8) - second theme (8) - breakdown (4) - theme again (8).
GAME_TEMPO, GAME_BARS = 128, 32
GAME_CHORDS = ("Am Am F G "
               "Am F C G Am F G E "
               "F G Em Am F G E E "
               "Am F Dm E "
               "Am F C G Am F G E")

GAME_THEME_OPENING = """
A4:.5 C5:.5 E5:1 D5:.5 C5:.5 D5:.5 E5:.5 | F5:1 E5:.5 C5:.5 A4:2 |
G4:.5 C5:.5 E5:1 G5:1 E5:.5 D5:.5 | D5:1.5 B4:.5 G4:1 r:1
"""

GAME_THEME_CLOSE = """
A4:.5 C5:.5 E5:1 D5:.5 C5:.5 D5:.5 E5:.5 | F5:1 G5:.5 A5:.5 C6:1 A5:1 |
G5:1 F5:.5 E5:.5 D5:1 B4:1 | G#4:1 B4:1 E5:1.5 r:.5
"""

GAME_THEME_ENDING = """
E5:.5 A5:.5 C6:1 B5:.5 A5:.5 B5:.5 C6:.5 | A5:1 G5:.5 F5:.5 C5:1 F5:1 |
D5:.5 G5:.5 B5:1 A5:.5 G5:.5 F5:1 | E5:1 B4:1 G#4:1 B4:1
"""

GAME_SECOND = """
C5:1.5 A4:.5 F5:2 | D5:1.5 B4:.5 G5:2 | E5:1 G5:1 B5:1 G5:1 | A5:2 E5:1 C5:1 |
A5:1 G5:.5 F5:.5 C5:1 F5:1 | B5:1 A5:.5 G5:.5 D5:1 G5:1 |
G#5:1.5 E5:.5 B4:1 E5:1 | D5:1 C5:1 B4:1 G#4:1
"""

GAME_BREAKDOWN = "A5:3 E5:1 | A5:2 C6:2 | F5:3 D5:1 | E5:2 G#5:2"

GROOVE, THEME, SECOND, BREAKDOWN, RETURN = range(5)


def game_section(bar):
    if bar < 4:
        return GROOVE
    if bar < 12:
        return THEME
    if bar < 20:
        return SECOND
    if bar < 24:
        return BREAKDOWN
    return RETURN


def _game_drums(bar, section):
    last_of_section = bar in (3, 11, 19, 23, 31)
    if section == GROOVE:
        drums = {"kick": (kick, "x.......x......."), "hat": (hat, "..x...x...x...x.")}
        if bar >= 2:
            drums["snare"] = (snare, "....x.......x...")
    elif section == BREAKDOWN:
        drums = {"kick": (kick, "x..............."), "hat": (shaker, "o.o.o.o.o.o.o.o.")}
        if bar == 23:
            drums["snare"] = (snare, "....o.o.oooooxxx")
            drums["kick"] = (kick, "x.......x.x.x.x.")
    elif section == SECOND:
        drums = {"kick": (kick, "x.......x.....x."),
                 "snare": (snare, "....x.......x..o"),
                 "hat": (hat, "x.o.x.o.x.o.x.o.")}
        if bar % 2 == 1:
            drums["open hat"] = (open_hat, "..............x.")
    else:
        drums = {"kick": (kick, "x.....x.x......."),
                 "snare": (snare, "....x.......x..."),
                 "hat": (hat, "x.o.x.o.x.o.x.oo" if section == RETURN else "x.o.x.o.x.o.x.o.")}
    if last_of_section and section != BREAKDOWN:
        drums["snare"] = (snare, "....x.......xoxx")
    return drums


def _game_bass(loop, bar, section, sym):
    start = bar * BEATS_PER_BAR
    root = bass_root(sym, 40)
    if section == BREAKDOWN:
        if bar < 23:
            loop.note("bass", long_bass, start, 2.0, root)
            loop.note("bass", long_bass, start + 2, 2.0, root + 12 if bar % 2 else root + 7)
            return
        shape = [0, 0, 0, 0, 0, 0, 0, 12]
    elif section == SECOND:
        shape = [0, 7, 12, 7, 0, 7, 12, 7]
    else:
        shape = [0, 0, 12, 0, 0, 0, 12, 7]
    for k, step in enumerate(shape):
        loop.note("bass", bass_voice(0.6), start + 0.5 * k, 0.5, root + step)


def _game_arps(loop, bar, section, sym):
    start = bar * BEATS_PER_BAR
    tones = chord_tones(sym, 60, 4)
    if section in (GROOVE, RETURN):
        order = [0, 1, 2, 3, 2, 1, 2, 3]
        level = 1.0 if section == GROOVE else 0.65
        for k in range(16):
            loop.note("arp", arp_voice, start + 0.25 * k, 0.25, tones[order[k % 8]],
                      level * (1.0 if k % 4 == 0 else 0.7))
    elif section == THEME:
        for k in range(8):
            loop.note("arp", arp_voice, start + 0.5 * k, 0.5, tones[[0, 2, 1, 3][k % 4]], 0.6)
    elif section == SECOND:
        for pitch in voicing(sym, 55, 3):
            loop.note("pad", pad_voice, start, 4.0, pitch)
    else:
        for pitch in voicing(sym, 55, 3):
            loop.note("pad", pad_voice, start, 4.0, pitch, 0.8)
        bells = chord_tones(sym, 69, 4)
        for k in range(8):
            loop.note("bells", bell_voice, start + 0.5 * k, 0.5, bells[[0, 1, 2, 3, 2, 1, 3, 2][k]],
                      1.0 if k % 2 == 0 else 0.7)


def game_music():
    """Driving but easy to live with: A minor at 128 bpm, 32 bars in five sections."""
    loop = Loop(GAME_TEMPO, GAME_BARS, seed=128)
    progression = bars_of(GAME_CHORDS)
    for bar, chords in enumerate(progression):
        section = game_section(bar)
        for _, _, sym in chords:
            _game_bass(loop, bar, section, sym)
            _game_arps(loop, bar, section, sym)
        play_drums(loop, bar, _game_drums(bar, section))
    bright = lead_voice(duty=0.25, vib=0.15)
    warm = lead_voice(duty=0.5, vib=0.2, decay=0.3, sustain=0.65, legato=0.95)
    theme = phrase(GAME_THEME_OPENING, 4) + phrase(GAME_THEME_CLOSE, 8)
    theme_again = phrase(GAME_THEME_OPENING, 24) + phrase(GAME_THEME_ENDING, 28)
    play_melody(loop, "lead", bright, theme)
    play_melody(loop, "lead", warm, phrase(GAME_SECOND, 12), 0.85)
    play_melody(loop, "bells", bell_voice, phrase(GAME_BREAKDOWN, 20), 1.2)
    play_melody(loop, "lead", bright, theme_again)
    play_melody(loop, "echo lead", soft_lead, theme_again, 0.35, transpose=-12)
    return loop.mix({
        "lead": {"gain": 0.27, "lowpass": 4000.0, "echo": (0.75, 0.2)},
        "echo lead": {"gain": 0.30, "lowpass": 3000.0},
        "bass": {"gain": 0.33, "lowpass": 1500.0},
        "arp": {"gain": 0.30, "lowpass": 3400.0},
        "pad": {"gain": 0.05, "lowpass": 1600.0},
        "bells": {"gain": 0.16, "lowpass": 5000.0, "echo": (0.75, 0.3)},
        "kick": {"gain": 0.40},
        "snare": {"gain": 0.40},
        "hat": {"gain": 0.35, "lowpass": 9500.0},
        "open hat": {"gain": 0.20, "lowpass": 9500.0},
    }, -1.5)


# ------------------------------------------------------------- game over

GAME_OVER_TEMPO, GAME_OVER_BARS = 90, 12
GAME_OVER_CHORDS = "Dmaj7 Bm7 Gmaj7 Asus4/A Dmaj7 F#m7 Gmaj7 A Bm7 Gmaj7 Em7 Asus4/A"

GAME_OVER_MELODY = """
F#5:2 E5:1 A4:1 | D5:3 r:1 | B4:1 D5:1 F#5:1.5 E5:.5 | E5:2 C#5:2 |
F#5:2 A5:1 F#5:1 | E5:2 C#5:1 A4:1 | B4:1.5 D5:.5 G5:2 | F#5:1 E5:1 C#5:2 |
D5:1.5 F#5:.5 B5:2 | A5:1 G5:1 F#5:1 D5:1 | E5:2 D5:1 B4:1 | A4:3 r:1
"""


def game_over_music():
    """Calm: a slow D major song at 90 bpm, arpeggios under a soft flute-like line."""
    loop = Loop(GAME_OVER_TEMPO, GAME_OVER_BARS, seed=90)
    for bar, chords in enumerate(bars_of(GAME_OVER_CHORDS)):
        start = bar * BEATS_PER_BAR
        for offset, beats, sym in chords:
            root = bass_root(sym, 38)
            loop.note("bass", long_bass, start + offset, beats, root)
            for pitch in voicing(sym, 57, 3):
                loop.note("pad", pad_voice, start + offset, beats, pitch, 0.7)
        sym = chords[0][2]
        tones = chord_tones(sym, 62, 5)
        for k in range(8):
            loop.note("arp", bell_voice, start + 0.5 * k, 0.5,
                      tones[[0, 2, 1, 3, 2, 4, 3, 2][k]], 1.0 if k % 2 == 0 else 0.75)
    play_melody(loop, "lead", soft_lead, phrase(GAME_OVER_MELODY))
    return loop.mix({
        "lead": {"gain": 0.34, "lowpass": 3200.0, "echo": (1.5, 0.3)},
        "bass": {"gain": 0.32, "lowpass": 900.0},
        "pad": {"gain": 0.05, "lowpass": 1300.0},
        "arp": {"gain": 0.13, "lowpass": 4000.0},
    }, -1.5)


# File name, composer, tempo in beats per minute, bars in one loop.
PIECES = [
    ("music_menu.wav", menu_music, MENU_TEMPO, MENU_BARS),
    ("music_game.wav", game_music, GAME_TEMPO, GAME_BARS),
    ("music_game_over.wav", game_over_music, GAME_OVER_TEMPO, GAME_OVER_BARS),
]
