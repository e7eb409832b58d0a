#!/usr/bin/env python3
"""Writes the game's UI artwork (table, card frames, buttons, panels, logo,
title ...) as SVG files into assets/art/.

Usage: make_ui.py [OUTDIR]   (default: <repo>/assets/art)
"""
import math
import os
import sys

from palette import (NAVY, NAVY_SOFT, WHITE, CREAM, IVORY, SAND, TABLE,
                     TABLE_DARK, TABLE_LIGHT, WOOD, WOOD_DARK, WOOD_LIGHT,
                     CORAL, CORAL_DARK, SUN, SUN_DARK, SKY, SKY_DARK, LEAF,
                     LEAF_DARK, VIOLET, VIOLET_DARK)


def svg(w, h, body, defs=""):
    d = f"<defs>{defs}</defs>\n" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n{d}{body}\n</svg>\n')


# ---------------------------------------------------------------- table

def table():
    w, h = 1920, 1080
    defs = f"""
<radialGradient id="felt" cx="50%" cy="45%" r="70%">
  <stop offset="0" stop-color="{TABLE_LIGHT}"/>
  <stop offset="0.65" stop-color="{TABLE}"/>
  <stop offset="1" stop-color="{TABLE_DARK}"/>
</radialGradient>
<linearGradient id="wood" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="{WOOD_LIGHT}"/>
  <stop offset="0.5" stop-color="{WOOD}"/>
  <stop offset="1" stop-color="{WOOD_DARK}"/>
</linearGradient>
<pattern id="weave" width="48" height="48" patternUnits="userSpaceOnUse">
  <path d="M24 6 L42 24 L24 42 L6 24 Z" fill="none" stroke="{WHITE}"
        stroke-opacity="0.045" stroke-width="2"/>
  <circle cx="0" cy="0" r="2.5" fill="{WHITE}" fill-opacity="0.05"/>
  <circle cx="48" cy="0" r="2.5" fill="{WHITE}" fill-opacity="0.05"/>
  <circle cx="0" cy="48" r="2.5" fill="{WHITE}" fill-opacity="0.05"/>
  <circle cx="48" cy="48" r="2.5" fill="{WHITE}" fill-opacity="0.05"/>
</pattern>"""
    grain = []
    for i, y in enumerate(range(10, h, 19)):
        amp = 3 + (i * 7) % 5
        ph = (i * 137) % 400
        pts = " ".join(
            f"{x},{y + amp * math.sin((x + ph) / 90.0):.1f}"
            for x in range(0, w + 1, 40))
        grain.append(f'<polyline points="{pts}" fill="none" stroke="{WOOD_DARK}" '
                     f'stroke-opacity="0.22" stroke-width="2"/>')
    fx, fy, fw, fh = 52, 52, w - 104, h - 104
    body = f"""
<rect width="{w}" height="{h}" fill="url(#wood)"/>
{''.join(grain)}
<rect x="{fx - 10}" y="{fy - 10}" width="{fw + 20}" height="{fh + 20}" rx="46"
      fill="{WOOD_DARK}"/>
<rect x="{fx}" y="{fy}" width="{fw}" height="{fh}" rx="38" fill="url(#felt)"/>
<rect x="{fx}" y="{fy}" width="{fw}" height="{fh}" rx="38" fill="url(#weave)"/>
<rect x="{fx + 26}" y="{fy + 26}" width="{fw - 52}" height="{fh - 52}" rx="24"
      fill="none" stroke="{CREAM}" stroke-opacity="0.22" stroke-width="4"
      stroke-dasharray="18 14" stroke-linecap="round"/>
<rect x="{fx}" y="{fy}" width="{fw}" height="{fh}" rx="38" fill="none"
      stroke="{NAVY}" stroke-opacity="0.55" stroke-width="6"/>"""
    # small brass studs in the frame corners
    for cx, cy in ((26, 26), (w - 26, 26), (26, h - 26), (w - 26, h - 26)):
        body += (f'\n<circle cx="{cx}" cy="{cy}" r="11" fill="{SUN}" stroke="{NAVY}" '
                 f'stroke-width="4"/><circle cx="{cx - 3}" cy="{cy - 3}" r="3.5" '
                 f'fill="{WHITE}" fill-opacity="0.7"/>')
    return svg(w, h, body, defs)


