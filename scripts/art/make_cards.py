#!/usr/bin/env python3
"""Generates the card pictures of the shipped decks, one SVG per card.

Usage: make_cards.py [DECK.csv [OUTDIR]]
       (defaults: both shipped decks, assets/karty.csv into assets/art/cards and
       assets/ceske_zeme.csv into assets/art/cards_cz, next to this script's repo)
       make_cards.py --deck karty|ceske-zeme DECK.csv [OUTDIR]
       make_cards.py --check [the same arguments]

A picture is 256x256: the group's background (its own colour and pattern, so a
player learns the groups by sight) with a motif from motifs.py in front.  The
motif, its variant and its colours are chosen per card:

- assets/karty.csv ("Od roku 1900 po dnešek"): CARDS below, indexed by card
  number (the data row of the deck); pictures card_NNN.svg in assets/art/cards.
- assets/ceske_zeme.csv ("České země do roku 1900"): CARDS_CZ in cards_cz.py,
  keyed by card name, so the deck's order may change; its backgrounds are
  GROUPS_CZ there.  The picture of the card on data row NNN (from 000) is
  card_NNN.svg in assets/art/cards_cz.

Which table a DECK.csv given on the command line uses follows from its file
name: one called ceske_zeme*.csv takes CARDS_CZ, any other CARDS; --deck
names the table outright.  The deck
fixes only the number of cards, their names and each card's group; pictures
never contain letters or digits (they would give the years away).

With --check nothing is written: the run only says which pictures in the
folders differ from what the decks would draw now, and exits with 1 if any
do (a deck edited without its pictures redrawn).

The generator refuses to write anything when the deck and its table disagree
(CARDS of another length; a card of the second deck without an entry in
CARDS_CZ, or an entry for no card), when a group has no background, when two
cards would get the same picture (or the same drawing on different
backgrounds) or when a picture holds text.  In the default
run a second deck that has not been put together yet (no assets/ceske_zeme.csv)
is skipped with a note.
"""
import hashlib
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
sys.path.insert(0, str(HERE.parent))

from deck_lint import split_line  # noqa: E402  the loader's own field rules
from motifs import MOTIFS  # noqa: E402
from palette import (CORAL, CORAL_DARK, SUN, SKY, LEAF, VIOLET, WHITE, CREAM,  # noqa: E402
                     NAVY_SOFT)
import motifs as M  # noqa: E402
import cards_cz  # noqa: E402  registers the motifs of the second deck too

SIZE = 256


# ----------------------------------------------------------------------
# group backgrounds
# ----------------------------------------------------------------------

def _stripes(col):
    return "".join(f'<path d="M{x} 0 L{x - 256} 256" stroke="{col}" stroke-width="14"/>' for x in range(0, 520, 44))


def _rings(col):
    return ("".join(f'<ellipse cx="128" cy="128" rx="{r}" ry="{r * 0.55:.0f}" fill="none" stroke="{col}" stroke-width="5"/>'
                    for r in (60, 120, 180)) +
            "".join(f'<ellipse cx="128" cy="128" rx="{r}" ry="180" fill="none" stroke="{col}" stroke-width="5"/>'
                    for r in (40, 110)))


def _field(col):
    return (f'<path d="M128 0 V256" stroke="{col}" stroke-width="6"/>'
            f'<circle cx="128" cy="128" r="70" fill="none" stroke="{col}" stroke-width="6"/>'
            f'<rect x="-4" y="70" width="50" height="116" fill="none" stroke="{col}" stroke-width="6"/>'
            f'<rect x="210" y="70" width="50" height="116" fill="none" stroke="{col}" stroke-width="6"/>')


def _stars(col):
    pts = [(22, 24), (92, 14), (170, 30), (236, 18), (48, 90), (212, 92), (20, 170), (236, 166),
           (60, 236), (128, 244), (200, 234), (140, 80)]
    return "".join(M.star(x, y, 9, col, 0) for x, y in pts)


def _grid(col):
    return ("".join(f'<path d="M{x} 0 V256" stroke="{col}" stroke-width="3"/>' for x in range(16, 256, 32)) +
            "".join(f'<path d="M0 {y} H256" stroke="{col}" stroke-width="3"/>' for y in range(16, 256, 32)))


