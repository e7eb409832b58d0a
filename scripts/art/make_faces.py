#!/usr/bin/env python3
"""Generates the faces of cards that come without a picture: assets/art/faces/face_N.svg.

Usage: make_faces.py [OUTDIR]   (default: assets/art/faces next to this script's repo)

A teacher's card may name no picture, or one the game cannot read. Such a card
still shows a whole face: one of these pictures, with the card's name written
large over it by the game. Face N has the background of group N of the shipped
deck (make_cards.GROUPS, in its order: its colour and its pattern) and a
neutral motif drawn faintly, so that the name in front reads well. A card of a
shipped group gets its group's face; any other group is given one by a hash of
its name (src/game/card_face.cpp keeps the same order of the groups).

Faces never contain letters or digits: the game writes the name itself.
"""
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
sys.path.insert(0, str(HERE.parent))

from make_cards import GROUPS, SIZE, background  # noqa: E402
from motifs import MOTIFS  # noqa: E402

# The motif of each face, by group: drawn faintly behind the name.
FACE_MOTIFS = {
    "Politika": "scroll",
    "Svět": "globe",
    "Sport": "trophy",
    "Kultura": "book",
    "Věda a technika": "gears",
    "Každodenní život": "clock",
    "Války a odboj": "shield",
    "Katastrofy": "hourglass",
}
MOTIF_OPACITY = 0.3


def face(group):
    fn, colours = MOTIFS[FACE_MOTIFS[group]]
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" viewBox="0 0 {SIZE} {SIZE}">'
            f'<clipPath id="frame"><rect width="{SIZE}" height="{SIZE}"/></clipPath>'
            f'<g clip-path="url(#frame)">{background(group)}'
            f'<g opacity="{MOTIF_OPACITY}">{fn(*colours, 0)}</g></g></svg>\n')


def main(argv):
    out = Path(argv[1]) if len(argv) > 1 else HERE.parent.parent / "assets" / "art" / "faces"
    missing = sorted(set(GROUPS) ^ set(FACE_MOTIFS))
    if missing:
        sys.exit(f"make_faces: groups and face motifs disagree: {', '.join(missing)}")
    out.mkdir(parents=True, exist_ok=True)
    for old in out.glob("face_*.svg"):
        old.unlink()
    for i, group in enumerate(GROUPS):
        svg = face(group)
        if "<text" in svg:
            sys.exit(f"make_faces: face {i}: faces must not hold text")
        (out / f"face_{i}.svg").write_text(svg, encoding="utf-8")
    print(f"make_faces: wrote {len(GROUPS)} faces to {out}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
