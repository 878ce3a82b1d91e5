"""The nine sound effects of Dockvolt, each synthesised from scratch.

Each effect is a function returning float samples; `EFFECTS` lists the file
name, the function and the peak level it is normalised to.  Frequent, small
sounds (click, switch, the trucks) sit lower than the rare big moments
(a lost life, a cleared level, the end of the game)."""

import numpy as np

from .audio_synth import (
    RATE, bandpass, echo, exp_glide, fade_edges, glide, highpass, hz, lowpass,
    noise, percussive, pulse, samples, saw, sine, time_axis, triangle,
    vibrato, adsr)


def _place(total, at, sound):
    """Mix `sound` into a silent buffer of `total` samples starting `at` seconds."""
    out = np.zeros(total)
    start = samples(at)
    end = min(total, start + len(sound))
    out[start:end] += sound[:end - start]
    return out


def _tone(freq, seconds, shape="pulse", duty=0.5, env=None):
    n = samples(seconds) if env is None else len(env)
    if shape == "pulse":
        wave = pulse(freq, n, duty)
    elif shape == "triangle":
        wave = triangle(freq, n)
    elif shape == "saw":
        wave = saw(freq, n)
    else:
        wave = sine(freq, n)
    return wave if env is None else wave * env


# ------------------------------------------------------------------ switch

def switch(rng):
    """A conveyor flips: a metal latch clacks and a short rising blip confirms."""
    total = samples(0.16)
    n_latch = samples(0.05)
    latch = bandpass(noise(rng, n_latch), 3200.0, 1.5) * percussive(n_latch, 0.0005, 0.006)
    knock = sine(exp_glide(520.0, 380.0, n_latch, 0.02), n_latch) * percussive(n_latch, 0.0008, 0.018)
    n_blip = samples(0.09)
    blip_freq = glide(620.0, 1240.0, n_blip, 0.6)
    blip = lowpass(pulse(blip_freq, n_blip, 0.25), 3500.0) * percussive(n_blip, 0.002, 0.035)
    n_thunk = samples(0.08)
    thunk = sine(exp_glide(230.0, 120.0, n_thunk, 0.03), n_thunk) * percussive(n_thunk, 0.001, 0.03)
    out = (_place(total, 0.0, 0.55 * latch + 0.6 * knock)
           + _place(total, 0.028, 0.35 * blip)
           + _place(total, 0.026, 0.5 * thunk))
    return fade_edges(out, 0.001, 0.01)


# ------------------------------------------------------------------- click

def click(rng):
    """A menu or key press: one short, soft tick."""
    n = samples(0.06)
    tick = sine(exp_glide(2300.0, 1700.0, n, 0.01), n) * percussive(n, 0.0008, 0.012)
    body = triangle(880.0, n) * percussive(n, 0.0008, 0.008)
    snap = highpass(noise(rng, n), 4000.0) * percussive(n, 0.0003, 0.002)
    return fade_edges(0.7 * tick + 0.35 * body + 0.15 * snap, 0.0008, 0.01)


# ------------------------------------------------------------------- drive

def _engine(rng, firing, n):
    """A diesel-ish engine: a firing pulse train, its rumble and exhaust hiss."""
    chug = lowpass(pulse(firing, n, 0.18), 520.0, 2)
    growl = lowpass(saw(firing * 2.0, n), 900.0, 2)
    ph = np.cumsum(firing / RATE)
    throb = 0.6 + 0.4 * np.sin(2.0 * np.pi * ph) ** 2
    hiss = bandpass(noise(rng, n), 700.0, 1.2) * throb
    return 0.6 * chug + 0.25 * growl + 0.25 * hiss


def drive(rng):
    """A truck pulls away: the engine revs up, shifts once and fades off."""
    seconds = 1.9
    n = samples(seconds)
    t = time_axis(n)
    first = 32.0 + 30.0 * (1.0 - np.exp(-t / 0.25))
    second = 46.0 + 26.0 * (1.0 - np.exp(-(t - 0.75) / 0.35))
    firing = np.where(t < 0.75, first, second)
    firing = lowpass(firing, 12.0, 1)
    loudness = np.clip(t / 0.05, 0, 1) * np.where(t < 0.75, 1.0, 0.85)
    loudness *= np.clip((seconds - t) / 1.1, 0.0, 1.0) ** 1.5
    return fade_edges(_engine(rng, firing, n) * loudness, 0.005, 0.05)


