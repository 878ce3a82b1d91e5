"""Writes Dockvolt's nine sound effects and three pieces of music into media/.

    /usr/bin/python3 -m tools.dockvolt_media audio

renders everything, checks every file (format, peak level, clean starts and
ends, loop seams, total size) and draws a waveform and spectrogram sheet of
each file into review/audio/ for a visual check.  Every sound is synthesised
by the code in audio_*.py beside this file; nothing is sampled or downloaded.
"""

import os

import numpy as np

from .audio_effects import EFFECTS
from .audio_music import PIECES
from .audio_synth import RATE, fade_edges, normalise, peak_dbfs, read_wav, write_wav

EFFECT_SEED = 25
PEAK_LIMIT_DB = -1.0
MUSIC_SECONDS = (30.0, 90.0)
EFFECT_MAX_SECONDS = 3.0
AUDIO_BUDGET_BYTES = 6 * 1024 * 1024


def generate(media_dir):
    """Render all effects and music into `media_dir`; returns the paths written."""
    os.makedirs(media_dir, exist_ok=True)
    written = []
    for index, (name, make, peak_db) in enumerate(EFFECTS):
        rng = np.random.default_rng(EFFECT_SEED + index)
        sound = fade_edges(normalise(make(rng), peak_db), 0.0, 0.0)
        path = os.path.join(media_dir, name)
        write_wav(path, sound)
        written.append(path)
    for name, compose, _, _ in PIECES:
        path = os.path.join(media_dir, name)
        write_wav(path, compose())
        written.append(path)
    return written


# ------------------------------------------------------------------ checks

def _prediction_error(x, at, order=16, history=600):
    """How badly the sample at `at` is foretold by a linear predictor fitted
    on the `history` samples before it (indices wrap round the loop)."""
    window = x[np.arange(at - history - order, at) % len(x)]
    past = np.stack([window[k:k + history] for k in range(order)], axis=1)
    coefficients = np.linalg.lstsq(past, window[order:], rcond=None)[0]
    return abs(x[at % len(x)] - x[np.arange(at - order, at) % len(x)] @ coefficients)


def seam_surprise(pcm, bars):
    """Prediction error where the loop wraps, and the largest one found at
    the piece's other bar lines.

    The loop point is a bar line like the others: when the music is rendered
    with its tails wrapped round, the first sample follows on from the last
    as smoothly as any bar flows into the next.  A loop that ends off the bar
    grid, or tails cut at the end, leave a step that the predictor cannot
    foresee, larger than at any bar line inside the piece."""
    x = pcm.astype(float)
    bar_length = len(x) / bars
    inside = max(_prediction_error(x, int(round(bar * bar_length))) for bar in range(1, bars))
    return _prediction_error(x, 0), inside


def edge_levels(pcm, seconds=0.02):
    """RMS in dBFS of the last and of the first `seconds` of a file."""
    span = int(seconds * RATE)
    def rms_db(part):
        return 20.0 * np.log10(max(np.sqrt(np.mean((part / 32768.0) ** 2)), 1e-9))
    return rms_db(pcm[-span:]), rms_db(pcm[:span])


def check_file(path, bars=None):
    """Measure one file (`bars` is given for a looping piece); returns (facts, problems)."""
    channels, width, rate, pcm = read_wav(path)
    problems = []
    if (channels, width, rate) != (1, 2, RATE):
        problems.append("format %d ch, %d bytes, %d Hz" % (channels, width, rate))
        return {}, problems
    seconds = len(pcm) / RATE
    peak = peak_dbfs(pcm / 32768.0)
    facts = {"seconds": seconds, "peak": peak, "bytes": os.path.getsize(path)}
    if peak >= PEAK_LIMIT_DB:
        problems.append("peak %.2f dBFS" % peak)
    if bars:
        lo, hi = MUSIC_SECONDS
        if not lo <= seconds <= hi:
            problems.append("%.1f s long" % seconds)
        facts["seam"], facts["bar lines"] = seam_surprise(pcm, bars)
        facts["step"] = abs(int(pcm[0]) - int(pcm[-1]))
        facts["end level"], facts["start level"] = edge_levels(pcm)
        if facts["seam"] > facts["bar lines"]:
            problems.append("loop seam surprise %.0f, more than at any bar line (%.0f)"
                            % (facts["seam"], facts["bar lines"]))
    else:
        if seconds > EFFECT_MAX_SECONDS:
            problems.append("%.2f s long" % seconds)
        if pcm[0] != 0 or pcm[-1] != 0:
            problems.append("does not start and end at silence")
        facts["edge"] = (int(pcm[0]), int(pcm[-1]))
    return facts, problems


