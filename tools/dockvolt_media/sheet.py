"""Review sheets made of whole PNG files: the contact sheet of media/, and a
tiling of screenshots shot by the game's snapshot tool.

    /usr/bin/python3 -m tools.dockvolt_media.sheet OUT.png SHOT.png...
        [--columns N] [--scale N]

puts the shots side by side, N to a row, enlarged N times.
"""

import argparse
import os

from PIL import Image, ImageDraw

from . import common


def contact_sheet(media_dir, path, columns=8, cell=(120, 96), scale_limit=3):
    """Every picture of media/ on a checkerboard, with magenta shown transparent."""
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


def tile(paths, columns=2, scale=1, gap=4, background=(30, 30, 34)):
    """The pictures in rows of `columns`, each cell as big as the largest."""
    if not paths:
        raise ValueError("no pictures to tile")
    pics = [Image.open(p).convert("RGB") for p in paths]
    cw = max(p.width for p in pics) * scale
    ch = max(p.height for p in pics) * scale
    rows = (len(pics) + columns - 1) // columns
    sheet = Image.new("RGB", (columns * cw + (columns + 1) * gap, rows * ch + (rows + 1) * gap),
                      background)
    for i, pic in enumerate(pics):
        x = gap + (i % columns) * (cw + gap)
        y = gap + (i // columns) * (ch + gap)
        sheet.paste(common.upscale(pic, scale), (x, y))
    return sheet


def main(argv=None):
    parser = argparse.ArgumentParser(prog="python3 -m tools.dockvolt_media.sheet",
                                     description="Tile screenshots into one review sheet.")
    parser.add_argument("out")
    parser.add_argument("shots", nargs="+")
    parser.add_argument("--columns", type=int, default=2)
    parser.add_argument("--scale", type=int, default=1)
    args = parser.parse_args(argv)
    common.ensure_dir(os.path.dirname(args.out) or ".")
    tile(args.shots, args.columns, args.scale).save(args.out)
    print(args.out)


if __name__ == "__main__":
    main()