# -------------------------------------------------------------------- back

def back(rng):
    """A truck reverses to its dock: steady warning beeps over an idling engine."""
    seconds = 2.3
    n = samples(seconds)
    t = time_axis(n)
    beeps = np.zeros(n)
    beep_len = 0.26
    env = adsr(beep_len - 0.012, 0.006, 0.2, 0.85, 0.012)
    for k in range(4):
        m = len(env)
        tone = sine(1040.0, m) + 0.18 * sine(3120.0, m) + 0.1 * sine(2080.0, m)
        beeps += _place(n, 0.05 + 0.55 * k, tone * env)
    firing = 30.0 + 1.5 * np.sin(2 * np.pi * 0.7 * t)
    idle = _engine(rng, firing, n) * np.clip(t / 0.1, 0, 1) * np.clip((seconds - t) / 0.5, 0, 1)
    return fade_edges(0.55 * beeps + 0.5 * idle, 0.005, 0.03)


# ------------------------------------------------------------------- crate

def crate(rng):
    """A crate is set down on the belt: a wooden thud."""
    n = samples(0.3)
    boom = sine(exp_glide(160.0, 65.0, n, 0.035), n) * percussive(n, 0.001, 0.07)
    box = sine(exp_glide(260.0, 215.0, n, 0.05), n) * percussive(n, 0.001, 0.05)
    dust = lowpass(noise(rng, n), 1200.0, 2) * percussive(n, 0.0008, 0.025)
    wood = (bandpass(noise(rng, n), 340.0, 8.0) + 0.8 * bandpass(noise(rng, n), 760.0, 8.0)
            + 0.4 * bandpass(noise(rng, n), 1450.0, 6.0))
    wood = wood * percussive(n, 0.0008, 0.04)
    return fade_edges(0.5 * boom + 0.6 * box + 0.5 * dust + 4.5 * wood, 0.001, 0.04)


# ------------------------------------------------------------------- point

def point(rng):
    """A crate reaches its gate: two bright notes leaping up, with a sparkle."""
    total = samples(0.6)
    first = _tone(hz("B5"), 0.07, "pulse", 0.25, adsr(0.055, 0.002, 0.05, 0.8, 0.012))
    n2 = samples(0.4)
    second = pulse(hz("E6") * vibrato(n2, 7.0, 0.12, 0.12), n2, 0.25)
    second = second * adsr(0.16, 0.002, 0.12, 0.45, 0.24)[:n2]
    sparkle = sine(hz("E7"), n2) * percussive(n2, 0.002, 0.06)
    tune = _place(total, 0.0, first) + _place(total, 0.065, second + 0.25 * sparkle)
    tune = lowpass(tune, 6000.0, 2)
    out = echo(tune, 0.09, 0.28, repeats=2, darken=3500.0)[:total]
    return fade_edges(out, 0.002, 0.05)


# -------------------------------------------------------------------- life

def life(rng):
    """A crate enters the wrong gate: a buzzy two-note drop that sags."""
    total = samples(0.75)
    n1 = samples(0.14)
    first = pulse(hz("G4"), n1, 0.5) * adsr(0.12, 0.004, 0.1, 0.8, 0.02)[:n1]
    n2 = samples(0.58)
    sag = glide(1.0, 2.0 ** (-3 / 12), n2, 2.2)
    second_freq = hz("Db4") * sag * vibrato(n2, 9.0, 0.3, 0.05, 0.1)
    second = pulse(second_freq, n2, 0.5) * adsr(0.42, 0.004, 0.25, 0.7, 0.16)[:n2]
    buzz = saw(second_freq / 2.0, n2) * adsr(0.42, 0.004, 0.25, 0.7, 0.16)[:n2]
    tune = _place(total, 0.0, first) + _place(total, 0.15, second + 0.3 * buzz)
    return fade_edges(lowpass(tune, 2200.0, 2), 0.002, 0.05)


# -------------------------------------------------------------------- fail

