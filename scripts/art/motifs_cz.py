"""Motifs for the deck "České země do roku 1900": churches and castles, crowns
and charters, Hussite wagons and cannons, mills and steam engines.

Drawn like the motifs in motifs.py (flat vector, thick navy outlines, soft
bright fills, 256x256, no letters or digits) and registered into the same
MOTIFS table.  A motif is (a, b, c, v) -> SVG fragment: three colours (main,
second, accent) and a small variant number that changes a detail.
"""
import math

from palette import (NAVY, NAVY_SOFT, WHITE, CREAM, IVORY, SAND, CORAL,
                     CORAL_DARK, SUN, SUN_DARK, SKY, SKY_DARK, LEAF, LEAF_DARK,
                     VIOLET, VIOLET_DARK)
from motifs import (motif, shadow, star, sparkle, poly, rot, tr, flame, cloud, grass, water,
                    laurel, O, O3, SKIN, SKIN_DARK, GREY, GREY_DARK, STEEL, OLIVE, OLIVE_DARK,
                    BROWN, BROWN_DARK, GOLD, GOLD_DARK, SILVER, SEA, SEA_LIGHT, NIGHT, RED, BLUE,
                    BLACK)

STONE = "#E4DCCB"
STONE_DARK = "#C9BDA5"
ROOF = "#D9664F"
COPPER = "#7CC4A4"
WOOD_C = "#C98A52"
HAY = "#F2D27A"


def sky_extra(v, x=40, y=42):
    """A small detail in the sky that tells variants apart: sun, clouds, birds or stars."""
    k = v % 4
    if k == 1:
        return (f'<circle cx="{x}" cy="{y}" r="18" fill="{SUN}" {O3}/>' +
                "".join(f'<path d="M{x + 26 * math.cos(t):.1f} {y + 26 * math.sin(t):.1f} '
                        f'L{x + 33 * math.cos(t):.1f} {y + 33 * math.sin(t):.1f}" stroke="{SUN_DARK}" '
                        f'stroke-width="4" stroke-linecap="round"/>' for t in [i * math.pi / 4 for i in range(8)]))
    if k == 2:
        return cloud(x + 4, y, 0.7) + cloud(256 - x, y + 12, 0.55)
    if k == 3:
        return "".join(f'<path d="M{bx - 8} {by} q8 -8 8 0 q0 -8 8 0" fill="none" stroke="{NAVY}" stroke-width="3" '
                       f'stroke-linecap="round"/>' for bx, by in ((x, y), (x + 26, y - 10), (x + 14, y + 14)))
    return ""


def arch_window(x, y, w, h, fill=SKY, extra=O3):
    """A round-headed window with its bottom-left corner at x, y + h."""
    r = w / 2
    return (f'<path d="M{x} {y + h} V{y + r} Q{x} {y} {x + r} {y} Q{x + w} {y} {x + w} {y + r} V{y + h} Z" '
            f'fill="{fill}" {extra}/>')


def pointed_window(x, y, w, h, fill=SKY, extra=O3):
    """A gothic window, pointed at the top."""
    return (f'<path d="M{x} {y + h} V{y + w * 0.7} Q{x} {y + w * 0.2} {x + w / 2} {y} Q{x + w} {y + w * 0.2} '
            f'{x + w} {y + w * 0.7} V{y + h} Z" fill="{fill}" {extra}/>')


def cross(x, y, s=1.0, col=GOLD):
    return (f'<path d="M{x} {y} V{y - 22 * s} M{x - 8 * s} {y - 15 * s} H{x + 8 * s}" stroke="{NAVY}" '
            f'stroke-width="{7 * s:.1f}" stroke-linecap="round"/>'
            f'<path d="M{x} {y} V{y - 22 * s} M{x - 8 * s} {y - 15 * s} H{x + 8 * s}" stroke="{col}" '
            f'stroke-width="{3 * s:.1f}" stroke-linecap="round"/>')


