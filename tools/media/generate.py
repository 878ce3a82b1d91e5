"""Regenerate every media file of Dockvolt.

    /usr/bin/python3 tools/media/generate.py        (from the repository root)

Writes the pictures, sounds and music into media/ and review sheets into
review/ (not committed).  Each part can also be run on its own:
tools/media/board.py, tools/media/interface.py, tools/media/audio.py.
"""

import importlib
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)

import common  # noqa: E402


def optional(name):
    """Import a generator module, or None while it has not been written yet."""
    try:
        return importlib.import_module(name)
    except ModuleNotFoundError as err:
        if err.name != name:
            raise
        print("generate: %s.py is not there yet, skipped" % name)
        return None


def contact_sheet(media_dir, path, columns=8, cell=(120, 96), scale_limit=3):
    """Every picture of media/ on a checkerboard, with magenta shown transparent."""
    from PIL import Image, ImageDraw
    names = sorted(n for n in os.listdir(media_dir) if n.endswith(".png"))
    cw, ch = cell
    label_h = 10
    rows = (len(names) + columns - 1) // columns
    sheet = Image.new("RGB", (columns * cw, rows * (ch + label_h)), (30, 30, 34))
    draw = ImageDraw.Draw(sheet)
    for i, name in enumerate(names):
        img = Image.open(os.path.join(media_dir, name))
        img.load()
        pic = common.as_review_rgba(img.convert("RGBA") if img.mode == "RGBA"
                                    else img.convert("RGB"))
        factor = max(1, min(scale_limit, cw // max(1, pic.width), ch // max(1, pic.height)))
        if factor > 1:
            pic = common.upscale(pic, factor)
        if pic.width > cw or pic.height > ch:
            pic.thumbnail((cw, ch), Image.NEAREST)
        x0 = (i % columns) * cw
        y0 = (i // columns) * (ch + label_h)
        board = common.checkerboard(cw, ch, 6)
        bx, by = (cw - pic.width) // 2, (ch - pic.height) // 2
        board.paste(pic.convert("RGB"), (bx, by), pic.getchannel("A"))
        sheet.paste(board, (x0, y0))
        draw.text((x0 + 2, y0 + ch), name[:22], fill=(220, 220, 220))
    common.ensure_dir(os.path.dirname(path))
    sheet.save(path)


def main():
    media_dir = os.path.join(ROOT, "media")
    review_dir = os.path.join(ROOT, "review")
    common.ensure_dir(media_dir)
    common.ensure_dir(review_dir)
    board = optional("board")
    if board is not None:
        board.generate(media_dir, review_dir)
    interface = optional("interface")
    if interface is not None:
        interface.generate(media_dir, review_dir)
    importlib.import_module("icons").generate(media_dir, os.path.join(ROOT, "packaging", "icons"), review_dir)
    audio = optional("audio")
    if audio is not None:
        audio.generate(media_dir)
    contact_sheet(media_dir, os.path.join(review_dir, "contact_sheet.png"))
    print("generate: media written to %s, review sheets to %s" % (media_dir, review_dir))


if __name__ == "__main__":
    main()