def check_all(media_dir):
    """Check every audio file; prints a table and returns the list of problems."""
    problems = []
    total = 0
    files = [(name, None) for name, _, _ in EFFECTS] + [(name, bars) for name, _, _, bars in PIECES]
    for name, bars in files:
        facts, found = check_file(os.path.join(media_dir, name), bars)
        total += facts.get("bytes", 0)
        line = "%-22s %6.2f s  peak %6.2f dBFS  %8d bytes" % (
            name, facts.get("seconds", 0), facts.get("peak", 0), facts.get("bytes", 0))
        if "seam" in facts:
            line += ("\n%24sloop seam: step %d, prediction error %.0f (bar lines up to %.0f),"
                     " level %.1f -> %.1f dBFS") % (
                "", facts["step"], facts["seam"], facts["bar lines"], facts["end level"], facts["start level"])
        print(line + ("  PROBLEM: " + "; ".join(found) if found else ""))
        problems += ["%s: %s" % (name, p) for p in found]
    print("audio total %.2f MB" % (total / 1048576.0))
    if total > AUDIO_BUDGET_BYTES:
        problems.append("audio takes %d bytes, over the budget" % total)
    return problems


# ----------------------------------------------------------------- review

def _spectrogram(x, width, height):
    frame = 512
    hop = max(1, (len(x) - frame) // width)
    window = np.hanning(frame)
    starts = np.arange(0, max(1, len(x) - frame), hop)[:width]
    frames = np.stack([x[s:s + frame] * window if s + frame <= len(x) else
                       np.pad(x[s:], (0, s + frame - len(x))) * window for s in starts])
    mag = np.abs(np.fft.rfft(frames, axis=1))[:, :frame // 2]
    db = 20 * np.log10(mag + 1e-6)
    db = np.clip((db + 10 - db.max() + 80) / 80.0, 0, 1)
    rows = np.linspace(frame // 2 - 1, 0, height).astype(int)
    return db[:, rows].T


def review_sheet(path, out_path):
    from PIL import Image, ImageDraw
    _, _, _, pcm = read_wav(path)
    x = pcm / 32768.0
    width, wave_h, spectro_h = 1000, 120, 220
    sheet = Image.new("RGB", (width, wave_h + spectro_h + 130), (20, 20, 28))
    draw = ImageDraw.Draw(sheet)
    columns = np.array_split(x, width)
    for col, chunk in enumerate(columns):
        if len(chunk):
            top = wave_h // 2 - int(chunk.max() * (wave_h // 2 - 2))
            bottom = wave_h // 2 - int(chunk.min() * (wave_h // 2 - 2))
            draw.line([(col, top), (col, bottom)], fill=(120, 220, 140))
    spectro = _spectrogram(x, width, spectro_h)
    colour = np.stack([spectro * 255, spectro ** 2 * 220, (1 - spectro) * 60 + spectro * 40], axis=-1)
    spectro_img = Image.fromarray(colour.astype(np.uint8), "RGB")
    sheet.paste(spectro_img, (0, wave_h))
    # The loop seam: last 10 ms followed by the first 10 ms.
    span = int(0.01 * RATE)
    seam = np.concatenate((x[-span:], x[:span]))
    base = wave_h + spectro_h + 10
    scale = max(np.max(np.abs(seam)), 1e-3)
    points = [(int(i * width / len(seam)), base + 55 - int(v / scale * 50)) for i, v in enumerate(seam)]
    draw.line(points, fill=(240, 200, 90))
    draw.line([(width // 2, base), (width // 2, base + 110)], fill=(200, 60, 60))
    draw.text((4, 2), os.path.basename(path), fill=(255, 255, 255))
    sheet.save(out_path, optimize=False)


def write(media_dir, review_dir=None):
    """Render, check and (with a review folder) draw every file; returns the
    problems found by the checks."""
    written = generate(media_dir)
    problems = check_all(media_dir)
    if review_dir:
        sheets = os.path.join(review_dir, "audio")
        os.makedirs(sheets, exist_ok=True)
        for path in written:
            review_sheet(path, os.path.join(sheets, os.path.basename(path)[:-4] + ".png"))
    return problems
