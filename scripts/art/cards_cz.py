"""The pictures of the deck "České země do roku 1900" (assets/ceske_zeme.csv).

GROUPS_CZ gives each of the deck's seven groups its background: a soft colour
and a pattern of its own, so a player learns the groups by sight, and none of
them alike.  CARDS_CZ chooses each card's picture by the card's NAME, so the
deck's lines may be reordered freely:

    "Name": (motif, variant, colours or None for the motif's own)

make_cards.py refuses a card without an entry, an entry for no card and two
cards that would get the same picture.  Motifs come from motifs.py and
motifs_cz.py; a picture must fit its card (read its explanation), and one
motif serves several cards only with another variant or other colours.
"""
import math

import motifs as M
from palette import WHITE

# ----------------------------------------------------------------------
# group backgrounds
# ----------------------------------------------------------------------


def _lattice(col):
    """Heraldic diamonds, as on a royal cloth."""
    out = "".join(f'<path d="M{x} -10 L{x + 276} 266 M{x} 266 L{x + 276} -10" stroke="{col}" stroke-width="5"/>'
                  for x in range(-276, 260, 46))
    dots = "".join(f'<circle cx="{x}" cy="{y}" r="5" fill="{col}"/>'
                   for y in range(0, 280, 46) for x in range(23 if (y // 46) % 2 else 0, 280, 46))
    return out + dots


def _crosses(col):
    """Rows of small crossed blades."""
    return "".join(f'<path d="M{x - 10} {y - 10} L{x + 10} {y + 10} M{x + 10} {y - 10} L{x - 10} {y + 10}" '
                   f'stroke="{col}" stroke-width="6" stroke-linecap="round"/>'
                   for y in range(18, 270, 40) for x in range(18 + (20 if (y // 40) % 2 else 0), 280, 40))


def _arches(col):
    """Rows of pointed arches, as in a church window."""
    out = []
    for y in range(44, 300, 64):
        for x in range(-16, 280, 40):
            out.append(f'<path d="M{x} {y} V{y - 18} Q{x} {y - 40} {x + 16} {y - 48} Q{x + 32} {y - 40} {x + 32} {y - 18} V{y}" '
                       f'fill="none" stroke="{col}" stroke-width="5"/>')
    return "".join(out)


def _bricks(col):
    """A brick wall."""
    out = [f'<path d="M0 {y} H256" stroke="{col}" stroke-width="5"/>' for y in range(0, 264, 32)]
    for r, y in enumerate(range(0, 256, 32)):
        off = 0 if r % 2 == 0 else 32
        out += [f'<path d="M{x} {y} V{y + 32}" stroke="{col}" stroke-width="5"/>' for x in range(off, 264, 64)]
    return "".join(out)


def _scallops(col):
    """Rows of scallops, like the folds of a stage curtain."""
    return "".join(f'<path d="M{x} {y} q20 26 40 0" fill="none" stroke="{col}" stroke-width="6"/>'
                   for y in range(10, 270, 34) for x in range(-20 + (20 if (y // 34) % 2 else 0), 260, 40))


def _honeycomb(col):
    """Hexagons, as in a diagram of crystals."""
    out = []
    r = 20
    h = r * math.sqrt(3)
    for row in range(-1, 10):
        for k in range(-1, 10):
            cx = k * 3 * r + (1.5 * r if row % 2 else 0)
            cy = row * h / 2 * 1.0 + row * h / 2
            pts = " ".join(f"{cx + r * math.cos(math.radians(60 * i)):.1f},{cy + r * math.sin(math.radians(60 * i)):.1f}"
                           for i in range(6))
            out.append(f'<polygon points="{pts}" fill="none" stroke="{col}" stroke-width="4"/>')
    return "".join(out)


def _gingham(col):
    """A checked tablecloth."""
    return ("".join(f'<rect x="{x}" y="0" width="16" height="256" fill="{col}" fill-opacity="0.7"/>' for x in range(0, 256, 32)) +
            "".join(f'<rect x="0" y="{y}" width="256" height="16" fill="{col}" fill-opacity="0.7"/>' for y in range(0, 256, 32)))


# group -> (background colour, pattern colour, pattern)
GROUPS_CZ = {
    "Panovníci a stát": ("#FFE0A8", "#FFD084", _lattice),
    "Války a povstání": ("#F3C9C0", "#E9B2A6", _crosses),
    "Víra a církev": ("#DDD3F4", "#CBBDEE", _arches),
    "Města a stavby": ("#D3DEEA", "#C0CFDF", _bricks),
    "Kultura a vzdělání": ("#FFD3E2", "#FFBED4", _scallops),
    "Věda a vynálezy": ("#C4EAF4", "#A9DFEE", _honeycomb),
    "Každodenní život": ("#D5EDC0", "#C3E3A8", _gingham),
}

# ----------------------------------------------------------------------
# the cards, by name
# ----------------------------------------------------------------------

GREY, SILVER, GOLD, OLIVE = M.GREY, M.SILVER, M.GOLD, M.OLIVE
BROWN, NIGHT, SEA, RED = M.BROWN, M.NIGHT, M.SEA, M.RED

CARDS_CZ = {
}
