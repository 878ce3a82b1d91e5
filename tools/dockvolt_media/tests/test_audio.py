"""Checks of the sound generator and of the checks it runs on its own output.

    /usr/bin/python3 -m unittest tools.dockvolt_media.tests.test_audio
"""

import os
import tempfile
import unittest

import numpy as np

from .. import audio
from ..audio_music import Loop, bass_voice, chord_tones, long_bass, phrase, voicing
from ..audio_synth import RATE, normalise, write_wav


def sustained_loop(bars=8):
    """A plain tonal loop whose last note rings over the loop end."""
    loop = Loop(120, bars, seed=1)
    names = ["A2", "F2", "C3", "G2"]
    for bar in range(bars):
        loop.note("bass", long_bass, bar * 4, 4.0, names[bar % 4])
        loop.note("bass", bass_voice(1.0), bar * 4 + 2, 2.0, names[(bar + 1) % 4])
    return loop


class LoopRendering(unittest.TestCase):
    def test_a_sound_past_the_end_continues_at_the_start(self):
        loop = Loop(120, 1, seed=1)
        ramp = np.arange(1.0, 11.0)
        loop.add("t", (loop.length - 4) / loop.samples_per_beat, ramp)
        buf = loop.tracks["t"]
        np.testing.assert_array_equal(buf[-4:], ramp[:4])
        np.testing.assert_array_equal(buf[:6], ramp[4:])
        self.assertEqual(buf[6:-4].sum(), 0.0)

    def test_phrase_places_notes_on_their_beats(self):
        notes = phrase("A4:1 r:.5 C5:2.5 | E5:4", first_bar=2)
        self.assertEqual(notes, [(8.0, 1.0, "A4"), (9.5, 2.5, "C5"), (12.0, 4.0, "E5")])

    def test_phrase_rejects_a_bar_that_does_not_fill_four_beats(self):
        for text in ("A4:1 C5:2", "A4:4 | C5:3.5 r:1"):
            with self.assertRaises(ValueError):
                phrase(text)

    def test_chord_tones_rise_from_the_lowest_allowed_note(self):
        cases = [
            ("C", 60, 3, [60, 64, 67]),
            ("Am", 60, 4, [60, 64, 69, 72]),
            ("F#m7", 60, 4, [61, 64, 66, 69]),
            ("Bb", 57, 3, [58, 62, 65]),
            ("Asus4", 62, 3, [62, 64, 69]),
            ("G7", 43, 5, [43, 47, 50, 53, 55]),
        ]
        for symbol, lowest, count, expected in cases:
            with self.subTest(symbol=symbol):
                self.assertEqual(chord_tones(symbol, lowest, count), expected)


    def test_held_chords_leave_out_semitone_clusters(self):
        cases = [
            ("Dmaj7", 57, 3, [57, 61, 66]),
            ("Gmaj7", 57, 3, [59, 62, 66]),
            ("Am", 55, 3, [57, 60, 64]),
        ]
        for symbol, lowest, count, expected in cases:
            with self.subTest(symbol=symbol):
                self.assertEqual(voicing(symbol, lowest, count), expected)


