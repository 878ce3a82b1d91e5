"""Regenerate Dockvolt's media.

    /usr/bin/python3 -m tools.dockvolt_media [PART...] [--media DIR] [--icons DIR]
                                             [--review DIR | --no-review]

PART is any of board, font, interface, icons, audio (all of them when none is
given); they run in that order, since the interface pictures and the icons are
composed from the board pieces in the media folder.  Pictures, sounds and
music go to media/, the desktop icons to packaging/icons/, review sheets to
review/ (never committed).  Every run gives the same bytes.
"""

import argparse
import os
import sys

from . import ROOT, audio, board, common, font, icons, interface, sheet

PARTS = ("board", "font", "interface", "icons", "audio")


def run(parts, media_dir, icons_dir, review_dir):
    """Make the parts; returns the problems the checks found (empty = fine)."""
    common.ensure_dir(media_dir)
    problems = []
    if "board" in parts:
        board.generate(media_dir, review_dir)
    if "font" in parts and "interface" not in parts:
        font.generate(media_dir)
    if "interface" in parts:
        interface.generate(media_dir, review_dir)
    if "icons" in parts:
        icons.generate(media_dir, icons_dir, review_dir)
    if "audio" in parts:
        problems += audio.write(media_dir, review_dir)
    if review_dir:
        sheet.contact_sheet(media_dir, os.path.join(review_dir, "contact_sheet.png"))
    return problems


def main(argv=None):
    parser = argparse.ArgumentParser(prog="python3 -m tools.dockvolt_media",
                                     description="Regenerate Dockvolt's media.")
    parser.add_argument("parts", nargs="*", metavar="PART",
                        help="any of %s (default: all)" % ", ".join(PARTS))
    parser.add_argument("--media", default=os.path.join(ROOT, "media"))
    parser.add_argument("--icons", default=os.path.join(ROOT, "packaging", "icons"))
    parser.add_argument("--review", default=os.path.join(ROOT, "review"))
    parser.add_argument("--no-review", action="store_true", help="write no review sheets")
    args = parser.parse_args(argv)
    unknown = sorted(set(args.parts) - set(PARTS))
    if unknown:
        parser.error("no such part: %s (parts: %s)" % (", ".join(unknown), ", ".join(PARTS)))
    review_dir = None if args.no_review else args.review
    problems = run(set(args.parts or PARTS), args.media, args.icons, review_dir)
    if problems:
        print("\n".join(problems), file=sys.stderr)
        return 1
    print("media written to %s%s" % (args.media, ", review sheets to %s" % review_dir
                                     if review_dir else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
