"""Library of motif drawings for the card pictures.

Every motif draws into a 256x256 canvas, centred, leaving room at the edges for
the group background.  A motif is a function (a, b, c, v) -> SVG fragment:
a, b, c are its three free colours (main, second, accent) and v is a small
variant number (0, 1, 2 ...) that changes a detail, so that two cards with the
same motif still look different.  MOTIFS maps a motif's name to
(function, default colours).

No motif contains letters or digits.
"""
import math

from palette import (NAVY, NAVY_SOFT, WHITE, CREAM, IVORY, SAND, CORAL,
                     CORAL_DARK, SUN, SUN_DARK, SKY, SKY_DARK, LEAF, LEAF_DARK,
                     VIOLET, VIOLET_DARK)

# extra colours used inside motifs
SKIN = "#F6C9A0"
SKIN_DARK = "#D9A27A"
GREY = "#B9C0CF"
GREY_DARK = "#8A93A8"
STEEL = "#D9DEE8"
OLIVE = "#8FA35A"
OLIVE_DARK = "#6E8040"
BROWN = "#A86B3C"
BROWN_DARK = "#7E4E2A"
GOLD = "#FFC93C"
GOLD_DARK = "#E0A020"
SILVER = "#D5DAE3"
BRONZE = "#D98A4A"
SEA = "#3A9CCB"
SEA_LIGHT = "#8FD6F2"
NIGHT = "#2C3A66"
RED = "#E5383B"        # flag red
BLUE = "#1D5FA8"       # flag blue
FLAG_YELLOW = "#FFD23F"
GREEN = "#3FA34D"      # flag green
BLACK = "#2B2B33"
ICE = "#EAF7FF"

SW = 5  # outline width
O = f'stroke="{NAVY}" stroke-width="{SW}" stroke-linejoin="round" stroke-linecap="round"'
O3 = f'stroke="{NAVY}" stroke-width="3" stroke-linejoin="round" stroke-linecap="round"'

MOTIFS = {}


def motif(name, a=CORAL, b=SKY, c=SUN):
    def deco(fn):
        MOTIFS[name] = (fn, (a, b, c))
        return fn
    return deco


def shadow(cx=128, cy=214, rx=78, ry=10):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{NAVY}" fill-opacity="0.16"/>'


def star(cx, cy, r, fill, sw=3, inner=0.45, rot=0):
    pts = []
    for i in range(10):
        ang = -math.pi / 2 + i * math.pi / 5 + math.radians(rot)
        rr = r if i % 2 == 0 else r * inner
        pts.append(f"{cx + rr * math.cos(ang):.1f},{cy + rr * math.sin(ang):.1f}")
    st = f'stroke="{NAVY}" stroke-width="{sw}" stroke-linejoin="round"' if sw else ""
    return f'<polygon points="{" ".join(pts)}" fill="{fill}" {st}/>'


def sparkle(cx, cy, r, fill=WHITE):
    return (f'<path d="M{cx} {cy - r} Q{cx} {cy} {cx + r} {cy} Q{cx} {cy} {cx} {cy + r} '
            f'Q{cx} {cy} {cx - r} {cy} Q{cx} {cy} {cx} {cy - r} Z" fill="{fill}"/>')


def poly(points, fill, extra=O):
    pts = " ".join(f"{x:.1f},{y:.1f}" for x, y in points)
    return f'<polygon points="{pts}" fill="{fill}" {extra}/>'


def rot(deg, cx, cy, inner):
    return f'<g transform="rotate({deg} {cx} {cy})">{inner}</g>'


def tr(x, y, inner, s=1.0):
    sc = f" scale({s})" if s != 1 else ""
    return f'<g transform="translate({x} {y}){sc}">{inner}</g>'


# ======================================================================
# flags
# ======================================================================

def flag_cloth(kind, x, y, w, h):
    """The cloth of a flag with its top-left corner at x, y."""
    out = []
    clip_id = f"fc{kind}{int(x)}{int(y)}"
    out.append(f'<clipPath id="{clip_id}"><rect x="{x}" y="{y}" width="{w}" height="{h}" rx="4"/></clipPath>')
    out.append(f'<g clip-path="url(#{clip_id})">')
    if kind == "cz":
        out.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h / 2}" fill="{WHITE}"/>')
        out.append(f'<rect x="{x}" y="{y + h / 2}" width="{w}" height="{h / 2}" fill="{RED}"/>')
        out.append(f'<polygon points="{x},{y} {x + w / 2},{y + h / 2} {x},{y + h}" fill="{BLUE}"/>')
    elif kind.startswith("h:") or kind.startswith("v:"):
        cols = kind[2:].split("/")
        n = len(cols)
        for i, col in enumerate(cols):
            if kind[0] == "h":
                out.append(f'<rect x="{x}" y="{y + h * i / n:.1f}" width="{w}" height="{h / n + 0.5:.1f}" fill="{col}"/>')
            else:
                out.append(f'<rect x="{x + w * i / n:.1f}" y="{y}" width="{w / n + 0.5:.1f}" height="{h}" fill="{col}"/>')
    elif kind == "eu":
        out.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{BLUE}"/>')
        cx, cy, r = x + w / 2, y + h / 2, h * 0.32
        for i in range(12):
            ang = i * math.pi / 6
            out.append(star(cx + r * math.sin(ang), cy - r * math.cos(ang), h * 0.065,
                            FLAG_YELLOW, 0))
    elif kind == "us":
        for i in range(7):
            out.append(f'<rect x="{x}" y="{y + h * i * 2 / 13:.1f}" width="{w}" height="{h / 13:.1f}" fill="{RED}"/>')
            out.append(f'<rect x="{x}" y="{y + h * (i * 2 + 1) / 13:.1f}" width="{w}" height="{h / 13:.1f}" fill="{WHITE}"/>')
        out.append(f'<rect x="{x}" y="{y}" width="{w * 0.4:.1f}" height="{h * 7 / 13:.1f}" fill="{BLUE}"/>')
        for r_ in range(3):
            for c_ in range(4):
                out.append(star(x + w * 0.05 + c_ * w * 0.1, y + h * 0.09 + r_ * h * 0.16, h * 0.04, WHITE, 0))
    elif kind == "jp":
        out.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{WHITE}"/>')
        out.append(f'<circle cx="{x + w / 2}" cy="{y + h / 2}" r="{h * 0.3}" fill="{RED}"/>')
    elif kind == "un":
        out.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="#5B9BD5"/>')
        cx, cy, r = x + w / 2, y + h / 2, h * 0.3
        out.append(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="none" stroke="{WHITE}" stroke-width="3"/>')
        out.append(f'<path d="M{cx - r} {cy} H{cx + r} M{cx} {cy - r} V{cy + r}" stroke="{WHITE}" stroke-width="2"/>')
        out.append(f'<circle cx="{cx}" cy="{cy}" r="{r * 0.5}" fill="none" stroke="{WHITE}" stroke-width="2"/>')
        out.append(f'<path d="M{cx - r * 1.25} {cy + r * 0.2} Q{cx - r * 1.2} {cy + r * 1.2} {cx} {cy + r * 1.3} '
                   f'Q{cx + r * 1.2} {cy + r * 1.2} {cx + r * 1.25} {cy + r * 0.2}" fill="none" '
                   f'stroke="{WHITE}" stroke-width="3"/>')
    elif kind == "nato":
        out.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="#1F3C88"/>')
        cx, cy, r = x + w / 2, y + h / 2, h * 0.3
        out.append(f'<path d="M{cx - r * 1.6} {cy} H{cx - r * 1.1} M{cx + r * 1.1} {cy} H{cx + r * 1.6} '
                   f'M{cx} {cy - r * 1.45} V{cy - r * 1.1} M{cx} {cy + r * 1.1} V{cy + r * 1.45}" stroke="{WHITE}" stroke-width="3"/>')
        out.append(f'<circle cx="{cx}" cy="{cy}" r="{r * 0.8}" fill="none" stroke="{WHITE}" stroke-width="2.5"/>')
        out.append(star(cx, cy, r * 1.05, WHITE, 0, inner=0.25))
    elif kind == "ussr":
        out.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{RED}"/>')
        out.append(star(x + w * 0.2, y + h * 0.2, h * 0.1, FLAG_YELLOW, 0))
        # hammer and sickle, simplified so it still reads at a small size
        hx, hy, u = x + w * 0.2, y + h * 0.5, h * 0.14
        out.append(f'<path d="M{hx - u:.1f} {hy - u * 0.6:.1f} A{u * 1.1:.1f} {u * 1.1:.1f} 0 1 0 {hx + u * 0.9:.1f} {hy + u * 0.2:.1f}" '
                   f'fill="none" stroke="{FLAG_YELLOW}" stroke-width="{u * 0.35:.1f}" stroke-linecap="round"/>')
        out.append(f'<path d="M{hx - u * 0.8:.1f} {hy + u * 0.9:.1f} L{hx + u * 0.5:.1f} {hy - u * 0.4:.1f}" '
                   f'stroke="{FLAG_YELLOW}" stroke-width="{u * 0.3:.1f}" stroke-linecap="round"/>')
        out.append(f'<path d="M{hx + u * 0.1:.1f} {hy - u * 0.8:.1f} L{hx + u * 0.9:.1f} {hy:.1f}" '
                   f'stroke="{FLAG_YELLOW}" stroke-width="{u * 0.45:.1f}" stroke-linecap="round"/>')
    elif kind == "ua":
        out.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h / 2}" fill="#2F6FD0"/>')
        out.append(f'<rect x="{x}" y="{y + h / 2}" width="{w}" height="{h / 2}" fill="{FLAG_YELLOW}"/>')
    elif kind == "olympic":
        out.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{WHITE}"/>')
        out.append(olympic_rings(x + w / 2, y + h / 2, h * 0.17, 3))
    elif kind == "sk":
        # white, blue, red with a simplified shield towards the hoist
        out.append(flag_cloth("h:#FFFFFF/#1D5FA8/#E5383B", x, y, w, h))
        sx, sy, sw_, sh = x + w * 0.2, y + h * 0.2, w * 0.26, h * 0.62
        out.append(f'<path d="M{sx} {sy} H{sx + sw_} V{sy + sh * 0.6} Q{sx + sw_} {sy + sh} {sx + sw_ / 2} {sy + sh} '
                   f'Q{sx} {sy + sh} {sx} {sy + sh * 0.6} Z" fill="{RED}" stroke="{WHITE}" stroke-width="2.5"/>')
        cx = sx + sw_ / 2
        out.append(f'<path d="M{cx - 2} {sy + sh * 0.12} h4 v{sh * 0.12} h{sw_ * 0.22} v4 h-{sw_ * 0.22} v{sh * 0.1} '
                   f'h{sw_ * 0.3} v4 h-{sw_ * 0.3} v{sh * 0.3} h-4 v-{sh * 0.3} h-{sw_ * 0.3} v-4 h{sw_ * 0.3} '
                   f'v-{sh * 0.1} h-{sw_ * 0.22} v-4 h{sw_ * 0.22} Z" fill="{WHITE}"/>')
        out.append(f'<path d="M{sx + 2} {sy + sh * 0.86} Q{cx} {sy + sh * 0.62} {sx + sw_ - 2} {sy + sh * 0.86} '
                   f'Q{cx} {sy + sh * 1.02} {sx + 2} {sy + sh * 0.86} Z" fill="{BLUE}"/>')
    else:
        raise ValueError(f"unknown flag {kind!r}")
    out.append("</g>")
    out.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="4" fill="none" {O}/>')
    return "".join(out)


FLAGS = {
    0: "cz", 1: "eu", 2: "us", 3: "un", 4: "nato", 5: "jp", 6: "ussr", 7: "ua",
    8: "olympic", 9: "sk",
    10: "h:#FFFFFF/#E5383B",                 # Poland
    11: "h:#2B2B33/#E5383B/#FFD23F",         # Germany
    12: "v:#1D5FA8/#FFFFFF/#E5383B",         # France
    13: "v:#3FA34D/#FFFFFF/#E5383B",         # Italy
    14: "h:#E5383B/#FFFFFF/#E5383B",         # Austria
    15: "h:#FFFFFF/#1D5FA8/#E5383B",         # Russia
    16: "h:#E5383B/#FFFFFF/#3FA34D",         # Hungary
}


def olympic_rings(cx, cy, r, sw=6):
    cols = ["#2F6FD0", BLACK, RED, FLAG_YELLOW, GREEN]
    pos = [(-2.2, 0), (0, 0), (2.2, 0), (-1.1, 1), (1.1, 1)]
    return "".join(
        f'<circle cx="{cx + dx * r:.1f}" cy="{cy - 0.5 * r + dy * r:.1f}" r="{r}" fill="none" '
        f'stroke="{col}" stroke-width="{sw}"/>'
        for col, (dx, dy) in zip(cols, pos))


@motif("flag", SUN, LEAF, CORAL)
def m_flag(a, b, c, v):
    """v selects the flag (see FLAGS); v >= 100 adds a hill in colour b."""
    kind = FLAGS[v % 100]
    hill = extra = ""
    if v // 100 == 1:
        hill = f'<path d="M10 232 Q128 176 246 232 L246 256 L10 256 Z" fill="{b}" {O}/>'
    elif v // 100 == 2:  # a black mourning ribbon tied to the pole
        extra = (f'<path d="M70 66 L44 120 L58 124 L72 74 Z M70 66 L92 118 L78 124 L66 74 Z" fill="{BLACK}" {O3}/>'
                 f'<circle cx="68" cy="66" r="9" fill="{BLACK}" {O3}/>')
    elif v // 100 == 3:  # the cloth torn apart
        extra = (f'<path d="M140 50 L128 80 L146 100 L126 124 L140 150 L160 150 L146 124 L166 100 L148 80 L160 50 Z" '
                 f'fill="{c}" stroke="{NAVY}" stroke-width="4" stroke-linejoin="round"/>')
    return (shadow(70, 216, 30, 6) + hill +
            f'<rect x="60" y="40" width="10" height="178" rx="5" fill="{BROWN}" {O}/>'
            f'<circle cx="65" cy="38" r="9" fill="{a}" {O}/>' +
            flag_cloth(kind, 72, 54, 138, 92) + extra)


@motif("flags_two", SUN, SKY, CORAL)
def m_flags_two(a, b, c, v):
    """two crossed flags; v = (first flag, second flag) packed as first*100+second"""
    f1, f2 = FLAGS[v // 100], FLAGS[v % 100]
    left = (f'<rect x="56" y="60" width="8" height="160" rx="4" fill="{BROWN}" {O}/>' +
            flag_cloth(f1, 66, 68, 84, 56))
    right = (f'<rect x="192" y="60" width="8" height="160" rx="4" fill="{BROWN}" {O}/>' +
             f'<g transform="translate(256 0) scale(-1 1)">' + flag_cloth(f2, 66, 68, 84, 56) + '</g>')
    return (shadow(128, 220, 90, 8) + rot(-12, 60, 220, left) + rot(12, 196, 220, right) +
            f'<circle cx="128" cy="200" r="14" fill="{a}" {O}/>')


@motif("olympic_rings", WHITE, SUN, SKY)
def m_olympic(a, b, c, v):
    torch = ""
    if v % 2:
        torch = (f'<path d="M118 198 L138 198 L134 236 L122 236 Z" fill="{SILVER}" {O}/>'
                 f'<path d="M128 150 Q146 172 138 196 H118 Q110 172 128 150 Z" fill="{CORAL}" {O}/>'
                 f'<path d="M128 168 Q136 182 132 196 H124 Q120 182 128 168 Z" fill="{SUN}"/>')
        return (f'<rect x="34" y="48" width="188" height="96" rx="18" fill="{a}" {O}/>' +
                olympic_rings(128, 104, 24, 7) + torch)
    return (f'<rect x="24" y="70" width="208" height="120" rx="20" fill="{a}" {O}/>' +
            olympic_rings(128, 134, 28, 8))


# ======================================================================
# politics and state
# ======================================================================

@motif("crown", GOLD, CORAL, SKY)
def m_crown(a, b, c, v):
    gems = "".join(f'<circle cx="{x}" cy="167" r="8" fill="{col}" {O3}/>'
                   for x, col in ((88, b), (128, c), (168, b)))
    cushion = ""
    if v % 2:
        cushion = (f'<path d="M38 196 Q128 176 218 196 Q226 214 210 222 Q128 208 46 222 Q30 214 38 196 Z" '
                   f'fill="{VIOLET}" {O}/>')
    return (shadow(128, 214, 86, 9) + cushion +
            f'<path d="M60 150 L46 80 L94 118 L128 62 L162 118 L210 80 L196 150 Z" fill="{a}" {O}/>'
            f'<rect x="56" y="148" width="144" height="38" rx="8" fill="{a}" {O}/>' + gems +
            "".join(f'<circle cx="{x}" cy="{y}" r="9" fill="{b}" {O3}/>'
                    for x, y in ((46, 78), (128, 58), (210, 78))) +
            f'<path d="M70 132 L64 100 M186 132 L192 100" stroke="{WHITE}" stroke-opacity="0.6" '
            f'stroke-width="5" stroke-linecap="round"/>')


@motif("castle", CREAM, LEAF, CORAL)
def m_castle(a, b, c, v):
    """Prague-Castle-like skyline: long palace, cathedral with two spires, tower."""
    win = "".join(f'<rect x="{x}" y="{y}" width="8" height="12" rx="2" fill="{SKY}"/>'
                  for y in (158, 180) for x in range(38, 222, 18) if not 100 <= x <= 150)
    flag = ""
    if v % 2:
        flag = (f'<path d="M172 60 V36" stroke="{NAVY}" stroke-width="4"/>' +
                flag_cloth("cz", 172, 30, 30, 20))
    return (shadow(128, 210, 108, 8) + flag +
            f'<rect x="28" y="146" width="200" height="60" rx="4" fill="{a}" {O}/>'
            f'<path d="M22 148 L40 128 H216 L234 148 Z" fill="{b}" {O}/>' + win +
            f'<rect x="98" y="108" width="60" height="98" fill="{SAND}" {O}/>'
            f'<path d="M100 112 L112 40 L124 112 Z" fill="{b}" {O}/>'
            f'<path d="M132 112 L144 40 L156 112 Z" fill="{b}" {O}/>'
            f'<circle cx="128" cy="140" r="14" fill="{c}" {O}/>'
            f'<path d="M128 128 V152 M116 140 H140" stroke="{NAVY}" stroke-width="3"/>'
            f'<rect x="162" y="80" width="26" height="126" fill="{SAND}" {O}/>'
            f'<path d="M158 82 Q175 48 192 82 Z" fill="{b}" {O}/>'
            f'<rect x="114" y="176" width="28" height="30" rx="12" fill="{BROWN}" {O}/>')


@motif("ballot", SKY, WHITE, LEAF)
def m_ballot(a, b, c, v):
    paper = (f'<rect x="98" y="46" width="62" height="82" rx="4" fill="{b}" {O}/>'
             f'<path d="M110 64 H148 M110 78 H140" stroke="{SAND}" stroke-width="5" stroke-linecap="round"/>'
             f'<path d="M112 100 L124 112 L146 88" fill="none" stroke="{c}" stroke-width="7" '
             f'stroke-linecap="round" stroke-linejoin="round"/>')
    return (shadow(128, 214, 80, 9) + rot(-8 if v % 2 else 6, 128, 110, paper) +
            f'<path d="M60 118 H196 L206 208 H50 Z" fill="{a}" {O}/>'
            f'<rect x="56" y="110" width="144" height="20" rx="6" fill="{a}" {O}/>'
            f'<rect x="92" y="114" width="72" height="10" rx="5" fill="{NAVY}"/>'
            f'<circle cx="128" cy="166" r="18" fill="{WHITE}" {O3}/>' +
            star(128, 166, 11, SUN, 2))


@motif("handshake", SKY, CORAL, SKIN)
def m_handshake(a, b, c, v):
    return (shadow(128, 200, 90, 8) +
            f'<path d="M14 120 L70 96 L88 144 L30 168 Z" fill="{a}" {O}/>'
            f'<path d="M242 120 L186 96 L168 144 L226 168 Z" fill="{b}" {O}/>'
            f'<rect x="64" y="96" width="14" height="52" rx="5" fill="{WHITE}" {O3} transform="rotate(-22 71 122)"/>'
            f'<rect x="178" y="96" width="14" height="52" rx="5" fill="{WHITE}" {O3} transform="rotate(22 185 122)"/>'
            # right hand (behind)
            f'<path d="M176 104 Q150 92 124 104 L100 120 Q94 130 106 132 L134 120 L160 150 Q170 150 182 140 Z" '
            f'fill="{SKIN_DARK}" {O}/>'
            # left hand (front) with fingers wrapping
            f'<path d="M80 104 Q104 96 126 108 L168 130 Q178 138 168 146 Q160 152 150 146 '
            f'Q160 156 148 162 Q140 166 132 158 Q138 168 126 172 Q116 172 110 162 Q100 166 94 156 '
            f'Q86 150 78 140 Z" fill="{c}" {O}/>'
            f'<path d="M150 146 L130 132 M132 158 L116 144 M110 162 L100 150" fill="none" {O3}/>')


@motif("scroll", CREAM, CORAL, SUN)
def m_scroll(a, b, c, v):
    lines = "".join(f'<path d="M78 {y} H{178 - (i % 3) * 14}" stroke="{SAND}" stroke-width="6" stroke-linecap="round"/>'
                    for i, y in enumerate(range(74, 170, 16)))
    if v // 2 == 1:
        lines = (f'<path d="M78 74 H178 M78 90 H160" stroke="{SAND}" stroke-width="6" stroke-linecap="round"/>' +
                 "".join(f'<path d="M{x} {y} q6 -12 12 0 t12 0 q4 -8 10 -2" fill="none" stroke="{col}" stroke-width="3.5" stroke-linecap="round"/>'
                         for x, y, col in ((78, 116, NAVY), (124, 112, BLUE), (80, 140, BLUE), (120, 138, NAVY), (84, 164, NAVY))))
    quill = ""
    if v % 2:
        quill = (f'<path d="M210 30 Q170 60 150 130 L156 132 Q186 80 214 38 Z" fill="{WHITE}" {O}/>'
                 f'<path d="M150 130 L146 146" stroke="{NAVY}" stroke-width="4" stroke-linecap="round"/>')
    return (shadow(128, 220, 80, 8) +
            f'<rect x="62" y="50" width="132" height="154" fill="{a}" {O}/>'
            f'<rect x="50" y="36" width="156" height="24" rx="12" fill="{SAND}" {O}/>'
            f'<rect x="50" y="194" width="156" height="24" rx="12" fill="{SAND}" {O}/>' + lines +
            f'<path d="M160 176 L150 214 L164 206 L172 218 L178 180 Z" fill="{c}" {O3}/>'
            f'<circle cx="164" cy="172" r="18" fill="{b}" {O}/>' + star(164, 172, 9, CORAL_DARK, 0) + quill)


@motif("keys", GOLD, SILVER, CORAL)
def m_keys(a, b, c, v):
    def key(x, y, ang, col):
        return rot(ang, x, y,
                   f'<circle cx="{x}" cy="{y + 22}" r="18" fill="{col}" {O}/>'
                   f'<circle cx="{x}" cy="{y + 22}" r="7" fill="{IVORY}" {O3}/>'
                   f'<path d="M{x - 6} {y + 38} H{x + 6} V{y + 118} H{x + 20} V{y + 128} H{x + 6} V{y + 136} '
                   f'H{x + 16} V{y + 146} H{x + 6} V{y + 156} H{x - 6} Z" fill="{col}" {O}/>')
    return (shadow(128, 222, 70, 8) +
            f'<circle cx="128" cy="52" r="24" fill="none" stroke="{NAVY}" stroke-width="11"/>'
            f'<circle cx="128" cy="52" r="24" fill="none" stroke="{GREY}" stroke-width="5"/>' +
            key(128, 62, 28, a) + key(128, 62, -28, b) + key(128, 62, 0, c if v % 2 else a) +
            sparkle(62, 70, 12) + sparkle(200, 96, 9))


@motif("candle", CREAM, SUN, CORAL)
def m_candle(a, b, c, v):
    n = 1 + v % 3
    xs = {1: [128], 2: [100, 156], 3: [80, 128, 176]}[n]
    hs = {1: [110], 2: [100, 120], 3: [84, 116, 96]}[n]
    out = [shadow(128, 214, 90, 8)]
    for x, h in zip(xs, hs):
        top = 206 - h
        out.append(f'<circle cx="{x}" cy="{top - 24}" r="26" fill="{b}" fill-opacity="0.35"/>')
        out.append(f'<rect x="{x - 18}" y="{top}" width="36" height="{h}" rx="6" fill="{a}" {O}/>')
        out.append(f'<path d="M{x - 18} {top + 10} Q{x - 10} {top + 26} {x - 4} {top + 10}" fill="{IVORY}" {O3}/>')
        out.append(f'<path d="M{x} {top - 4} V{top - 12}" stroke="{NAVY}" stroke-width="4"/>')
        out.append(f'<path d="M{x} {top - 50} Q{x + 16} {top - 26} {x} {top - 12} Q{x - 16} {top - 26} {x} {top - 50} Z" '
                   f'fill="{c}" {O3}/>')
        out.append(f'<path d="M{x} {top - 36} Q{x + 7} {top - 24} {x} {top - 16} Q{x - 7} {top - 24} {x} {top - 36} Z" fill="{b}"/>')
    out.append(f'<rect x="40" y="204" width="176" height="14" rx="7" fill="{GREY}" {O}/>')
    return "".join(out)


@motif("tank", OLIVE, OLIVE_DARK, GREY)
def m_tank(a, b, c, v):
    wheels = "".join(f'<circle cx="{x}" cy="186" r="11" fill="{c}" {O3}/>' for x in range(62, 200, 26))
    return (shadow(128, 214, 100, 9) +
            f'<rect x="32" y="164" width="192" height="46" rx="23" fill="{b}" {O}/>' + wheels +
            f'<path d="M40 166 L56 134 H206 L220 166 Z" fill="{a}" {O}/>'
            f'<path d="M92 134 Q96 100 132 98 H160 Q176 100 178 134 Z" fill="{a}" {O}/>'
            f'<rect x="{172}" y="108" width="{70 if v % 2 == 0 else 56}" height="12" rx="4" fill="{b}" {O}/>'
            f'<rect x="120" y="88" width="28" height="12" rx="4" fill="{b}" {O3}/>'
            + star(112, 152, 9, CREAM if v % 3 == 0 else SUN, 2))


@motif("helmet", OLIVE, BROWN, GREY)
def m_helmet(a, b, c, v):
    wire = "".join(f'<path d="M{x} 206 l8 -8 m-8 0 l8 8" stroke="{NAVY}" stroke-width="3"/>'
                   for x in range(28, 232, 34))
    banner = ""
    if v >= 2:  # a legion's red and white banner planted behind the helmet
        banner = (f'<path d="M176 176 V20" stroke="{NAVY}" stroke-width="12" stroke-linecap="round"/>'
                  f'<path d="M176 176 V20" stroke="{BROWN}" stroke-width="6" stroke-linecap="round"/>'
                  + flag_cloth("h:#FFFFFF/#E5383B", 180, 24, 64, 44))
    return (banner + f'<path d="M16 204 Q60 190 128 204 T240 204" fill="none" stroke="{NAVY}" stroke-width="4"/>' + wire +
            shadow(128, 186, 84, 8) +
            f'<path d="M44 170 Q44 76 128 72 Q212 76 212 170 Z" fill="{a}" {O}/>'
            f'<path d="M28 170 Q128 190 228 170 Q232 180 224 184 Q128 200 32 184 Q24 180 28 170 Z" fill="{b if v % 2 else a}" {O}/>'
            f'<path d="M76 110 Q96 88 128 86" fill="none" stroke="{WHITE}" stroke-opacity="0.5" stroke-width="8" stroke-linecap="round"/>'
            f'<path d="M66 176 Q70 210 100 214" fill="none" stroke="{BROWN_DARK}" stroke-width="6" stroke-linecap="round"/>')


@motif("wall", GREY, CORAL, SKY)
def m_wall(a, b, c, v):
    bricks = []
    for r in range(6):
        y = 60 + r * 26
        off = 0 if r % 2 == 0 else -24
        for k in range(6):
            x = 20 + off + k * 48
            bricks.append(f'<rect x="{x}" y="{y}" width="48" height="26" fill="{a}" stroke="{NAVY_SOFT}" stroke-width="3"/>')
    paint = (f'<path d="M40 110 q20 -24 40 0 t40 0" fill="none" stroke="{b}" stroke-width="9" stroke-linecap="round"/>'
             f'<path d="M150 90 q14 30 40 10" fill="none" stroke="{c}" stroke-width="9" stroke-linecap="round"/>'
             f'<circle cx="70" cy="170" r="12" fill="{SUN}"/>')
    hole = (f'<path d="M132 116 L160 104 L186 126 L180 160 L196 184 L164 216 L128 216 L118 176 L134 150 Z" '
            f'fill="{SEA_LIGHT}" {O}/>')
    pieces = (rot(15, 210, 214, f'<rect x="196" y="204" width="26" height="16" fill="{a}" {O3}/>') +
              rot(-20, 100, 222, f'<rect x="88" y="212" width="22" height="14" fill="{a}" {O3}/>'))
    clip = '<clipPath id="wallc"><rect x="20" y="60" width="216" height="156" rx="4"/></clipPath>'
    if v % 3 == 2:
        posts = "".join(f'<path d="M{x} 60 V28" stroke="{NAVY}" stroke-width="5"/>' for x in (36, 98, 160, 222))
        wire = "".join(f'<path d="M{x - 5} {y - 5} l10 10 m0 -10 l-10 10" stroke="{NAVY}" stroke-width="3"/>'
                       for y in (34, 48) for x in range(50, 220, 28))
        return (clip + f'<g clip-path="url(#wallc)">{"".join(bricks)}</g>'
                f'<rect x="20" y="60" width="216" height="156" rx="4" fill="none" {O}/>' + posts +
                f'<path d="M36 34 H222 M36 48 H222" stroke="{NAVY}" stroke-width="3"/>' + wire +
                f'<path d="M150 216 L178 190 H196 L186 216 Z" fill="{GREY_DARK}" {O3}/>'
                f'<rect x="56" y="196" width="30" height="20" fill="{a}" {O3}/><rect x="66" y="180" width="30" height="16" fill="{a}" {O3}/>')
    return (clip + f'<g clip-path="url(#wallc)">{"".join(bricks)}{paint}</g>'
            f'<rect x="20" y="60" width="216" height="156" rx="4" fill="none" {O}/>' +
            (hole if v % 2 == 0 else hole.replace("M132 116", "M124 112")) + pieces +
            (sparkle(164, 150, 10) if v % 2 else sparkle(150, 170, 10)))


@motif("dove", WHITE, LEAF, SKY)
def m_dove(a, b, c, v):
    return (f'<circle cx="128" cy="128" r="84" fill="{c}" fill-opacity="0.35"/>'
            f'<path d="M62 140 Q70 96 120 100 Q150 70 176 66 Q160 92 164 110 Q196 116 214 104 '
            f'Q204 140 168 152 Q140 186 90 178 L52 196 L64 168 Q54 158 62 140 Z" fill="{a}" {O}/>'
            f'<path d="M118 104 Q132 60 108 36 Q92 70 100 106 Z" fill="{a}" {O}/>'
            f'<circle cx="186" cy="116" r="4" fill="{NAVY}"/>'
            f'<path d="M208 106 L226 108 L210 116 Z" fill="{SUN}" {O3}/>'
            f'<path d="M218 112 Q200 150 170 160" fill="none" stroke="{BROWN}" stroke-width="4"/>'
            + "".join(rot(ang, x, y, f'<ellipse cx="{x}" cy="{y}" rx="10" ry="5" fill="{b}" {O3}/>')
                      for x, y, ang in ((206, 134, -40), (192, 148, 30), (182, 156, -20)))
            + (star(60, 70, 10, SUN, 2) if v % 2 else ""))


@motif("lectern", BROWN, SKY, GREY)
def m_lectern(a, b, c, v):
    flags = ""
    if v % 2:
        flags = (f'<rect x="38" y="44" width="5" height="170" fill="{NAVY}"/>' + flag_cloth("cz", 43, 48, 44, 30) +
                 f'<rect x="213" y="44" width="5" height="170" fill="{NAVY}"/>' + flag_cloth("eu", 169, 48, 44, 30))
    return (flags + shadow(128, 218, 74, 8) +
            f'<path d="M78 110 H178 L166 214 H90 Z" fill="{a}" {O}/>'
            f'<rect x="68" y="100" width="120" height="18" rx="6" fill="{BROWN_DARK}" {O}/>'
            f'<circle cx="128" cy="158" r="18" fill="{b}" {O}/>' + star(128, 158, 10, SUN, 2) +
            f'<path d="M116 100 Q112 70 96 58 M140 100 Q144 70 160 58" fill="none" stroke="{NAVY}" stroke-width="5"/>'
            f'<rect x="84" y="40" width="18" height="28" rx="9" fill="{c}" {O3} transform="rotate(-30 93 54)"/>'
            f'<rect x="154" y="40" width="18" height="28" rx="9" fill="{c}" {O3} transform="rotate(30 163 54)"/>')


@motif("crowd", CORAL, SKY, SUN)
def m_crowd(a, b, c, v):
    cols = [a, b, c, LEAF, VIOLET, CORAL_DARK, SKY_DARK]
    out = []
    banner = (f'<path d="M60 64 V110 M196 64 V110" stroke="{NAVY}" stroke-width="5"/>'
              f'<path d="M56 52 Q128 {40 if v % 2 else 64} 200 52 L200 86 Q128 {74 if v % 2 else 98} 56 86 Z" fill="{WHITE}" {O}/>')
    if v % 3 == 2:
        banner = (f'<path d="M190 110 V40" stroke="{NAVY}" stroke-width="5"/>' + flag_cloth("cz", 190, 40, 48, 32) +
                  f'<path d="M64 110 V52" stroke="{NAVY}" stroke-width="5"/>' + flag_cloth("cz", 64, 52, 48, 32))
    out.append(banner)
    people = [(40, 150, 0), (84, 138, 1), (128, 146, 2), (172, 136, 3), (216, 150, 4),
              (62, 178, 5), (106, 172, 6), (150, 176, 0), (194, 174, 1)]
    for i, (x, y, ci) in enumerate(people):
        col = cols[(ci + v) % len(cols)]
        arm = ""
        if i in (1, 3) or (i == 2 and v % 2):
            arm = f'<path d="M{x + 10} {y + 20} L{x + 22} {y - 14}" stroke="{NAVY}" stroke-width="12" stroke-linecap="round"/>' \
                  f'<path d="M{x + 10} {y + 20} L{x + 22} {y - 14}" stroke="{col}" stroke-width="6" stroke-linecap="round"/>'
        out.append(arm + f'<path d="M{x - 22} {y + 80} Q{x - 22} {y + 14} {x} {y + 14} Q{x + 22} {y + 14} {x + 22} {y + 80} Z" fill="{col}" {O}/>'
                   f'<circle cx="{x}" cy="{y}" r="15" fill="{SKIN if (i + v) % 3 else SKIN_DARK}" {O}/>')
    clip = '<clipPath id="crowdc"><rect x="0" y="0" width="256" height="232"/></clipPath>'
    return clip + f'<g clip-path="url(#crowdc)">{"".join(out)}</g>'


@motif("broken_chain", GREY, SUN, CORAL)
def m_broken_chain(a, b, c, v):
    def link(x, y, ang):
        return rot(ang, x, y, f'<rect x="{x - 30}" y="{y - 16}" width="60" height="32" rx="16" fill="none" '
                              f'stroke="{NAVY}" stroke-width="18"/><rect x="{x - 30}" y="{y - 16}" width="60" '
                              f'height="32" rx="16" fill="none" stroke="{a}" stroke-width="8"/>')
    return (f'<circle cx="128" cy="128" r="40" fill="{b}" fill-opacity="0.5"/>' +
            sparkle(128, 128, 30, b) +
            link(40, 170, -20) + link(84, 150, -20) + link(172, 106, -20) + link(216, 86, -20) +
            sparkle(60, 70, 12, WHITE) + sparkle(196, 186, 12, WHITE) +
            (star(120, 60, 12, c, 3) if v % 2 else star(140, 200, 12, c, 3)))


@motif("shield", RED, WHITE, SUN)
def m_shield(a, b, c, v):
    # heraldic shield with a simple lion-free division; v picks the division
    clip = '<clipPath id="shc"><path d="M56 46 H200 V120 Q200 190 128 222 Q56 190 56 120 Z"/></clipPath>'
    div = [f'<rect x="56" y="46" width="72" height="90" fill="{b}"/><rect x="128" y="136" width="72" height="90" fill="{b}"/>',
           f'<rect x="56" y="110" width="144" height="40" fill="{b}"/>',
           f'<rect x="110" y="46" width="36" height="180" fill="{b}"/><rect x="56" y="110" width="144" height="36" fill="{b}"/>'][v % 3]
    return (shadow(128, 226, 60, 6) + clip +
            f'<path d="M56 46 H200 V120 Q200 190 128 222 Q56 190 56 120 Z" fill="{a}"/>'
            f'<g clip-path="url(#shc)">{div}</g>'
            f'<path d="M56 46 H200 V120 Q200 190 128 222 Q56 190 56 120 Z" fill="none" {O}/>'
            + tr(92, 8, f'<path d="M0 30 L-6 6 L12 18 L18 0 L24 18 L42 6 L36 30 Z" fill="{c}" {O3}/>', 1.7))


@motif("person_bust", SKY, CORAL, SKIN)
def m_person(a, b, c, v):
    hair = [f'<path d="M92 86 Q96 48 128 48 Q160 48 164 86 Q150 70 128 72 Q106 70 92 86 Z" fill="{BROWN_DARK}" {O}/>',
            f'<path d="M94 80 Q100 54 128 52 Q156 54 162 80 Q150 66 128 68 Q106 66 94 80 Z" fill="{GREY}" {O}/>',
            f'<path d="M90 96 Q86 48 128 46 Q170 48 166 96 Q168 130 176 150 L150 130 Q160 90 128 78 Q96 90 106 130 L80 150 Q88 130 90 96 Z" fill="{SUN_DARK}" {O}/>'][v % 3]
    glasses = ""
    if v % 2:
        glasses = (f'<circle cx="112" cy="98" r="11" fill="none" {O3}/><circle cx="144" cy="98" r="11" fill="none" {O3}/>'
                   f'<path d="M123 98 H133" {O3}/>')
    return (f'<circle cx="128" cy="128" r="92" fill="{WHITE}" fill-opacity="0.45"/>'
            f'<path d="M48 236 Q48 150 128 148 Q208 150 208 236 Z" fill="{a}" {O}/>'
            f'<path d="M108 150 L128 178 L148 150 Z" fill="{WHITE}" {O3}/>'
            f'<path d="M122 160 L128 206 L134 160 Z" fill="{b}" {O3}/>'
            f'<rect x="116" y="126" width="24" height="28" fill="{c}" {O3}/>'
            f'<ellipse cx="128" cy="98" rx="38" ry="44" fill="{c}" {O}/>' + hair +
            f'<circle cx="112" cy="98" r="4" fill="{NAVY}"/><circle cx="144" cy="98" r="4" fill="{NAVY}"/>'
            f'<path d="M114 120 Q128 130 142 120" fill="none" {O3}/>' + glasses)


@motif("sash_medal", CORAL, SUN, SKY)
def m_order(a, b, c, v):
    """a state decoration: star-shaped order on a ribbon"""
    return (f'<path d="M88 30 L128 120 L168 30 Z" fill="{a}" {O}/>'
            f'<path d="M108 30 L128 76 L148 30" fill="none" stroke="{WHITE}" stroke-width="6"/>' +
            star(128, 160, 64, b, SW, inner=0.6) + star(128, 160, 36, c, 4, inner=0.5) +
            f'<circle cx="128" cy="160" r="12" fill="{WHITE}" {O3}/>')


# ======================================================================
# transport
# ======================================================================

@motif("liner", NAVY, CORAL, SUN)
def m_liner(a, b, c, v):
    funnels = "".join(f'<path d="M{x} 78 H{x + 22} L{x + 20} 118 H{x + 2} Z" fill="{c}" {O}/>'
                      f'<rect x="{x}" y="74" width="22" height="12" fill="{BLACK}" {O3}/>'
                      for x in (78, 110, 142, 174))
    smoke = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{WHITE}" fill-opacity="0.8"/>'
                    for x, y, r in ((100, 60, 10), (118, 46, 13), (142, 36, 15)))
    berg = ""
    if v % 2:
        berg = (f'<path d="M196 196 L212 120 L230 140 L246 196 Z" fill="{ICE}" {O}/>'
                f'<path d="M212 120 L218 160 L230 140" fill="none" stroke="{SKY}" stroke-width="4"/>')
    hull = (f'<path d="M24 146 H224 L204 196 H46 Z" fill="{a}" {O}/>'
            f'<path d="M36 178 H214 L204 196 H46 Z" fill="{b}" {O3}/>'
            f'<rect x="50" y="116" width="156" height="32" fill="{WHITE}" {O}/>' +
            "".join(f'<circle cx="{x}" cy="164" r="4" fill="{SUN}"/>' for x in range(52, 210, 16)) +
            "".join(f'<rect x="{x}" y="124" width="8" height="10" rx="2" fill="{SKY}"/>' for x in range(60, 200, 14)))
    waves = (f'<path d="M0 200 Q16 190 32 200 T64 200 T96 200 T128 200 T160 200 T192 200 T224 200 T256 200 V256 H0 Z" '
             f'fill="{SEA}" {O}/>')
    if v % 2:
        return berg + smoke + funnels + hull + waves
    return smoke + funnels + hull + waves