class FileChecks(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.dir.cleanup()

    def path(self, name):
        return os.path.join(self.dir.name, name)

    def problems(self, samples, bars=None):
        write_wav(self.path("t.wav"), samples)
        return audio.check_file(self.path("t.wav"), bars)[1]

    def test_a_clean_effect_passes(self):
        t = np.arange(RATE // 4) / RATE
        tone = np.sin(2 * np.pi * 440 * t) * np.hanning(len(t))
        self.assertEqual(self.problems(normalise(tone, -3.0)), [])

    def test_effect_faults_are_reported(self):
        t = np.arange(RATE // 4) / RATE
        tone = np.sin(2 * np.pi * 440 * t) * np.hanning(len(t))
        cases = [
            ("peak", normalise(tone, -0.5)),
            ("silence", normalise(np.sin(2 * np.pi * 440 * t + 1.0), -3.0)),
            ("long", normalise(np.sin(2 * np.pi * 440 * np.arange(4 * RATE) / RATE) * np.hanning(4 * RATE), -3.0)),
        ]
        for word, samples in cases:
            with self.subTest(fault=word):
                self.assertTrue(any(word in p for p in self.problems(samples)), self.problems(samples))

    def test_wrong_format_is_reported(self):
        import wave
        with wave.open(self.path("stereo.wav"), "wb") as out:
            out.setnchannels(2)
            out.setsampwidth(2)
            out.setframerate(44100)
            out.writeframes(np.zeros(200, dtype="<i2").tobytes())
        problems = audio.check_file(self.path("stereo.wav"))[1]
        self.assertTrue(problems and "format" in problems[0])

    def test_a_wrapped_loop_has_a_clean_seam(self):
        loop = sustained_loop()
        pcm = np.round(loop.mix({"bass": {"gain": 1.0}}, -3.0) * 32767).astype(int)
        seam, inside = audio.seam_surprise(pcm, loop.bars)
        self.assertLessEqual(seam, inside)

    def test_a_loop_cut_off_the_bar_grid_is_caught(self):
        loop = sustained_loop()
        pcm = np.round(loop.mix({"bass": {"gain": 1.0}}, -3.0) * 32767).astype(int)
        for cut in (37, 500, 3001):
            with self.subTest(cut=cut):
                seam, inside = audio.seam_surprise(pcm[:-cut], loop.bars)
                self.assertGreater(seam, inside)

    def test_a_loop_whose_tails_are_not_wrapped_is_caught(self):
        loop = sustained_loop()
        mixed = loop.mix({"bass": {"gain": 1.0}}, -3.0)
        # The same notes with their tails dropped at the end instead of wrapped.
        plain = Loop(120, loop.bars, seed=1)
        plain.add = lambda track, beat, sound: _add_without_wrap(plain, track, beat, sound)
        names = ["A2", "F2", "C3", "G2"]
        for bar in range(plain.bars):
            plain.note("bass", long_bass, bar * 4, 4.0, names[bar % 4])
            plain.note("bass", bass_voice(1.0), bar * 4 + 2, 2.0, names[(bar + 1) % 4])
        cut = plain.mix({"bass": {"gain": 1.0}}, -3.0)
        self.assertFalse(np.allclose(mixed, cut))
        pcm = np.round(cut * 32767).astype(int)
        seam, inside = audio.seam_surprise(pcm, plain.bars)
        self.assertGreater(seam, inside)


def _add_without_wrap(loop, track, beat, sound):
    buf = loop.tracks.setdefault(track, np.zeros(loop.length))
    start = int(round(beat * loop.samples_per_beat))
    count = min(len(sound), loop.length - start)
    buf[start:start + count] += sound[:count]


# The sound and music files the game loads.
CATALOGUE_FILES = [
    "snd_button-25.wav", "snd_button-30.wav", "snd_drive.wav", "snd_back.wav", "snd_crate.wav",
    "snd_point.wav", "snd_life.wav", "snd_fail.wav", "snd_win.wav",
    "music_game_over.wav", "music_menu.wav", "music_game.wav",
]


class Generation(unittest.TestCase):
    def test_every_file_passes_its_checks_and_a_second_run_gives_the_same_bytes(self):
        with tempfile.TemporaryDirectory() as first, tempfile.TemporaryDirectory() as second:
            written = audio.generate(first)
            audio.generate(second)
            names = sorted(os.path.basename(p) for p in written)
            self.assertEqual(names, sorted(CATALOGUE_FILES))
            self.assertEqual(audio.check_all(first), [])
            for name in names:
                with open(os.path.join(first, name), "rb") as a, open(os.path.join(second, name), "rb") as b:
                    self.assertEqual(a.read(), b.read(), name)


if __name__ == "__main__":
    unittest.main()