# ---------------------------------------------------------------- cards

def card_front():
    w, h = 300, 420
    body = f"""
<rect x="3" y="3" width="294" height="414" rx="26" fill="{SUN}" stroke="{NAVY}"
      stroke-width="6"/>
<rect x="12" y="12" width="276" height="396" rx="18" fill="{CREAM}" stroke="{SUN_DARK}"
      stroke-width="2"/>
<rect x="20" y="20" width="260" height="260" rx="14" fill="{IVORY}" stroke="{NAVY}"
      stroke-width="4"/>
<rect x="20" y="294" width="260" height="104" rx="14" fill="{IVORY}"
      stroke="{SAND}" stroke-width="3"/>"""
    return svg(w, h, body)


def hourglass(cx, cy, s, fill, sand, stroke, sw):
    """A small hourglass centred at cx, cy with height 2*s."""
    a = s * 0.62
    return (f'<g stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round" '
            f'stroke-linecap="round">'
            f'<path d="M{cx - a} {cy - s} H{cx + a} M{cx - a} {cy + s} H{cx + a}" fill="none"/>'
            f'<path d="M{cx - a * 0.8} {cy - s} C{cx - a * 0.8} {cy - s * 0.3} {cx - 2} {cy - s * 0.2} '
            f'{cx - 2} {cy} C{cx - 2} {cy + s * 0.2} {cx - a * 0.8} {cy + s * 0.3} {cx - a * 0.8} {cy + s} '
            f'H{cx + a * 0.8} C{cx + a * 0.8} {cy + s * 0.3} {cx + 2} {cy + s * 0.2} {cx + 2} {cy} '
            f'C{cx + 2} {cy - s * 0.2} {cx + a * 0.8} {cy - s * 0.3} {cx + a * 0.8} {cy - s} Z" '
            f'fill="{fill}"/></g>'
            f'<path d="M{cx - a * 0.6} {cy + s - sw / 2} Q{cx} {cy + s * 0.35} {cx + a * 0.6} '
            f'{cy + s - sw / 2} Z" fill="{sand}"/>')


def card_back():
    w, h = 300, 420
    defs = f"""
<clipPath id="face"><rect x="12" y="12" width="276" height="396" rx="18"/></clipPath>
<pattern id="glasses" width="50" height="56" patternUnits="userSpaceOnUse"
         patternTransform="translate(0 4)">
  {hourglass(25, 28, 12, VIOLET_DARK, SUN, VIOLET_DARK, 2)}
  <circle cx="0" cy="0" r="3" fill="{SUN}" fill-opacity="0.6"/>
  <circle cx="50" cy="0" r="3" fill="{SUN}" fill-opacity="0.6"/>
  <circle cx="0" cy="56" r="3" fill="{SUN}" fill-opacity="0.6"/>
  <circle cx="50" cy="56" r="3" fill="{SUN}" fill-opacity="0.6"/>
</pattern>"""
    # clock ticks around the central field
    ticks = []
    for i in range(12):
        ang = i * math.pi / 6
        r1, r2 = (96, 114) if i % 3 == 0 else (102, 114)
        ticks.append(f'<line x1="{150 + r1 * math.sin(ang):.1f}" y1="{210 - r1 * math.cos(ang):.1f}" '
                     f'x2="{150 + r2 * math.sin(ang):.1f}" y2="{210 - r2 * math.cos(ang):.1f}" '
                     f'stroke="{SUN}" stroke-width="{6 if i % 3 == 0 else 4}" '
                     f'stroke-linecap="round"/>')
    body = f"""
<rect x="3" y="3" width="294" height="414" rx="26" fill="{SUN}" stroke="{NAVY}"
      stroke-width="6"/>
<rect x="12" y="12" width="276" height="396" rx="18" fill="{VIOLET}" stroke="{SUN_DARK}"
      stroke-width="2"/>
<g clip-path="url(#face)"><rect x="0" y="0" width="300" height="420" fill="url(#glasses)"/></g>
<circle cx="150" cy="210" r="124" fill="{NAVY}" fill-opacity="0.25"/>
<circle cx="150" cy="210" r="120" fill="{VIOLET_DARK}" stroke="{NAVY}" stroke-width="5"/>
{''.join(ticks)}
<rect x="36" y="144" width="228" height="132" rx="22" fill="{CREAM}" stroke="{NAVY}"
      stroke-width="5"/>
<line x1="60" y1="210" x2="240" y2="210" stroke="{SAND}" stroke-width="3"
      stroke-linecap="round" stroke-dasharray="2 10"/>
{hourglass(150, 50, 24, CREAM, SUN, NAVY, 4)}
{hourglass(150, 370, 24, CREAM, SUN, NAVY, 4)}"""
    return svg(w, h, body, defs)