@motif("sailboat", WHITE, CORAL, SKY)
def m_sailboat(a, b, c, v):
    return (f'<path d="M128 30 V172" stroke="{NAVY}" stroke-width="6"/>'
            f'<path d="M134 36 Q190 100 196 160 H134 Z" fill="{a}" {O}/>'
            f'<path d="M122 56 Q80 110 70 160 H122 Z" fill="{b}" {O}/>'
            f'<path d="M48 168 H208 L184 202 H72 Z" fill="{BROWN}" {O}/>'
            f'<path d="M0 200 Q16 190 32 200 T64 200 T96 200 T128 200 T160 200 T192 200 T224 200 T256 200 V256 H0 Z" fill="{c}" {O}/>')


@motif("airplane", WHITE, CORAL, SKY)
def m_airplane(a, b, c, v):
    windows = "".join(f'<circle cx="{x}" cy="128" r="5" fill="{SKY}" {O3}/>' for x in range(92, 184, 16))
    trail = "".join(f'<path d="M{10 + i * 14} {150 + i * 6} H{46 + i * 12}" stroke="{WHITE}" stroke-width="6" stroke-linecap="round" stroke-opacity="0.8"/>'
                    for i in range(3))
    plane = (f'<path d="M130 138 L96 200 H120 L168 140 Z" fill="{b}" {O}/>'
             f'<path d="M52 112 L40 70 H62 L92 112 Z" fill="{b}" {O}/>'
             f'<path d="M40 112 H196 Q228 114 232 128 Q228 144 196 146 H52 Q36 140 40 112 Z" fill="{a}" {O}/>'
             + windows +
             f'<path d="M206 118 Q220 120 224 128 H206 Z" fill="{NAVY}"/>'
             f'<path d="M128 114 L104 70 H124 L160 114 Z" fill="{b}" {O}/>')
    return (trail + (rot(-14, 128, 128, plane) if v % 2 else plane) +
            f'<circle cx="206" cy="60" r="16" fill="{WHITE}" fill-opacity="0.85"/>'
            f'<circle cx="226" cy="66" r="12" fill="{WHITE}" fill-opacity="0.85"/>')


@motif("biplane", CORAL, SUN, BROWN)
def m_biplane(a, b, c, v):
    ground = ""
    if v // 2 == 1:
        ground = (water(SEA, 214) + f'<path d="M170 256 V206 Q200 190 256 196 V256 Z" fill="{WHITE}" {O}/>')
    elif v // 2 == 2:
        ground = (grass(LEAF, 216) + "".join(f'<circle cx="{x}" cy="{y}" r="5" fill="{WHITE}"/>'
                                              for x, y in ((30, 236), (70, 244), (200, 240), (236, 232))))
    return ground + (f'<circle cx="70" cy="200" r="20" fill="{WHITE}" fill-opacity="0.8"/>'
            f'<circle cx="96" cy="206" r="16" fill="{WHITE}" fill-opacity="0.8"/>'
            f'<rect x="40" y="76" width="176" height="18" rx="9" fill="{b}" {O}/>'
            f'<path d="M86 94 V136 M170 94 V136 M86 94 L170 136" stroke="{NAVY}" stroke-width="4"/>'
            f'<path d="M40 132 H186 Q206 134 210 146 Q204 160 186 160 H66 L40 176 Z" fill="{a}" {O}/>'
            f'<rect x="50" y="136" width="166" height="16" rx="8" fill="{b}" {O}/>'
            f'<path d="M40 176 L30 146 L48 146 L66 160" fill="{a}" {O}/>'
            f'<circle cx="120" cy="126" r="12" fill="{SKIN}" {O3}/>'
            f'<path d="M110 122 H130" stroke="{BROWN_DARK}" stroke-width="5"/>'
            f'<rect x="210" y="140" width="10" height="12" rx="3" fill="{NAVY}"/>'
            f'<ellipse cx="224" cy="146" rx="6" ry="{34 if v % 2 else 26}" fill="{c}" {O3}/>'
            f'<path d="M110 160 L100 184 M160 160 L170 184" stroke="{NAVY}" stroke-width="4"/>'
            f'<circle cx="100" cy="188" r="9" fill="{GREY}" {O3}/><circle cx="170" cy="188" r="9" fill="{GREY}" {O3}/>')


@motif("zeppelin", GREY, CORAL, SUN)
def m_zeppelin(a, b, c, v):
    return (f'<path d="M36 70 L20 44 L52 62 Z M36 130 L20 156 L52 138 Z" fill="{b}" {O}/>'
            f'<ellipse cx="128" cy="100" rx="100" ry="44" fill="{a}" {O}/>'
            f'<path d="M60 66 Q64 100 60 134 M108 58 V142 M156 58 V142 M198 68 Q194 100 198 132" fill="none" '
            f'stroke="{GREY_DARK}" stroke-width="3"/>'
            f'<path d="M46 86 Q120 70 200 84" fill="none" stroke="{WHITE}" stroke-opacity="0.6" stroke-width="6" stroke-linecap="round"/>'
            f'<rect x="104" y="142" width="56" height="22" rx="8" fill="{c}" {O}/>'
            + "".join(f'<rect x="{x}" y="148" width="8" height="8" rx="2" fill="{SKY}"/>' for x in (112, 126, 140))
            + (f'<path d="M40 200 Q80 180 120 200 T200 200" fill="none" stroke="{WHITE}" stroke-width="6" stroke-linecap="round"/>' if v % 2 else
               f'<circle cx="200" cy="196" r="18" fill="{WHITE}" fill-opacity="0.8"/><circle cx="222" cy="204" r="13" fill="{WHITE}" fill-opacity="0.8"/>'))


@motif("car", CORAL, SKY, SUN)
def m_car(a, b, c, v):
    style = v % 3
    if style == 0:  # vintage car
        body = (f'<path d="M40 170 V140 H92 L104 96 H164 L176 140 H214 Q224 144 224 170 Z" fill="{a}" {O}/>'
                f'<path d="M112 104 H156 L164 136 H106 Z" fill="{SKY}" {O3}/>'
                f'<path d="M28 172 H228" stroke="{NAVY}" stroke-width="8" stroke-linecap="round"/>'
                f'<circle cx="216" cy="150" r="7" fill="{c}" {O3}/>')
        wheels = "".join(f'<circle cx="{x}" cy="176" r="24" fill="{BLACK}" {O}/><circle cx="{x}" cy="176" r="10" fill="{c}" {O3}/>'
                         for x in (74, 186))
    elif style == 1:  # rounded family car
        body = (f'<path d="M32 176 V148 Q34 130 60 128 L92 92 Q100 84 116 84 H160 Q176 84 186 96 L208 128 Q228 132 228 152 V176 Z" fill="{a}" {O}/>'
                f'<path d="M100 98 H124 V128 H78 Z M134 98 H158 Q166 98 172 106 L188 128 H134 Z" fill="{SKY}" {O3}/>'
                f'<circle cx="220" cy="150" r="6" fill="{c}" {O3}/><rect x="28" y="150" width="14" height="10" rx="3" fill="{CORAL_DARK}"/>')
        wheels = "".join(f'<circle cx="{x}" cy="178" r="22" fill="{BLACK}" {O}/><circle cx="{x}" cy="178" r="9" fill="{GREY}" {O3}/>'
                         for x in (76, 182))
    else:  # electric car with a plug
        body = (f'<path d="M30 176 V150 Q32 132 56 128 L96 96 Q104 90 118 90 H168 Q184 92 194 104 L214 130 Q228 136 228 156 V176 Z" fill="{a}" {O}/>'
                f'<path d="M104 102 H140 V128 H80 Z M150 102 H168 Q176 102 182 110 L196 128 H150 Z" fill="{SKY}" {O3}/>'
                f'<path d="M128 140 L118 158 H130 L124 172 L142 150 H130 L136 140 Z" fill="{c}" {O3}/>')
        wheels = "".join(f'<circle cx="{x}" cy="178" r="22" fill="{BLACK}" {O}/><circle cx="{x}" cy="178" r="9" fill="{LEAF}" {O3}/>'
                         for x in (74, 184))
        body = (f'<path d="M28 160 Q6 160 10 200 Q14 226 40 222" fill="none" stroke="{NAVY}" stroke-width="6"/>'
                f'<rect x="30" y="212" width="26" height="18" rx="4" fill="{GREY}" {O3}/>') + body
    return shadow(128, 204, 104, 8) + body + wheels


@motif("truck", SKY, SUN, CORAL)
def m_truck(a, b, c, v):
    return (shadow(128, 206, 104, 8) +
            f'<rect x="24" y="86" width="136" height="90" rx="8" fill="{b}" {O}/>'
            f'<path d="M160 110 H204 L230 142 V176 H160 Z" fill="{a}" {O}/>'
            f'<path d="M170 118 H200 L218 140 H170 Z" fill="{SKY_DARK if a == SKY else SKY}" {O3}/>'
            f'<path d="M44 112 H140 M44 134 H140 M44 156 H140" stroke="{SUN_DARK}" stroke-width="5" stroke-linecap="round"/>' +
            "".join(f'<circle cx="{x}" cy="182" r="20" fill="{BLACK}" {O}/><circle cx="{x}" cy="182" r="8" fill="{GREY}" {O3}/>'
                    for x in (58, 120, 196)))


@motif("train", CORAL, NAVY, SUN)
def m_train(a, b, c, v):
    style = v % 3
    rails = (f'<path d="M0 208 H256" stroke="{NAVY}" stroke-width="6"/>' +
             "".join(f'<rect x="{x}" y="206" width="14" height="12" fill="{BROWN}" {O3}/>' for x in range(6, 256, 30)))
    if style == 0:  # steam locomotive
        smoke = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{WHITE}" fill-opacity="0.85"/>'
                        for x, y, r in ((74, 62, 12), (90, 44, 16), (116, 32, 18)))
        body = (smoke +
                f'<rect x="62" y="70" width="22" height="40" rx="4" fill="{b}" {O}/>'
                f'<rect x="40" y="106" width="120" height="56" rx="10" fill="{a}" {O}/>'
                f'<rect x="150" y="76" width="70" height="86" rx="6" fill="{b}" {O}/>'
                f'<rect x="164" y="90" width="40" height="30" rx="4" fill="{SKY}" {O3}/>'
                f'<path d="M140 70 H230" stroke="{NAVY}" stroke-width="10" stroke-linecap="round"/>'
                f'<path d="M40 150 L20 190 H60" fill="{GREY}" {O}/>'
                f'<circle cx="46" cy="124" r="8" fill="{c}" {O3}/>' +
                "".join(f'<circle cx="{x}" cy="184" r="{r}" fill="{GREY}" {O}/><circle cx="{x}" cy="184" r="6" fill="{NAVY}"/>'
                        for x, r in ((82, 22), (132, 22), (196, 18))) +
                f'<path d="M82 184 H132" stroke="{NAVY}" stroke-width="6" stroke-linecap="round"/>')
    elif style == 1:  # streamlined fast train
        body = (f'<path d="M20 190 V110 Q20 90 40 90 H160 Q230 96 244 170 Q246 190 226 190 Z" fill="{a}" {O}/>'
                f'<path d="M170 104 Q214 112 228 150 H176 Z" fill="{SKY}" {O3}/>'
                f'<path d="M20 160 H236" stroke="{c}" stroke-width="10"/>' +
                "".join(f'<rect x="{x}" y="110" width="26" height="28" rx="5" fill="{SKY}" {O3}/>' for x in (34, 74, 114)) +
                "".join(f'<circle cx="{x}" cy="196" r="11" fill="{GREY}" {O3}/>' for x in (48, 84, 170, 206)))
    else:  # tram
        body = (f'<path d="M128 34 L100 60 M128 34 L156 60" stroke="{NAVY}" stroke-width="4"/>'
                f'<path d="M0 30 H256" stroke="{NAVY}" stroke-width="3"/>'
                f'<rect x="100" y="58" width="56" height="10" rx="3" fill="{GREY}" {O3}/>'
                f'<rect x="28" y="66" width="200" height="124" rx="20" fill="{a}" {O}/>'
                f'<rect x="28" y="140" width="200" height="20" fill="{CREAM}" {O3}/>' +
                "".join(f'<rect x="{x}" y="80" width="34" height="44" rx="6" fill="{SKY}" {O3}/>' for x in (42, 88, 134, 180)) +
                "".join(f'<circle cx="{x}" cy="196" r="11" fill="{GREY}" {O3}/>' for x in (62, 98, 158, 194)))
    return body + rails


@motif("bicycle", CORAL, SKY, SUN)
def m_bicycle(a, b, c, v):
    wheel = lambda x: (f'<circle cx="{x}" cy="170" r="42" fill="none" stroke="{NAVY}" stroke-width="10"/>'
                       f'<circle cx="{x}" cy="170" r="42" fill="none" stroke="{GREY}" stroke-width="4"/>'
                       + "".join(f'<path d="M{x} 170 L{x + 38 * math.cos(a_):.1f} {170 + 38 * math.sin(a_):.1f}" stroke="{NAVY_SOFT}" stroke-width="2"/>'
                                 for a_ in [i * math.pi / 4 for i in range(8)]) +
                       f'<circle cx="{x}" cy="170" r="6" fill="{NAVY}"/>')
    return (shadow(128, 216, 110, 6) + wheel(64) + wheel(192) +
            f'<path d="M64 170 L104 110 H176 L192 170 M104 110 L128 170 L176 110 M128 170 L64 170" fill="none" stroke="{NAVY}" stroke-width="11" stroke-linejoin="round"/>'
            f'<path d="M64 170 L104 110 H176 L192 170 M104 110 L128 170 L176 110 M128 170 L64 170" fill="none" stroke="{a}" stroke-width="5" stroke-linejoin="round"/>'
            f'<path d="M98 96 L106 112 M84 92 H114" stroke="{NAVY}" stroke-width="8" stroke-linecap="round"/>'
            f'<path d="M176 110 L170 84 H190" fill="none" stroke="{NAVY}" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<circle cx="128" cy="170" r="10" fill="{c}" {O3}/>' +
            (f'<path d="M30 60 H90 M50 76 H100" stroke="{WHITE}" stroke-width="6" stroke-linecap="round"/>' if v % 2 else ""))


@motif("rocket", WHITE, CORAL, SKY)
def m_rocket(a, b, c, v):
    stars = "".join(star(x, y, r, SUN, 2) for x, y, r in ((46, 56, 10), (210, 70, 8), (58, 150, 6), (206, 150, 9)))
    body = (f'<path d="M128 234 Q108 206 114 186 H142 Q148 206 128 234 Z" fill="{SUN}" {O}/>'
            f'<path d="M128 222 Q118 204 122 188 H134 Q138 204 128 222 Z" fill="{CORAL}"/>'
            f'<path d="M96 150 L70 196 L100 186 Z M160 150 L186 196 L156 186 Z" fill="{b}" {O}/>'
            f'<path d="M128 26 Q172 70 164 188 H92 Q84 70 128 26 Z" fill="{a}" {O}/>'
            f'<path d="M128 26 Q146 44 154 70 H102 Q110 44 128 26 Z" fill="{b}" {O}/>'
            f'<circle cx="128" cy="112" r="20" fill="{c}" {O}/>'
            f'<circle cx="122" cy="106" r="6" fill="{WHITE}" fill-opacity="0.8"/>'
            f'<path d="M128 150 V186" stroke="{NAVY}" stroke-width="5"/>')
    return stars + (rot(30, 128, 128, body) if v % 2 else body)


@motif("sputnik", SILVER, SUN, SKY)
def m_sputnik(a, b, c, v):
    earth = (f'<path d="M0 256 V210 Q128 150 256 210 V256 Z" fill="{c}" {O}/>'
             f'<path d="M40 220 Q70 200 100 214 Q90 232 60 236 Z M160 204 Q190 196 214 212 Q196 226 168 220 Z" fill="{LEAF}"/>')
    orbit = f'<ellipse cx="128" cy="120" rx="110" ry="40" fill="none" stroke="{WHITE}" stroke-opacity="0.6" stroke-width="3" stroke-dasharray="8 10" transform="rotate(-15 128 120)"/>'
    ant = "".join(f'<path d="M{x1} {y1} L{x2} {y2}" stroke="{NAVY}" stroke-width="4" stroke-linecap="round"/>'
                  for x1, y1, x2, y2 in ((110, 126, 30, 190), (116, 132, 56, 204), (146, 126, 226, 190), (140, 132, 200, 204)))
    return (earth + orbit + ant +
            f'<circle cx="128" cy="108" r="34" fill="{a}" {O}/>'
            f'<path d="M100 96 Q128 84 156 96" fill="none" stroke="{GREY_DARK}" stroke-width="3"/>'
            f'<circle cx="116" cy="96" r="8" fill="{WHITE}" fill-opacity="0.8"/>' +
            star(56, 60, 9, b, 2) + star(206, 52, 7, b, 2) + (star(190, 100, 6, b, 2) if v % 2 else ""))


@motif("lunar_module", GOLD, SILVER, SKY)
def m_lunar(a, b, c, v):
    return (f'<circle cx="206" cy="54" r="24" fill="{c}" {O}/>'
            f'<path d="M194 44 Q206 38 212 50 Q204 62 196 56 Z" fill="{LEAF}"/>' +
            star(50, 50, 7, WHITE, 0) + star(90, 34, 5, WHITE, 0) + star(150, 44, 6, WHITE, 0) +
            f'<path d="M0 256 V196 Q64 182 128 196 T256 192 V256 Z" fill="{GREY}" {O}/>'
            f'<ellipse cx="52" cy="222" rx="16" ry="6" fill="{GREY_DARK}"/><ellipse cx="206" cy="226" rx="20" ry="7" fill="{GREY_DARK}"/>'
            f'<path d="M78 150 L52 204 M178 150 L204 204 M96 160 L84 204 M160 160 L172 204" stroke="{NAVY}" stroke-width="6" stroke-linecap="round"/>'
            f'<path d="M42 204 H62 M194 204 H214" stroke="{NAVY}" stroke-width="8" stroke-linecap="round"/>'
            f'<path d="M70 126 H186 L176 166 H80 Z" fill="{a}" {O}/>'
            f'<path d="M86 126 L92 86 L128 72 L164 86 L170 126 Z" fill="{b}" {O}/>'
            f'<path d="M110 96 L128 90 L146 96 L142 112 H114 Z" fill="{NAVY}"/>'
            f'<path d="M128 72 V56 M120 56 H136" stroke="{NAVY}" stroke-width="4" stroke-linecap="round"/>'
            + (f'<path d="M224 196 V150" stroke="{NAVY}" stroke-width="4"/>' + flag_cloth("us", 224, 150, 28, 18) if v % 2 else
               f'<ellipse cx="218" cy="210" rx="6" ry="9" fill="{GREY_DARK}"/><ellipse cx="234" cy="198" rx="6" ry="9" fill="{GREY_DARK}"/>'))


