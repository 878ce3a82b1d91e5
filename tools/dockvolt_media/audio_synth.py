"""Small synthesiser for Dockvolt's sound effects and music.

Everything here works on NumPy arrays of floats at the game's mixing rate
(22050 Hz, mono).  Oscillators are band-limited where it matters (the pulse
and saw waves use polyBLEP edges), filters are zero-phase and work in the
frequency domain, and every filter and echo can run circularly so that a
piece of music rendered this way loops without a seam.
"""

import wave

import numpy as np

RATE = 22050

_PITCH_CLASS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


# ---------------------------------------------------------------- pitches

def note_number(name):
    """MIDI number of a note name such as "C4", "F#5" or "Bb3"."""
    letter, rest = name[0].upper(), name[1:]
    shift = 0
    while rest and rest[0] in "#b":
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + _PITCH_CLASS[letter] + shift


def hz(note):
    """Frequency of a MIDI number or a note name."""
    if isinstance(note, str):
        note = note_number(note)
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def samples(seconds):
    return int(round(seconds * RATE))


def time_axis(n):
    return np.arange(n) / RATE


# ------------------------------------------------------------ oscillators

def _as_curve(freq, n):
    return np.broadcast_to(np.asarray(freq, dtype=float), (n,)).astype(float)


def _phase(freq, phase0=0.0):
    """Phase in cycles (0..1) for a frequency curve, starting at phase0."""
    steps = freq / RATE
    return (phase0 + np.concatenate(([0.0], np.cumsum(steps[:-1])))) % 1.0, steps


def _blep(t, dt):
    """polyBLEP correction around a unit step at phase 0."""
    out = np.zeros_like(t)
    head = t < dt
    x = t[head] / dt[head]
    out[head] = x + x - x * x - 1.0
    tail = t > 1.0 - dt
    x = (t[tail] - 1.0) / dt[tail]
    out[tail] = x * x + x + x + 1.0
    return out


def pulse(freq, n, duty=0.5, phase0=0.0):
    """Band-limited pulse wave with the given duty cycle, DC removed."""
    freq = _as_curve(freq, n)
    ph, dt = _phase(freq, phase0)
    y = np.where(ph < duty, 1.0, -1.0)
    y += _blep(ph, dt)
    y -= _blep((ph - duty) % 1.0, dt)
    return y - (2.0 * duty - 1.0)


def saw(freq, n, phase0=0.0):
    freq = _as_curve(freq, n)
    ph, dt = _phase(freq, phase0)
    return 2.0 * ph - 1.0 - _blep(ph, dt)


def triangle(freq, n, phase0=0.0):
    freq = _as_curve(freq, n)
    ph, _ = _phase(freq, phase0)
    return 1.0 - 4.0 * np.abs(ph - 0.5)


def sine(freq, n, phase0=0.0):
    freq = _as_curve(freq, n)
    ph, _ = _phase(freq, phase0)
    return np.sin(2.0 * np.pi * ph)


def noise(rng, n, clock=None):
    """White noise, or sample-and-hold noise stepping `clock` times a second."""
    if clock is None or clock >= RATE:
        return rng.uniform(-1.0, 1.0, n)
    index = (np.arange(n) * (clock / RATE)).astype(int)
    return rng.uniform(-1.0, 1.0, index[-1] + 1)[index]


def glide(start, end, n, curve=1.0):
    """A curve from start to end over n samples (curve > 1 bends late)."""
    u = np.linspace(0.0, 1.0, n) ** curve
    return start + (end - start) * u


def exp_glide(start, end, n, tau):
    """Exponential approach from start towards end with time constant tau."""
    return end + (start - end) * np.exp(-time_axis(n) / tau)


def vibrato(n, rate, depth_semitones, delay=0.0, rise=0.1):
    """Frequency multiplier for a delayed vibrato."""
    t = time_axis(n)
    amount = np.clip((t - delay) / rise, 0.0, 1.0) * depth_semitones
    return 2.0 ** (amount * np.sin(2.0 * np.pi * rate * t) / 12.0)


# -------------------------------------------------------------- envelopes