# ---------------------------------------------------------------- table pieces

def hand_area():
    w, h = 1600, 360
    defs = f"""
<linearGradient id="band" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="{CREAM}" stop-opacity="0.30"/>
  <stop offset="1" stop-color="{CREAM}" stop-opacity="0.08"/>
</linearGradient>
<linearGradient id="fade" x1="0" y1="0" x2="1" y2="0">
  <stop offset="0" stop-color="#fff" stop-opacity="0"/>
  <stop offset="0.12" stop-color="#fff" stop-opacity="1"/>
  <stop offset="0.88" stop-color="#fff" stop-opacity="1"/>
  <stop offset="1" stop-color="#fff" stop-opacity="0"/>
</linearGradient>
<mask id="ends"><rect width="{w}" height="{h}" fill="url(#fade)"/></mask>"""
    arc = "M0 360 L0 150 Q800 -30 1600 150 L1600 360 Z"
    edge = "M0 150 Q800 -30 1600 150"
    inner = "M60 176 Q800 10 1540 176"
    body = f"""
<g mask="url(#ends)">
  <path d="{arc}" fill="url(#band)"/>
  <path d="{edge}" fill="none" stroke="{CREAM}" stroke-opacity="0.55" stroke-width="6"
        stroke-linecap="round"/>
  <path d="{inner}" fill="none" stroke="{CREAM}" stroke-opacity="0.25" stroke-width="3"
        stroke-dasharray="16 12" stroke-linecap="round"/>
</g>"""
    return svg(w, h, body, defs)


AXIS_LEFT, AXIS_RIGHT = 30, 1770


def time_axis():
    w, h = 1800, 60
    parts = [f'<rect x="10" y="21" width="1780" height="18" rx="9" fill="{CREAM}" '
             f'stroke="{NAVY}" stroke-width="4"/>']
    n_major, n_minor = 10, 5
    span = AXIS_RIGHT - AXIS_LEFT
    for i in range(n_major * n_minor + 1):
        x = AXIS_LEFT + span * i / (n_major * n_minor)
        if i % n_minor == 0:
            end = i in (0, n_major * n_minor)
            y1, y2, sw = (4, 56, 8) if end else (9, 51, 6)
            parts.append(f'<line x1="{x:.1f}" y1="{y1}" x2="{x:.1f}" y2="{y2}" stroke="{NAVY}" '
                         f'stroke-width="{sw}" stroke-linecap="round"/>')
        else:
            parts.append(f'<line x1="{x:.1f}" y1="22" x2="{x:.1f}" y2="38" stroke="{NAVY_SOFT}" '
                         f'stroke-width="3" stroke-linecap="round"/>')
    return svg(w, h, "\n".join(parts))


def time_axis_bar():
    # The same bar with its two end ticks only: the game draws the ticks of round years itself,
    # at the years of the range it is given.
    w, h = 1800, 60
    parts = [f'<rect x="10" y="21" width="1780" height="18" rx="9" fill="{CREAM}" '
             f'stroke="{NAVY}" stroke-width="4"/>']
    for x in (AXIS_LEFT, AXIS_RIGHT):
        parts.append(f'<line x1="{x:.1f}" y1="4" x2="{x:.1f}" y2="56" stroke="{NAVY}" '
                     f'stroke-width="8" stroke-linecap="round"/>')
    return svg(w, h, "\n".join(parts))