@motif("astronaut", WHITE, SKY, CORAL)
def m_astronaut(a, b, c, v):
    return (star(40, 46, 8, SUN, 2) + star(214, 60, 10, SUN, 2) + star(210, 196, 6, SUN, 2) +
            f'<rect x="60" y="126" width="136" height="110" rx="40" fill="{a}" {O}/>'
            f'<rect x="98" y="156" width="60" height="40" rx="8" fill="{GREY}" {O3}/>'
            f'<circle cx="114" cy="176" r="6" fill="{c}"/><circle cx="136" cy="176" r="6" fill="{b}"/>'
            f'<circle cx="128" cy="92" r="62" fill="{a}" {O}/>'
            f'<rect x="82" y="64" width="92" height="62" rx="30" fill="{NIGHT}" {O}/>'
            f'<path d="M96 80 Q110 70 126 72" fill="none" stroke="{WHITE}" stroke-width="6" stroke-linecap="round" stroke-opacity="0.7"/>'
            f'<circle cx="154" cy="106" r="5" fill="{b}" fill-opacity="0.8"/>'
            + (flag_cloth("cz" if v % 3 == 1 else "ussr" if v % 3 == 2 else "us", 168, 190, 28, 19) if v else ""))


@motif("space_station", SILVER, SKY, SUN)
def m_station(a, b, c, v):
    panel = lambda x, y: (f'<rect x="{x}" y="{y}" width="54" height="34" fill="{b}" {O3}/>'
                          f'<path d="M{x + 18} {y} V{y + 34} M{x + 36} {y} V{y + 34} M{x} {y + 17} H{x + 54}" stroke="{NAVY}" stroke-width="2"/>')
    inner = (f'<path d="M40 128 H216" stroke="{NAVY}" stroke-width="8"/>' +
             panel(18, 80) + panel(18, 142) + panel(184, 80) + panel(184, 142) +
             f'<path d="M45 114 V142 M211 114 V142" stroke="{NAVY}" stroke-width="5"/>'
             f'<rect x="90" y="108" width="76" height="40" rx="18" fill="{a}" {O}/>'
             f'<rect x="114" y="86" width="28" height="84" rx="12" fill="{a}" {O}/>'
             f'<circle cx="128" cy="128" r="8" fill="{c}" {O3}/>')
    return (f'<path d="M0 256 V226 Q128 190 256 226 V256 Z" fill="{SKY_DARK}" {O}/>' +
            star(50, 40, 7, WHITE, 0) + star(216, 34, 6, WHITE, 0) + star(120, 30, 5, WHITE, 0) +
            rot(-12 if v % 2 else 8, 128, 128, inner))


@motif("dog_space", SUN, SKY, CORAL)
def m_dog(a, b, c, v):
    return (star(44, 50, 8, WHITE, 0) + star(214, 44, 9, WHITE, 0) + star(200, 200, 6, WHITE, 0) +
            f'<circle cx="128" cy="124" r="82" fill="{b}" fill-opacity="0.35" {O}/>'
            f'<path d="M78 96 Q62 60 84 56 Q98 70 100 92 Z M178 96 Q194 60 172 56 Q158 70 156 92 Z" fill="{BROWN}" {O}/>'
            f'<ellipse cx="128" cy="124" rx="54" ry="50" fill="{WHITE}" {O}/>'
            f'<path d="M90 104 Q104 84 122 96 Q118 118 100 122 Z" fill="{BROWN}"/>'
            f'<circle cx="108" cy="114" r="6" fill="{NAVY}"/><circle cx="148" cy="114" r="6" fill="{NAVY}"/>'
            f'<ellipse cx="128" cy="138" rx="12" ry="8" fill="{NAVY}"/>'
            f'<path d="M116 152 Q128 162 140 152" fill="none" {O3}/>'
            f'<path d="M58 196 Q128 226 198 196 L190 236 H66 Z" fill="{c}" {O}/>'
            f'<path d="M60 90 Q128 40 196 90" fill="none" stroke="{WHITE}" stroke-opacity="0.7" stroke-width="5" stroke-linecap="round"/>'
            + (star(128, 214, 10, a, 2) if v % 2 else f'<circle cx="128" cy="214" r="8" fill="{a}" {O3}/>'))


@motif("helicopter", SUN, SKY, CORAL)
def m_helicopter(a, b, c, v):
    return (f'<path d="M30 58 H226" stroke="{NAVY}" stroke-width="10" stroke-linecap="round"/>'
            f'<path d="M30 58 H226" stroke="{GREY}" stroke-width="4" stroke-linecap="round"/>'
            f'<rect x="122" y="58" width="12" height="26" fill="{NAVY}"/>'
            f'<path d="M150 120 H232 L240 96 H226 L214 112 H150 Z" fill="{a}" {O}/>'
            f'<path d="M70 120 Q70 82 116 82 H140 Q170 84 170 124 Q170 166 130 166 H96 Q70 164 70 120 Z" fill="{a}" {O}/>'
            f'<path d="M76 116 Q78 92 108 90 V124 H76 Z" fill="{b}" {O3}/>'
            f'<path d="M90 166 V188 M150 166 V188 M66 190 H182" stroke="{NAVY}" stroke-width="6" stroke-linecap="round"/>'
            f'<circle cx="238" cy="104" r="{12 if v % 2 else 9}" fill="none" stroke="{NAVY}" stroke-width="3"/>'
            + (f'<path d="M120 176 V230" stroke="{NAVY}" stroke-width="3" stroke-dasharray="6 5"/><circle cx="120" cy="236" r="7" fill="{c}" {O3}/>' if v % 2 else ""))


@motif("submarine", SUN, SKY, CORAL)
def m_submarine(a, b, c, v):
    bubbles = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="none" stroke="{WHITE}" stroke-width="3"/>'
                      for x, y, r in ((40, 90, 8), (56, 64, 5), (30, 50, 6), (206, 60, 7)))
    return (bubbles +
            f'<path d="M0 210 Q40 196 80 210 T160 210 T256 206 V256 H0 Z" fill="{SAND}" {O}/>'
            f'<path d="M96 100 V72 H132 L142 100" fill="{a}" {O}/>'
            f'<path d="M116 72 V48 H132" fill="none" stroke="{NAVY}" stroke-width="5"/>'
            f'<ellipse cx="128" cy="132" rx="96" ry="38" fill="{a}" {O}/>'
            f'<path d="M28 112 L16 96 V168 L28 152" fill="{c}" {O}/>' +
            "".join(f'<circle cx="{x}" cy="130" r="11" fill="{b}" {O3}/>' for x in (96, 132, 168)))


@motif("balloon", CORAL, SUN, SKY)
def m_balloon(a, b, c, v):
    clip = '<clipPath id="balc"><path d="M128 24 Q204 24 204 100 Q204 140 148 178 H108 Q52 140 52 100 Q52 24 128 24 Z"/></clipPath>'
    stripes = "".join(f'<rect x="{x}" y="20" width="22" height="170" fill="{b}"/>' for x in (72, 117, 162))
    return (clip + f'<path d="M128 24 Q204 24 204 100 Q204 140 148 178 H108 Q52 140 52 100 Q52 24 128 24 Z" fill="{a}"/>'
            f'<g clip-path="url(#balc)">{stripes}</g>'
            f'<path d="M128 24 Q204 24 204 100 Q204 140 148 178 H108 Q52 140 52 100 Q52 24 128 24 Z" fill="none" {O}/>'
            f'<path d="M110 178 L112 200 M146 178 L144 200" stroke="{NAVY}" stroke-width="3"/>'
            f'<rect x="106" y="198" width="44" height="30" rx="6" fill="{BROWN}" {O}/>'
            + (f'<circle cx="40" cy="180" r="16" fill="{WHITE}" fill-opacity="0.8"/><circle cx="60" cy="188" r="12" fill="{WHITE}" fill-opacity="0.8"/>'
               if v % 2 else f'<circle cx="214" cy="200" r="16" fill="{WHITE}" fill-opacity="0.8"/><circle cx="232" cy="190" r="12" fill="{WHITE}" fill-opacity="0.8"/>'))


@motif("parachute", CORAL, WHITE, SKY)
def m_parachute(a, b, c, v):
    clip = '<clipPath id="parc"><path d="M28 110 Q28 30 128 30 Q228 30 228 110 Z"/></clipPath>'
    segs = "".join(f'<rect x="{x}" y="20" width="33" height="100" fill="{b}"/>' for x in (61, 128 - 16.5, 162))
    return (clip + f'<path d="M28 110 Q28 30 128 30 Q228 30 228 110 Z" fill="{a}"/>'
            f'<g clip-path="url(#parc)">{segs}</g>'
            f'<path d="M28 110 Q28 30 128 30 Q228 30 228 110 Q211 98 194 110 Q177 98 161 110 Q144 98 128 110 Q111 98 94 110 Q77 98 61 110 Q44 98 28 110 Z" fill="none" {O}/>'
            f'<path d="M28 110 L118 186 M94 110 L122 184 M161 110 L134 184 M228 110 L138 186" stroke="{NAVY}" stroke-width="2.5"/>'
            f'<circle cx="128" cy="176" r="12" fill="{SKIN}" {O3}/>'
            f'<rect x="114" y="188" width="28" height="34" rx="10" fill="{c}" {O3}/>'
            f'<path d="M118 222 L112 240 M138 222 L144 240" stroke="{NAVY}" stroke-width="6" stroke-linecap="round"/>')


# ======================================================================
# science and technology
# ======================================================================

@motif("telescope", VIOLET, SUN, SKY)
def m_telescope(a, b, c, v):
    sky = (star(200, 44, 9, b, 2) + star(226, 90, 6, b, 2) + star(160, 30, 5, WHITE, 0) +
           (f'<circle cx="204" cy="120" r="16" fill="{CORAL}" {O3}/><ellipse cx="204" cy="120" rx="30" ry="8" fill="none" stroke="{NAVY}" stroke-width="3" transform="rotate(-20 204 120)"/>'
            if v % 2 else f'<path d="M60 40 Q40 60 60 84 Q30 80 30 60 Q34 40 60 40 Z" fill="{SUN}" {O3}/>'))
    return (sky + shadow(110, 222, 70, 7) +
            f'<path d="M110 150 L70 220 M110 150 L150 220 M110 150 V224" stroke="{NAVY}" stroke-width="7" stroke-linecap="round"/>'
            + rot(-32, 110, 140,
                  f'<rect x="40" y="124" width="150" height="34" rx="10" fill="{a}" {O}/>'
                  f'<rect x="176" y="116" width="26" height="50" rx="6" fill="{c}" {O}/>'
                  f'<rect x="26" y="130" width="18" height="22" rx="4" fill="{GREY}" {O3}/>'
                  f'<path d="M90 124 V158" stroke="{NAVY}" stroke-width="4"/>') +
            f'<circle cx="110" cy="148" r="9" fill="{NAVY}"/>')


@motif("globe", SKY, LEAF, BROWN)
def m_globe(a, b, c, v):
    clip = '<clipPath id="glc"><circle cx="128" cy="112" r="74"/></clipPath>'
    lands = [f'<path d="M70 70 Q96 50 118 66 Q126 88 106 100 Q110 124 92 140 Q74 128 76 106 Q58 92 70 70 Z M140 96 Q168 80 196 96 Q206 124 184 134 Q176 162 158 176 Q146 150 152 130 Q134 118 140 96 Z" fill="{b}" {O3}/>',
             f'<path d="M60 80 Q84 60 110 72 Q100 96 80 96 Q70 110 56 104 Z M120 110 Q150 96 170 112 Q184 140 160 170 Q140 176 130 150 Q114 134 120 110 Z M160 56 Q186 56 196 74 Q178 80 164 72 Z" fill="{b}" {O3}/>'][v % 2]
    return (shadow(128, 226, 56, 6) +
            f'<path d="M44 112 A84 84 0 0 0 190 170" fill="none" stroke="{NAVY}" stroke-width="10" stroke-linecap="round"/>'
            f'<path d="M44 112 A84 84 0 0 0 190 170" fill="none" stroke="{SUN}" stroke-width="4" stroke-linecap="round"/>'
            f'<rect x="120" y="190" width="16" height="24" fill="{c}" {O3}/>'
            f'<rect x="88" y="210" width="80" height="16" rx="8" fill="{c}" {O}/>' + clip +
            f'<circle cx="128" cy="112" r="74" fill="{a}"/>'
            f'<g clip-path="url(#glc)">{lands}'
            f'<ellipse cx="128" cy="112" rx="36" ry="74" fill="none" stroke="{WHITE}" stroke-opacity="0.5" stroke-width="2"/>'
            f'<path d="M54 112 H202 M62 78 H194 M62 146 H194" stroke="{WHITE}" stroke-opacity="0.5" stroke-width="2"/></g>'
            f'<circle cx="128" cy="112" r="74" fill="none" {O}/>')


@motif("atom", SKY, CORAL, SUN)
def m_atom(a, b, c, v):
    orbits = "".join(f'<ellipse cx="128" cy="128" rx="96" ry="34" fill="none" stroke="{NAVY}" stroke-width="11" transform="rotate({ang} 128 128)"/>'
                     f'<ellipse cx="128" cy="128" rx="96" ry="34" fill="none" stroke="{a}" stroke-width="5" transform="rotate({ang} 128 128)"/>'
                     for ang in (0, 60, 120))
    el = "".join(f'<circle cx="{128 + 96 * math.cos(math.radians(ang)) * math.cos(math.radians(rotd)) - 34 * math.sin(math.radians(ang)) * math.sin(math.radians(rotd)):.1f}" '
                 f'cy="{128 + 96 * math.cos(math.radians(ang)) * math.sin(math.radians(rotd)) + 34 * math.sin(math.radians(ang)) * math.cos(math.radians(rotd)):.1f}" r="10" fill="{c}" {O3}/>'
                 for ang, rotd in ((40 + v * 30, 0), (200 + v * 20, 60), (110, 120)))
    return (orbits +
            f'<circle cx="120" cy="122" r="14" fill="{b}" {O3}/><circle cx="138" cy="124" r="14" fill="{WHITE}" {O3}/>'
            f'<circle cx="126" cy="138" r="14" fill="{b}" {O3}/>' + el)


@motif("radiation", SUN, NAVY, GREY)
def m_radiation(a, b, c, v):
    blades = "".join(
        f'<path d="M{128 + 24 * math.cos(math.radians(t - 30)):.1f} {128 + 24 * math.sin(math.radians(t - 30)):.1f} '
        f'L{128 + 76 * math.cos(math.radians(t - 30)):.1f} {128 + 76 * math.sin(math.radians(t - 30)):.1f} '
        f'A76 76 0 0 1 {128 + 76 * math.cos(math.radians(t + 30)):.1f} {128 + 76 * math.sin(math.radians(t + 30)):.1f} '
        f'L{128 + 24 * math.cos(math.radians(t + 30)):.1f} {128 + 24 * math.sin(math.radians(t + 30)):.1f} '
        f'A24 24 0 0 0 {128 + 24 * math.cos(math.radians(t - 30)):.1f} {128 + 24 * math.sin(math.radians(t - 30)):.1f} Z" fill="{b}"/>'
        for t in (-90, 30, 150))
    if v % 2:  # power plant behind a small warning sign
        return (m_power_plant(GREY, WHITE, SKY, 0) +
                tr(150, 120, f'<circle cx="128" cy="128" r="96" fill="{a}" stroke="{NAVY}" stroke-width="10"/>{blades}'
                             f'<circle cx="128" cy="128" r="14" fill="{b}"/>', 0.42))
    return (f'<circle cx="128" cy="128" r="100" fill="{a}" {O}/>' + blades +
            f'<circle cx="128" cy="128" r="14" fill="{b}"/>')


@motif("power_plant", GREY, WHITE, SKY)
def m_power_plant(a, b, c, v):
    tower = lambda x: (f'<path d="M{x - 34} 206 Q{x - 18} 150 {x - 26} 96 H{x + 26} Q{x + 18} 150 {x + 34} 206 Z" fill="{a}" {O}/>'
                       f'<path d="M{x - 24} 110 H{x + 24}" stroke="{GREY_DARK}" stroke-width="3"/>')
    steam = lambda x: "".join(f'<circle cx="{x + dx}" cy="{y}" r="{r}" fill="{b}" {O3}/>'
                              for dx, y, r in ((-12, 84, 16), (10, 78, 18), (0, 58, 20), (18, 44, 14)))
    return (steam(86) + steam(170) + tower(86) + tower(170) +
            f'<rect x="20" y="202" width="216" height="14" rx="4" fill="{LEAF if v % 2 else SAND}" {O}/>'
            + (f'<path d="M216 202 L228 120 L240 202 M220 170 H236 M224 140 H232 M210 132 H246" fill="none" stroke="{NAVY}" stroke-width="4" stroke-linejoin="round"/>' if v % 2 else ""))


@motif("factory", CORAL, GREY, SUN)
def m_factory(a, b, c, v):
    smoke = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{WHITE}" fill-opacity="0.85" {O3}/>'
                    for x, y, r in ((176, 44, 12), (192, 30, 10), (206, 20, 8)))
    return (smoke + shadow(128, 214, 108, 7) +
            f'<rect x="164" y="52" width="26" height="100" fill="{b}" {O}/>'
            f'<path d="M164 70 H190" stroke="{CORAL}" stroke-width="6"/>'
            f'<path d="M24 208 V120 L74 90 V120 L124 90 V120 L174 90 V120 H232 V208 Z" fill="{a}" {O}/>' +
            "".join(f'<rect x="{x}" y="140" width="24" height="24" rx="3" fill="{c}" {O3}/>' for x in (40, 90, 140, 190)) +
            f'<rect x="110" y="176" width="36" height="32" fill="{BROWN}" {O3}/>'
            + (m_gear_small(60, 60, 22, SUN) if v % 2 else ""))


def m_gear_small(cx, cy, r, fill):
    teeth = "".join(f'<rect x="{cx - r * 0.22:.1f}" y="{cy - r * 1.3:.1f}" width="{r * 0.44:.1f}" height="{r * 0.5:.1f}" rx="2" fill="{fill}" {O3} transform="rotate({i * 45} {cx} {cy})"/>'
                    for i in range(8))
    return teeth + f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" {O}/><circle cx="{cx}" cy="{cy}" r="{r * 0.38:.1f}" fill="{IVORY}" {O3}/>'


@motif("gears", SUN, SKY, CORAL)
def m_gears(a, b, c, v):
    return (m_gear_small(100, 112, 52, a) + m_gear_small(180, 172, 34, b) +
            (m_gear_small(176, 64, 22, c) if v % 2 else m_gear_small(60, 200, 20, c)))


@motif("virus", CORAL, SUN, SKY)
def m_virus(a, b, c, v):
    spikes = "".join(
        f'<path d="M{128 + 60 * math.cos(t):.1f} {128 + 60 * math.sin(t):.1f} L{128 + 84 * math.cos(t):.1f} {128 + 84 * math.sin(t):.1f}" stroke="{NAVY}" stroke-width="6"/>'
        f'<circle cx="{128 + 88 * math.cos(t):.1f}" cy="{128 + 88 * math.sin(t):.1f}" r="10" fill="{b}" {O3}/>'
        for t in [i * math.pi / 5 + 0.2 for i in range(10)])
    mask = ""
    if v % 2:
        mask = (f'<path d="M64 150 L40 130 M192 150 L216 130" stroke="{NAVY}" stroke-width="4"/>'
                f'<path d="M70 134 Q128 120 186 134 L180 182 Q128 200 76 182 Z" fill="{WHITE}" {O}/>'
                f'<path d="M82 150 Q128 140 174 150 M84 166 Q128 158 172 166" fill="none" stroke="{SKY}" stroke-width="4"/>')
    return (spikes + f'<circle cx="128" cy="128" r="64" fill="{a}" {O}/>' +
            "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{CORAL_DARK}"/>' for x, y, r in ((104, 108, 10), (152, 100, 7), (146, 150, 12), (106, 156, 6))) +
            mask)


@motif("syringe", SKY, WHITE, CORAL)
def m_syringe(a, b, c, v):
    inner = (f'<rect x="70" y="104" width="116" height="48" rx="8" fill="{b}" {O}/>'
             f'<rect x="74" y="110" width="{60 + 10 * (v % 3)}" height="36" rx="4" fill="{a}"/>'
             f'<path d="M90 104 V118 M110 104 V118 M130 104 V118 M150 104 V118" stroke="{NAVY}" stroke-width="3"/>'
             f'<rect x="186" y="118" width="20" height="20" fill="{GREY}" {O3}/>'
             f'<path d="M206 128 H248" stroke="{NAVY}" stroke-width="5" stroke-linecap="round"/>'
             f'<rect x="30" y="120" width="40" height="16" fill="{GREY}" {O3}/>'
             f'<rect x="16" y="100" width="16" height="56" rx="5" fill="{c}" {O}/>')
    return (f'<circle cx="128" cy="128" r="90" fill="{WHITE}" fill-opacity="0.4"/>' + rot(-40, 128, 128, inner) +
            f'<path d="M204 74 Q212 62 210 52" fill="none" stroke="{a}" stroke-width="4" stroke-linecap="round"/>'
            f'<circle cx="214" cy="44" r="6" fill="{a}" {O3}/>')


@motif("petri", SKY, LEAF, SUN)
def m_petri(a, b, c, v):
    return (shadow(128, 206, 96, 10) +
            f'<ellipse cx="128" cy="150" rx="100" ry="46" fill="{a}" fill-opacity="0.5" {O}/>'
            f'<ellipse cx="128" cy="140" rx="88" ry="36" fill="{ICE}" {O3}/>'
            f'<circle cx="100" cy="138" r="18" fill="{b}" {O3}/><circle cx="100" cy="138" r="7" fill="{LEAF_DARK}"/>'
            f'<circle cx="158" cy="130" r="11" fill="{b}" {O3}/><circle cx="150" cy="154" r="8" fill="{c}" {O3}/>'
            f'<circle cx="182" cy="146" r="6" fill="{b}" {O3}/>'
            + rot(30, 190, 70, f'<rect x="150" y="52" width="80" height="36" rx="18" fill="{CORAL}" {O}/>'
                               f'<path d="M190 52 V88" stroke="{NAVY}" stroke-width="4"/><rect x="190" y="54" width="38" height="32" rx="16" fill="{WHITE}"/>'
                               f'<rect x="150" y="52" width="80" height="36" rx="18" fill="none" {O}/>') +
            (f'<circle cx="60" cy="60" r="10" fill="{WHITE}" fill-opacity="0.7"/>' if v % 2 else ""))


@motif("dna", CORAL, SKY, SUN)
def m_dna(a, b, c, v):
    pts1, pts2, rungs = [], [], []
    for i in range(41):
        y = 28 + i * 5
        x1 = 128 + 52 * math.sin(i * 0.32 + v)
        x2 = 128 - 52 * math.sin(i * 0.32 + v)
        pts1.append(f"{x1:.1f},{y}")
        pts2.append(f"{x2:.1f},{y}")
        if i % 4 == 2:
            rungs.append(f'<path d="M{x1:.1f} {y} H{x2:.1f}" stroke="{NAVY}" stroke-width="9" stroke-linecap="round"/>'
                         f'<path d="M{x1:.1f} {y} H{(x1 + x2) / 2:.1f}" stroke="{c}" stroke-width="4" stroke-linecap="round"/>'
                         f'<path d="M{(x1 + x2) / 2:.1f} {y} H{x2:.1f}" stroke="{LEAF}" stroke-width="4" stroke-linecap="round"/>')
    strand = lambda pts, col: (f'<polyline points="{" ".join(pts)}" fill="none" stroke="{NAVY}" stroke-width="16" stroke-linecap="round" stroke-linejoin="round"/>'
                               f'<polyline points="{" ".join(pts)}" fill="none" stroke="{col}" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>')
    return "".join(rungs) + strand(pts1, a) + strand(pts2, b)


@motif("microscope", SKY, GREY, SUN)
def m_microscope(a, b, c, v):
    return (shadow(128, 222, 80, 8) +
            f'<rect x="60" y="206" width="136" height="18" rx="8" fill="{b}" {O}/>'
            f'<path d="M170 206 Q200 150 160 100" fill="none" stroke="{NAVY}" stroke-width="20" stroke-linecap="round"/>'
            f'<path d="M170 206 Q200 150 160 100" fill="none" stroke="{a}" stroke-width="10" stroke-linecap="round"/>'
            f'<rect x="86" y="160" width="80" height="12" rx="4" fill="{b}" {O}/>'
            + rot(-28, 130, 100, f'<rect x="114" y="40" width="34" height="96" rx="8" fill="{a}" {O}/>'
                                 f'<rect x="108" y="26" width="46" height="18" rx="6" fill="{b}" {O}/>'
                                 f'<rect x="122" y="136" width="18" height="22" fill="{GREY_DARK}" {O3}/>') +
            f'<circle cx="162" cy="104" r="10" fill="{c}" {O3}/>'
            f'<rect x="96" y="152" width="30" height="8" fill="{SKY if v % 2 else LEAF}" {O3}/>')


@motif("flask", LEAF, SKY, CORAL)
def m_flask(a, b, c, v):
    bubbles = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{WHITE}" {O3}/>'
                      for x, y, r in ((120, 52, 8), (136, 34, 6), (112, 22, 4)))
    tube = ""
    if v % 2:
        tube = (f'<rect x="188" y="90" width="26" height="110" rx="13" fill="{WHITE}" {O}/>'
                f'<path d="M190 150 H212 V188 Q201 200 190 188 Z" fill="{c}"/>'
                f'<rect x="188" y="90" width="26" height="110" rx="13" fill="none" {O}/>')
    return (shadow(128, 222, 70, 8) + bubbles + tube +
            f'<path d="M108 62 H148 V106 L196 200 Q200 214 184 216 H72 Q56 214 60 200 L108 106 Z" fill="{WHITE}" {O}/>'
            f'<path d="M86 150 H170 L192 198 Q194 208 184 208 H72 Q62 208 64 198 Z" fill="{a}"/>'
            f'<path d="M108 62 H148 V106 L196 200 Q200 214 184 216 H72 Q56 214 60 200 L108 106 Z" fill="none" {O}/>'
            f'<rect x="102" y="56" width="52" height="12" rx="5" fill="{b}" {O3}/>'
            f'<circle cx="110" cy="180" r="8" fill="{WHITE}" fill-opacity="0.7"/><circle cx="140" cy="166" r="5" fill="{WHITE}" fill-opacity="0.7"/>')


@motif("lightbulb", SUN, GREY, WHITE)
def m_bulb(a, b, c, v):
    rays = "".join(f'<path d="M{128 + 84 * math.cos(t):.1f} {104 + 84 * math.sin(t):.1f} L{128 + 104 * math.cos(t):.1f} {104 + 104 * math.sin(t):.1f}" stroke="{NAVY}" stroke-width="7" stroke-linecap="round"/>'
                   for t in [math.pi + i * math.pi / 6 for i in range(7)])
    return (rays +
            f'<path d="M128 36 Q186 36 188 96 Q188 126 162 150 Q154 160 154 174 H102 Q102 160 94 150 Q68 126 68 96 Q70 36 128 36 Z" fill="{a}" {O}/>'
            f'<path d="M110 172 L110 130 L120 120 L128 130 L136 120 L146 130 L146 172" fill="none" stroke="{SUN_DARK}" stroke-width="4"/>'
            f'<path d="M92 80 Q100 58 122 54" fill="none" stroke="{c}" stroke-width="8" stroke-linecap="round"/>'
            f'<rect x="100" y="172" width="56" height="14" rx="4" fill="{b}" {O}/>'
            f'<rect x="104" y="186" width="48" height="14" rx="4" fill="{b}" {O}/>'
            f'<path d="M114 200 H142 L136 214 H120 Z" fill="{NAVY}"/>'
            + (sparkle(206, 190, 12, WHITE) if v % 2 else ""))


@motif("computer", GREY, SKY, CORAL)
def m_computer(a, b, c, v):
    screen = [f'<rect x="62" y="60" width="132" height="84" fill="{b}"/>'
              f'<rect x="72" y="70" width="56" height="40" rx="3" fill="{WHITE}" {O3}/><rect x="72" y="70" width="56" height="9" fill="{c}" {O3}/>'
              f'<rect x="136" y="90" width="48" height="40" rx="3" fill="{WHITE}" {O3}/><rect x="136" y="90" width="48" height="9" fill="{SUN}" {O3}/>'
              f'<path d="M150 118 l0 18 l5 -5 l6 10 l4 -2 l-6 -10 l7 -1 Z" fill="{WHITE}" {O3}/>',
              f'<rect x="62" y="60" width="132" height="84" fill="{NIGHT}"/>'
              f'<path d="M74 76 l10 8 l-10 8 M92 94 H112 M74 108 H150 M74 124 H130" fill="none" stroke="{LEAF}" stroke-width="5" stroke-linecap="round"/>'][v % 2]
    keys = "".join(f'<rect x="{x}" y="{y}" width="14" height="8" rx="2" fill="{WHITE}"/>' for y in (192, 204) for x in range(62, 190, 18))
    return (shadow(128, 226, 100, 8) +
            f'<rect x="42" y="40" width="172" height="124" rx="14" fill="{a}" {O}/>' + screen +
            f'<rect x="62" y="60" width="132" height="84" fill="none" {O3}/>'
            f'<rect x="110" y="164" width="36" height="16" fill="{a}" {O3}/>'
            f'<path d="M44 186 H212 L224 220 H32 Z" fill="{a}" {O}/>' + keys +
            f'<ellipse cx="236" cy="208" rx="10" ry="14" fill="{WHITE}" {O3}/>')