def adsr(gate, attack, decay, sustain, release):
    """Envelope for a note held `gate` seconds; its length is gate + release.

    The attack is linear, the decay exponential towards the sustain level and
    the release a smooth curve that ends exactly at zero."""
    n_gate = max(1, samples(gate))
    n_rel = max(1, samples(release))
    t = time_axis(n_gate)
    rise = np.clip(t / max(attack, 1e-4), 0.0, 1.0)
    after = np.maximum(t - attack, 0.0)
    level = sustain + (1.0 - sustain) * np.exp(-after / max(decay, 1e-4))
    held = rise * level
    u = np.arange(1, n_rel + 1) / n_rel
    tail = held[-1] * (1.0 - u) ** 2
    return np.concatenate((held, tail))


def percussive(n, attack, tau):
    """Quick rise, exponential fall, forced to zero over the last samples."""
    t = time_axis(n)
    env = np.clip(t / max(attack, 1e-4), 0.0, 1.0) * np.exp(-t / tau)
    return env * end_fade(n, min(n // 4, samples(0.01)))


def end_fade(n, fade):
    env = np.ones(n)
    if fade > 0:
        env[n - fade:] = np.linspace(1.0, 0.0, fade) ** 2
    return env


def fade_edges(x, fade_in=0.003, fade_out=0.015):
    """Ramp both ends of a sound to exactly zero so it starts and ends cleanly."""
    x = x.copy()
    a, b = samples(fade_in), samples(fade_out)
    if a:
        x[:a] *= np.linspace(0.0, 1.0, a)
    if b:
        x[-b:] *= np.linspace(1.0, 0.0, b)
    x[0] = 0.0
    x[-1] = 0.0
    return x


# ---------------------------------------------------------------- filters

def _spectrum_filter(x, gain_of_freq, circular):
    n = len(x)
    size = n if circular else int(2 ** np.ceil(np.log2(n + samples(0.1))))
    spectrum = np.fft.rfft(x, size)
    freqs = np.fft.rfftfreq(size, 1.0 / RATE)
    y = np.fft.irfft(spectrum * gain_of_freq(freqs), size)
    return y[:n]


def lowpass(x, cutoff, order=2, circular=False):
    return _spectrum_filter(
        x, lambda f: 1.0 / np.sqrt(1.0 + (f / cutoff) ** (2 * order)), circular)


def highpass(x, cutoff, order=2, circular=False):
    def gain(f):
        ratio = np.where(f > 0, cutoff / np.maximum(f, 1e-9), np.inf)
        return 1.0 / np.sqrt(1.0 + ratio ** (2 * order))
    return _spectrum_filter(x, gain, circular)


def bandpass(x, centre, q, circular=False):
    def gain(f):
        f = np.maximum(f, 1e-9)
        return 1.0 / np.sqrt(1.0 + q * q * (f / centre - centre / f) ** 2)
    return _spectrum_filter(x, gain, circular)


def echo(x, delay, feedback, repeats=4, darken=3000.0, circular=False):
    """Feedback echo: each repeat is quieter and a little darker."""
    d = samples(delay)
    out = x.copy()
    tap = x
    if not circular:
        out = np.concatenate((out, np.zeros(d * repeats)))
        tap = np.concatenate((x, np.zeros(d * repeats)))
    for _ in range(repeats):
        tap = lowpass(np.roll(tap, d), darken, 1, circular=True) * feedback
        out = out + tap
    return out


# ------------------------------------------------------------------ levels

def db_to_gain(db):
    return 10.0 ** (db / 20.0)


def peak_dbfs(x):
    peak = np.max(np.abs(x)) if len(x) else 0.0
    return 20.0 * np.log10(max(peak, 1e-12))


def normalise(x, peak_db):
    peak = np.max(np.abs(x))
    return x if peak == 0 else x * (db_to_gain(peak_db) / peak)


# -------------------------------------------------------------- wav files

def to_pcm16(x):
    return np.round(np.clip(x, -1.0, 1.0) * 32767.0).astype("<i2")


def write_wav(path, x):
    pcm = to_pcm16(x)
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(pcm.tobytes())


def read_wav(path):
    """Returns (channels, sample width, rate, samples as int array)."""
    with wave.open(str(path), "rb") as src:
        channels, width, rate = src.getnchannels(), src.getsampwidth(), src.getframerate()
        data = src.readframes(src.getnframes())
    pcm = np.frombuffer(data, dtype="<i2").astype(np.int64) if width == 2 else None
    return channels, width, rate, pcm
