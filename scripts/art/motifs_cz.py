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
ICE_FLOE = "#F2FAFF"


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


def limb(d, fill, w=8):
    """A thick rounded stroke with the navy outline, for legs, arms and tails."""
    return (f'<path d="{d}" fill="none" stroke="{NAVY}" stroke-width="{w + 6}" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="{d}" fill="none" stroke="{fill}" stroke-width="{w}" stroke-linecap="round" stroke-linejoin="round"/>')


def lion(x, y, s=1.0, fill=WHITE, crown=GOLD):
    """The Czech lion rampant, double-tailed, facing left, in a box about 110 x 120 at scale 1."""
    mane = []
    for i in range(14):
        ang = i * math.pi / 7
        r = 24 if i % 2 == 0 else 17
        mane.append(f"{40 + r * math.cos(ang):.1f},{34 + r * math.sin(ang):.1f}")
    body = (
        limb("M64 92 Q94 92 88 62 Q84 46 96 36", fill, 6) + limb("M66 100 Q106 104 102 72 Q100 58 112 50", fill, 6) +
        f'<circle cx="97" cy="33" r="6" fill="{fill}" {O3}/><circle cx="113" cy="47" r="6" fill="{fill}" {O3}/>'
        + limb("M56 90 L44 112 L34 114", fill, 10) + limb("M64 92 Q78 104 72 116 L82 118", fill, 10) +
        f'<path d="M34 44 Q54 34 64 56 Q74 80 66 98 Q54 106 46 94 Q38 74 34 44 Z" fill="{fill}" {O}/>'
        + limb("M44 56 Q28 46 16 28", fill, 9) + limb("M48 68 Q32 68 14 60", fill, 9) +
        f'<polygon points="{" ".join(mane)}" fill="{fill}" {O3}/>'
        f'<circle cx="38" cy="34" r="14" fill="{fill}" {O3}/>'
        f'<circle cx="32" cy="30" r="2.8" fill="{NAVY}"/>'
        f'<path d="M24 38 Q30 44 36 40" fill="none" stroke="{NAVY}" stroke-width="3" stroke-linecap="round"/>'
        f'<path d="M26 40 l-6 4" stroke="{CORAL}" stroke-width="3" stroke-linecap="round"/>'
        f'<path d="M26 16 L28 2 L35 10 L40 0 L45 10 L52 2 L54 16 Z" fill="{crown}" {O3}/>')
    return f'<g transform="translate({x} {y}) scale({s})">{body}</g>'


def mini_chalice(x, y, s=1.0, fill=RED):
    """A small chalice standing on (x, y)."""
    return (f'<path d="M{x - 12 * s} {y - 34 * s} H{x + 12 * s} Q{x + 12 * s} {y - 18 * s} {x + 3 * s} {y - 14 * s} '
            f'V{y - 6 * s} L{x + 9 * s} {y} H{x - 9 * s} L{x - 3 * s} {y - 6 * s} V{y - 14 * s} '
            f'Q{x - 12 * s} {y - 18 * s} {x - 12 * s} {y - 34 * s} Z" fill="{fill}" stroke="{NAVY}" stroke-width="2.5" '
            f'stroke-linejoin="round"/>')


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


def person(x, y, s=1.0, coat=SKY, skin=SKIN, hair=BROWN, hat=None, arms="down", smile=True):
    """A simple standing figure with its feet at (x, y), about 110 high at scale 1; a smiling face, or a plain one."""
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
            f'<path d="M-16 -94 Q-14 -110 0 -108 Q14 -110 16 -94 Q8 -100 0 -100 Q-8 -100 -16 -94 Z" fill="{hair}" {O3}/>' + h
            # a face only where it is big enough to read
            + (f'<circle cx="-6" cy="-89" r="2.4" fill="{NAVY}"/><circle cx="6" cy="-89" r="2.4" fill="{NAVY}"/>'
               + (f'<path d="M-5 -82 Q0 -78 5 -82" fill="none" stroke="{NAVY}" stroke-width="2.2" stroke-linecap="round"/>' if smile else
                f'<path d="M-4 -81 H4" stroke="{NAVY}" stroke-width="2.2" stroke-linecap="round"/>') if s >= 0.6 else ""))
    return f'<g transform="translate({x} {y}) scale({s})">{body}</g>'


def horse(x, y, s=1.0, fill=BROWN, mane=BROWN_DARK, facing=1):
    """A horse standing with its hooves at y, body centred on x; about 150 x 110 at scale 1."""
    legs = "".join(f'<path d="M{lx} -40 V0" stroke="{NAVY}" stroke-width="13" stroke-linecap="round"/>'
                   f'<path d="M{lx} -40 V-2" stroke="{fill}" stroke-width="7" stroke-linecap="round"/>'
                   for lx in (-44, -30, 30, 44))
    body = (legs +
            f'<path d="M-56 -62 Q-60 -88 -30 -88 H30 Q46 -92 56 -114 Q62 -124 74 -120 L96 -100 Q102 -92 94 -88 '
            f'L78 -94 Q70 -80 66 -60 Q62 -38 40 -36 H-40 Q-58 -38 -56 -62 Z" fill="{fill}" {O}/>'
            f'<path d="M26 -88 Q44 -96 54 -118 L64 -122 Q54 -96 38 -84 Z" fill="{mane}" {O3}/>'
            f'<path d="M-56 -70 Q-76 -60 -72 -30" fill="none" stroke="{NAVY}" stroke-width="10" stroke-linecap="round"/>'
            f'<path d="M-56 -70 Q-76 -60 -72 -30" fill="none" stroke="{mane}" stroke-width="5" stroke-linecap="round"/>'
            f'<circle cx="78" cy="-108" r="3" fill="{NAVY}"/>'
            f'<path d="M64 -120 L66 -132 L74 -122" fill="{fill}" {O3}/>')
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


# ======================================================================
# churches and buildings
# ======================================================================

@motif("rotunda", STONE, ROOF, BROWN)
def m_rotunda(a, b, c, v):
    """A small round Romanesque church with a cone roof, a lantern and an apse."""
    wins = "".join(arch_window(x, 132, 12, 22) for x in (88, 122, 156))
    stones = "".join(f'<path d="M{x} {y} h14" stroke="{STONE_DARK}" stroke-width="4" stroke-linecap="round"/>'
                     for x, y in ((84, 170), (150, 186), (100, 196), (160, 164), (118, 162)))
    arcade = "".join(f'<path d="M{x} 122 q6 -8 12 0" fill="none" stroke="{NAVY}" stroke-width="3"/>' for x in range(76, 176, 13))
    return (sky_extra(v, 42, 44) + shadow(128, 212, 100, 8) +
            f'<path d="M170 150 V210 H210 V160 Q210 150 196 148 Z" fill="{a}" {O}/>'
            f'<path d="M166 152 L170 124 Q204 126 216 154 Z" fill="{b}" {O}/>' +
            f'<rect x="72" y="112" width="104" height="98" fill="{a}" {O}/>' + arcade + wins + stones +
            f'<path d="M112 210 V182 Q128 164 144 182 V210 Z" fill="{c}" {O}/>'
            f'<path d="M62 118 L128 62 L194 118 Q128 130 62 118 Z" fill="{b}" {O}/>'
            f'<rect x="116" y="42" width="24" height="26" fill="{a}" {O3}/>'
            + arch_window(123, 48, 10, 14, NAVY_SOFT, "") +
            f'<path d="M110 44 L128 24 L146 44 Z" fill="{b}" {O3}/>' + cross(128, 24, 0.8))


@motif("basilica", STONE, ROOF, SKY)
def m_basilica(a, b, c, v):
    """A Romanesque church with two square towers, round windows and a low nave."""
    def tower(x):
        return (f'<rect x="{x}" y="64" width="44" height="146" fill="{a}" {O}/>'
                f'<path d="M{x - 4} 66 L{x + 22} 30 L{x + 48} 66 Z" fill="{b}" {O}/>'
                + arch_window(x + 8, 84, 11, 20, NAVY_SOFT) + arch_window(x + 25, 84, 11, 20, NAVY_SOFT)
                + arch_window(x + 15, 130, 14, 26, c))
    nave = (f'<rect x="60" y="120" width="136" height="90" fill="{a}" {O}/>'
            f'<path d="M56 122 L128 86 L200 122 Z" fill="{b}" {O}/>'
            f'<circle cx="128" cy="114" r="10" fill="{c}" {O3}/>')
    towers = tower(20) + tower(192) if v % 2 == 0 else tower(84) + tower(148)
    order = (nave + towers) if v % 2 else (towers + nave)
    return (shadow(128, 214, 112, 8) + order +
            f'<path d="M110 210 V178 Q128 158 146 178 V210 Z" fill="{BROWN}" {O}/>'
            f'<path d="M128 178 V210" stroke="{NAVY}" stroke-width="3"/>')


@motif("baroque_church", CREAM, COPPER, SUN)
def m_baroque_church(a, b, c, v):
    """A baroque church: a curved gable between two towers with green onion domes."""
    def tower(x):
        return (f'<rect x="{x}" y="84" width="40" height="126" fill="{a}" {O}/>'
                f'<path d="M{x + 4} 86 Q{x - 6} 66 {x + 20} 50 Q{x + 46} 66 {x + 36} 86 Z" fill="{b}" {O}/>'
                f'<path d="M{x + 14} 52 Q{x + 20} 36 {x + 26} 52 Z" fill="{b}" {O3}/>'
                + cross(x + 20, 42, 0.7, c)
                + arch_window(x + 12, 100, 16, 28, NAVY_SOFT) +
                f'<circle cx="{x + 20}" cy="150" r="9" fill="{c}" {O3}/>')
    dome = ""
    if v % 2:
        dome = (f'<path d="M88 112 Q88 60 128 56 Q168 60 168 112 Z" fill="{b}" {O}/>'
                f'<rect x="120" y="36" width="16" height="22" fill="{a}" {O3}/>' + cross(128, 36, 0.8, c))
    return (shadow(128, 214, 112, 8) + dome +
            f'<path d="M64 210 V112 Q64 92 84 92 Q96 70 128 68 Q160 70 172 92 Q192 92 192 112 V210 Z" fill="{a}" {O}/>'
            f'<circle cx="128" cy="98" r="12" fill="{SKY}" {O3}/>'
            + pointed_window(88, 132, 18, 40) + pointed_window(150, 132, 18, 40) +
            f'<path d="M108 210 V172 Q128 146 148 172 V210 Z" fill="{BROWN}" {O}/>'
            + tower(24) + tower(192) +
            f'<path d="M70 120 H186" stroke="{SUN_DARK}" stroke-width="4"/>')