def dot():
    return svg(64, 64, f'<circle cx="32" cy="32" r="26" fill="{WHITE}" stroke="{NAVY}" '
                       f'stroke-width="6"/>')


def cursor():
    w, h = 48, 320
    defs = f"""
<filter id="glow" x="-60%" y="-10%" width="220%" height="120%">
  <feGaussianBlur stdDeviation="5"/>
</filter>"""
    body = f"""
<rect x="12" y="24" width="24" height="272" rx="12" fill="{SUN}" fill-opacity="0.85"
      filter="url(#glow)"/>
<rect x="17" y="30" width="14" height="260" rx="7" fill="{WHITE}" stroke="{NAVY}"
      stroke-width="3"/>
<rect x="21" y="40" width="6" height="240" rx="3" fill="{SUN}"/>
<path d="M5 5 H43 L24 32 Z" fill="{SUN}" stroke="{NAVY}" stroke-width="4"
      stroke-linejoin="round"/>
<path d="M5 315 H43 L24 288 Z" fill="{SUN}" stroke="{NAVY}" stroke-width="4"
      stroke-linejoin="round"/>"""
    return svg(w, h, body, defs)


# ---------------------------------------------------------------- buttons

def button(main, dark, icon):
    defs = f"""
<linearGradient id="shine" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="{WHITE}" stop-opacity="0.55"/>
  <stop offset="1" stop-color="{WHITE}" stop-opacity="0"/>
</linearGradient>"""
    body = f"""
<circle cx="80" cy="84" r="72" fill="{NAVY}" fill-opacity="0.25"/>
<circle cx="80" cy="80" r="72" fill="{dark}" stroke="{NAVY}" stroke-width="6"/>
<circle cx="80" cy="75" r="62" fill="{main}"/>
<ellipse cx="80" cy="42" rx="44" ry="22" fill="url(#shine)"/>
<g stroke-linejoin="round" stroke-linecap="round">{icon}</g>"""
    return svg(160, 160, body, defs)


def outlined_path(d, width, fill="none"):
    """A white stroke with a navy outline around it."""
    return (f'<path d="{d}" fill="{fill}" stroke="{NAVY}" stroke-width="{width + 10}"/>'
            f'<path d="{d}" fill="{fill}" stroke="{WHITE}" stroke-width="{width}"/>')


def white_shape(d):
    return f'<path d="{d}" fill="{WHITE}" stroke="{NAVY}" stroke-width="6"/>'


def btn_play():
    return button(LEAF, LEAF_DARK, white_shape("M62 46 L62 114 L118 80 Z"))


def btn_back():
    house = ("M80 38 L124 76 L112 76 L112 118 L92 118 L92 94 L68 94 L68 118 "
             "L48 118 L48 76 L36 76 Z")
    return button(SKY, SKY_DARK, white_shape(house))


def btn_play_again():
    # a circle arrow: three quarters of a ring from the left round the bottom to the top
    # (counter-clockwise), with the arrow head at the top pointing left
    r, cx, cy = 34, 84, 84
    arc = f"M{cx - r} {cy} A{r} {r} 0 1 0 {cx} {cy - r}"
    head = f"M{cx + 2} {cy - r - 24} L{cx - 28} {cy - r} L{cx + 2} {cy - r + 24} Z"
    icon = (f'<path d="{arc}" fill="none" stroke="{NAVY}" stroke-width="28"/>'
            f'<path d="{head}" fill="{NAVY}" stroke="{NAVY}" stroke-width="12"/>'
            f'<path d="{arc}" fill="none" stroke="{WHITE}" stroke-width="16"/>'
            f'<path d="{head}" fill="{WHITE}" stroke="{WHITE}" stroke-width="1"/>')
    return button(SUN, SUN_DARK, icon)


def btn_info():
    icon = (f'<circle cx="80" cy="46" r="13" fill="{WHITE}" stroke="{NAVY}" stroke-width="6"/>'
            + white_shape("M66 70 H90 V112 H98 V122 H62 V112 H70 V80 H66 Z"))
    return button(SKY, SKY_DARK, icon)


def arrow(direction):
    # arrow pointing right; mirrored for left
    d = "M40 68 H82 V44 L122 80 L82 116 V92 H40 Z"
    icon = white_shape(d)
    if direction < 0:
        icon = f'<g transform="translate(160 0) scale(-1 1)">{icon}</g>'
    return icon


