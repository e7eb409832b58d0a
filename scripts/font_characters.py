#!/usr/bin/env python3
"""Writes every character the game can show, for the web build's font subset.

The texts come from the deck, the settings records and the program's own sources (the app texts,
the scene texts, the framework's messages): every character of those files is kept, which is more
than what is shown (code is mostly ASCII, which is kept whole anyway) but never less.

Usage: scripts/font_characters.py OUT FILE...
"""
import sys


def main() -> int:
    if len(sys.argv) < 3:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    chars = {chr(c) for c in range(0x20, 0x7F)}
    # Typographic marks a text may carry without the sources spelling them out.
    chars.update("–—„“”‚‘’…•×°©\u00a0")
    for name in sys.argv[2:]:
        with open(name, encoding="utf-8") as f:
            chars.update(c for c in f.read() if c.isprintable())
    with open(sys.argv[1], "w", encoding="utf-8") as out:
        out.write("".join(sorted(chars)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
