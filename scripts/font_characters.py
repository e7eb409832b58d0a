#!/usr/bin/env python3
"""Writes every character the game can show, for the web build's font subset.

The texts come from the decks, the settings records and the program's own sources (the app texts,
the scene texts, the framework's messages): every character of those files is kept, which is more
than what is shown (code is mostly ASCII, which is kept whole anyway) but never less.

A teacher's own deck comes into the page after the build, so the subset also holds every letter
such a deck may reasonably use: the Latin-1 Supplement and Latin Extended-A (every accented letter
of the languages of Europe written in Latin letters, Czech, Slovak, Polish, German and Hungarian
among them) and the typographic quotes, dashes and marks. A letter outside them shows as the
font's empty box, never as nothing.

Usage: scripts/font_characters.py OUT FILE...
"""
import sys

# Blocks a teacher's deck may draw on, first and last code point.
TEACHER_BLOCKS = (
    (0x20, 0x7E),    # Basic Latin
    (0xA0, 0xFF),    # Latin-1 Supplement
    (0x100, 0x17F),  # Latin Extended-A
)
# Typographic marks a text may carry without the sources spelling them out.
TYPOGRAPHIC = "–—‐‑‒―„“”‚‘’‹›«»…•·×÷°′″€‰™№\u00a0\u2009\u202f"


def main() -> int:
    if len(sys.argv) < 3:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    chars = set()
    for first, last in TEACHER_BLOCKS:
        chars.update(chr(c) for c in range(first, last + 1))
    # The soft hyphen has no glyph of its own to draw.
    chars.discard("\u00ad")
    chars.update(TYPOGRAPHIC)
    for name in sys.argv[2:]:
        with open(name, encoding="utf-8") as f:
            chars.update(c for c in f.read() if c.isprintable())
    with open(sys.argv[1], "w", encoding="utf-8") as out:
        out.write("".join(sorted(chars)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