def btn_prev():
    return button(VIOLET, VIOLET_DARK, arrow(-1))


def btn_next():
    return button(VIOLET, VIOLET_DARK, arrow(1))


def btn_close():
    icon = outlined_path("M54 52 L106 104 M106 52 L54 104", 20)
    return button(CORAL, CORAL_DARK, icon)


def btn_deck():
    # a fan of three cards, the front one with a picture window, like the cards on the table
    cards = []
    for ang, fill in ((-18, SUN), (0, SKY), (18, WHITE)):
        cards.append(f'<g transform="translate(80 118) rotate({ang}) translate(-22 -74)">'
                     f'<rect x="0" y="0" width="44" height="62" rx="7" fill="{fill}" stroke="{NAVY}" '
                     f'stroke-width="6"/></g>')
    front = ('<g transform="translate(80 118) rotate(18) translate(-22 -74)">'
             f'<rect x="8" y="8" width="28" height="24" rx="4" fill="{CORAL}" stroke="{NAVY}" stroke-width="3"/>'
             f'<path d="M10 44 H34 M14 52 H30" stroke="{SAND}" stroke-width="4"/></g>')
    return button(VIOLET, VIOLET_DARK, "".join(cards) + front)


# The teams of a class game: each has a colour and a shape of its own (game/class_teams.cpp), so
# that a child who does not tell the colours apart tells the shapes.
TEAM_RED, TEAM_BLUE, TEAM_GREEN, TEAM_YELLOW = "#D32F2F", "#17408A", "#7CB342", "#FDD835"


def team_shape_path(kind, cx, cy, r):
    if kind == "circle":
        return (f"M{cx - r} {cy} A{r} {r} 0 1 0 {cx + r} {cy} "
                f"A{r} {r} 0 1 0 {cx - r} {cy} Z")
    if kind == "square":
        s = r * 0.88
        return f"M{cx - s} {cy - s} H{cx + s} V{cy + s} H{cx - s} Z"
    if kind == "triangle":
        return (f"M{cx} {cy - r * 1.05} L{cx + r * 1.1} {cy + r * 0.85} "
                f"L{cx - r * 1.1} {cy + r * 0.85} Z")
    points = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r * 1.12 if i % 2 == 0 else r * 0.5
        points.append(f"{cx + rr * math.cos(a):.1f} {cy + rr * math.sin(a):.1f}")
    return "M" + " L".join(points) + " Z"


def team_mark(kind):
    # white, to be tinted with the team's colour; the navy outline stays dark
    d = team_shape_path(kind, 32, 33, 24)
    return svg(64, 64, f'<path d="{d}" fill="{WHITE}" stroke="{NAVY}" stroke-width="5" '
                       'stroke-linejoin="round"/>')


def team_chip():
    # a white pill with a navy rim, tinted with the team's colour
    return svg(240, 56, f'<rect x="3" y="3" width="234" height="50" rx="25" fill="{WHITE}" '
                        f'stroke="{NAVY}" stroke-width="5"/>')


def btn_class():
    # the four teams' marks, two by two
    icon = ""
    for kind, fill, cx, cy in (("circle", TEAM_RED, 56, 58), ("square", TEAM_BLUE, 104, 58),
                               ("triangle", TEAM_GREEN, 56, 104), ("star", TEAM_YELLOW, 104, 104)):
        d = team_shape_path(kind, cx, cy, 17)
        icon += f'<path d="{d}" fill="{fill}" stroke="{NAVY}" stroke-width="5"/>'
    return button(SKY, SKY_DARK, icon)


# ---------------------------------------------------------------- panels

