#!/usr/bin/env python3
"""Builds a contact sheet PNG of rendered artwork for a quick visual check.

Usage: contact_sheet.py OUT.png CELL COLUMNS IMAGE.png...

Each image is scaled to fit a CELL x CELL square on a teal ground (so white,
translucent and transparent art stays visible).  Needs rsvg-convert.
"""
import os
import subprocess
import sys
import tempfile
from xml.sax.saxutils import quoteattr


def main():
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    out, cell, cols = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    images = [os.path.abspath(p) for p in sys.argv[4:]]
    rows = (len(images) + cols - 1) // cols
    pad = 8
    w, h = cols * (cell + pad) + pad, rows * (cell + pad) + pad
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" '
             f'xmlns:xlink="http://www.w3.org/1999/xlink" width="{w}" height="{h}">',
             f'<rect width="{w}" height="{h}" fill="#555"/>']
    for i, img in enumerate(images):
        x = pad + (i % cols) * (cell + pad)
        y = pad + (i // cols) * (cell + pad)
        parts.append(f'<rect x="{x}" y="{y}" width="{cell}" height="{cell}" fill="#1E6B5C"/>')
        parts.append(f'<image x="{x}" y="{y}" width="{cell}" height="{cell}" '
                     f'preserveAspectRatio="xMidYMid meet" xlink:href={quoteattr("file://" + img)}/>')
    parts.append("</svg>")
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as f:
        f.write("\n".join(parts))
        tmp = f.name
    try:
        subprocess.run(["rsvg-convert", "-o", out, tmp], check=True)
    finally:
        os.unlink(tmp)


if __name__ == "__main__":
    main()