@motif("laptop", SKY, NAVY_SOFT, SUN)
def m_laptop(a, b, c, v):
    nodes = [(100, 84), (150, 76), (124, 118), (170, 116), (84, 124)]
    net = "".join(f'<path d="M{nodes[i][0]} {nodes[i][1]} L{nodes[j][0]} {nodes[j][1]}" stroke="{WHITE}" stroke-width="3"/>'
                  for i, j in ((0, 1), (0, 2), (1, 2), (1, 3), (2, 3), (2, 4), (0, 4)))
    net += "".join(f'<circle cx="{x}" cy="{y}" r="7" fill="{c if k % 2 else CORAL}" {O3}/>' for k, (x, y) in enumerate(nodes))
    if v % 3 == 2:
        net = (f'<rect x="66" y="64" width="124" height="80" rx="4" fill="{SKY}"/>'
               f'<path d="M66 130 Q100 100 128 120 T190 110 V144 H66 Z" fill="{LEAF}"/>'
               f'<rect x="96" y="78" width="64" height="46" rx="14" fill="{c}" {O3}/>'
               f'<path d="M120 88 L142 101 L120 114 Z" fill="{WHITE}"/>'
               f'<path d="M70 140 H186" stroke="{WHITE}" stroke-width="4"/><path d="M70 140 H120" stroke="{CORAL}" stroke-width="4"/>')
    elif v % 2:
        net = (f'<circle cx="128" cy="100" r="34" fill="{SKY}" {O3}/><path d="M94 100 H162 M128 66 V134" stroke="{WHITE}" stroke-width="3"/>'
               f'<ellipse cx="128" cy="100" rx="15" ry="34" fill="none" stroke="{WHITE}" stroke-width="3"/>')
    return (shadow(128, 214, 110, 8) +
            f'<rect x="50" y="48" width="156" height="112" rx="10" fill="{b}" {O}/>'
            f'<rect x="60" y="58" width="136" height="92" rx="4" fill="{NIGHT}"/>' + net +
            f'<path d="M30 164 H226 L238 196 Q238 204 228 204 H28 Q18 204 18 196 Z" fill="{a}" {O}/>'
            f'<rect x="104" y="182" width="48" height="10" rx="4" fill="{WHITE}" {O3}/>')


@motif("smartphone", NAVY_SOFT, SKY, CORAL)
def m_smartphone(a, b, c, v):
    cols = [CORAL, SUN, LEAF, VIOLET, SKY_DARK, CORAL_DARK, SUN_DARK, LEAF_DARK, WHITE]
    apps = "".join(f'<rect x="{86 + (i % 3) * 30}" y="{64 + (i // 3) * 30}" width="22" height="22" rx="6" fill="{cols[(i + v) % len(cols)]}" {O3}/>'
                   for i in range(9 if v % 2 == 0 else 12))
    return (f'<circle cx="128" cy="128" r="96" fill="{WHITE}" fill-opacity="0.35"/>'
            f'<rect x="72" y="28" width="112" height="200" rx="20" fill="{a}" {O}/>'
            f'<rect x="80" y="46" width="96" height="162" rx="8" fill="{b}"/>' + apps +
            f'<rect x="112" y="34" width="32" height="6" rx="3" fill="{NAVY}"/>'
            f'<circle cx="128" cy="218" r="5" fill="{GREY}"/>'
            + ("" if v % 2 else f'<path d="M200 70 q14 14 0 28 M212 60 q24 24 0 48" fill="none" stroke="{c}" stroke-width="6" stroke-linecap="round"/>'))


@motif("phone_old", CORAL, CREAM, NAVY)
def m_phone_old(a, b, c, v):
    holes = "".join(f'<circle cx="{128 + 30 * math.cos(t):.1f}" cy="{150 + 30 * math.sin(t):.1f}" r="7" fill="{b}" {O3}/>'
                    for t in [math.radians(-60 + i * 30) for i in range(10)])
    return (shadow(128, 222, 90, 8) +
            f'<path d="M56 220 L70 120 H186 L200 220 Z" fill="{a}" {O}/>'
            f'<circle cx="128" cy="150" r="46" fill="{b}" {O}/>' + holes +
            f'<circle cx="128" cy="150" r="14" fill="{a}" {O3}/>'
            f'<path d="M40 96 Q44 60 80 60 H176 Q212 60 216 96 Q218 110 200 112 H176 Q170 96 160 92 H96 Q86 96 80 112 H56 Q38 110 40 96 Z" fill="{a}" {O}/>'
            + (f'<path d="M216 60 q14 -10 10 -26 M228 72 q24 -14 16 -44" fill="none" stroke="{NAVY}" stroke-width="5" stroke-linecap="round"/>' if v % 2 else ""))


@motif("radio", BROWN, SUN, CREAM)
def m_radio(a, b, c, v):
    grille = "".join(f'<path d="M54 {y} H124" stroke="{BROWN_DARK}" stroke-width="5" stroke-linecap="round"/>' for y in range(112, 184, 12))
    return (shadow(128, 222, 100, 8) +
            f'<path d="M90 80 L170 30" stroke="{NAVY}" stroke-width="5" stroke-linecap="round"/><circle cx="170" cy="30" r="6" fill="{CORAL}" {O3}/>'
            f'<rect x="30" y="80" width="196" height="134" rx="24" fill="{a}" {O}/>'
            f'<rect x="44" y="98" width="90" height="100" rx="14" fill="{c}" {O3}/>' + grille +
            f'<rect x="148" y="100" width="64" height="34" rx="6" fill="{b}" {O3}/>'
            f'<path d="M156 124 V112 M168 124 V116 M180 124 V112 M192 124 V116 M204 124 V112" stroke="{NAVY}" stroke-width="2"/>'
            f'<path d="M{170 + 8 * (v % 3)} 104 V130" stroke="{CORAL}" stroke-width="3"/>'
            f'<circle cx="162" cy="168" r="14" fill="{c}" {O3}/><circle cx="198" cy="168" r="14" fill="{c}" {O3}/>'
            + (f'<path d="M200 64 q12 -12 0 -24 M212 72 q24 -22 0 -44" fill="none" stroke="{NAVY}" stroke-width="5" stroke-linecap="round"/>' if v % 2 else ""))


@motif("tv", CORAL, SKY, SUN)
def m_tv(a, b, c, v):
    screens = [
        # colour bars
        "".join(f'<rect x="{58 + i * 20}" y="82" width="20" height="96" fill="{col}"/>'
                for i, col in enumerate([WHITE, SUN, SKY, LEAF, VIOLET, CORAL, NAVY_SOFT])),
        # a landscape with a sun
        f'<rect x="58" y="82" width="140" height="96" fill="{SKY}"/><circle cx="168" cy="106" r="14" fill="{SUN}"/>'
        f'<path d="M58 178 V150 Q98 124 138 150 T198 146 V178 Z" fill="{LEAF}"/>',
        # a little figure waving (a children's programme)
        f'<rect x="58" y="82" width="140" height="96" fill="{VIOLET}"/><circle cx="128" cy="118" r="18" fill="{SUN}" {O3}/>'
        f'<path d="M100 178 Q100 140 128 140 Q156 140 156 178 Z" fill="{CORAL}" {O3}/><circle cx="122" cy="114" r="3" fill="{NAVY}"/><circle cx="134" cy="114" r="3" fill="{NAVY}"/>',
    ][v % 3]
    return (shadow(128, 224, 96, 8) +
            f'<path d="M128 64 L96 24 M128 64 L170 20" stroke="{NAVY}" stroke-width="5" stroke-linecap="round"/>'
            f'<circle cx="96" cy="24" r="6" fill="{c}" {O3}/><circle cx="170" cy="20" r="6" fill="{c}" {O3}/>'
            f'<rect x="34" y="62" width="188" height="136" rx="22" fill="{a}" {O}/>'
            f'<clipPath id="tvc"><rect x="58" y="82" width="140" height="96" rx="18"/></clipPath>'
            f'<g clip-path="url(#tvc)">{screens}</g>'
            f'<rect x="58" y="82" width="140" height="96" rx="18" fill="none" {O}/>'
            f'<path d="M70 198 L60 220 M186 198 L196 220" stroke="{NAVY}" stroke-width="7" stroke-linecap="round"/>'
            f'<circle cx="210" cy="90" r="5" fill="{NAVY}"/>')


@motif("robot", SILVER, SKY, CORAL)
def m_robot(a, b, c, v):
    return (shadow(128, 228, 70, 7) +
            f'<path d="M128 44 V24" stroke="{NAVY}" stroke-width="5"/><circle cx="128" cy="20" r="9" fill="{c}" {O3}/>'
            f'<rect x="78" y="44" width="100" height="76" rx="18" fill="{a}" {O}/>'
            f'<rect x="66" y="70" width="12" height="26" rx="4" fill="{b}" {O3}/><rect x="178" y="70" width="12" height="26" rx="4" fill="{b}" {O3}/>'
            f'<circle cx="108" cy="80" r="13" fill="{WHITE}" {O3}/><circle cx="148" cy="80" r="13" fill="{WHITE}" {O3}/>'
            f'<circle cx="{110 + 2 * (v % 2)}" cy="82" r="6" fill="{NAVY}"/><circle cx="{150 + 2 * (v % 2)}" cy="82" r="6" fill="{NAVY}"/>'
            f'<rect x="106" y="100" width="44" height="8" rx="4" fill="{NAVY}"/>'
            f'<rect x="84" y="128" width="88" height="80" rx="14" fill="{a}" {O}/>'
            f'<rect x="102" y="144" width="52" height="28" rx="6" fill="{b}" {O3}/>'
            f'<circle cx="114" cy="158" r="5" fill="{SUN}"/><circle cx="128" cy="158" r="5" fill="{c}"/><circle cx="142" cy="158" r="5" fill="{LEAF}"/>'
            + (f'<path d="M84 144 Q56 140 50 110" fill="none" stroke="{NAVY}" stroke-width="14" stroke-linecap="round"/>'
               f'<path d="M84 144 Q56 140 50 110" fill="none" stroke="{GREY}" stroke-width="6" stroke-linecap="round"/>'
               if v % 2 else
               f'<path d="M84 144 Q60 160 58 190" fill="none" stroke="{NAVY}" stroke-width="14" stroke-linecap="round"/>'
               f'<path d="M84 144 Q60 160 58 190" fill="none" stroke="{GREY}" stroke-width="6" stroke-linecap="round"/>') +
            f'<path d="M172 144 Q196 160 198 190" fill="none" stroke="{NAVY}" stroke-width="14" stroke-linecap="round"/>'
            f'<path d="M172 144 Q196 160 198 190" fill="none" stroke="{GREY}" stroke-width="6" stroke-linecap="round"/>'
            f'<rect x="96" y="206" width="24" height="20" rx="5" fill="{b}" {O3}/><rect x="136" y="206" width="24" height="20" rx="5" fill="{b}" {O3}/>')


@motif("chip", NAVY_SOFT, SUN, SKY)
def m_chip(a, b, c, v):
    pins = "".join(f'<rect x="{x}" y="40" width="10" height="26" rx="3" fill="{b}" {O3}/><rect x="{x}" y="190" width="10" height="26" rx="3" fill="{b}" {O3}/>'
                   f'<rect x="40" y="{x}" width="26" height="10" rx="3" fill="{b}" {O3}/><rect x="190" y="{x}" width="26" height="10" rx="3" fill="{b}" {O3}/>'
                   for x in range(83, 170, 22))
    return (pins + f'<rect x="62" y="62" width="132" height="132" rx="16" fill="{a}" {O}/>'
            f'<rect x="92" y="92" width="72" height="72" rx="8" fill="{c}" {O3}/>'
            f'<path d="M104 110 H130 V128 H152 M104 146 H118" fill="none" stroke="{WHITE}" stroke-width="4" stroke-linecap="round"/>'
            f'<circle cx="78" cy="78" r="5" fill="{b}"/>' + (sparkle(214, 40, 12) if v % 2 else ""))


@motif("game_pad", VIOLET, CORAL, SUN)
def m_gamepad(a, b, c, v):
    return (shadow(128, 206, 100, 8) +
            f'<path d="M64 84 H192 Q232 84 238 150 Q242 196 210 196 Q190 196 176 170 H80 Q66 196 46 196 Q14 196 18 150 Q24 84 64 84 Z" fill="{a}" {O}/>'
            f'<path d="M64 116 V148 M48 132 H80" stroke="{NAVY}" stroke-width="14" stroke-linecap="round"/>'
            f'<path d="M64 116 V148 M48 132 H80" stroke="{WHITE}" stroke-width="6" stroke-linecap="round"/>'
            f'<circle cx="186" cy="116" r="10" fill="{b}" {O3}/><circle cx="206" cy="136" r="10" fill="{c}" {O3}/>'
            f'<circle cx="166" cy="136" r="10" fill="{LEAF}" {O3}/><circle cx="186" cy="156" r="10" fill="{SKY}" {O3}/>'
            f'<rect x="108" y="110" width="16" height="8" rx="4" fill="{NAVY}"/><rect x="132" y="110" width="16" height="8" rx="4" fill="{NAVY}"/>'
            + (f'<path d="M128 84 Q128 50 160 40 T200 30" fill="none" stroke="{NAVY}" stroke-width="5"/>' if v % 2 else ""))


@motif("cube", CORAL, SUN, SKY)
def m_cube(a, b, c, v):
    """a puzzle cube in isometric view"""
    cols = [a, b, c, LEAF, WHITE, VIOLET]
    cx, cy, s = 128, 124, 30
    dx, dy = s * 0.866, s * 0.5
    u, w, r, d = (dx, dy), (-dx, dy), (dx, -dy), (0, s)

    def add(p, q, k=1):
        return (p[0] + q[0] * k, p[1] + q[1] * k)

    def face(origin, e1, e2, shift):
        out = []
        for i in range(3):
            for j in range(3):
                c0 = add(add(origin, e1, j), e2, i)
                quad = [c0, add(c0, e1), add(add(c0, e1), e2), add(c0, e2)]
                out.append(poly(quad, cols[(i * 3 + j * 2 + shift + v) % len(cols)], O3))
        return "".join(out)
    top = (cx, cy - 3 * s)
    left = add(top, w, 3)
    front = (cx, cy)
    right = add(top, u, 3)
    body = face(top, u, w, 0) + face(left, u, d, 2) + face(front, r, d, 4)
    outline = poly([top, right, add(right, d, 3), add(front, d, 3), add(left, d, 3), left], "none", O)
    return shadow(128, 226, 70, 8) + body + outline


@motif("bricks_toy", CORAL, SUN, SKY)
def m_toy_bricks(a, b, c, v):
    def brick(x, y, w, col, studs):
        s = "".join(f'<rect x="{x + 8 + k * 26}" y="{y - 12}" width="18" height="14" rx="4" fill="{col}" {O3}/>' for k in range(studs))
        return s + f'<rect x="{x}" y="{y}" width="{w}" height="44" rx="6" fill="{col}" {O}/>'
    return (shadow(128, 212, 100, 8) + brick(30, 162, 104, a, 4) + brick(134, 162, 78, c, 3) +
            brick(70, 106, 104, b, 4) + (brick(96, 50, 52, LEAF, 2) if v % 2 else brick(140, 50, 52, VIOLET, 2)))


@motif("plug", SUN, GREY, LEAF)
def m_plug(a, b, c, v):
    return (f'<path d="M128 176 Q128 230 70 230 Q30 230 30 200" fill="none" stroke="{NAVY}" stroke-width="10" stroke-linecap="round"/>'
            f'<path d="M104 40 V80 M152 40 V80" stroke="{NAVY}" stroke-width="14" stroke-linecap="round"/>'
            f'<path d="M104 40 V80 M152 40 V80" stroke="{b}" stroke-width="6" stroke-linecap="round"/>'
            f'<path d="M76 76 H180 V124 Q180 176 128 176 Q76 176 76 124 Z" fill="{a}" {O}/>'
            f'<path d="M132 96 L114 132 H130 L122 160 L148 120 H132 L140 96 Z" fill="{WHITE}" {O3}/>'
            + (f'<path d="M190 190 Q230 150 210 110 Q170 130 190 190 Z" fill="{c}" {O}/><path d="M192 184 Q200 150 210 116" fill="none" stroke="{NAVY}" stroke-width="3"/>' if v % 2 else ""))


@motif("battery", LEAF, GREY, SUN)
def m_battery(a, b, c, v):
    return (shadow(128, 214, 80, 8) +
            f'<rect x="106" y="34" width="44" height="22" rx="6" fill="{b}" {O}/>'
            f'<rect x="70" y="52" width="116" height="156" rx="20" fill="{WHITE}" {O}/>'
            + "".join(f'<rect x="84" y="{176 - i * 34}" width="88" height="24" rx="6" fill="{a}" {O3}/>' for i in range(3 + v % 2)))


@motif("wind_turbine", WHITE, LEAF, SKY)
def m_wind(a, b, c, v):
    def turbine(x, y, h, ang, s=1.0):
        blades = "".join(rot(ang + k * 120, x, y, f'<path d="M{x} {y} Q{x + 8 * s} {y - 40 * s} {x} {y - 70 * s} Q{x - 8 * s} {y - 40 * s} {x} {y} Z" fill="{a}" {O3}/>')
                         for k in range(3))
        return (f'<path d="M{x - 6 * s} {y + h} L{x - 3 * s} {y} H{x + 3 * s} L{x + 6 * s} {y + h} Z" fill="{a}" {O3}/>' + blades +
                f'<circle cx="{x}" cy="{y}" r="{7 * s}" fill="{SUN}" {O3}/>')
    return (f'<path d="M0 256 V200 Q80 170 160 196 T256 190 V256 Z" fill="{b}" {O}/>' +
            turbine(90, 100, 108, 10 + v * 20) + turbine(190, 130, 70, 50 + v * 15, 0.7))


@motif("solar", SKY, SUN, LEAF)
def m_solar(a, b, c, v):
    cells = "".join(f'<path d="M{60 + i * 34} 130 L{40 + i * 40} 200" stroke="{WHITE}" stroke-width="2"/>' for i in range(1, 4))
    return (f'<circle cx="190" cy="64" r="30" fill="{b}" {O}/>' +
            "".join(f'<path d="M{190 + 40 * math.cos(t):.1f} {64 + 40 * math.sin(t):.1f} L{190 + 52 * math.cos(t):.1f} {64 + 52 * math.sin(t):.1f}" stroke="{NAVY}" stroke-width="5" stroke-linecap="round"/>'
                    for t in [i * math.pi / 4 for i in range(8)]) +
            f'<path d="M0 256 V214 Q128 196 256 214 V256 Z" fill="{c}" {O}/>'
            f'<path d="M60 130 H196 L216 200 H40 Z" fill="{a}" {O}/>' + cells +
            f'<path d="M50 165 H206" stroke="{WHITE}" stroke-width="2"/>'
            f'<path d="M128 200 V220" stroke="{NAVY}" stroke-width="8"/>')


@motif("contact_lens", SKY, WHITE, VIOLET)
def m_lens(a, b, c, v):
    return (f'<path d="M24 128 Q128 30 232 128 Q128 226 24 128 Z" fill="{b}" {O}/>'
            f'<circle cx="128" cy="128" r="46" fill="{c}" {O}/>'
            f'<circle cx="128" cy="128" r="20" fill="{NAVY}"/>'
            f'<circle cx="142" cy="112" r="8" fill="{WHITE}"/>'
            f'<path d="M70 98 Q128 56 186 98" fill="none" stroke="{a}" stroke-width="10" stroke-linecap="round" stroke-opacity="0.8"/>'
            f'<ellipse cx="{200 if v % 2 else 56}" cy="206" rx="28" ry="14" fill="{a}" fill-opacity="0.6" {O3}/>'
            + "".join(f'<path d="M{x} {y1} L{x + dx} {y2}" stroke="{NAVY}" stroke-width="5" stroke-linecap="round"/>'
                      for x, y1, dx, y2 in ((60, 84, -10, 66), (96, 64, -4, 44), (160, 64, 4, 44), (196, 84, 10, 66))))


@motif("heart_pulse", CORAL, WHITE, SKY)
def m_heart(a, b, c, v):
    return (f'<path d="M128 214 Q40 156 40 96 Q40 50 84 48 Q112 48 128 76 Q144 48 172 48 Q216 50 216 96 Q216 156 128 214 Z" fill="{a}" {O}/>'
            f'<path d="M70 90 Q74 70 92 66" fill="none" stroke="{b}" stroke-width="8" stroke-linecap="round" stroke-opacity="0.7"/>'
            f'<path d="M20 130 H84 L100 100 L118 160 L136 112 L148 130 H236" fill="none" stroke="{NAVY}" stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="M20 130 H84 L100 100 L118 160 L136 112 L148 130 H236" fill="none" stroke="{b}" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>'
            + (f'<rect x="180" y="170" width="48" height="48" rx="10" fill="{WHITE}" {O3}/><path d="M204 180 V208 M190 194 H218" stroke="{CORAL}" stroke-width="8"/>' if v % 2 else ""))


@motif("stethoscope", SKY, GREY, CORAL)
def m_stetho(a, b, c, v):
    return (f'<path d="M80 40 V110 Q80 160 128 160 Q176 160 176 110 V40" fill="none" stroke="{NAVY}" stroke-width="14" stroke-linecap="round"/>'
            f'<path d="M80 40 V110 Q80 160 128 160 Q176 160 176 110 V40" fill="none" stroke="{a}" stroke-width="6" stroke-linecap="round"/>'
            f'<path d="M128 160 V190 Q128 218 160 218 Q186 218 186 196" fill="none" stroke="{NAVY}" stroke-width="14" stroke-linecap="round"/>'
            f'<path d="M128 160 V190 Q128 218 160 218 Q186 218 186 196" fill="none" stroke="{a}" stroke-width="6" stroke-linecap="round"/>'
            f'<circle cx="186" cy="184" r="22" fill="{b}" {O}/><circle cx="186" cy="184" r="10" fill="{c}" {O3}/>'
            f'<circle cx="80" cy="36" r="8" fill="{b}" {O3}/><circle cx="176" cy="36" r="8" fill="{b}" {O3}/>'
            + (f'<path d="M36 196 Q60 176 84 196" fill="none" stroke="{c}" stroke-width="6" stroke-linecap="round"/>' if v % 2 else ""))


@motif("magnifier", SKY, BROWN, SUN)
def m_magnifier(a, b, c, v):
    thing = [f'<path d="M94 120 Q110 84 140 96 Q160 104 150 128 Q128 150 104 140 Z" fill="{SAND}" {O3}/><circle cx="118" cy="116" r="6" fill="{BROWN}"/>',
             f'<path d="M98 112 L116 130 L152 92" fill="none" stroke="{LEAF}" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>'][v % 2]
    return (f'<path d="M168 166 L222 220" stroke="{NAVY}" stroke-width="30" stroke-linecap="round"/>'
            f'<path d="M168 166 L222 220" stroke="{b}" stroke-width="18" stroke-linecap="round"/>'
            f'<circle cx="120" cy="116" r="66" fill="{a}" fill-opacity="0.45"/>' + thing +
            f'<circle cx="120" cy="116" r="66" fill="none" stroke="{NAVY}" stroke-width="20"/>'
            f'<circle cx="120" cy="116" r="66" fill="none" stroke="{c}" stroke-width="10"/>'
            f'<path d="M80 92 Q90 70 114 66" fill="none" stroke="{WHITE}" stroke-width="8" stroke-linecap="round"/>')


@motif("clock", SUN, CREAM, CORAL)
def m_clock(a, b, c, v):
    ticks = "".join(f'<path d="M{128 + 62 * math.sin(t):.1f} {132 - 62 * math.cos(t):.1f} L{128 + 72 * math.sin(t):.1f} {132 - 72 * math.cos(t):.1f}" stroke="{NAVY}" stroke-width="5" stroke-linecap="round"/>'
                    for t in [i * math.pi / 6 for i in range(12)])
    h = math.radians(300 + v * 40)
    m = math.radians(60 + v * 90)
    return (f'<circle cx="72" cy="52" r="20" fill="{a}" {O}/><circle cx="184" cy="52" r="20" fill="{a}" {O}/>'
            f'<path d="M80 212 L64 232 M176 212 L192 232" stroke="{NAVY}" stroke-width="8" stroke-linecap="round"/>'
            f'<circle cx="128" cy="132" r="86" fill="{a}" {O}/><circle cx="128" cy="132" r="74" fill="{b}" {O3}/>' + ticks +
            f'<path d="M128 132 L{128 + 38 * math.sin(h):.1f} {132 - 38 * math.cos(h):.1f}" stroke="{NAVY}" stroke-width="9" stroke-linecap="round"/>'
            f'<path d="M128 132 L{128 + 56 * math.sin(m):.1f} {132 - 56 * math.cos(m):.1f}" stroke="{c}" stroke-width="6" stroke-linecap="round"/>'
            f'<circle cx="128" cy="132" r="8" fill="{NAVY}"/>')


@motif("hourglass", SAND, SUN, BROWN)
def m_hourglass(a, b, c, v):
    return (shadow(128, 226, 64, 7) +
            f'<path d="M84 44 Q84 110 122 128 Q84 146 84 212 H172 Q172 146 134 128 Q172 110 172 44 Z" fill="{ICE}" {O}/>'
            f'<path d="M98 {80 + v * 8} H158 Q150 112 128 124 Q106 112 98 {80 + v * 8} Z" fill="{b}"/>'
            f'<path d="M128 128 V200" stroke="{b}" stroke-width="3"/>'
            f'<path d="M96 210 Q128 {170 - v * 8} 160 210 Z" fill="{b}"/>'
            f'<rect x="66" y="30" width="124" height="18" rx="8" fill="{c}" {O}/>'
            f'<rect x="66" y="208" width="124" height="18" rx="8" fill="{c}" {O}/>')


@motif("calendar", WHITE, CORAL, SUN)
def m_calendar(a, b, c, v):
    cells = "".join(f'<rect x="{62 + (i % 5) * 28}" y="{110 + (i // 5) * 26}" width="20" height="18" rx="4" fill="{SAND if i != 7 + v else c}" />'
                    for i in range(15))
    return (shadow(128, 222, 84, 8) +
            f'<rect x="48" y="54" width="160" height="164" rx="16" fill="{a}" {O}/>'
            f'<path d="M48 96 V70 Q48 54 64 54 H192 Q208 54 208 70 V96 Z" fill="{b}" {O}/>' + cells +
            f'<rect x="80" y="38" width="12" height="32" rx="6" fill="{GREY}" {O3}/><rect x="164" y="38" width="12" height="32" rx="6" fill="{GREY}" {O3}/>'
            + (f'<circle cx="{72 + (7 + v) % 5 * 28}" cy="{119 + (7 + v) // 5 * 26}" r="16" fill="none" stroke="{CORAL}" stroke-width="4"/>'))


# ======================================================================
# shared small pieces
# ======================================================================