def _dots(col):
    return "".join(f'<circle cx="{x + (16 if (y // 36) % 2 else 0)}" cy="{y}" r="6" fill="{col}"/>'
                   for y in range(14, 262, 36) for x in range(14, 270, 36))


def _chevrons(col):
    return "".join(f'<path d="M-10 {y} L128 {y - 40} L266 {y}" fill="none" stroke="{col}" stroke-width="10"/>'
                   for y in range(30, 330, 46))


def _zigzag(col):
    return "".join('<path d="M0 {y} '.format(y=y) + " ".join(f'L{x} {y + (14 if (x // 32) % 2 else -14)}' for x in range(32, 290, 32)) +
                   f'" fill="none" stroke="{col}" stroke-width="7" stroke-linejoin="round"/>' for y in range(24, 280, 52))


# group -> (background colour, pattern colour, pattern)
GROUPS = {
    "Politika": ("#FFC9BF", "#FFB2A6", _stripes),
    "Svět": ("#BFE7F8", "#A5DCF3", _rings),
    "Sport": ("#CFEDB8", "#BCE39F", _field),
    "Kultura": ("#DCCEF5", "#CBB8EE", _stars),
    "Věda a technika": ("#FFE7A6", "#FFDC85", _grid),
    "Každodenní život": ("#FFD7E5", "#FFC2D6", _dots),
    "Války a odboj": ("#D7DDBE", "#C8D0A8", _chevrons),
    "Katastrofy": ("#FFD3AD", "#FFC18E", _zigzag),
}


def background(group, groups=None):
    bg, pat, fn = (groups or GROUPS)[group]
    return (f'<rect width="{SIZE}" height="{SIZE}" fill="{bg}"/>{fn(pat)}'
            f'<circle cx="128" cy="128" r="112" fill="{WHITE}" fill-opacity="0.28"/>')


# ----------------------------------------------------------------------
# the cards, by card number: (motif, variant, colours or None for the motif's own)
# ----------------------------------------------------------------------

GREY, SILVER, GOLD, OLIVE = M.GREY, M.SILVER, M.GOLD, M.OLIVE
BROWN, NIGHT, SEA, BLACK = M.BROWN, M.NIGHT, M.SEA, M.BLACK