def panel(w, h, header_h, head, head_dark, deco):
    defs = f'<clipPath id="body"><rect x="10" y="6" width="{w - 20}" height="{h - 24}" rx="40"/></clipPath>'
    body = f"""
<rect x="10" y="18" width="{w - 20}" height="{h - 24}" rx="40" fill="{NAVY}" fill-opacity="0.3"/>
<rect x="10" y="6" width="{w - 20}" height="{h - 24}" rx="40" fill="{CREAM}"/>
<g clip-path="url(#body)">
  <rect x="0" y="0" width="{w}" height="{header_h}" fill="{head}"/>
  <path d="M0 {header_h - 14} Q{w / 4} {header_h + 4} {w / 2} {header_h - 14} T{w} {header_h - 14} V{header_h} H0 Z"
        fill="{head_dark}" fill-opacity="0.35"/>
  <line x1="0" y1="{header_h}" x2="{w}" y2="{header_h}" stroke="{NAVY}" stroke-width="6"/>
  {deco}
</g>
<rect x="34" y="{header_h + 24}" width="{w - 68}" height="{h - header_h - 66}" rx="24"
      fill="none" stroke="{SAND}" stroke-width="4" stroke-dasharray="3 14" stroke-linecap="round"/>
<rect x="10" y="6" width="{w - 20}" height="{h - 24}" rx="40" fill="none" stroke="{NAVY}"
      stroke-width="6"/>"""
    return svg(w, h, body, defs)


def star(cx, cy, r, fill, sw=3):
    pts = []
    for i in range(10):
        ang = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append(f"{cx + rr * math.cos(ang):.1f},{cy + rr * math.sin(ang):.1f}")
    return (f'<polygon points="{" ".join(pts)}" fill="{fill}" stroke="{NAVY}" '
            f'stroke-width="{sw}" stroke-linejoin="round"/>')


def panel_detail():
    deco = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{WHITE}" fill-opacity="0.22"/>'
                   for x, y, r in ((70, 40, 14), (110, 88, 8), (1030, 44, 12), (990, 90, 7)))
    return panel(1100, 760, 124, SKY, SKY_DARK, deco)


def panel_play_again():
    deco = (star(64, 60, 26, WHITE) + star(118, 96, 13, CREAM) +
            star(836, 60, 26, WHITE) + star(782, 96, 13, CREAM))
    return panel(900, 600, 140, SUN, SUN_DARK, deco)


def panel_deck():
    # small cards scattered on the header band's left end (its right end holds the close button)
    deco = ""
    for x, y, ang, col in ((70, 30, -14, CORAL), (116, 52, 10, SUN), (158, 30, -6, LEAF)):
        deco += (f'<g transform="translate({x} {y}) rotate({ang})">'
                 f'<rect x="-16" y="-22" width="32" height="44" rx="5" fill="{CREAM}" '
                 f'stroke="{NAVY}" stroke-width="3"/><rect x="-10" y="-16" width="20" height="16" '
                 f'rx="3" fill="{col}"/></g>')
    return panel(1160, 660, 96, SKY, SKY_DARK, deco)


def deck_row(chosen):
    w, h = 520, 112
    edge, width = (SUN_DARK, 8) if chosen else (SAND, 4)
    fill = IVORY if chosen else CREAM
    body = (f'<rect x="4" y="8" width="{w - 8}" height="{h - 10}" rx="22" fill="{NAVY}" fill-opacity="0.18"/>'
            f'<rect x="4" y="4" width="{w - 8}" height="{h - 10}" rx="22" fill="{fill}" stroke="{edge}" '
            f'stroke-width="{width}"/>')
    if chosen:
        # the chosen deck carries a green tick badge at its right end
        body += (f'<circle cx="{w - 40}" cy="{h / 2 - 2}" r="24" fill="{LEAF}" stroke="{NAVY}" stroke-width="5"/>'
                 f'<path d="M{w - 52} {h / 2 - 2} L{w - 43} {h / 2 + 8} L{w - 27} {h / 2 - 12}" fill="none" '
                 f'stroke="{WHITE}" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>')
    return svg(w, h, body)


def tick_box(ticked):
    fill = LEAF if ticked else WHITE
    body = f'<rect x="5" y="5" width="54" height="54" rx="12" fill="{fill}" stroke="{NAVY}" stroke-width="6"/>'
    if ticked:
        body += outlined_path("M18 33 L28 44 L47 20", 8).replace('stroke=', 'stroke-linecap="round" '
                                                                 'stroke-linejoin="round" stroke=')
    return svg(64, 64, body)


# ---------------------------------------------------------------- opener icons

