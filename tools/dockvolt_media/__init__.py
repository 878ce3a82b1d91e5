"""Dockvolt's media generator: every picture, glyph, sound and piece of music
in media/ and the desktop icons, made by this package's own code.

    /usr/bin/python3 -m tools.dockvolt_media        (from the repository root)

See docs/media.md.
"""

import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