CARDS = [
    ("discus", 1, None),                                  # 0 first Czech athletes at the Games
    ("moon_lake", 0, None),                               # 1 Rusalka
    ("biplane", 0, None),                                 # 2 Wright brothers
    ("flask", 1, (SKY, LEAF, SUN)),                       # 3 Marie Curie's first Nobel prize
    ("stage", 0, None),                                   # 4 Jenůfa
    ("dove", 1, None),                                    # 5 Suttner's peace prize
    ("clock", 0, (VIOLET, CREAM, CORAL)),                 # 6 relativity
    ("car", 0, (LEAF, SKY, SUN)),                         # 7 first car from Mladá Boleslav
    ("ballot", 0, None),                                  # 8 vote for men
    ("campfire", 0, None),                                # 9 scouting
    ("car", 3, (NIGHT, SKY, SUN)),                        # 10 Ford T
    ("meteor", 0, None),                                  # 11 Tunguska
    ("biplane", 3, (SKY, WHITE, BROWN)),                  # 12 across the Channel
    ("biplane", 4, (SUN, CORAL, BROWN)),                  # 13 Kašpar's flight
    ("polar", 0, None),                                   # 14 Amundsen at the South Pole
    ("iceberg", 0, None),                                 # 15 Titanic
    ("dome_building", 0, None),                           # 16 Municipal House
    ("helmet", 0, None),                                  # 17 First World War begins
    ("canal", 0, None),                                   # 18 Panama Canal
    ("monument", 0, None),                                # 19 Hus memorial
    ("crown", 1, None),                                   # 20 death of the emperor
    ("helmet", 3, (OLIVE, BROWN, GREY)),                  # 21 Zborov
    ("crowd", 0, (M.RED, CORAL, SUN)),                    # 22 October Revolution
    ("flag", 0, None),                                    # 23 Czechoslovakia
    ("dove", 0, (WHITE, LEAF, SUN)),                      # 24 end of the First World War
    ("telescope", 0, (SKY, SUN, CORAL)),                  # 25 Štefánik
    ("scroll", 0, None),                                  # 26 Versailles
    ("robot", 0, None),                                   # 27 R.U.R.
    ("scroll", 1, (CREAM, SKY, CORAL)),                   # 28 first constitution
    ("pyramid", 0, None),                                 # 29 Tutankhamun
    ("radio", 0, None),                                   # 30 radio broadcasting
    ("rope_climb", 0, None),                              # 31 Šupčík
    ("puppet", 0, None),                                  # 32 Hurvínek
    ("tv", 0, None),                                      # 33 first television
    ("airplane", 1, (SILVER, SKY, SKY)),                  # 34 Lindbergh
    ("petri", 0, None),                                   # 35 penicillin
    ("steamboat", 0, None),                               # 36 Steamboat Willie
    ("chart_down", 0, None),                              # 37 Wall Street crash
    ("cathedral", 0, None),                               # 38 St Vitus Cathedral
    ("telescope", 1, None),                               # 39 Pluto
    ("trophy", 0, None),                                  # 40 first football World Cup
    ("shoe_factory", 0, None),                            # 41 Baťa
    ("lectern", 0, (GREY, CORAL, GREY)),                  # 42 Hitler chancellor
    ("football", 0, None),                                # 43 football silver from Italy
    ("castle", 0, None),                                  # 44 Beneš president
    ("runner", 0, None),                                  # 45 Jesse Owens
    ("newt", 0, None),                                    # 46 War with the Newts
    ("person_bust", 1, (GREY, CORAL, M.SKIN)),             # 47 death of Masaryk
    ("handshake", 0, (GREY, CORAL, M.SKIN)),              # 48 Munich
    ("comic_arrows", 0, None),                            # 49 Rychlé šípy
    ("tank", 0, None),                                    # 50 protectorate
    ("flag", 110, (SUN, OLIVE, CORAL)),                   # 51 Second World War begins
    ("keys", 0, (GREY, SILVER, CORAL)),                   # 52 universities closed
    ("fighter_plane", 0, None),                           # 53 Battle of Britain
    ("warship", 0, None),                                 # 54 Pearl Harbor
    ("parachute", 0, (WHITE, OLIVE, SKY)),                # 55 Heydrich
    ("rose", 0, None),                                    # 56 Lidice
    ("flag", 109, (SUN, LEAF, CORAL)),                    # 57 Slovak uprising
    ("landing_boat", 0, None),                            # 58 Normandy
    ("dove", 1, (WHITE, VIOLET, CORAL)),                  # 59 end of the Second World War
    ("mushroom_cloud", 0, None),                          # 60 Hiroshima
    ("flag", 3, None),                                    # 61 United Nations
    ("transistor", 0, None),                              # 62 transistor
    ("hockey", 0, None),                                  # 63 hockey world champions
    ("crowd", 1, (CORAL, M.RED, SUN)),                    # 64 communist coup
    ("olympic_rings", 1, None),                           # 65 Zátopek's first gold
    ("flag", 4, None),                                    # 66 NATO
    ("scales", 0, None),                                  # 67 Milada Horáková
    ("medals_three", 0, None),                            # 68 Zátopek's three golds
    ("mountain", 0, None),                                # 69 Everest
    ("dna", 0, None),                                     # 70 DNA
    ("coins", 0, None),                                   # 71 currency reform
    ("stadium", 0, None),                                 # 72 Spartakiad
    ("flag", 16, None),                                   # 73 Hungarian uprising
    ("sputnik", 0, None),                                 # 74 Sputnik
    ("mole", 0, None),                                    # 75 first film about the little mole
    ("expo_pavilion", 0, None),                           # 76 Brussels
    ("microscope", 1, None),                              # 77 Heyrovský
    ("shield", 0, (M.RED, SKY, SUN)),                     # 78 ČSSR
    ("rocket", 0, None),                                  # 79 Gagarin
    ("wall", 2, None),                                    # 80 Berlin Wall built
    ("contact_lens", 0, None),                            # 81 contact lenses
    ("football", 1, None),                                # 82 football silver from Chile
    ("flag", 202, None),                                  # 83 Kennedy
    ("gymnast", 0, None),                                 # 84 Čáslavská
    ("night_hat", 0, None),                               # 85 bedtime cartoon
    ("statuette", 0, None),                               # 86 Oscar for The Shop on Main Street
    ("heart_pulse", 1, None),                             # 87 heart transplant
    ("tank", 2, (OLIVE, M.OLIVE_DARK, CORAL)),            # 88 Prague Spring and occupation
    ("candle", 0, (CREAM, SUN, M.RED)),                   # 89 Jan Palach
    ("hockey_goal", 0, None),                             # 90 hockey wins over the Soviets
    ("lunar_module", 1, None),                            # 91 Moon landing
    ("capsule", 0, None),                                 # 92 Apollo 13
    ("skate", 0, None),                                   # 93 hockey ends the Soviet run
    ("bridge", 0, None),                                  # 94 Nusle bridge
    ("nuts_three", 0, None),                              # 95 Three Wishes for Cinderella
    ("brick_phone", 0, None),                             # 96 first mobile call
    ("train", 1, (SKY, NAVY_SOFT, SUN)),                  # 97 Prague metro
    ("tennis", 0, None),                                  # 98 Navrátilová
    ("football_goal", 0, None),                           # 99 Panenka
    ("scroll", 2, (WHITE, CORAL, SUN)),                   # 100 the dissidents' charter
    ("space_station", 0, None),                           # 101 Remek
    ("mitre", 0, None),                                   # 102 Pope John Paul II
    ("walkman", 0, None),                                 # 103 Walkman
    ("football", 2, None),                                # 104 Olympic football gold
    ("shuttle", 0, None),                                 # 105 Space Shuttle
    ("compact_disc", 0, None),                            # 106 CD
    ("theatre", 0, None),                                 # 107 National Theatre reopened
    ("blocks_fall", 0, None),                             # 108 Tetris
    ("book", 0, None),                                    # 109 Seifert's Nobel prize
    ("notes_piano", 0, None),                             # 110 Amadeus
    ("power_plant", 1, None),                             # 111 Chernobyl
    ("candle", 2, (CREAM, SUN, CORAL)),                   # 112 candle demonstration
    ("keys", 1, None),                                    # 113 Velvet Revolution
    ("wall", 1, None),                                    # 114 fall of the Berlin Wall
    ("ballot", 1, (LEAF, WHITE, CORAL)),                  # 115 first free elections
    ("train", 0, (OLIVE, NAVY_SOFT, SUN)),                # 116 Soviet troops leave
    ("flag", 306, (SUN, LEAF, "#BFE7F8")),                # 117 break-up of the Soviet Union
    ("trophy", 1, None),                                  # 118 Jágr's Stanley Cup
    ("computer", 0, None),                                # 119 internet
    ("burger", 0, None),                                  # 120 first McDonald's
    ("flag", 100, (SUN, LEAF, CORAL)),                    # 121 Czech Republic
    ("football", 3, None),                                # 122 football silver from England
    ("film_reel", 0, None),                               # 123 Kolya
    ("book", 1, (VIOLET, WHITE, SUN)),                    # 124 Harry Potter
    ("flood", 0, None),                                   # 125 Moravian floods
    ("hockey", 2, None),                                  # 126 Nagano gold
    ("tennis", 1, None),                                  # 127 Novotná at Wimbledon
    ("flags_two", 4, None),                               # 128 Czechia joins NATO
    ("javelin", 0, None),                                 # 129 Železný's third gold
    ("globe", 1, (SKY, WHITE, BROWN)),                    # 130 Wikipedia
    ("towers_light", 0, None),                            # 131 attacks in the USA
    ("coins", 1, None),                                   # 132 euro in wallets
    ("flood", 1, None),                                   # 133 Prague flood
    ("flags_two", 1, None),                               # 134 Czechia joins the EU
    ("like_thumb", 0, None),                              # 135 Facebook
    ("wave", 0, None),                                    # 136 tsunami
    ("laptop", 2, (CORAL, NAVY_SOFT, M.RED)),             # 137 YouTube
    ("ski", 0, None),                                     # 138 Neumannová
    ("planets", 0, None),                                 # 139 Pluto is no longer a planet
    ("smartphone", 0, (BLACK, SKY, SUN)),                 # 140 first iPhone
    ("barrier_open", 0, None),                            # 141 Schengen
    ("accelerator", 0, None),                             # 142 CERN
    ("javelin", 5, (CORAL, SKY, LEAF)),                   # 143 Špotáková
    ("hockey", 1, (BROWN, SKY, SUN)),                     # 144 hockey champions in Germany
    ("radiation", 1, None),                               # 145 Fukushima
    ("tennis", 2, None),                                  # 146 Kvitová at Wimbledon
    ("heart_pulse", 0, (M.RED, WHITE, SKY)),              # 147 death of Václav Havel
    ("rover", 0, None),                                   # 148 Curiosity
    ("trophy", 2, None),                                  # 149 Davis Cup
    ("ballot", 0, (VIOLET, WHITE, SUN)),                  # 150 first direct presidential vote
    ("comet", 0, None),                                   # 151 landing on a comet
    ("globe", 0, (SKY, LEAF, BROWN)),                     # 152 Paris climate agreement
    ("flags_two", 1701, None),                            # 153 Brexit
    ("no_smoking", 0, None),                              # 154 smoking ban
    ("ski", 1, None),                                     # 155 Ledecká's two golds
    ("cathedral", 1, None),                               # 156 Notre-Dame fire
    ("black_hole", 0, None),                              # 157 black hole picture
    ("virus", 1, None),                                   # 158 covid and closed schools
    ("rover", 1, (SILVER, CORAL_DARK, SKY)),              # 159 Perseverance
    ("tornado", 0, None),                                 # 160 South Moravian tornado
    ("webb", 0, None),                                    # 161 Webb telescope
    ("flag", 7, None),                                    # 162 invasion of Ukraine
    ("crown", 0, (GOLD, SKY, CORAL)),                     # 163 death of the Queen
    ("chat_bubbles", 0, None),                            # 164 ChatGPT
    ("lectern", 1, None),                                 # 165 Petr Pavel president
    ("lunar_module", 0, (SILVER, GOLD, SKY)),             # 166 Indian probe near the Moon's south pole
    ("hockey_goal", 1, (CORAL, WHITE, SKY)),              # 167 hockey gold at home
    ("flood", 2, (SEA, LEAF, GREY)),                      # 168 floods in northern Moravia
    ("mitre", 1, None),                                   # 169 Pope Leo XIV
]