def laurel(cx, cy, r, fill=LEAF, n=6):
    """Two branches of leaves curving up from below (cx, cy) on a circle of radius r."""
    out = []
    for side in (-1, 1):
        for i in range(n):
            t = math.radians(90 + side * (28 + i * 24))
            x, y = cx + r * math.cos(t), cy + r * math.sin(t)
            out.append(rot(math.degrees(t), x, y,
                           f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="7" ry="15" fill="{fill}" {O3}/>'))
    return "".join(out)


def medal(cx, cy, r, fill, ribbon=CORAL, ribbon2=SKY, emblem=""):
    """A round medal hanging on a V ribbon from above."""
    return (f'<path d="M{cx - r * 0.9} {cy - r * 2.6} L{cx - r * 0.2} {cy - r * 0.6} L{cx + r * 0.2} {cy - r * 0.6} '
            f'L{cx - r * 0.3} {cy - r * 2.6} Z" fill="{ribbon}" {O3}/>'
            f'<path d="M{cx + r * 0.9} {cy - r * 2.6} L{cx + r * 0.2} {cy - r * 0.6} L{cx - r * 0.2} {cy - r * 0.6} '
            f'L{cx + r * 0.3} {cy - r * 2.6} Z" fill="{ribbon2}" {O3}/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" {O}/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r * 0.72}" fill="none" stroke="{NAVY}" stroke-opacity="0.35" stroke-width="3"/>'
            + (emblem or star(cx, cy, r * 0.45, WHITE, 3)))


def ball(cx, cy, r):
    """A classic black-and-white football."""
    out = [f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{WHITE}" {O}/>']
    pent = lambda x, y, s: poly([(x + s * math.sin(math.radians(72 * k)), y - s * math.cos(math.radians(72 * k)))
                                 for k in range(5)], BLACK, O3)
    out.append(pent(cx, cy, r * 0.34))
    clip = f"ballc{int(cx)}{int(cy)}"
    out.append(f'<clipPath id="{clip}"><circle cx="{cx}" cy="{cy}" r="{r - 2}"/></clipPath><g clip-path="url(#{clip})">')
    for k in range(5):
        ang = math.radians(72 * k + 36)
        x, y = cx + r * 0.92 * math.sin(ang), cy - r * 0.92 * math.cos(ang)
        out.append(pent(x, y, r * 0.3))
        x2, y2 = cx + r * 0.34 * math.sin(ang), cy - r * 0.34 * math.cos(ang)
        x3, y3 = cx + r * 0.64 * math.sin(ang), cy - r * 0.64 * math.cos(ang)
        out.append(f'<path d="M{x2:.1f} {y2:.1f} L{x3:.1f} {y3:.1f}" stroke="{NAVY}" stroke-width="3"/>')
    out.append('</g>')
    out.append(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="none" {O}/>')
    return "".join(out)


def cloud(cx, cy, s=1.0, fill=WHITE, opacity=1.0):
    return (f'<g transform="translate({cx} {cy}) scale({s})" fill="{fill}" fill-opacity="{opacity}">'
            f'<circle cx="-20" cy="4" r="16"/><circle cx="2" cy="-6" r="20"/><circle cx="24" cy="4" r="15"/>'
            f'<rect x="-36" y="4" width="74" height="16" rx="8"/></g>')


def grass(fill=LEAF, y=206):
    return f'<path d="M0 {y} Q64 {y - 14} 128 {y} T256 {y} V256 H0 Z" fill="{fill}" {O}/>'


def water(fill=SEA, y=200):
    return (f'<path d="M0 {y} Q16 {y - 10} 32 {y} T64 {y} T96 {y} T128 {y} T160 {y} T192 {y} T224 {y} T256 {y} '
            f'V256 H0 Z" fill="{fill}" {O}/>')


def porthole(inner, pid, fill=NIGHT):
    """A round window onto a night sky (or space) that leaves the group's background in the corners."""
    return (f'<clipPath id="ph{pid}"><circle cx="128" cy="128" r="116"/></clipPath>'
            f'<circle cx="128" cy="128" r="116" fill="{fill}"/><g clip-path="url(#ph{pid})">{inner}</g>'
            f'<circle cx="128" cy="128" r="116" fill="none" stroke="{NAVY}" stroke-width="6"/>')


def flame(cx, cy, s, outer=CORAL, inner=SUN):
    """A flame standing on (cx, cy), s high."""
    w = s * 0.45
    return (f'<path d="M{cx} {cy - s} Q{cx + w * 1.3} {cy - s * 0.45} {cx + w} {cy - s * 0.15} Q{cx + w * 0.8} {cy} {cx} {cy} '
            f'Q{cx - w * 0.8} {cy} {cx - w} {cy - s * 0.15} Q{cx - w * 1.3} {cy - s * 0.45} {cx} {cy - s} Z" fill="{outer}" {O3}/>'
            f'<path d="M{cx} {cy - s * 0.6} Q{cx + w * 0.6} {cy - s * 0.25} {cx + w * 0.4} {cy - s * 0.08} Q{cx} {cy + 2} '
            f'{cx - w * 0.4} {cy - s * 0.08} Q{cx - w * 0.6} {cy - s * 0.25} {cx} {cy - s * 0.6} Z" fill="{inner}"/>')


# more flags used by the world cards
FLAGS.update({
    17: "uk", 18: "no",
})
_flag_cloth_base = flag_cloth


def flag_cloth(kind, x, y, w, h):  # noqa: F811 - extends the flags above
    if kind == "uk":
        cid = f"fuk{int(x)}{int(y)}"
        return (f'<clipPath id="{cid}"><rect x="{x}" y="{y}" width="{w}" height="{h}" rx="4"/></clipPath>'
                f'<g clip-path="url(#{cid})"><rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{BLUE}"/>'
                f'<path d="M{x} {y} L{x + w} {y + h} M{x + w} {y} L{x} {y + h}" stroke="{WHITE}" stroke-width="{h * 0.2:.1f}"/>'
                f'<path d="M{x} {y} L{x + w} {y + h} M{x + w} {y} L{x} {y + h}" stroke="{RED}" stroke-width="{h * 0.07:.1f}"/>'
                f'<path d="M{x + w / 2} {y} V{y + h} M{x} {y + h / 2} H{x + w}" stroke="{WHITE}" stroke-width="{h * 0.32:.1f}"/>'
                f'<path d="M{x + w / 2} {y} V{y + h} M{x} {y + h / 2} H{x + w}" stroke="{RED}" stroke-width="{h * 0.18:.1f}"/>'
                f'</g><rect x="{x}" y="{y}" width="{w}" height="{h}" rx="4" fill="none" {O}/>')
    if kind == "no":
        cid = f"fno{int(x)}{int(y)}"
        cx = x + w * 0.36
        return (f'<clipPath id="{cid}"><rect x="{x}" y="{y}" width="{w}" height="{h}" rx="4"/></clipPath>'
                f'<g clip-path="url(#{cid})"><rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{RED}"/>'
                f'<path d="M{cx} {y} V{y + h} M{x} {y + h / 2} H{x + w}" stroke="{WHITE}" stroke-width="{h * 0.32:.1f}"/>'
                f'<path d="M{cx} {y} V{y + h} M{x} {y + h / 2} H{x + w}" stroke="{BLUE}" stroke-width="{h * 0.16:.1f}"/>'
                f'</g><rect x="{x}" y="{y}" width="{w}" height="{h}" rx="4" fill="none" {O}/>')
    return _flag_cloth_base(kind, x, y, w, h)


# ======================================================================
# sport
# ======================================================================

@motif("discus", SILVER, CORAL, SKY)
def m_discus(a, b, c, v):
    speed = "".join(f'<path d="M{30 + i * 8} {96 + i * 22} H{96 - i * 4}" stroke="{WHITE}" stroke-width="7" '
                    f'stroke-linecap="round" stroke-opacity="0.85"/>' for i in range(3))
    return (laurel(128, 132, 96, LEAF, 6) + speed +
            rot(-18, 150, 120,
                f'<ellipse cx="150" cy="120" rx="70" ry="30" fill="{a}" {O}/>'
                f'<ellipse cx="150" cy="114" rx="44" ry="16" fill="{WHITE}" fill-opacity="0.55"/>'
                f'<ellipse cx="150" cy="118" rx="18" ry="8" fill="{b}" {O3}/>') +
            medal(128, 196, 26, SILVER if v % 2 == 0 else GOLD, b, c))


def hockey_stick(x, y, ang, fill, tape=WHITE):
    return rot(ang, x, y,
               f'<path d="M{x - 7} {y - 150} H{x + 7} V{y - 14} Q{x + 7} {y} {x + 22} {y} H{x + 52} '
               f'Q{x + 60} {y} {x + 60} {y + 8} V{y + 10} Q{x + 60} {y + 18} {x + 52} {y + 18} H{x + 10} '
               f'Q{x - 7} {y + 18} {x - 7} {y} Z" fill="{fill}" {O}/>'
               f'<rect x="{x - 7}" y="{y - 150}" width="14" height="26" fill="{BLACK}" {O3}/>'
               f'<rect x="{x + 24}" y="{y}" width="22" height="18" fill="{tape}" {O3}/>')


def puck(cx, cy, r=24):
    return (f'<ellipse cx="{cx}" cy="{cy + 6}" rx="{r}" ry="{r * 0.42}" fill="{BLACK}" {O}/>'
            f'<rect x="{cx - r}" y="{cy - 4}" width="{2 * r}" height="10" fill="{BLACK}"/>'
            f'<ellipse cx="{cx}" cy="{cy - 4}" rx="{r}" ry="{r * 0.42}" fill="{NAVY_SOFT}" {O}/>')


def ice(fill=ICE, y=196):
    return (f'<path d="M0 {y} H256 V256 H0 Z" fill="{fill}" {O}/>'
            f'<path d="M20 {y + 22} L70 {y + 14} M150 {y + 30} L220 {y + 18}" stroke="{SKY}" stroke-width="4" '
            f'stroke-linecap="round"/>')


@motif("hockey", BROWN, SKY, CORAL)
def m_hockey(a, b, c, v):
    """v 0: one stick and a puck; 1: crossed sticks; 2: sticks and a gold medal."""
    if v % 3 == 0:
        return (ice() + shadow(128, 212, 90, 8) + hockey_stick(92, 190, -22, a, b) + puck(176, 196) +
                "".join(f'<path d="M{x} 160 L{x - 24} 176" stroke="{WHITE}" stroke-width="6" stroke-linecap="round"/>'
                        for x in (214, 230)))
    crossed = hockey_stick(70, 196, -28, a, b) + tr(256, 0, hockey_stick(70, 196, -28, c, b), 1).replace(
        'translate(256 0)', 'translate(256 0) scale(-1 1)')
    if v % 3 == 1:
        return ice() + shadow(128, 214, 90, 8) + crossed + puck(128, 206, 22) + star(128, 58, 20, SUN, 4)
    return crossed + puck(128, 214, 20) + medal(128, 124, 36, GOLD, CORAL, SKY)


@motif("hockey_goal", CORAL, WHITE, SKY)
def m_hockey_goal(a, b, c, v):
    net = "".join(f'<path d="M{x} 82 V186" stroke="{GREY}" stroke-width="3"/>' for x in range(60, 200, 14)) + \
          "".join(f'<path d="M46 {y} H210" stroke="{GREY}" stroke-width="3"/>' for y in range(96, 190, 14))
    extra = ""
    if v % 2:
        extra = (star(210, 40, 16, SUN, 3) + star(120, 34, 10, SKY, 3) + sparkle(170, 30, 12) +
                 f'<path d="M24 82 V20" stroke="{NAVY}" stroke-width="5"/>' + flag_cloth("cz", 26, 20, 64, 42))
    return (ice(y=186) + extra +
            f'<rect x="46" y="82" width="164" height="106" fill="{b}" fill-opacity="0.6"/>' + net +
            f'<path d="M46 188 V82 H210 V188" fill="none" stroke="{NAVY}" stroke-width="14" stroke-linejoin="round"/>'
            f'<path d="M46 188 V82 H210 V188" fill="none" stroke="{a}" stroke-width="7" stroke-linejoin="round"/>' +
            puck(150, 160, 20) +
            "".join(f'<path d="M{x} {y} L{x + 30} {y - 14}" stroke="{NAVY}" stroke-width="5" stroke-linecap="round"/>'
                    for x, y in ((188, 214), (200, 230))))


@motif("skate", WHITE, SKY, SILVER)
def m_skate(a, b, c, v):
    return (ice(y=206) + shadow(128, 214, 90, 6) +
            f'<path d="M60 44 H124 Q130 44 130 52 V120 Q168 124 196 140 Q214 150 212 172 H56 Q50 120 60 44 Z" fill="{a}" {O}/>'
            f'<path d="M56 150 H210" stroke="{b}" stroke-width="10"/>'
            f'<path d="M82 60 L118 76 M80 80 L118 94 M80 100 L122 112" stroke="{NAVY}" stroke-width="4" stroke-linecap="round"/>'
            f'<rect x="52" y="170" width="166" height="14" rx="5" fill="{BLACK}" {O}/>'
            f'<path d="M56 184 V196 M200 184 V196" stroke="{NAVY}" stroke-width="6"/>'
            f'<path d="M40 200 H214 Q232 200 230 188" fill="none" stroke="{NAVY}" stroke-width="12" stroke-linecap="round"/>'
            f'<path d="M40 200 H214 Q232 200 230 188" fill="none" stroke="{c}" stroke-width="6" stroke-linecap="round"/>' +
            sparkle(220, 70, 12) + sparkle(190, 40, 8))


@motif("trophy", GOLD, CORAL, SKY)
def m_trophy(a, b, c, v):
    """v 0: a cup with handles; 1: a tall cup on a stepped base; 2: a wide bowl."""
    if v % 3 == 0:
        cup = (f'<path d="M76 66 Q40 66 44 96 Q48 126 92 132" fill="none" stroke="{NAVY}" stroke-width="16"/>'
               f'<path d="M76 66 Q40 66 44 96 Q48 126 92 132" fill="none" stroke="{a}" stroke-width="8"/>'
               f'<path d="M180 66 Q216 66 212 96 Q208 126 164 132" fill="none" stroke="{NAVY}" stroke-width="16"/>'
               f'<path d="M180 66 Q216 66 212 96 Q208 126 164 132" fill="none" stroke="{a}" stroke-width="8"/>'
               f'<path d="M70 44 H186 V80 Q186 144 128 150 Q70 144 70 80 Z" fill="{a}" {O}/>'
               f'<rect x="116" y="148" width="24" height="26" fill="{a}" {O}/>'
               f'<rect x="80" y="172" width="96" height="18" rx="4" fill="{b}" {O}/>'
               f'<rect x="70" y="188" width="116" height="22" rx="4" fill="{BROWN}" {O}/>'
               f'<path d="M92 56 V100" stroke="{WHITE}" stroke-opacity="0.6" stroke-width="8" stroke-linecap="round"/>' +
               star(128, 94, 20, c, 3))
    elif v % 3 == 1:
        cup = (f'<path d="M92 34 H164 V52 Q164 78 128 82 Q92 78 92 52 Z" fill="{a}" {O}/>'
               f'<rect x="112" y="80" width="32" height="16" fill="{a}" {O3}/>'
               + "".join(f'<rect x="{128 - w / 2}" y="{y}" width="{w}" height="28" rx="3" fill="{SILVER if i % 2 else a}" {O}/>'
                         for i, (w, y) in enumerate(((60, 94), (84, 122), (108, 150), (132, 178)))) +
               f'<path d="M104 42 V64" stroke="{WHITE}" stroke-opacity="0.6" stroke-width="6" stroke-linecap="round"/>')
    else:
        cup = (f'<path d="M30 62 H226 Q222 128 128 136 Q34 128 30 62 Z" fill="{SILVER}" {O}/>'
               f'<ellipse cx="128" cy="62" rx="98" ry="16" fill="{WHITE}" {O}/>'
               f'<path d="M60 92 Q128 112 196 92" fill="none" stroke="{GREY_DARK}" stroke-width="4"/>'
               f'<rect x="114" y="134" width="28" height="26" fill="{SILVER}" {O}/>'
               f'<path d="M70 158 H186 L200 208 H56 Z" fill="{BROWN}" {O}/>'
               f'<path d="M70 180 H186" stroke="{a}" stroke-width="6"/>'
               f'<circle cx="196" cy="46" r="20" fill="#D7F25A" {O}/>'
               f'<path d="M180 36 Q196 46 184 62 M208 30 Q196 46 212 58" fill="none" stroke="{WHITE}" stroke-width="4"/>')
    return shadow(128, 214, 80, 8) + cup + sparkle(40, 50, 12) + sparkle(222, 156, 10)


@motif("football", WHITE, LEAF, SUN)
def m_football(a, b, c, v):
    """v 0: ball on the pitch; 1: ball before mountains; 2: ball in a gold wreath; 3: boot kicking."""
    k = v % 4
    if k == 0:
        return (grass(b, 198) + f'<path d="M0 226 H256" stroke="{WHITE}" stroke-width="5"/>' +
                "".join(f'<path d="M{28 + i * 10} {90 + i * 26} H{70 - i * 4}" stroke="{WHITE}" stroke-width="7" stroke-linecap="round"/>'
                        for i in range(3)) + shadow(150, 200, 54, 8) + ball(150, 134, 60))
    if k == 1:
        return (f'<path d="M-10 190 L60 70 L100 130 L150 50 L266 190 Z" fill="{GREY}" {O}/>'
                f'<path d="M42 100 L60 70 L76 96 L66 92 L58 104 Z M134 76 L150 50 L170 80 L156 76 L146 88 Z" fill="{WHITE}" {O3}/>' +
                grass(b, 192) + shadow(128, 216, 50, 7) + ball(128, 160, 54))
    if k == 2:
        return laurel(128, 128, 92, c, 6) + ball(128, 120, 64) + star(128, 226, 12, c, 3)
    boot = (f'<path d="M30 70 H92 V132 Q140 134 160 150 Q172 164 160 178 H40 Q24 178 26 160 Z" fill="{c}" {O}/>'
            f'<path d="M30 150 H164" stroke="{NAVY}" stroke-width="4"/>'
            f'<path d="M46 84 L84 96 M46 102 L84 112" stroke="{WHITE}" stroke-width="5" stroke-linecap="round"/>'
            + "".join(f'<rect x="{x}" y="178" width="10" height="12" rx="2" fill="{NAVY}"/>' for x in (48, 78, 108, 138)))
    return grass(b, 210) + rot(-18, 90, 150, boot) + ball(188, 110, 44) + \
        f'<path d="M150 150 L128 170 M160 164 L146 186" stroke="{WHITE}" stroke-width="6" stroke-linecap="round"/>'


@motif("football_goal", WHITE, LEAF, CORAL)
def m_football_goal(a, b, c, v):
    net = "".join(f'<path d="M{x} 64 V190" stroke="{GREY}" stroke-width="3"/>' for x in range(36, 226, 16)) + \
          "".join(f'<path d="M24 {y} H232" stroke="{GREY}" stroke-width="3"/>' for y in range(76, 192, 16))
    keeper = (f'<path d="M180 196 L196 146" stroke="{NAVY}" stroke-width="14" stroke-linecap="round"/>'
              f'<path d="M180 196 L196 146" stroke="{SKIN}" stroke-width="8" stroke-linecap="round"/>'
              f'<path d="M156 120 L206 150 L190 178 L142 148 Z" fill="{c}" {O}/>'
              f'<circle cx="216" cy="156" r="13" fill="{SKIN}" {O3}/>'
              f'<path d="M150 126 L124 130 M154 146 L130 164" stroke="{NAVY}" stroke-width="10" stroke-linecap="round"/>')
    return (grass(b, 190) + f'<rect x="24" y="64" width="208" height="126" fill="{WHITE}" fill-opacity="0.5"/>' + net +
            f'<path d="M24 192 V64 H232 V192" fill="none" stroke="{NAVY}" stroke-width="14" stroke-linejoin="round"/>'
            f'<path d="M24 192 V64 H232 V192" fill="none" stroke="{a}" stroke-width="7" stroke-linejoin="round"/>' +
            keeper +
            f'<path d="M110 232 Q100 130 120 108" fill="none" stroke="{NAVY}" stroke-width="4" stroke-dasharray="4 10" stroke-linecap="round"/>'
            + ball(124, 100, 26))


@motif("runner", CORAL, SUN, SKY)
def m_runner(a, b, c, v):
    """A running track seen from above curving away, and a running shoe; v changes the lane colours."""
    lanes = [CORAL_DARK, a] if v % 2 == 0 else [SKY_DARK, c]
    track = (f'<path d="M-10 256 Q60 150 256 130 V170 Q110 190 80 256 Z" fill="{lanes[1]}" {O}/>'
             + "".join(f'<path d="M{6 + i * 20} 256 Q{78 + i * 6} {164 + i * 4} 256 {140 + i * 8}" fill="none" stroke="{WHITE}" stroke-width="3"/>'
                       for i in range(3)))
    shoe = (f'<path d="M60 66 Q80 50 110 66 Q128 90 166 96 Q214 104 216 130 Q216 146 196 148 H62 Q44 148 46 126 Z" fill="{WHITE}" {O}/>'
            f'<path d="M46 134 H214" stroke="{NAVY}" stroke-width="4"/>'
            f'<path d="M48 140 Q50 150 62 150 H200 Q214 150 216 138" fill="{b}" {O3}/>'
            f'<path d="M86 86 Q120 118 180 110" fill="none" stroke="{lanes[0]}" stroke-width="10" stroke-linecap="round"/>'
            f'<path d="M98 70 L112 64 M106 82 L122 74 M114 94 L130 86" stroke="{NAVY}" stroke-width="4" stroke-linecap="round"/>'
            f'<path d="M22 96 H48 M14 116 H42" stroke="{WHITE}" stroke-width="7" stroke-linecap="round"/>')
    return track + rot(-8, 128, 110, shoe) + (star(210, 50, 16, SUN, 3) if v % 2 else sparkle(206, 52, 14))


@motif("medals_three", GOLD, CORAL, SKY)
def m_medals_three(a, b, c, v):
    return (medal(70, 160, 34, a, b, c) + medal(186, 160, 34, a, c, b) + medal(128, 134, 40, a, b, c) +
            sparkle(40, 50, 12) + sparkle(218, 56, 12))


@motif("javelin", SUN, CORAL, LEAF)
def m_javelin(a, b, c, v):
    arc = f'<path d="M24 220 Q110 20 236 120" fill="none" stroke="{WHITE}" stroke-width="5" stroke-dasharray="2 12" stroke-linecap="round"/>'
    spear = rot(28, 150, 100,
                f'<path d="M40 100 H228 L250 100 L228 106 H40 Z" fill="{SILVER}" {O3}/>'
                f'<rect x="120" y="96" width="34" height="14" rx="3" fill="{b}" {O3}/>'
                f'<path d="M40 100 L24 96 L24 110 L40 106 Z" fill="{a}" {O3}/>')
    field = grass(c, 204) + "".join(f'<path d="M{x} 256 L{x + 40} 206" stroke="{WHITE}" stroke-width="4"/>' for x in (40, 130, 220))
    return field + arc + spear + medal(60, 110, 26, GOLD if v % 2 else SILVER, b, SKY) if v % 3 == 2 else \
        field + arc + spear + (star(56, 60, 16, a, 3) if v % 2 else sparkle(56, 60, 16))


@motif("tennis", SKY, SUN, CORAL)
def m_tennis(a, b, c, v):
    """v 0: racket and ball; 1: on grass with strawberries; 2: with a silver plate."""
    strings = "".join(f'<path d="M{x} 52 V170" stroke="{WHITE}" stroke-width="2.5"/>' for x in range(86, 150, 10)) + \
        "".join(f'<path d="M70 {y} H168" stroke="{WHITE}" stroke-width="2.5"/>' for y in range(62, 166, 10))
    clip = f'<clipPath id="tenc{v}"><ellipse cx="118" cy="110" rx="46" ry="60"/></clipPath>'
    racket = (clip + f'<rect x="110" y="164" width="16" height="68" rx="7" fill="{NAVY_SOFT}" {O}/>'
              f'<rect x="110" y="200" width="16" height="34" rx="7" fill="{c}" {O3}/>'
              f'<ellipse cx="118" cy="110" rx="46" ry="60" fill="{a}" fill-opacity="0.45"/>'
              f'<g clip-path="url(#tenc{v})">{strings}</g>'
              f'<ellipse cx="118" cy="110" rx="46" ry="60" fill="none" stroke="{NAVY}" stroke-width="16"/>'
              f'<ellipse cx="118" cy="110" rx="46" ry="60" fill="none" stroke="{a}" stroke-width="8"/>')
    tball = (f'<circle cx="190" cy="168" r="26" fill="#D7F25A" {O}/>'
             f'<path d="M168 156 Q190 168 172 188 M212 150 Q190 168 210 184" fill="none" stroke="{WHITE}" stroke-width="4"/>')
    k = v % 3
    if k == 0:
        return rot(-20, 118, 140, racket) + tball + star(200, 60, 14, b, 3) + star(226, 96, 9, b, 2)
    if k == 1:
        berries = "".join(f'<path d="M{x} {y} Q{x - 14} {y - 18} {x} {y - 22} Q{x + 14} {y - 18} {x} {y} Z" fill="{RED}" {O3}/>'
                          f'<path d="M{x - 7} {y - 22} L{x} {y - 16} L{x + 7} {y - 22}" stroke="{LEAF_DARK}" stroke-width="4" stroke-linecap="round"/>'
                          for x, y in ((40, 230), (62, 238), (214, 236)))
        return grass(LEAF, 214) + f'<path d="M0 234 H256" stroke="{WHITE}" stroke-width="5"/>' + \
            rot(-20, 118, 140, racket) + tball + berries
    plate = (f'<circle cx="186" cy="82" r="52" fill="{SILVER}" {O}/><circle cx="186" cy="82" r="36" fill="none" '
             f'stroke="{GREY_DARK}" stroke-width="3"/>' + star(186, 82, 16, WHITE, 2))
    return plate + rot(-26, 100, 150, racket) + tball.replace('cx="190" cy="168"', 'cx="196" cy="186"').replace(
        'M168 156 Q190 168 172 188 M212 150 Q190 168 210 184', 'M174 174 Q196 186 178 206 M218 168 Q196 186 216 202')


@motif("gymnast", CORAL, SUN, VIOLET)
def m_gymnast(a, b, c, v):
    """A girl in a leotard doing a split leap above the beam."""
    return (f'<rect x="20" y="186" width="216" height="16" rx="6" fill="{BROWN}" {O}/>'
            f'<path d="M60 202 L48 240 M196 202 L208 240" stroke="{NAVY}" stroke-width="8" stroke-linecap="round"/>'
            f'<path d="M128 118 L58 148" stroke="{NAVY}" stroke-width="18" stroke-linecap="round"/>'
            f'<path d="M128 118 L58 148" stroke="{SKIN}" stroke-width="10" stroke-linecap="round"/>'
            f'<path d="M128 118 L200 142" stroke="{NAVY}" stroke-width="18" stroke-linecap="round"/>'
            f'<path d="M128 118 L200 142" stroke="{SKIN}" stroke-width="10" stroke-linecap="round"/>'
            f'<path d="M118 74 L70 40 M138 74 L186 40" stroke="{NAVY}" stroke-width="14" stroke-linecap="round"/>'
            f'<path d="M118 74 L70 40 M138 74 L186 40" stroke="{SKIN}" stroke-width="7" stroke-linecap="round"/>'
            f'<path d="M112 70 Q128 60 144 70 L146 120 Q128 130 110 120 Z" fill="{a}" {O}/>'
            f'<circle cx="128" cy="50" r="18" fill="{SKIN}" {O}/>'
            f'<path d="M110 46 Q112 28 128 28 Q146 28 146 46 Q136 36 128 38 Q118 38 110 46 Z" fill="{BROWN_DARK}" {O3}/>'
            f'<circle cx="150" cy="32" r="8" fill="{BROWN_DARK}" {O3}/>'
            + sparkle(40, 90, 12, b) + sparkle(220, 90, 12, b) +
            (f'<path d="M186 40 Q230 60 210 100 Q190 140 230 170" fill="none" stroke="{c}" stroke-width="6" stroke-linecap="round"/>' if v % 2 else ""))


@motif("rope_climb", BROWN, CORAL, SUN)
def m_rope(a, b, c, v):
    twists = "".join(f'<path d="M120 {y} L136 {y + 10}" stroke="{BROWN_DARK}" stroke-width="3"/>' for y in range(20, 236, 14))
    return (f'<rect x="40" y="6" width="176" height="16" rx="6" fill="{GREY}" {O}/>'
            f'<rect x="119" y="14" width="18" height="226" rx="8" fill="{SAND}" {O}/>' + twists +
            f'<path d="M112 130 L98 170 L112 204 M144 128 L160 166 L148 200" fill="none" stroke="{NAVY}" stroke-width="14" stroke-linecap="round"/>'
            f'<path d="M112 130 L98 170 L112 204 M144 128 L160 166 L148 200" fill="none" stroke="{NAVY_SOFT}" stroke-width="7" stroke-linecap="round"/>'
            f'<path d="M110 84 Q128 74 146 84 L148 134 H108 Z" fill="{WHITE}" {O}/>'
            f'<path d="M114 92 L124 52 M142 92 L134 60" stroke="{NAVY}" stroke-width="13" stroke-linecap="round"/>'
            f'<path d="M114 92 L124 52 M142 92 L134 60" stroke="{SKIN}" stroke-width="6" stroke-linecap="round"/>'
            f'<circle cx="150" cy="70" r="16" fill="{SKIN}" {O}/>'
            f'<path d="M136 64 Q140 50 154 52 Q166 54 166 66 Q156 58 136 64 Z" fill="{BROWN_DARK}" {O3}/>'
            + medal(200, 150, 26, GOLD, b, SKY) + sparkle(56, 70, 12))


@motif("ski", SKY, CORAL, SUN)
def m_ski(a, b, c, v):
    """v 0: cross-country skis with poles in the snow; 1: a snowboard and a ski crossed."""
    snow = (f'<path d="M0 150 Q70 110 140 140 T256 120 V256 H0 Z" fill="{ICE}" {O}/>'
            f'<path d="M-10 120 L50 40 L100 110 Z" fill="{WHITE}" {O3}/>')
    if v % 2 == 0:
        skis = (rot(-64, 128, 140, f'<rect x="10" y="132" width="236" height="14" rx="7" fill="{a}" {O}/>') +
                rot(-52, 128, 140, f'<rect x="10" y="132" width="236" height="14" rx="7" fill="{b}" {O}/>'))
        poles = (f'<path d="M60 40 L150 214 M200 40 L110 214" stroke="{NAVY}" stroke-width="6" stroke-linecap="round"/>'
                 f'<circle cx="150" cy="208" r="9" fill="none" {O3}/><circle cx="110" cy="208" r="9" fill="none" {O3}/>'
                 f'<rect x="52" y="28" width="14" height="26" rx="5" fill="{c}" {O3} transform="rotate(-27 59 41)"/>'
                 f'<rect x="194" y="28" width="14" height="26" rx="5" fill="{c}" {O3} transform="rotate(27 201 41)"/>')
        return snow + skis + poles
    board = rot(-35, 128, 128, f'<rect x="20" y="104" width="216" height="48" rx="24" fill="{b}" {O}/>'
                f'<path d="M60 128 H196" stroke="{c}" stroke-width="10" stroke-linecap="round"/>'
                f'<rect x="74" y="116" width="24" height="24" rx="4" fill="{NAVY_SOFT}" {O3}/>'
                f'<rect x="158" y="116" width="24" height="24" rx="4" fill="{NAVY_SOFT}" {O3}/>')
    ski = rot(40, 128, 128, f'<rect x="14" y="120" width="228" height="14" rx="7" fill="{a}" {O}/>')
    return snow + ski + board + medal(200, 196, 24, GOLD, CORAL, SKY) + medal(56, 196, 24, GOLD, SKY, CORAL)


@motif("stadium", CORAL, SKY, WHITE)
def m_stadium(a, b, c, v):
    """Rows of gymnasts in a mass display, arms up, on a big green field before a stand."""
    people = []
    for r in range(3):
        for k in range(5):
            x = 40 + k * 44 + (r % 2) * 22 - (r % 2) * 11
            y = 122 + r * 44
            col = [a, b, SUN, VIOLET][(r + k + v) % 4] if (r + k) % 2 else c
            people.append(f'<path d="M{x - 16} {y - 22} L{x - 8} {y - 4} M{x + 16} {y - 22} L{x + 8} {y - 4}" stroke="{NAVY}" stroke-width="6" stroke-linecap="round"/>'
                          f'<path d="M{x - 5} {y + 20} L{x - 8} {y + 30} M{x + 5} {y + 20} L{x + 8} {y + 30}" stroke="{NAVY}" stroke-width="5" stroke-linecap="round"/>'
                          f'<rect x="{x - 9}" y="{y - 6}" width="18" height="28" rx="7" fill="{col}" {O3}/>'
                          f'<circle cx="{x}" cy="{y - 14}" r="8" fill="{SKIN}" {O3}/>')
    stand = "".join(f'<circle cx="{x}" cy="{72 + (abs(x - 128) / 128) ** 2 * 14:.1f}" r="5" fill="{[a, b, SUN][(x // 12) % 3]}"/>'
                    for x in range(14, 250, 12))
    return (f'<path d="M0 56 Q128 30 256 56 V92 Q128 70 0 92 Z" fill="{GREY}" {O}/>' + stand +
            f'<path d="M0 90 Q128 68 256 90 V256 H0 Z" fill="{LEAF}" {O}/>' + "".join(people))


@motif("moon_lake", SUN, SEA, LEAF)
def m_moon_lake(a, b, c, v):
    """A moon over a lake with a water lily: a song to the moon."""
    reeds = "".join(f'<path d="M{x} 200 Q{x - 6} 150 {x + 4} {120 + (x % 3) * 8}" fill="none" stroke="{LEAF_DARK}" stroke-width="6" stroke-linecap="round"/>'
                    for x in (24, 38, 220, 234))
    return (f'<circle cx="128" cy="80" r="52" fill="{a}" fill-opacity="0.35"/>'
            f'<circle cx="128" cy="80" r="38" fill="{a}" {O}/>'
            f'<circle cx="114" cy="70" r="7" fill="{SUN_DARK}" fill-opacity="0.6"/><circle cx="140" cy="94" r="5" fill="{SUN_DARK}" fill-opacity="0.6"/>'
            + star(40, 50, 10, WHITE, 2) + star(206, 40, 8, WHITE, 2) + star(220, 96, 6, WHITE, 2) +
            water(b, 160) + f'<path d="M104 184 H152 M96 204 H160 M112 222 H144" stroke="{a}" stroke-width="6" stroke-linecap="round" stroke-opacity="0.8"/>'
            + reeds + f'<ellipse cx="{70 if v % 2 else 186}" cy="210" rx="30" ry="10" fill="{c}" {O3}/>'
            + rot(0, 0, 0, "".join(f'<ellipse cx="{(70 if v % 2 else 186) + dx}" cy="198" rx="7" ry="14" fill="{WHITE}" {O3} transform="rotate({dx * 3} {(70 if v % 2 else 186) + dx} 204)"/>'
                                    for dx in (-12, 12, 0))))


@motif("stage", CORAL, SUN, SKY)
def m_stage(a, b, c, v):
    """An opera stage: curtains, footlights and a little painted scene."""
    scene = [f'<path d="M60 190 L100 120 L140 190 Z M120 190 L160 100 L200 190 Z" fill="{LEAF}" {O3}/>',
             f'<path d="M56 190 Q90 150 128 170 T200 160 V190 Z" fill="{SKY}" {O3}/><circle cx="160" cy="110" r="16" fill="{SUN}" {O3}/>',
             f'<rect x="104" y="120" width="48" height="70" fill="{SAND}" {O3}/><path d="M98 122 L128 96 L158 122 Z" fill="{CORAL_DARK}" {O3}/>'][v % 3]
    return (f'<rect x="20" y="30" width="216" height="190" rx="6" fill="{NIGHT}" {O}/>' + scene +
            f'<path d="M20 30 H100 Q90 120 60 130 Q40 140 44 220 H20 Z" fill="{a}" {O}/>'
            f'<path d="M236 30 H156 Q166 120 196 130 Q216 140 212 220 H236 Z" fill="{a}" {O}/>'
            f'<path d="M14 24 H242 V52 Q220 64 200 52 Q178 64 156 52 Q134 64 128 52 Q106 64 100 52 Q78 64 56 52 Q34 64 14 52 Z" fill="{CORAL_DARK}" {O}/>'
            f'<rect x="10" y="206" width="236" height="28" rx="4" fill="{BROWN}" {O}/>'
            + "".join(f'<circle cx="{x}" cy="214" r="5" fill="{b}"/>' for x in range(34, 230, 24)))


@motif("monument", GREY, LEAF, SUN)
def m_monument(a, b, c, v):
    """A big stone memorial: a tall figure in a long coat on a wide base, with figures at its sides."""
    side = lambda x, s: (f'<path d="M{x - 16 * s} 200 Q{x - 18 * s} 160 {x} 150 Q{x + 18 * s} 160 {x + 16 * s} 200 Z" fill="{OLIVE}" {O}/>'
                         f'<circle cx="{x}" cy="{150 - 12 * s}" r="{10 * s}" fill="{OLIVE}" {O3}/>')
    return (shadow(128, 226, 110, 8) +
            f'<path d="M16 226 L30 196 H226 L240 226 Z" fill="{a}" {O}/>'
            + side(56, 1.3) + side(92, 1.0) + side(164, 1.0) + side(200, 1.3) +
            f'<rect x="100" y="170" width="56" height="30" fill="{GREY_DARK}" {O}/>'
            f'<path d="M104 172 Q100 110 114 76 H142 Q156 110 152 172 Z" fill="{OLIVE_DARK}" {O}/>'
            f'<path d="M114 76 Q128 90 142 76" fill="none" stroke="{NAVY}" stroke-width="3"/>'
            f'<path d="M128 92 V168" stroke="{NAVY}" stroke-width="3" stroke-opacity="0.5"/>'
            f'<ellipse cx="128" cy="58" rx="17" ry="20" fill="{OLIVE_DARK}" {O}/>'
            f'<path d="M116 114 Q128 124 140 114" fill="none" stroke="{NAVY}" stroke-width="5" stroke-linecap="round"/>'
            + sparkle(214, 60, 12, b) + sparkle(44, 86, 9, b) + star(128, 24, 10, c, 2))


@motif("dome_building", SUN, SKY, CORAL)
def m_dome(a, b, c, v):
    """An art-nouveau hall with a glass dome and a mosaic arch."""
    win = "".join(f'<rect x="{x}" y="150" width="14" height="30" rx="7" fill="{SKY}" {O3}/>' for x in (44, 70, 172, 198))
    return (shadow(128, 224, 110, 8) +
            f'<path d="M78 94 Q128 22 178 94 Z" fill="{SEA_LIGHT}" {O}/>'
            f'<path d="M128 40 V94 M102 60 Q112 80 110 94 M154 60 Q144 80 146 94" stroke="{NAVY}" stroke-width="3" fill="none"/>'
            f'<circle cx="128" cy="36" r="7" fill="{a}" {O3}/>'
            f'<rect x="30" y="94" width="196" height="126" fill="{CREAM}" {O}/>'
            f'<path d="M80 220 V150 Q80 104 128 104 Q176 104 176 150 V220 Z" fill="{a}" {O}/>'
            f'<path d="M92 220 V154 Q92 118 128 118 Q164 118 164 154 V220 Z" fill="{c}" {O3}/>'
            f'<path d="M104 220 V160 Q104 132 128 132 Q152 132 152 160 V220 Z" fill="{SKY}" {O3}/>' + win +
            f'<path d="M30 128 H80 M176 128 H226" stroke="{SAND}" stroke-width="8"/>'
            f'<rect x="22" y="88" width="212" height="12" rx="4" fill="{a}" {O3}/>')


@motif("theatre", CORAL, GOLD, SKY)
def m_theatre(a, b, c, v):
    """A grand theatre on the river bank with a golden roof."""
    cols = "".join(f'<rect x="{x}" y="128" width="10" height="56" fill="{WHITE}" {O3}/>' for x in range(84, 176, 22))
    return (water(c, 206) +
            f'<rect x="24" y="112" width="208" height="94" fill="{CREAM}" {O}/>'
            f'<path d="M60 112 Q60 60 128 48 Q196 60 196 112 Z" fill="{b}" {O}/>'
            f'<path d="M80 112 Q84 74 128 62 M176 112 Q172 74 128 62 M128 62 V112" fill="none" stroke="{SUN_DARK}" stroke-width="4"/>'
            + star(128, 38, 12, b, 3) +
            f'<path d="M76 112 L128 90 L180 112 Z" fill="{SAND}" {O3}/>' + cols +
            f'<rect x="24" y="184" width="208" height="22" fill="{a}" {O}/>'
            + "".join(f'<rect x="{x}" y="140" width="12" height="20" rx="4" fill="{SKY}" {O3}/>' for x in (36, 56, 188, 208)))


@motif("cathedral", GREY, SKY, CORAL)
def m_cathedral(a, b, c, v):
    """A gothic cathedral with two spires and a rose window; v 1 adds flames on the roof."""
    fire = ""
    if v % 2:
        fire = (flame(160, 104, 80, CORAL, SUN) + flame(186, 110, 56, CORAL_DARK, SUN) +
                "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{GREY_DARK}" fill-opacity="0.55"/>'
                        for x, y, r in ((170, 30, 16), (196, 20, 20), (222, 14, 14))))
    return (shadow(128, 228, 110, 8) +
            f'<path d="M124 112 L176 72 L228 112 Z" fill="{a}" {O}/>'
            f'<rect x="128" y="110" width="100" height="112" fill="{a}" {O}/>' + fire +
            f'<path d="M40 222 V92 L62 28 L84 92 V222 Z M84 222 V92 L106 28 L128 92 V222 Z" fill="{SILVER}" {O}/>'
            f'<rect x="36" y="122" width="96" height="100" fill="{SILVER}" {O}/>'
            f'<circle cx="84" cy="142" r="22" fill="{b}" {O}/>'
            + "".join(f'<path d="M84 142 L{84 + 20 * math.cos(t):.1f} {142 + 20 * math.sin(t):.1f}" stroke="{NAVY}" stroke-width="2.5"/>'
                      for t in [k * math.pi / 4 for k in range(8)]) +
            f'<circle cx="84" cy="142" r="7" fill="{c}" {O3}/>'
            f'<path d="M68 222 V190 Q84 168 100 190 V222 Z" fill="{BROWN}" {O3}/>'
            + "".join(f'<path d="M{x} 200 V150 Q{x + 8} 136 {x + 16} 150 V200 Z" fill="{b}" {O3}/>' for x in (146, 178, 206)[: 3 - v % 2])
            + f'<path d="M62 60 V90 M106 60 V90" stroke="{NAVY}" stroke-width="4"/>')


@motif("puppet", CORAL, SUN, SKY)
def m_puppet(a, b, c, v):
    """A string puppet boy with big ears hanging from a cross of wood."""
    strings = "".join(f'<path d="M{x1} {y1} L{x2} {y2}" stroke="{NAVY_SOFT}" stroke-width="2"/>'
                      for x1, y1, x2, y2 in ((70, 30, 70, 150), (186, 30, 186, 150), (128, 22, 128, 70), (100, 30, 104, 216), (156, 30, 152, 216)))
    return (strings +
            f'<rect x="60" y="20" width="136" height="14" rx="6" fill="{BROWN}" {O}/>'
            f'<rect x="121" y="8" width="14" height="46" rx="6" fill="{BROWN}" {O}/>'
            f'<path d="M104 140 L104 216 M152 140 L152 216" stroke="{NAVY}" stroke-width="16" stroke-linecap="round"/>'
            f'<path d="M104 140 L104 216 M152 140 L152 216" stroke="{c}" stroke-width="9" stroke-linecap="round"/>'
            f'<ellipse cx="100" cy="220" rx="14" ry="8" fill="{BROWN_DARK}" {O3}/><ellipse cx="156" cy="220" rx="14" ry="8" fill="{BROWN_DARK}" {O3}/>'
            f'<path d="M96 120 L70 150 M160 120 L186 150" stroke="{NAVY}" stroke-width="14" stroke-linecap="round"/>'
            f'<path d="M96 120 L70 150 M160 120 L186 150" stroke="{a}" stroke-width="7" stroke-linecap="round"/>'
            f'<path d="M94 112 Q128 102 162 112 L158 160 H98 Z" fill="{a}" {O}/>'
            f'<path d="M112 112 L128 130 L144 112" fill="{WHITE}" {O3}/>'
            f'<ellipse cx="84" cy="78" rx="14" ry="18" fill="{SKIN}" {O}/><ellipse cx="172" cy="78" rx="14" ry="18" fill="{SKIN}" {O}/>'
            f'<circle cx="128" cy="78" r="36" fill="{SKIN}" {O}/>'
            f'<path d="M96 62 Q104 36 128 38 Q154 36 160 62 Q140 50 128 58 Q116 50 96 62 Z" fill="{b}" {O3}/>'
            f'<circle cx="116" cy="76" r="5" fill="{NAVY}"/><circle cx="140" cy="76" r="5" fill="{NAVY}"/>'
            f'<circle cx="128" cy="88" r="5" fill="{CORAL_DARK}"/>'
            f'<path d="M112 98 Q128 110 144 98" fill="none" {O3}/>')


@motif("steamboat", WHITE, CORAL, SEA)
def m_steamboat(a, b, c, v):
    """A river paddle steamer with a whistle letting off steam."""
    spokes = "".join(f'<path d="M176 168 L{176 + 30 * math.cos(t):.1f} {168 + 30 * math.sin(t):.1f}" stroke="{NAVY}" stroke-width="3"/>'
                     for t in [k * math.pi / 4 for k in range(8)])
    return ("".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{WHITE}" fill-opacity="0.85"/>' for x, y, r in ((96, 46, 12), (112, 30, 16), (136, 22, 12))) +
            f'<rect x="78" y="60" width="20" height="62" fill="{BLACK}" {O}/><rect x="74" y="56" width="28" height="10" fill="{b}" {O3}/>'
            f'<rect x="124" y="72" width="16" height="50" fill="{BLACK}" {O}/>'
            f'<rect x="56" y="118" width="120" height="34" fill="{a}" {O}/>'
            + "".join(f'<circle cx="{x}" cy="135" r="6" fill="{SKY}" {O3}/>' for x in (76, 100, 124, 148)) +
            f'<path d="M24 150 H220 L200 190 H44 Z" fill="{BLACK}" {O}/>'
            f'<path d="M30 160 H214" stroke="{b}" stroke-width="6"/>'
            f'<circle cx="176" cy="168" r="30" fill="{b}" {O}/>' + spokes + f'<circle cx="176" cy="168" r="8" fill="{WHITE}" {O3}/>'
            + water(c, 192) + (sparkle(214, 60, 12) if v % 2 else ""))


@motif("newt", LEAF, SUN, SKY)
def m_newt(a, b, c, v):
    """A friendly salamander standing upright, waving."""
    spots = "".join(f'<circle cx="{x}" cy="{y}" r="6" fill="{b}"/>' for x, y in ((118, 130), (138, 150), (120, 168), (140, 108)))
    return (water(c, 206) + shadow(128, 208, 60, 6) +
            f'<path d="M150 190 Q210 200 226 150 Q230 140 222 146 Q208 180 152 172 Z" fill="{a}" {O}/>'
            f'<path d="M104 190 L94 208 M150 190 L160 208" stroke="{NAVY}" stroke-width="14" stroke-linecap="round"/>'
            f'<path d="M104 190 L94 208 M150 190 L160 208" stroke="{a}" stroke-width="7" stroke-linecap="round"/>'
            f'<ellipse cx="128" cy="140" rx="32" ry="56" fill="{a}" {O}/>' + spots +
            f'<ellipse cx="128" cy="150" rx="16" ry="34" fill="{SUN}" fill-opacity="0.6"/>'
            f'<path d="M100 120 L68 96 M156 120 L180 140" stroke="{NAVY}" stroke-width="14" stroke-linecap="round"/>'
            f'<path d="M100 120 L68 96 M156 120 L180 140" stroke="{a}" stroke-width="7" stroke-linecap="round"/>'
            f'<circle cx="64" cy="92" r="9" fill="{a}" {O3}/>'
            f'<ellipse cx="128" cy="72" rx="40" ry="30" fill="{a}" {O}/>'
            f'<circle cx="112" cy="62" r="10" fill="{WHITE}" {O3}/><circle cx="144" cy="62" r="10" fill="{WHITE}" {O3}/>'
            f'<circle cx="114" cy="63" r="4" fill="{NAVY}"/><circle cx="142" cy="63" r="4" fill="{NAVY}"/>'
            f'<path d="M108 84 Q128 98 148 84" fill="none" {O3}/>' + (f'<path d="M100 40 L128 24 L156 40 Z" fill="{CORAL}" {O3}/>' if v % 2 else ""))


@motif("comic_arrows", WHITE, CORAL, SUN)
def m_comic(a, b, c, v):
    """A comic strip: three panels, arrows flying and a speech bubble without words."""
    arrow = lambda x, y, col: (f'<path d="M{x} {y} H{x + 70}" stroke="{NAVY}" stroke-width="6" stroke-linecap="round"/>'
                               f'<path d="M{x + 70} {y - 10} L{x + 88} {y} L{x + 70} {y + 10} Z" fill="{col}" {O3}/>'
                               f'<path d="M{x} {y} L{x - 12} {y - 10} M{x} {y} L{x - 12} {y + 10} M{x + 8} {y} L{x - 4} {y - 10} M{x + 8} {y} L{x - 4} {y + 10}" stroke="{col}" stroke-width="4" stroke-linecap="round"/>')
    return (f'<rect x="20" y="34" width="104" height="90" rx="6" fill="{a}" {O}/>'
            f'<rect x="132" y="34" width="104" height="90" rx="6" fill="{SKY}" {O}/>'
            f'<rect x="20" y="132" width="216" height="90" rx="6" fill="{c}" {O}/>'
            f'<path d="M44 52 H100 Q110 52 110 62 V84 Q110 94 100 94 H70 L56 108 L58 94 H44 Q34 94 34 84 V62 Q34 52 44 52 Z" fill="{WHITE}" {O3}/>'
            f'<circle cx="56" cy="74" r="5" fill="{NAVY}"/><circle cx="72" cy="74" r="5" fill="{NAVY}"/><circle cx="88" cy="74" r="5" fill="{NAVY}"/>'
            + arrow(150, 64, b) + arrow(156, 96, b) + arrow(50, 164, CORAL_DARK) + arrow(96, 196, CORAL_DARK) +
            star(200, 176, 18, WHITE, 3))


@motif("mole", NAVY_SOFT, CORAL, LEAF)
def m_mole(a, b, c, v):
    """A little mole peeping out of its hill among flowers."""
    flowers = "".join(f'<path d="M{x} 212 V{y}" stroke="{LEAF_DARK}" stroke-width="4"/>' +
                      "".join(f'<circle cx="{x + dx}" cy="{y + dy}" r="6" fill="{col}" {O3}/>' for dx, dy in ((-6, 0), (6, 0), (0, -6), (0, 6))) +
                      f'<circle cx="{x}" cy="{y}" r="4" fill="{SUN}"/>'
                      for x, y, col in ((36, 170, WHITE), (220, 160, SKY), (196, 186, b)))
    return (grass(c, 200) + flowers +
            f'<path d="M48 216 Q128 100 208 216 Z" fill="{BROWN}" {O}/>'
            f'<circle cx="92" cy="196" r="5" fill="{BROWN_DARK}"/><circle cx="170" cy="202" r="4" fill="{BROWN_DARK}"/>'
            f'<path d="M92 170 Q88 100 128 96 Q168 100 164 170 Z" fill="{BLACK}" {O}/>'
            f'<circle cx="112" cy="128" r="12" fill="{WHITE}" {O3}/><circle cx="144" cy="128" r="12" fill="{WHITE}" {O3}/>'
            f'<circle cx="114" cy="130" r="5" fill="{NAVY}"/><circle cx="142" cy="130" r="5" fill="{NAVY}"/>'
            f'<ellipse cx="128" cy="150" rx="12" ry="9" fill="{b}" {O3}/>'
            f'<path d="M116 160 Q128 168 140 160" fill="none" stroke="{WHITE}" stroke-width="3"/>'
            f'<path d="M124 96 Q120 80 112 76 M132 96 Q136 80 146 78" fill="none" stroke="{BLACK}" stroke-width="4"/>'
            f'<ellipse cx="86" cy="176" rx="14" ry="9" fill="{SKIN}" {O3}/><ellipse cx="170" cy="176" rx="14" ry="9" fill="{SKIN}" {O3}/>')


@motif("film_camera", NAVY_SOFT, GREY, CORAL)
def m_film_camera(a, b, c, v):
    """An old film camera with two reels on a tripod."""
    reel = lambda x, y, r: (f'<circle cx="{x}" cy="{y}" r="{r}" fill="{b}" {O}/>' +
                            "".join(f'<circle cx="{x + r * 0.55 * math.cos(t):.1f}" cy="{y + r * 0.55 * math.sin(t):.1f}" r="{r * 0.22:.1f}" fill="{a}"/>'
                                    for t in [k * math.pi * 2 / 5 for k in range(5)]) +
                            f'<circle cx="{x}" cy="{y}" r="{r * 0.16:.1f}" fill="{NAVY}"/>')
    return (f'<path d="M110 168 L70 234 M128 168 V238 M146 168 L186 234" stroke="{NAVY}" stroke-width="7" stroke-linecap="round"/>'
            + reel(88, 64, 34) + reel(158, 58, 38) +
            f'<rect x="60" y="100" width="118" height="70" rx="10" fill="{a}" {O}/>'
            f'<path d="M178 116 L222 100 V170 L178 154 Z" fill="{b}" {O}/>'
            f'<circle cx="200" cy="135" r="12" fill="{SKY}" {O3}/>'
            f'<rect x="76" y="116" width="40" height="26" rx="4" fill="{c}" {O3}/>'
            f'<circle cx="150" cy="136" r="12" fill="{GREY}" {O3}/>'
            f'<path d="M60 150 Q40 150 36 130" fill="none" stroke="{NAVY}" stroke-width="6" stroke-linecap="round"/>'
            + (f'<path d="M222 112 L250 90 M222 158 L250 180" stroke="{SUN}" stroke-width="6" stroke-linecap="round"/>' if v % 2 else ""))


@motif("film_reel", NAVY_SOFT, SUN, CORAL)
def m_film_reel(a, b, c, v):
    """A reel with film unrolling and a clapperboard beside it."""
    frames = "".join(f'<rect x="{x}" y="198" width="22" height="16" rx="2" fill="{SKY}"/>' for x in range(110, 250, 30))
    return (f'<path d="M104 190 H256 V222 H104 Z" fill="{BLACK}" {O}/>' + frames +
            "".join(f'<rect x="{x}" y="192" width="6" height="4" fill="{WHITE}"/><rect x="{x}" y="216" width="6" height="4" fill="{WHITE}"/>' for x in range(108, 252, 14)) +
            f'<circle cx="96" cy="120" r="78" fill="{a}" {O}/>'
            + "".join(f'<circle cx="{96 + 44 * math.cos(t):.1f}" cy="{120 + 44 * math.sin(t):.1f}" r="18" fill="{NIGHT}" {O3}/>'
                      for t in [k * math.pi / 3 + 0.3 for k in range(6)]) +
            f'<circle cx="96" cy="120" r="12" fill="{b}" {O3}/>' +
            rot(-14, 196, 80, f'<rect x="160" y="56" width="80" height="22" fill="{WHITE}" {O3}/>'
                + "".join(f'<path d="M{x} 56 L{x + 14} 78" stroke="{NAVY}" stroke-width="7"/>' for x in (170, 196, 222))) +
            f'<rect x="162" y="84" width="80" height="60" rx="4" fill="{c}" {O}/>'
            f'<path d="M172 104 H230 M172 124 H214" stroke="{WHITE}" stroke-width="5" stroke-linecap="round" stroke-opacity="0.0"/>'
            + star(202, 114, 16, b, 3))


@motif("statuette", GOLD, NAVY_SOFT, CORAL)
def m_statuette(a, b, c, v):
    """A golden award figure holding a sword, on a round base."""
    n = 1 + v % 3
    out = [shadow(128, 226, 70 + 30 * (n - 1), 8)]
    xs = {1: [128], 2: [92, 164], 3: [68, 128, 188]}[n]
    s = {1: 1.0, 2: 0.8, 3: 0.62}[n]
    for x in xs:
        fig = (f'<path d="M-22 0 H22 L18 -22 H-18 Z" fill="{b}" {O}/>'
               f'<rect x="-14" y="-34" width="28" height="14" rx="3" fill="{b}" {O3}/>'
               f'<path d="M-12 -34 Q-16 -100 -14 -130 Q-18 -150 0 -156 Q18 -150 14 -130 Q16 -100 12 -34 Z" fill="{a}" {O}/>'
               f'<circle cx="0" cy="-170" r="14" fill="{a}" {O}/>'
               f'<path d="M-14 -120 Q0 -108 14 -120" fill="none" stroke="{GOLD_DARK}" stroke-width="4"/>'
               f'<path d="M0 -100 V-40" stroke="{GOLD_DARK}" stroke-width="4"/>'
               f'<path d="M-6 -126 Q0 -134 6 -126" fill="none" stroke="{GOLD_DARK}" stroke-width="3"/>')
        out.append(f'<g transform="translate({x} 222) scale({s})">{fig}</g>')
    out.append(sparkle(40, 60, 14) + sparkle(216, 50, 11))
    if v % 3 == 0:
        out.append(f'<path d="M170 90 Q210 80 214 120" fill="none" stroke="{c}" stroke-width="0"/>')
    return "".join(out)


@motif("notes_piano", NAVY_SOFT, WHITE, VIOLET)
def m_notes(a, b, c, v):
    """A grand piano with music notes flying out of it."""
    keys = "".join(f'<rect x="{x}" y="168" width="14" height="26" fill="{b}" stroke="{NAVY}" stroke-width="2"/>' for x in range(40, 208, 14))
    blacks = "".join(f'<rect x="{x + 10}" y="168" width="8" height="15" fill="{BLACK}"/>' for i, x in enumerate(range(40, 194, 14)) if i % 7 not in (2, 6))
    note = lambda x, y, col: (f'<ellipse cx="{x}" cy="{y}" rx="12" ry="9" fill="{col}" {O3} transform="rotate(-20 {x} {y})"/>'
                              f'<path d="M{x + 10} {y - 2} V{y - 46} Q{x + 24} {y - 36} {x + 30} {y - 24}" fill="none" stroke="{NAVY}" stroke-width="5" stroke-linecap="round"/>')
    return (f'<path d="M34 168 V120 Q40 80 100 84 Q150 88 170 120 Q200 130 224 150 V168 Z" fill="{a}" {O}/>'
            f'<path d="M40 120 L150 40" stroke="{NAVY}" stroke-width="5"/>'
            f'<path d="M54 110 Q110 84 160 116" fill="none" stroke="{WHITE}" stroke-opacity="0.4" stroke-width="6"/>'
            f'<rect x="34" y="162" width="190" height="36" fill="{BLACK}" {O}/>' + keys + blacks +
            f'<path d="M50 198 V232 M206 198 V232" stroke="{NAVY}" stroke-width="9" stroke-linecap="round"/>'
            + note(176, 80, c) + note(212, 56, CORAL) + note(150, 40, SUN) + star(60, 40, 10, SUN, 2))


@motif("book", CORAL, WHITE, SUN)
def m_book(a, b, c, v):
    """An open book; v 0: with a laurel medal; 1: with a magic wand and sparkles; 2: with a pen."""
    lines = "".join(f'<path d="M{x0} {y} Q{x0 + 36} {y - 6} {x0 + 70} {y}" fill="none" stroke="{SAND}" stroke-width="5" stroke-linecap="round"/>'
                    for x0 in (48, 138) for y in range(112, 176, 16))
    book = (f'<path d="M20 100 L128 116 L236 100 V196 L128 212 L20 196 Z" fill="{a}" {O}/>'
            f'<path d="M32 86 Q80 78 128 100 V196 Q80 178 32 184 Z" fill="{b}" {O}/>'
            f'<path d="M224 86 Q176 78 128 100 V196 Q176 178 224 184 Z" fill="{b}" {O}/>' + lines)
    k = v % 3
    if k == 0:
        extra = medal(190, 62, 26, GOLD, CORAL, SKY) + laurel(190, 62, 40, LEAF, 4)
    elif k == 1:
        extra = (f'<path d="M150 96 L214 26" stroke="{NAVY}" stroke-width="12" stroke-linecap="round"/>'
                 f'<path d="M150 96 L214 26" stroke="{BROWN}" stroke-width="6" stroke-linecap="round"/>'
                 + star(218, 22, 14, c, 3) + sparkle(180, 50, 10) + sparkle(236, 64, 9) + sparkle(90, 50, 12, c) + star(60, 64, 8, WHITE, 2))
    else:
        extra = (f'<path d="M220 20 Q180 40 150 110 L158 112 Q190 50 226 28 Z" fill="{WHITE}" {O}/>' + sparkle(70, 50, 12, c))
    return shadow(128, 218, 100, 8) + book + extra


@motif("nuts_three", BROWN, LEAF, SUN)
def m_nuts(a, b, c, v):
    """Three hazelnuts on a branch, one glowing with magic."""
    nut = lambda x, y, glow: ((f'<circle cx="{x}" cy="{y}" r="40" fill="{c}" fill-opacity="0.4"/>' if glow else "") +
                              f'<path d="M{x} {y - 34} Q{x + 34} {y - 30} {x + 32} {y + 4} Q{x + 28} {y + 34} {x} {y + 36} Q{x - 28} {y + 34} {x - 32} {y + 4} Q{x - 34} {y - 30} {x} {y - 34} Z" fill="{a}" {O}/>'
                              f'<path d="M{x - 30} {y - 10} Q{x} {y - 40} {x + 30} {y - 10} Q{x + 20} {y - 36} {x} {y - 38} Q{x - 20} {y - 36} {x - 30} {y - 10} Z" fill="{SAND}" {O3}/>'
                              f'<path d="M{x - 14} {y + 4} Q{x - 10} {y + 20} {x} {y + 26}" fill="none" stroke="{WHITE}" stroke-opacity="0.6" stroke-width="5" stroke-linecap="round"/>')
    return (f'<path d="M20 56 Q128 20 236 60" fill="none" stroke="{BROWN_DARK}" stroke-width="10" stroke-linecap="round"/>'
            + "".join(rot(ang, x, y, f'<ellipse cx="{x}" cy="{y}" rx="26" ry="12" fill="{b}" {O3}/>') for x, y, ang in ((60, 40, -20), (196, 46, 20), (128, 26, 0)))
            + f'<path d="M64 70 V100 M128 50 V86 M192 70 V100" stroke="{BROWN_DARK}" stroke-width="4"/>'
            + nut(64, 136, False) + nut(192, 136, False) + nut(128, 170, True) +
            sparkle(128, 108, 14) + sparkle(90, 214, 9) + sparkle(170, 220, 9, c))


@motif("expo_pavilion", SKY, WHITE, SUN)
def m_expo(a, b, c, v):
    """A glass exhibition pavilion with flags and a shining star on top."""
    panes = "".join(f'<path d="M{x} 96 V196" stroke="{WHITE}" stroke-width="3"/>' for x in range(48, 210, 20))
    return (shadow(128, 214, 110, 8) +
            f'<rect x="28" y="92" width="200" height="112" fill="{a}" fill-opacity="0.75" {O}/>' + panes +
            f'<path d="M28 140 H228" stroke="{WHITE}" stroke-width="3"/>'
            f'<path d="M18 80 H238 L228 96 H28 Z" fill="{b}" {O}/>'
            f'<rect x="104" y="150" width="48" height="54" fill="{c}" {O3}/>'
            + "".join(f'<path d="M{x} 80 V36" stroke="{NAVY}" stroke-width="4"/>' + flag_cloth(f, x, 36, 28, 18)
                      for x, f in ((40, "cz"), (108, "h:#E5383B/#FFFFFF/#E5383B"), (176, "v:#1D5FA8/#FFFFFF/#E5383B"))) +
            star(128, 226, 0.1, c, 0) + star(220, 40, 14, c, 3))


# ======================================================================
# world
# ======================================================================

@motif("pyramid", SUN, SAND, SKY)
def m_pyramid(a, b, c, v):
    """Pyramids in the desert and a golden treasure chest found in the sand."""
    return (f'<circle cx="200" cy="56" r="24" fill="{a}" {O}/>'
            f'<path d="M20 180 L92 70 L164 180 Z" fill="{b}" {O}/><path d="M92 70 L120 180 H164 Z" fill="{SUN_DARK}" fill-opacity="0.5"/>'
            f'<path d="M130 180 L180 110 L236 180 Z" fill="{b}" {O}/><path d="M180 110 L196 180 H236 Z" fill="{SUN_DARK}" fill-opacity="0.5"/>'
            f'<path d="M0 176 Q64 164 128 176 T256 172 V256 H0 Z" fill="{SAND}" {O}/>'
            f'<rect x="74" y="188" width="108" height="44" rx="6" fill="{a}" {O}/>'
            f'<path d="M74 188 Q128 160 182 188 Z" fill="{GOLD_DARK}" {O}/>'
            f'<rect x="118" y="196" width="20" height="18" rx="3" fill="{SKY}" {O3}/>'
            + sparkle(60, 186, 12) + sparkle(200, 196, 12) + sparkle(128, 150, 10))


@motif("polar", WHITE, CORAL, SKY)
def m_polar(a, b, c, v):
    """A tent on the ice with a flag and a sledge."""
    return (f'<path d="M0 170 Q80 150 140 170 T256 160 V256 H0 Z" fill="{ICE}" {O}/>'
            f'<path d="M40 110 L70 170 H10 Z" fill="{WHITE}" {O3}/>'
            f'<path d="M70 200 L128 80 L186 200 Z" fill="{SAND}" {O}/>'
            f'<path d="M128 80 L116 200 H140 Z" fill="{BROWN}" {O3}/>'
            f'<path d="M128 80 V30" stroke="{NAVY}" stroke-width="5"/>' + flag_cloth("no", 130, 28, 52, 34) +
            f'<path d="M180 220 H240 M188 208 V220 M230 208 V220 M176 208 H244" stroke="{NAVY}" stroke-width="5" stroke-linecap="round"/>'
            f'<rect x="186" y="186" width="48" height="20" rx="4" fill="{b}" {O3}/>'
            + star(220, 60, 8, WHITE, 2) + star(40, 60, 6, WHITE, 2))


@motif("canal", SKY, GREY, CORAL)
def m_canal(a, b, c, v):
    """A ship passing between the gates of a canal lock, with jungle on both banks."""
    return (f'<path d="M0 110 Q30 60 60 110 Q90 60 120 110 Z M136 110 Q166 60 196 110 Q226 60 256 110 Z" fill="{LEAF}" {O}/>'
            f'<rect x="0" y="108" width="256" height="148" fill="{a}" {O}/>'
            f'<rect x="0" y="108" width="40" height="148" fill="{b}" {O}/><rect x="216" y="108" width="40" height="148" fill="{b}" {O}/>'
            f'<path d="M40 150 L80 210 M216 150 L176 210" stroke="{BROWN}" stroke-width="10" stroke-linecap="round"/>'
            f'<path d="M74 130 H184 L172 164 H86 Z" fill="{c}" {O}/>'
            f'<rect x="96" y="106" width="62" height="26" fill="{WHITE}" {O}/>'
            f'<rect x="118" y="84" width="16" height="24" fill="{SUN}" {O3}/>'
            + "".join(f'<circle cx="{x}" cy="119" r="4" fill="{SKY}"/>' for x in (108, 126, 144)) +
            f'<path d="M60 190 Q80 184 100 190 T140 190 T180 190" fill="none" stroke="{WHITE}" stroke-width="4" stroke-linecap="round"/>')


@motif("chart_down", WHITE, CORAL, SUN)
def m_chart_down(a, b, c, v):
    """A chart board whose line tumbles down, and coins rolling away."""
    coin = lambda x, y: (f'<ellipse cx="{x}" cy="{y}" rx="18" ry="18" fill="{c}" {O}/>'
                         f'<circle cx="{x}" cy="{y}" r="10" fill="none" stroke="{SUN_DARK}" stroke-width="4"/>')
    return (f'<rect x="24" y="30" width="208" height="150" rx="8" fill="{a}" {O}/>'
            + "".join(f'<path d="M40 {y} H216" stroke="{SAND}" stroke-width="3"/>' for y in range(60, 170, 26)) +
            f'<path d="M40 70 L80 84 L110 60 L140 120 L170 110 L206 168" fill="none" stroke="{NAVY}" stroke-width="14" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="M40 70 L80 84 L110 60 L140 120 L170 110 L206 168" fill="none" stroke="{b}" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="M190 168 L214 180 L212 152 Z" fill="{b}" {O3}/>'
            f'<path d="M80 180 V222 M176 180 V222" stroke="{NAVY}" stroke-width="7"/>'
            + coin(54, 212) + coin(124, 226) + coin(210, 218))


@motif("mountain", WHITE, SKY, CORAL)
def m_mountain(a, b, c, v):
    """The highest peak with snow, a flag on top and a rope of climbers."""
    return (f'<path d="M-10 230 L128 34 L266 230 Z" fill="{GREY}" {O}/>'
            f'<path d="M-10 230 L60 130 L100 200 Z" fill="{GREY_DARK}" {O3}/>'
            f'<path d="M86 94 L128 34 L172 96 L150 88 L136 104 L118 86 L104 100 Z" fill="{a}" {O}/>'
            f'<path d="M128 34 V4" stroke="{NAVY}" stroke-width="4"/>'
            f'<path d="M130 4 H164 L156 14 L164 24 H130 Z" fill="{c}" {O3}/>'
            f'<path d="M60 200 Q100 150 118 120" fill="none" stroke="{SUN}" stroke-width="3" stroke-dasharray="6 5"/>'
            + "".join(f'<circle cx="{x}" cy="{y}" r="7" fill="{col}" {O3}/>' for x, y, col in ((70, 188, CORAL), (94, 158, SKY), (114, 128, SUN)))
            + cloud(44, 60, 0.9) + cloud(210, 140, 0.8))


@motif("mitre", WHITE, SUN, CORAL)
def m_mitre(a, b, c, v):
    """v 0: a bishop's tall hat with crossed keys; 1: a chimney on a red roof letting out white smoke."""
    if v % 2 == 0:
        return (shadow(128, 222, 70, 8) +
                f'<path d="M72 200 L64 92 Q80 50 128 20 Q176 50 192 92 L184 200 Z" fill="{a}" {O}/>'
                f'<path d="M128 20 V200 M70 150 H186" stroke="{b}" stroke-width="14"/>'
                f'<path d="M72 200 L64 92 Q80 50 128 20 Q176 50 192 92 L184 200 Z" fill="none" {O}/>'
                f'<rect x="66" y="186" width="124" height="24" rx="6" fill="{b}" {O}/>'
                + star(128, 100, 14, c, 3) + sparkle(40, 60, 12) + sparkle(220, 70, 10))
    puffs = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{a}" stroke="{GREY}" stroke-width="3"/>' for x, y, r in ((136, 110, 14), (146, 84, 18), (160, 56, 22), (184, 30, 20), (206, 40, 16)))
    return (f'<path d="M0 200 L70 150 H256 V256 H0 Z" fill="{c}" {O}/>'
            + "".join(f'<path d="M{x} 156 L{x - 50} 200" stroke="{CORAL_DARK}" stroke-width="4"/>' for x in range(100, 256, 30)) +
            f'<rect x="112" y="120" width="34" height="50" fill="{BROWN}" {O}/><rect x="106" y="116" width="46" height="12" fill="{BROWN_DARK}" {O3}/>'
            f'<path d="M128 116 V108" stroke="{NAVY}" stroke-width="4"/>' + puffs + star(60, 60, 10, b, 2) + star(36, 110, 7, b, 2))


@motif("towers_light", SKY, SUN, CORAL)
def m_towers(a, b, c, v):
    """Two tall towers of light rising from a city skyline at night, and a candle."""
    return porthole(
            f'<path d="M86 200 L96 0 H124 L130 200 Z M132 200 L138 0 H166 L176 200 Z" fill="{SEA_LIGHT}" fill-opacity="0.75"/>'
            + "".join(f'<rect x="{x}" y="{y}" width="{w}" height="{220 - y}" fill="{GREY_DARK}" {O3}/>' for x, y, w in ((10, 150, 36), (46, 170, 30), (180, 160, 30), (210, 140, 40)))
            + "".join(f'<rect x="{x}" y="{y}" width="6" height="8" fill="{b}"/>' for x, y in ((20, 162), (30, 180), (56, 182), (190, 172), (222, 152), (232, 176)))
            + f'<path d="M0 220 H256 V256 H0 Z" fill="{NAVY_SOFT}" {O}/>'
            + f'<rect x="116" y="196" width="24" height="40" rx="4" fill="{CREAM}" {O3}/>' + flame(128, 194, 34, c, b)
            + star(60, 50, 8, WHITE, 2) + star(200, 60, 6, WHITE, 2), "towers")


@motif("barrier_open", CORAL, WHITE, LEAF)
def m_barrier(a, b, c, v):
    """A border barrier lifted up, a road running through and stars of Europe above."""
    stripes = "".join(f'<rect x="{x}" y="0" width="16" height="16" fill="{a}"/>' for x in range(0, 170, 32))
    return (f'<path d="M0 160 Q128 140 256 160 V256 H0 Z" fill="{c}" {O}/>'
            f'<path d="M100 256 L118 150 H138 L156 256 Z" fill="{GREY}" {O}/>'
            f'<path d="M128 170 V186 M128 206 V226 M128 240 V256" stroke="{WHITE}" stroke-width="5"/>'
            f'<rect x="48" y="120" width="24" height="100" rx="4" fill="{GREY_DARK}" {O}/>'
            + rot(-60, 60, 130, f'<g transform="translate(60 122)"><rect x="0" y="0" width="170" height="16" fill="{b}"/>{stripes}'
                  f'<rect x="0" y="0" width="170" height="16" rx="3" fill="none" {O}/></g>')
            + "".join(star(150 + 50 * math.cos(t), 80 + 50 * math.sin(t), 8, SUN, 2) for t in [k * math.pi / 6 for k in range(12)])
            + f'<circle cx="60" cy="130" r="9" fill="{SUN}" {O3}/>')


# ======================================================================
# disasters
# ======================================================================

@motif("meteor", CORAL, SUN, LEAF)
def m_meteor(a, b, c, v):
    """A fireball over the taiga, with the trees laid flat by its blast."""
    trees = "".join(rot(ang, x, 210, f'<path d="M{x} 210 V150" stroke="{BROWN_DARK}" stroke-width="6" stroke-linecap="round"/>')
                    for x, ang in ((40, -60), (70, -50), (200, 50), (226, 60), (100, -30), (166, 34)))
    return (f'<path d="M0 200 Q128 186 256 200 V256 H0 Z" fill="{OLIVE}" {O}/>' + trees +
            f'<circle cx="128" cy="196" r="60" fill="{b}" fill-opacity="0.35"/>'
            f'<path d="M236 20 L150 120" stroke="{b}" stroke-width="26" stroke-linecap="round" stroke-opacity="0.6"/>'
            f'<path d="M236 20 L150 120" stroke="{WHITE}" stroke-width="8" stroke-linecap="round" stroke-opacity="0.8"/>'
            f'<circle cx="140" cy="130" r="30" fill="{a}" {O}/><circle cx="140" cy="130" r="16" fill="{b}"/>'
            + sparkle(90, 90, 14, b) + sparkle(190, 150, 12, b) + sparkle(70, 160, 10, WHITE))


@motif("iceberg", ICE, NAVY, SEA)
def m_iceberg(a, b, c, v):
    """A big iceberg at night with a liner tilting down into the sea."""
    ship = rot(-18, 170, 170,
               f'<path d="M110 150 H240 L226 186 H120 Z" fill="{b}" {O}/>'
               f'<rect x="126" y="128" width="96" height="24" fill="{WHITE}" {O}/>'
               + "".join(f'<path d="M{x} 100 H{x + 16} L{x + 14} 130 H{x + 2} Z" fill="{SUN}" {O3}/>' for x in (138, 164, 190))
               + "".join(f'<circle cx="{x}" cy="140" r="3.5" fill="{SUN}"/>' for x in range(136, 216, 14)))
    return porthole(star(60, 40, 7, WHITE, 2) + star(200, 44, 6, WHITE, 2) + star(130, 30, 5, WHITE, 2) +
                    f'<path d="M10 180 L40 80 L70 100 L100 50 L130 180 Z" fill="{a}" {O}/>'
                    f'<path d="M100 50 L104 120 L130 180 M40 80 L56 140" fill="none" stroke="{SKY}" stroke-width="4"/>'
                    + ship + water(c, 180), "iceberg")


@motif("flood", SEA, CORAL, GREY)
def m_flood(a, b, c, v):
    """Houses standing in brown flood water under rain; v changes the houses and adds a boat or sandbags."""
    rain = "".join(f'<path d="M{x} {y} l-8 16" stroke="{SKY_DARK}" stroke-width="4" stroke-linecap="round"/>'
                   for x, y in ((40, 70), (80, 90), (120, 64), (160, 86), (200, 66), (236, 90), (60, 120), (180, 116)))
    house = lambda x, w, col: (f'<rect x="{x}" y="120" width="{w}" height="100" fill="{CREAM}" {O}/>'
                               f'<path d="M{x - 8} 124 L{x + w / 2} 80 L{x + w + 8} 124 Z" fill="{col}" {O}/>'
                               f'<rect x="{x + w / 2 - 10}" y="136" width="20" height="20" fill="{SKY}" {O3}/>')
    houses = house(30, 70, b) + house(150, 80, VIOLET if v % 3 == 1 else SUN)
    extra = ""
    if v % 3 == 1:
        extra = (f'<path d="M96 196 H168 L158 214 H106 Z" fill="{CORAL}" {O}/>'
                 f'<path d="M132 196 V164" stroke="{NAVY}" stroke-width="4"/><path d="M134 166 L156 186 H134 Z" fill="{WHITE}" {O3}/>')
    elif v % 3 == 2:
        extra = "".join(f'<ellipse cx="{x}" cy="{y}" rx="16" ry="9" fill="{SAND}" {O3}/>' for x, y in ((104, 200), (136, 200), (120, 186), (168, 200)))
    return (cloud(60, 30, 1.2, c) + cloud(190, 36, 1.3, c) + rain + houses +
            f'<path d="M0 180 Q20 170 40 180 T80 180 T120 180 T160 180 T200 180 T240 180 T280 180 V256 H0 Z" fill="{BROWN}" fill-opacity="0.9" {O}/>'
            f'<path d="M20 210 Q40 200 60 210 M150 226 Q170 216 190 226" fill="none" stroke="{SAND}" stroke-width="4" stroke-linecap="round"/>' + extra)


@motif("wave", SEA, WHITE, SUN)
def m_wave(a, b, c, v):
    """A giant wave curling over a palm beach."""
    return (f'<circle cx="210" cy="60" r="22" fill="{c}" {O}/>'
            f'<path d="M0 220 Q60 200 120 210 T256 206 V256 H0 Z" fill="{SAND}" {O}/>'
            f'<path d="M200 210 Q196 160 206 130" fill="none" stroke="{BROWN}" stroke-width="10" stroke-linecap="round"/>'
            + "".join(rot(ang, 206, 130, f'<ellipse cx="230" cy="130" rx="26" ry="8" fill="{LEAF}" {O3}/>') for ang in (-150, -110, -40, 0, 30))
            + f'<path d="M0 220 V120 Q10 40 90 30 Q160 24 176 80 Q180 110 150 110 Q130 108 134 90 Q140 72 160 82 '
              f'Q150 60 110 66 Q60 80 80 150 Q96 200 170 220 Z" fill="{a}" {O}/>'
              f'<path d="M20 100 Q40 56 96 48" fill="none" stroke="{b}" stroke-width="8" stroke-linecap="round"/>'
              f'<path d="M150 110 Q170 108 176 80" fill="none" stroke="{b}" stroke-width="6" stroke-linecap="round"/>'
            + "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{b}" {O3}/>' for x, y, r in ((176, 64, 6), (186, 84, 5), (164, 52, 4))))


@motif("tornado", GREY, SKY, CORAL)
def m_tornado(a, b, c, v):
    """A twisting funnel from a dark cloud, lifting a roof tile and leaves."""
    bands = "".join(f'<ellipse cx="{128 + k * 4 * (1 if k % 2 else -1)}" cy="{70 + k * 26}" rx="{84 - k * 12}" ry="12" fill="{a if k % 2 else SILVER}" {O3}/>'
                    for k in range(6))
    return (cloud(128, 36, 2.0, GREY_DARK) + bands +
            f'<path d="M0 220 Q128 210 256 220 V256 H0 Z" fill="{LEAF}" {O}/>'
            f'<rect x="190" y="180" width="40" height="40" fill="{CREAM}" {O3}/><path d="M186 182 L210 162 L234 182 Z" fill="{c}" {O3}/>'
            + rot(30, 210, 100, f'<rect x="198" y="92" width="26" height="14" fill="{c}" {O3}/>')
            + "".join(rot(ang, x, y, f'<ellipse cx="{x}" cy="{y}" rx="9" ry="5" fill="{LEAF_DARK}" {O3}/>') for x, y, ang in ((40, 120, 30), (60, 170, -20), (196, 140, 50))))


# ======================================================================
# everyday life
# ======================================================================

@motif("campfire", BROWN, CORAL, SUN)
def m_campfire(a, b, c, v):
    """A scout camp: a tent, a campfire with logs, and a scout hat."""
    return (grass(LEAF, 186) +
            f'<path d="M20 190 L80 70 L140 190 Z" fill="{OLIVE}" {O}/><path d="M80 70 L70 190 H90 Z" fill="{OLIVE_DARK}" {O3}/>'
            f'<path d="M80 70 V50" stroke="{NAVY}" stroke-width="4"/><path d="M82 50 L104 58 L82 66 Z" fill="{b}" {O3}/>'
            + rot(20, 180, 210, f'<rect x="140" y="202" width="80" height="16" rx="8" fill="{a}" {O3}/>')
            + rot(-20, 180, 210, f'<rect x="140" y="202" width="80" height="16" rx="8" fill="{a}" {O3}/>')
            + flame(180, 206, 80, b, c) + sparkle(210, 110, 8, c) + sparkle(150, 120, 7, c) +
            f'<path d="M150 56 Q160 26 180 20 Q200 26 210 56 Z" fill="{BROWN}" {O}/>'
            f'<ellipse cx="180" cy="56" rx="44" ry="10" fill="{BROWN}" {O}/>'
            f'<path d="M160 48 Q180 40 200 48" fill="none" stroke="{b}" stroke-width="6"/>')


@motif("coins", GOLD, LEAF, SKY)
def m_coins(a, b, c, v):
    """v 0: new banknotes and a pile of coins; 1: an open wallet with coins stamped with stars."""
    pile = "".join(f'<ellipse cx="{x}" cy="{y}" rx="30" ry="10" fill="{a}" {O3}/>' for x, y in ((176, 206), (176, 194), (176, 182), (176, 170)))
    if v % 2 == 0:
        notes = "".join(rot(ang, 100, 120, f'<rect x="30" y="80" width="140" height="76" rx="6" fill="{col}" {O}/>'
                                             f'<circle cx="100" cy="118" r="22" fill="{WHITE}" fill-opacity="0.6" {O3}/>'
                                             f'<path d="M46 96 H70 M130 140 H154" stroke="{WHITE}" stroke-width="5" stroke-linecap="round"/>')
                        for ang, col in ((-14, c), (-4, b), (6, SUN)))
        return shadow(128, 214, 100, 8) + notes + pile + f'<ellipse cx="176" cy="160" rx="30" ry="10" fill="{a}" {O3}/>' + star(176, 160, 7, WHITE, 0)
    coin = lambda x, y, r: (f'<circle cx="{x}" cy="{y}" r="{r}" fill="{a}" {O}/><circle cx="{x}" cy="{y}" r="{r * 0.7:.1f}" fill="{SILVER}" {O3}/>'
                            + "".join(star(x + r * 0.5 * math.cos(t), y + r * 0.5 * math.sin(t), r * 0.1, SUN, 0) for t in [k * math.pi / 6 for k in range(12)]))
    return (shadow(128, 222, 100, 8) +
            f'<path d="M30 96 H220 Q232 96 232 108 V204 Q232 216 220 216 H36 Q24 216 24 204 V104 Z" fill="{BROWN}" {O}/>'
            f'<path d="M30 96 L200 60 L214 96 Z" fill="{c}" {O3}/>'
            f'<rect x="186" y="132" width="52" height="40" rx="8" fill="{BROWN_DARK}" {O}/><circle cx="206" cy="152" r="7" fill="{a}" {O3}/>'
            + coin(84, 150, 34) + coin(140, 180, 26))


@motif("burger", SUN, CORAL, LEAF)
def m_burger(a, b, c, v):
    """A burger and a box of fries."""
    fries = "".join(rot(ang, x, 110, f'<rect x="{x - 6}" y="40" width="12" height="80" rx="4" fill="{a}" {O3}/>') for x, ang in ((176, -10), (192, 4), (208, -4), (224, 10), (200, -14)))
    return (shadow(128, 222, 104, 8) + fries +
            f'<path d="M166 96 H236 L226 206 H176 Z" fill="{b}" {O}/>'
            f'<path d="M186 130 Q201 150 216 130" fill="none" stroke="{WHITE}" stroke-width="6" stroke-linecap="round"/>'
            f'<path d="M20 120 Q24 60 92 58 Q160 60 164 120 Z" fill="{SUN_DARK}" {O}/>'
            + "".join(f'<ellipse cx="{x}" cy="{y}" rx="4" ry="2.5" fill="{CREAM}"/>' for x, y in ((60, 86), (92, 74), (124, 86), (76, 102), (110, 100)))
            + f'<path d="M14 126 Q40 114 60 128 T100 126 T140 128 T170 124 L166 138 H18 Z" fill="{c}" {O3}/>'
            f'<rect x="18" y="136" width="148" height="24" rx="10" fill="{BROWN_DARK}" {O}/>'
            f'<path d="M20 160 H164 L150 176 L130 162 L110 176 L90 162 Z" fill="{SUN}" {O3}/>'
            f'<path d="M22 170 H162 Q160 206 92 208 Q24 206 22 170 Z" fill="{SUN_DARK}" {O}/>')


@motif("walkman", SKY, NAVY_SOFT, CORAL)
def m_walkman(a, b, c, v):
    """A pocket cassette player with headphones."""
    return (f'<path d="M60 110 Q60 30 128 30 Q196 30 196 110" fill="none" stroke="{NAVY}" stroke-width="14"/>'
            f'<path d="M60 110 Q60 30 128 30 Q196 30 196 110" fill="none" stroke="{GREY}" stroke-width="6"/>'
            f'<rect x="40" y="96" width="36" height="48" rx="16" fill="{c}" {O}/><rect x="180" y="96" width="36" height="48" rx="16" fill="{c}" {O}/>'
            f'<path d="M58 144 Q60 200 90 200" fill="none" stroke="{NAVY}" stroke-width="4"/>'
            f'<rect x="80" y="120" width="126" height="110" rx="12" fill="{a}" {O}/>'
            f'<rect x="94" y="136" width="98" height="58" rx="6" fill="{b}" {O}/>'
            f'<circle cx="120" cy="165" r="12" fill="{WHITE}" {O3}/><circle cx="166" cy="165" r="12" fill="{WHITE}" {O3}/>'
            f'<rect x="132" y="158" width="22" height="14" fill="{SAND}"/>'
            + "".join(f'<rect x="{x}" y="204" width="22" height="14" rx="3" fill="{col}" {O3}/>' for x, col in ((96, SUN), (126, LEAF), (156, CORAL))))


@motif("compact_disc", SILVER, VIOLET, SKY)
def m_cd(a, b, c, v):
    """A shining compact disc half out of its case."""
    return (rot(-8, 90, 140, f'<rect x="20" y="70" width="140" height="140" rx="6" fill="{b}" {O}/>'
                f'<rect x="34" y="84" width="112" height="112" rx="4" fill="{SUN}" {O3}/>' + star(90, 140, 30, CORAL, 3)) +
            f'<circle cx="160" cy="118" r="78" fill="{a}" {O}/>'
            f'<path d="M160 40 A78 78 0 0 1 238 118 L160 118 Z" fill="{c}" fill-opacity="0.5"/>'
            f'<path d="M82 118 A78 78 0 0 1 110 58 L160 118 Z" fill="{CORAL}" fill-opacity="0.35"/>'
            f'<path d="M160 196 A78 78 0 0 1 100 168 L160 118 Z" fill="{SUN}" fill-opacity="0.45"/>'
            f'<circle cx="160" cy="118" r="78" fill="none" {O}/>'
            f'<circle cx="160" cy="118" r="24" fill="{WHITE}" {O3}/><circle cx="160" cy="118" r="9" fill="{IVORY}" {O3}/>'
            + sparkle(206, 70, 12))


@motif("blocks_fall", CORAL, SKY, SUN)
def m_blocks(a, b, c, v):
    """Falling puzzle blocks stacking up in a well."""
    def sq(x, y, col):
        return (f'<rect x="{x}" y="{y}" width="30" height="30" rx="4" fill="{col}" {O3}/>'
                f'<path d="M{x + 6} {y + 8} H{x + 18}" stroke="{WHITE}" stroke-width="4" stroke-linecap="round" stroke-opacity="0.6"/>')
    cells = [(0, 5, a), (1, 5, a), (2, 5, a), (1, 4, a), (3, 5, b), (4, 5, b), (4, 4, b), (4, 3, b),
             (5, 5, c), (5, 4, c), (6, 5, c), (6, 4, c), (0, 4, LEAF), (0, 3, LEAF), (1, 3, LEAF), (2, 4, VIOLET)]
    falling = [(3, 0, VIOLET), (3, 1, VIOLET), (4, 1, VIOLET), (4, 2, VIOLET)]
    return (f'<rect x="20" y="20" width="216" height="214" rx="6" fill="{NIGHT}" {O}/>'
            + "".join(sq(23 + x * 30, 46 + y * 30, col) for x, y, col in cells + falling) +
            f'<path d="M110 20 V40 M124 20 V34" stroke="{WHITE}" stroke-width="3" stroke-opacity="0.5"/>')


@motif("night_hat", SUN, WHITE, NIGHT)
def m_night_hat(a, b, c, v):
    """A boy in a folded paper hat under the moon and stars: time for the bedtime cartoon."""
    return (porthole(
            f'<path d="M196 34 A44 44 0 1 0 226 104 A34 34 0 1 1 196 34 Z" fill="{a}" {O}/>'
            + star(52, 70, 11, a, 3) + star(92, 40, 8, a, 2) + star(152, 52, 6, WHITE, 2) + star(40, 130, 6, WHITE, 2) +
            f'<path d="M44 256 Q48 206 128 200 Q208 206 212 256 Z" fill="{SKY}" {O}/>'
            f'<circle cx="128" cy="160" r="46" fill="{SKIN}" {O}/>'
            f'<circle cx="112" cy="160" r="5" fill="{NAVY}"/><circle cx="144" cy="160" r="5" fill="{NAVY}"/>'
            f'<circle cx="102" cy="176" r="7" fill="{CORAL}" fill-opacity="0.5"/><circle cx="154" cy="176" r="7" fill="{CORAL}" fill-opacity="0.5"/>'
            f'<path d="M114 182 Q128 194 142 182" fill="none" {O3}/>'
            f'<path d="M72 132 L128 52 L184 132 Z" fill="{b}" {O}/>'
            f'<path d="M100 92 L128 52 L156 92" fill="none" stroke="{GREY}" stroke-width="4"/>'
            f'<path d="M66 124 H190 V140 H66 Z" fill="{b}" {O}/>'
            f'<circle cx="128" cy="52" r="9" fill="{CORAL}" {O3}/>', "nighthat", c))


@motif("no_smoking", WHITE, CORAL, GREY)
def m_no_smoking(a, b, c, v):
    """A crossed-out cigarette on a round sign over a café table."""
    return (f'<rect x="40" y="200" width="176" height="12" rx="6" fill="{BROWN}" {O}/>'
            f'<path d="M128 212 V244 M100 244 H156" stroke="{NAVY}" stroke-width="8" stroke-linecap="round"/>'
            f'<path d="M168 200 Q170 176 186 176 H200 Q212 176 212 190 Q212 200 200 200" fill="{SKY}" {O3}/>'
            f'<circle cx="120" cy="104" r="86" fill="{a}" {O}/>'
            f'<rect x="52" y="92" width="120" height="26" rx="4" fill="{WHITE}" {O}/>'
            f'<rect x="150" y="92" width="22" height="26" fill="{CORAL_DARK}" {O3}/>'
            f'<rect x="52" y="92" width="30" height="26" fill="{SUN_DARK}" {O3}/>'
            f'<path d="M180 86 Q190 70 180 56 Q170 40 182 26" fill="none" stroke="{c}" stroke-width="6" stroke-linecap="round"/>'
            f'<circle cx="120" cy="104" r="76" fill="none" stroke="{NAVY}" stroke-width="24"/>'
            f'<circle cx="120" cy="104" r="76" fill="none" stroke="{b}" stroke-width="14"/>'
            f'<path d="M66 50 L174 158" stroke="{NAVY}" stroke-width="24" stroke-linecap="round"/>'
            f'<path d="M66 50 L174 158" stroke="{b}" stroke-width="14" stroke-linecap="round"/>')


@motif("shoe_factory", CORAL, BROWN, SKY)
def m_shoe(a, b, c, v):
    """A pair of shoes before a brick factory town."""
    shoe = lambda x, col: (f'<path d="M{x} 160 Q{x} 130 {x + 20} 128 L{x + 40} 150 Q{x + 90} 156 {x + 100} 180 V196 H{x} Z" fill="{col}" {O}/>'
                           f'<path d="M{x} 186 H{x + 100}" stroke="{NAVY}" stroke-width="4"/>'
                           f'<path d="M{x + 28} 146 L{x + 36} 140 M{x + 36} 154 L{x + 46} 148" stroke="{WHITE}" stroke-width="4" stroke-linecap="round"/>')
    return (f'<rect x="20" y="40" width="90" height="110" fill="{CORAL_DARK}" {O}/>'
            f'<rect x="120" y="70" width="116" height="80" fill="{CORAL_DARK}" {O}/>'
            + "".join(f'<rect x="{x}" y="{y}" width="16" height="18" fill="{c}" {O3}/>' for x in (34, 62, 84) for y in (56, 90))
            + "".join(f'<rect x="{x}" y="86" width="16" height="18" fill="{c}" {O3}/>' for x in (134, 162, 190, 214))
            + f'<rect x="150" y="20" width="16" height="52" fill="{GREY}" {O3}/>'
            + cloud(184, 20, 0.7, WHITE, 0.85) +
            f'<path d="M0 150 H256 V256 H0 Z" fill="{SAND}" {O}/>' + shoe(24, b) + shoe(130, a) + shadow(128, 204, 110, 6))


# ======================================================================
# science and technology, more
# ======================================================================

@motif("transistor", NAVY_SOFT, SILVER, SUN)
def m_transistor(a, b, c, v):
    """A transistor with three legs on a circuit board."""
    return (f'<rect x="20" y="150" width="216" height="86" rx="10" fill="{LEAF_DARK}" {O}/>'
            + "".join(f'<path d="M{x} 190 H{x + 40} V220" fill="none" stroke="{c}" stroke-width="5"/>' for x in (30, 150))
            + "".join(f'<circle cx="{x}" cy="{y}" r="6" fill="{c}" {O3}/>' for x, y in ((30, 190), (190, 220), (70, 220), (226, 190)))
            + f'<path d="M100 120 V176 M128 120 V176 M156 120 V176" stroke="{NAVY}" stroke-width="10" stroke-linecap="round"/>'
            f'<path d="M100 120 V176 M128 120 V176 M156 120 V176" stroke="{b}" stroke-width="5" stroke-linecap="round"/>'
            f'<path d="M78 124 V70 Q78 36 128 36 Q178 36 178 70 V124 Z" fill="{a}" {O}/>'
            f'<path d="M96 60 Q104 48 122 46" fill="none" stroke="{WHITE}" stroke-opacity="0.5" stroke-width="7" stroke-linecap="round"/>'
            + sparkle(210, 60, 14, c) + sparkle(46, 90, 10, c))


@motif("capsule", SILVER, CORAL, SEA)
def m_capsule(a, b, c, v):
    """A space capsule splashing down under three parachutes."""
    chute = lambda x, y, col: (f'<path d="M{x - 36} {y} Q{x} {y - 60} {x + 36} {y} Q{x + 18} {y - 8} {x} {y} Q{x - 18} {y - 8} {x - 36} {y} Z" fill="{col}" {O3}/>'
                               f'<path d="M{x - 36} {y} L128 146 M{x + 36} {y} L128 146" stroke="{NAVY}" stroke-width="2"/>')
    return (chute(60, 74, b) + chute(196, 74, b) + chute(128, 52, WHITE) +
            f'<path d="M96 190 L110 146 H146 L160 190 Z" fill="{a}" {O}/>'
            f'<rect x="120" y="160" width="16" height="14" rx="4" fill="{SKY}" {O3}/>'
            + water(c, 186) + f'<path d="M80 190 Q70 176 60 184 M176 190 Q186 176 196 184" fill="none" stroke="{WHITE}" stroke-width="5" stroke-linecap="round"/>')


@motif("bridge", CORAL, GREY, SKY)
def m_bridge(a, b, c, v):
    """A long road bridge on tall pillars over a valley with a city."""
    return (f'<path d="M0 230 Q128 170 256 230 V256 H0 Z" fill="{LEAF}" {O}/>'
            + "".join(f'<rect x="{x}" y="{y}" width="18" height="{236 - y}" fill="{col}" {O3}/>' for x, y, col in ((100, 196, SUN), (122, 184, CORAL), (144, 200, SKY)))
            + "".join(f'<path d="M{x} 100 L{x + 10} 230 H{x + 30} L{x + 40} 100 Z" fill="{b}" {O}/>' for x in (40, 176))
            + f'<path d="M80 100 H176 Q128 130 80 100 Z" fill="{b}" {O3}/>'
            f'<rect x="0" y="80" width="256" height="24" fill="{a}" {O}/>'
            f'<rect x="0" y="104" width="256" height="12" fill="{CORAL_DARK}" {O3}/>'
            f'<rect x="30" y="62" width="36" height="20" rx="6" fill="{SUN}" {O3}/><rect x="150" y="64" width="50" height="18" rx="6" fill="{c}" {O3}/>'
            + cloud(200, 30, 0.8))


@motif("shuttle", WHITE, CORAL, SKY)
def m_shuttle(a, b, c, v):
    """A space shuttle on its big fuel tank, lifting off on a column of fire."""
    return (f'<circle cx="90" cy="232" r="28" fill="{WHITE}" fill-opacity="0.85"/><circle cx="166" cy="232" r="28" fill="{WHITE}" fill-opacity="0.85"/>'
            f'<circle cx="128" cy="240" r="30" fill="{WHITE}" fill-opacity="0.9"/>'
            + flame(128, 238, 50, b, SUN) +
            f'<path d="M110 190 V60 Q110 20 128 14 Q146 20 146 60 V190 Z" fill="{BRONZE}" {O}/>'
            f'<path d="M88 190 V80 Q88 64 96 60 Q104 64 104 80 V190 Z M152 190 V80 Q152 64 160 60 Q168 64 168 80 V190 Z" fill="{a}" {O}/>'
            f'<path d="M128 196 L104 196 L100 120 Q100 80 128 70 Z" fill="{a}" {O}/>'
            f'<path d="M104 196 L60 196 L102 140 Z" fill="{a}" {O}/>'
            f'<path d="M104 196 L60 196 L70 184 H104 Z" fill="{BLACK}" {O3}/>'
            f'<path d="M104 100 Q112 84 124 82" fill="none" stroke="{BLACK}" stroke-width="6"/>'
            + star(40, 50, 10, c, 2) + star(214, 70, 8, c, 2))


@motif("rover", SILVER, CORAL, SKY)
def m_rover(a, b, c, v):
    """A six-wheeled rover on a red planet; v 1 adds a little helicopter."""
    heli = ""
    if v % 2:
        heli = (f'<path d="M188 40 H244 M196 50 H236" stroke="{NAVY}" stroke-width="5" stroke-linecap="round"/>'
                f'<path d="M216 40 V62" stroke="{NAVY}" stroke-width="4"/><rect x="204" y="60" width="24" height="18" rx="6" fill="{SUN}" {O3}/>'
                f'<path d="M206 78 L200 88 M226 78 L232 88" stroke="{NAVY}" stroke-width="3"/>')
    wheels = "".join(f'<circle cx="{x}" cy="196" r="16" fill="{BLACK}" {O3}/><circle cx="{x}" cy="196" r="6" fill="{GREY}"/>' for x in (62, 122, 182))
    return (f'<circle cx="40" cy="46" r="14" fill="{CREAM}" {O3}/>' + heli +
            f'<path d="M0 200 Q64 180 128 196 T256 190 V256 H0 Z" fill="{b}" {O}/>'
            f'<circle cx="60" cy="230" r="8" fill="{CORAL_DARK}"/><circle cx="200" cy="224" r="10" fill="{CORAL_DARK}"/>'
            f'<path d="M62 196 L92 170 L122 196 M122 170 H182 V196" fill="none" stroke="{NAVY}" stroke-width="6"/>' + wheels +
            f'<rect x="60" y="132" width="140" height="40" rx="6" fill="{a}" {O}/>'
            f'<rect x="70" y="118" width="60" height="16" fill="{SUN}" {O3}/>'
            f'<path d="M170 132 V86" stroke="{NAVY}" stroke-width="8"/>'
            f'<rect x="154" y="68" width="34" height="22" rx="4" fill="{WHITE}" {O}/><circle cx="164" cy="79" r="5" fill="{c}" {O3}/><circle cx="178" cy="79" r="5" fill="{c}" {O3}/>'
            f'<path d="M60 150 L30 120 L40 100" fill="none" stroke="{NAVY}" stroke-width="6" stroke-linecap="round"/>')


@motif("comet", SKY, WHITE, SUN)
def m_comet(a, b, c, v):
    """A lumpy comet with a glowing tail and a tiny lander on its surface."""
    return porthole(
            star(50, 60, 6, WHITE, 2) + star(200, 210, 7, WHITE, 2) + star(120, 30, 5, WHITE, 2) +
            f'<path d="M150 150 L256 20 V100 Z" fill="{a}" fill-opacity="0.5"/>'
            f'<path d="M150 150 L256 60" stroke="{b}" stroke-width="10" stroke-opacity="0.7" stroke-linecap="round"/>'
            f'<path d="M60 150 Q50 100 100 96 Q130 70 160 100 Q200 110 190 160 Q180 210 130 200 Q80 210 60 150 Z" fill="{GREY}" {O}/>'
            f'<circle cx="100" cy="130" r="10" fill="{GREY_DARK}"/><circle cx="150" cy="170" r="14" fill="{GREY_DARK}"/><circle cx="164" cy="124" r="6" fill="{GREY_DARK}"/>'
            f'<rect x="106" y="76" width="30" height="22" rx="3" fill="{c}" {O3}/>'
            f'<path d="M110 98 L100 110 M132 98 L142 110 M121 98 V112" stroke="{NAVY}" stroke-width="3"/>'
            f'<rect x="88" y="80" width="16" height="12" fill="{SKY}" {O3}/><rect x="138" y="80" width="16" height="12" fill="{SKY}" {O3}/>', "comet")


@motif("black_hole", CORAL, SUN, NIGHT)
def m_black_hole(a, b, c, v):
    """A glowing orange ring around a black centre, in a starry sky."""
    return porthole(
            "".join(star(x, y, r, WHITE, 0) for x, y, r in ((60, 50, 6), (200, 50, 5), (50, 190, 5), (200, 200, 6), (226, 130, 3), (30, 120, 3)))
            + f'<circle cx="128" cy="128" r="92" fill="{a}" fill-opacity="0.35"/>'
            f'<circle cx="128" cy="128" r="74" fill="{b}" {O}/>'
            f'<path d="M60 150 A74 74 0 0 0 196 150 A70 60 0 0 1 60 150 Z" fill="{WHITE}" fill-opacity="0.6"/>'
            f'<circle cx="128" cy="128" r="60" fill="{a}"/>'
            f'<circle cx="128" cy="128" r="40" fill="{BLACK}" {O}/>', "blackhole", c)


@motif("webb", GOLD, SILVER, VIOLET)
def m_webb(a, b, c, v):
    """A golden honeycomb mirror above a rainbow sunshield, far out in space."""
    hexes = []
    for q, r in ((0, 0), (1, 0), (-1, 0), (0, 1), (0, -1), (1, -1), (-1, 1), (1, 1), (-1, -1), (2, -1), (-2, 1), (2, 0), (-2, 0), (1, -2), (-1, 2), (0, 2), (0, -2), (2, -2)):
        if abs(q + r) > 2 or abs(q) > 2 or abs(r) > 2:
            continue
        x = 128 + 26 * (q + r / 2) * 1.0
        y = 94 + 22.5 * r
        pts = [(x + 13 * math.cos(math.radians(30 + 60 * k)), y + 13 * math.sin(math.radians(30 + 60 * k))) for k in range(6)]
        hexes.append(poly(pts, a, O3))
    shield = "".join(f'<path d="M{20 + i * 6} {186 + i * 6} L128 {156 + i * 6} L{236 - i * 6} {186 + i * 6} L128 {216 - i * 2} Z" fill="{col}" {O3}/>'
                     for i, col in enumerate((VIOLET, SKY, CORAL, SUN)))
    return porthole(
            star(60, 50, 6, WHITE, 0) + star(206, 50, 5, WHITE, 0) + star(30, 130, 4, WHITE, 0) +
            shield + f'<path d="M128 160 V130" stroke="{NAVY}" stroke-width="5"/>' + "".join(hexes) +
            f'<path d="M128 94 L128 44 M108 50 L128 44 L148 50" stroke="{WHITE}" stroke-width="4" fill="none"/>', "webb")


@motif("planets", SUN, SKY, CORAL)
def m_planets(a, b, c, v):
    """The sun and the planets in a row, with a tiny far one set apart."""
    return porthole(
            f'<circle cx="0" cy="128" r="70" fill="{a}" {O}/>'
            f'<circle cx="90" cy="128" r="10" fill="{GREY}" {O3}/><circle cx="120" cy="128" r="14" fill="{SKY}" {O3}/>'
            f'<circle cx="160" cy="128" r="22" fill="{BRONZE}" {O3}/>'
            f'<ellipse cx="210" cy="128" rx="36" ry="8" fill="none" stroke="{NAVY}" stroke-width="7"/>'
            f'<circle cx="210" cy="128" r="18" fill="{SUN_DARK}" {O3}/>'
            f'<ellipse cx="210" cy="128" rx="36" ry="8" fill="none" stroke="{SAND}" stroke-width="3"/>'
            f'<path d="M172 210 A50 50 0 0 1 236 190" fill="none" stroke="{WHITE}" stroke-width="2" stroke-dasharray="4 6"/>'
            f'<circle cx="214" cy="206" r="6" fill="{c}" {O3}/>'
            f'<circle cx="214" cy="206" r="16" fill="none" stroke="{c}" stroke-width="3" stroke-dasharray="3 4"/>'
            + star(80, 50, 6, WHITE, 0) + star(190, 50, 5, WHITE, 0), "planets")


@motif("accelerator", SKY, CORAL, SUN)
def m_accelerator(a, b, c, v):
    """A huge ring tunnel under green fields with particles racing round it."""
    return (f'<path d="M0 100 Q128 80 256 100 V256 H0 Z" fill="{LEAF}" {O}/>'
            f'<path d="M30 60 L60 100 H0 Z M220 50 L256 100 H190 Z" fill="{WHITE}" {O3}/>'
            f'<ellipse cx="128" cy="172" rx="104" ry="54" fill="none" stroke="{NAVY}" stroke-width="26"/>'
            f'<ellipse cx="128" cy="172" rx="104" ry="54" fill="none" stroke="{a}" stroke-width="16"/>'
            f'<circle cx="232" cy="172" r="10" fill="{b}" {O3}/><circle cx="24" cy="172" r="10" fill="{c}" {O3}/>'
            f'<path d="M200 122 Q222 136 232 160" fill="none" stroke="{b}" stroke-width="5" stroke-linecap="round"/>'
            f'<path d="M56 222 Q34 208 24 184" fill="none" stroke="{c}" stroke-width="5" stroke-linecap="round"/>'
            + sparkle(128, 172, 20, c) +
            f'<rect x="100" y="100" width="56" height="30" rx="4" fill="{WHITE}" {O}/><path d="M112 100 V84 H144 V100" fill="{GREY}" {O3}/>')


@motif("chat_bubbles", SKY, WHITE, VIOLET)
def m_chat(a, b, c, v):
    """A friendly robot face answering in speech bubbles."""
    return (f'<path d="M30 40 H150 Q166 40 166 56 V100 Q166 116 150 116 H80 L56 136 L60 116 H30 Q14 116 14 100 V56 Q14 40 30 40 Z" fill="{b}" {O}/>'
            + "".join(f'<circle cx="{x}" cy="78" r="9" fill="{c}"/>' for x in (60, 90, 120)) +
            f'<path d="M110 140 H226 Q242 140 242 156 V196 Q242 212 226 212 H210 L214 236 L188 212 H110 Q94 212 94 196 V156 Q94 140 110 140 Z" fill="{a}" {O}/>'
            f'<path d="M116 164 H218 M116 188 H190" stroke="{WHITE}" stroke-width="8" stroke-linecap="round"/>'
            f'<rect x="20" y="150" width="64" height="56" rx="14" fill="{SILVER}" {O}/>'
            f'<circle cx="40" cy="176" r="7" fill="{a}" {O3}/><circle cx="64" cy="176" r="7" fill="{a}" {O3}/>'
            f'<path d="M42 194 Q52 200 62 194" fill="none" {O3}/><path d="M52 150 V136" stroke="{NAVY}" stroke-width="4"/><circle cx="52" cy="132" r="6" fill="{CORAL}" {O3}/>'
            + sparkle(210, 60, 14, SUN))


# ======================================================================
# war and resistance, more
# ======================================================================

@motif("fighter_plane", GREY, SKY, CORAL)
def m_fighter(a, b, c, v):
    """A propeller fighter with round markings diving through clouds."""
    plane = (f'<path d="M40 128 Q40 114 60 112 H190 Q216 116 220 128 Q216 140 190 144 H60 Q40 142 40 128 Z" fill="{a}" {O}/>'
             f'<path d="M110 126 Q100 60 130 50 Q150 52 150 126 Z" fill="{OLIVE}" {O}/>'
             f'<path d="M110 130 Q100 196 130 206 Q150 204 150 130 Z" fill="{OLIVE}" {O}/>'
             f'<circle cx="130" cy="80" r="12" fill="{b}" {O3}/><circle cx="130" cy="80" r="5" fill="{c}"/>'
             f'<path d="M50 118 L30 96 H50 L70 114" fill="{OLIVE}" {O3}/>'
             f'<path d="M160 114 Q170 104 186 112" fill="{SKY}" {O3}/>'
             f'<rect x="220" y="122" width="10" height="12" fill="{NAVY}"/><ellipse cx="234" cy="128" rx="6" ry="34" fill="{SILVER}" {O3}/>')
    return cloud(60, 200, 1.2) + cloud(200, 50, 1.0) + rot(-12, 128, 128, plane) + cloud(190, 210, 0.8)


@motif("warship", GREY, CORAL, SEA)
def m_warship(a, b, c, v):
    """A grey battleship in a harbour with smoke over the water."""
    return ("".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{GREY_DARK}" fill-opacity="0.5"/>' for x, y, r in ((180, 60, 20), (200, 40, 24), (226, 30, 16)))
            + f'<path d="M20 150 H236 L216 192 H44 Z" fill="{a}" {O}/>'
            f'<rect x="90" y="110" width="70" height="40" fill="{a}" {O}/>'
            f'<rect x="110" y="70" width="28" height="42" fill="{GREY_DARK}" {O}/>'
            f'<path d="M124 70 V40 M110 50 H138" stroke="{NAVY}" stroke-width="4"/>'
            f'<rect x="40" y="134" width="40" height="16" rx="4" fill="{GREY_DARK}" {O3}/><path d="M40 140 H10" stroke="{NAVY}" stroke-width="6"/>'
            f'<rect x="170" y="134" width="40" height="16" rx="4" fill="{GREY_DARK}" {O3}/><path d="M210 140 H240" stroke="{NAVY}" stroke-width="6"/>'
            + "".join(f'<circle cx="{x}" cy="168" r="4" fill="{NAVY}"/>' for x in range(60, 200, 20))
            + water(c, 184) + f'<path d="M10 120 L40 100 L60 120" fill="none" stroke="{LEAF_DARK}" stroke-width="0"/>')


@motif("mushroom_cloud", SUN, CORAL, GREY)
def m_mushroom(a, b, c, v):
    """A huge mushroom cloud over a ruined city, seen from far away."""
    return (f'<circle cx="128" cy="80" r="90" fill="{a}" fill-opacity="0.25"/>'
            f'<path d="M108 200 Q114 140 110 110 H146 Q142 140 148 200 Z" fill="{c}" {O}/>'
            f'<path d="M40 100 Q30 50 80 40 Q100 10 140 22 Q190 14 206 50 Q236 70 214 104 Q196 124 128 116 Q60 124 40 100 Z" fill="{c}" {O}/>'
            f'<path d="M70 80 Q100 60 130 76 Q160 56 190 80" fill="none" stroke="{b}" stroke-width="8" stroke-linecap="round"/>'
            f'<path d="M90 60 Q110 44 140 52" fill="none" stroke="{a}" stroke-width="6" stroke-linecap="round"/>'
            f'<path d="M0 200 Q128 186 256 200 V256 H0 Z" fill="{BROWN}" {O}/>'
            + "".join(f'<path d="M{x} 206 V{y} H{x + 18} V206" fill="{GREY_DARK}" {O3}/>' for x, y in ((20, 180), (48, 188), (190, 184), (220, 176))))


@motif("landing_boat", OLIVE, SAND, SEA)
def m_landing(a, b, c, v):
    """Landing boats coming ashore at a beach at dawn, steel beach obstacles in front."""
    hedgehog = lambda x: (f'<path d="M{x} 244 L{x + 10} 216 L{x + 20} 244 M{x + 2} 224 L{x + 18} 238 M{x + 18} 224 L{x + 2} 238" '
                          f'fill="none" stroke="{NAVY}" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>')
    big = (f'<path d="M20 176 H110 L100 206 H30 Z" fill="{a}" {O}/><path d="M104 150 L116 176 H104 Z" fill="{OLIVE_DARK}" {O3}/>'
           f'<rect x="30" y="160" width="74" height="18" fill="{OLIVE_DARK}" {O3}/>'
           + "".join(f'<circle cx="{42 + k * 18}" cy="156" r="7" fill="{OLIVE}" {O3}/>' for k in range(4)))
    small = (f'<path d="M150 170 H220 L212 192 H158 Z" fill="{a}" {O}/><rect x="158" y="158" width="54" height="14" fill="{OLIVE_DARK}" {O3}/>')
    return (f'<circle cx="200" cy="120" r="36" fill="{CORAL}" fill-opacity="0.6"/>'
            f'<path d="M0 140 H256 V200 H0 Z" fill="{c}" {O}/>'
            f'<path d="M0 196 Q128 176 256 200 V256 H0 Z" fill="{b}" {O}/>'
            + big + small + hedgehog(40) + hedgehog(120) + hedgehog(200) + cloud(70, 60, 0.9, WHITE, 0.8))


@motif("rose", CORAL, LEAF, SUN)
def m_rose(a, b, c, v):
    """A single rose laid at a memorial stone, with a candle."""
    petals = "".join(f'<path d="M128 {y} Q{128 - w} {y - 10} {128 - w * 0.6} {y - 34} Q128 {y - 20} {128 + w * 0.6} {y - 34} Q{128 + w} {y - 10} 128 {y} Z" fill="{col}" {O3}/>'
                     for y, w, col in ((110, 44, a), (98, 32, CORAL_DARK), (88, 20, a)))
    return (f'<path d="M40 226 V120 Q40 90 70 90 H186 Q216 90 216 120 V226 Z" fill="{GREY}" fill-opacity="0.8" {O}/>'
            f'<path d="M20 226 H236" stroke="{NAVY}" stroke-width="6" stroke-linecap="round"/>'
            f'<path d="M128 110 Q120 160 134 222" fill="none" stroke="{LEAF_DARK}" stroke-width="8" stroke-linecap="round"/>'
            + rot(-30, 112, 160, f'<ellipse cx="112" cy="160" rx="18" ry="9" fill="{b}" {O3}/>')
            + rot(30, 150, 186, f'<ellipse cx="150" cy="186" rx="18" ry="9" fill="{b}" {O3}/>')
            + petals + f'<circle cx="128" cy="66" r="10" fill="{CORAL_DARK}" {O3}/>'
            + (f'<rect x="178" y="186" width="22" height="36" rx="4" fill="{CREAM}" {O3}/>' + flame(189, 184, 30, CORAL, c) if v % 2 == 0 else ""))


@motif("scales", GOLD, SKY, CORAL)
def m_scales(a, b, c, v):
    """The scales of justice, tipped, over a pile of law books."""
    return (f'<rect x="40" y="196" width="176" height="26" rx="4" fill="{c}" {O}/><rect x="56" y="174" width="144" height="24" rx="4" fill="{b}" {O}/>'
            f'<path d="M128 174 V40" stroke="{NAVY}" stroke-width="12" stroke-linecap="round"/><path d="M128 174 V40" stroke="{a}" stroke-width="6" stroke-linecap="round"/>'
            f'<circle cx="128" cy="36" r="10" fill="{a}" {O3}/>'
            + rot(-10, 128, 56, f'<path d="M40 56 H216" stroke="{NAVY}" stroke-width="10" stroke-linecap="round"/>'
                  f'<path d="M40 56 H216" stroke="{a}" stroke-width="5" stroke-linecap="round"/>'
                  f'<path d="M40 56 L18 120 M40 56 L62 120 M216 56 L194 120 M216 56 L238 120" stroke="{NAVY}" stroke-width="3"/>'
                  f'<path d="M12 120 H68 Q64 144 40 144 Q16 144 12 120 Z" fill="{a}" {O3}/>'
                  f'<path d="M188 120 H244 Q240 144 216 144 Q192 144 188 120 Z" fill="{a}" {O3}/>'))


@motif("brick_phone", GREY, SUN, CORAL)
def m_brick_phone(a, b, c, v):
    """An early mobile phone, big as a brick, with a long aerial and calling waves."""
    keys = "".join(f'<rect x="{x}" y="{y}" width="20" height="14" rx="4" fill="{WHITE}" {O3}/>'
                   for y in (132, 154, 176, 198) for x in (98, 124, 150))
    return (shadow(128, 236, 50, 6) +
            f'<rect x="150" y="16" width="12" height="56" rx="5" fill="{BLACK}" {O}/>'
            f'<rect x="84" y="60" width="92" height="172" rx="16" fill="{a}" {O}/>'
            f'<rect x="98" y="76" width="64" height="40" rx="6" fill="{LEAF}" {O3}/>'
            f'<path d="M106 90 H140 M106 102 H128" stroke="{LEAF_DARK}" stroke-width="5" stroke-linecap="round" stroke-opacity="0"/>'
            + keys +
            f'<path d="M194 80 q16 16 0 32 M208 68 q30 28 0 56" fill="none" stroke="{c}" stroke-width="7" stroke-linecap="round"/>'
            f'<path d="M66 80 q-16 16 0 32 M52 68 q-30 28 0 56" fill="none" stroke="{c}" stroke-width="7" stroke-linecap="round"/>'
            + sparkle(214, 200, 12, b))


@motif("like_thumb", SKY, WHITE, CORAL)
def m_like(a, b, c, v):
    """A thumbs-up in a round badge, with friends' faces and hearts around it."""
    face = lambda x, y, col: (f'<circle cx="{x}" cy="{y}" r="22" fill="{col}" {O}/>'
                              f'<circle cx="{x}" cy="{y - 5}" r="8" fill="{WHITE}"/><path d="M{x - 13} {y + 15} Q{x} {y + 2} {x + 13} {y + 15}" fill="{WHITE}"/>')
    heart = lambda x, y, s: (f'<path d="M{x} {y + 10 * s} C{x - 18 * s} {y - 2 * s} {x - 10 * s} {y - 16 * s} {x} {y - 6 * s} '
                             f'C{x + 10 * s} {y - 16 * s} {x + 18 * s} {y - 2 * s} {x} {y + 10 * s} Z" fill="{c}" {O3}/>')
    return (face(44, 60, SUN) + face(212, 60, LEAF) + face(40, 196, VIOLET) + face(216, 196, CORAL)
            + heart(128, 28, 1.2) + heart(128, 232, 1.0) +
            f'<circle cx="128" cy="128" r="76" fill="{a}" {O}/>'
            f'<rect x="76" y="118" width="26" height="58" rx="6" fill="{b}" {O}/>'
            f'<path d="M104 120 L126 82 Q130 66 142 72 Q152 80 144 112 H172 Q184 114 182 128 Q186 140 176 146 Q182 156 172 162 '
            f'Q176 174 164 178 H112 Q104 178 104 170 Z" fill="{b}" {O}/>'
            f'<path d="M150 128 H176 M150 146 H172 M150 162 H166" stroke="{NAVY}" stroke-width="3" stroke-linecap="round"/>')