def opener_open():
    bars = "".join(f'<rect x="18" y="{y}" width="92" height="18" rx="9" fill="{WHITE}"/>'
                   for y in (27, 55, 83))
    return svg(128, 128, bars)


def opener_close():
    return svg(128, 128, f'<path d="M30 30 L98 98 M98 30 L30 98" stroke="{WHITE}" '
                         f'stroke-width="20" stroke-linecap="round"/>')


def opener_back():
    return svg(128, 128, f'<path d="M104 64 H30 M62 30 L28 64 L62 98" fill="none" '
                         f'stroke="{WHITE}" stroke-width="20" stroke-linecap="round" '
                         f'stroke-linejoin="round"/>')


# ---------------------------------------------------------------- logo and title

def owl(cx, cy, s):
    """A friendly owl standing on a book, centred at cx, cy, scaled by s (1 = ~300 px tall)."""
    g = f'<g transform="translate({cx} {cy}) scale({s})" stroke="{NAVY}" stroke-width="8" stroke-linejoin="round" stroke-linecap="round">'
    g += f"""
<path d="M-120 120 Q-60 100 0 118 Q60 100 120 120 L120 150 Q60 130 0 148 Q-60 130 -120 150 Z" fill="{CORAL}"/>
<path d="M0 118 V148" fill="none"/>
<path d="M-92 112 Q-50 100 -8 112 M8 112 Q50 100 92 112" fill="none" stroke="{CREAM}" stroke-width="6"/>
<path d="M-86 -70 L-96 -140 L-40 -104 Q0 -116 40 -104 L96 -140 L86 -70 Q104 0 84 60 Q60 118 0 118 Q-60 118 -84 60 Q-104 0 -86 -70 Z" fill="{VIOLET}"/>
<path d="M-50 10 Q0 -10 50 10 Q62 70 0 108 Q-62 70 -50 10 Z" fill="{CREAM}" stroke-width="6"/>
<path d="M-28 38 l8 8 l8 -8 M12 38 l8 8 l8 -8 M-18 64 l8 8 l8 -8 M2 64 l8 8 l8 -8" fill="none" stroke="{VIOLET_DARK}" stroke-width="5"/>
<path d="M-88 -6 Q-120 40 -84 90 Q-66 60 -70 10 Z" fill="{VIOLET_DARK}"/>
<path d="M88 -6 Q120 40 84 90 Q66 60 70 10 Z" fill="{VIOLET_DARK}"/>
<circle cx="-40" cy="-52" r="38" fill="{WHITE}"/>
<circle cx="40" cy="-52" r="38" fill="{WHITE}"/>
<circle cx="-36" cy="-48" r="18" fill="{NAVY}" stroke="none"/>
<circle cx="36" cy="-48" r="18" fill="{NAVY}" stroke="none"/>
<circle cx="-30" cy="-55" r="6" fill="{WHITE}" stroke="none"/>
<circle cx="42" cy="-55" r="6" fill="{WHITE}" stroke="none"/>
<path d="M-12 -18 L12 -18 L0 4 Z" fill="{SUN}" stroke-width="6"/>
<path d="M-30 112 l-8 10 M-20 114 l0 10 M20 114 l0 10 M30 112 l8 10" fill="none" stroke="{SUN_DARK}" stroke-width="7"/>
</g>"""
    return g


def logo():
    w, h = 1024, 512
    body = f"""
<rect x="28" y="70" width="968" height="380" rx="190" fill="{NAVY}" fill-opacity="0.25"/>
<rect x="28" y="56" width="968" height="380" rx="190" fill="{CREAM}" stroke="{NAVY}"
      stroke-width="10"/>
<circle cx="228" cy="246" r="164" fill="{SKY}" stroke="{NAVY}" stroke-width="8"/>
<circle cx="112" cy="190" r="22" fill="{SUN}" stroke="{NAVY}" stroke-width="5"/>
<circle cx="122" cy="182" r="19" fill="{SKY}"/>
{star(352, 196, 13, WHITE, 3)}
{star(110, 262, 8, WHITE, 2)}
{star(346, 290, 8, WHITE, 2)}
{owl(228, 258, 0.95)}
<text x="690" y="296" text-anchor="middle" font-family="Andika" font-weight="bold"
      font-size="136" fill="{NAVY}">Halvorn</text>
<path d="M480 328 Q690 368 900 328" fill="none" stroke="{SUN}" stroke-width="14"
      stroke-linecap="round"/>
<path d="M510 350 Q690 382 870 350" fill="none" stroke="{CORAL}" stroke-width="8"
      stroke-linecap="round"/>"""
    return svg(w, h, body)