def read_cards(deck):
    """The (name, group) of every card, by card number, cut by the loader's field rules."""
    raw = Path(deck).read_bytes()
    if raw.startswith(b"\xef\xbb\xbf"):
        raw = raw[3:]
    lines = raw.decode("utf-8").splitlines()
    cards = []
    for n, line in enumerate(lines[1:], start=2):
        fields = split_line(line)
        if len(fields) < 5:
            sys.exit(f"make_cards: {deck}:{n}: {len(fields)} fields, a card needs 5")
        cards.append((fields[0], fields[2]))
    return cards


def read_groups(deck):
    """The group of every card, by card number, cut by the loader's field rules."""
    return [group for _, group in read_cards(deck)]


def picture(group, motif, variant, colours, groups=None):
    fn, default = MOTIFS[motif]
    body = fn(*(colours or default), variant)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" viewBox="0 0 {SIZE} {SIZE}">'
            f'<clipPath id="frame"><rect width="{SIZE}" height="{SIZE}"/></clipPath>'
            f'<g clip-path="url(#frame)">{background(group, groups)}{body}</g></svg>\n')


def plan_by_index(deck):
    """(label, group, entry) per card of the shipped deck, from CARDS by card number."""
    groups = read_groups(deck)
    if len(groups) != len(CARDS):
        sys.exit(f"make_cards: the deck has {len(groups)} cards but CARDS describes {len(CARDS)}")
    return [(f"card {i}", g, e) for i, (g, e) in enumerate(zip(groups, CARDS))]