@motif("castle_hill", STONE, LEAF, CORAL)
def m_castle_hill(a, b, c, v):
    """A castle on a wooded hill: walls with battlements, a tall round tower and a keep."""
    trees = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{LEAF_DARK}" {O3}/>'
                    for x, y, r in ((26, 196, 16), (52, 186, 14), (206, 190, 15), (232, 198, 17)))
    tower_h = 36 if v % 2 == 0 else 56
    flagp = (f'<path d="M164 {tower_h} V{tower_h - 30}" stroke="{NAVY}" stroke-width="4"/>'
             f'<path d="M166 {tower_h - 30} L194 {tower_h - 22} L166 {tower_h - 14} Z" fill="{c}" {O3}/>')
    return (sky_extra(v // 2 + 1, 44, 44) + hill(b, 150) + trees +
            f'<rect x="56" y="118" width="144" height="62" fill="{a}" {O}/>' + battlements(56, 118, 144, 12, 7) +
            f'<rect x="70" y="86" width="50" height="94" fill="{a}" {O}/>' + battlements(70, 86, 50, 12, 3) +
            f'<path d="M66 88 L95 56 L124 88 Z" fill="{ROOF}" {O}/>'
            f'<rect x="146" y="{tower_h + 12}" width="36" height="{168 - tower_h}" fill="{a}" {O}/>'
            f'<path d="M140 {tower_h + 14} L164 {tower_h - 2} L188 {tower_h + 14} Z" fill="{ROOF}" {O}/>' + flagp
            + arch_window(88, 104, 12, 18, NAVY_SOFT) + arch_window(158, tower_h + 34, 12, 18, NAVY_SOFT)
            + "".join(arch_window(x, 140, 10, 16, NAVY_SOFT) for x in (130, 184)) +
            f'<path d="M112 180 V160 Q124 146 136 160 V180 Z" fill="{BROWN}" {O3}/>')


@motif("town_gate", STONE, ROOF, BROWN)
def m_town_gate(a, b, c, v):
    """A town's walls with a tall gate tower and its gate."""
    gate_open = v % 2 == 0 or v >= 4
    if v >= 4:
        night = (f'<rect width="256" height="256" fill="{NIGHT}" fill-opacity="0.65"/>' + star(40, 30, 6, WHITE, 0) + star(220, 40, 5, WHITE, 0))
        riders = (horse(150, 232, 0.5, BLACK, NAVY_SOFT, -1) + horse(220, 236, 0.5, BROWN, BROWN_DARK, -1) +
                  "".join(f'<path d="M{x} 200 V176" stroke="{NAVY}" stroke-width="4"/>' + flame(x, 178, 22, CORAL, SUN) for x in (176, 244)))
    grid = ("".join(f'<path d="M{x} 156 V210" stroke="{NAVY}" stroke-width="4"/>' for x in range(112, 148, 10)) +
            "".join(f'<path d="M104 {y} H152" stroke="{NAVY}" stroke-width="4"/>' for y in range(170, 210, 12)))
    return ((night if v >= 4 else sky_extra(v // 2 + 2, 40, 40)) + shadow(128, 214, 118, 8) +
            f'<rect x="8" y="130" width="240" height="82" fill="{a}" {O}/>' + battlements(8, 130, 240, 12, 10) +
            f'<rect x="82" y="62" width="92" height="150" fill="{a}" {O}/>'
            f'<path d="M74 66 L128 14 L182 66 Z" fill="{b}" {O}/>'
            f'<path d="M100 40 L86 66 M156 40 L170 66" stroke="{NAVY}" stroke-width="3"/>'
            + pointed_window(100, 80, 16, 26, NAVY_SOFT) + pointed_window(140, 80, 16, 26, NAVY_SOFT) +
            f'<path d="M102 212 V166 Q102 140 128 140 Q154 140 154 166 V212 Z" fill="{NAVY_SOFT if gate_open else c}" {O}/>'
            + ("" if gate_open else grid) +
            f'<path d="M82 124 H174" stroke="{STONE_DARK}" stroke-width="5"/>'
            + "".join(f'<rect x="{x}" y="160" width="12" height="18" rx="2" fill="{NAVY_SOFT}" {O3}/>' for x in (30, 214))
            + (riders if v >= 4 else ""))


@motif("stone_bridge", STONE, SEA, ROOF)
def m_stone_bridge(a, b, c, v):
    """A long stone bridge on arches over a river, with a gate tower at its end.

    v 0..3: whole (v odd puts the tower on the left); v 4 and 5: a flood has torn a gap
    in the middle, logs float in the muddy water; v 6 and 7: the gap is torn by ice floes.
    """
    broken = v >= 4
    tower_x = 176 if v % 2 == 0 else 20
    gap = (76, 140) if tower_x > 100 else (116, 180)

    def outside(x0, x1):
        return not broken or x1 <= gap[0] or x0 >= gap[1]
    arches = "".join(f'<path d="M{x} 206 V190 Q{x + 20} 160 {x + 40} 190 V206 Z" fill="{b}" {O3}/>'
                     for x in range(-4, 250, 52) if outside(x, x + 40))
    statues = "".join(f'<path d="M{x} 142 V128 M{x - 4} 126 h8" stroke="{NAVY}" stroke-width="5" stroke-linecap="round"/>'
                      f'<circle cx="{x}" cy="122" r="4" fill="{NAVY}"/>' for x in range(20, 200, 34) if outside(x - 6, x + 6))
    if broken:
        g0, g1 = gap
        deck = (f'<path d="M0 146 H{g0} L{g0 - 8} 170 L{g0 + 4} 186 L{g0 - 6} 210 H0 Z" fill="{a}" {O}/>'
                f'<path d="M256 146 H{g1} L{g1 + 8} 166 L{g1 - 4} 184 L{g1 + 6} 210 H256 Z" fill="{a}" {O}/>'
                f'<path d="M0 150 H{g0 - 2} M{g1 + 2} 150 H256" stroke="{STONE_DARK}" stroke-width="5"/>'
                + ("".join(poly([(x - 26, y), (x - 14, y - 12), (x + 18, y - 10), (x + 28, y + 2), (x + 6, y + 10), (x - 20, y + 8)], ICE_FLOE, O3)
                           for x, y in ((g0 + 32, 224), (200 if g0 < 100 else 50, 238), (g0 - 40 if g0 > 100 else 220, 244)))
                   if v >= 6 else
                   "".join(rot(ang, x, y, f'<rect x="{x - 22}" y="{y - 6}" width="44" height="12" rx="6" fill="{BROWN}" {O3}/>')
                           for x, y, ang in ((g0 + 30, 222, -8), (200 if g0 < 100 else 50, 236, 12)))))
    else:
        deck = (f'<rect x="0" y="146" width="256" height="64" fill="{a}" {O}/>'
                f'<path d="M0 150 H256" stroke="{STONE_DARK}" stroke-width="5"/>')
    river = water(b, 204 if broken else 214)
    return (sky_extra(2 + v // 2, 60, 40) + (river if broken else "") + deck + arches + statues +
            ("" if broken else river) +
            f'<rect x="{tower_x}" y="62" width="62" height="148" fill="{a}" {O}/>'
            f'<path d="M{tower_x - 6} 66 L{tower_x + 31} 20 L{tower_x + 68} 66 Z" fill="{NAVY_SOFT}" {O}/>'
            f'<path d="M{tower_x + 31} 20 V8" stroke="{NAVY}" stroke-width="4"/>'
            + pointed_window(tower_x + 14, 80, 12, 24, NAVY_SOFT) + pointed_window(tower_x + 36, 80, 12, 24, NAVY_SOFT) +
            f'<path d="M{tower_x + 12} 210 V168 Q{tower_x + 31} 144 {tower_x + 50} 168 V210 Z" fill="{NAVY_SOFT}" {O}/>'
            f'<rect x="{tower_x + 6}" y="116" width="50" height="10" fill="{c}" {O3}/>')


@motif("astro_clock", STONE, SKY, GOLD)
def m_astro_clock(a, b, c, v):
    """An astronomical clock on a tower: a blue dial with rings, a sun hand and a star."""
    hours = "".join(f'<path d="M{128 + 58 * math.cos(t):.1f} {118 + 58 * math.sin(t):.1f} L{128 + 66 * math.cos(t):.1f} '
                    f'{118 + 66 * math.sin(t):.1f}" stroke="{NAVY}" stroke-width="4"/>'
                    for t in [k * math.pi / 12 for k in range(24)])
    ang = math.radians(-60 + 40 * (v % 3))
    hx, hy = 128 + 50 * math.cos(ang), 118 + 50 * math.sin(ang)
    return (shadow(128, 230, 90, 8) +
            f'<rect x="46" y="20" width="164" height="210" fill="{a}" {O}/>'
            f'<path d="M40 24 L128 4 L216 24 Z" fill="{NAVY_SOFT}" {O}/>'
            f'<circle cx="128" cy="118" r="72" fill="{c}" {O}/>' + hours +
            f'<circle cx="128" cy="118" r="56" fill="{b}" {O3}/>'
            f'<path d="M72 118 A56 56 0 0 0 184 118 Z" fill="{SKY_DARK}"/>'
            f'<path d="M86 152 Q128 128 170 152" fill="none" stroke="{BLACK}" stroke-width="6"/>'
            f'<circle cx="140" cy="104" r="30" fill="none" stroke="{c}" stroke-width="4"/>'
            f'<circle cx="128" cy="118" r="56" fill="none" {O3}/>'
            f'<path d="M128 118 L{hx:.1f} {hy:.1f}" stroke="{NAVY}" stroke-width="6" stroke-linecap="round"/>'
            f'<circle cx="{hx:.1f}" cy="{hy:.1f}" r="9" fill="{SUN}" {O3}/>' + star(128, 80, 8, WHITE, 2) +
            f'<circle cx="128" cy="118" r="6" fill="{c}" {O3}/>'
            + "".join(person(x, 226, 0.32, col, SKIN, BROWN) for x, col in ((70, CORAL), (186, VIOLET))) +
            f'<rect x="96" y="196" width="64" height="30" rx="4" fill="{IVORY}" {O3}/>'
            f'<circle cx="128" cy="211" r="10" fill="{c}" {O3}/>')


@motif("national_museum", CREAM, COPPER, SUN)
def m_national_museum(a, b, c, v):
    """A long palace of a museum with a big dome in the middle and a ramp in front."""
    cols = "".join(f'<rect x="{x}" y="126" width="8" height="50" fill="{WHITE}" {O3}/>' for x in range(98, 160, 14))
    wins = "".join(arch_window(x, 140, 12, 22, SKY) for x in (26, 50, 196, 220))
    return (sky_extra(v, 40, 40) + shadow(128, 222, 118, 8) +
            f'<path d="M92 84 Q92 30 128 26 Q164 30 164 84 Z" fill="{b}" {O}/>'
            f'<path d="M128 26 V84 M110 34 Q104 60 104 84 M146 34 Q152 60 152 84" stroke="{NAVY}" stroke-width="3" fill="none"/>'
            f'<rect x="120" y="12" width="16" height="16" fill="{c}" {O3}/>'
            f'<rect x="86" y="82" width="84" height="14" fill="{a}" {O3}/>'
            f'<rect x="14" y="120" width="228" height="78" fill="{a}" {O}/>'
            f'<rect x="86" y="96" width="84" height="102" fill="{a}" {O}/>'
            f'<path d="M84 124 L128 98 L172 124 Z" fill="{SAND}" {O3}/>' + cols + wins +
            f'<path d="M10 120 H246" stroke="{SAND}" stroke-width="6"/>'
            f'<path d="M80 198 H176 L200 226 H56 Z" fill="{STONE}" {O}/>'
            f'<path d="M72 208 H184 M64 218 H192" stroke="{STONE_DARK}" stroke-width="4"/>')


@motif("petrin_tower", GREY, LEAF, CORAL)
def m_petrin_tower(a, b, c, v):
    """A slim steel lookout tower on a green hill, its lattice criss-crossed."""
    lattice = "".join(f'<path d="M{104 + (y - 50) * 0.14:.1f} {y} L{152 - (y + 20 - 50) * 0.14:.1f} {y + 20} '
                      f'M{152 - (y - 50) * 0.14:.1f} {y} L{104 + (y + 20 - 50) * 0.14:.1f} {y + 20}" stroke="{NAVY}" stroke-width="3"/>'
                      for y in range(56, 176, 20))
    return (sky_extra(v + 1, 44, 44) + hill(b, 170) +
            "".join(f'<circle cx="{x}" cy="{y}" r="14" fill="{LEAF_DARK}" {O3}/>' for x, y in ((40, 196), (214, 194), (236, 204))) +
            f'<path d="M96 190 L118 40 H138 L160 190 Z" fill="{a}" fill-opacity="0.35" {O}/>' + lattice +
            f'<rect x="106" y="98" width="44" height="10" fill="{c}" {O3}/>'
            f'<rect x="110" y="30" width="36" height="12" fill="{c}" {O3}/>'
            f'<path d="M116 30 L128 8 L140 30 Z" fill="{a}" {O3}/>'
            f'<path d="M128 8 V0" stroke="{NAVY}" stroke-width="3"/>'
            f'<path d="M108 190 Q128 170 148 190 Z" fill="{CREAM}" {O3}/>')


@motif("plague_column", STONE, SUN, SKY)
def m_plague_column(a, b, c, v):
    """A tall column on a square with clouds of stone and a golden figure on top."""
    clouds = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{WHITE}" {O3}/>'
                     for x, y, r in ((112, 120, 12), (144, 128, 12), (116, 150, 10), (140, 94, 10), (114, 80, 9)))
    return (sky_extra(v, 46, 46) + shadow(128, 224, 100, 8) +
            f'<path d="M60 224 L72 198 H184 L196 224 Z" fill="{a}" {O}/>'
            f'<rect x="96" y="170" width="64" height="30" fill="{a}" {O}/>'
            f'<path d="M112 172 Q110 110 120 50 H136 Q146 110 144 172 Z" fill="{a}" {O}/>' + clouds +
            f'<path d="M128 50 L120 24 Q128 14 136 24 Z" fill="{b}" {O3}/>'
            f'<circle cx="128" cy="14" r="7" fill="{b}" {O3}/>'
            f'<circle cx="128" cy="14" r="13" fill="none" stroke="{SUN_DARK}" stroke-width="3"/>'
            + "".join(person(x, 196, 0.3, col, SKIN, BROWN) for x, col in ((88, b), (168, c))))


@motif("fountain", STONE, SKY, CORAL)
def m_fountain(a, b, c, v):
    """A stone fountain with a wide basin and water falling from a bowl on a pillar."""
    jets = "".join(f'<path d="M128 74 Q{128 + d} {60} {128 + d * 1.6} 118" fill="none" stroke="{b}" stroke-width="6" stroke-linecap="round"/>'
                   for d in (-40, -20, 20, 40))
    return (sky_extra(v, 42, 42) + shadow(128, 220, 108, 8) + jets +
            f'<path d="M86 112 Q128 134 170 112 L164 122 Q128 140 92 122 Z" fill="{a}" {O}/>'
            f'<rect x="120" y="76" width="16" height="40" fill="{a}" {O3}/>'
            f'<circle cx="128" cy="72" r="8" fill="{c}" {O3}/>'
            f'<rect x="116" y="124" width="24" height="52" fill="{a}" {O}/>'
            f'<ellipse cx="128" cy="178" rx="104" ry="20" fill="{SEA_LIGHT}" {O}/>'
            f'<path d="M24 178 V196 Q128 232 232 196 V178 Q128 214 24 178 Z" fill="{a}" {O}/>'
            f'<path d="M60 178 q10 -6 20 0 M160 182 q10 -6 20 0" fill="none" stroke="{WHITE}" stroke-width="4" stroke-linecap="round"/>')


@motif("synagogue", "#C9865A", ROOF, SKY)
def m_synagogue(a, b, c, v):
    """A medieval synagogue of brick with a stepped, toothed gable and tall narrow windows."""
    steps = "M40 120 L40 100 L56 100 L56 84 L72 84 L72 68 L88 68 L88 52 L104 52 L104 36 L152 36 L152 52 L168 52 L168 68 L184 68 L184 84 L200 84 L200 100 L216 100 L216 120 Z"
    return (sky_extra(v, 40, 32) + shadow(128, 216, 104, 8) +
            f'<path d="{steps}" fill="{a}" {O}/>'
            + "".join(f'<rect x="{x}" y="{y}" width="10" height="12" fill="{NAVY_SOFT}" {O3}/>'
                      for x, y in ((59, 90), (91, 58), (123, 44), (155, 58), (187, 90))) +
            f'<rect x="40" y="118" width="176" height="96" fill="{a}" {O}/>'
            + "".join(pointed_window(x, 130, 16, 44, c) for x in (62, 100, 140, 178)) +
            f'<rect x="20" y="170" width="44" height="44" fill="{SAND}" {O}/>'
            f'<path d="M16 172 L42 150 L68 172 Z" fill="{b}" {O3}/>'
            f'<path d="M112 214 V192 Q128 178 144 192 V214 Z" fill="{BROWN}" {O3}/>')


@motif("fortress", "#C9A772", LEAF, SKY)
def m_fortress(a, b, c, v):
    """A star-shaped fortress seen from above, with a moat of water round it."""
    pts = []
    for i in range(16):
        ang = -math.pi / 2 + i * math.pi / 8
        r = 96 if i % 2 == 0 else 62
        pts.append((128 + r * math.cos(ang), 128 + r * math.sin(ang)))
    inner = [(128 + (x - 128) * 0.62, 128 + (y - 128) * 0.62) for x, y in pts]
    moat = [(128 + (x - 128) * 1.16, 128 + (y - 128) * 1.16) for x, y in pts]
    n = 6 + v % 3
    houses = "".join(f'<rect x="{128 + 30 * math.cos(t) - 7:.1f}" y="{128 + 30 * math.sin(t) - 7:.1f}" width="14" height="14" '
                     f'fill="{ROOF}" {O3}/>' for t in [k * 2 * math.pi / n for k in range(n)])
    return (poly(moat, c) + poly(pts, a) + poly(inner, b) + houses +
            f'<circle cx="128" cy="128" r="10" fill="{CREAM}" {O3}/>')


@motif("chateau", CREAM, ROOF, LEAF)
def m_chateau(a, b, c, v):
    """A Renaissance chateau with arcades, a tall roof and a garden in front."""
    arcade = "".join(f'<path d="M{x} 176 V160 Q{x + 10} 146 {x + 20} 160 V176 Z" fill="{NAVY_SOFT}" {O3}/>' for x in range(40, 220, 30))
    wins = "".join(f'<rect x="{x}" y="116" width="14" height="22" rx="2" fill="{SKY}" {O3}/>' for x in range(44, 220, 30))
    sgraffito = "".join(f'<rect x="{x}" y="{y}" width="14" height="8" fill="none" stroke="{SAND}" stroke-width="2"/>'
                        for y in (144,) for x in range(30, 226, 18))
    return (sky_extra(v, 40, 36) +
            f'<rect x="0" y="176" width="256" height="80" fill="{c}" {O}/>'
            + "".join(f'<circle cx="{x}" cy="200" r="12" fill="{LEAF_DARK}" {O3}/>' for x in (30, 70, 186, 226)) +
            f'<path d="M128 176 V256" stroke="{SAND}" stroke-width="16"/>'
            f'<rect x="26" y="100" width="204" height="76" fill="{a}" {O}/>'
            f'<path d="M20 102 L52 62 H204 L236 102 Z" fill="{b}" {O}/>'
            f'<rect x="108" y="40" width="40" height="62" fill="{a}" {O}/>'
            f'<path d="M104 42 Q128 6 152 42 Z" fill="{b}" {O}/>' + cross(128, 18, 0.6, SUN) +
            wins + sgraffito + arcade)


# ======================================================================
# rulers and the state
# ======================================================================

@motif("wenceslas_crown", GOLD, RED, SKY)
def m_wenceslas_crown(a, b, c, v):
    """A royal crown with four lily points, a cross on top and red and blue stones; v odd on a cushion, v 2 and up before an altar's candles."""
    lilies = "".join(f'<path d="M{x} 136 Q{x - 20} 104 {x - 10} 86 Q{x} 98 {x} 70 Q{x} 98 {x + 10} 86 Q{x + 20} 104 {x} 136 Z" '
                     f'fill="{a}" {O}/>' for x in (62, 104, 152, 194))
    gems = "".join(f'<rect x="{x - 9}" y="152" width="18" height="18" rx="3" fill="{col}" {O3}/>'
                   for x, col in ((70, b), (104, c), (152, b), (186, c)))
    cushion = ""
    if v % 2:
        cushion = (f'<path d="M30 196 Q128 176 226 196 Q234 216 216 222 Q128 208 40 222 Q22 216 30 196 Z" fill="{b}" {O}/>'
                   + "".join(f'<circle cx="{x}" cy="{y}" r="5" fill="{SUN}" {O3}/>' for x, y in ((36, 222), (220, 222))))
    altar = ""
    if v >= 2:  # before an altar: two tall candles
        altar = "".join(f'<rect x="{x - 7}" y="120" width="14" height="90" rx="3" fill="{CREAM}" {O3}/>' + flame(x, 120, 26, CORAL, SUN)
                        for x in (22, 234))
    return (altar + shadow(128, 214, 90, 8) + cushion +
            f'<path d="M128 136 Q96 70 128 52 Q160 70 128 136" fill="none" stroke="{NAVY}" stroke-width="12"/>'
            f'<path d="M128 136 Q96 70 128 52 Q160 70 128 136" fill="none" stroke="{a}" stroke-width="6"/>'
            + cross(128, 52, 1.1, a) + lilies +
            f'<path d="M48 136 H208 L200 190 H56 Z" fill="{a}" {O}/>' + gems +
            f'<path d="M56 142 H200" stroke="{GOLD_DARK}" stroke-width="4"/>'
            + "".join(f'<circle cx="{x}" cy="182" r="4" fill="{WHITE}" {O3}/>' for x in range(70, 200, 16))
            + sparkle(214, 66, 12) + sparkle(44, 92, 9))


@motif("sceptre_orb", GOLD, RED, SKY)
def m_sceptre_orb(a, b, c, v):
    """A royal orb with a cross and a sceptre lying beside it on a cushion."""
    return (shadow(128, 218, 96, 8) +
            f'<path d="M24 190 Q128 166 232 190 Q240 212 222 220 Q128 204 34 220 Q16 212 24 190 Z" fill="{b}" {O}/>'
            + rot(-35 if v % 2 == 0 else 35, 128, 140,
                  f'<rect x="122" y="40" width="12" height="150" rx="5" fill="{a}" {O}/>'
                  f'<circle cx="128" cy="40" r="14" fill="{a}" {O}/>'
                  f'<circle cx="128" cy="40" r="6" fill="{c}" {O3}/>'
                  f'<path d="M116 80 H140 M116 150 H140" stroke="{NAVY}" stroke-width="4"/>') +
            f'<circle cx="{150 if v % 2 == 0 else 106}" cy="146" r="40" fill="{a}" {O}/>'
            f'<path d="M{110 if v % 2 == 0 else 66} 146 H{190 if v % 2 == 0 else 146} M{150 if v % 2 == 0 else 106} 106 V186" '
            f'stroke="{GOLD_DARK}" stroke-width="6"/>'
            f'<circle cx="{150 if v % 2 == 0 else 106}" cy="146" r="40" fill="none" {O}/>'
            + cross(150 if v % 2 == 0 else 106, 106, 1.1, a) +
            f'<circle cx="{136 if v % 2 == 0 else 92}" cy="132" r="7" fill="{c}" {O3}/>'
            + sparkle(40, 60, 12) + sparkle(220, 70, 9))


@motif("seal_charter", CREAM, RED, GOLD)
def m_seal_charter(a, b, c, v):
    """A parchment charter with written lines and a big seal hanging on cords."""
    lines = "".join(f'<path d="M56 {y} H{200 - (i * 13) % 40}" stroke="{SAND}" stroke-width="6" stroke-linecap="round"/>'
                    for i, y in enumerate(range(48, 128, 14)))
    cords = f'<path d="M118 140 Q110 160 116 176 M138 140 Q146 160 140 176" fill="none" stroke="{c if v % 2 else b}" stroke-width="5"/>'
    seal_col = c if v % 2 == 0 else b
    return (shadow(128, 228, 80, 8) +
            f'<path d="M40 30 H216 V140 Q200 134 186 142 Q170 150 154 140 H102 Q86 150 70 142 Q56 134 40 140 Z" fill="{a}" {O}/>'
            + lines + f'<path d="M40 30 Q52 40 40 50" fill="none" {O3}/>' + cords +
            f'<circle cx="128" cy="188" r="36" fill="{seal_col}" {O}/>'
            f'<circle cx="128" cy="188" r="26" fill="none" stroke="{NAVY}" stroke-opacity="0.35" stroke-width="3"/>'
            + lion(104, 162, 0.44, WHITE if v % 2 else b, WHITE if v % 2 == 0 else SUN))


@motif("groschen", SILVER, GREY, GOLD)
def m_groschen(a, b, c, v):
    """Silver coins with a crown stamped on them, spilling from a leather purse."""
    def coin(x, y, r, emb):
        return (f'<circle cx="{x}" cy="{y}" r="{r}" fill="{a}" {O}/>'
                f'<circle cx="{x}" cy="{y}" r="{r * 0.78:.1f}" fill="none" stroke="{GREY_DARK}" stroke-width="3" stroke-dasharray="4 4"/>'
                + emb(x, y, r))
    crown = lambda x, y, r: (f'<path d="M{x - r * 0.45:.1f} {y + r * 0.25:.1f} L{x - r * 0.5:.1f} {y - r * 0.3:.1f} L{x - r * 0.2:.1f} {y - r * 0.05:.1f} '
                             f'L{x} {y - r * 0.45:.1f} L{x + r * 0.2:.1f} {y - r * 0.05:.1f} L{x + r * 0.5:.1f} {y - r * 0.3:.1f} '
                             f'L{x + r * 0.45:.1f} {y + r * 0.25:.1f} Z" fill="{GREY}" {O3}/>')
    lionc = lambda x, y, r: lion(x - r * 0.5, y - r * 0.56, r * 0.0095, GREY, GREY)
    emb2 = lionc if v % 2 else crown
    if v >= 2:
        return (shadow(128, 226, 100, 8) +
                f'<path d="M70 226 L82 170 H150 L162 226 Z" fill="{GREY_DARK}" {O}/><rect x="74" y="150" width="84" height="24" rx="4" fill="{GREY}" {O}/>'
                + coin(116, 146, 20, crown) +
                f'<path d="M130 120 L200 40" stroke="{NAVY}" stroke-width="13" stroke-linecap="round"/><path d="M130 120 L200 40" stroke="{BROWN}" stroke-width="7" stroke-linecap="round"/>'
                + rot(-48, 128, 122, f'<rect x="104" y="108" width="48" height="28" rx="4" fill="{GREY_DARK}" {O}/>') +
                "".join(f'<path d="M{x1} {y1} L{x2} {y2}" stroke="{SUN}" stroke-width="4" stroke-linecap="round"/>' for x1, y1, x2, y2 in ((82, 130, 66, 118), (150, 130, 166, 118), (116, 118, 116, 100))) +
                coin(196, 200, 22, crown) + coin(224, 214, 18, crown) + coin(206, 180, 16, emb2) + coin(40, 204, 20, lionc))
    return (shadow(128, 220, 100, 8) +
            f'<path d="M30 204 Q24 140 60 118 L54 100 Q70 92 90 100 L84 118 Q122 140 116 204 Z" fill="{BROWN}" {O}/>'
            f'<path d="M56 108 Q72 116 88 108" fill="none" stroke="{c}" stroke-width="5"/>'
            + coin(176, 120, 42, crown) + coin(150, 188, 32, emb2) + coin(210, 190, 26, crown) + coin(96, 212, 20, crown)
            + sparkle(200, 70, 12) + sparkle(122, 140, 8))


@motif("mine", BROWN, GREY, SUN)
def m_mine(a, b, c, v):
    """The wooden mouth of a silver mine in a hillside, a cart of shining ore and a pick; v 2 and up: a big silver coin struck from it."""
    ore = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{SILVER}" {O3}/>' for x, y, r in ((158, 150, 12), (178, 146, 13), (198, 152, 11), (170, 136, 10), (190, 134, 9)))
    lamp = (f'<path d="M128 54 V66" stroke="{NAVY}" stroke-width="3"/><rect x="120" y="66" width="16" height="20" rx="4" fill="{c}" {O3}/>'
            f'<circle cx="128" cy="76" r="14" fill="{SUN}" fill-opacity="0.35"/>') if v % 2 == 0 else ""
    return (f'<path d="M-10 220 Q10 70 128 40 Q246 70 266 220 Z" fill="{b}" {O}/>'
            + "".join(f'<circle cx="{x}" cy="{y}" r="6" fill="{GREY_DARK}"/>' for x, y in ((40, 140), (216, 120), (60, 190), (230, 180)))
            + f'<path d="M74 214 V100 Q128 70 182 100 V214 Z" fill="{BLACK}" {O}/>'
            f'<path d="M70 214 V96 M186 214 V96" stroke="{NAVY}" stroke-width="16" stroke-linecap="round"/>'
            f'<path d="M70 214 V96 M186 214 V96" stroke="{a}" stroke-width="9" stroke-linecap="round"/>'
            f'<path d="M60 96 H196" stroke="{NAVY}" stroke-width="18" stroke-linecap="round"/>'
            f'<path d="M60 96 H196" stroke="{a}" stroke-width="11" stroke-linecap="round"/>' + lamp +
            rails(222) + ore +
            f'<path d="M144 160 H212 L204 196 H152 Z" fill="{a}" {O}/>'
            + wheel(160, 202, 10, GREY, 4) + wheel(198, 202, 10, GREY, 4) +
            rot(-30, 70, 180, f'<rect x="66" y="140" width="8" height="70" rx="3" fill="{BROWN_DARK}" {O3}/>'
                               f'<path d="M40 146 Q70 130 100 146 L98 152 Q70 140 42 152 Z" fill="{GREY}" {O3}/>')
            + (f'<circle cx="206" cy="52" r="34" fill="{SILVER}" {O}/><circle cx="206" cy="52" r="26" fill="none" stroke="{GREY_DARK}" stroke-width="3" stroke-dasharray="4 4"/>'
               + lion(188, 30, 0.34, GREY, GREY) + sparkle(236, 94, 9) if v >= 2 else ""))


@motif("lion_shield", RED, WHITE, GOLD)
def m_lion_shield(a, b, c, v):
    """The Czech coat of arms: a white two-tailed lion with a golden crown on a red shield."""
    around = laurel(128, 150, 100, LEAF, 5) if v % 3 == 1 else ""
    crown_top = ""
    if v % 3 == 2:
        crown_top = (f'<path d="M92 40 L86 12 L108 26 L128 4 L148 26 L170 12 L164 40 Z" fill="{c}" {O}/>')
    return (around + shadow(128, 228, 70, 8) + crown_top +
            f'<path d="{shield_shape(60, 40, 136, 180)}" fill="{a}" {O}/>'
            + lion(68, 70, 1.12, b, c) +
            f'<path d="{shield_shape(60, 40, 136, 180)}" fill="none" {O}/>')


@motif("eagle_shield", BLUE, RED, GOLD)
def m_eagle_shield(a, b, c, v):
    """The Moravian coat of arms: an eagle chequered red and white on a blue shield."""
    return (shadow(128, 228, 70, 8) +
            f'<path d="{shield_shape(56, 34, 144, 190)}" fill="{a}" {O}/>'
            + eagle(66, 64, 1.02, b, WHITE, c, f"s{v}") +
            (sparkle(214, 50, 12) + sparkle(38, 70, 9) if v % 2 else ""))


@motif("knight_helm", STEEL, RED, GOLD)
def m_knight_helm(a, b, c, v):
    """A knight's great helm with eye slits and a crest of feathers, over a crossed sword."""
    plume = "".join(f'<path d="M128 56 Q{128 + d} 20 {128 + d * 1.6} 10" fill="none" stroke="{NAVY}" stroke-width="14" stroke-linecap="round"/>'
                    f'<path d="M128 56 Q{128 + d} 20 {128 + d * 1.6} 10" fill="none" stroke="{col}" stroke-width="8" stroke-linecap="round"/>'
                    for d, col in ((-30, b), (0, c), (30, b)))
    sword = ""
    if v % 2:
        sword = rot(40, 128, 140, f'<rect x="122" y="8" width="12" height="200" rx="3" fill="{SILVER}" {O3}/>'
                                  f'<rect x="96" y="176" width="64" height="12" rx="5" fill="{c}" {O3}/>'
                                  f'<rect x="122" y="186" width="12" height="30" fill="{BROWN}" {O3}/>')
    if v >= 2:
        lances = "".join(f'<path d="M{x1} {y1} L{x2} {y2}" stroke="{NAVY}" stroke-width="8" stroke-linecap="round"/>'
                         f'<path d="M{x1} {y1} L{x2} {y2}" stroke="{WOOD_C}" stroke-width="3" stroke-linecap="round"/>'
                         for x1, y1, x2, y2 in ((10, 190, 90, 150), (160, 226, 246, 170), (30, 240, 70, 200), (180, 140, 236, 110)))
        helm = (f'<path d="M70 80 Q70 52 128 50 Q186 52 186 80 V192 Q128 222 70 192 Z" fill="{a}" {O}/>'
                f'<path d="M82 112 H120 M136 112 H174" stroke="{NAVY}" stroke-width="9" stroke-linecap="round"/>'
                f'<path d="M128 60 V206" stroke="{GREY_DARK}" stroke-width="5"/>'
                f'<path d="M84 56 L78 26 L100 42 L128 16 L156 42 L178 26 L172 56 Z" fill="{c}" {O}/>')
        return (f'<path d="M-10 150 Q128 130 266 150 V266 H-10 Z" fill="{OLIVE}" {O}/>' + lances +
                rot(-70, 128, 170, tr(0, 30, helm)) + sky_extra(3, 60, 40))
    return (sword + shadow(128, 224, 70, 8) + plume +
            f'<path d="M70 80 Q70 52 128 50 Q186 52 186 80 V192 Q128 222 70 192 Z" fill="{a}" {O}/>'
            f'<path d="M82 112 H120 M136 112 H174" stroke="{NAVY}" stroke-width="9" stroke-linecap="round"/>'
            f'<path d="M128 60 V206" stroke="{GREY_DARK}" stroke-width="5"/>'
            + "".join(f'<circle cx="{x}" cy="{y}" r="3.5" fill="{NAVY}"/>' for x in (100, 112, 144, 156) for y in (150, 166)) +
            f'<path d="M80 76 Q96 62 116 60" fill="none" stroke="{WHITE}" stroke-width="7" stroke-linecap="round" stroke-opacity="0.7"/>')


@motif("throne", RED, GOLD, SKY)
def m_throne(a, b, c, v):
    """A golden throne with a red cushion and a crown resting on the seat."""
    crown = (f'<path d="M104 138 L98 114 L114 126 L128 106 L142 126 L158 114 L152 138 Z" fill="{b}" {O3}/>'
             f'<rect x="102" y="136" width="52" height="10" rx="3" fill="{b}" {O3}/>')
    carpet = f'<path d="M70 222 H186 L206 250 H50 Z" fill="{a}" {O}/>' if v % 2 else ""
    child = ""
    if v >= 2:
        child = (f'<path d="M112 146 Q112 120 128 118 Q144 120 144 146 Z" fill="{SKY}" {O3}/>'
                 f'<circle cx="128" cy="106" r="14" fill="{SKIN}" {O3}/>'
                 f'<circle cx="123" cy="106" r="2" fill="{NAVY}"/><circle cx="133" cy="106" r="2" fill="{NAVY}"/>'
                 + rot(-12, 128, 90, f'<path d="M100 102 L94 70 L112 84 L128 62 L144 84 L162 70 L156 102 Z" fill="{b}" {O}/>'))
    return (carpet + shadow(128, 222, 88, 8) +
            f'<path d="M62 224 V44 Q62 24 82 26 Q128 8 174 26 Q194 24 194 44 V224" fill="{b}" {O}/>'
            f'<path d="M80 144 V52 Q128 36 176 52 V144 Z" fill="{a}" {O}/>'
            f'<path d="M128 60 L136 78 L156 80 L140 92 L146 112 L128 100 L110 112 L116 92 L100 80 L120 78 Z" fill="{b}" {O3}/>'
            f'<rect x="46" y="146" width="164" height="30" rx="8" fill="{a}" {O}/>'
            f'<rect x="54" y="174" width="148" height="16" fill="{b}" {O}/>'
            f'<path d="M66 190 V224 M190 190 V224" stroke="{NAVY}" stroke-width="14" stroke-linecap="round"/>'
            f'<path d="M66 190 V224 M190 190 V224" stroke="{b}" stroke-width="8" stroke-linecap="round"/>'
            + (tr(0, 10, crown) + f'<circle cx="128" cy="130" r="5" fill="{c}" {O3}/>' if v < 2 else child))


@motif("election", GOLD, CORAL, SKY)
def m_election(a, b, c, v):
    """Nobles with raised hands choosing a new king, a crown above them."""
    cols = [b, c, VIOLET, LEAF, CORAL_DARK]
    people = "".join(person(x, 222, 0.9 if i % 2 else 1.0, cols[(i + v) % 5], SKIN, BROWN_DARK if i % 2 else BROWN,
                            None, "up" if i != 2 else "wave")
                     for i, x in enumerate((40, 84, 128, 172, 216)))
    return (f'<path d="M96 74 L88 30 L110 48 L128 20 L146 48 L168 30 L160 74 Z" fill="{a}" {O}/>'
            f'<rect x="94" y="72" width="68" height="14" rx="4" fill="{a}" {O3}/>'
            + sparkle(70, 40, 10) + sparkle(190, 46, 12) + people)


# ======================================================================
# wars and uprisings
# ======================================================================

@motif("chalice", RED, GOLD, WHITE)
def m_chalice(a, b, c, v):
    """A red chalice, the sign of the Hussites, on a banner or a shield."""
    cup = (f'<path d="M92 70 H164 Q164 120 136 130 V160 Q136 168 150 172 L156 182 H100 L106 172 Q120 168 120 160 V130 Q92 120 92 70 Z" '
           f'fill="{a}" {O}/>'
           f'<path d="M100 78 Q102 108 120 120" fill="none" stroke="{WHITE}" stroke-opacity="0.6" stroke-width="6" stroke-linecap="round"/>')
    if v >= 2:
        def flagc(x, lean, col):
            return rot(lean, x, 230,
                       f'<path d="M{x} 230 V30" stroke="{NAVY}" stroke-width="10" stroke-linecap="round"/>'
                       f'<path d="M{x} 230 V30" stroke="{BROWN}" stroke-width="5" stroke-linecap="round"/>'
                       f'<path d="M{x + 4} 36 H{x + 84} L{x + 70} 66 L{x + 84} 96 H{x + 4} Z" fill="{col}" {O3}/>'
                       + mini_chalice(x + 40, 88, 1.2, a))
        return (f'<path d="M-10 220 Q128 196 266 220 V266 H-10 Z" fill="{LEAF}" {O}/>'
                + flagc(96, -22, c) + f'<g transform="translate(256 0) scale(-1 1)">{flagc(96, -22, CREAM)}</g>' +
                wheel(128, 226, 22, WOOD_C, 8) + f'<path d="M108 236 L150 214" stroke="{NAVY}" stroke-width="6"/>')
    if v % 2:
        ground = (f'<path d="M30 20 V236" stroke="{NAVY}" stroke-width="12" stroke-linecap="round"/>'
                  f'<path d="M30 20 V236" stroke="{BROWN}" stroke-width="6" stroke-linecap="round"/>'
                  f'<path d="M36 30 H226 Q210 70 226 110 Q210 150 226 196 H36 Z" fill="{c}" {O}/>')
        return ground + tr(6, 0, cup)
    return (shadow(128, 226, 70, 8) +
            f'<path d="{shield_shape(54, 34, 148, 192)}" fill="{c}" {O}/>' + tr(0, 14, cup) + sparkle(206, 44, 10, b))


@motif("war_wagon", WOOD_C, GREY, RED)
def m_war_wagon(a, b, c, v):
    """A Hussite war wagon: a wooden cart with high boarded sides, shields and a chalice banner."""
    boards = "".join(f'<path d="M{x} 108 V178" stroke="{BROWN_DARK}" stroke-width="3"/>' for x in range(54, 210, 18))
    shield = lambda x: (f'<path d="{shield_shape(x, 120, 30, 40)}" fill="{WHITE}" {O3}/>'
                        + mini_chalice(x + 15, 152, 0.75, c))
    return (sky_extra(v + 2, 50, 40) + shadow(128, 222, 110, 8) +
            f'<path d="M196 104 V30" stroke="{NAVY}" stroke-width="10" stroke-linecap="round"/>'
            f'<path d="M196 104 V30" stroke="{BROWN}" stroke-width="5" stroke-linecap="round"/>'
            f'<path d="M200 32 H248 L236 48 L248 64 H200 Z" fill="{WHITE}" {O3}/>'
            + mini_chalice(220, 60, 0.7, c) +
            f'<path d="M36 104 H220 L210 182 H46 Z" fill="{a}" {O}/>' + boards +
            f'<path d="M30 104 H226" stroke="{NAVY}" stroke-width="8" stroke-linecap="round"/>'
            + shield(70) + shield(114) + shield(158) +
            f'<path d="M120 112 l-8 -36 M150 112 l10 -40" stroke="{NAVY}" stroke-width="6" stroke-linecap="round"/>'
            f'<path d="M104 80 l8 -4 l4 8 Z M156 72 l8 2 l-4 8 Z" fill="{b}" {O3}/>'
            + wheel(78, 196, 26, a, 8) + wheel(180, 196, 26, a, 8))


@motif("flail", BROWN, GREY, RED)
def m_flail(a, b, c, v):
    """A farmer's flail turned into a weapon: a long handle, a short chain and a studded club."""
    studs = "".join(f'<circle cx="{x}" cy="{y}" r="5" fill="{b}" {O3}/>'
                    for x, y in ((168, 76), (182, 62), (196, 48), (176, 86), (192, 72), (206, 58)))
    second = ""
    if v % 2:
        second = (limb("M196 226 L80 60", BROWN_DARK, 9) +
                  f'<path d="M70 64 Q66 30 96 30 Q90 50 92 62 Z" fill="{SILVER}" {O3}/>')
    return (shadow(128, 230, 70, 8) + second + limb("M56 226 L132 110", a, 12) +
            f'<path d="M134 106 L144 96 L156 92" fill="none" stroke="{NAVY}" stroke-width="6" stroke-dasharray="7 4"/>'
            + limb("M162 88 L208 42", a, 22) + studs +
            f'<path d="M54 226 l12 -18" stroke="{c}" stroke-width="5" stroke-linecap="round"/>')


@motif("cannon", BLACK, WOOD_C, GREY)
def m_cannon(a, b, c, v):
    """An old cannon on a wooden carriage with cannonballs beside it, puffing smoke."""
    smoke = ""
    if v % 2 == 0:
        smoke = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{WHITE}" fill-opacity="0.85" {O3}/>'
                        for x, y, r in ((214, 60, 20), (236, 36, 14), (190, 40, 12)))
    balls = "".join(f'<circle cx="{x}" cy="{y}" r="13" fill="{a}" {O3}/>' for x, y in ((40, 206), (66, 206), (53, 184)))
    return (smoke + shadow(128, 222, 100, 8) +
            rot(-22, 120, 140, f'<rect x="70" y="118" width="140" height="40" rx="16" fill="{a}" {O}/>'
                               f'<rect x="196" y="114" width="20" height="48" rx="6" fill="{a}" {O}/>'
                               f'<path d="M108 118 V158 M150 118 V158" stroke="{GREY_DARK}" stroke-width="5"/>'
                               f'<circle cx="66" cy="138" r="12" fill="{a}" {O}/>') +
            f'<path d="M84 148 H176 L160 190 H100 Z" fill="{b}" {O}/>' + wheel(128, 190, 32, b, 10) + balls)


@motif("musket", BROWN, GREY, RED)
def m_musket(a, b, c, v):
    """Two crossed muskets with a soldier's three-cornered hat above them and a powder horn."""
    gun = lambda ang: rot(ang, 128, 140,
                          f'<rect x="40" y="134" width="180" height="10" rx="3" fill="{b}" {O3}/>'
                          f'<path d="M150 132 H214 L230 124 Q240 140 230 160 L214 150 H150 Z" fill="{a}" {O}/>'
                          f'<path d="M178 132 l-8 -10 h10 Z" fill="{b}" {O3}/>')
    hat_col = BLACK if v % 2 == 0 else BLUE
    hat = (f'<path d="M96 78 Q96 40 128 38 Q160 40 160 78 Z" fill="{hat_col}" {O}/>'
           f'<path d="M66 66 Q100 92 128 84 Q156 92 190 66 Q180 90 128 98 Q76 90 66 66 Z" fill="{hat_col}" {O}/>'
           f'<circle cx="150" cy="72" r="8" fill="{c}" {O3}/>')
    return shadow(128, 222, 90, 8) + gun(30) + gun(150) + hat


@motif("stake", BROWN, CORAL, SUN)
def m_stake(a, b, c, v):
    """A wooden post on a pile of logs in high flames; a book that was not burned and a dove flying up."""
    logs = "".join(f'<rect x="{x}" y="{y}" width="64" height="16" rx="8" fill="{a}" {O3}/>'
                   for x, y in ((54, 206), (108, 210), (140, 200), (80, 194)))
    smoke = ("".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{GREY}" fill-opacity="0.6"/>'
                     for x, y, r in ((60, 50, 16), (86, 30, 12), (40, 80, 10))) if v % 2 == 0 else "")
    return (smoke + f'<rect x="120" y="40" width="16" height="170" rx="4" fill="{BROWN_DARK}" {O}/>'
            + flame(96, 206, 80, b, c) + flame(160, 206, 92, b, c) + flame(128, 210, 120, CORAL_DARK, c) + logs +
            f'<path d="M190 70 Q204 50 224 56 Q214 62 212 70 Q228 72 236 64 Q232 84 208 84 Q196 84 190 70 Z" fill="{WHITE}" {O3}/>'
            f'<circle cx="202" cy="66" r="2" fill="{NAVY}"/>')


@motif("defenestration", STONE, SKY, HAY)
def m_defenestration(a, b, c, v):
    """A castle window with open shutters; two officials tumble out towards a soft heap of straw."""
    faller = lambda x, y, ang, coat: rot(ang, x, y, person(x, y + 55, 0.55, coat, SKIN, BROWN, None, "up"))
    return (f'<rect x="110" y="0" width="146" height="220" fill="{a}" {O}/>'
            + "".join(f'<path d="M{x} {y} h22" stroke="{STONE_DARK}" stroke-width="4" stroke-linecap="round"/>'
                      for x, y in ((130, 180), (200, 150), (170, 20), (224, 196)))
            + f'<rect x="150" y="36" width="64" height="82" fill="{NAVY_SOFT}" {O}/>'
            f'<path d="M150 36 L126 44 V116 L150 118 Z M214 36 L238 44 V116 L214 118 Z" fill="{BROWN}" {O3}/>'
            f'<rect x="144" y="114" width="76" height="10" fill="{STONE_DARK}" {O3}/>'
            + faller(106, 110, -40, CORAL) + faller(62, 58, 30, VIOLET) +
            (rot(-20, 36, 150, f'<path d="M20 150 Q36 130 52 150 Z" fill="{BLACK}" {O3}/>') if v % 2 else "") +
            (f'<path d="M-10 256 Q10 196 60 190 Q100 186 124 214 V256 Z" fill="{c}" {O}/>' if v < 2 else
             "".join(f'<circle cx="{x}" cy="{236 - (x % 3) * 4}" r="14" fill="{NAVY_SOFT}" {O3}/>' for x in range(0, 130, 20)) +
             "".join(f'<path d="M{x} 226 V196" stroke="{NAVY}" stroke-width="4"/><path d="M{x - 4} 198 L{x} 186 L{x + 4} 198 Z" fill="{SILVER}" {O3}/>' for x in (14, 56, 96)))
            + ("" if v < 2 else f'<path d="M76 196 V166" stroke="{NAVY}" stroke-width="4"/><circle cx="76" cy="160" r="9" fill="{GOLD}" {O3}/>')
            + "".join(f'<path d="M{x} {y} l10 -10" stroke="{SUN_DARK}" stroke-width="3" stroke-linecap="round"/>'
                      for x, y in ((20, 226), (44, 210), (70, 206), (90, 222), (56, 236))))


@motif("battle_banners", LEAF, RED, WHITE)
def m_battle_banners(a, b, c, v):
    """A hill with crossed banners planted on its top, spears around them."""
    def banner(x, lean, col1, col2):
        return rot(lean, x, 200,
                   f'<path d="M{x} 200 V40" stroke="{NAVY}" stroke-width="10" stroke-linecap="round"/>'
                   f'<path d="M{x} 200 V40" stroke="{BROWN}" stroke-width="5" stroke-linecap="round"/>'
                   f'<path d="M{x + 4} 46 H{x + 74} L{x + 60} 70 L{x + 74} 94 H{x + 4} Z" fill="{col1}" {O3}/>'
                   f'<path d="M{x + 4} 70 H{x + 66}" stroke="{col2}" stroke-width="10"/>')
    spears = "".join(f'<path d="M{x} 210 L{x + d} 100" stroke="{NAVY}" stroke-width="4"/>'
                     f'<path d="M{x + d - 5} 104 L{x + d * 1.05:.1f} 86 L{x + d + 5} 104 Z" fill="{SILVER}" {O3}/>'
                     for x, d in ((40, -10), (62, 4), (196, 8), (216, -6)))
    col1, col2 = (b, c) if v % 2 == 0 else (c, b)
    return (sky_extra(v // 2 + 2, 46, 34) + spears + banner(120, -14, col1, col2) + banner(136, 14, SUN, b) +
            f'<path d="M-10 240 Q60 190 128 196 Q200 190 266 240 V266 H-10 Z" fill="{a}" {O}/>')


@motif("crossed_swords", SILVER, GOLD, RED)
def m_crossed_swords(a, b, c, v):
    """Two crossed swords over a round shield."""
    sword = lambda ang: rot(ang, 128, 128,
                            f'<path d="M121 20 L128 6 L135 20 V176 H121 Z" fill="{a}" {O}/>'
                            f'<path d="M128 24 V170" stroke="{GREY_DARK}" stroke-width="3"/>'
                            f'<rect x="98" y="174" width="60" height="12" rx="5" fill="{b}" {O3}/>'
                            f'<rect x="121" y="186" width="14" height="36" rx="3" fill="{BROWN}" {O3}/>'
                            f'<circle cx="128" cy="228" r="8" fill="{b}" {O3}/>')
    return (shadow(128, 230, 70, 8) +
            f'<circle cx="128" cy="138" r="62" fill="{c}" {O}/>'
            f'<circle cx="128" cy="138" r="44" fill="none" stroke="{NAVY}" stroke-opacity="0.3" stroke-width="4"/>'
            + (star(128, 138, 22, SUN, 3) if v % 2 else f'<circle cx="128" cy="138" r="14" fill="{b}" {O3}/>') +
            sword(-40) + sword(40))


# ======================================================================
# faith
# ======================================================================

@motif("cross_book", GOLD, CREAM, SKY)
def m_cross_book(a, b, c, v):
    """An open book of the missionaries under a shining cross, on rays of light."""
    rays = "".join(f'<path d="M128 70 L{128 + 130 * math.cos(t):.1f} {70 + 130 * math.sin(t):.1f}" stroke="{SUN}" stroke-width="10" '
                   f'stroke-opacity="0.45" stroke-linecap="round"/>' for t in [math.pi + k * math.pi / 7 for k in range(1, 7)])
    letters = "".join(f'<path d="M{x} {y} q5 -8 10 0 q5 8 10 0" fill="none" stroke="{NAVY_SOFT}" stroke-width="3" stroke-linecap="round"/>'
                      for x in (52, 82, 142, 172) for y in (150, 168, 186)) if v % 2 == 0 else \
        "".join(f'<path d="M{x} {y} H{x + 36}" stroke="{SAND}" stroke-width="5" stroke-linecap="round"/>'
                for x in (54, 144) for y in (150, 166, 182))
    return (rays + f'<path d="M120 104 V32 M100 52 H156" stroke="{NAVY}" stroke-width="20" stroke-linecap="round"/>'
            f'<path d="M120 104 V32 M100 52 H156" stroke="{a}" stroke-width="12" stroke-linecap="round"/>'.replace("M120", "M128").replace("M100 52 H156", "M104 52 H152")
            + shadow(128, 222, 96, 8) +
            f'<path d="M30 130 Q80 116 128 134 V214 Q80 196 30 210 Z" fill="{b}" {O}/>'
            f'<path d="M226 130 Q176 116 128 134 V214 Q176 196 226 210 Z" fill="{b}" {O}/>' + letters +
            f'<path d="M30 210 Q80 196 128 214 Q176 196 226 210 V220 Q176 206 128 224 Q80 206 30 220 Z" fill="{c}" {O3}/>')


@motif("church_bell", GOLD, BROWN, SKY)
def m_church_bell(a, b, c, v):
    """A big church bell hanging from a wooden beam, swinging and ringing."""
    swing = (-14, 0, 14)[v % 3]
    waves = (f'<path d="M40 120 q-14 20 0 40 M24 110 q-22 30 0 60 M216 120 q14 20 0 40 M232 110 q22 30 0 60" fill="none" '
             f'stroke="{c}" stroke-width="6" stroke-linecap="round"/>')
    return (waves + f'<rect x="30" y="28" width="196" height="20" rx="6" fill="{b}" {O}/>'
            + rot(swing, 128, 40,
                  f'<rect x="116" y="44" width="24" height="20" rx="4" fill="{GOLD_DARK}" {O3}/>'
                  f'<path d="M84 178 Q86 70 128 62 Q170 70 172 178 Q190 184 192 196 H64 Q66 184 84 178 Z" fill="{a}" {O}/>'
                  f'<path d="M84 170 H172" stroke="{GOLD_DARK}" stroke-width="5"/>'
                  f'<path d="M100 92 Q104 76 120 72" fill="none" stroke="{WHITE}" stroke-opacity="0.6" stroke-width="7" stroke-linecap="round"/>'
                  f'<circle cx="128" cy="210" r="14" fill="{GOLD_DARK}" {O}/>'))


@motif("rider_statue", OLIVE, GREY, RED)
def m_rider_statue(a, b, c, v):
    """A statue of a prince on horseback with a lance and a banner, on a tall stone base."""
    lance = (f'<path d="M168 36 V150" stroke="{NAVY}" stroke-width="8" stroke-linecap="round"/>'
             f'<path d="M168 36 V150" stroke="{BROWN}" stroke-width="4" stroke-linecap="round"/>'
             f'<path d="M172 40 H214 L204 52 L214 64 H172 Z" fill="{c if v % 2 == 0 else SUN}" {O3}/>'
             f'<path d="M163 40 L168 22 L173 40 Z" fill="{SILVER}" {O3}/>')
    return (shadow(128, 232, 100, 8) + lance +
            f'<rect x="48" y="182" width="160" height="48" rx="4" fill="{b}" {O}/>'
            f'<path d="M40 184 H216" stroke="{NAVY}" stroke-width="8" stroke-linecap="round"/>'
            + horse(128, 182, 0.9, a, OLIVE_DARK) +
            f'<path d="M112 120 Q110 92 128 84 Q146 92 144 120 Z" fill="{a}" {O}/>'
            f'<path d="M112 118 L98 142 M144 118 L156 132" stroke="{NAVY}" stroke-width="10" stroke-linecap="round"/>'
            f'<path d="M112 118 L98 142 M144 118 L156 132" stroke="{a}" stroke-width="5" stroke-linecap="round"/>'
            f'<circle cx="128" cy="72" r="14" fill="{a}" {O}/>'
            f'<path d="M114 68 Q128 50 142 68 Z" fill="{OLIVE_DARK}" {O3}/>'
            f'<path d="M156 122 L168 118" stroke="{NAVY}" stroke-width="6" stroke-linecap="round"/>')


@motif("monk_scribe", BROWN, CREAM, RED)
def m_monk_scribe(a, b, c, v):
    """A monk in a brown habit writing a big book at a slanted desk, a candle beside him."""
    return (shadow(128, 222, 96, 8) +
            f'<path d="M30 222 Q30 120 84 112 Q130 118 132 222 Z" fill="{a}" {O}/>'
            f'<circle cx="84" cy="86" r="26" fill="{SKIN}" {O}/>'
            f'<path d="M58 84 Q60 56 84 56 Q108 56 110 84 Q98 70 84 70 Q70 70 58 84 Z" fill="{BROWN_DARK}" {O3}/>'
            f'<path d="M100 150 Q124 150 140 140" fill="none" stroke="{NAVY}" stroke-width="12" stroke-linecap="round"/>'
            f'<path d="M100 150 Q124 150 140 140" fill="none" stroke="{a}" stroke-width="6" stroke-linecap="round"/>'
            f'<path d="M124 128 L214 110 L226 150 L136 170 Z" fill="{b}" {O}/>'
            f'<path d="M144 140 L200 128 M146 150 L206 137 M150 160 L196 150" stroke="{SAND}" stroke-width="4" stroke-linecap="round"/>'
            f'<rect x="150" y="108" width="16" height="14" fill="{c}" {O3}/>'
            f'<path d="M140 140 L160 96" stroke="{NAVY}" stroke-width="3"/>'
            f'<path d="M160 96 Q176 80 178 64 Q162 78 156 96 Z" fill="{WHITE}" {O3}/>'
            f'<path d="M150 170 L144 222 M210 156 L218 222" stroke="{NAVY}" stroke-width="10" stroke-linecap="round"/>'
            f'<path d="M150 170 L144 222 M210 156 L218 222" stroke="{BROWN}" stroke-width="5" stroke-linecap="round"/>'
            + ("" if v % 2 else f'<rect x="212" y="70" width="14" height="34" rx="3" fill="{CREAM}" {O3}/>' + flame(219, 68, 22, CORAL, SUN)))


@motif("organ", GOLD, BROWN, SKY)
def m_organ(a, b, c, v):
    """Church organ pipes, tall and golden, in a carved wooden case, with notes floating up."""
    pipes = []
    hs = [70, 90, 110, 126, 110, 90, 70] if v % 2 == 0 else [110, 90, 76, 62, 76, 90, 110]
    for i, h in enumerate(hs):
        x = 52 + i * 22
        pipes.append(f'<rect x="{x}" y="{160 - h}" width="18" height="{h}" rx="3" fill="{a}" {O3}/>'
                     f'<path d="M{x + 4} {160 - h + 12} h10" stroke="{NAVY}" stroke-width="3"/>')
    notes = "".join(f'<ellipse cx="{x}" cy="{y}" rx="7" ry="5" fill="{c}" {O3}/><path d="M{x + 6} {y} V{y - 20}" stroke="{NAVY}" stroke-width="3"/>'
                    for x, y in ((40, 60), (216, 48), (190, 24)))
    return (notes + shadow(128, 226, 100, 8) +
            f'<rect x="40" y="150" width="176" height="74" rx="6" fill="{b}" {O}/>' + "".join(pipes) +
            f'<rect x="60" y="176" width="136" height="16" fill="{WHITE}" {O3}/>'
            + "".join(f'<rect x="{x}" y="176" width="6" height="10" fill="{NAVY}"/>' for x in range(70, 190, 14)))


# ======================================================================
# culture and learning
# ======================================================================

@motif("book_quill", CORAL, CREAM, SKY)
def m_book_quill(a, b, c, v):
    """A thick book with a quill pen and an inkwell beside it."""
    lines = "".join(f'<path d="M{x} {y} H{x + 54}" stroke="{SAND}" stroke-width="5" stroke-linecap="round"/>'
                    for x in (48, 138) for y in (118, 134, 150, 166))
    return (shadow(128, 220, 108, 8) +
            f'<path d="M24 200 Q76 184 128 204 Q180 184 232 200 V214 Q180 200 128 218 Q76 200 24 214 Z" fill="{a}" {O}/>'
            f'<path d="M32 96 Q80 82 128 102 V204 Q80 184 32 198 Z" fill="{b}" {O}/>'
            f'<path d="M224 96 Q176 82 128 102 V204 Q176 184 224 198 Z" fill="{b}" {O}/>' + lines +
            (f'<rect x="44" y="110" width="22" height="22" rx="3" fill="{a}" {O3}/>' if v % 2 else "") +
            f'<path d="M196 40 Q250 10 240 60 Q220 90 176 120 L172 114 Q200 70 196 40 Z" fill="{WHITE}" {O}/>'
            f'<path d="M176 120 L168 140" stroke="{NAVY}" stroke-width="4" stroke-linecap="round"/>'
            f'<path d="M200 48 Q214 66 184 106" fill="none" stroke="{NAVY}" stroke-width="3"/>'
            f'<path d="M196 150 H236 V176 Q236 186 226 186 H206 Q196 186 196 176 Z" fill="{c}" {O}/>'
            f'<rect x="204" y="142" width="24" height="10" fill="{NAVY_SOFT}" {O3}/>')


@motif("printing_press", BROWN, CREAM, SKY)
def m_printing_press(a, b, c, v):
    """A wooden printing press with its big screw and handle, and a freshly printed sheet."""
    return (shadow(128, 226, 108, 8) +
            f'<rect x="46" y="28" width="20" height="196" fill="{a}" {O}/>'
            f'<rect x="190" y="28" width="20" height="196" fill="{a}" {O}/>'
            f'<rect x="36" y="22" width="184" height="26" rx="4" fill="{a}" {O}/>'
            f'<rect x="36" y="132" width="184" height="16" fill="{BROWN_DARK}" {O}/>'
            f'<rect x="116" y="48" width="24" height="40" fill="{GREY}" {O3}/>'
            + "".join(f'<path d="M116 {y} L140 {y + 6}" stroke="{NAVY}" stroke-width="3"/>' for y in (54, 64, 74)) +
            f'<path d="M140 70 L214 90" stroke="{NAVY}" stroke-width="10" stroke-linecap="round"/>'
            f'<path d="M140 70 L214 90" stroke="{GREY_DARK}" stroke-width="4" stroke-linecap="round"/>'
            f'<rect x="84" y="88" width="88" height="24" fill="{a}" {O}/>'
            f'<rect x="74" y="112" width="108" height="20" fill="{b}" {O3}/>'
            f'<path d="M{150 if v % 2 else 20} 170 L{236 if v % 2 else 106} 160 L{240 if v % 2 else 110} 214 L{154 if v % 2 else 24} 222 Z" '
            f'fill="{WHITE}" {O}/>'
            + "".join(f'<path d="M{(164 if v % 2 else 34)} {y} H{(222 if v % 2 else 92)}" stroke="{NAVY_SOFT}" stroke-width="4" stroke-linecap="round"/>'
                      for y in (182, 194, 206)))


@motif("violin", BROWN, GOLD, SKY)
def m_violin(a, b, c, v):
    """A violin with its bow and music notes."""
    body = ("M128 60 Q160 60 160 90 Q160 104 150 112 Q172 126 172 160 Q172 206 128 206 Q84 206 84 160 "
            "Q84 126 106 112 Q96 104 96 90 Q96 60 128 60 Z")
    notes = "".join(f'<ellipse cx="{x}" cy="{y}" rx="9" ry="6" fill="{c}" {O3}/><path d="M{x + 8} {y} V{y - 26}" stroke="{NAVY}" stroke-width="4"/>'
                    for x, y in ((44, 90), (210, 70), (36, 170)))
    return (notes + rot(-24 if v % 2 == 0 else 24, 128, 130,
                        f'<path d="{body}" fill="{a}" {O}/>'
                        f'<path d="M110 128 q-6 10 0 20 M146 128 q6 10 0 20" fill="none" {O3}/>'
                        f'<rect x="122" y="14" width="12" height="110" rx="4" fill="{BLACK}" {O3}/>'
                        f'<circle cx="128" cy="12" r="9" fill="{a}" {O3}/>'
                        f'<rect x="112" y="168" width="32" height="8" rx="3" fill="{BLACK}" {O3}/>'
                        f'<path d="M124 24 V172 M132 24 V172" stroke="{b}" stroke-width="1.5"/>') +
            rot(30 if v % 2 == 0 else -30, 128, 130,
                f'<path d="M128 20 V230" stroke="{NAVY}" stroke-width="6" stroke-linecap="round"/>'
                f'<path d="M128 20 V230" stroke="{b}" stroke-width="2"/>'))


@motif("harp", GOLD, CORAL, SKY)
def m_harp(a, b, c, v):
    """A tall golden harp with its strings."""
    strings = "".join(f'<path d="M{x} {60 + (x - 70) * 0.5:.1f} V206" stroke="{NAVY_SOFT}" stroke-width="2.5"/>' for x in range(82, 190, 12))
    return (shadow(128, 224, 80, 8) + strings +
            f'<path d="M66 214 V56 Q62 30 90 34 Q150 50 196 100 Q212 106 206 124 L196 214 Z" fill="none" stroke="{NAVY}" stroke-width="18" stroke-linejoin="round"/>'
            f'<path d="M66 214 V56 Q62 30 90 34 Q150 50 196 100 Q212 106 206 124 L196 214" fill="none" stroke="{a}" stroke-width="10" stroke-linejoin="round"/>'
            f'<rect x="52" y="206" width="160" height="18" rx="6" fill="{b}" {O}/>'
            + ("".join(f'<ellipse cx="{x}" cy="{y}" rx="8" ry="6" fill="{c}" {O3}/><path d="M{x + 7} {y} V{y - 22}" stroke="{NAVY}" stroke-width="3"/>'
                       for x, y in ((212, 44), (226, 170))) if v % 2 == 0 else sparkle(216, 50, 12)))


@motif("lime_tree", LEAF, BROWN, CORAL)
def m_lime_tree(a, b, c, v):
    """A broad lime tree with heart-shaped leaves, the Slavs' tree, on a meadow."""
    heart = lambda x, y, s, col: (f'<path d="M{x} {y + 10 * s} C{x - 18 * s} {y - 2 * s} {x - 10 * s} {y - 16 * s} {x} {y - 6 * s} '
                                  f'C{x + 10 * s} {y - 16 * s} {x + 18 * s} {y - 2 * s} {x} {y + 10 * s} Z" fill="{col}" {O3}/>')
    crown_c = [(128, 84, 62), (78, 108, 42), (178, 108, 42), (100, 60, 36), (156, 60, 36)]
    leaves = "".join(heart(x, y, 1.0, LEAF_DARK) for x, y in ((90, 80), (128, 52), (166, 84), (110, 120), (150, 118), (70, 118), (188, 120), (128, 92)))
    blossoms = "".join(f'<circle cx="{x}" cy="{y}" r="4" fill="{SUN}" {O3}/>' for x, y in ((100, 100), (140, 70), (172, 104), (80, 90), (124, 130))) if v % 2 else ""
    return (grass(LEAF_DARK if v % 3 == 2 else a, 206) +
            f'<path d="M112 210 Q118 170 110 140 H146 Q138 170 144 210 Z" fill="{b}" {O}/>'
            + "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{a}" {O}/>' for x, y, r in crown_c) +
            "".join(f'<circle cx="{x}" cy="{y}" r="{r - 5}" fill="{a}"/>' for x, y, r in crown_c) + leaves + blossoms +
            (heart(200, 200, 1.2, c) if v % 3 == 1 else ""))


@motif("folk_costume", RED, WHITE, SUN)
def m_folk_costume(a, b, c, v):
    """A girl in folk costume: puffed white sleeves, a red embroidered skirt and a flower wreath."""
    flowers = "".join(f'<circle cx="{x}" cy="{y}" r="6" fill="{col}" {O3}/>' for x, y, col in ((108, 46, a), (120, 38, c), (136, 38, SKY), (148, 46, a)))
    ribbons = (f'<path d="M112 52 Q100 90 104 110 M144 52 Q156 90 152 110" fill="none" stroke="{SKY}" stroke-width="6" stroke-linecap="round"/>')
    emb = "".join(f'<circle cx="{x}" cy="196" r="5" fill="{c}" {O3}/>' for x in range(78, 190, 18))
    boy = ""
    if v % 2:
        boy = person(208, 228, 0.9, BLUE, SKIN, BROWN_DARK, BLACK, "wave")
    return (boy + shadow(128, 228, 70, 8) + ribbons +
            f'<path d="M92 122 Q60 126 52 160 Q70 168 82 150 Z M164 122 Q196 126 204 160 Q186 168 174 150 Z" fill="{b}" {O}/>'
            f'<path d="M100 130 L64 214 Q128 232 192 214 L156 130 Z" fill="{a}" {O}/>'
            f'<path d="M104 130 L90 214 Q128 222 166 214 L152 130 Z" fill="{b}" {O3}/>' + emb +
            f'<path d="M98 108 Q128 100 158 108 L156 140 H100 Z" fill="{BLACK}" {O}/>'
            + "".join(f'<path d="M{x} 116 v16" stroke="{c}" stroke-width="4"/>' for x in (114, 128, 142)) +
            f'<circle cx="128" cy="74" r="26" fill="{SKIN}" {O}/>'
            f'<path d="M102 72 Q104 46 128 46 Q152 46 154 72 Q142 58 128 58 Q114 58 102 72 Z" fill="{BROWN}" {O3}/>'
            + flowers +
            f'<circle cx="118" cy="76" r="3" fill="{NAVY}"/><circle cx="138" cy="76" r="3" fill="{NAVY}"/>'
            f'<path d="M120 88 Q128 94 136 88" fill="none" stroke="{NAVY}" stroke-width="3" stroke-linecap="round"/>'
            f'<circle cx="112" cy="86" r="5" fill="{CORAL}" fill-opacity="0.5"/><circle cx="144" cy="86" r="5" fill="{CORAL}" fill-opacity="0.5"/>')


@motif("school_slate", BLACK, WOOD_C, SUN)
def m_school_slate(a, b, c, v):
    """A school slate with chalk drawings, a sponge on a string and an abacus for counting."""
    beads = "".join(f'<circle cx="{x}" cy="{y}" r="7" fill="{col}" {O3}/>'
                    for y, col, xs in ((162, CORAL, (160, 174, 188)), (182, SKY, (160, 174, 214)), (202, LEAF, (160, 200, 214)))
                    for x in xs)
    chalk = (f'<path d="M52 74 q20 -24 40 0 t40 0" fill="none" stroke="{WHITE}" stroke-width="4" stroke-linecap="round"/>'
             f'<circle cx="76" cy="112" r="14" fill="none" stroke="{WHITE}" stroke-width="4"/>'
             f'<path d="M110 126 L122 100 L134 126 Z" fill="none" stroke="{WHITE}" stroke-width="4" stroke-linejoin="round"/>')
    if v % 2:
        chalk = "".join(f'<path d="M{x} 70 v48" stroke="{WHITE}" stroke-width="4" stroke-linecap="round"/>' for x in (56, 68, 80, 92)) + \
            f'<path d="M50 104 L100 84" stroke="{WHITE}" stroke-width="4" stroke-linecap="round"/>' + \
            f'<circle cx="122" cy="96" r="14" fill="none" stroke="{WHITE}" stroke-width="4"/>'
    return (shadow(128, 224, 106, 8) +
            f'<rect x="30" y="40" width="130" height="110" rx="8" fill="{b}" {O}/>'
            f'<rect x="42" y="52" width="106" height="86" rx="4" fill="{a}" {O3}/>' + chalk +
            f'<path d="M150 140 Q160 170 140 196" fill="none" stroke="{NAVY}" stroke-width="3"/>'
            f'<rect x="124" y="192" width="30" height="22" rx="6" fill="{c}" {O3}/>'
            f'<rect x="146" y="146" width="84" height="72" rx="6" fill="none" stroke="{NAVY}" stroke-width="12"/>'
            f'<rect x="146" y="146" width="84" height="72" rx="6" fill="none" stroke="{b}" stroke-width="6"/>'
            + "".join(f'<path d="M152 {y} H224" stroke="{NAVY}" stroke-width="3"/>' for y in (162, 182, 202)) + beads)


@motif("book_stack", SKY, CORAL, LEAF)
def m_book_stack(a, b, c, v):
    """A tall pile of thick books, as many as a big dictionary needs, with a bookmark ribbon."""
    cols = [a, b, c, VIOLET, SUN, a]
    books = []
    y = 214
    for i in range(5 + v % 2):
        h = 26 + (i * 7) % 10
        w = 150 - (i * 13) % 30
        x = 128 - w / 2 + ((i * 17) % 20 - 10)
        books.append(f'<rect x="{x:.0f}" y="{y - h}" width="{w}" height="{h}" rx="5" fill="{cols[i]}" {O}/>'
                     f'<rect x="{x + w - 18:.0f}" y="{y - h + 4}" width="10" height="{h - 8}" fill="{IVORY}" {O3}/>'
                     f'<path d="M{x + 14:.0f} {y - h / 2:.0f} H{x + 60:.0f}" stroke="{GOLD}" stroke-width="4" stroke-linecap="round"/>')
        y -= h
    return (shadow(128, 218, 96, 8) + "".join(books) +
            f'<path d="M150 {y + 2} V{y - 30} L158 {y - 20} L166 {y - 30} V{y + 2}" fill="{CORAL_DARK}" {O3}/>'
            + sparkle(50, 60, 12) + sparkle(210, 80, 9))


@motif("easel", BROWN, CREAM, SKY)
def m_easel(a, b, c, v):
    """A painter's easel with a landscape on the canvas and a palette of colours."""
    paints = "".join(f'<circle cx="{x}" cy="{y}" r="7" fill="{col}" {O3}/>' for x, y, col in ((196, 186, CORAL), (214, 200, SUN), (204, 216, LEAF), (184, 210, SKY)))
    scene = (f'<rect x="62" y="48" width="132" height="100" fill="{c}"/>'
             f'<path d="M62 128 Q100 100 130 120 T194 112 V148 H62 Z" fill="{LEAF}"/>'
             f'<circle cx="164" cy="76" r="14" fill="{SUN}"/>')
    if v % 2:
        scene = (f'<rect x="62" y="48" width="132" height="100" fill="{CREAM}"/>'
                 f'<circle cx="128" cy="92" r="24" fill="{SKIN}" {O3}/>'
                 f'<path d="M88 148 Q92 118 128 116 Q164 118 168 148 Z" fill="{VIOLET}" {O3}/>')
    return (shadow(128, 226, 96, 8) +
            f'<path d="M80 226 L118 30 M176 226 L138 30 M128 150 V226" stroke="{NAVY}" stroke-width="14" stroke-linecap="round"/>'
            f'<path d="M80 226 L118 30 M176 226 L138 30 M128 150 V226" stroke="{a}" stroke-width="8" stroke-linecap="round"/>'
            f'<rect x="56" y="42" width="144" height="112" fill="{b}" {O}/>' + scene +
            f'<rect x="62" y="48" width="132" height="100" fill="none" {O3}/>'
            f'<rect x="50" y="152" width="156" height="12" rx="4" fill="{a}" {O3}/>'
            f'<path d="M170 200 Q176 170 208 176 Q238 184 228 210 Q220 226 196 222 Q188 210 178 216 Q166 214 170 200 Z" fill="{IVORY}" {O}/>' + paints)


@motif("falcon", BROWN, RED, SKY)
def m_falcon(a, b, c, v):
    """A falcon with spread wings, the bird that gave a gymnastics club its name, over a red cap's feather."""
    return (sky_extra(v + 2, 40, 40) +
            f'<path d="M128 112 Q96 70 24 72 Q46 92 44 108 Q70 104 84 118 Q60 122 62 138 Q92 128 112 140 Z" fill="{a}" {O}/>'
            f'<path d="M128 112 Q160 70 232 72 Q210 92 212 108 Q186 104 172 118 Q196 122 194 138 Q164 128 144 140 Z" fill="{a}" {O}/>'
            f'<path d="M44 86 Q70 84 96 100 M212 86 Q186 84 160 100" fill="none" stroke="{BROWN_DARK}" stroke-width="4" stroke-linecap="round"/>'
            f'<path d="M112 100 Q128 84 144 100 L150 170 L128 196 L106 170 Z" fill="{IVORY}" {O}/>'
            + "".join(f'<path d="M{x} {y} q4 4 8 0" fill="none" stroke="{BROWN}" stroke-width="3"/>' for x, y in ((116, 130), (132, 130), (124, 148), (116, 164), (132, 164))) +
            f'<path d="M106 170 L96 204 L128 192 L160 204 L150 170 Z" fill="{a}" {O3}/>'
            f'<circle cx="128" cy="88" r="22" fill="{a}" {O}/>'
            f'<path d="M118 96 Q124 108 136 96" fill="{IVORY}" {O3}/>'
            f'<circle cx="122" cy="84" r="4" fill="{NAVY}"/>'
            f'<path d="M108 88 L96 94 L108 98 Z" fill="{SUN}" {O3}/>'
            + (f'<path d="M150 72 Q176 36 200 30 Q190 56 158 80 Z" fill="{b}" {O3}/>' if v % 2 == 0 else ""))


@motif("university", STONE, VIOLET, GOLD)
def m_university(a, b, c, v):
    """The gate of an old university: a pointed arch under an oriel, with a seal and a scholar's gown.

    v 4 and up: the building has two gates side by side, a student entering each with his own book.
    """
    if v >= 4:
        return (sky_extra(v, 40, 40) + shadow(128, 224, 112, 8) +
                f'<rect x="16" y="80" width="224" height="144" fill="{a}" {O}/>'
                f'<path d="M10 84 L44 40 H212 L246 84 Z" fill="{ROOF}" {O}/>'
                f'<rect x="104" y="50" width="48" height="40" rx="4" fill="{STONE_DARK}" {O3}/>'
                f'<circle cx="128" cy="70" r="16" fill="{c}" {O3}/>' + star(128, 70, 8, WHITE, 2) +
                f'<path d="M128 96 V224" stroke="{STONE_DARK}" stroke-width="6"/>'
                + "".join(f'<path d="M{x} 224 V160 Q{x} 124 {x + 28} 118 Q{x + 56} 124 {x + 56} 160 V224 Z" fill="{NAVY_SOFT}" {O}/>' for x in (40, 160)) +
                person(68, 222, 0.55, b, SKIN, BROWN) + person(188, 222, 0.55, LEAF_DARK, SKIN, SUN_DARK) +
                f'<rect x="80" y="172" width="18" height="22" rx="2" fill="{CORAL}" {O3}/><rect x="200" y="172" width="18" height="22" rx="2" fill="{SKY}" {O3}/>')
    return (sky_extra(v, 40, 40) + shadow(128, 224, 112, 8) +
            f'<rect x="24" y="80" width="208" height="144" fill="{a}" {O}/>'
            f'<path d="M18 84 L52 40 H204 L238 84 Z" fill="{ROOF}" {O}/>'
            + "".join(pointed_window(x, 100, 18, 40, SKY) for x in (42, 196)) +
            f'<path d="M92 224 V150 Q92 104 128 96 Q164 104 164 150 V224 Z" fill="{NAVY_SOFT}" {O}/>'
            f'<path d="M98 224 V152 Q98 112 128 104 Q158 112 158 152 V224" fill="none" stroke="{STONE_DARK}" stroke-width="4"/>'
            f'<rect x="104" y="50" width="48" height="40" rx="4" fill="{STONE_DARK}" {O3}/>'
            f'<circle cx="128" cy="70" r="16" fill="{c}" {O3}/>' + star(128, 70, 8, WHITE, 2) +
            person(128, 222, 0.62, b, SKIN, BROWN, BLACK, "down") +
            f'<path d="M36 150 H80 M176 150 H220" stroke="{STONE_DARK}" stroke-width="5"/>'
            + "".join(arch_window(x, 170, 14, 24, SKY) for x in (44, 62, 180, 198)))


@motif("theatre_curtain", RED, GOLD, SKY)
def m_theatre_curtain(a, b, c, v):
    """A theatre stage seen from the stalls: red curtains drawn back, a golden arch and a singer in a spotlight."""
    singer = person(128, 196, 0.9, c if v % 2 == 0 else VIOLET, SKIN, BROWN, None, "out")
    notes = "".join(f'<ellipse cx="{x}" cy="{y}" rx="7" ry="5" fill="{WHITE}" {O3}/><path d="M{x + 6} {y} V{y - 18}" stroke="{NAVY}" stroke-width="3"/>'
                    for x, y in ((84, 92), (172, 80)))
    heads = "".join(f'<circle cx="{x}" cy="{240 - (x % 3) * 2}" r="16" fill="{NAVY_SOFT}"/>' for x in range(14, 256, 30))
    return (f'<rect x="20" y="40" width="216" height="160" fill="{VIOLET_DARK}" {O}/>'
            f'<path d="M112 40 H144 L186 196 H70 Z" fill="{SUN}" fill-opacity="0.4"/>'
            f'<ellipse cx="128" cy="194" rx="58" ry="8" fill="{SUN}" fill-opacity="0.6"/>' + singer + notes +
            f'<rect x="12" y="196" width="232" height="16" fill="{BROWN}" {O}/>'
            f'<path d="M20 40 H92 Q80 90 96 120 Q70 140 44 196 H20 Z" fill="{a}" {O}/>'
            f'<path d="M236 40 H164 Q176 90 160 120 Q186 140 212 196 H236 Z" fill="{a}" {O}/>'
            f'<path d="M96 120 Q80 122 76 130 M160 120 Q176 122 180 130" stroke="{b}" stroke-width="6" stroke-linecap="round" fill="none"/>'
            f'<path d="M12 44 Q128 -4 244 44 V20 H12 Z" fill="{b}" {O}/>'
            f'<path d="M12 44 Q40 64 70 46 Q100 66 128 46 Q156 66 186 46 Q216 64 244 44" fill="{a}" {O3}/>' + heads)


# ======================================================================
# people: rulers, scholars, travellers
# ======================================================================

@motif("ruler_bust", VIOLET, GOLD, RED)
def m_ruler_bust(a, b, c, v):
    """The portrait of a ruler in an oval frame.

    v picks the details: v % 4 the headwear (0 crown, 1 Renaissance cap, 2 hat with
    a feather, 3 laurel wreath), v // 4 % 3 the collar (0 fur, 1 ruff, 2 armour),
    v // 12 % 2 a beard and v // 24 % 2 a crown slipping off the head.
    """
    head_kind, collar, beard, slipping = v % 4, v // 4 % 3, v // 12 % 2, v // 24 % 2
    out = [f'<ellipse cx="128" cy="124" rx="96" ry="112" fill="{b}" {O}/>',
           f'<ellipse cx="128" cy="124" rx="82" ry="98" fill="{IVORY}" {O3}/>',
           '<clipPath id="rbc"><ellipse cx="128" cy="124" rx="82" ry="98"/></clipPath><g clip-path="url(#rbc)">',
           f'<path d="M44 230 Q48 160 128 156 Q208 160 212 230 Z" fill="{a}" {O}/>']
    if collar == 0:
        out.append(f'<path d="M70 176 Q128 150 186 176 L178 196 Q128 174 78 196 Z" fill="{WHITE}" {O3}/>'
                   + "".join(f'<circle cx="{x}" cy="{184 - abs(x - 128) * 0.1:.0f}" r="3" fill="{NAVY}"/>' for x in range(90, 170, 16)))
    elif collar == 1:
        out.append("".join(f'<ellipse cx="{x}" cy="{160 + abs(x - 128) * 0.12:.0f}" rx="12" ry="9" fill="{WHITE}" {O3}/>'
                           for x in range(86, 174, 14)))
    else:
        out.append(f'<path d="M60 230 Q64 176 128 170 Q192 176 196 230 Z" fill="{SILVER}" {O}/>'
                   f'<path d="M96 182 Q128 196 160 182" fill="none" stroke="{GREY_DARK}" stroke-width="4"/>')
    out.append(f'<rect x="116" y="130" width="24" height="30" fill="{SKIN}" {O3}/>')
    out.append(f'<ellipse cx="128" cy="110" rx="32" ry="38" fill="{SKIN}" {O}/>')
    out.append(f'<circle cx="116" cy="106" r="3.5" fill="{NAVY}"/><circle cx="140" cy="106" r="3.5" fill="{NAVY}"/>')
    if beard:
        out.append(f'<path d="M98 114 Q100 160 128 166 Q156 160 158 114 Q150 132 128 132 Q106 132 98 114 Z" fill="{BROWN}" {O3}/>'
                   + (f'<path d="M118 126 Q128 122 138 126" fill="none" stroke="{NAVY}" stroke-width="3" stroke-linecap="round"/>' if slipping else
                      f'<path d="M118 124 Q128 131 138 124" fill="none" stroke="{NAVY}" stroke-width="3" stroke-linecap="round"/>'))
    else:
        out.append(f'<path d="M118 128 Q128 134 138 128" fill="none" stroke="{NAVY}" stroke-width="3" stroke-linecap="round"/>')
    out.append(f'<path d="M96 104 Q94 72 128 72 Q162 72 160 104 Q152 86 128 86 Q104 86 96 104 Z" fill="{BROWN}" {O3}/>')
    if head_kind == 0:
        crown = (f'<path d="M92 82 L88 44 L108 62 L128 36 L148 62 L168 44 L164 82 Z" fill="{GOLD}" {O}/>'
                 + "".join(f'<circle cx="{x}" cy="72" r="5" fill="{col}" {O3}/>' for x, col in ((108, c), (128, SKY), (148, c))))
        out.append(rot(28, 164, 82, tr(16, 8, crown)) if slipping else crown)
    elif head_kind == 1:
        out.append(f'<path d="M88 84 Q84 50 128 48 Q172 50 168 84 Q128 74 88 84 Z" fill="{BLACK}" {O}/>'
                   f'<path d="M90 82 Q128 70 166 82" fill="none" stroke="{c}" stroke-width="5"/>')
    elif head_kind == 2:
        out.append(f'<path d="M78 84 Q128 66 178 84 Q170 92 128 88 Q86 92 78 84 Z M98 80 Q100 50 128 50 Q156 50 158 80 Z" fill="{BLACK}" {O}/>'
                   f'<path d="M150 58 Q186 30 200 44 Q182 48 160 70 Z" fill="{WHITE}" {O3}/>')
    else:
        out.append(laurel(128, 108, 40, LEAF, 4).replace('ry="15"', 'ry="10"'))
    out.append('</g>')
    out.append(f'<ellipse cx="128" cy="124" rx="82" ry="98" fill="none" {O3}/>')
    return "".join(out)


@motif("scholar", BROWN, SKY, GOLD)
def m_scholar(a, b, c, v):
    """An old scholar with a long beard in a long robe; v % 3: 0 holds a book, 1 a scroll, 2 a pair of compasses; v 6 and up: a clay giant stands behind him."""
    held = [f'<rect x="150" y="120" width="46" height="34" rx="4" fill="{CORAL}" {O}/><path d="M173 122 V152" stroke="{NAVY}" stroke-width="3"/>',
            f'<rect x="150" y="118" width="24" height="52" rx="6" fill="{IVORY}" {O}/><rect x="146" y="112" width="32" height="10" rx="5" fill="{SAND}" {O3}/>',
            f'<path d="M172 100 L152 170 M172 100 L196 166" stroke="{NAVY}" stroke-width="6" stroke-linecap="round"/>'
            f'<circle cx="172" cy="100" r="6" fill="{c}" {O3}/>'][v % 3]
    hat = (f'<path d="M98 62 Q98 34 128 32 Q158 34 158 62 Z" fill="{BLACK}" {O}/>'
           f'<rect x="88" y="58" width="80" height="10" rx="5" fill="{BLACK}" {O3}/>') if v % 2 == 0 else \
        f'<path d="M100 64 Q100 40 128 38 Q156 40 156 64 Z" fill="{b}" {O}/>'
    golem = ""
    if v >= 6:  # the clay giant of the legend stands behind him
        golem = (f'<path d="M166 236 V150 Q166 120 200 118 Q234 120 234 150 V236 Z" fill="{BROWN}" {O}/>'
                 f'<rect x="182" y="70" width="40" height="48" rx="12" fill="{BROWN}" {O}/>'
                 f'<circle cx="194" cy="92" r="4" fill="{NAVY}"/><circle cx="210" cy="92" r="4" fill="{NAVY}"/>'
                 f'<path d="M194 106 H210" stroke="{NAVY}" stroke-width="3" stroke-linecap="round"/>'
                 + limb("M230 150 L248 200", BROWN, 14) + f'<path d="M186 236 V200 M214 236 V200" stroke="{BROWN_DARK}" stroke-width="4"/>')
        return (golem + sky_extra(3, 44, 44) + tr(-30, 0, scholar_body(a, b, c, v, held, hat)))
    return sky_extra(v // 3 + 1, 44, 44) + scholar_body(a, b, c, v, held, hat)


def scholar_body(a, b, c, v, held, hat):
    return (shadow(128, 226, 70, 8) +
            f'<path d="M76 226 Q76 130 128 116 Q180 130 180 226 Z" fill="{a}" {O}/>'
            f'<path d="M128 120 V226" stroke="{BROWN_DARK}" stroke-width="4"/>'
            f'<circle cx="128" cy="84" r="26" fill="{SKIN}" {O}/>'
            f'<path d="M104 92 Q104 150 128 160 Q152 150 152 92 Q144 106 128 106 Q112 106 104 92 Z" fill="{WHITE}" {O3}/>'
            f'<circle cx="118" cy="80" r="3" fill="{NAVY}"/><circle cx="138" cy="80" r="3" fill="{NAVY}"/>' + hat +
            f'<path d="M150 140 L166 132" stroke="{NAVY}" stroke-width="12" stroke-linecap="round"/>'
            f'<path d="M150 140 L166 132" stroke="{a}" stroke-width="6" stroke-linecap="round"/>' + held)


@motif("wanderer", BROWN, LEAF, SKY)
def m_wanderer(a, b, c, v):
    """A traveller with a walking stick and a bundle of books on a road winding over hills."""
    return (sky_extra(v + 1, 200, 40) +
            f'<path d="M-10 150 Q60 110 130 140 T266 130 V266 H-10 Z" fill="{LEAF_DARK}" {O}/>'
            f'<path d="M-10 190 Q80 160 150 180 T266 176 V266 H-10 Z" fill="{b}" {O}/>'
            f'<path d="M140 256 Q120 210 170 186 Q210 168 200 150" fill="none" stroke="{SAND}" stroke-width="22" stroke-linecap="round"/>'
            + person(100, 236, 1.05, a, SKIN, GREY, BLACK, "down") +
            f'<path d="M126 130 V236" stroke="{NAVY}" stroke-width="8" stroke-linecap="round"/>'
            f'<path d="M126 130 V236" stroke="{WOOD_C}" stroke-width="4" stroke-linecap="round"/>'
            f'<rect x="60" y="150" width="28" height="34" rx="3" fill="{CORAL}" {O3}/><rect x="62" y="146" width="26" height="8" fill="{SKY}" {O3}/>'
)


@motif("winter_king", GOLD, SKY, WHITE)
def m_winter_king(a, b, c, v):
    """A king's crown lying in the snow under falling snowflakes: a king who reigned only one winter."""
    flakes = "".join(f'<path d="M{x - 7} {y} H{x + 7} M{x} {y - 7} V{y + 7} M{x - 5} {y - 5} L{x + 5} {y + 5} M{x + 5} {y - 5} L{x - 5} {y + 5}" '
                     f'stroke="{c}" stroke-width="3" stroke-linecap="round"/>'
                     for x, y in ((34, 30), (90, 56), (170, 24), (226, 60), (54, 100), (206, 118), (128, 40)))
    footsteps = "".join(f'<ellipse cx="{x}" cy="{y}" rx="7" ry="4" fill="{b}" fill-opacity="0.7"/>' for x, y in ((196, 210), (214, 220), (232, 212), (250, 222)))
    return (flakes +
            f'<path d="M-10 186 Q60 170 128 184 T266 180 V266 H-10 Z" fill="{WHITE}" {O}/>' + footsteps +
            rot(-14 if v % 2 == 0 else 10, 118, 170,
                f'<path d="M70 186 L62 126 L94 152 L118 112 L142 152 L174 126 L166 186 Z" fill="{a}" {O}/>'
                f'<rect x="66" y="180" width="104" height="20" rx="5" fill="{a}" {O}/>'
                + "".join(f'<circle cx="{x}" cy="190" r="5" fill="{CORAL}" {O3}/>' for x in (90, 118, 146))) +
            f'<path d="M40 206 Q70 196 100 208 Q130 214 150 204" fill="none" stroke="{c}" stroke-width="10" stroke-linecap="round"/>')


@motif("paving_crosses", GREY, WHITE, CORAL)
def m_paving_crosses(a, b, c, v):
    """Small white crosses set into the cobblestones of a town square, in memory of the executed."""
    stones = "".join(f'<rect x="{x + (14 if (y // 28) % 2 else 0)}" y="{y}" width="26" height="24" rx="6" fill="{a}" stroke="{NAVY_SOFT}" stroke-width="2.5"/>'
                     for y in range(100, 256, 28) for x in range(-14, 256, 28))
    crosses = "".join(f'<path d="M{x} {y - 10} V{y + 10} M{x - 7} {y - 3} H{x + 7}" stroke="{NAVY}" stroke-width="8" stroke-linecap="round"/>'
                      f'<path d="M{x} {y - 10} V{y + 10} M{x - 7} {y - 3} H{x + 7}" stroke="{b}" stroke-width="4" stroke-linecap="round"/>'
                      for x, y in ((58, 140), (100, 132), (142, 132), (184, 140), (80, 180), (128, 172), (176, 180), (104, 218), (152, 218)))
    flowers = "".join(f'<circle cx="{x}" cy="{y}" r="6" fill="{c}" {O3}/>' for x, y in ((200, 214), (212, 224), (190, 226))) if v % 2 == 0 else ""
    return (f'<rect x="0" y="96" width="256" height="160" fill="{GREY_DARK}"/>' + stones +
            f'<path d="M0 96 H256" {O}/>' +
            f'<path d="M20 96 V40 L44 16 L68 40 V96 Z M188 96 V30 L210 6 L232 30 V96 Z" fill="{NAVY_SOFT}" {O}/>'
            f'<rect x="68" y="54" width="120" height="42" fill="{STONE}" {O}/>'
            + "".join(pointed_window(x, 62, 12, 26, SKY) for x in (86, 122, 158)) + crosses + flowers)


@motif("law_book", RED, GOLD, CREAM)
def m_law_book(a, b, c, v):
    """A heavy bound book of laws with metal corners and clasps, a crown resting on top."""
    return (shadow(128, 222, 100, 8) +
            f'<path d="M36 132 L196 110 L226 180 L66 206 Z" fill="{c}" {O}/>'
            f'<path d="M36 132 L66 206 V218 L36 144 Z" fill="{a}" {O}/>'
            f'<path d="M66 206 L226 180 V192 L66 218 Z" fill="{a}" {O}/>'
            f'<path d="M36 132 L196 110 L226 180 L66 206 Z" fill="{a}" {O}/>'
            f'<path d="M72 136 L184 120 L204 170 L92 188 Z" fill="none" stroke="{b}" stroke-width="4"/>'
            + "".join(f'<circle cx="{x}" cy="{y}" r="7" fill="{b}" {O3}/>' for x, y in ((44, 134), (196, 114), (220, 178), (68, 202))) +
            tr(60, 36, f'<path d="M40 90 L34 46 L56 66 L72 38 L88 66 L110 46 L104 90 Z" fill="{b}" {O}/>'
                       f'<rect x="38" y="86" width="68" height="14" rx="4" fill="{b}" {O3}/>', 0.9)
            + ("" if v % 2 else sparkle(214, 70, 12)))


@motif("fallen_hat", BLACK, RED, SILVER)
def m_fallen_hat(a, b, c, v):
    """A general's plumed hat and his sword lying on the floor of a dark room, a candle knocked over."""
    return (f'<rect x="0" y="0" width="256" height="180" fill="{NIGHT}" fill-opacity="0.55"/>'
            f'<rect x="176" y="26" width="50" height="80" fill="{SKY_DARK}" {O3}/><path d="M201 26 V106 M176 66 H226" stroke="{NAVY}" stroke-width="4"/>'
            f'<path d="M0 180 H256 V256 H0 Z" fill="{BROWN}" {O}/>'
            + "".join(f'<path d="M{x} 180 L{x - 40} 256" stroke="{BROWN_DARK}" stroke-width="3"/>' for x in range(40, 300, 50)) +
            rot(-12, 160, 210, f'<rect x="70" y="204" width="170" height="9" rx="3" fill="{c}" {O3}/>'
                               f'<rect x="62" y="196" width="10" height="26" rx="3" fill="{GOLD}" {O3}/><rect x="40" y="204" width="24" height="10" rx="3" fill="{BROWN_DARK}" {O3}/>') +
            f'<path d="M40 190 Q50 150 96 150 Q140 150 146 188 Z" fill="{a}" {O}/>'
            f'<path d="M22 192 Q96 172 166 194 Q96 206 22 192 Z" fill="{a}" {O}/>'
            f'<path d="M98 152 Q130 110 170 120 Q150 130 138 160 Z" fill="{b}" {O3}/>'
            f'<path d="M110 152 Q150 122 186 138 Q160 142 146 166 Z" fill="{WHITE}" {O3}/>'
            + rot(80 if v % 2 == 0 else -80, 210, 216, f'<rect x="200" y="186" width="18" height="40" rx="4" fill="{CREAM}" {O3}/>'))


@motif("town_fire", ROOF, CORAL, SUN)
def m_town_fire(a, b, c, v):
    """Steep town roofs under a castle on a hill, with tall flames and smoke in the night sky."""
    smoke = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{GREY_DARK}" fill-opacity="0.7"/>' for x, y, r in ((80, 40, 22), (110, 26, 18), (160, 34, 24), (190, 18, 16)))
    houses = "".join(f'<rect x="{x}" y="{y}" width="38" height="{230 - y}" fill="{CREAM}" {O}/>'
                     f'<path d="M{x - 4} {y + 2} L{x + 19} {y - 30} L{x + 42} {y + 2} Z" fill="{a}" {O}/>'
                     f'<rect x="{x + 12}" y="{y + 14}" width="14" height="16" fill="{SUN}" {O3}/>'
                     for x, y in ((10, 170), (54, 160), (98, 176), (142, 164), (186, 172), (228, 168)))
    return (f'<rect width="256" height="256" fill="{NIGHT}" fill-opacity="0.7"/>' + smoke +
            f'<path d="M120 110 Q180 70 266 96 V160 H120 Z" fill="{NAVY_SOFT}" {O}/>'
            f'<rect x="170" y="66" width="60" height="34" fill="{STONE}" {O3}/><path d="M184 66 L196 40 L208 66 Z" fill="{NAVY_SOFT}" {O3}/>'
            + flame(70, 168, 100, b, c) + flame(150, 166, 120, CORAL_DARK, c) + flame(208, 170, 80, b, c) + houses)


@motif("halberd_guard", SILVER, RED, GOLD)
def m_halberd_guard(a, b, c, v):
    """Townsmen with halberds and a banner standing in the gate of their town."""
    halberd = lambda x: (f'<path d="M{x} 232 V40" stroke="{NAVY}" stroke-width="9" stroke-linecap="round"/>'
                         f'<path d="M{x} 232 V40" stroke="{BROWN}" stroke-width="4" stroke-linecap="round"/>'
                         f'<path d="M{x} 56 L{x + 24} 48 Q{x + 30} 64 {x + 24} 78 L{x} 70 Z" fill="{a}" {O3}/>'
                         f'<path d="M{x - 5} 44 L{x} 20 L{x + 5} 44 Z" fill="{a}" {O3}/>')
    return (f'<path d="M0 256 V30 H256 V256 H206 V120 Q128 40 50 120 V256 Z" fill="{STONE}" {O}/>'
            + battlements(0, 30, 256, 14, 9) + halberd(82) + halberd(170) +
            person(96, 234, 1.0, b, SKIN, BROWN, None, "down") + person(156, 234, 1.0, SKY, SKIN, BROWN_DARK, None, "down") +
            f'<path d="M128 220 V70" stroke="{NAVY}" stroke-width="8" stroke-linecap="round"/>'
            f'<path d="M132 74 H186 L176 92 L186 110 H132 Z" fill="{c if v % 2 == 0 else WHITE}" {O3}/>')


@motif("morion", SILVER, RED, GOLD)
def m_morion(a, b, c, v):
    """A soldier's crested helmet with upturned brim, a breastplate and a pike behind."""
    return (f'<path d="M196 240 L226 20" stroke="{NAVY}" stroke-width="9" stroke-linecap="round"/>'
            f'<path d="M196 240 L226 20" stroke="{BROWN}" stroke-width="4" stroke-linecap="round"/>'
            f'<path d="M220 40 L228 8 L236 42 Z" fill="{a}" {O3}/>' + shadow(128, 230, 80, 8) +
            f'<path d="M70 236 Q66 170 128 160 Q190 170 186 236 Z" fill="{a}" {O}/>'
            f'<path d="M128 166 V236" stroke="{GREY_DARK}" stroke-width="5"/>'
            + "".join(f'<circle cx="{x}" cy="{y}" r="4" fill="{GREY_DARK}"/>' for x, y in ((96, 190), (160, 190), (96, 214), (160, 214))) +
            f'<circle cx="128" cy="130" r="26" fill="{SKIN}" {O}/>'
            f'<circle cx="118" cy="128" r="3" fill="{NAVY}"/><circle cx="138" cy="128" r="3" fill="{NAVY}"/>'
            f'<path d="M114 142 Q128 150 142 142" fill="none" stroke="{BROWN_DARK}" stroke-width="5" stroke-linecap="round"/>'
            f'<path d="M56 108 Q80 118 90 104 Q94 70 128 64 Q162 70 166 104 Q176 118 200 108 Q190 124 128 122 Q66 124 56 108 Z" fill="{a}" {O}/>'
            f'<path d="M96 96 Q110 40 128 36 Q146 40 160 96" fill="{a}" {O}/>'
            f'<path d="M128 38 Q116 60 118 96 M128 38 Q140 60 138 96" fill="none" stroke="{GREY_DARK}" stroke-width="3"/>'
            + (f'<path d="M128 36 Q150 10 176 20 Q156 26 140 44 Z" fill="{b}" {O3}/>' if v % 2 == 0 else ""))


# ======================================================================
# science
# ======================================================================

@motif("quadrant", GOLD, NIGHT, WHITE)
def m_quadrant(a, b, c, v):
    """A big brass quadrant for measuring the stars, under a starry sky."""
    stars = "".join(star(x, y, r, c, 0) for x, y, r in ((40, 40, 8), (90, 26, 6), (210, 34, 9), (236, 90, 6), (60, 96, 5), (170, 60, 5)))
    ticks = "".join(f'<path d="M{60 + 150 * math.cos(t):.1f} {210 - 150 * math.sin(t):.1f} L{60 + 138 * math.cos(t):.1f} {210 - 138 * math.sin(t):.1f}" '
                    f'stroke="{NAVY}" stroke-width="3"/>' for t in [k * math.pi / 36 for k in range(1, 18)])
    ang = math.radians(38 + 8 * (v % 3))
    return (f'<rect width="256" height="256" fill="{b}" fill-opacity="0.75"/>' + stars +
            f'<path d="M60 210 L210 210 A150 150 0 0 0 60 60 Z" fill="{a}" fill-opacity="0.35" {O}/>'
            f'<path d="M60 210 L210 210 A150 150 0 0 0 60 60" fill="none" stroke="{NAVY}" stroke-width="14"/>'
            f'<path d="M60 210 L210 210 A150 150 0 0 0 60 60 Z" fill="none" stroke="{a}" stroke-width="8"/>' + ticks +
            f'<path d="M60 210 L{60 + 170 * math.cos(ang):.1f} {210 - 170 * math.sin(ang):.1f}" stroke="{NAVY}" stroke-width="8" stroke-linecap="round"/>'
            f'<path d="M60 210 L{60 + 170 * math.cos(ang):.1f} {210 - 170 * math.sin(ang):.1f}" stroke="{SILVER}" stroke-width="3" stroke-linecap="round"/>'
            f'<circle cx="60" cy="210" r="12" fill="{a}" {O}/>' + star(60 + 190 * math.cos(ang), 210 - 190 * math.sin(ang), 12, SUN, 3))


@motif("orbit", SUN, SKY, VIOLET)
def m_orbit(a, b, c, v):
    """The Sun with a planet going round it on a long oval path."""
    rays = "".join(f'<path d="M{110 + 34 * math.cos(t):.1f} {128 + 34 * math.sin(t):.1f} L{110 + 46 * math.cos(t):.1f} {128 + 46 * math.sin(t):.1f}" '
                   f'stroke="{SUN_DARK}" stroke-width="6" stroke-linecap="round"/>' for t in [k * math.pi / 6 for k in range(12)])
    t = math.radians(200 + 60 * (v % 3))
    px, py = 128 + 104 * math.cos(t), 128 + 58 * math.sin(t)
    return (f'<circle cx="128" cy="128" r="118" fill="{NIGHT}" fill-opacity="0.85"/>'
            + "".join(star(x, y, 5, WHITE, 0) for x, y in ((50, 60), (200, 50), (210, 200), (60, 196), (128, 30))) +
            f'<ellipse cx="128" cy="128" rx="104" ry="58" fill="none" stroke="{WHITE}" stroke-width="4" stroke-dasharray="10 7"/>'
            + rays + f'<circle cx="110" cy="128" r="28" fill="{a}" {O}/>'
            f'<circle cx="{px:.1f}" cy="{py:.1f}" r="16" fill="{b}" {O}/>'
            f'<path d="M{px - 10:.1f} {py - 4:.1f} q10 -6 20 2" fill="none" stroke="{LEAF}" stroke-width="5" stroke-linecap="round"/>'
            f'<circle cx="{128 + 60 * math.cos(t + 2.4):.1f}" cy="{128 + 32 * math.sin(t + 2.4):.1f}" r="9" fill="{c}" {O3}/>')


@motif("anatomy", CREAM, SKY, CORAL)
def m_anatomy(a, b, c, v):
    """A doctor showing onlookers on tiered benches the body's insides on a big chart."""
    rows = "".join(f'<path d="M{-10 + r * 4} {170 + r * 26} Q128 {130 + r * 26} {266 - r * 4} {170 + r * 26}" fill="none" stroke="{BROWN}" stroke-width="14"/>'
                   f'<path d="M{-10 + r * 4} {170 + r * 26} Q128 {130 + r * 26} {266 - r * 4} {170 + r * 26}" fill="none" stroke="{WOOD_C}" stroke-width="8"/>'
                   for r in range(3))
    heads = "".join(f'<circle cx="{x}" cy="{y}" r="10" fill="{col}" {O3}/>'
                    for x, y, col in ((30, 152, SKIN), (62, 140, SKIN_DARK), (194, 140, SKIN), (226, 152, SKIN_DARK), (44, 184, SKIN), (212, 184, SKIN)))
    chart = (f'<rect x="84" y="24" width="88" height="112" rx="4" fill="{a}" {O}/>'
             f'<circle cx="128" cy="46" r="12" fill="none" stroke="{NAVY}" stroke-width="3"/>'
             f'<path d="M128 58 V110 M106 70 H150 M128 110 L112 130 M128 110 L144 130 M106 70 L98 96 M150 70 L158 96" stroke="{NAVY}" stroke-width="3" fill="none"/>'
             f'<path d="M128 72 c-8 -6 -16 4 -8 12 l8 8 l8 -8 c8 -8 0 -18 -8 -12 Z" fill="{c}" {O3}/>'
             f'<path d="M116 98 q12 8 24 0" fill="none" stroke="{b}" stroke-width="4"/>')
    return (chart + rows + heads + person(190 if v % 2 == 0 else 66, 226, 0.8, BLACK, SKIN, GREY, None, "wave"))


@motif("curiosity_cabinet", BROWN, SKY, GOLD)
def m_curiosity_cabinet(a, b, c, v):
    """A collector's cabinet of curiosities: shelves with a shell, a globe, a clock, a crystal and a painting."""
    return (f'<rect x="30" y="20" width="196" height="210" rx="6" fill="{a}" {O}/>'
            f'<rect x="42" y="32" width="172" height="186" fill="{IVORY}" {O3}/>'
            + "".join(f'<rect x="38" y="{y}" width="180" height="10" fill="{BROWN_DARK}" {O3}/>' for y in (90, 150)) +
            f'<rect x="54" y="40" width="56" height="46" fill="{b}" {O3}/><path d="M54 80 L76 60 L92 72 L110 58 V86 H54 Z" fill="{LEAF}"/>'
            f'<rect x="54" y="40" width="56" height="46" fill="none" stroke="{c}" stroke-width="5"/>'
            f'<circle cx="170" cy="62" r="24" fill="{b}" {O}/><path d="M154 54 q10 -8 18 2 q8 10 18 2 M150 70 q12 6 22 -2" fill="none" stroke="{LEAF}" stroke-width="5" stroke-linecap="round"/>'
            f'<path d="M170 86 V90" stroke="{NAVY}" stroke-width="6"/>'
            f'<path d="M56 146 Q56 108 88 112 Q112 118 104 146 Z" fill="{CORAL}" {O}/>'
            + "".join(f'<path d="M{62 + k * 9} 144 Q{70 + k * 6} 124 {84} 116" fill="none" stroke="{NAVY}" stroke-width="2.5"/>' for k in range(4)) +
            f'<circle cx="164" cy="122" r="22" fill="{c}" {O}/><circle cx="164" cy="122" r="15" fill="{WHITE}" {O3}/>'
            f'<path d="M164 122 V112 M164 122 L172 126" stroke="{NAVY}" stroke-width="3" stroke-linecap="round"/>'
            f'<path d="M66 210 L80 166 L96 210 Z M90 210 L104 176 L116 210 Z" fill="{VIOLET}" {O3}/>'
            f'<path d="M146 210 Q146 176 176 172 Q206 176 206 210 Z" fill="{LEAF}" {O3}/>'
            + ("" if v % 2 else sparkle(98, 172, 8)))


# ======================================================================
# inventions, machines and travel
# ======================================================================

@motif("steam_locomotive", LEAF, RED, GREY)
def m_steam_locomotive(a, b, c, v):
    """An early steam locomotive with a tall funnel, puffing white steam, on rails."""
    steam = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{WHITE}" {O3}/>' for x, y, r in ((66, 52, 16), (90, 34, 20), (124, 22, 16), (156, 16, 12)))
    wagon = ""
    if v % 2:
        wagon = (f'<rect x="196" y="130" width="66" height="56" rx="4" fill="{SKY}" {O}/>'
                 + "".join(f'<rect x="{x}" y="140" width="16" height="18" rx="3" fill="{IVORY}" {O3}/>' for x in (204, 228)) +
                 wheel(216, 196, 14, GREY, 6))
    return (steam + rails(214) + wagon +
            f'<path d="M56 94 L50 70 H82 L76 94 Z" fill="{BLACK}" {O}/>'
            f'<rect x="40" y="92" width="110" height="60" rx="28" fill="{a}" {O}/>'
            f'<circle cx="40" cy="122" r="24" fill="{LEAF_DARK}" {O}/><circle cx="40" cy="122" r="8" fill="{SUN}" {O3}/>'
            f'<rect x="136" y="72" width="60" height="80" rx="4" fill="{b}" {O}/>'
            f'<rect x="130" y="64" width="72" height="14" rx="4" fill="{BLACK}" {O3}/>'
            f'<rect x="148" y="86" width="34" height="28" rx="3" fill="{SKY}" {O3}/>'
            f'<rect x="30" y="150" width="170" height="16" fill="{BLACK}" {O3}/>'
            f'<path d="M22 170 L36 150 H46 L40 170 Z" fill="{c}" {O3}/>'
            + wheel(74, 184, 22, c, 8) + wheel(160, 180, 30, c, 10) +
            f'<path d="M74 184 H160" stroke="{NAVY}" stroke-width="7" stroke-linecap="round"/>'
            f'<path d="M74 184 H160" stroke="{SILVER}" stroke-width="3" stroke-linecap="round"/>')


@motif("horse_railway", BROWN, SKY, SUN)
def m_horse_railway(a, b, c, v):
    """A horse pulling a car along iron rails, a railway before steam.

    v // 4 picks the car: 0 a coach like a stagecoach, 1 a goods wagon of barrels,
    2 a small open city tram with passengers; v % 4 the detail in the sky.
    """
    kind = v // 4 % 3
    if kind == 0:
        car = (f'<rect x="120" y="92" width="124" height="84" rx="12" fill="{b}" {O}/>'
               f'<rect x="112" y="84" width="140" height="14" rx="6" fill="{c}" {O3}/>'
               + "".join(f'<rect x="{x}" y="106" width="28" height="32" rx="4" fill="{IVORY}" {O3}/>' for x in (134, 170, 206)) +
               f'<path d="M128 154 H236" stroke="{c}" stroke-width="5"/>')
    elif kind == 1:
        car = (f'<rect x="116" y="150" width="132" height="28" rx="4" fill="{WOOD_C}" {O}/>'
               + "".join(f'<rect x="{x}" y="{y}" width="34" height="40" rx="10" fill="{BROWN}" {O3}/>'
                         f'<path d="M{x} {y + 12} H{x + 34} M{x} {y + 28} H{x + 34}" stroke="{NAVY}" stroke-width="3"/>'
                         for x, y in ((122, 112), (160, 112), (198, 112), (141, 74), (179, 74))) +
               "")
    else:
        car = (f'<rect x="116" y="74" width="132" height="12" rx="5" fill="{c}" {O3}/>'
               f'<path d="M124 86 V150 M240 86 V150 M182 86 V150" stroke="{NAVY}" stroke-width="5"/>'
               + "".join(person(x, 150, 0.45, col, SKIN, BROWN, BLACK if x == 160 else None) for x, col in ((140, CORAL), (160, VIOLET), (204, LEAF_DARK), (224, SKY_DARK))) +
               f'<rect x="116" y="146" width="132" height="32" rx="4" fill="{b}" {O}/>')
    hills = (f'<path d="M-10 200 Q60 150 128 176 T266 160 V216 H-10 Z" fill="{LEAF}" {O}/>' if kind == 1 else "")
    street = ("".join(f'<rect x="{x}" y="40" width="40" height="{60 + (x % 3) * 14}" fill="{CREAM}" {O3}/>'
                      f'<path d="M{x - 2} 42 L{x + 20} 24 L{x + 42} 42 Z" fill="{ROOF}" {O3}/>' for x in (10, 70, 200)) if kind == 2 else "")
    return (sky_extra(v % 4 + 1, 220, 40) + hills + street + rails(216) + car +
            wheel(150, 194, 20, a, 8) + wheel(216, 194, 20, a, 8) +
            f'<path d="M94 150 L122 156" stroke="{NAVY}" stroke-width="5"/>'
            + horse(60, 214, 0.72, a if kind != 2 else GREY, BROWN_DARK, -1))


@motif("paddle_steamer", WHITE, RED, SEA)
def m_paddle_steamer(a, b, c, v):
    """A river paddle steamer with a tall funnel and a big paddle wheel, smoke trailing."""
    smoke = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{GREY}" fill-opacity="0.8"/>' for x, y, r in ((150, 40, 14), (174, 28, 18), (204, 22, 14)))
    flagc = (f'<path d="M60 110 V66" stroke="{NAVY}" stroke-width="4"/>'
             f'<path d="M60 68 H92 V80 H60 Z" fill="{WHITE}" {O3}/><path d="M60 80 H92 V92 H60 Z" fill="{RED}" {O3}/>') if v % 2 == 0 else ""
    return (smoke + flagc +
            f'<path d="M132 128 L138 56 H160 L166 128 Z" fill="{b}" {O}/>'
            f'<rect x="136" y="52" width="26" height="10" fill="{BLACK}" {O3}/>'
            f'<rect x="70" y="110" width="130" height="30" rx="4" fill="{a}" {O}/>'
            + "".join(f'<rect x="{x}" y="118" width="14" height="14" rx="7" fill="{SKY}" {O3}/>' for x in (84, 106, 178)) +
            f'<path d="M20 140 H236 L216 184 H46 Z" fill="{a}" {O}/>'
            f'<path d="M30 156 H228" stroke="{b}" stroke-width="8"/>'
            f'<path d="M112 150 A36 36 0 0 1 184 150 Z" fill="{b}" {O}/>'
            + "".join(f'<path d="M148 150 L{148 + 34 * math.cos(t):.1f} {150 - 34 * math.sin(t):.1f}" stroke="{NAVY}" stroke-width="3"/>'
                      for t in [k * math.pi / 6 for k in range(1, 6)]) +
            water(c, 184))


@motif("propeller", GOLD, SEA, WHITE)
def m_propeller(a, b, c, v):
    """A ship's screw propeller turning under water, with bubbles and the stern of a ship above."""
    blades = "".join(rot(k * 120 + 20 * (v % 3), 128, 150,
                         f'<path d="M128 150 Q104 108 122 74 Q152 86 146 130 Z" fill="{a}" {O}/>') for k in range(3))
    bubbles = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{c}" fill-opacity="0.8" stroke="{NAVY}" stroke-width="2"/>'
                      for x, y, r in ((40, 120, 8), (56, 90, 5), (210, 100, 7), (226, 140, 5), (196, 210, 6), (60, 200, 7)))
    return (f'<rect x="0" y="40" width="256" height="216" fill="{b}" fill-opacity="0.7"/>'
            f'<path d="M0 40 Q32 30 64 40 T128 40 T192 40 T256 40" fill="none" stroke="{NAVY}" stroke-width="4"/>'
            f'<path d="M140 0 H256 V96 Q200 110 160 90 Z" fill="{BROWN}" {O}/>'
            f'<path d="M128 150 L190 110" stroke="{NAVY}" stroke-width="14" stroke-linecap="round"/>'
            f'<path d="M128 150 L190 110" stroke="{GREY}" stroke-width="8" stroke-linecap="round"/>'
            + bubbles + blades + f'<circle cx="128" cy="150" r="14" fill="{GOLD_DARK}" {O}/>')


@motif("lightning_rod", SKY, SUN, GREY)
def m_lightning_rod(a, b, c, v):
    """A tall pole with iron points on top catching a lightning bolt from a dark cloud, beside a village church."""
    points = "".join(f'<path d="M{128 + d} 88 L{128 + d * 1.4} 70" stroke="{NAVY}" stroke-width="4" stroke-linecap="round"/>'
                     for d in (-16, -8, 0, 8, 16))
    return (f'<path d="M70 54 Q70 24 104 28 Q118 6 148 16 Q176 4 194 28 Q224 28 222 56 Z" fill="{NAVY_SOFT}" {O}/>'
            f'<path d="M150 56 L136 82 H148 L132 100" fill="none" stroke="{b}" stroke-width="7" stroke-linejoin="round" stroke-linecap="round"/>'
            + grass(LEAF, 208) +
            f'<rect x="124" y="88" width="8" height="122" fill="{c}" {O3}/>' + points +
            f'<rect x="110" y="110" width="36" height="12" rx="3" fill="{BROWN}" {O3}/>'
            f'<rect x="104" y="150" width="48" height="12" rx="3" fill="{BROWN}" {O3}/>'
            f'<path d="M128 210 Q150 228 176 226" fill="none" stroke="{NAVY}" stroke-width="3"/>'
            f'<rect x="{24 if v % 2 == 0 else 176}" y="150" width="56" height="60" fill="{CREAM}" {O}/>'
            f'<path d="M{18 if v % 2 == 0 else 170} 152 L{52 if v % 2 == 0 else 204} 118 L{86 if v % 2 == 0 else 238} 152 Z" fill="{ROOF}" {O}/>'
            f'<rect x="{44 if v % 2 == 0 else 196}" y="180" width="16" height="30" rx="6" fill="{BROWN}" {O3}/>')


@motif("pea_plant", LEAF, VIOLET, WHITE)
def m_pea_plant(a, b, c, v):
    """Pea plants in a monastery garden: one with purple and one with white flowers, and opened pods of peas."""
    def plant(x, flower):
        return (f'<path d="M{x} 210 Q{x - 14} 160 {x} 120 Q{x + 14} 80 {x} 40" fill="none" stroke="{NAVY}" stroke-width="9" stroke-linecap="round"/>'
                f'<path d="M{x} 210 Q{x - 14} 160 {x} 120 Q{x + 14} 80 {x} 40" fill="none" stroke="{a}" stroke-width="4" stroke-linecap="round"/>'
                + "".join(f'<ellipse cx="{x + dx}" cy="{y}" rx="16" ry="9" fill="{a}" {O3} transform="rotate({dx} {x + dx} {y})"/>'
                          for dx, y in ((-20, 170), (20, 140), (-18, 100), (18, 70)))
                + "".join(f'<path d="M{x + dx} {y} q-10 -14 0 -20 q10 6 0 20 Z" fill="{flower}" {O3}/>'
                          f'<circle cx="{x + dx}" cy="{y - 4}" r="6" fill="{flower}" {O3}/>' for dx, y in ((12, 52), (-12, 126))))
    pod = lambda x, y: (f'<path d="M{x - 34} {y} Q{x} {y - 22} {x + 34} {y} Q{x} {y + 14} {x - 34} {y} Z" fill="{LEAF_DARK}" {O}/>'
                        + "".join(f'<circle cx="{x + d}" cy="{y - 3}" r="6" fill="{SUN if (d == 12 and v % 2) else LEAF}" {O3}/>'
                                  for d in (-18, -6, 6, 18)))
    return (grass(BROWN, 210) + plant(70, b) + plant(186, c) + pod(128, 226))


@motif("tram", SUN, CORAL, GREY)
def m_tram(a, b, c, v):
    """An early electric tram with its trolley pole touching the overhead wire."""
    wins = "".join(f'<rect x="{x}" y="100" width="26" height="30" rx="4" fill="{SKY}" {O3}/>' for x in range(50, 210, 34))
    return (f'<path d="M0 40 H256" stroke="{NAVY}" stroke-width="3"/>'
            f'<path d="M150 84 L178 42" stroke="{NAVY}" stroke-width="5" stroke-linecap="round"/>'
            f'<circle cx="178" cy="42" r="5" fill="{SUN}" {O3}/>' + sparkle(186, 34, 9, SUN) + rails(212) +
            f'<rect x="30" y="84" width="196" height="16" rx="8" fill="{b}" {O}/>'
            f'<rect x="36" y="92" width="184" height="94" rx="10" fill="{a}" {O}/>' + wins +
            f'<path d="M36 146 H220" stroke="{b}" stroke-width="10"/>'
            f'<rect x="36" y="180" width="184" height="12" fill="{c}" {O3}/>'
            f'<circle cx="{44 if v % 2 == 0 else 212}" cy="164" r="6" fill="{WHITE}" {O3}/>'
            + wheel(82, 198, 14, c, 6) + wheel(174, 198, 14, c, 6))


@motif("arc_lamp", GREY, SUN, NIGHT)
def m_arc_lamp(a, b, c, v):
    """A tall street lamp on a cast-iron post, shining bright at night over the cobbles."""
    glow = "".join(f'<circle cx="128" cy="66" r="{r}" fill="{b}" fill-opacity="{o}"/>' for r, o in ((70, 0.15), (48, 0.25), (30, 0.4)))
    return (f'<rect width="256" height="256" fill="{c}" fill-opacity="0.7"/>'
            + "".join(star(x, y, 5, WHITE, 0) for x, y in ((30, 30), (220, 40), (200, 110), (44, 120))) + glow +
            f'<path d="M110 228 H146 L138 206 V100 H118 V206 Z" fill="{a}" {O}/>'
            f'<path d="M118 140 H138 M118 180 H138" stroke="{NAVY}" stroke-width="3"/>'
            f'<path d="M104 100 H152 L140 88 H116 Z" fill="{a}" {O3}/>'
            f'<ellipse cx="128" cy="66" rx="22" ry="26" fill="{WHITE}" {O}/>'
            f'<circle cx="128" cy="66" r="9" fill="{b}"/>'
            f'<path d="M112 42 H144 L136 30 H120 Z" fill="{a}" {O3}/>'
            + "".join(f'<path d="M{x} 238 q10 -8 20 0" fill="none" stroke="{GREY}" stroke-width="4"/>' for x in range(0, 256, 28)))


@motif("veteran_car", RED, BLACK, SUN)
def m_veteran_car(a, b, c, v):
    """A very early motor car like a coach without horses: high seat, big spoked wheels, a brass lamp."""
    return (sky_extra(v + 2, 40, 40) + shadow(128, 222, 104, 8) +
            f'<path d="M50 170 V130 Q50 118 62 118 H176 Q190 118 196 134 L210 170 Z" fill="{a}" {O}/>'
            f'<path d="M64 118 V84 Q64 76 72 76 H132 V118" fill="{b}" {O}/>'
            f'<path d="M70 118 Q70 96 100 96 Q124 96 124 118" fill="{BROWN}" {O3}/>'
            f'<path d="M160 118 L176 86 L188 88" fill="none" stroke="{NAVY}" stroke-width="6" stroke-linecap="round"/>'
            f'<circle cx="188" cy="88" r="10" fill="none" stroke="{NAVY}" stroke-width="4"/>'
            f'<rect x="200" y="134" width="18" height="16" rx="4" fill="{c}" {O3}/>'
            + wheel(82, 184, 32, b, 12) + wheel(186, 190, 26, b, 10))


@motif("penny_farthing", BLACK, CORAL, SKY)
def m_penny_farthing(a, b, c, v):
    """A high-wheeled bicycle: a huge front wheel and a tiny back one, ridden by a man in a cap."""
    rider = (f'<path d="M112 70 L118 110 L136 128" fill="none" stroke="{NAVY}" stroke-width="12" stroke-linecap="round"/>'
             f'<path d="M112 70 L118 110 L136 128" fill="none" stroke="{b}" stroke-width="6" stroke-linecap="round"/>'
             f'<path d="M98 34 L110 76" stroke="{NAVY}" stroke-width="22" stroke-linecap="round"/>'
             f'<path d="M98 34 L110 76" stroke="{b}" stroke-width="16" stroke-linecap="round"/>'
             f'<circle cx="96" cy="20" r="14" fill="{SKIN}" {O}/>'
             f'<path d="M82 14 Q96 0 110 14 Z" fill="{c}" {O3}/>'
             f'<path d="M104 46 L130 58" stroke="{NAVY}" stroke-width="8" stroke-linecap="round"/>') if v % 2 == 0 else ""
    return (shadow(128, 228, 110, 8) +
            f'<path d="M132 60 Q80 60 58 180" fill="none" stroke="{NAVY}" stroke-width="9" stroke-linecap="round"/>'
            f'<path d="M132 60 Q80 60 58 180" fill="none" stroke="{a}" stroke-width="4" stroke-linecap="round"/>'
            + wheel(150, 148, 78, a, 16, GREY) + wheel(52, 206, 20, a, 8, GREY) +
            f'<path d="M130 62 L150 148" stroke="{NAVY}" stroke-width="6"/>'
            f'<path d="M116 64 H148" stroke="{NAVY}" stroke-width="6" stroke-linecap="round"/>' + rider)


@motif("sugar_beet", WHITE, LEAF, SUN)
def m_sugar_beet(a, b, c, v):
    """A big white sugar beet with its leaves, and sugar in cubes and a bowl beside it."""
    cubes = "".join(f'<rect x="{x}" y="{y}" width="28" height="28" rx="3" fill="{WHITE}" {O3}/>'
                    f'<path d="M{x + 4} {y + 4} h10" stroke="{SKY}" stroke-width="2" stroke-opacity="0.6"/>' for x, y in ((168, 186), (198, 186), (182, 158)))
    leaves = "".join(rot(ang, 96, 96, f'<path d="M96 96 Q70 50 96 14 Q122 50 96 96 Z" fill="{b}" {O}/>'
                                      f'<path d="M96 92 V26" stroke="{LEAF_DARK}" stroke-width="3"/>') for ang in (-40, -12, 16, 44))
    return (shadow(128, 226, 100, 8) + leaves +
            f'<path d="M62 104 Q96 86 130 104 Q140 150 100 226 Q92 232 88 220 Q56 150 62 104 Z" fill="{a}" {O}/>'
            + "".join(f'<path d="M{x} {y} q8 4 16 0" fill="none" stroke="{SAND}" stroke-width="3"/>' for x, y in ((74, 130), (86, 160), (84, 190))) +
            (cubes if v % 2 == 0 else f'<path d="M156 180 H236 Q232 224 196 226 Q160 224 156 180 Z" fill="{SKY}" {O}/>'
                                      f'<path d="M162 180 Q196 160 230 180 Z" fill="{WHITE}" {O3}/>'))


@motif("glass_goblet", SKY, VIOLET, GOLD)
def m_glass_goblet(a, b, c, v):
    """A cut-glass goblet and a vase, glittering, the craft of glassmakers."""
    goblet = (f'<path d="M68 40 H140 Q144 104 112 116 V172 Q112 180 132 186 V196 H76 V186 Q96 180 96 172 V116 Q64 104 68 40 Z" '
              f'fill="{a}" fill-opacity="0.75" {O}/>'
              + "".join(f'<path d="M{x} 46 L{x + 10} 100" stroke="{WHITE}" stroke-width="3" stroke-opacity="0.8"/>' for x in (80, 100, 120)) +
              f'<path d="M70 70 H138" stroke="{c}" stroke-width="5"/>')
    vase = (f'<path d="M170 80 H214 Q206 110 222 150 Q230 190 192 204 Q154 190 162 150 Q178 110 170 80 Z" fill="{b}" fill-opacity="0.8" {O}/>'
            + "".join(f'<path d="M{x} 130 L{x + 12} 146 L{x} 162 L{x - 12} 146 Z" fill="none" stroke="{WHITE}" stroke-width="3"/>' for x in (184, 204)))
    return (shadow(128, 206, 100, 8) + goblet + vase + sparkle(150, 60, 12) + sparkle(54, 140, 9) +
            (sparkle(220, 60, 10, c) if v % 2 else ""))


@motif("porcelain", WHITE, SKY, GOLD)
def m_porcelain(a, b, c, v):
    """A white porcelain teapot and cup painted with blue flowers."""
    flowers = lambda x, y: "".join(f'<circle cx="{x + 7 * math.cos(t):.1f}" cy="{y + 7 * math.sin(t):.1f}" r="4" fill="{b}"/>'
                                   for t in [k * math.pi * 2 / 5 for k in range(5)]) + f'<circle cx="{x}" cy="{y}" r="3" fill="{c}"/>'
    return (shadow(128, 220, 104, 8) +
            f'<path d="M150 120 Q192 104 200 70 Q206 62 212 70 Q206 118 160 150 Z" fill="{a}" {O}/>'
            f'<path d="M44 130 Q20 130 22 150 Q26 170 52 170" fill="none" stroke="{NAVY}" stroke-width="14"/>'
            f'<path d="M44 130 Q20 130 22 150 Q26 170 52 170" fill="none" stroke="{a}" stroke-width="7"/>'
            f'<path d="M44 104 Q44 84 100 84 Q156 84 156 104 V170 Q156 210 100 210 Q44 210 44 170 Z" fill="{a}" {O}/>'
            f'<path d="M60 86 Q100 60 140 86 Z" fill="{a}" {O3}/><circle cx="100" cy="66" r="8" fill="{c}" {O3}/>'
            + flowers(80, 140) + flowers(120, 168) + flowers(112, 118) +
            f'<path d="M44 104 H156" stroke="{c}" stroke-width="4"/>'
            + ("" if v % 2 else
               f'<path d="M176 172 H236 Q236 212 206 214 Q176 212 176 172 Z" fill="{a}" {O}/>'
               f'<ellipse cx="206" cy="220" rx="36" ry="7" fill="{a}" {O3}/>' + flowers(206, 192)))


@motif("beer_barrel", BROWN, LEAF, SUN)
def m_beer_barrel(a, b, c, v):
    """A wooden barrel with iron hoops, a foaming mug of golden beer and green hop cones."""
    hop = lambda x, y: (f'<path d="M{x} {y - 16} Q{x + 13} {y - 4} {x} {y + 16} Q{x - 13} {y - 4} {x} {y - 16} Z" fill="{b}" {O3}/>'
                        f'<path d="M{x - 7} {y - 4} Q{x} {y + 2} {x + 7} {y - 4} M{x - 6} {y + 6} Q{x} {y + 11} {x + 6} {y + 6}" fill="none" stroke="{LEAF_DARK}" stroke-width="2.5"/>')
    return (shadow(128, 222, 104, 8) +
            f'<path d="M30 60 Q20 136 30 212 H136 Q146 136 136 60 Z" fill="{a}" {O}/>'
            + "".join(f'<path d="M{30 + k * 18} 62 Q{24 + k * 18 - (2 - k) * 2} 136 {30 + k * 18} 210" fill="none" stroke="{BROWN_DARK}" stroke-width="3"/>' for k in range(1, 6)) +
            "".join(f'<path d="M{26 if y in (100, 172) else 30} {y} H{140 if y in (100, 172) else 136}" stroke="{NAVY}" stroke-width="10"/>'
                    f'<path d="M28 {y} H138" stroke="{GREY}" stroke-width="4"/>' for y in (76, 100, 172, 196)) +
            f'<path d="M156 110 H216 V204 Q216 214 206 214 H166 Q156 214 156 204 Z" fill="{c}" {O}/>'
            f'<path d="M216 128 Q240 128 240 156 Q240 184 216 184" fill="none" stroke="{NAVY}" stroke-width="12"/>'
            f'<path d="M216 128 Q240 128 240 156 Q240 184 216 184" fill="none" stroke="{c}" stroke-width="6"/>'
            f'<path d="M150 114 Q150 92 170 96 Q180 82 196 92 Q214 86 222 104 Q224 118 210 116 H160 Q150 120 150 114 Z" fill="{WHITE}" {O3}/>'
            + hop(70, 36) + hop(100, 30) + (hop(40, 40) if v % 2 == 0 else "") +
            f'<path d="M54 30 Q86 10 118 24" fill="none" stroke="{LEAF_DARK}" stroke-width="4"/>')


@motif("plough", BROWN, GREY, SUN)
def m_plough(a, b, c, v):
    """A farmer walking behind a wooden plough pulled by an ox across a furrowed field."""
    furrows = "".join(f'<path d="M-10 {y} Q128 {y - 16} 266 {y}" fill="none" stroke="{BROWN_DARK}" stroke-width="5"/>' for y in (200, 220, 240))
    return (sky_extra(v + 1, 40, 40) +
            f'<path d="M-10 180 Q128 160 266 180 V266 H-10 Z" fill="{BROWN}" {O}/>' + furrows +
            horse(176, 198, 0.66, c if v % 2 else GREY, GREY_DARK, 1) +
            f'<path d="M120 172 L62 150 L40 128 M62 150 L74 186 L110 190" fill="none" stroke="{NAVY}" stroke-width="10" stroke-linecap="round"/>'
            f'<path d="M120 172 L62 150 L40 128 M62 150 L74 186 L110 190" fill="none" stroke="{a}" stroke-width="5" stroke-linecap="round"/>'
            f'<path d="M100 190 L124 184 L110 198 Z" fill="{b}" {O3}/>'
            + person(34, 204, 0.7, LEAF_DARK, SKIN, BROWN, SAND, "out"))


@motif("windmill", CREAM, BROWN, SKY)
def m_windmill(a, b, c, v):
    """A wooden windmill on a hill with four big sails."""
    sails = "".join(rot(ang + 20 * (v % 3), 128, 84,
                        f'<path d="M128 84 V10" stroke="{NAVY}" stroke-width="6"/>'
                        f'<rect x="130" y="14" width="22" height="62" fill="{WHITE}" {O3}/>'
                        f'<path d="M130 34 H152 M130 54 H152 M141 14 V76" stroke="{NAVY}" stroke-width="2"/>')
                    for ang in (0, 90, 180, 270))
    return (hill(LEAF, 176) +
            f'<path d="M96 196 L106 96 H150 L160 196 Z" fill="{b}" {O}/>'
            f'<path d="M98 98 L128 64 L158 98 Z" fill="{ROOF}" {O}/>'
            f'<rect x="118" y="160" width="20" height="36" rx="8" fill="{BROWN_DARK}" {O3}/>'
            f'<rect x="120" y="114" width="16" height="18" rx="3" fill="{a}" {O3}/>' + sails +
            f'<circle cx="128" cy="84" r="9" fill="{GOLD}" {O3}/>')


@motif("watermill", BROWN, SEA, ROOF)
def m_watermill(a, b, c, v):
    """A mill by a stream with a big turning water wheel."""
    return (water(b, 200) +
            f'<rect x="20" y="100" width="120" height="108" fill="{CREAM}" {O}/>'
            f'<path d="M10 104 L80 50 L150 104 Z" fill="{c}" {O}/>'
            f'<rect x="44" y="126" width="24" height="24" fill="{SKY}" {O3}/><rect x="92" y="160" width="26" height="48" rx="4" fill="{a}" {O3}/>'
            + wheel(178, 160, 56, a, 12, BROWN_DARK) +
            "".join(f'<rect x="{178 + 56 * math.cos(t) - 7:.1f}" y="{160 + 56 * math.sin(t) - 7:.1f}" width="14" height="14" fill="{a}" {O3}/>'
                    for t in [k * math.pi / 6 for k in range(12)]) +
            f'<path d="M150 80 H256" stroke="{NAVY}" stroke-width="14"/><path d="M150 80 H256" stroke="{a}" stroke-width="8"/>'
            f'<path d="M160 84 Q166 104 158 116" fill="none" stroke="{SEA_LIGHT}" stroke-width="8" stroke-linecap="round"/>'
            + (sky_extra(1, 40, 36) if v % 2 else ""))


@motif("carriage", RED, GOLD, BROWN)
def m_carriage(a, b, c, v):
    """A horse-drawn post coach with a coachman blowing a horn; v 4 and up: at night, below mountains, with mounted guards."""
    night = ""
    if v >= 4:
        night = (f'<rect width="256" height="256" fill="{NIGHT}" fill-opacity="0.6"/>'
                 f'<path d="M-10 150 L50 60 L90 110 L140 40 L200 120 L236 80 L266 120 V160 H-10 Z" fill="{GREY}" {O}/>'
                 f'<path d="M50 60 L64 80 L40 80 Z M140 40 L158 64 L122 64 Z" fill="{WHITE}"/>'
                 + star(40, 30, 7, SUN, 0) + star(220, 30, 6, WHITE, 0) + f'<circle cx="196" cy="36" r="14" fill="{IVORY}" {O3}/>')
    return (night + (sky_extra(v + 2, 200, 40) if v < 4 else "") + shadow(128, 222, 110, 8) +
            horse(52, 214, 0.58, c, BROWN_DARK, 1) +
            f'<path d="M92 168 L112 160" stroke="{NAVY}" stroke-width="5"/>'
            f'<path d="M110 100 H236 V160 Q236 176 220 176 H126 Q110 176 110 160 Z" fill="{a}" {O}/>'
            f'<rect x="124" y="110" width="40" height="34" rx="4" fill="{SKY}" {O3}/><rect x="178" y="110" width="40" height="34" rx="4" fill="{SKY}" {O3}/>'
            f'<rect x="104" y="90" width="138" height="14" rx="5" fill="{b}" {O3}/>'
            f'<path d="M118 150 H228" stroke="{b}" stroke-width="5"/>'
            + person(122, 100, 0.5, LEAF_DARK, SKIN, BROWN, BLACK, "down") +
            f'<path d="M128 56 Q146 52 150 40" fill="none" stroke="{NAVY}" stroke-width="5"/><circle cx="152" cy="38" r="6" fill="{GOLD}" {O3}/>'
            + wheel(138, 190, 24, c, 10) + wheel(212, 190, 24, c, 10)
            + (f'<path d="M236 120 l10 -30 l6 30" fill="{BLACK}" {O3}/>' + person(244, 176, 0.42, BLUE, SKIN, BROWN, BLACK) if v >= 4 else ""))


@motif("post_horn", GOLD, SKY, CORAL)
def m_post_horn(a, b, c, v):
    """A coiled post horn with a tasselled cord, over a sealed letter."""
    return (shadow(128, 222, 90, 8) +
            (f'<rect x="60" y="140" width="140" height="80" rx="6" fill="{WHITE}" {O}/>'
             f'<path d="M60 142 L130 190 L200 142" fill="none" {O3}/><circle cx="130" cy="188" r="12" fill="{c}" {O3}/>' if v % 2 == 0 else "") +
            f'<circle cx="118" cy="100" r="56" fill="none" stroke="{NAVY}" stroke-width="20"/>'
            f'<circle cx="118" cy="100" r="56" fill="none" stroke="{a}" stroke-width="12"/>'
            f'<circle cx="118" cy="100" r="30" fill="none" stroke="{NAVY}" stroke-width="16"/>'
            f'<circle cx="118" cy="100" r="30" fill="none" stroke="{a}" stroke-width="9"/>'
            f'<path d="M174 100 L206 70 Q230 58 236 80 Q228 96 206 94 Z" fill="{a}" {O}/>'
            f'<path d="M60 112 L36 130" stroke="{NAVY}" stroke-width="8" stroke-linecap="round"/>'
            f'<path d="M96 150 Q90 180 104 196 M140 150 Q150 176 138 200" fill="none" stroke="{b}" stroke-width="5"/>'
            f'<circle cx="104" cy="200" r="8" fill="{b}" {O3}/><circle cx="138" cy="204" r="8" fill="{b}" {O3}/>')


@motif("spa_colonnade", CREAM, SKY, SEA_LIGHT)
def m_spa_colonnade(a, b, c, v):
    """A spa colonnade with a hot spring spouting steam and a drinking cup."""
    cols = "".join(f'<rect x="{x}" y="92" width="12" height="110" fill="{WHITE}" {O3}/>' for x in range(20, 250, 36))
    steam = "".join(f'<path d="M{x} 90 q-10 -14 0 -28 q10 -14 0 -28" fill="none" stroke="{WHITE}" stroke-width="6" stroke-linecap="round" stroke-opacity="0.9"/>'
                    for x in (112, 144))
    return (f'<path d="M4 92 Q128 40 252 92 Z" fill="{a}" {O}/><rect x="4" y="86" width="248" height="12" fill="{SAND}" {O3}/>' + cols +
            f'<rect x="0" y="200" width="256" height="56" fill="{STONE}" {O}/>'
            f'<ellipse cx="128" cy="200" rx="40" ry="12" fill="{b}" {O}/>'
            f'<path d="M128 200 Q112 140 128 100 Q144 140 128 200 Z" fill="{c}" {O3}/>' + steam +
            (f'<path d="M190 190 H216 Q214 214 203 214 Q192 214 190 190 Z" fill="{WHITE}" {O3}/>'
             f'<path d="M216 196 q10 0 8 8 q-2 6 -10 4" fill="none" {O3}/>' if v % 2 == 0 else ""))


@motif("pencil", SUN, CORAL, BROWN)
def m_pencil(a, b, c, v):
    """Pencils with sharpened graphite tips, one drawing a line, and wood shavings."""
    pen = lambda ang, col: rot(ang, 128, 128,
                               f'<rect x="116" y="20" width="24" height="160" fill="{col}" {O}/>'
                               f'<path d="M124 20 V180 M132 20 V180" stroke="{NAVY}" stroke-width="2" stroke-opacity="0.3"/>'
                               f'<path d="M116 180 L128 222 L140 180 Z" fill="{SAND}" {O3}/>'
                               f'<path d="M124 208 L128 222 L132 208 Z" fill="{BLACK}"/>'
                               f'<rect x="116" y="12" width="24" height="12" fill="{SILVER}" {O3}/>')
    return (f'<path d="M40 230 Q90 200 140 224 T240 214" fill="none" stroke="{BLACK}" stroke-width="4" stroke-linecap="round"/>'
            + pen(-30, b) + pen(10 if v % 2 == 0 else 40, a) +
            "".join(f'<path d="M{x} {y} q8 -10 16 0 q-8 6 -16 0 Z" fill="{c}" {O3}/>' for x, y in ((40, 200), (200, 236), (212, 60))))


@motif("sugar_cubes", WHITE, SKY, CORAL)
def m_sugar_cubes(a, b, c, v):
    """Sugar cut into little cubes, a pile of them beside a cup of tea."""
    cube = lambda x, y: (f'<path d="M{x} {y} L{x + 24} {y - 12} L{x + 48} {y} L{x + 24} {y + 12} Z" fill="{a}" {O3}/>'
                         f'<path d="M{x} {y} V{y + 28} L{x + 24} {y + 40} V{y + 12} Z" fill="{IVORY}" {O3}/>'
                         f'<path d="M{x + 48} {y} V{y + 28} L{x + 24} {y + 40} V{y + 12} Z" fill="{SAND}" {O3}/>')
    cup = (f'<path d="M140 120 H230 Q226 190 185 196 Q144 190 140 120 Z" fill="{b}" {O}/>'
           f'<ellipse cx="185" cy="120" rx="45" ry="10" fill="{BROWN}" {O3}/>'
           f'<path d="M176 100 q-8 -12 0 -24 M196 100 q-8 -12 0 -24" fill="none" stroke="{WHITE}" stroke-width="5" stroke-linecap="round"/>'
           f'<ellipse cx="185" cy="202" rx="56" ry="10" fill="{WHITE}" {O3}/>')
    box = (f'<path d="M150 60 L176 40 H204 L230 60 V200 H150 Z" fill="{c}" {O}/>'
           f'<rect x="164" y="100" width="52" height="40" rx="4" fill="{WHITE}" {O3}/>')
    return (shadow(128, 222, 104, 8) + (cup if v % 2 == 0 else box) +
            cube(24, 160) + cube(72, 160) + cube(48, 120))


@motif("fingerprint", SKIN, NAVY_SOFT, SKY)
def m_fingerprint(a, b, c, v):
    """A fingertip print with its ridges under a magnifying glass."""
    ridges = "".join(f'<path d="M{118 - r} {140 + r * 0.3:.0f} Q{118 - r} {118 - r * 1.2:.0f} 118 {118 - r * 1.2:.0f} Q{118 + r} {118 - r * 1.2:.0f} {118 + r} {140 + r * 0.3:.0f}" '
                     f'fill="none" stroke="{b}" stroke-width="4" stroke-linecap="round"/>' for r in range(8, 64, 9))
    return (shadow(128, 226, 90, 8) +
            f'<path d="M50 220 V120 Q50 40 118 40 Q186 40 186 120 V220 Z" fill="{a}" {O}/>' + ridges +
            f'<path d="M176 176 L226 226" stroke="{NAVY}" stroke-width="20" stroke-linecap="round"/>'
            f'<path d="M182 182 L222 222" stroke="{BROWN}" stroke-width="10" stroke-linecap="round"/>'
            f'<circle cx="{150 if v % 2 == 0 else 100}" cy="140" r="48" fill="{c}" fill-opacity="0.35" stroke="{NAVY}" stroke-width="10"/>'
            f'<circle cx="{150 if v % 2 == 0 else 100}" cy="140" r="48" fill="none" stroke="{SILVER}" stroke-width="4"/>')


# ======================================================================
# scenes for the later centuries
# ======================================================================

def tent(x, y, s=1.0, fill=WHITE, stripe=CORAL):
    return tr(x, y, f'<path d="M-30 0 L0 -44 L30 0 Z" fill="{fill}" {O3}/>'
                    f'<path d="M0 -44 V0 M-8 0 L0 -22 L8 0" fill="none" stroke="{stripe}" stroke-width="4"/>'
                    f'<path d="M0 -44 V-56" stroke="{NAVY}" stroke-width="3"/>', s)


@motif("siege", STONE, LEAF, CORAL)
def m_siege(a, b, c, v):
    """A walled town below a castle on a hill, besieged: soldiers' tents and a cannon in front."""
    return (sky_extra(v + 2, 40, 30) +
            f'<path d="M60 96 Q128 30 196 96 Z" fill="{LEAF_DARK}" {O}/>'
            f'<rect x="104" y="40" width="48" height="30" fill="{a}" {O3}/>' + battlements(104, 40, 48, 10, 3) +
            f'<rect x="20" y="100" width="216" height="60" fill="{a}" {O}/>' + battlements(20, 100, 216, 12, 9) +
            "".join(f'<path d="M{x} 100 L{x + 14} 76 L{x + 28} 100 Z" fill="{ROOF}" {O3}/>' for x in (40, 120, 190)) +
            f'<path d="M112 160 V136 Q128 120 144 136 V160 Z" fill="{NAVY_SOFT}" {O3}/>'
            f'<path d="M-10 160 H266 V266 H-10 Z" fill="{b}" {O}/>'
            + tent(50, 212, 1.0, WHITE, c) + tent(206, 206, 0.9, WHITE, SKY) + tent(160, 236, 0.8, CREAM, c) +
            rot(-14, 110, 210, f'<rect x="80" y="196" width="60" height="18" rx="8" fill="{BLACK}" {O3}/>') +
            wheel(100, 218, 12, BROWN, 6) +
            "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{WHITE}" fill-opacity="0.9" {O3}/>' for x, y, r in ((150, 186, 9), (164, 176, 7))))


@motif("peace_treaty", CREAM, LEAF, GREY)
def m_peace_treaty(a, b, c, v):
    """A peace treaty on a table: a sealed document, a quill, a broken sword and an olive branch."""
    return (f'<path d="M0 150 H256 V256 H0 Z" fill="{BROWN}" {O}/>'
            f'<path d="M0 150 H256" stroke="{BROWN_DARK}" stroke-width="6"/>'
            f'<path d="M60 40 H190 V190 H60 Z" fill="{a}" {O}/>'
            + "".join(f'<path d="M76 {y} H{174 - (i % 3) * 16}" stroke="{SAND}" stroke-width="5" stroke-linecap="round"/>' for i, y in enumerate(range(58, 140, 14))) +
            "".join(f'<circle cx="{x}" cy="170" r="11" fill="{CORAL_DARK}" {O3}/>' for x in (94, 128, 162)[: 2 + v % 2]) +
            f'<path d="M200 40 Q244 30 236 70 Q220 90 190 110 L186 104 Q212 74 200 40 Z" fill="{WHITE}" {O3}/>'
            + rot(-20, 70, 222, f'<rect x="20" y="216" width="60" height="10" rx="3" fill="{c}" {O3}/>'
                               f'<rect x="80" y="208" width="8" height="26" rx="3" fill="{GOLD}" {O3}/><rect x="88" y="216" width="22" height="10" rx="3" fill="{BROWN_DARK}" {O3}/>') +
            rot(18, 160, 224, f'<rect x="130" y="216" width="50" height="10" rx="3" fill="{c}" {O3}/>'
                             f'<path d="M130 216 L122 221 L130 226 Z" fill="{c}" {O3}/>') +
            f'<path d="M170 200 Q206 180 240 196" fill="none" stroke="{BROWN_DARK}" stroke-width="4"/>'
            + "".join(f'<ellipse cx="{x}" cy="{y}" rx="9" ry="4" fill="{b}" {O3} transform="rotate(-30 {x} {y})"/>' for x, y in ((184, 190), (200, 184), (216, 182), (230, 188), (194, 200), (212, 196))))


@motif("picture_book", CREAM, CORAL, SKY)
def m_picture_book(a, b, c, v):
    """An open schoolbook full of small pictures of animals and things, a child's finger pointing."""
    def framed(x, y, inner):
        return f'<rect x="{x}" y="{y}" width="64" height="38" fill="{WHITE}" {O3}/>' + inner
    cat = lambda x, y: f'<ellipse cx="{x + 32}" cy="{y + 26}" rx="14" ry="8" fill="{SUN}" {O3}/><circle cx="{x + 44}" cy="{y + 18}" r="6" fill="{SUN}" {O3}/>'
    tree = lambda x, y: f'<rect x="{x + 29}" y="{y + 20}" width="6" height="14" fill="{BROWN}"/><circle cx="{x + 32}" cy="{y + 16}" r="10" fill="{LEAF}" {O3}/>'
    fish = lambda x, y: f'<path d="M{x + 18} {y + 20} Q{x + 34} {y + 8} {x + 46} {y + 20} Q{x + 34} {y + 32} {x + 18} {y + 20} Z M{x + 46} {y + 20} l8 -6 v12 Z" fill="{c}" {O3}/>'
    house = lambda x, y: f'<rect x="{x + 22}" y="{y + 18}" width="20" height="16" fill="{CREAM}" {O3}/><path d="M{x + 18} {y + 19} L{x + 32} {y + 6} L{x + 46} {y + 19} Z" fill="{ROOF}" {O3}/>'
    hammer = lambda x, y: f'<path d="M{x + 20} {y + 32} L{x + 40} {y + 12}" stroke="{BROWN}" stroke-width="5"/><rect x="{x + 34}" y="{y + 4}" width="16" height="10" fill="{GREY}" {O3} transform="rotate(45 {x + 42} {y + 9})"/>'
    sun = lambda x, y: f'<circle cx="{x + 32}" cy="{y + 19}" r="10" fill="{SUN}" {O3}/>'
    pics = [cat, tree, fish, house, hammer, sun]
    if v % 2:
        pics = pics[::-1]
    cells = ((44, 70), (44, 116), (44, 162), (148, 70), (148, 116), (148, 162))
    return (shadow(128, 224, 110, 8) +
            f'<path d="M20 56 Q74 44 128 62 V214 Q74 198 20 212 Z" fill="{a}" {O}/>'
            f'<path d="M236 56 Q182 44 128 62 V214 Q182 198 236 212 Z" fill="{a}" {O}/>'
            + "".join(framed(x, y, fn(x, y)) for (x, y), fn in zip(cells, pics)) +
            f'<path d="M212 252 L196 200 Q192 188 202 188 Q210 188 212 198 L218 226 Q238 226 240 252 Z" fill="{SKIN}" {O}/>')


@motif("peasants", BROWN, LEAF, SUN)
def m_peasants(a, b, c, v):
    """Peasants standing together in a field with a scythe and a flail raised; v 1 wades into a reedy pond."""
    scythe = (f'<path d="M70 230 L96 70" stroke="{NAVY}" stroke-width="8" stroke-linecap="round"/>'
              f'<path d="M70 230 L96 70" stroke="{WOOD_C}" stroke-width="4" stroke-linecap="round"/>'
              f'<path d="M96 70 Q64 56 36 74 Q66 66 94 80 Z" fill="{SILVER}" {O3}/>')
    flail = (f'<path d="M188 230 L176 80" stroke="{NAVY}" stroke-width="8" stroke-linecap="round"/>'
             f'<path d="M188 230 L176 80" stroke="{WOOD_C}" stroke-width="4" stroke-linecap="round"/>'
             f'<path d="M176 80 L196 50" stroke="{NAVY}" stroke-width="14" stroke-linecap="round"/><path d="M176 80 L196 50" stroke="{BROWN}" stroke-width="8" stroke-linecap="round"/>')
    people = (person(86, 236, 1.0, a, SKIN, BROWN, None, "down") + person(128, 232, 1.05, WHITE, SKIN, BROWN_DARK, None, "up")
              + person(170, 236, 1.0, LEAF_DARK, SKIN, SUN_DARK, None, "down"))
    if v % 2:
        reeds = "".join(f'<path d="M{x} 256 Q{x + 4} 200 {x - 4} 160" fill="none" stroke="{LEAF_DARK}" stroke-width="4"/>'
                        f'<ellipse cx="{x - 4}" cy="158" rx="4" ry="10" fill="{BROWN}"/>' for x in (20, 32, 224, 238))
        return (sky_extra(3, 40, 40) + f'<path d="M-10 150 Q128 130 266 150 V266 H-10 Z" fill="{b}" {O}/>' + people +
                f'<path d="M0 196 Q64 186 128 196 T256 196 V256 H0 Z" fill="{SEA}" fill-opacity="0.85" {O}/>' + reeds)
    manor = (f'<rect x="40" y="60" width="176" height="70" fill="{CREAM}" {O}/>'
             f'<path d="M32 62 L60 30 H196 L224 62 Z" fill="{ROOF}" {O}/>'
             + "".join(f'<rect x="{x}" y="80" width="14" height="20" fill="{SKY}" {O3}/>' for x in range(56, 210, 28)))
    return (manor + f'<path d="M-10 140 Q128 124 266 140 V266 H-10 Z" fill="{c}" {O}/>' + scythe + flail + people)


@motif("nepomuk_statue", BLACK, GOLD, STONE)
def m_nepomuk_statue(a, b, c, v):
    """A dark bronze statue of a priest holding a cross, with a halo of five golden stars, on a bridge."""
    halo = "".join(star(128 + 34 * math.cos(t), 52 + 20 * math.sin(t) - 6, 9, b, 2)
                   for t in [math.pi + k * math.pi / 4 for k in range(5)])
    if v >= 2:
        return (f'<rect width="256" height="256" fill="{NIGHT}" fill-opacity="0.7"/>'
                f'<circle cx="206" cy="44" r="18" fill="{IVORY}" {O3}/>'
                f'<rect x="0" y="70" width="256" height="40" fill="{c}" {O}/>'
                + "".join(f'<path d="M{x} 110 V96 Q{x + 22} 74 {x + 44} 96 V110 Z" fill="{NIGHT}" {O3}/>' for x in range(-10, 256, 56)) +
                water(SEA, 130) + "".join(star(128 + 40 * math.cos(t), 180 + 18 * math.sin(t), 10, b, 2)
                                          for t in [math.pi + k * math.pi / 4 for k in range(5)]) +
                f'<path d="M100 222 q14 -8 28 0 M140 222 q14 -8 28 0" fill="none" stroke="{WHITE}" stroke-width="4" stroke-linecap="round"/>')
    return (sky_extra(v + 2, 40, 40) +
            f'<rect x="0" y="198" width="256" height="58" fill="{c}" {O}/>'
            + "".join(f'<rect x="{x}" y="186" width="14" height="14" fill="{c}" {O3}/>' for x in range(4, 256, 28)) +
            f'<rect x="88" y="168" width="80" height="32" fill="{c}" {O}/>'
            f'<path d="M100 170 Q96 110 108 92 H148 Q160 110 156 170 Z" fill="{a}" {O}/>'
            f'<path d="M108 100 Q128 116 148 100 L146 120 Q128 130 110 120 Z" fill="{WHITE}" fill-opacity="0.85" {O3}/>'
            f'<circle cx="128" cy="76" r="17" fill="{a}" {O}/>' + halo +
            f'<path d="M140 150 L110 112 M116 128 L130 118" stroke="{NAVY}" stroke-width="8" stroke-linecap="round"/>'
            f'<path d="M140 150 L110 112 M116 128 L130 118" stroke="{b}" stroke-width="4" stroke-linecap="round"/>'
            + water(SEA, 232))


@motif("drafting_table", WOOD_C, CREAM, SKY)
def m_drafting_table(a, b, c, v):
    """An engineer's drawing board with a plan of a star fortress, compasses and a ruler."""
    pts = []
    for i in range(10):
        ang = -math.pi / 2 + i * math.pi / 5
        r = 50 if i % 2 == 0 else 30
        pts.append((118 + r * math.cos(ang), 112 + r * math.sin(ang)))
    plan = "".join(f'<path d="M{x1:.1f} {y1:.1f} L{x2:.1f} {y2:.1f}" stroke="{BLUE}" stroke-width="3"/>'
                   for (x1, y1), (x2, y2) in zip(pts, pts[1:] + pts[:1]))
    return (shadow(128, 230, 100, 8) +
            f'<path d="M70 170 L52 232 M186 170 L204 232" stroke="{NAVY}" stroke-width="12" stroke-linecap="round"/>'
            f'<path d="M70 170 L52 232 M186 170 L204 232" stroke="{a}" stroke-width="6" stroke-linecap="round"/>'
            f'<path d="M30 40 H226 L236 176 H20 Z" fill="{a}" {O}/>'
            f'<path d="M44 52 H212 L220 164 H36 Z" fill="{b}" {O3}/>' + plan +
            f'<circle cx="118" cy="112" r="14" fill="none" stroke="{BLUE}" stroke-width="3"/>'
            f'<rect x="40" y="150" width="170" height="10" rx="2" fill="{SUN}" {O3} transform="rotate(-6 120 155)"/>'
            + rot(20 if v % 2 == 0 else -20, 188, 70,
                  f'<path d="M188 60 L172 142 M188 60 L206 140" stroke="{NAVY}" stroke-width="6" stroke-linecap="round"/>'
                  f'<path d="M188 60 L172 142 M188 60 L206 140" stroke="{SILVER}" stroke-width="2" stroke-linecap="round"/>'
                  f'<circle cx="188" cy="58" r="7" fill="{GOLD}" {O3}/>'))


@motif("procession", GOLD, RED, VIOLET)
def m_procession(a, b, c, v):
    """A church procession: people carrying banners and a silver shrine on their shoulders."""
    banner = lambda x, col: (f'<path d="M{x} 220 V40" stroke="{NAVY}" stroke-width="7" stroke-linecap="round"/>'
                             f'<path d="M{x - 20} 44 H{x + 20} V96 L{x} 84 L{x - 20} 96 Z" fill="{col}" {O3}/>'
                             + star(x, 62, 9, a, 2))
    if v >= 2:
        return (banner(30, BLACK) + banner(226, BLACK) +
                f'<path d="M60 150 L76 110 H180 L196 150 Z" fill="{BROWN_DARK}" {O}/>'
                f'<path d="M104 112 L100 88 L114 98 L128 80 L142 98 L156 88 L152 112 Z" fill="{a}" {O}/>'
                f'<path d="M56 160 H200" stroke="{NAVY}" stroke-width="12" stroke-linecap="round"/><path d="M56 160 H200" stroke="{BROWN}" stroke-width="6" stroke-linecap="round"/>'
                + "".join(person(x, 240, 0.72, BLACK, SKIN, GREY if x == 128 else BROWN, None, "up") for x in (80, 128, 176)) +
                "".join(flame(x, 236, 18, CORAL, SUN) + f'<rect x="{x - 3}" y="236" width="6" height="18" fill="{CREAM}"/>' for x in (20, 236)))
    return (banner(30, b) + banner(226, c) +
            f'<rect x="70" y="98" width="116" height="64" rx="6" fill="{SILVER}" {O}/>'
            f'<path d="M66 100 L128 60 L190 100 Z" fill="{SILVER}" {O}/>' + star(128, 124, 14, a, 3) + cross(128, 60, 0.9, a) +
            f'<path d="M60 162 H196" stroke="{NAVY}" stroke-width="12" stroke-linecap="round"/>'
            f'<path d="M60 162 H196" stroke="{BROWN}" stroke-width="6" stroke-linecap="round"/>'
            + "".join(person(x, 240, 0.72, col, SKIN, BROWN, None, "up") for x, col in ((80, WHITE), (128, b if v % 2 else WHITE), (176, WHITE))) +
            "".join(person(x, 244, 0.62, col, SKIN, BROWN_DARK) for x, col in ((30, c), (226, b))))


@motif("queen", CORAL, GOLD, SKY)
def m_queen(a, b, c, v):
    """A young queen in a wide gown with a crown and a sceptre."""
    return (shadow(128, 230, 96, 8) +
            f'<path d="M96 120 Q84 150 40 230 H216 Q172 150 160 120 Z" fill="{a}" {O}/>'
            f'<path d="M112 130 L104 230 M144 130 L152 230" stroke="{WHITE}" stroke-width="6" stroke-opacity="0.6"/>'
            + "".join(f'<circle cx="{x}" cy="{y}" r="5" fill="{b}" {O3}/>' for x, y in ((84, 200), (128, 210), (172, 200), (110, 170), (146, 170))) +
            f'<path d="M100 96 Q128 88 156 96 L160 126 H96 Z" fill="{c}" {O}/>'
            f'<path d="M104 98 Q128 112 152 98" fill="none" stroke="{WHITE}" stroke-width="5"/>'
            f'<path d="M156 110 L196 60" stroke="{NAVY}" stroke-width="9" stroke-linecap="round"/><path d="M156 110 L196 60" stroke="{b}" stroke-width="4" stroke-linecap="round"/>'
            f'<circle cx="198" cy="56" r="9" fill="{b}" {O3}/>'
            f'<circle cx="128" cy="70" r="24" fill="{SKIN}" {O}/>'
            f'<path d="M104 70 Q102 40 128 40 Q154 40 152 70 Q146 52 128 52 Q110 52 104 70 Z" fill="{WHITE if v % 2 else SAND}" {O3}/>'
            f'<path d="M106 72 Q96 92 108 100 M150 72 Q160 92 148 100" fill="none" stroke="{WHITE if v % 2 else SAND}" stroke-width="8" stroke-linecap="round"/>'
            f'<circle cx="119" cy="70" r="3" fill="{NAVY}"/><circle cx="137" cy="70" r="3" fill="{NAVY}"/>'
            f'<path d="M120 82 Q128 88 136 82" fill="none" stroke="{NAVY}" stroke-width="3" stroke-linecap="round"/>'
            f'<path d="M108 44 L104 18 L118 32 L128 12 L138 32 L152 18 L148 44 Z" fill="{b}" {O3}/>')


@motif("cottage_plate", CREAM, ROOF, SKY)
def m_cottage_plate(a, b, c, v):
    """A village cottage with a fresh painted plate by its door and a clerk writing it into his book."""
    return (grass(LEAF, 206) +
            f'<rect x="40" y="100" width="140" height="110" fill="{a}" {O}/>'
            f'<path d="M28 104 L110 40 L192 104 Z" fill="{b}" {O}/>'
            f'<rect x="60" y="126" width="30" height="30" fill="{c}" {O3}/><path d="M75 126 V156 M60 141 H90" stroke="{NAVY}" stroke-width="3"/>'
            f'<rect x="118" y="150" width="32" height="60" rx="4" fill="{BROWN}" {O3}/>'
            f'<rect x="114" y="116" width="40" height="26" rx="4" fill="{WHITE}" {O}/>'
            f'<rect x="120" y="122" width="28" height="14" rx="2" fill="{BLUE}" fill-opacity="0.25" stroke="{BLUE}" stroke-width="2"/>'
            + person(214, 232, 0.95, VIOLET if v % 2 == 0 else LEAF_DARK, SKIN, GREY, BLACK, "out") +
            f'<rect x="176" y="158" width="30" height="22" rx="2" fill="{IVORY}" {O3} transform="rotate(-14 190 170)"/>')


@motif("prayer_house", CREAM, BROWN, LEAF)
def m_prayer_house(a, b, c, v):
    """A plain prayer house without a tower, half hidden behind a wooden fence and trees."""
    fence = "".join(f'<path d="M{x} 220 V178 L{x + 6} 170 L{x + 12} 178 V220 Z" fill="{WOOD_C}" {O3}/>' for x in range(0, 256, 18))
    return (sky_extra(v + 1, 200, 40) + grass(c, 206) +
            f'<rect x="46" y="96" width="164" height="110" fill="{a}" {O}/>'
            f'<path d="M36 100 L128 52 L220 100 Z" fill="{b}" {O}/>'
            + "".join(f'<rect x="{x}" y="120" width="20" height="34" rx="3" fill="{SKY}" {O3}/>' for x in (66, 102, 138, 174)) +
            "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{LEAF_DARK}" {O3}/>' for x, y, r in ((22, 150, 28), (238, 140, 30), (40, 120, 20))) +
            f'<path d="M0 196 H256" stroke="{NAVY}" stroke-width="5"/>' + fence)


@motif("classical_theatre", "#9FD4B0", CREAM, GOLD)
def m_classical_theatre(a, b, c, v):
    """A classical theatre of green and cream on a square: columns, a pediment and tall windows."""
    cols = "".join(f'<rect x="{x}" y="108" width="12" height="84" fill="{b}" {O3}/>' for x in range(82, 176, 22))
    return (sky_extra(v + 2, 40, 34) + shadow(128, 224, 118, 8) +
            f'<rect x="14" y="96" width="228" height="120" fill="{a}" {O}/>'
            f'<path d="M70 100 L128 60 L186 100 Z" fill="{b}" {O}/>'
            f'<circle cx="128" cy="84" r="8" fill="{c}" {O3}/>'
            f'<rect x="66" y="96" width="124" height="14" fill="{b}" {O3}/>' + cols +
            "".join(arch_window(x, 120, 16, 30, SKY) for x in (26, 48, 194, 216)) +
            f'<rect x="66" y="190" width="124" height="26" fill="{b}" {O3}/>'
            f'<path d="M10 96 H246" stroke="{b}" stroke-width="8"/>'
            + "".join(f'<rect x="{x}" y="{y}" width="24" height="10" rx="3" fill="{STONE_DARK}"/>' for x in range(10, 250, 34) for y in (228, 242)))


@motif("four_shields", RED, GOLD, SKY)
def m_four_shields(a, b, c, v):
    """Four small town shields joined in a ring under one crown: four towns become one city."""
    def sh(x, y, col, emb):
        return f'<path d="{shield_shape(x, y, 62, 74)}" fill="{col}" {O}/>' + emb
    tower = lambda x, y: f'<rect x="{x + 20}" y="{y + 20}" width="22" height="34" fill="{WHITE}" {O3}/>' + battlements(x + 20, y + 20, 22, 6, 2, WHITE)
    lionm = lambda x, y: lion(x + 8, y + 12, 0.42, WHITE, b)
    starm = lambda x, y: star(x + 31, y + 34, 16, b, 3)
    eag = lambda x, y: (f'<path d="M{x + 31} {y + 20} L{x + 12} {y + 30} L{x + 22} {y + 40} L{x + 31} {y + 56} L{x + 40} {y + 40} L{x + 50} {y + 30} Z" '
                        f'fill="{SUN}" {O3}/>')
    return (f'<circle cx="128" cy="150" r="88" fill="none" stroke="{NAVY}" stroke-width="12"/>'
            f'<circle cx="128" cy="150" r="88" fill="none" stroke="{b}" stroke-width="6"/>'
            + sh(56, 76, a, tower(56, 76)) + sh(138, 76, c, starm(138, 76)) + sh(56, 158, c, eag(56, 158)) + sh(138, 158, a, lionm(138, 158)) +
            f'<path d="M96 56 L90 20 L110 36 L128 10 L146 36 L166 20 L160 56 Z" fill="{b}" {O}/>'
            f'<rect x="94" y="52" width="68" height="14" rx="4" fill="{b}" {O3}/>')


@motif("conductor", BLACK, GOLD, RED)
def m_conductor(a, b, c, v):
    """A conductor with a baton before musicians with violins and music stands.

    v 0: a candlelit theatre; v 1: a grand concert hall; v 2: the hall with a steamship
    and tall city buildings sketched behind, a symphony about a new world.
    """
    back = ""
    if v % 3 == 0:
        back = (f'<rect width="256" height="256" fill="{NIGHT}" fill-opacity="0.55"/>'
                + "".join(f'<rect x="{x}" y="40" width="10" height="26" fill="{CREAM}" {O3}/>' + flame(x + 5, 40, 16, CORAL, SUN)
                          for x in (30, 120, 216)))
    elif v % 3 == 1:
        back = ("".join(f'<rect x="{x}" y="20" width="16" height="120" fill="{CREAM}" {O3}/>' for x in (20, 70, 170, 220)) +
                f'<path d="M0 20 H256" stroke="{b}" stroke-width="10"/>'
                + "".join(f'<path d="M{x} 60 V40 M{x - 8} 48 H{x + 8}" stroke="{b}" stroke-width="4"/>' for x in (110, 146)))
    else:
        back = (f'<path d="M20 120 V60 H44 V120 M52 120 V40 H70 V120 M78 120 V70 H100 V120" fill="{SKY}" fill-opacity="0.5" stroke="{NAVY_SOFT}" stroke-width="3"/>'
                f'<path d="M150 100 H236 L224 120 H160 Z" fill="{WHITE}" {O3}/><rect x="180" y="80" width="14" height="20" fill="{CORAL}" {O3}/>'
                f'<rect x="200" y="84" width="14" height="16" fill="{CORAL}" {O3}/>'
                + water(SEA, 122).replace('V256 H0 Z', 'V132 H0 Z'))
    musicians = "".join(person(x, 240, 0.62, col, SKIN, hair) +
                        rot(-30, x + 6, 178, f'<ellipse cx="{x + 6}" cy="178" rx="8" ry="13" fill="{BROWN}" {O3}/>')
                        for x, col, hair in ((34, c, BROWN), (78, VIOLET, BLACK), (182, SKY, BROWN_DARK), (226, LEAF_DARK, SUN_DARK)))
    stands = "".join(f'<path d="M{x} 240 V196 M{x - 14} 190 H{x + 14}" stroke="{NAVY}" stroke-width="4"/>' for x in (56, 204))
    return (back + musicians + stands +
            person(128, 214, 1.1, a, SKIN, WHITE if v % 3 == 0 else GREY, None, "wave") +
            f'<path d="M161 109 L186 80" stroke="{NAVY}" stroke-width="4" stroke-linecap="round"/>'
            + "".join(f'<ellipse cx="{x}" cy="{y}" rx="6" ry="4" fill="{b}" {O3}/><path d="M{x + 5} {y} V{y - 16}" stroke="{NAVY}" stroke-width="3"/>'
                      for x, y in ((200, 70), (220, 96))))


@motif("spring_pavilion", CREAM, COPPER, SEA_LIGHT)
def m_spring_pavilion(a, b, c, v):
    """A small round pavilion with columns and a dome over a mineral spring, a drinking cup in front."""
    cols = "".join(f'<rect x="{x}" y="96" width="12" height="90" fill="{WHITE}" {O3}/>' for x in (62, 98, 146, 182))
    return (sky_extra(v + 1, 40, 40) + grass(LEAF, 212) +
            f'<ellipse cx="128" cy="196" rx="90" ry="16" fill="{STONE}" {O}/>'
            f'<rect x="40" y="186" width="176" height="20" fill="{STONE}" {O3}/>'
            f'<ellipse cx="128" cy="186" rx="30" ry="8" fill="{c}" {O3}/>'
            f'<path d="M128 186 Q118 156 128 130 Q138 156 128 186 Z" fill="{c}" {O3}/>' + cols +
            f'<rect x="50" y="84" width="156" height="16" fill="{a}" {O}/>'
            f'<path d="M56 86 Q56 28 128 24 Q200 28 200 86 Z" fill="{b}" {O}/>'
            f'<rect x="122" y="10" width="12" height="16" fill="{a}" {O3}/>'
            + (person(228, 240, 0.6, CORAL, SKIN, BROWN, None, "out") if v % 2 == 0 else ""))


@motif("bicorne", BLACK, SKY, WHITE)
def m_bicorne(a, b, c, v):
    """A general's two-cornered hat on a misty battlefield, the peace monument on the hill and three crowns in the sky."""
    mist = "".join(f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="9" fill="{c}" fill-opacity="0.75"/>' for x, y, rx in ((60, 176, 60), (200, 190, 60)))
    crowns = "".join(tr(x, y, f'<path d="M-16 10 L-18 -8 L-8 0 L0 -12 L8 0 L18 -8 L16 10 Z" fill="{col}" {O3}/>')
                     for x, y, col in ((48, 40, GOLD), (128, 28, SILVER), (208, 40, GOLD)))
    return (crowns + f'<path d="M-10 170 Q80 120 170 140 T266 130 V266 H-10 Z" fill="{LEAF}" {O}/>'
            f'<path d="M168 140 L196 84 L224 140 Z" fill="{STONE}" {O}/><path d="M180 120 H212" stroke="{STONE_DARK}" stroke-width="4"/>'
            + cross(196, 84, 0.9, STONE) +
            rot(-10, 70, 160, f'<rect x="40" y="150" width="56" height="16" rx="7" fill="{BLACK}" {O3}/>') + wheel(56, 170, 11, BROWN, 6) +
            mist + shadow(118, 230, 86, 8) +
            f'<path d="M14 214 Q58 204 78 168 Q98 134 118 132 Q138 134 158 168 Q178 204 222 214 Q118 196 14 214 Z" fill="{a}" {O}/>'
            f'<path d="M30 210 Q118 190 206 210" fill="none" stroke="{SUN if v % 2 == 0 else GOLD_DARK}" stroke-width="5"/>'
            f'<circle cx="140" cy="172" r="13" fill="{b}" {O3}/><circle cx="140" cy="172" r="7" fill="{WHITE}" {O3}/>'
            f'<circle cx="140" cy="172" r="3" fill="{CORAL}"/>')


@motif("imperial_crown", GOLD, VIOLET, RED)
def m_imperial_crown(a, b, c, v):
    """An emperor's crown with eight plates and a high arch, laid down on a cushion beside a closed book."""
    plates = "".join(f'<path d="M{x} 170 V{118 - (10 if k % 2 else 0)} Q{x + 15} {108 - (10 if k % 2 else 0)} {x + 30} {118 - (10 if k % 2 else 0)} V170 Z" fill="{a}" {O}/>'
                     + "".join(f'<circle cx="{x + 8 + (i % 2) * 14}" cy="{130 + (i // 2) * 16}" r="4" fill="{[c, SKY, LEAF][(i + k) % 3]}" {O3}/>' for i in range(4))
                     for k, x in enumerate((68, 98, 128, 158)))
    return (shadow(128, 222, 104, 8) +
            f'<path d="M20 190 Q128 168 236 190 Q244 212 226 220 Q128 206 30 220 Q12 212 20 190 Z" fill="{b}" {O}/>'
            f'<path d="M100 110 Q128 44 158 110" fill="none" stroke="{NAVY}" stroke-width="14"/>'
            f'<path d="M100 110 Q128 44 158 110" fill="none" stroke="{a}" stroke-width="8"/>'
            + cross(128, 64, 1.0, a) + plates +
            (f'<rect x="180" y="150" width="56" height="40" rx="4" fill="{BROWN}" {O}/><rect x="184" y="182" width="48" height="8" fill="{IVORY}" {O3}/>'
             if v % 2 == 0 else ""))


@motif("old_manuscript", CREAM, SUN, BROWN)
def m_old_manuscript(a, b, c, v):
    """An old parchment found by candlelight in a dusty vault, cobwebs in the corner."""
    lines = "".join(f'<path d="M{90} {y} H{170 - (i % 2) * 18}" stroke="{BROWN}" stroke-width="4" stroke-linecap="round" stroke-opacity="0.7"/>' for i, y in enumerate(range(118, 190, 14)))
    return (f'<path d="M0 0 H256 V256 H0 Z M20 256 V90 Q128 -10 236 90 V256 Z" fill="{STONE_DARK}" fill-rule="evenodd"/>'
            f'<path d="M20 256 V90 Q128 -10 236 90 V256" fill="none" {O}/>'
            f'<path d="M24 96 L60 80 M24 96 L40 56 M30 86 Q44 86 48 70" fill="none" stroke="{WHITE}" stroke-width="2.5"/>'
            f'<circle cx="190" cy="110" r="50" fill="{b}" fill-opacity="0.3"/>'
            f'<rect x="182" y="120" width="16" height="40" rx="3" fill="{WHITE}" {O3}/>' + flame(190, 118, 26, CORAL, SUN) +
            f'<rect x="176" y="158" width="28" height="8" rx="3" fill="{c}" {O3}/>'
            + rot(-8 if v % 2 == 0 else 6, 130, 160,
                  f'<path d="M76 104 H184 V204 H76 Z" fill="{a}" {O}/>' + lines +
                  f'<rect x="70" y="96" width="120" height="14" rx="7" fill="{SAND}" {O3}/><rect x="70" y="198" width="120" height="14" rx="7" fill="{SAND}" {O3}/>'))


@motif("homeland_landscape", LEAF, SKY, SUN)
def m_homeland_landscape(a, b, c, v):
    """A landscape of home: a murmuring brook among meadows, pine woods on the hills, blossom on the rocks."""
    pines = "".join(f'<path d="M{x} {y} L{x - 12} {y + 30} H{x + 12} Z M{x} {y + 14} L{x - 15} {y + 46} H{x + 15} Z" fill="{LEAF_DARK}" {O3}/>'
                    for x, y in ((30, 70), (56, 60), (84, 74), (196, 64), (222, 56), (246, 72)))
    flowers = "".join(f'<circle cx="{x}" cy="{y}" r="5" fill="{col}" {O3}/>'
                      for (x, y), col in zip(((40, 196), (70, 214), (196, 204), (226, 224), (160, 232), (100, 236)), (CORAL, WHITE, c) * 2))
    return (sky_extra(v + 1, 128, 36) +
            f'<path d="M-10 130 Q60 90 128 120 T266 110 V266 H-10 Z" fill="{LEAF_DARK}" {O}/>' + pines +
            f'<path d="M-10 160 Q80 130 150 156 T266 150 V266 H-10 Z" fill="{a}" {O}/>'
            f'<path d="M120 160 Q90 190 140 210 Q190 230 150 266 H200 Q236 226 180 204 Q140 188 160 160 Z" fill="{b}" {O}/>'
            f'<path d="M140 180 q10 -4 16 2 M150 214 q12 -4 18 4" fill="none" stroke="{WHITE}" stroke-width="4" stroke-linecap="round"/>'
            + flowers)


@motif("dusk_lake", VIOLET, CORAL, SUN)
def m_dusk_lake(a, b, c, v):
    """A lake at dusk in May: a blossoming tree on the shore and a lonely figure in a cloak."""
    blossoms = "".join(f'<circle cx="{x}" cy="{y}" r="5" fill="{WHITE}" {O3}/>' for x, y in ((186, 70), (206, 58), (222, 80), (196, 96), (232, 104), (212, 112)))
    return (f'<rect width="256" height="160" fill="{a}" fill-opacity="0.6"/>'
            f'<rect y="60" width="256" height="100" fill="{b}" fill-opacity="0.45"/>'
            f'<circle cx="80" cy="130" r="26" fill="{c}" {O3}/>'
            f'<path d="M0 140 Q128 124 256 140 V256 H0 Z" fill="{SEA}" {O}/>'
            f'<path d="M40 170 H120 M60 184 H100 M150 200 H210" stroke="{c}" stroke-width="5" stroke-linecap="round" stroke-opacity="0.8"/>'
            f'<path d="M150 256 Q170 160 256 150 V256 Z" fill="{LEAF_DARK}" {O}/>'
            f'<path d="M210 170 Q206 130 214 100" fill="none" stroke="{BROWN}" stroke-width="10" stroke-linecap="round"/>'
            + "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{CORAL}" fill-opacity="0.55" {O3}/>' for x, y, r in ((200, 84, 22), (226, 90, 20), (212, 66, 18))) + blossoms +
            f'<path d="M170 206 Q168 174 180 166 Q192 174 190 206 Z" fill="{NAVY_SOFT}" {O3}/><circle cx="180" cy="160" r="8" fill="{SKIN}" {O3}/>')


@motif("doppler", SKY, CORAL, SUN)
def m_doppler(a, b, c, v):
    """Sound waves bunched up ahead of a moving coach and stretched out behind it."""
    rings = "".join(f'<circle cx="{120 - k * 14}" cy="130" r="{30 + k * 22}" fill="none" stroke="{a}" stroke-width="5"/>' for k in range(5))
    return (rings + f'<path d="M0 190 H256" stroke="{NAVY}" stroke-width="4"/>'
            f'<rect x="110" y="110" width="72" height="48" rx="8" fill="{b}" {O}/>'
            f'<rect x="120" y="118" width="22" height="20" rx="3" fill="{IVORY}" {O3}/><rect x="150" y="118" width="22" height="20" rx="3" fill="{IVORY}" {O3}/>'
            + wheel(128, 172, 16, BROWN, 6) + wheel(166, 172, 16, BROWN, 6) +
            f'<path d="M196 130 H236 M204 116 H230 M204 144 H230" stroke="{NAVY}" stroke-width="4" stroke-linecap="round"/>'
            + (person(40, 236, 0.6, VIOLET, SKIN, GREY) if v % 2 == 0 else ""))


@motif("congress", RED, WHITE, SKY)
def m_congress(a, b, c, v):
    """Delegates of many nations in a hall under red and white banners."""
    banners = "".join(f'<path d="M{x} 20 H{x + 40} V110 L{x + 20} 96 L{x} 110 Z" fill="{b}" {O3}/><path d="M{x} 66 H{x + 40} V110 L{x + 20} 96 L{x} 110 Z" fill="{a}" {O3}/>'
                      for x in (20, 108, 196))
    cols = [c, LEAF_DARK, VIOLET, CORAL, SUN_DARK, SKY_DARK]
    people = "".join(person(x, 240 - (i % 2) * 6, 0.78, cols[(i + v) % 6], SKIN, [BROWN, BLACK, GREY, SUN_DARK][i % 4],
                            BLACK if i % 3 == 0 else None, "up" if i == 2 else "down")
                     for i, x in enumerate((30, 74, 118, 162, 206, 246)))
    return (f'<path d="M0 20 H256" stroke="{NAVY}" stroke-width="6"/>' + banners +
            f'<rect x="0" y="150" width="256" height="106" fill="{WOOD_C}" {O}/>' + people)


@motif("sunrise_field", SUN, BROWN, LEAF)
def m_sunrise_field(a, b, c, v):
    """A farmer stepping onto his own field at sunrise; a broken yoke lies on the ground."""
    rays = "".join(f'<path d="M128 150 L{128 + 140 * math.cos(t):.1f} {150 + 140 * math.sin(t):.1f}" stroke="{a}" stroke-width="10" stroke-opacity="0.4"/>'
                   for t in [math.pi + k * math.pi / 8 for k in range(1, 8)])
    return (rays + f'<circle cx="128" cy="150" r="44" fill="{a}" {O}/>'
            f'<path d="M-10 150 H266 V266 H-10 Z" fill="{c}" {O}/>'
            + "".join(f'<path d="M{128 + d * 0.3:.0f} 150 L{128 + d * 2} 256" stroke="{LEAF_DARK}" stroke-width="4"/>' for d in range(-150, 160, 40)) +
            person(80 if v % 2 == 0 else 176, 236, 1.0, WHITE, SKIN, BROWN, None, "wave") +
            rot(10, 190 if v % 2 == 0 else 70, 220, f'<path d="M{150 if v % 2 == 0 else 30} 218 Q{176 if v % 2 == 0 else 56} 206 {186 if v % 2 == 0 else 66} 216" fill="none" stroke="{NAVY}" stroke-width="12" stroke-linecap="round"/>'
                                             f'<path d="M{150 if v % 2 == 0 else 30} 218 Q{176 if v % 2 == 0 else 56} 206 {186 if v % 2 == 0 else 66} 216" fill="none" stroke="{b}" stroke-width="6" stroke-linecap="round"/>'
                                             f'<path d="M{198 if v % 2 == 0 else 78} 214 Q{214 if v % 2 == 0 else 94} 206 {232 if v % 2 == 0 else 112} 220" fill="none" stroke="{NAVY}" stroke-width="12" stroke-linecap="round"/>'
                                             f'<path d="M{198 if v % 2 == 0 else 78} 214 Q{214 if v % 2 == 0 else 94} 206 {232 if v % 2 == 0 else 112} 220" fill="none" stroke="{b}" stroke-width="6" stroke-linecap="round"/>'))


@motif("grandmother", WHITE, LEAF, CORAL)
def m_grandmother(a, b, c, v):
    """A grandmother in a headscarf with two grandchildren in front of a white cottage in a green valley."""
    granny = (f'<path d="M92 236 Q92 150 128 140 Q164 150 164 236 Z" fill="{VIOLET}" {O}/>'
              f'<path d="M104 160 H152 L156 236 H100 Z" fill="{WHITE}" fill-opacity="0.6" {O3}/>'
              f'<circle cx="128" cy="116" r="22" fill="{SKIN}" {O}/>'
              f'<path d="M104 118 Q102 88 128 88 Q154 88 152 118 Q140 100 128 100 Q116 100 104 118 Z M106 124 L96 146 L112 134 Z" fill="{c}" {O3}/>'
              f'<circle cx="120" cy="116" r="2.5" fill="{NAVY}"/><circle cx="136" cy="116" r="2.5" fill="{NAVY}"/>'
              f'<path d="M120 126 Q128 131 136 126" fill="none" stroke="{NAVY}" stroke-width="3" stroke-linecap="round"/>')
    return (f'<path d="M-10 130 Q60 70 128 110 T266 90 V266 H-10 Z" fill="{LEAF_DARK}" {O}/>'
            f'<rect x="150" y="70" width="80" height="60" fill="{a}" {O}/><path d="M142 74 L190 36 L238 74 Z" fill="{BROWN}" {O}/>'
            f'<rect x="164" y="90" width="18" height="18" fill="{SKY}" {O3}/><rect x="200" y="96" width="16" height="34" fill="{BROWN}" {O3}/>'
            f'<path d="M-10 170 Q128 140 266 170 V266 H-10 Z" fill="{b}" {O}/>' + granny +
            person(60, 240, 0.72, SKY if v % 2 == 0 else SUN, SKIN, SUN_DARK, None, "wave") + person(200, 240, 0.66, CORAL, SKIN, BROWN))


@motif("pickelhaube", BLACK, GOLD, GREY)
def m_pickelhaube(a, b, c, v):
    """A soldier's spiked helmet in front of cannons firing from a wooded hill through smoke."""
    smoke = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{WHITE}" fill-opacity="0.85" {O3}/>' for x, y, r in ((60, 70, 20), (90, 56, 16), (190, 60, 22), (222, 80, 14)))
    return (f'<path d="M-10 120 Q128 60 266 120 V266 H-10 Z" fill="{LEAF_DARK}" {O}/>' +
            "".join(rot(-20, x, 118, f'<rect x="{x - 30}" y="110" width="44" height="14" rx="6" fill="{c}" {O3}/>') + wheel(x - 6, 124, 9, BROWN, 6) for x in (70, 200)) +
            smoke + shadow(128, 232, 80, 8) +
            f'<path d="M64 216 Q62 140 128 136 Q194 140 192 216 Z" fill="{a}" {O}/>'
            f'<path d="M50 214 Q128 232 206 214 L200 226 Q128 242 56 226 Z" fill="{a}" {O}/>'
            f'<path d="M118 138 L124 96 H132 L138 138 Z" fill="{b}" {O}/><circle cx="128" cy="92" r="7" fill="{b}" {O3}/>'
            f'<path d="M108 170 L128 154 L148 170 L138 196 H118 Z" fill="{b}" {O3}/>'
            f'<path d="M80 160 Q96 144 118 142" fill="none" stroke="{WHITE}" stroke-opacity="0.45" stroke-width="7" stroke-linecap="round"/>')


@motif("foundation_stone", STONE, SKY, RED)
def m_foundation_stone(a, b, c, v):
    """A big carved stone lowered on ropes from a wooden crane by a river; flags wave in the crowd."""
    flags = "".join(f'<path d="M{x} 240 V180" stroke="{NAVY}" stroke-width="4"/><path d="M{x} 182 h24 v8 h-24 Z" fill="{WHITE}" {O3}/><path d="M{x} 190 h24 v8 h-24 Z" fill="{c}" {O3}/>'
                    for x in (24, 196))
    heads = "".join(f'<circle cx="{x}" cy="{232 - (x % 3) * 3}" r="12" fill="{NAVY_SOFT}" {O3}/>' for x in range(10, 256, 22))
    return (water(b, 180) +
            f'<path d="M60 200 L98 30 L136 200" fill="none" stroke="{NAVY}" stroke-width="12" stroke-linejoin="round"/>'
            f'<path d="M60 200 L98 30 L136 200" fill="none" stroke="{WOOD_C}" stroke-width="6" stroke-linejoin="round"/>'
            f'<path d="M98 30 H176" stroke="{NAVY}" stroke-width="12" stroke-linecap="round"/><path d="M98 30 H176" stroke="{WOOD_C}" stroke-width="6" stroke-linecap="round"/>'
            f'<path d="M160 32 V112 M176 32 V112" stroke="{NAVY}" stroke-width="3"/>'
            f'<rect x="134" y="110" width="68" height="50" rx="4" fill="{a}" {O}/>'
            f'<path d="M148 124 H188 M148 146 H188" stroke="{STONE_DARK}" stroke-width="4"/>'
            + star(168, 135, 10, SUN, 2) + heads + flags + (sky_extra(1, 220, 40) if v % 2 else ""))


@motif("folk_dance", RED, SKY, SUN)
def m_folk_dance(a, b, c, v):
    """Couples in folk costume dancing in a ring, a sheet of music flying above them."""
    def dancer(x, y, skirt, lean):
        return rot(lean, x, y,
                   f'<path d="M{x - 22} {y} L{x - 8} {y - 40} H{x + 8} L{x + 22} {y} Q{x} {y + 8} {x - 22} {y} Z" fill="{skirt}" {O3}/>'
                   f'<rect x="{x - 8}" y="{y - 62}" width="16" height="24" rx="4" fill="{WHITE}" {O3}/>'
                   f'<circle cx="{x}" cy="{y - 74}" r="11" fill="{SKIN}" {O3}/>'
                   f'<path d="M{x - 11} {y - 78} Q{x} {y - 92} {x + 11} {y - 78}" fill="{SUN_DARK}" {O3}/>'
                   f'<path d="M{x - 4} {y} v14 M{x + 4} {y} v14" stroke="{NAVY}" stroke-width="6" stroke-linecap="round"/>')
    sheet = (f'<path d="M80 20 H176 Q168 40 176 60 H80 Q88 40 80 20 Z" fill="{WHITE}" {O3}/>'
             + "".join(f'<path d="M88 {y} H168" stroke="{NAVY_SOFT}" stroke-width="1.5"/>' for y in (30, 36, 42, 48)) +
             "".join(f'<circle cx="{x}" cy="{y}" r="3.5" fill="{NAVY}"/>' for x, y in ((100, 42), (116, 36), (132, 48), (150, 30))))
    return (sheet + f'<ellipse cx="128" cy="200" rx="110" ry="24" fill="{LEAF}" {O}/>'
            + dancer(50, 190, a, -10) + dancer(98, 176, b, 8) + dancer(158, 176, a if v % 2 else c, -8) + dancer(206, 190, b, 10) +
            f'<path d="M62 140 L86 132 M110 130 L146 130 M170 132 L194 140" stroke="{NAVY}" stroke-width="6" stroke-linecap="round"/>')


@motif("theatre_fire", CORAL, GOLD, NIGHT)
def m_theatre_fire(a, b, c, v):
    """A grand theatre on the river bank at night with flames bursting from its roof."""
    cols = "".join(f'<rect x="{x}" y="140" width="10" height="50" fill="{WHITE}" {O3}/>' for x in range(84, 176, 22))
    return (f'<rect width="256" height="256" fill="{c}" fill-opacity="0.65"/>'
            + "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{GREY_DARK}" fill-opacity="0.8"/>' for x, y, r in ((80, 30, 20), (120, 18, 24), (170, 26, 18))) +
            flame(100, 112, 80, a, SUN) + flame(150, 108, 96, CORAL_DARK, SUN) + flame(190, 116, 60, a, SUN) +
            water(SEA, 210) +
            f'<rect x="24" y="124" width="208" height="86" fill="{CREAM}" {O}/>'
            f'<path d="M60 124 Q70 100 128 92 Q186 100 196 124 Z" fill="{b}" {O}/>'
            f'<path d="M76 124 L128 104 L180 124 Z" fill="{SAND}" {O3}/>' + cols +
            f'<rect x="24" y="190" width="208" height="20" fill="{CORAL_DARK}" {O}/>'
            + "".join(f'<rect x="{x}" y="150" width="12" height="20" rx="4" fill="{SUN}" {O3}/>' for x in (36, 56, 188, 208)))


@motif("trail_mark", BROWN, RED, LEAF)
def m_trail_mark(a, b, c, v):
    """A forest path with a tree trunk painted with a hiking mark, a red stripe between two white ones."""
    return (f'<rect width="256" height="256" fill="{LEAF_DARK}" fill-opacity="0.35"/>'
            + "".join(f'<rect x="{x}" y="0" width="{w}" height="220" fill="{BROWN_DARK}" fill-opacity="0.6"/>' for x, w in ((20, 14), (200, 18), (236, 12))) +
            f'<path d="M60 256 Q100 200 120 190 Q150 176 230 180 V210 Q160 210 140 220 Q120 240 110 256 Z" fill="{SAND}" {O}/>'
            f'<rect x="70" y="0" width="56" height="206" fill="{a}" {O}/>'
            f'<path d="M76 40 Q84 60 78 80 M116 100 Q110 130 118 150" fill="none" stroke="{BROWN_DARK}" stroke-width="4"/>'
            f'<rect x="78" y="92" width="40" height="12" fill="{WHITE}" {O3}/><rect x="78" y="104" width="40" height="12" fill="{b}" {O3}/>'
            f'<rect x="78" y="116" width="40" height="12" fill="{WHITE}" {O3}/>'
            + person(184, 214, 0.8, SKY if v % 2 == 0 else CORAL, SKIN, BROWN, None, "down") +
            f'<path d="M206 140 L214 214" stroke="{NAVY}" stroke-width="6" stroke-linecap="round"/>'
            + "".join(f'<circle cx="{x}" cy="{y}" r="16" fill="{c}" {O3}/>' for x, y in ((30, 226), (232, 236), (150, 240))))


@motif("light_fountain", WHITE, VIOLET, SUN)
def m_light_fountain(a, b, c, v):
    """A fountain lit up in many colours at night in front of an iron and glass exhibition palace."""
    jets = "".join(f'<path d="M128 190 Q{128 + d} {90} {128 + d * 1.8} 196" fill="none" stroke="{col}" stroke-width="8" stroke-linecap="round"/>'
                   for d, col in ((-50, CORAL), (-24, SUN), (0, LEAF), (24, SKY), (50, VIOLET)))
    return (f'<rect width="256" height="256" fill="{NIGHT}" fill-opacity="0.75"/>'
            f'<path d="M20 130 V80 Q128 10 236 80 V130 Z" fill="{SKY}" fill-opacity="0.5" {O}/>'
            + "".join(f'<path d="M{x} 130 V60" stroke="{NAVY}" stroke-width="3"/>' for x in range(50, 220, 30)) +
            f'<rect x="14" y="128" width="228" height="30" fill="{a}" {O}/>'
            f'<path d="M112 60 L128 24 L144 60" fill="{b}" {O3}/>' + jets +
            f'<path d="M128 190 V120" stroke="{WHITE}" stroke-width="8" stroke-linecap="round"/>'
            f'<ellipse cx="128" cy="206" rx="100" ry="18" fill="{SEA_LIGHT}" {O}/>'
            + "".join(star(x, y, 5, c, 0) for x, y in ((30, 30), (226, 26), (200, 100))))


@motif("hands_book", CREAM, BROWN, VIOLET)
def m_hands_book(a, b, c, v):
    """Men of three churches around a table, agreeing over one open book of faith."""
    return (person(56, 196, 0.95, c, SKIN, BROWN, BLACK, "out") + person(200, 196, 0.95, SKY_DARK, SKIN, GREY, None, "out") +
            person(128, 170, 0.9, LEAF_DARK if v % 2 == 0 else CORAL, SKIN, BROWN_DARK, BLACK, "up") +
            f'<path d="M10 190 H246 L232 232 H24 Z" fill="{b}" {O}/>'
            f'<path d="M40 232 V256 M216 232 V256" stroke="{NAVY}" stroke-width="12"/>'
            f'<path d="M70 170 Q100 160 128 174 V204 Q100 192 70 200 Z" fill="{a}" {O}/>'
            f'<path d="M186 170 Q156 160 128 174 V204 Q156 192 186 200 Z" fill="{a}" {O}/>'
            + "".join(f'<path d="M{x} {y} H{x + 34}" stroke="{SAND}" stroke-width="4" stroke-linecap="round"/>' for x in (82, 140) for y in (180, 190))
            + sparkle(128, 40, 14, SUN) + sparkle(60, 60, 8) + sparkle(200, 60, 8))


@motif("star_palace", WHITE, LEAF_DARK, ROOF)
def m_star_palace(a, b, c, v):
    """A white summer palace built in the shape of a six-pointed star, among the tall trees of a park."""
    pts = []
    for i in range(12):
        ang = -math.pi / 2 + i * math.pi / 6
        r = 88 if i % 2 == 0 else 52
        pts.append((128 + r * math.cos(ang), 136 + r * 0.62 * math.sin(ang)))
    roof = [(128 + (x - 128) * 0.8, 136 + (y - 136) * 0.8 - 54) for x, y in pts]
    trees = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{b}" {O3}/>' for x, y, r in ((22, 120, 24), (234, 110, 26), (40, 70, 20), (216, 60, 18)))
    return (sky_extra(v + 2, 128, 28) + trees + grass(LEAF, 200) +
            f'<path d="M{pts[9][0]:.1f} {pts[9][1]:.1f} V{pts[9][1] + 60:.1f} H{pts[3][0]:.1f} V{pts[3][1]:.1f} Z" fill="{a}" {O}/>'
            f'<path d="M40 136 V190 Q128 214 216 190 V136 Z" fill="{a}" {O}/>'
            + "".join(f'<rect x="{x}" y="154" width="12" height="22" rx="3" fill="{SKY}" {O3}/>' for x in (58, 92, 122, 152, 186)) +
            poly(roof, c) + f'<rect x="120" y="38" width="16" height="20" fill="{a}" {O3}/><path d="M116 40 L128 24 L140 40 Z" fill="{c}" {O3}/>')


@motif("jesuit_college", CREAM, BLACK, COPPER)
def m_jesuit_college(a, b, c, v):
    """A large baroque college with a tower, priests in black robes walking towards its gate."""
    wins = "".join(f'<rect x="{x}" y="{y}" width="12" height="18" rx="3" fill="{SKY}" {O3}/>' for x in range(28, 228, 24) for y in (104, 136) if not 104 <= x <= 140)
    return (sky_extra(v + 1, 40, 36) +
            f'<rect x="14" y="90" width="228" height="112" fill="{a}" {O}/>'
            f'<path d="M8 92 L30 70 H226 L248 92 Z" fill="{ROOF}" {O}/>'
            f'<rect x="102" y="40" width="52" height="162" fill="{a}" {O}/>'
            f'<path d="M98 44 Q100 22 128 14 Q156 22 158 44 Z" fill="{c}" {O}/>' + cross(128, 14, 0.6, SUN) +
            f'<circle cx="128" cy="70" r="12" fill="{WHITE}" {O3}/>' + wins +
            f'<path d="M112 202 V170 Q128 154 144 170 V202 Z" fill="{BROWN}" {O3}/>'
            + "".join(person(x, 240, 0.6, b, SKIN, GREY if i % 2 else BROWN_DARK) for i, x in enumerate((40, 76, 112, 148))))


@motif("archbishop", WHITE, GOLD, RED)
def m_archbishop(a, b, c, v):
    """An archbishop in a tall mitre with a golden crozier, in front of a cathedral's spires."""
    return (f'<path d="M20 256 V110 L44 50 L68 110 V256 Z M188 256 V110 L212 50 L236 110 V256 Z" fill="{GREY}" {O}/>'
            f'<circle cx="44" cy="140" r="12" fill="{SKY}" {O3}/><circle cx="212" cy="140" r="12" fill="{SKY}" {O3}/>'
            f'<path d="M170 240 V60" stroke="{NAVY}" stroke-width="10" stroke-linecap="round"/><path d="M170 240 V60" stroke="{b}" stroke-width="5" stroke-linecap="round"/>'
            f'<path d="M170 64 Q170 30 146 32 Q128 36 136 56 Q144 66 154 56" fill="none" stroke="{NAVY}" stroke-width="11" stroke-linecap="round"/>'
            f'<path d="M170 64 Q170 30 146 32 Q128 36 136 56 Q144 66 154 56" fill="none" stroke="{b}" stroke-width="5" stroke-linecap="round"/>'
            f'<path d="M78 240 Q80 150 128 140 Q176 150 178 240 Z" fill="{c if v % 2 == 0 else VIOLET}" {O}/>'
            f'<path d="M118 144 V240 M138 144 V240" stroke="{b}" stroke-width="8"/>'
            f'<circle cx="128" cy="118" r="22" fill="{SKIN}" {O}/>'
            f'<circle cx="120" cy="116" r="2.5" fill="{NAVY}"/><circle cx="136" cy="116" r="2.5" fill="{NAVY}"/>'
            f'<path d="M104 100 Q100 60 128 40 Q156 60 152 100 Z" fill="{a}" {O}/>'
            f'<path d="M128 44 V100 M108 78 H148" stroke="{b}" stroke-width="5"/>'
            f'<path d="M164 170 L176 160" stroke="{NAVY}" stroke-width="10" stroke-linecap="round"/>')


@motif("library_hall", BROWN, GOLD, SKY)
def m_library_hall(a, b, c, v):
    """A long baroque library hall: shelves of books, a painted ceiling and globes, and nobody in it."""
    cols = [CORAL, SKY, LEAF, VIOLET, SUN, CORAL_DARK]
    books = "".join(f'<rect x="{x}" y="{y}" width="8" height="24" fill="{cols[(x // 8 + y) % 6]}" stroke="{NAVY}" stroke-width="1.5"/>'
                    for y in (92, 124, 156) for x in list(range(14, 76, 8)) + list(range(182, 244, 8)))
    return (f'<path d="M0 0 H256 V70 Q128 30 0 70 Z" fill="{c}" fill-opacity="0.6" {O}/>'
            f'<path d="M40 40 q20 -14 40 0 M160 40 q20 -14 40 0" fill="none" stroke="{WHITE}" stroke-width="5"/>'
            f'<rect x="8" y="70" width="76" height="150" fill="{a}" {O}/><rect x="172" y="70" width="76" height="150" fill="{a}" {O}/>' + books +
            "".join(f'<path d="M8 {y} H84 M172 {y} H248" stroke="{BROWN_DARK}" stroke-width="5"/>' for y in (118, 150, 182)) +
            f'<path d="M84 220 L108 140 H148 L172 220 Z" fill="{WOOD_C}" {O}/>'
            + "".join(f'<path d="M{96 + k * 16} 220 L{112 + k * 8} 140" stroke="{BROWN_DARK}" stroke-width="2"/>' for k in range(5)) +
            f'<circle cx="{110 if v % 2 == 0 else 146}" cy="150" r="22" fill="{SKY}" {O}/><path d="M{96 if v % 2 == 0 else 132} 146 q10 -8 20 2" fill="none" stroke="{LEAF}" stroke-width="5"/>'
            f'<path d="M{110 if v % 2 == 0 else 146} 172 V196 M{98 if v % 2 == 0 else 134} 198 H{122 if v % 2 == 0 else 158}" stroke="{NAVY}" stroke-width="5" stroke-linecap="round"/>'
            f'<path d="M8 70 Q128 40 248 70" fill="none" stroke="{b}" stroke-width="6"/>')


@motif("line_soldiers", WHITE, BLUE, RED)
def m_line_soldiers(a, b, c, v):
    """Two lines of soldiers with muskets and flags face each other across a low hill: white coats and blue coats."""
    def soldier(x, y, coat, facing):
        return (person(x, y, 0.62, coat, SKIN, BROWN, BLACK, "down") +
                f'<path d="M{x + 10 * facing} {y - 30} L{x + 30 * facing} {y - 86}" stroke="{NAVY}" stroke-width="5" stroke-linecap="round"/>')
    flag = lambda x, col: (f'<path d="M{x} 170 V70" stroke="{NAVY}" stroke-width="5"/>'
                           f'<path d="M{x} 72 h34 v24 h-34 Z" fill="{col}" {O3}/>')
    smoke = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{WHITE}" fill-opacity="0.85"/>' for x, y, r in ((128, 110, 18), (112, 96, 12), (144, 120, 12)))
    return (sky_extra(v + 2, 128, 36) + f'<path d="M-10 200 Q128 150 266 200 V266 H-10 Z" fill="{LEAF}" {O}/>'
            + flag(34, a) + flag(210, b) + smoke +
            "".join(soldier(x, 220 - k * 4, a, 1) for k, x in enumerate((20, 48, 76))) +
            "".join(soldier(x, 212 + k * 4, b, -1) for k, x in enumerate((180, 208, 236))))


@motif("parliament_uproar", WOOD_C, CORAL, WHITE)
def m_parliament_uproar(a, b, c, v):
    """A noisy parliament: deputies on curved benches shouting with raised fists, papers flying, the minister's chair empty."""
    papers = "".join(rot(ang, x, y, f'<rect x="{x - 10}" y="{y - 13}" width="20" height="26" fill="{c}" {O3}/>')
                     for x, y, ang in ((60, 40, -20), (110, 30, 15), (180, 46, -10), (220, 24, 30), (140, 70, 40)))
    rows = "".join(f'<path d="M-10 {150 + r * 36} Q128 {110 + r * 36} 266 {150 + r * 36}" fill="none" stroke="{NAVY}" stroke-width="22"/>'
                   f'<path d="M-10 {150 + r * 36} Q128 {110 + r * 36} 266 {150 + r * 36}" fill="none" stroke="{a}" stroke-width="16"/>' for r in range(3))
    deputies = "".join(person(x, 146 + abs(x - 128) * 0.08 + r * 36, 0.5, col, SKIN, BROWN, None, "up" if (i + v) % 2 else "wave")
                       for r in range(2) for i, (x, col) in enumerate(((40, SKY), (90, b), (166, LEAF_DARK), (216, VIOLET))))
    chair = (f'<rect x="108" y="86" width="40" height="44" rx="6" fill="{RED}" {O}/>'
             f'<rect x="104" y="120" width="48" height="12" rx="4" fill="{BROWN}" {O3}/>')
    return chair + deputies + rows + papers


@motif("painted_cottage", WOOD_C, CORAL, SKY)
def m_painted_cottage(a, b, c, v):
    """A wooden village cottage with a painted gable, and people in colourful folk costume in front of it."""
    orn = "".join(f'<circle cx="{x}" cy="{y}" r="5" fill="{col}" {O3}/>' for x, y, col in ((128, 78, b), (112, 96, SUN), (144, 96, SUN), (128, 112, c)))
    return (sky_extra(v + 1, 40, 40) + grass(LEAF, 206) +
            f'<rect x="52" y="110" width="152" height="98" fill="{a}" {O}/>'
            + "".join(f'<path d="M52 {y} H204" stroke="{BROWN_DARK}" stroke-width="3"/>' for y in (130, 150, 170, 190)) +
            f'<path d="M40 114 L128 40 L216 114 Z" fill="{WHITE}" {O}/>' + orn +
            f'<path d="M40 114 L128 40 L216 114" fill="none" stroke="{BROWN}" stroke-width="8"/>'
            f'<rect x="74" y="134" width="28" height="28" fill="{SKY}" {O3}/><rect x="154" y="134" width="28" height="28" fill="{SKY}" {O3}/>'
            + person(70, 240, 0.72, b, SKIN, BROWN) + person(128, 240, 0.76, WHITE, SKIN, BROWN_DARK, BLACK) + person(186, 240, 0.72, SUN_DARK, SKIN, SUN_DARK))


# ======================================================================
# the early centuries: Great Moravia, the Přemyslids, the Luxembourgs
# ======================================================================

@motif("three_rods", BROWN, RED, GOLD)
def m_three_rods(a, b, c, v):
    """Three rods tied in a bundle that cannot be broken, while a single rod snaps: stay together."""
    rod = lambda x1, y1, x2, y2: (f'<path d="M{x1} {y1} L{x2} {y2}" stroke="{NAVY}" stroke-width="16" stroke-linecap="round"/>'
                                  f'<path d="M{x1} {y1} L{x2} {y2}" stroke="{a}" stroke-width="9" stroke-linecap="round"/>')
    broken = (rod(170, 200, 196, 150) + rod(200, 140, 226, 92) +
              f'<path d="M194 152 l8 -6 M198 144 l-6 -4" stroke="{NAVY}" stroke-width="3"/>') if v % 2 == 0 else ""
    return (shadow(128, 226, 90, 8) + broken +
            rod(60, 220, 120, 40) + rod(76, 224, 132, 44) + rod(92, 226, 144, 50) +
            f'<path d="M78 132 Q100 120 122 140" fill="none" stroke="{NAVY}" stroke-width="14"/>'
            f'<path d="M78 132 Q100 120 122 140" fill="none" stroke="{b}" stroke-width="8"/>'
            f'<path d="M100 130 l-12 24 M104 132 l10 22" stroke="{b}" stroke-width="6" stroke-linecap="round"/>'
            + sparkle(200, 50, 12, c) + sparkle(40, 70, 9))


@motif("horse_archer", BROWN, SKY, CORAL)
def m_horse_archer(a, b, c, v):
    """A rider on a small horse shooting an arrow from a bow, by a wide river."""
    return (sky_extra(v + 2, 200, 36) + water(b, 196) +
            f'<path d="M-10 200 Q128 180 266 196 V160 Q128 150 -10 170 Z" fill="{LEAF}" {O}/>'
            + horse(118, 192, 0.78, a, BROWN_DARK, 1) +
            f'<path d="M104 118 Q102 92 118 86 Q134 92 132 118 Z" fill="{c}" {O}/>'
            f'<circle cx="118" cy="72" r="13" fill="{SKIN}" {O3}/>'
            f'<path d="M104 68 Q118 48 132 68 Z" fill="{GOLD}" {O3}/><path d="M118 52 V44" stroke="{NAVY}" stroke-width="4"/>'
            f'<path d="M160 60 Q184 96 160 132" fill="none" stroke="{NAVY}" stroke-width="7" stroke-linecap="round"/>'
            f'<path d="M160 60 Q184 96 160 132" fill="none" stroke="{WOOD_C}" stroke-width="3" stroke-linecap="round"/>'
            f'<path d="M160 60 L132 96 L160 132" fill="none" stroke="{NAVY}" stroke-width="2"/>'
            f'<path d="M128 96 H232" stroke="{NAVY}" stroke-width="4"/><path d="M232 96 l-12 -7 v14 Z" fill="{GREY}" {O3}/>'
            f'<path d="M128 98 L136 90 M128 94 L136 102" stroke="{c}" stroke-width="3"/>'
            f'<path d="M130 102 L152 98" stroke="{NAVY}" stroke-width="9" stroke-linecap="round"/>')


@motif("saint_princess", VIOLET, WHITE, GOLD)
def m_saint_princess(a, b, c, v):
    """An old princess with a white veil and a golden halo, standing by a small wooden chapel."""
    return (f'<rect x="{164 if v % 2 == 0 else 20}" y="110" width="72" height="100" fill="{WOOD_C}" {O}/>'
            f'<path d="M{156 if v % 2 == 0 else 12} 112 L{200 if v % 2 == 0 else 56} 66 L{244 if v % 2 == 0 else 100} 112 Z" fill="{BROWN}" {O}/>'
            + cross(200 if v % 2 == 0 else 56, 66, 0.8, c) + grass(LEAF, 210) + shadow(118, 232, 64, 8) +
            f'<circle cx="{118}" cy="86" r="40" fill="{c}" fill-opacity="0.45" stroke="{SUN_DARK}" stroke-width="4"/>'
            f'<path d="M74 236 Q76 140 118 126 Q160 140 162 236 Z" fill="{a}" {O}/>'
            f'<path d="M88 124 Q86 70 118 62 Q150 70 148 124 Q134 116 118 116 Q102 116 88 124 Z" fill="{b}" {O}/>'
            f'<circle cx="118" cy="94" r="20" fill="{SKIN}" {O}/>'
            f'<circle cx="111" cy="92" r="2.5" fill="{NAVY}"/><circle cx="125" cy="92" r="2.5" fill="{NAVY}"/>'
            f'<path d="M112 102 Q118 106 124 102" fill="none" stroke="{NAVY}" stroke-width="2.5" stroke-linecap="round"/>'
            f'<path d="M104 84 Q118 78 132 84" fill="none" stroke="{GREY}" stroke-width="3"/>'
            f'<path d="M102 160 Q118 170 134 160" fill="none" stroke="{c}" stroke-width="5"/>')


@motif("nun_bread", BROWN, CREAM, SUN)
def m_nun_bread(a, b, c, v):
    """A young nun in a brown habit handing out loaves of bread to poor people at a convent gate."""
    return (f'<rect x="0" y="40" width="120" height="176" fill="{STONE}" {O}/>'
            f'<path d="M30 216 V130 Q60 96 90 130 V216 Z" fill="{NAVY_SOFT}" {O}/>'
            + cross(60, 80, 0.9, c) + shadow(128, 232, 110, 8) +
            f'<path d="M62 236 Q64 150 100 140 Q136 150 138 236 Z" fill="{a}" {O}/>'
            f'<path d="M76 150 Q74 100 100 94 Q126 100 124 150 Q112 140 100 140 Q88 140 76 150 Z" fill="{BLACK}" {O}/>'
            f'<path d="M84 118 Q100 104 116 118 V132 H84 Z" fill="{WHITE}" {O3}/>'
            f'<circle cx="100" cy="122" r="15" fill="{SKIN}" {O3}/>'
            f'<circle cx="95" cy="120" r="2.2" fill="{NAVY}"/><circle cx="105" cy="120" r="2.2" fill="{NAVY}"/>'
            f'<path d="M124 170 L156 160" stroke="{NAVY}" stroke-width="12" stroke-linecap="round"/><path d="M124 170 L156 160" stroke="{a}" stroke-width="6" stroke-linecap="round"/>'
            f'<ellipse cx="166" cy="156" rx="18" ry="11" fill="{c}" {O3}/><path d="M158 152 l6 6 M166 150 l6 6" stroke="{SUN_DARK}" stroke-width="3"/>'
            + person(212, 240, 0.78, GREY, SKIN, BROWN, None, "out") +
            (person(246, 244, 0.56, SKY_DARK, SKIN, SUN_DARK) if v % 2 == 0 else "") +
            f'<path d="M40 232 Q50 220 70 226" fill="none" stroke="{b}" stroke-width="0"/>')


@motif("monastery", STONE, BLACK, LEAF)
def m_monastery(a, b, c, v):
    """A small stone monastery with its church and cloister; monks work in the garden.

    v 0: black-robed monks digging beside a spring; v 1: white-robed monks ploughing a new
    field by the woods; v 2: a Gothic monastery church where two rivers meet.
    """
    k = v % 3
    church = (f'<rect x="40" y="90" width="120" height="80" fill="{a}" {O}/>'
              f'<path d="M34 92 L100 54 L166 92 Z" fill="{ROOF}" {O}/>'
              f'<rect x="150" y="50" width="40" height="120" fill="{a}" {O}/>'
              f'<path d="M146 52 L170 {14 if k == 2 else 28} L194 52 Z" fill="{ROOF}" {O}/>' + cross(170, 14 if k == 2 else 28, 0.6, SUN)
              + "".join((pointed_window if k == 2 else arch_window)(x, 110, 12, 26, SKY) for x in (56, 84, 112, 164)))
    if k == 0:
        ground = (grass(c, 170) + f'<ellipse cx="218" cy="200" rx="22" ry="8" fill="{SEA_LIGHT}" {O3}/>'
                  + person(70, 236, 0.7, b, SKIN, BROWN) + person(130, 236, 0.7, b, SKIN, GREY, None, "out") +
                  f'<path d="M146 200 L160 236" stroke="{NAVY}" stroke-width="5"/><path d="M154 232 l12 4 l-4 8 Z" fill="{GREY}" {O3}/>')
    elif k == 1:
        ground = ("".join(f'<path d="M{x} 170 L{x - 14} 150 H{x + 14} Z M{x} 140 L{x - 12} 160 H{x + 12} Z" fill="{LEAF_DARK}" {O3}/>' for x in (214, 240)) +
                  f'<path d="M-10 172 Q128 160 266 172 V266 H-10 Z" fill="{BROWN}" {O}/>'
                  + "".join(f'<path d="M-10 {y} Q128 {y - 10} 266 {y}" fill="none" stroke="{BROWN_DARK}" stroke-width="4"/>' for y in (196, 218, 240)) +
                  person(80, 236, 0.72, WHITE, SKIN, BROWN, None, "out") + person(160, 236, 0.72, WHITE, SKIN, GREY))
    else:
        ground = (f'<path d="M-10 180 Q60 170 128 200 L128 266 H-10 Z" fill="{SEA}" {O}/>'
                  f'<path d="M266 180 Q196 170 128 200 L128 266 H266 Z" fill="{SKY_DARK}" {O}/>'
                  f'<path d="M-10 172 Q128 160 266 172 V180 Q196 170 128 196 Q60 170 -10 180 Z" fill="{c}" {O}/>')
    return sky_extra(v + 1, 220, 30) + church + ground


@motif("hillfort", WOOD_C, BROWN, CORAL)
def m_hillfort(a, b, c, v):
    """A wooden hillfort with a palisade of sharpened logs; v 1 is on fire with warriors at its gate, v 2 burns at night as riders flee."""
    k = v % 3
    logs = "".join(f'<path d="M{x} 170 V{112 + (x % 3) * 4} L{x + 7} 102 L{x + 14} {112 + (x % 3) * 4} V170 Z" fill="{a}" {O3}/>' for x in range(30, 226, 14))
    night = f'<rect width="256" height="256" fill="{NIGHT}" fill-opacity="0.6"/>' if k == 2 else ""
    out = [night, sky_extra(1, 40, 36) if k == 0 else "",
           f'<path d="M-10 200 Q128 130 266 200 V266 H-10 Z" fill="{LEAF_DARK if k == 2 else LEAF}" {O}/>',
           f'<rect x="90" y="64" width="76" height="50" fill="{b}" {O}/><path d="M82 66 L128 30 L174 66 Z" fill="{WOOD_C}" {O}/>', logs,
           f'<path d="M112 170 V140 H144 V170 Z" fill="{NAVY_SOFT}" {O3}/>']
    if k:
        out.append(flame(100, 112, 70, c, SUN) + flame(150, 108, 86, CORAL_DARK, SUN) + flame(196, 118, 50, c, SUN))
    if k == 1:
        out.append("".join(f'<circle cx="{x}" cy="206" r="16" fill="{col}" {O}/><circle cx="{x}" cy="206" r="5" fill="{GREY}" {O3}/>'
                           for x, col in ((80, RED), (112, SKY), (144, SUN), (176, LEAF_DARK))))
    if k == 2:
        out.append(horse(196, 240, 0.5, BLACK, NAVY_SOFT, 1) + horse(70, 246, 0.44, BROWN, BROWN_DARK, -1))
    return "".join(out)


@motif("preacher", BROWN, GOLD, SEA)
def m_preacher(a, b, c, v):
    """A bishop preaching on a sandy seashore, raising a cross, to people listening with spears."""
    return (f'<rect x="0" y="120" width="256" height="60" fill="{c}"/>'
            f'<path d="M0 120 Q32 112 64 120 T128 120 T192 120 T256 120" fill="none" stroke="{NAVY}" stroke-width="4"/>'
            f'<path d="M-10 170 Q128 150 266 176 V266 H-10 Z" fill="{HAY}" {O}/>'
            + sky_extra(v + 1, 200, 40) +
            person(90, 236, 1.05, a, SKIN, GREY, None, "up") +
            f'<path d="M58 136 V40 M44 62 H72" stroke="{NAVY}" stroke-width="11" stroke-linecap="round"/>'
            f'<path d="M58 136 V40 M44 62 H72" stroke="{b}" stroke-width="5" stroke-linecap="round"/>'
            + "".join(person(x, 240, 0.7, col, SKIN, BROWN_DARK) + f'<path d="M{x + 18} 240 V150" stroke="{NAVY}" stroke-width="4"/>'
                      f'<path d="M{x + 13} 154 L{x + 18} 138 L{x + 23} 154 Z" fill="{SILVER}" {O3}/>'
                      for x, col in ((170, LEAF_DARK), (214, CORAL))))


@motif("reliquary_cart", GOLD, WOOD_C, RED)
def m_reliquary_cart(a, b, c, v):
    """A horse-drawn cart carrying a golden chest of relics, escorted by a rider with a banner."""
    return (sky_extra(v + 2, 40, 36) + f'<path d="M-10 210 Q128 190 266 210 V266 H-10 Z" fill="{SAND}" {O}/>'
            + horse(206, 206, 0.6, BROWN, BROWN_DARK, 1) +
            f'<rect x="52" y="150" width="110" height="24" rx="4" fill="{b}" {O}/>'
            f'<path d="M162 164 L186 168" stroke="{NAVY}" stroke-width="5"/>'
            f'<rect x="70" y="100" width="74" height="50" rx="4" fill="{a}" {O}/>'
            f'<path d="M66 102 L107 74 L148 102 Z" fill="{a}" {O}/>' + cross(107, 74, 0.7, a) +
            star(107, 124, 12, c, 2) + wheel(76, 190, 20, b, 8) + wheel(140, 190, 20, b, 8) +
            f'<path d="M30 210 V60" stroke="{NAVY}" stroke-width="7" stroke-linecap="round"/>'
            f'<path d="M34 64 H74 L64 78 L74 92 H34 Z" fill="{c}" {O3}/>' + person(30, 212, 0.66, SKY_DARK, SKIN, BROWN))


@motif("forest_ambush", LEAF_DARK, BROWN, SILVER)
def m_forest_ambush(a, b, c, v):
    """Dark fir trees and felled logs blocking a narrow forest path, a knight's helmet and shield left behind."""
    firs = "".join(f'<path d="M{x} {y} L{x - 26} {y + 60} H{x + 26} Z M{x} {y + 34} L{x - 32} {y + 100} H{x + 32} Z" fill="{a}" {O3}/>'
                   f'<rect x="{x - 5}" y="{y + 100}" width="10" height="24" fill="{b}"/>' for x, y in ((28, 20), (80, 6), (180, 10), (232, 24)))
    logs = "".join(rot(ang, 128, y, f'<rect x="40" y="{y - 10}" width="176" height="20" rx="10" fill="{b}" {O}/>'
                                    f'<circle cx="208" cy="{y}" r="8" fill="{WOOD_C}" {O3}/>') for y, ang in ((176, -8), (196, 6)))
    return (f'<rect width="256" height="256" fill="{a}" fill-opacity="0.35"/>' + firs +
            f'<path d="M90 256 Q110 190 128 150 Q146 190 166 256 Z" fill="{SAND}" {O}/>' + logs +
            f'<path d="M94 236 Q94 210 118 208 Q142 210 142 236 Z" fill="{c}" {O3}/><path d="M104 222 H132" stroke="{NAVY}" stroke-width="4"/>'
            f'<path d="{shield_shape(150, 208, 32, 40)}" fill="{RED if v % 2 == 0 else SKY}" {O3}/>')


@motif("kneeling_crowned", GOLD, VIOLET, RED)
def m_kneeling_crowned(a, b, c, v):
    """An emperor on a throne places a royal crown on the head of a kneeling duke; v 1 outside a walled Italian city."""
    back = ""
    if v % 2:
        back = (f'<rect x="0" y="120" width="256" height="60" fill="{STONE}" {O}/>' + battlements(0, 120, 256, 12, 11) +
                "".join(f'<rect x="{x}" y="70" width="26" height="110" fill="{STONE}" {O3}/>' + battlements(x, 70, 26, 8, 2) for x in (30, 200)))
    return (back + grass(LEAF if v % 2 else SAND, 214) +
            f'<rect x="150" y="80" width="76" height="140" rx="8" fill="{a}" {O}/><rect x="160" y="96" width="56" height="70" fill="{c}" {O3}/>'
            + person(188, 214, 1.0, b, SKIN, BROWN, None, "out").replace("M14 -66 L38 -58", "M14 -66 L-30 -70") +
            f'<path d="M172 92 L168 72 L180 82 L188 66 L196 82 L208 72 L204 92 Z" fill="{a}" {O3}/>'
            f'<path d="M96 90 L92 70 L104 80 L112 62 L120 80 L132 70 L128 90 Z" fill="{a}" {O}/>'
            + limb("M92 190 L70 212 H54", NAVY_SOFT, 12) + limb("M106 188 L136 190 L136 214 H146", NAVY_SOFT, 12) +
            f'<path d="M80 194 L84 146 Q100 136 116 146 L118 194 Z" fill="{CORAL if v % 2 == 0 else SKY}" {O}/>'
            + limb("M112 154 L136 144", CORAL if v % 2 == 0 else SKY, 9) +
            f'<circle cx="100" cy="124" r="18" fill="{SKIN}" {O}/>'
            f'<path d="M84 118 Q100 98 116 118 Z" fill="{BROWN}" {O3}/>')


@motif("golden_bull", GOLD, RED, CREAM)
def m_golden_bull(a, b, c, v):
    """A charter with a great golden seal showing an enthroned emperor, seven red seals of the electors around it."""
    return (f'<rect x="30" y="24" width="196" height="120" fill="{c}" {O}/>'
            + "".join(f'<path d="M50 {y} H{206 - (i % 3) * 20}" stroke="{SAND}" stroke-width="5" stroke-linecap="round"/>' for i, y in enumerate(range(42, 130, 14))) +
            "".join(f'<path d="M{128 + 96 * math.cos(t):.1f} {170 + 40 * math.sin(t):.1f} L128 144" stroke="{b}" stroke-width="2"/>'
                    f'<circle cx="{128 + 96 * math.cos(t):.1f}" cy="{170 + 40 * math.sin(t):.1f}" r="12" fill="{b}" {O3}/>'
                    for t in [math.pi * (0.05 + k * 0.15) for k in range(7)]) +
            f'<path d="M120 144 V150 M136 144 V150" stroke="{a}" stroke-width="4"/>'
            f'<circle cx="128" cy="184" r="40" fill="{a}" {O}/>'
            f'<circle cx="128" cy="184" r="30" fill="none" stroke="{GOLD_DARK}" stroke-width="3"/>'
            f'<rect x="114" y="180" width="28" height="20" fill="{GOLD_DARK}"/>'
            f'<circle cx="128" cy="170" r="8" fill="{GOLD_DARK}"/><path d="M120 162 L122 154 L128 160 L134 154 L136 162 Z" fill="{GOLD_DARK}"/>'
            + (sparkle(210, 190, 10) if v % 2 else sparkle(46, 190, 10)))


@motif("sea_castle", "#C9704F", SEA, WHITE)
def m_sea_castle(a, b, c, v):
    """A brick castle on a low hill by the sea; a knight's white shield with a black cross in front."""
    return (sky_extra(v + 2, 40, 36) + water(b, 170) +
            f'<path d="M-10 230 Q60 150 160 160 Q220 170 266 230 V266 H-10 Z" fill="{LEAF}" {O}/>'
            f'<rect x="60" y="90" width="110" height="80" fill="{a}" {O}/>' + battlements(60, 90, 110, 12, 5, a) +
            f'<rect x="140" y="44" width="40" height="126" fill="{a}" {O}/><path d="M136 46 L160 14 L184 46 Z" fill="{NAVY_SOFT}" {O}/>'
            + "".join(pointed_window(x, 110, 12, 24, NAVY_SOFT) for x in (76, 104, 154)) +
            f'<path d="{shield_shape(24, 164, 60, 72)}" fill="{c}" {O}/>'
            f'<path d="M54 176 V222 M34 194 H74" stroke="{BLACK}" stroke-width="10"/>')


@motif("settlers", BROWN, SKY, CORAL)
def m_settlers(a, b, c, v):
    """Settlers with bundles and a cart coming to a new walled town below a castle on the hill."""
    return (f'<path d="M60 80 Q150 20 256 60 V120 H60 Z" fill="{LEAF_DARK}" {O}/>'
            f'<rect x="150" y="30" width="70" height="34" fill="{STONE}" {O3}/>' + battlements(150, 30, 70, 8, 4) +
            f'<rect x="100" y="96" width="156" height="70" fill="{STONE}" {O}/>' + battlements(100, 96, 156, 10, 7) +
            f'<path d="M150 166 V136 Q166 120 182 136 V166 Z" fill="{NAVY_SOFT}" {O3}/>'
            + "".join(f'<path d="M{x} 96 L{x + 14} 72 L{x + 28} 96 Z" fill="{ROOF}" {O3}/>' for x in (110, 210)) +
            f'<path d="M-10 166 H266 V266 H-10 Z" fill="{SAND}" {O}/>'
            + person(60, 236, 0.9, b, SKIN, BROWN, None, "down") + f'<circle cx="28" cy="192" r="15" fill="{IVORY}" {O3}/>'
            + person(110, 230, 0.8, c, SKIN, SUN_DARK, None, "down") +
            f'<rect x="170" y="180" width="70" height="30" rx="4" fill="{a}" {O}/>'
            + "".join(f'<rect x="{x}" y="160" width="20" height="22" rx="4" fill="{col}" {O3}/>' for x, col in ((176, CORAL), (200, SUN), (220, SKY)))
            + wheel(186, 216, 14, a, 6) + wheel(226, 216, 14, a, 6) + (sky_extra(1, 30, 40) if v % 2 else ""))


@motif("town_plan", SAND, SEA, ROOF)
def m_town_plan(a, b, c, v):
    """A new town laid out with ropes around a large square market place where two rivers meet."""
    houses = "".join(f'<rect x="{x}" y="{y}" width="18" height="14" fill="{CREAM}" {O3}/><path d="M{x} {y} h18" stroke="{c}" stroke-width="5"/>'
                     for x in range(58, 190, 24) for y in (52, 184))
    houses += "".join(f'<rect x="{x}" y="{y}" width="14" height="18" fill="{CREAM}" {O3}/>' for x in (40, 202) for y in range(76, 176, 24))
    return (f'<rect width="256" height="256" fill="{LEAF}" fill-opacity="0.5"/>'
            f'<path d="M0 0 Q40 120 0 256" fill="none" stroke="{NAVY}" stroke-width="34"/><path d="M0 0 Q40 120 0 256" fill="none" stroke="{b}" stroke-width="26"/>'
            f'<path d="M256 0 Q200 140 0 256" fill="none" stroke="{NAVY}" stroke-width="30" stroke-opacity="0"/>'
            f'<path d="M256 256 Q240 150 256 40" fill="none" stroke="{NAVY}" stroke-width="30"/><path d="M256 256 Q240 150 256 40" fill="none" stroke="{SKY}" stroke-width="22"/>'
            f'<rect x="62" y="72" width="132" height="108" fill="{a}" {O}/>'
            f'<path d="M62 72 H194 V180 H62 Z" fill="none" stroke="{BROWN}" stroke-width="3" stroke-dasharray="8 6"/>'
            + houses +
            "".join(f'<circle cx="{x}" cy="{y}" r="5" fill="{BROWN}" {O3}/>' for x, y in ((62, 72), (194, 72), (62, 180), (194, 180))) +
            person(128, 160, 0.55, c if v % 2 == 0 else VIOLET, SKIN, BROWN, None, "out") +
            f'<circle cx="128" cy="112" r="9" fill="{STONE}" {O3}/>')


@motif("prisoner", GREY, BROWN, STONE)
def m_prisoner(a, b, c, v):
    """A nobleman in chains led by guards towards a castle on a rock with its gate shut."""
    chain = "".join(f'<ellipse cx="{x}" cy="202" rx="6" ry="4" fill="none" stroke="{NAVY}" stroke-width="3"/>' for x in range(124, 150, 9))
    return (f'<path d="M120 140 L150 60 H240 L256 140 Z" fill="{GREY_DARK}" {O}/>'
            f'<rect x="160" y="26" width="70" height="40" fill="{c}" {O}/>' + battlements(160, 26, 70, 10, 4) +
            f'<path d="M184 66 V48 Q195 38 206 48 V66 Z" fill="{b}" {O3}/>' + grass(LEAF, 206) +
            person(96, 236, 1.0, VIOLET, SKIN, BROWN, None, "down", smile=False) + chain +
            f'<rect x="66" y="196" width="58" height="10" rx="3" fill="{a}" {O3}/>'
            + person(170, 236, 0.9, SKY_DARK, SKIN, BLACK, None, "down", smile=False) +
            f'<path d="M196 236 V110" stroke="{NAVY}" stroke-width="6"/><path d="M190 114 L196 96 L202 114 Z" fill="{SILVER}" {O3}/>'
            + (sky_extra(2, 40, 40) if v % 2 else ""))


@motif("two_crowns", GOLD, RED, SILVER)
def m_two_crowns(a, b, c, v):
    """Two royal crowns side by side on a red cushion, a chest of silver coins open beside them."""
    crown = lambda x, s: tr(x, 120, f'<path d="M-40 40 L-48 -10 L-20 14 L0 -24 L20 14 L48 -10 L40 40 Z" fill="{a}" {O}/>'
                                    f'<rect x="-44" y="36" width="88" height="16" rx="5" fill="{a}" {O3}/>'
                                    + "".join(f'<circle cx="{dx}" cy="44" r="5" fill="{col}" {O3}/>' for dx, col in ((-24, b), (0, SKY), (24, b))), s)
    return (shadow(128, 222, 104, 8) +
            f'<path d="M16 172 Q128 150 240 172 Q248 196 230 204 Q128 190 26 204 Q8 196 16 172 Z" fill="{b}" {O}/>'
            + crown(80, 0.9) + crown(170, 0.9) +
            (f'<rect x="176" y="186" width="66" height="40" rx="4" fill="{BROWN}" {O}/>'
             + "".join(f'<circle cx="{x}" cy="186" r="9" fill="{c}" {O3}/>' for x in (188, 206, 224)) if v % 2 == 0 else ""))


@motif("dropped_crown", GOLD, NAVY_SOFT, BROWN)
def m_dropped_crown(a, b, c, v):
    """A dark corridor of an old house: a crown dropped on the floor before an open door."""
    return (f'<rect width="256" height="256" fill="{b}" fill-opacity="0.6"/>'
            f'<path d="M40 0 V200 M216 0 V200" stroke="{NAVY}" stroke-width="6"/>'
            f'<path d="M80 190 V70 Q128 20 176 70 V190 Z" fill="{SUN}" fill-opacity="0.75" {O}/>'
            f'<path d="M176 190 V70 L214 52 V206 Z" fill="{c}" {O}/><circle cx="202" cy="132" r="5" fill="{a}" {O3}/>'
            f'<path d="M0 190 H256 V256 H0 Z" fill="{BROWN_DARK}" {O}/>'
            + "".join(f'<path d="M{x} 190 L{x - 30} 256" stroke="{BROWN}" stroke-width="3"/>' for x in range(40, 300, 48)) +
            rot(-24 if v % 2 == 0 else 20, 110, 214,
                f'<path d="M76 230 L70 196 L92 212 L110 186 L128 212 L150 196 L144 230 Z" fill="{a}" {O}/>'
                f'<rect x="72" y="226" width="76" height="12" rx="4" fill="{a}" {O3}/>'))


@motif("royal_wedding", GOLD, RED, WHITE)
def m_royal_wedding(a, b, c, v):
    """A young knight king and a princess, both crowned, married in a Gothic church under a lion banner."""
    crown = lambda x, y: f'<path d="M{x - 12} {y} L{x - 14} {y - 14} L{x - 6} {y - 8} L{x} {y - 18} L{x + 6} {y - 8} L{x + 14} {y - 14} L{x + 12} {y} Z" fill="{a}" {O3}/>'
    return (pointed_window(30, 30, 50, 150, SKY) + pointed_window(176, 30, 50, 150, SKY) +
            f'<path d="M128 20 V60" stroke="{NAVY}" stroke-width="4"/>'
            f'<path d="M100 24 H156 V96 L128 84 L100 96 Z" fill="{b}" {O3}/>' + lion(108, 32, 0.4, c, a) +
            f'<rect x="0" y="214" width="256" height="42" fill="{STONE}" {O}/>'
            + person(96, 232, 1.0, SILVER, SKIN, BROWN) + crown(96, 116) +
            f'<path d="M142 232 L150 150 Q166 136 182 150 L190 232 Z" fill="{c}" {O}/>'
            f'<circle cx="166" cy="128" r="16" fill="{SKIN}" {O}/>'
            f'<path d="M150 126 Q150 104 166 104 Q182 104 182 126 Q182 150 190 160 Q176 150 176 130 Q166 120 156 130 Q156 150 142 160 Q150 150 150 126 Z" fill="{SUN_DARK}" {O3}/>'
            + crown(166, 108) +
            f'<path d="M112 170 L150 170" stroke="{NAVY}" stroke-width="8" stroke-linecap="round"/>'
            + sparkle(128, 130, 10, a))


@motif("royal_cradle", VIOLET, GOLD, WHITE)
def m_royal_cradle(a, b, c, v):
    """A queen rocking a wooden cradle with a baby prince; a little crown waits on a cushion."""
    return (shadow(128, 230, 110, 8) +
            f'<path d="M30 236 Q32 130 80 118 Q128 130 130 236 Z" fill="{a}" {O}/>'
            f'<circle cx="80" cy="92" r="22" fill="{SKIN}" {O}/>'
            f'<path d="M58 92 Q58 64 80 64 Q102 64 102 92 Q102 120 110 130 Q92 120 94 96 Q80 84 66 96 Q68 120 50 130 Q58 118 58 92 Z" fill="{BROWN}" {O3}/>'
            f'<path d="M66 70 L64 52 L74 60 L80 46 L86 60 L96 52 L94 70 Z" fill="{b}" {O3}/>'
            f'<path d="M120 170 L150 176" stroke="{NAVY}" stroke-width="12" stroke-linecap="round"/><path d="M120 170 L150 176" stroke="{a}" stroke-width="6" stroke-linecap="round"/>'
            f'<path d="M136 182 H236 Q232 230 186 230 Q140 230 136 182 Z" fill="{WOOD_C}" {O}/>'
            f'<path d="M140 230 Q186 250 232 230" fill="none" stroke="{NAVY}" stroke-width="6"/>'
            f'<ellipse cx="186" cy="184" rx="44" ry="9" fill="{c}" {O3}/>'
            f'<circle cx="166" cy="176" r="12" fill="{SKIN}" {O3}/>'
            f'<path d="M160 176 q3 3 6 0 M168 176 q3 3 6 0" fill="none" stroke="{NAVY}" stroke-width="2"/>'
            + (f'<ellipse cx="210" cy="110" rx="30" ry="10" fill="{CORAL}" {O3}/>'
               f'<path d="M196 106 L194 88 L204 96 L210 84 L216 96 L226 88 L224 106 Z" fill="{b}" {O3}/>' if v % 2 == 0 else
               star(210, 90, 14, b, 3)))


@motif("mounted_knight", SILVER, RED, WHITE)
def m_mounted_knight(a, b, c, v):
    """A knight in armour on a horse, lance lowered and shield up.

    v 0: charging across a river plain; v 1: fighting in deep snow below wooded
    mountains with an eagle banner; v 2: a blind king wearing a crown, his horse tied
    by ropes to the horses of two knights beside him.
    """
    k = v % 3
    def knight(x, y, s, coat, crowned=False, shield_col=None):
        body = (horse(0, 0, 1.0, coat, BROWN_DARK, 1) +
                f'<path d="M-14 -88 Q-16 -118 0 -124 Q16 -118 14 -88 Z" fill="{a}" {O}/>'
                f'<path d="M-12 -124 Q-12 -150 0 -152 Q12 -150 12 -124 Z" fill="{a}" {O}/>'
                f'<path d="M-4 -140 H10" stroke="{NAVY}" stroke-width="4"/>'
                + (f'<path d="M-12 -150 L-14 -164 L-6 -158 L0 -168 L6 -158 L14 -164 L12 -150 Z" fill="{GOLD}" {O3}/>' if crowned else "") +
                f'<path d="M4 -110 L120 -126" stroke="{NAVY}" stroke-width="7" stroke-linecap="round"/>'
                f'<path d="M4 -110 L120 -126" stroke="{WOOD_C}" stroke-width="3" stroke-linecap="round"/>'
                f'<path d="{shield_shape(-34, -116, 28, 36)}" fill="{shield_col or b}" {O3}/>')
        return f'<g transform="translate({x} {y}) scale({s})">{body}</g>'
    if k == 0:
        return (sky_extra(2, 40, 36) + water(SEA, 206) +
                f'<path d="M-10 206 Q128 180 266 200 V150 Q128 140 -10 160 Z" fill="{LEAF}" {O}/>' + knight(110, 214, 0.9, BROWN))
    if k == 1:
        flakes = "".join(f'<circle cx="{x}" cy="{y}" r="3" fill="{WHITE}" {O3}/>' for x, y in ((30, 40), (80, 70), (200, 30), (230, 90), (140, 40), (56, 120)))
        return (f'<path d="M-10 150 L40 70 L80 120 L130 50 L190 130 L230 80 L266 130 V266 H-10 Z" fill="{LEAF_DARK}" {O}/>'
                f'<path d="M-10 190 Q128 170 266 190 V266 H-10 Z" fill="{WHITE}" {O}/>' + flakes +
                f'<path d="M214 200 V80" stroke="{NAVY}" stroke-width="6"/><path d="M218 84 H252 V124 H218 Z" fill="{c}" {O3}/>'
                + eagle(220, 90, 0.26, RED, c, GOLD, "mk") + knight(104, 226, 0.88, GREY, False, SKY))
    return (sky_extra(3, 40, 36) + grass(LEAF, 212) +
            knight(70, 200, 0.62, BROWN, False, SKY) + knight(190, 200, 0.62, BLACK, False, SUN) +
            f'<path d="M78 150 Q130 170 182 150" fill="none" stroke="{NAVY}" stroke-width="3"/>'
            + knight(124, 232, 0.78, WHITE, True, RED))


@motif("town_hall", STONE, ROOF, SKY)
def m_town_hall(a, b, c, v):
    """A town hall with a tall square stone tower and an oriel, over a busy market square."""
    stalls = "".join(f'<rect x="{x}" y="206" width="40" height="20" fill="{WOOD_C}" {O3}/><path d="M{x - 4} 208 L{x + 20} 190 L{x + 44} 208 Z" fill="{col}" {O3}/>'
                     for x, col in ((16, CORAL), (200, SUN)))
    return (sky_extra(v + 1, 40, 40) +
            f'<rect x="110" y="30" width="60" height="200" fill="{a}" {O}/>'
            f'<path d="M104 34 L140 8 L176 34 Z" fill="{NAVY_SOFT}" {O}/>' + battlements(110, 34, 60, 8, 4) +
            pointed_window(124, 56, 12, 30, NAVY_SOFT) + pointed_window(146, 56, 12, 30, NAVY_SOFT) +
            f'<path d="M116 110 H164 V140 Q140 160 116 140 Z" fill="{b}" {O3}/>' + pointed_window(132, 114, 16, 20, c) +
            f'<rect x="20" y="120" width="90" height="110" fill="{CREAM}" {O}/><path d="M14 122 L50 92 L74 100 L110 122 Z" fill="{b}" {O}/>'
            + "".join(f'<rect x="{x}" y="{y}" width="14" height="18" rx="2" fill="{c}" {O3}/>' for x in (32, 60, 84) for y in (136, 168)) +
            f'<rect x="170" y="140" width="70" height="90" fill="{SAND}" {O}/><path d="M164 142 L205 108 L246 142 Z" fill="{b}" {O}/>'
            f'<path d="M0 230 H256" stroke="{NAVY}" stroke-width="5"/>' + stalls)


@motif("cathedral_build", GREY, WOOD_C, SKY)
def m_cathedral_build(a, b, c, v):
    """A tall Gothic cathedral choir rising inside wooden scaffolding, a crane and masons at work."""
    scaffold = ("".join(f'<path d="M{x} 40 V224" stroke="{NAVY}" stroke-width="7"/><path d="M{x} 40 V224" stroke="{b}" stroke-width="3"/>' for x in (40, 90, 166, 216)) +
                "".join(f'<path d="M34 {y} H222" stroke="{NAVY}" stroke-width="7"/><path d="M34 {y} H222" stroke="{b}" stroke-width="3"/>' for y in (80, 130, 180)))
    return (shadow(128, 226, 110, 8) +
            f'<path d="M60 224 V110 L80 70 L100 110 V224 Z M100 224 V90 L128 30 L156 90 V224 Z M156 224 V110 L176 70 L196 110 V224 Z" fill="{a}" {O}/>'
            + pointed_window(68, 130, 24, 60, c) + pointed_window(112, 110, 32, 80, c) + pointed_window(164, 130, 24, 60, c) + scaffold +
            f'<path d="M236 224 V20 H150" fill="none" stroke="{NAVY}" stroke-width="8"/><path d="M236 224 V20 H150" fill="none" stroke="{BROWN}" stroke-width="4"/>'
            f'<path d="M160 20 V60" stroke="{NAVY}" stroke-width="3"/><rect x="150" y="60" width="22" height="16" fill="{STONE}" {O3}/>'
            + person(66, 180, 0.42, CORAL, SKIN, BROWN) + person(190, 130, 0.42, SKY_DARK, SKIN, BROWN_DARK)
            + (sky_extra(1, 30, 30) if v % 2 else ""))


@motif("master_builder", BROWN, GREY, CREAM)
def m_master_builder(a, b, c, v):
    """A master builder holding compasses and a plan, before the Gothic choir he built."""
    return (f'<path d="M120 256 V120 L150 60 L180 120 V256 Z M170 256 V100 L206 24 L242 100 V256 Z" fill="{b}" {O}/>'
            + pointed_window(136, 140, 28, 70, SKY) + pointed_window(190, 120, 32, 90, SKY) +
            f'<path d="M150 60 V40 M206 24 V6" stroke="{NAVY}" stroke-width="4"/>'
            + shadow(76, 236, 60, 8) + person(76, 236, 1.3, a, SKIN, GREY, None, "out") +
            f'<path d="M24 160 L8 200 M24 160 L40 198" stroke="{NAVY}" stroke-width="6" stroke-linecap="round"/><circle cx="24" cy="158" r="6" fill="{GOLD}" {O3}/>'
            f'<rect x="110" y="140" width="50" height="40" fill="{c}" {O3}/>'
            f'<path d="M118 172 V156 L128 146 L138 156 V172 M146 172 V152" fill="none" stroke="{BLUE}" stroke-width="3"/>'
            f'<path d="M54 116 Q76 134 98 116" fill="none" stroke="{WHITE}" stroke-width="0"/>'
            f'<path d="M60 134 Q76 150 92 134 Q90 160 76 164 Q62 160 60 134 Z" fill="{GREY if v % 2 == 0 else BROWN}" {O3}/>')


@motif("vineyard", LEAF, VIOLET, SUN)
def m_vineyard(a, b, c, v):
    """Sunny hillside terraces with rows of grapevines below a walled town, a picker with a basket."""
    vines = "".join(f'<path d="M{x} {y} V{y - 26}" stroke="{BROWN}" stroke-width="4"/>'
                    f'<circle cx="{x}" cy="{y - 30}" r="10" fill="{a}" {O3}/>'
                    + "".join(f'<circle cx="{x + dx}" cy="{y - 18 + dy}" r="4" fill="{b}" stroke="{NAVY}" stroke-width="1.5"/>' for dx, dy in ((-4, 0), (4, 0), (0, 6)))
                    for y in (136, 176, 216) for x in range(20 + (y // 40 % 2) * 16, 250, 34))
    return (sky_extra(1, 40, 36) +
            f'<rect x="120" y="20" width="120" height="50" fill="{STONE}" {O3}/>' + battlements(120, 20, 120, 8, 6) +
            "".join(f'<path d="M-10 {y} Q128 {y - 30} 266 {y} V{y + 40} H-10 Z" fill="{SAND if i % 2 else LEAF_DARK}" fill-opacity="0.6" {O3}/>' for i, y in enumerate((100, 140, 180))) +
            vines + person(212 if v % 2 == 0 else 50, 250, 0.7, CORAL, SKIN, BROWN, None, "down") +
            f'<path d="M{188 if v % 2 == 0 else 26} 210 H{212 if v % 2 == 0 else 50} L{208 if v % 2 == 0 else 46} 232 H{192 if v % 2 == 0 else 30} Z" fill="{WOOD_C}" {O3}/>')


@motif("oriel_house", STONE, ROOF, GOLD)
def m_oriel_house(a, b, c, v):
    """An old college house with a richly carved Gothic oriel window, masters in gowns at its door."""
    return (sky_extra(v + 2, 40, 36) +
            f'<rect x="40" y="60" width="176" height="168" fill="{a}" {O}/>'
            f'<path d="M30 64 L128 14 L226 64 Z" fill="{b}" {O}/>'
            f'<path d="M100 80 H156 V150 L128 176 L100 150 Z" fill="{a}" {O}/>'
            + pointed_window(108, 90, 16, 46, SKY) + pointed_window(132, 90, 16, 46, SKY) +
            f'<path d="M100 80 L108 66 H148 L156 80" fill="{c}" {O3}/><path d="M128 176 V190" stroke="{NAVY}" stroke-width="4"/>'
            + "".join(pointed_window(x, 100, 16, 30, SKY) for x in (56, 184)) +
            f'<path d="M106 228 V206 Q128 186 150 206 V228 Z" fill="{BROWN}" {O3}/>'
            + person(70, 236, 0.62, BLACK, SKIN, GREY, BLACK) + person(188, 236, 0.62, VIOLET, SKIN, BROWN, BLACK))


@motif("stag_spring", BROWN, SEA_LIGHT, LEAF)
def m_stag_spring(a, b, c, v):
    """A stag leaping over a steaming hot spring in a wooded valley."""
    antler = lambda sx: (f'<path d="M{sx} 0 L{sx * 1.6:.0f} -22 M{sx * 1.3:.0f} -12 L{sx * 2.4:.0f} -18 M{sx * 1.5:.0f} -18 L{sx * 1.8:.0f} -34" '
                         f'stroke="{NAVY}" stroke-width="6" stroke-linecap="round"/>'
                         f'<path d="M{sx} 0 L{sx * 1.6:.0f} -22 M{sx * 1.3:.0f} -12 L{sx * 2.4:.0f} -18 M{sx * 1.5:.0f} -18 L{sx * 1.8:.0f} -34" '
                         f'stroke="{SAND}" stroke-width="2.5" stroke-linecap="round"/>')
    stag = (limb("M-30 6 L-70 22", a, 8) + limb("M-24 10 L-60 34", a, 8) +
            limb("M30 4 L70 -10", a, 8) + limb("M26 10 L64 12", a, 8) +
            f'<ellipse cx="0" cy="0" rx="46" ry="20" fill="{a}" {O} transform="rotate(-8)"/>'
            f'<ellipse cx="-6" cy="8" rx="28" ry="8" fill="{SAND}" transform="rotate(-8)"/>'
            + limb("M34 -8 L54 -40", a, 16) +
            f'<ellipse cx="64" cy="-46" rx="16" ry="10" fill="{a}" {O} transform="rotate(20 64 -46)"/>'
            f'<circle cx="64" cy="-50" r="2.5" fill="{NAVY}"/>'
            f'<path d="M52 -58 Q48 -70 54 -74" fill="{a}" {O3}/>'
            f'<g transform="translate(56 -56)">{antler(4)}{antler(-4)}</g>'
            f'<path d="M-46 -6 l-10 -8" stroke="{NAVY}" stroke-width="6" stroke-linecap="round"/>')
    steam = "".join(f'<path d="M{x} 200 q-10 -16 0 -32 q10 -16 0 -32" fill="none" stroke="{WHITE}" stroke-width="7" stroke-linecap="round" stroke-opacity="0.9"/>'
                    for x in (108, 132, 156))
    firs = "".join(f'<path d="M{x} {y} L{x - 20} {y + 50} H{x + 20} Z" fill="{LEAF_DARK}" {O3}/>' for x, y in ((24, 90), (54, 110), (204, 96), (236, 84)))
    return (firs + f'<path d="M-10 200 Q128 170 266 200 V266 H-10 Z" fill="{c}" {O}/>'
            f'<ellipse cx="132" cy="210" rx="48" ry="12" fill="{b}" {O}/>' + steam +
            tr(120 if v % 2 == 0 else 136, 112, stag))


@motif("barbara_church", STONE, NAVY_SOFT, SUN)
def m_barbara_church(a, b, c, v):
    """A Gothic church with three tent-shaped spires and flying buttresses, miners with lamps before it."""
    tents = "".join(f'<path d="M{x - 34} 104 Q{x - 30} 70 {x} 30 Q{x + 30} 70 {x + 34} 104 Z" fill="{b}" {O}/>'
                    f'<path d="M{x} 30 V16" stroke="{NAVY}" stroke-width="4"/>' for x in (70, 128, 186))
    buttress = "".join(f'<path d="M{x} 210 V150 L{x + 14 * d} 120" fill="none" stroke="{NAVY}" stroke-width="10"/>'
                       f'<path d="M{x} 210 V150 L{x + 14 * d} 120" fill="none" stroke="{a}" stroke-width="5"/>' for x, d in ((20, 1), (236, -1)))
    return (sky_extra(v + 1, 40, 30) + shadow(128, 222, 110, 8) + tents +
            f'<rect x="34" y="100" width="188" height="110" fill="{a}" {O}/>' + buttress +
            "".join(pointed_window(x, 120, 20, 60, SKY) for x in (52, 92, 144, 184)) +
            "".join(person(x, 244, 0.52, WHITE, SKIN, BROWN) + f'<circle cx="{x + 16}" cy="214" r="6" fill="{c}" {O3}/>' for x in (80, 180)))


@motif("bethlehem_chapel", CREAM, ROOF, SKY)
def m_bethlehem_chapel(a, b, c, v):
    """A large plain chapel with two pointed gables, a crowd coming to listen to the preacher."""
    return (sky_extra(v + 2, 40, 36) +
            f'<rect x="24" y="100" width="208" height="110" fill="{a}" {O}/>'
            f'<path d="M24 102 L76 40 L128 102 Z M128 102 L180 40 L232 102 Z" fill="{a}" {O}/>'
            f'<path d="M18 104 L76 34 L128 96 L180 34 L238 104" fill="none" stroke="{b}" stroke-width="8" stroke-linejoin="round"/>'
            + "".join(pointed_window(x, 60, 14, 28, c) for x in (69, 173)) +
            "".join(pointed_window(x, 120, 18, 44, c) for x in (44, 84, 154, 194)) +
            f'<path d="M110 210 V176 Q128 158 146 176 V210 Z" fill="{BROWN}" {O3}/>'
            + "".join(f'<circle cx="{x}" cy="{238 - (x % 4) * 2}" r="14" fill="{col}" {O3}/>' for x, col in zip(range(8, 256, 24), (CORAL, SKY_DARK, LEAF_DARK, VIOLET, SUN_DARK) * 3)))


@motif("herald", RED, CREAM, GOLD)
def m_herald(a, b, c, v):
    """A herald reading a long decree from a parchment to listeners; v 1 on a town square under a chalice banner."""
    extra = ""
    if v % 2:
        extra = (f'<path d="M212 230 V40" stroke="{NAVY}" stroke-width="6"/><path d="M216 44 H252 V104 H216 Z" fill="{WHITE}" {O3}/>'
                 + mini_chalice(234, 96, 1.0, RED))
    return (extra + person(96, 236, 1.2, a, SKIN, BROWN, BLACK, "out") +
            f'<path d="M128 126 H170 V232 Q150 224 128 232 Z" fill="{b}" {O}/>'
            + "".join(f'<path d="M136 {y} H162" stroke="{SAND}" stroke-width="4" stroke-linecap="round"/>' for y in range(142, 222, 12)) +
            f'<circle cx="150" cy="232" r="9" fill="{c if v % 2 == 0 else RED}" {O3}/>'
            + "".join(f'<circle cx="{x}" cy="250" r="13" fill="{col}" {O3}/>' for x, col in ((30, VIOLET), (60, SKY_DARK), (196, LEAF_DARK), (236, SUN_DARK))))


@motif("communion", GOLD, WHITE, RED)
def m_communion(a, b, c, v):
    """A priest offering a golden chalice to people kneeling in a church."""
    return (pointed_window(40, 20, 40, 120, SKY) + pointed_window(176, 20, 40, 120, SKY) +
            f'<rect x="0" y="212" width="256" height="44" fill="{STONE}" {O}/>'
            + person(150, 226, 1.15, b, SKIN, GREY, None, "out") +
            f'<path d="M132 146 Q150 160 168 146" fill="none" stroke="{c}" stroke-width="0"/>'
            f'<path d="M150 118 V226" stroke="{c}" stroke-width="8"/>' + mini_chalice(104, 150, 1.6, a) +
            "".join(f'<path d="M{x - 20} 232 Q{x - 20} 190 {x} 186 Q{x + 20} 190 {x + 20} 232 Z" fill="{col}" {O}/>'
                    f'<circle cx="{x}" cy="{176}" r="13" fill="{SKIN}" {O3}/>' for x, col in ((40, CORAL), (84, VIOLET if v % 2 == 0 else LEAF_DARK))))


@motif("tabor_camp", WHITE, LEAF, RED)
def m_tabor_camp(a, b, c, v):
    """Tents and wooden houses going up on a hill above a bend of a river, a chalice flag flying."""
    return (sky_extra(v + 1, 40, 36) +
            f'<path d="M-10 120 Q128 60 266 120 V266 H-10 Z" fill="{b}" {O}/>'
            f'<path d="M-10 200 Q80 150 160 220 Q200 250 266 220 V266 H-10 Z" fill="{SEA}" {O}/>'
            f'<path d="M-10 222 Q80 174 150 240 L140 266 H-10 Z" fill="{LEAF_DARK}" fill-opacity="0.5"/>'
            + tent(60, 140, 1.0, a, c) + tent(120, 122, 1.1, CREAM, SKY) + tent(200, 140, 0.9, a, c) +
            f'<rect x="150" y="150" width="40" height="30" fill="{WOOD_C}" {O3}/><path d="M146 152 L170 134 L194 152 Z" fill="{BROWN}" {O3}/>'
            f'<path d="M92 110 V40" stroke="{NAVY}" stroke-width="5"/><path d="M94 42 H134 V74 H94 Z" fill="{WHITE}" {O3}/>'
            + mini_chalice(114, 70, 0.8, c))


@motif("eyepatch_commander", GREY, RED, GOLD)
def m_eyepatch_commander(a, b, c, v):
    """An old army commander with a patch over one eye and a mace, a chalice banner behind him."""
    return (f'<path d="M200 240 V30" stroke="{NAVY}" stroke-width="8" stroke-linecap="round"/>'
            f'<path d="M204 34 H250 V104 H204 Z" fill="{WHITE}" {O3}/>' + mini_chalice(227, 94, 1.1, b) +
            f'<path d="M40 240 Q44 150 118 140 Q192 150 196 240 Z" fill="{a}" {O}/>'
            f'<path d="M118 144 V240" stroke="{GREY_DARK}" stroke-width="5"/>'
            f'<rect x="104" y="124" width="28" height="24" fill="{SKIN}" {O3}/>'
            f'<ellipse cx="118" cy="100" rx="34" ry="38" fill="{SKIN}" {O}/>'
            f'<path d="M84 84 Q118 60 152 84" fill="none" stroke="{NAVY}" stroke-width="4"/>'
            f'<ellipse cx="104" cy="96" rx="10" ry="8" fill="{BLACK}"/>'
            f'<circle cx="134" cy="96" r="3.5" fill="{NAVY}"/>'
            f'<path d="M96 120 Q118 112 140 120 Q140 150 118 154 Q96 150 96 120 Z" fill="{BROWN}" {O3}/>'
            f'<path d="M84 76 Q86 54 118 52 Q150 54 152 76 Z" fill="{a}" {O}/>'
            + limb("M176 200 L230 150", BROWN_DARK, 8) +
            f'<circle cx="232" cy="146" r="16" fill="{GREY_DARK}" {O}/>'
            + "".join(f'<path d="M{232 + 18 * math.cos(t):.1f} {146 + 18 * math.sin(t):.1f} l{6 * math.cos(t):.1f} {6 * math.sin(t):.1f}" stroke="{NAVY}" stroke-width="5" stroke-linecap="round"/>'
                      for t in [k * math.pi / 3 for k in range(6)]))


@motif("forest_flight", LEAF_DARK, CREAM, RED)
def m_forest_flight(a, b, c, v):
    """Knights' helmets and a crusaders' banner dropped on a forest road, war wagons coming over the hill."""
    firs = "".join(f'<path d="M{x} {y} L{x - 22} {y + 56} H{x + 22} Z M{x} {y + 30} L{x - 28} {y + 90} H{x + 28} Z" fill="{a}" {O3}/>' for x, y in ((24, 70), (232, 60), (60, 96)))
    return (sky_extra(v + 2, 128, 30) +
            f'<path d="M80 110 Q150 60 256 100 V140 H80 Z" fill="{LEAF}" {O}/>'
            f'<rect x="150" y="70" width="40" height="26" fill="{WOOD_C}" {O3}/>' + wheel(160, 98, 8, BROWN, 6) + wheel(182, 98, 8, BROWN, 6) +
            f'<rect x="196" y="76" width="36" height="24" fill="{WOOD_C}" {O3}/>' + wheel(206, 102, 8, BROWN, 6) +
            firs + f'<path d="M-10 150 Q128 130 266 150 V266 H-10 Z" fill="{SAND}" {O}/>'
            + rot(-14, 120, 200, f'<path d="M40 200 H200" stroke="{NAVY}" stroke-width="8" stroke-linecap="round"/>'
                                f'<path d="M150 196 H206 V240 H150 Z" fill="{b}" {O3}/><path d="M178 202 V234 M160 214 H196" stroke="{c}" stroke-width="6"/>') +
            f'<path d="M54 232 Q54 206 78 204 Q102 206 102 232 Z" fill="{SILVER}" {O3}/><path d="M64 218 H92" stroke="{NAVY}" stroke-width="4"/>'
            f'<path d="M214 176 Q214 154 234 152 Q254 154 254 176 Z" fill="{SILVER}" {O3}/>')


@motif("astrolabe", GOLD, NIGHT, WHITE)
def m_astrolabe(a, b, c, v):
    """A brass astrolabe held up against the starry night sky, healing herbs on the table below."""
    ticks = "".join(f'<path d="M{128 + 62 * math.cos(t):.1f} {110 + 62 * math.sin(t):.1f} L{128 + 70 * math.cos(t):.1f} {110 + 70 * math.sin(t):.1f}" stroke="{NAVY}" stroke-width="3"/>'
                    for t in [k * math.pi / 12 for k in range(24)])
    return (f'<rect width="256" height="256" fill="{b}" fill-opacity="0.7"/>' +
            "".join(star(x, y, r, c, 0) for x, y, r in ((30, 30, 7), (220, 30, 8), (236, 150, 5), (24, 150, 6), (60, 200, 4))) +
            f'<circle cx="128" cy="110" r="76" fill="{a}" {O}/>' + ticks +
            f'<circle cx="128" cy="110" r="56" fill="{GOLD_DARK}" fill-opacity="0.5" {O3}/>'
            f'<path d="M86 92 Q128 60 170 92 M80 118 Q128 90 176 118" fill="none" stroke="{NAVY}" stroke-width="3"/>'
            f'<path d="M76 110 L180 110" stroke="{NAVY}" stroke-width="6" stroke-linecap="round" transform="rotate({-20 + 15 * (v % 3)} 128 110)"/>'
            f'<circle cx="128" cy="110" r="7" fill="{a}" {O3}/><circle cx="128" cy="28" r="10" fill="none" {O}/>'
            f'<rect x="0" y="210" width="256" height="46" fill="{BROWN}" {O}/>'
            + "".join(f'<path d="M{x} 214 Q{x - 8} 190 {x - 14} 180 M{x} 214 Q{x + 6} 192 {x + 14} 184" fill="none" stroke="{LEAF}" stroke-width="5" stroke-linecap="round"/>' for x in (50, 206)))


@motif("village_readers", WOOD_C, CREAM, LEAF)
def m_village_readers(a, b, c, v):
    """Simple country people reading the Bible together in a small wooden house in the hills."""
    return (f'<path d="M-10 130 Q60 70 128 100 T266 90 V266 H-10 Z" fill="{c}" {O}/>'
            f'<rect x="20" y="100" width="216" height="140" fill="{a}" {O}/>'
            f'<path d="M8 104 L128 40 L248 104 Z" fill="{BROWN}" {O}/>'
            + "".join(f'<path d="M20 {y} H236" stroke="{BROWN_DARK}" stroke-width="3"/>' for y in (124, 148)) +
            f'<rect x="44" y="126" width="168" height="110" fill="{SUN}" fill-opacity="0.35" {O3}/>'
            + person(80, 232, 0.8, SKY_DARK, SKIN, BROWN) + person(176, 232, 0.8, CORAL, SKIN, SUN_DARK) + person(128, 226, 0.7, LEAF_DARK, SKIN, GREY) +
            f'<rect x="60" y="196" width="136" height="12" fill="{BROWN_DARK}" {O3}/>'
            f'<path d="M100 190 Q114 182 128 190 V204 Q114 196 100 204 Z M156 190 Q142 182 128 190 V204 Q142 196 156 204 Z" fill="{b}" {O3}/>'
            + (sky_extra(1, 40, 36) if v % 2 else ""))


@motif("torn_parchment", CREAM, GOLD, WHITE)
def m_torn_parchment(a, b, c, v):
    """A parchment torn in two, its seal broken, a chalice standing on the table before it."""
    half = lambda x, ang, jag: rot(ang, x + 40, 110,
                                   f'<path d="M{x} 40 H{x + 80} {jag} H{x} Z" fill="{a}" {O}/>'
                                   + "".join(f'<path d="M{x + 10} {y} H{x + 66}" stroke="{SAND}" stroke-width="5" stroke-linecap="round"/>' for y in range(60, 170, 16)))
    return (f'<rect x="0" y="190" width="256" height="66" fill="{BROWN}" {O}/>'
            + half(40, -10, "L118 80 L110 110 L120 140 L112 180") + half(130, 10, "V180 L126 150 L134 120 L124 90 L132 60")
            .replace('H{x}', '') +
            f'<circle cx="100" cy="196" r="14" fill="{RED}" {O3}/><circle cx="150" cy="200" r="12" fill="{RED}" {O3}/>'
            + mini_chalice(200, 232, 1.5, b) + (sparkle(30, 40, 10) if v % 2 else ""))


@motif("raven_shield", BLUE, BLACK, GOLD)
def m_raven_shield(a, b, c, v):
    """A shield with a black raven holding a gold ring in its beak, a crown above it."""
    raven = (f'<path d="M90 150 Q96 104 140 100 Q150 86 166 90 L180 96 L166 102 Q170 130 150 150 L170 180 H150 L136 158 Q110 170 90 150 Z" fill="{b}" {O}/>'
             f'<path d="M110 150 Q120 130 146 124" fill="none" stroke="{NAVY_SOFT}" stroke-width="4"/>'
             f'<circle cx="160" cy="96" r="3" fill="{WHITE}"/>'
             f'<circle cx="190" cy="104" r="10" fill="none" stroke="{NAVY}" stroke-width="8"/><circle cx="190" cy="104" r="10" fill="none" stroke="{c}" stroke-width="4"/>')
    return (shadow(128, 230, 70, 8) +
            f'<path d="M92 48 L86 20 L106 34 L128 12 L150 34 L170 20 L164 48 Z" fill="{c}" {O}/>'
            f'<path d="{shield_shape(56, 52, 144, 176)}" fill="{a}" {O}/>' + raven +
            f'<path d="{shield_shape(56, 52, 144, 176)}" fill="none" {O}/>' + (sparkle(220, 80, 10) if v % 2 else ""))


@motif("gothic_gate_tower", NAVY_SOFT, STONE, GOLD)
def m_gothic_gate_tower(a, b, c, v):
    """A tall dark Gothic gate tower with a pointed roof, corner turrets and rich stone carving, a gateway at its foot."""
    carving = "".join(f'<path d="M{x} {y} l6 -10 l6 10" fill="none" stroke="{c}" stroke-width="3"/>' for x in range(92, 160, 14) for y in (90, 150))
    return (sky_extra(v + 1, 40, 40) + shadow(128, 232, 80, 8) +
            f'<rect x="84" y="60" width="88" height="172" fill="{GREY_DARK}" {O}/>'
            f'<path d="M80 64 L128 4 L176 64 Z" fill="{a}" {O}/>'
            + "".join(f'<path d="M{x - 8} 66 L{x} 34 L{x + 8} 66 Z" fill="{a}" {O3}/>' for x in (86, 170)) +
            carving + pointed_window(106, 100, 16, 36, NAVY_SOFT) + pointed_window(134, 100, 16, 36, NAVY_SOFT) +
            f'<path d="M100 232 V190 Q100 164 128 164 Q156 164 156 190 V232 Z" fill="{NAVY}" {O}/>'
            f'<rect x="0" y="186" width="84" height="46" fill="{b}" {O}/><rect x="172" y="186" width="84" height="46" fill="{b}" {O}/>')


@motif("cross_and_chalice", GOLD, RED, SKY)
def m_cross_and_chalice(a, b, c, v):
    """A cross and a chalice side by side under one arch of peace, two hands shaking below them."""
    return (f'<path d="M30 150 Q128 20 226 150" fill="none" stroke="{NAVY}" stroke-width="16"/>'
            f'<path d="M30 150 Q128 20 226 150" fill="none" stroke="{c}" stroke-width="10"/>'
            f'<path d="M84 150 V60 M66 84 H102" stroke="{NAVY}" stroke-width="18" stroke-linecap="round"/>'
            f'<path d="M84 150 V60 M66 84 H102" stroke="{a}" stroke-width="10" stroke-linecap="round"/>'
            + mini_chalice(172, 150, 2.4, b) +
            limb("M20 256 L100 206", SKY_DARK, 24) + limb("M236 256 L156 206", VIOLET if v % 2 == 0 else LEAF_DARK, 24) +
            f'<ellipse cx="128" cy="202" rx="34" ry="20" fill="{SKIN}" {O}/>'
            f'<path d="M116 190 v24 M128 188 v28 M140 190 v24" stroke="{SKIN_DARK}" stroke-width="3"/>')


@motif("wagon_train", WOOD_C, CREAM, VIOLET)
def m_wagon_train(a, b, c, v):
    """Covered wagons with a royal banner leaving a castle along a road towards a distant castle above a wide river."""
    return (sky_extra(v + 2, 128, 30) + water(SEA, 150) +
            f'<path d="M150 150 Q200 110 256 120 V150 Z" fill="{LEAF_DARK}" {O3}/>'
            f'<rect x="200" y="92" width="40" height="28" fill="{STONE}" {O3}/>' + battlements(200, 92, 40, 6, 3) +
            f'<path d="M-10 170 Q128 150 266 170 V266 H-10 Z" fill="{LEAF}" {O}/>'
            f'<rect x="0" y="60" width="60" height="110" fill="{STONE}" {O}/>' + battlements(0, 60, 60, 10, 3) +
            f'<path d="M60 250 Q140 190 256 180" fill="none" stroke="{SAND}" stroke-width="26"/>'
            + "".join(f'<path d="M{x} {y} Q{x + 30} {y - 44} {x + 60} {y} Z" fill="{b}" {O}/><rect x="{x}" y="{y}" width="60" height="16" fill="{a}" {O3}/>'
                      + wheel(x + 12, y + 22, 9, BROWN, 6) + wheel(x + 48, y + 22, 9, BROWN, 6) for x, y in ((80, 200), (160, 180))) +
            f'<path d="M150 180 V130" stroke="{NAVY}" stroke-width="4"/><path d="M152 132 h26 v18 h-26 Z" fill="{c}" {O3}/>'
            + horse(240, 196, 0.34, BROWN, BROWN_DARK, 1))


@motif("vaulted_hall", STONE, SILVER, RED)
def m_vaulted_hall(a, b, c, v):
    """A huge hall under a star-like ribbed vault, two knights on horseback riding in it."""
    ribs = "".join(f'<path d="M{x} 110 Q{x + 32} 30 {x + 64} 110 M{x} 110 Q{x + 48} 40 {x + 96} 70 M{x + 64} 110 Q{x + 16} 40 {x - 32} 70" fill="none" stroke="{NAVY}" stroke-width="3"/>'
                   for x in (0, 64, 128, 192))
    return (f'<rect width="256" height="256" fill="{a}"/>' + ribs +
            f'<path d="M0 110 H256" stroke="{NAVY}" stroke-width="5"/>'
            + "".join(f'<rect x="{x}" y="110" width="18" height="120" fill="{STONE_DARK}" {O3}/>' for x in (-9, 119, 247)) +
            "".join(pointed_window(x, 130, 30, 70, SKY) for x in (40, 178)) +
            f'<rect x="0" y="226" width="256" height="30" fill="{BROWN}" {O}/>'
            + horse(80, 226, 0.5, WHITE, GREY, 1) + horse(180, 226, 0.5, BROWN, BROWN_DARK, -1) +
            f'<path d="M86 168 L150 156 M174 168 L110 156" stroke="{NAVY}" stroke-width="5" stroke-linecap="round"/>'
            f'<circle cx="80" cy="160" r="10" fill="{b}" {O3}/><circle cx="180" cy="160" r="10" fill="{c if v % 2 == 0 else SUN}" {O3}/>')


@motif("round_shields", WOOD_C, RED, SKY)
def m_round_shields(a, b, c, v):
    """Foot soldiers behind a row of round shields and spears, guarding their wagons on a river plain."""
    cols = [b, c, SUN, LEAF_DARK, b]
    return (sky_extra(v + 2, 200, 36) + water(SEA, 200) +
            f'<path d="M-10 200 Q128 176 266 196 V120 Q128 110 -10 130 Z" fill="{LEAF}" {O}/>'
            + "".join(f'<path d="M{x} 100 Q{x + 30} 70 {x + 60} 100 Z" fill="{CREAM}" {O3}/><rect x="{x}" y="100" width="60" height="16" fill="{a}" {O3}/>'
                      + wheel(x + 14, 122, 8, BROWN, 6) + wheel(x + 46, 122, 8, BROWN, 6) for x in (16, 180)) +
            "".join(f'<path d="M{x + 6} 200 L{x + 14} 70" stroke="{NAVY}" stroke-width="4"/><path d="M{x + 9} 76 L{x + 14} 58 L{x + 19} 76 Z" fill="{SILVER}" {O3}/>'
                    + person(x, 200 - (i % 2) * 6, 0.62, GREY, SKIN, BROWN) +
                    f'<circle cx="{x}" cy="{172 - (i % 2) * 6}" r="26" fill="{cols[i]}" {O}/><circle cx="{x}" cy="{172 - (i % 2) * 6}" r="7" fill="{SILVER}" {O3}/>'
                    for i, x in enumerate((36, 86, 136, 186, 236))))


@motif("pack_horse", BROWN, WOOD_C, LEAF_DARK)
def m_pack_horse(a, b, c, v):
    """Pack horses carrying barrels of salt along a path through wooded hills, a trader walking beside them."""
    firs = "".join(f'<path d="M{x} {y} L{x - 20} {y + 48} H{x + 20} Z M{x} {y + 26} L{x - 26} {y + 84} H{x + 26} Z" fill="{c}" {O3}/>'
                   for x, y in ((24, 40), (70, 20), (190, 26), (236, 44)))
    packs = lambda x, y, s: tr(x, y, f'<rect x="-30" y="-102" width="26" height="30" rx="8" fill="{b}" {O3}/><rect x="4" y="-102" width="26" height="30" rx="8" fill="{b}" {O3}/>'
                                     f'<path d="M-30 -92 H30 M-30 -82 H30" stroke="{NAVY}" stroke-width="3"/>', s)
    return (firs + f'<path d="M-10 150 Q128 120 266 150 V266 H-10 Z" fill="{LEAF}" {O}/>'
            f'<path d="M-10 220 Q100 170 266 180 V210 Q110 200 -10 256 Z" fill="{SAND}" {O}/>'
            + horse(190, 200, 0.62, a, BROWN_DARK, 1) + packs(190, 200, 0.62) + horse(90, 226, 0.7, GREY if v % 2 else BROWN_DARK, BROWN_DARK, 1) + packs(90, 226, 0.7)
            + person(36, 246, 0.72, CORAL, SKIN, BROWN, None, "down"))


@motif("pulpit_preacher", BLACK, WOOD_C, CREAM)
def m_pulpit_preacher(a, b, c, v):
    """A preacher in a dark gown speaking from a wooden pulpit to a hall full of townspeople."""
    heads = "".join(f'<circle cx="{x}" cy="{y}" r="14" fill="{col}" {O3}/>'
                    for (x, y), col in zip([(x, 214 + (x % 3) * 4) for x in range(10, 256, 26)] + [(x, 244) for x in range(24, 256, 26)],
                                           (CORAL, SKY_DARK, SUN_DARK, VIOLET, LEAF_DARK, BROWN) * 4))
    return (f'<rect x="0" y="0" width="256" height="256" fill="{c}" fill-opacity="0.6"/>'
            + pointed_window(20, 30, 34, 100, SKY) + pointed_window(202, 30, 34, 100, SKY) +
            person(128, 140, 1.0, a, SKIN, BROWN_DARK, None, "up" if v % 2 else "wave") +
            f'<path d="M84 120 H172 L160 190 H96 Z" fill="{b}" {O}/><rect x="78" y="112" width="100" height="12" rx="4" fill="{b}" {O3}/>'
            f'<path d="M96 190 L116 210 H140 L160 190" fill="{b}" {O3}/>' + heads)


@motif("herbal_book", CREAM, LEAF, CORAL)
def m_herbal_book(a, b, c, v):
    """An old book of herbs open on drawings of plants, a doctor's hand holding a bundle of fresh ones."""
    plant = lambda x: (f'<path d="M{x} 196 V120" stroke="{LEAF_DARK}" stroke-width="3"/>'
                       + "".join(f'<ellipse cx="{x + d}" cy="{y}" rx="10" ry="5" fill="{b}" {O3} transform="rotate({d * 2} {x + d} {y})"/>' for d, y in ((-10, 176), (10, 160), (-10, 144)))
                       + f'<circle cx="{x}" cy="118" r="7" fill="{c}" {O3}/>')
    return (shadow(128, 224, 110, 8) +
            f'<path d="M20 90 Q74 76 128 96 V222 Q74 206 20 220 Z" fill="{a}" {O}/>'
            f'<path d="M236 90 Q182 76 128 96 V222 Q182 206 236 220 Z" fill="{a}" {O}/>' + plant(74) + plant(182) +
            f'<path d="M74 196 Q60 204 50 200 M182 196 Q196 206 208 200" fill="none" stroke="{BROWN}" stroke-width="3"/>'
            + "".join(f'<path d="M{200 + k * 8} 80 L{214 + k * 4} 20" stroke="{LEAF_DARK}" stroke-width="4"/>'
                      f'<ellipse cx="{214 + k * 4}" cy="{22 + k * 3}" rx="8" ry="4" fill="{b}" {O3}/>' for k in range(3)) +
            f'<path d="M196 92 Q200 68 222 70 Q238 76 232 96 Z" fill="{SKIN}" {O}/>'
            + ("" if v % 2 else sparkle(40, 50, 10)))