def title():
    w, h = 1400, 400
    cards = []
    colours = [CORAL, SKY, SUN, LEAF, VIOLET]
    for i, col in enumerate(colours):
        ang = (i - 2) * 16
        cards.append(
            f'<g transform="translate(700 340) rotate({ang}) translate(-70 -300)">'
            f'<rect x="0" y="0" width="140" height="196" rx="16" fill="{CREAM}" stroke="{NAVY}" stroke-width="6"/>'
            f'<rect x="12" y="12" width="116" height="100" rx="10" fill="{col}" stroke="{NAVY}" stroke-width="4"/>'
            f'<rect x="22" y="126" width="96" height="12" rx="6" fill="{SAND}"/>'
            f'<rect x="34" y="148" width="72" height="12" rx="6" fill="{SAND}"/></g>')
    txt = ('x="700" y="{y}" text-anchor="middle" font-family="Andika" font-weight="bold" '
           'font-size="150"')
    body = f"""
{''.join(cards)}
<text {txt.format(y=312)} fill="{NAVY}" stroke="{NAVY}" stroke-width="30"
      stroke-linejoin="round">Dějiny v kartách</text>
<text {txt.format(y=300)} fill="{NAVY}" stroke="{NAVY}" stroke-width="30"
      stroke-linejoin="round">Dějiny v kartách</text>
<text {txt.format(y=300)} fill="{SUN}" stroke="{CREAM}" stroke-width="8"
      stroke-linejoin="round">Dějiny v kartách</text>
<text {txt.format(y=300)} fill="{SUN}">Dějiny v kartách</text>
{star(120, 110, 30, SUN, 5)}
{star(1290, 96, 24, SKY, 5)}
{star(1200, 60, 14, CORAL, 4)}
{star(210, 56, 14, LEAF, 4)}"""
    return svg(w, h, body)


FILES = {
    "table.svg": table,
    "card_front.svg": card_front,
    "card_back.svg": card_back,
    "hand_area.svg": hand_area,
    "time_axis.svg": time_axis,
    "time_axis_bar.svg": time_axis_bar,
    "dot.svg": dot,
    "cursor.svg": cursor,
    "btn_play.svg": btn_play,
    "btn_back.svg": btn_back,
    "btn_play_again.svg": btn_play_again,
    "btn_info.svg": btn_info,
    "btn_prev.svg": btn_prev,
    "btn_next.svg": btn_next,
    "btn_close.svg": btn_close,
    "btn_deck.svg": btn_deck,
    "btn_class.svg": btn_class,
    "team_chip.svg": team_chip,
    "team_circle.svg": lambda: team_mark("circle"),
    "team_square.svg": lambda: team_mark("square"),
    "team_triangle.svg": lambda: team_mark("triangle"),
    "team_star.svg": lambda: team_mark("star"),
    "panel_detail.svg": panel_detail,
    "panel_play_again.svg": panel_play_again,
    "panel_deck.svg": panel_deck,
    "deck_row.svg": lambda: deck_row(False),
    "deck_row_chosen.svg": lambda: deck_row(True),
    "tick_off.svg": lambda: tick_box(False),
    "tick_on.svg": lambda: tick_box(True),
    "opener_open.svg": opener_open,
    "opener_close.svg": opener_close,
    "opener_back.svg": opener_back,
    "logo.svg": logo,
    "title.svg": title,
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets", "art")
    os.makedirs(out, exist_ok=True)
    for name, fn in FILES.items():
        with open(os.path.join(out, name), "w", encoding="utf-8") as f:
            f.write(fn())
    print(f"wrote {len(FILES)} files to {os.path.normpath(out)}")


if __name__ == "__main__":
    main()