def plan_by_name(deck):
    """(label, group, entry) per card of the second deck, from CARDS_CZ by card name."""
    cards = read_cards(deck)
    table = cards_cz.CARDS_CZ
    seen = {}
    problems = []
    for i, (name, _) in enumerate(cards):
        if name in seen:
            problems.append(f"cards {seen[name]} and {i} have the same name {name!r}")
        seen.setdefault(name, i)
        if name not in table:
            problems.append(f"card {i} {name!r} has no entry in CARDS_CZ (scripts/art/cards_cz.py)")
    for name in table:
        if name not in seen:
            problems.append(f"CARDS_CZ has an entry for {name!r}, which is no card of {deck}")
    if problems:
        sys.exit("make_cards: " + "\nmake_cards: ".join(problems))
    return [(f"card {i} {name!r}", g, table[name]) for i, (name, g) in enumerate(cards)]


def build(deck, out, by_name, check=False):
    plan = plan_by_name(deck) if by_name else plan_by_index(deck)
    groups = cards_cz.GROUPS_CZ if by_name else GROUPS
    unknown = sorted({g for _, g, _ in plan} - set(groups))
    if unknown:
        sys.exit(f"make_cards: no background for the group(s) {', '.join(unknown)}")
    svgs, seen, drawn = [], {}, {}
    for label, group, (motif, variant, colours) in plan:
        if motif not in MOTIFS:
            sys.exit(f"make_cards: {label}: unknown motif {motif!r}")
        # the same drawing on two group backgrounds is still the same picture to a player
        fn, default = MOTIFS[motif]
        drawing = hashlib.sha1(fn(*(colours or default), variant).encode()).hexdigest()
        if drawing in drawn:
            sys.exit(f"make_cards: {drawn[drawing]} and {label} would get the same drawing "
                     f"({motif!r}, variant {variant})")
        drawn[drawing] = label
        svg = picture(group, motif, variant, colours, groups if by_name else None)
        if "<text" in svg:
            sys.exit(f"make_cards: {label}: pictures must not hold text")
        digest = hashlib.sha1(svg.encode()).hexdigest()
        if digest in seen:
            sys.exit(f"make_cards: {seen[digest]} and {label} would get the same picture")
        seen[digest] = label
        svgs.append(svg)
    if check:
        wanted = {f"card_{i:03d}.svg": svg for i, svg in enumerate(svgs)}
        present = {p.name for p in out.glob("card_*.svg")}
        stale = sorted(n for n, svg in wanted.items()
                       if n not in present or (out / n).read_text(encoding="utf-8") != svg)
        extra = sorted(present - set(wanted))
        for n in stale:
            print(f"make_cards: {out / n} is not what {deck} draws now")
        for n in extra:
            print(f"make_cards: {out / n} belongs to no card of {deck}")
        if not stale and not extra:
            print(f"make_cards: the {len(svgs)} pictures in {out} are up to date")
        return not stale and not extra
    out.mkdir(parents=True, exist_ok=True)
    for old in out.glob("card_*.svg"):
        old.unlink()
    for i, svg in enumerate(svgs):
        (out / f"card_{i:03d}.svg").write_text(svg, encoding="utf-8")
    print(f"make_cards: wrote {len(svgs)} pictures to {out}")
    return True


def main(argv):
    repo = HERE.parent.parent
    args = argv[1:]
    check = args[:1] == ["--check"]
    if check:
        args = args[1:]
    chosen = None
    if args[:1] == ["--deck"]:
        if len(args) < 3 or args[1] not in ("karty", "ceske-zeme"):
            sys.exit("make_cards: --deck takes karty or ceske-zeme and then the deck's file")
        chosen = args[1] == "ceske-zeme"
        args = args[2:]
    argv = [argv[0]] + args
    if len(argv) > 1:
        deck = Path(argv[1])
        by_name = deck.name.startswith("ceske_zeme") if chosen is None else chosen
        default_out = "cards_cz" if by_name else "cards"
        out = Path(argv[2]) if len(argv) > 2 else repo / "assets" / "art" / default_out
        return 0 if build(deck, out, by_name, check) else 1
    ok = build(repo / "assets" / "karty.csv", repo / "assets" / "art" / "cards", False, check)
    second = repo / "assets" / "ceske_zeme.csv"
    if second.exists():
        ok = build(second, repo / "assets" / "art" / "cards_cz", True, check) and ok
    else:
        print(f"make_cards: {second} is not there; its pictures were left as they are")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