def battlements(x, y, w, h=12, n=None, fill=STONE):
    """Merlons standing on the line y from x to x + w."""
    n = n or max(2, int(w // 22))
    step = w / n
    return "".join(f'<rect x="{x + i * step + step * 0.15:.1f}" y="{y - h}" width="{step * 0.7:.1f}" height="{h + 2}" '
                   f'fill="{fill}" {O3}/>' for i in range(n))


def hill(fill=LEAF, top=150):
    return (f'<path d="M-10 230 Q40 {top + 20} 128 {top} Q216 {top + 20} 266 230 V266 H-10 Z" fill="{fill}" {O}/>')


def lion(x, y, s=1.0, fill=WHITE, crown=GOLD):
    """The Czech lion rampant, double-tailed, facing left, in a box about 100 x 120 at scale 1."""
    body = (
        f'<path d="M20 110 L30 80 Q22 60 34 44 Q30 30 40 22 Q54 14 62 26 Q70 36 62 48 Q74 54 72 70 '
        f'Q70 88 58 96 L66 112 H52 L46 100 L40 112 Z" fill="{fill}" {O}/>'
        # raised front paws
        f'<path d="M40 40 Q24 34 18 22 M44 54 Q26 54 16 44" fill="none" stroke="{NAVY}" stroke-width="9" stroke-linecap="round"/>'
        f'<path d="M40 40 Q24 34 18 22 M44 54 Q26 54 16 44" fill="none" stroke="{fill}" stroke-width="4" stroke-linecap="round"/>'
        # two tails
        f'<path d="M64 86 Q96 80 88 50 Q84 36 92 28 M64 92 Q104 94 100 62 Q98 48 106 42" fill="none" stroke="{NAVY}" '
        f'stroke-width="9" stroke-linecap="round"/>'
        f'<path d="M64 86 Q96 80 88 50 Q84 36 92 28 M64 92 Q104 94 100 62 Q98 48 106 42" fill="none" stroke="{fill}" '
        f'stroke-width="4" stroke-linecap="round"/>'
        f'<circle cx="46" cy="30" r="3" fill="{NAVY}"/>'
        f'<path d="M36 14 L40 2 L46 10 L52 0 L56 12 L62 4 L62 18 Z" fill="{crown}" {O3}/>')
    return f'<g transform="translate({x} {y}) scale({s})">{body}</g>'


def eagle(x, y, s=1.0, check1=RED, check2=WHITE, crown=GOLD, pid="e"):
    """An eagle with spread wings, chequered (the Moravian eagle), about 120 x 110 at scale 1."""
    shape = ("M60 24 Q70 22 72 34 L78 44 Q96 30 118 28 Q112 44 118 52 Q104 58 110 68 Q96 72 98 82 Q84 80 76 76 "
             "L78 96 L92 108 H72 L62 98 L52 108 H32 L46 96 L48 76 Q40 80 26 82 Q28 72 14 68 Q20 58 6 52 "
             "Q12 44 6 28 Q28 30 46 44 L52 34 Q50 24 60 24 Z")
    checks = "".join(f'<rect x="{cx}" y="{cy}" width="12" height="12" fill="{check1}"/>'
                     for cy in range(20, 112, 12) for cx in range(0 + (12 if (cy // 12) % 2 else 0), 124, 24))
    body = (f'<clipPath id="eg{pid}"><path d="{shape}"/></clipPath>'
            f'<path d="{shape}" fill="{check2}"/><g clip-path="url(#eg{pid})">{checks}</g>'
            f'<path d="{shape}" fill="none" {O}/>'
            f'<circle cx="64" cy="32" r="3" fill="{NAVY}"/>'
            f'<path d="M72 34 L82 36 L74 42 Z" fill="{GOLD}" {O3}/>'
            f'<path d="M52 22 L54 10 L60 16 L64 6 L68 16 L74 10 L74 24 Z" fill="{crown}" {O3}/>')
    return f'<g transform="translate({x} {y}) scale({s})">{body}</g>'


def shield_shape(x, y, w, h):
    return (f"M{x} {y} H{x + w} V{y + h * 0.55} Q{x + w} {y + h * 0.9} {x + w / 2} {y + h} "
            f"Q{x} {y + h * 0.9} {x} {y + h * 0.55} Z")


def person(x, y, s=1.0, coat=SKY, skin=SKIN, hair=BROWN, hat=None, arms="down"):
    """A simple standing figure with its feet at (x, y), about 110 high at scale 1."""
    arm = {"down": "M-14 -66 L-24 -34 M14 -66 L24 -34",
           "up": "M-14 -66 L-30 -96 M14 -66 L30 -96",
           "wave": "M-14 -66 L-24 -34 M14 -66 L30 -96",
           "out": "M-14 -66 L-38 -58 M14 -66 L38 -58"}[arms]
    h = ""
    if hat:
        h = (f'<rect x="-16" y="-114" width="32" height="6" rx="3" fill="{hat}" {O3}/>'
             f'<rect x="-10" y="-128" width="20" height="16" rx="3" fill="{hat}" {O3}/>')
    body = (f'<path d="{arm}" stroke="{NAVY}" stroke-width="12" stroke-linecap="round"/>'
            f'<path d="{arm}" stroke="{coat}" stroke-width="6" stroke-linecap="round"/>'
            f'<path d="M-8 -20 V0 M8 -20 V0" stroke="{NAVY}" stroke-width="10" stroke-linecap="round"/>'
            f'<path d="M-18 -24 L-14 -72 Q0 -80 14 -72 L18 -24 Z" fill="{coat}" {O}/>'
            f'<circle cx="0" cy="-90" r="16" fill="{skin}" {O}/>'
            f'<path d="M-16 -94 Q-14 -110 0 -108 Q14 -110 16 -94 Q8 -100 0 -100 Q-8 -100 -16 -94 Z" fill="{hair}" {O3}/>' + h)
    return f'<g transform="translate({x} {y}) scale({s})">{body}</g>'


def horse(x, y, s=1.0, fill=BROWN, mane=BROWN_DARK, facing=1):
    """A horse standing with its hooves at y, body centred on x; about 150 x 110 at scale 1."""
    legs = "".join(f'<path d="M{lx} -40 V0" stroke="{NAVY}" stroke-width="13" stroke-linecap="round"/>'
                   f'<path d="M{lx} -40 V-2" stroke="{fill}" stroke-width="7" stroke-linecap="round"/>'
                   for lx in (-44, -30, 30, 44))
    body = (legs +
            f'<path d="M-56 -62 Q-60 -86 -30 -88 H34 Q52 -88 56 -70 L74 -104 Q80 -114 92 -108 L100 -92 '
            f'Q102 -84 94 -84 L84 -86 L66 -50 Q60 -34 40 -36 H-40 Q-58 -38 -56 -62 Z" fill="{fill}" {O}/>'
            f'<path d="M56 -70 L72 -104 Q64 -92 58 -86" fill="{mane}" {O3}/>'
            f'<path d="M-56 -70 Q-76 -60 -72 -30" fill="none" stroke="{NAVY}" stroke-width="10" stroke-linecap="round"/>'
            f'<path d="M-56 -70 Q-76 -60 -72 -30" fill="none" stroke="{mane}" stroke-width="5" stroke-linecap="round"/>'
            f'<circle cx="84" cy="-100" r="3" fill="{NAVY}"/>'
            f'<path d="M78 -112 L80 -122 L86 -112" fill="{fill}" {O3}/>')
    return f'<g transform="translate({x} {y}) scale({s * facing} {s})">{body}</g>'


def wheel(cx, cy, r, fill=WOOD_C, spokes=8, hub=BROWN_DARK):
    sp = "".join(f'<path d="M{cx} {cy} L{cx + r * math.cos(t):.1f} {cy + r * math.sin(t):.1f}" stroke="{NAVY}" stroke-width="3"/>'
                 for t in [k * 2 * math.pi / spokes for k in range(spokes)])
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{IVORY}" fill-opacity="0.4" stroke="{NAVY}" stroke-width="{SWW}"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r - 3}" fill="none" stroke="{fill}" stroke-width="4"/>' + sp +
            f'<circle cx="{cx}" cy="{cy}" r="{max(4, r * 0.18):.1f}" fill="{hub}" {O3}/>')


SWW = 5


def rails(y=212):
    ties = "".join(f'<rect x="{x}" y="{y - 2}" width="10" height="12" fill="{BROWN}" {O3}/>' for x in range(6, 256, 28))
    return ties + f'<path d="M0 {y} H256" stroke="{NAVY}" stroke-width="6"/><path d="M0 {y} H256" stroke="{GREY}" stroke-width="2"/>'