def _melody(total, notes, voice):
    """notes: (start s, length s, note name, level); voice(freq, n, length) -> samples."""
    out = np.zeros(total)
    for start, length, name, level in notes:
        sound = voice(hz(name), length)
        out += level * _place(total, start, sound)
    return out


def fail(rng):
    """The fifth life is gone: a slow falling minor phrase that settles low."""
    seconds = 2.5
    total = samples(seconds)

    def lead(freq, length):
        env = adsr(length, 0.006, 0.3, 0.6, 0.3)
        wobble = vibrato(len(env), 5.0, 0.35, 0.25, 0.3)
        return pulse(freq * wobble, len(env), 0.5) * env

    def bass(freq, length):
        env = adsr(length, 0.004, 0.4, 0.8, 0.3)
        return triangle(freq, len(env)) * env

    step = 0.24
    tune = _melody(total, [
        (0 * step, step * 0.9, "E5", 1.0),
        (1 * step, step * 0.9, "C5", 1.0),
        (2 * step, step * 0.9, "A4", 1.0),
        (3 * step, 1.3, "G#4", 1.0),
    ], lead)
    low = _melody(total, [
        (0.0, 3 * step - 0.02, "A2", 1.0),
        (3 * step, 1.3, "E2", 1.0),
    ], bass)
    out = lowpass(0.45 * tune, 2500.0, 2) + 0.6 * low
    out = echo(out, 0.18, 0.25, repeats=2, darken=2000.0)[:total]
    return fade_edges(out * np.clip((seconds - time_axis(total)) / 0.4, 0, 1), 0.002, 0.05)


# --------------------------------------------------------------------- win

def win(rng):
    """A level is cleared: a quick rising arpeggio, a pause, a held bright chord."""
    seconds = 2.4
    total = samples(seconds)

    def lead(freq, length):
        env = adsr(length, 0.004, 0.2, 0.65, 0.25)
        return pulse(freq * vibrato(len(env), 6.0, 0.15, 0.3, 0.2), len(env), 0.25) * env

    def harmony(freq, length):
        env = adsr(length, 0.01, 0.3, 0.5, 0.3)
        return pulse(freq, len(env), 0.5) * env

    def bass(freq, length):
        env = adsr(length, 0.004, 0.3, 0.8, 0.25)
        return triangle(freq, len(env)) * env

    s = 0.095
    run = [(k * s, s * 0.8, name, 1.0) for k, name in enumerate(["C5", "E5", "G5", "C6"])]
    chord_at = 4 * s + 0.12
    tune = _melody(total, run + [
        (4 * s, 0.09, "G5", 0.9),
        (chord_at, 1.2, "C6", 1.0),
    ], lead)
    pad = _melody(total, [
        (chord_at, 1.2, "E5", 0.5),
        (chord_at, 1.2, "G5", 0.45),
    ], harmony)
    low = _melody(total, [
        (0.0, 4 * s, "C3", 1.0),
        (chord_at, 1.2, "C3", 1.0),
        (chord_at, 1.2, "G3", 0.5),
    ], bass)
    n = total
    roll_env = np.clip((time_axis(n) - chord_at) / 0.01, 0, 1) * np.exp(-np.maximum(time_axis(n) - chord_at, 0) / 0.35)
    shimmer = highpass(noise(rng, n), 5000.0, 2) * roll_env
    out = lowpass(0.4 * tune + 0.22 * pad, 5000.0, 2) + 0.5 * low + 0.06 * shimmer
    out = echo(out, 0.15, 0.22, repeats=2, darken=3000.0)[:total]
    return fade_edges(out * np.clip((seconds - time_axis(total)) / 0.5, 0, 1), 0.002, 0.05)


# File name, maker, peak level in dBFS.
EFFECTS = [
    ("snd_button-25.wav", switch, -2.5),
    ("snd_button-30.wav", click, -4.0),
    ("snd_drive.wav", drive, -2.0),
    ("snd_back.wav", back, -7.5),
    ("snd_crate.wav", crate, -2.0),
    ("snd_point.wav", point, -3.5),
    ("snd_life.wav", life, -6.0),
    ("snd_fail.wav", fail, -1.5),
    ("snd_win.wav", win, -1.5),
]
