#!/usr/bin/env python3
"""Checks a card deck against the authoring rules.

The file is cut into fields exactly the way the game's loader does it:
every line is split at each comma; a piece that begins with a double quote
opens a quoted field that runs up to the first piece ending with a double
quote; the outer quotes are removed, backslash-n becomes a line feed and
doubled quotes become one.

Usage: deck_lint.py [--rules karty|ceske-zeme|teacher] [path/to/deck.csv]
Prints one line per problem and exits with 1 if there is any, else 0.

Every card of every deck is held to the same rules: five fields (a teacher's
deck may add a sixth, obrazek, naming a PNG or SVG picture beside the file),
a whole-number year that is not 0 (there is no year 0; years before the
common era are negative), a short name without digits or time words, an
explanation of two to four sentences that does not give its own year away,
a short source, no name or explanation twice.  On top of those, each deck
has rules for the deck as a whole:

  karty       assets/karty.csv, "Od roku 1900 po dnešek": years 1900..2025,
              at least 150 cards, at least 8 in every decade from the 1900s
              to the 2020s, 6..10 groups, none above a third of the deck.
  ceske-zeme  assets/ceske_zeme.csv, "České země do roku 1900": years
              1..1899, at least 150 cards, at least 5 in each of the 10th to
              12th centuries and 8 in each from the 13th to the 19th, 6..10
              groups, none above a third; and an
              explanation must not name its card's own century ("v 15.
              století", "patnáctého století").
  teacher     any other file: the card rules only.

Without --rules the file name chooses: karty.csv takes karty,
ceske_zeme.csv takes ceske-zeme, any other name teacher.  Without a path
the shipped assets/karty.csv is checked.
"""

import collections
import re
import sys
from pathlib import Path

MIN_GROUPS, MAX_GROUPS = 6, 10
MAX_NAME = 40
MAX_EXPLANATION = 400
MAX_RESOURCE = 120
MIN_SENTENCES, MAX_SENTENCES = 2, 4
FIELDS = 5
PICTURE_SUFFIXES = (".png", ".svg")


class Rules:
    """What a deck as a whole must satisfy, beyond the rules for each card."""

    def __init__(self, name, year_min=None, year_max=None, min_cards=1, spread=None,
                 spans=None, groups=None, pictures=False, century_leaks=False):
        self.name = name
        self.year_min, self.year_max = year_min, year_max
        self.min_cards = min_cards
        self.spread = spread              # "decade", "century" or None
        self.spans = spans or {}          # decade (1900, 1910, ...) or century (10, 11, ...) -> fewest cards
        self.groups = groups              # (fewest, most) groups, or None
        self.pictures = pictures          # a sixth column naming a picture is allowed
        self.century_leaks = century_leaks


RULES = {
    "karty": Rules("karty", 1900, 2025, 150, "decade", {d: 8 for d in range(1900, 2021, 10)},
                   (MIN_GROUPS, MAX_GROUPS)),
    # Few events of the 10th to 12th centuries have a year every encyclopedia agrees on, so
    # those centuries ask for fewer cards than the later ones.
    "ceske-zeme": Rules("ceske-zeme", 1, 1899, 150, "century",
                        {c: 5 if c <= 12 else 8 for c in range(10, 20)}, (MIN_GROUPS, MAX_GROUPS),
                        century_leaks=True),
    "teacher": Rules("teacher", pictures=True),
}


def rules_for(path):
    """The rule set a file's name chooses."""
    name = Path(path).name
    if name == "karty.csv":
        return RULES["karty"]
    if name == "ceske_zeme.csv":
        return RULES["ceske-zeme"]
    return RULES["teacher"]


def century_of(year):
    """The century a year of the common era belongs to: 1 to 100 is the 1st, 1401 to 1500 the 15th."""
    return (year - 1) // 100 + 1


# Czech ordinals of the centuries a deck of the Czech lands reaches, as stems
# ("patnáct" matches "patnáctého", "patnáctém", "patnácté").
CENTURY_STEMS = {
    1: "prvn", 2: "druh", 3: "třet", 4: "čtvrt", 5: "pát", 6: "šest", 7: "sedm", 8: "osm",
    9: "devát", 10: "desát", 11: "jedenáct", 12: "dvanáct", 13: "třináct", 14: "čtrnáct",
    15: "patnáct", 16: "šestnáct", 17: "sedmnáct", 18: "osmnáct", 19: "devatenáct",
}


def century_leaks(text, year):
    """The ways in which text names the century of its own card (empty when it does not)."""
    if year <= 0:
        return []
    c = century_of(year)
    lower = text.lower()
    leaks = []
    if re.search(rf"(?<!\d){c}\.\s*(stol|st\.)", lower):
        leaks.append(f"the century '{c}. století'")
    words = WORD_RE.findall(lower)
    stem = CENTURY_STEMS.get(c)
    for i, w in enumerate(words[:-1]):
        # the ordinal ("patnáctého století"), not the count ("patnáct století")
        if stem and words[i + 1].startswith("stol") and w.startswith(stem) and w != stem:
            leaks.append(f"the century {w!r} {words[i + 1]!r}")
    return leaks

# Words in a card name that would give the year away.
NAME_BANNED_WORDS = (
    "století", "stol", "léta", "letech", "desetiletí", "dekáda",
    "dekády", "tisíciletí", "milénium", "roku", "rok", "roce",
)
NAME_BANNED_STEMS = (
    "dvacát", "třicát", "čtyřicát", "padesát", "šedesát", "sedmdesát",
    "osmdesát", "devadesát", "devatenáct", "dvoutisíc",
)
# The detail screen shows a hand card's explanation and resource text, so neither may tell the
# year: not as a number, not as its last two digits ("Charta 77", "Expo 58"), not as the decade
# ("v 60. letech", "šedesátých let"), and not as a count of years back from today.
DECADE_STEMS = ("nult", "desát", "dvacát", "třicát", "čtyřicát", "padesát", "šedesát",
                "sedmdesát", "osmdesát", "devadesát")
YEAR_WORDS = ("let", "léta", "letech", "létech", "letům", "lety", "léty")
NUMBER_STEMS = ("jed", "dv", "tř", "čtyř", "pět", "šest", "sedm", "osm", "devět", "devít",
                "deset", "desít", "náct", "sto", "sta", "set", "tisíc", "půl")
YEAR_RE = re.compile(r"[+-]?[0-9]+")
WORD_RE = re.compile(r"\w+", re.UNICODE)


class ParseError(Exception):
    pass


def split_line(line):
    """Cut one line into fields by the loader's rules."""
    pieces = line.split(",")
    fields = []
    i = 0
    while i < len(pieces):
        piece = pieces[i]
        if piece.startswith('"'):
            j = i
            # the opening piece itself counts, so a lone '"' opens and closes
            while not pieces[j].endswith('"'):
                j += 1
                if j >= len(pieces):
                    raise ParseError("quoted field is not closed before the end of the line")
            text = ",".join(pieces[i:j + 1])[1:-1]
            fields.append(text.replace("\\n", "\n").replace('""', '"'))
            i = j + 1
        else:
            fields.append(piece.replace("\\n", "\n"))
            i += 1
    return fields


def count_sentences(text):
    """Rough count of sentences: a terminator followed by space and a capital.

    Initials and ordinals ("T. G. Masaryk", "28. října") are not sentence ends.
    """
    count = 0
    for m in re.finditer(r"[.!?…]+[“”\"]?(?=\s+[A-ZÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ„]|\s*$)", text):
        before = text[:m.start()]
        last = re.search(r"(\S+)$", before)
        word = last.group(1) if last else ""
        if m.group(0) == "." and re.fullmatch(r"[A-ZÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ]", word):
            continue  # an initial
        if m.group(0) == "." and word.isdigit() and m.end() < len(text.rstrip()):
            continue  # an ordinal such as a day of the month
        count += 1
    return count


def year_leaks(text, year):
    """The ways in which text gives away the year of its own card (empty when it does not)."""
    lower = text.lower()
    words = WORD_RE.findall(lower)
    year = abs(year)  # "753 př. n. l." gives -753 away as much as 753 does
    stem = DECADE_STEMS[year % 100 // 10]
    leaks = []
    # "60. léta" names a decade, "60 let" only sixty years
    for m in re.finditer(rf"(?<!\d){year % 100 // 10}0\.\s*(\w+)", lower):
        if m.group(1) in YEAR_WORDS:
            leaks.append(f"the decade {m.group(0)!r}")
    for i, w in enumerate(words):
        after = words[i + 1] if i + 1 < len(words) else ""
        if w == str(year):
            leaks.append(f"the year {year}")
        elif w == f"{year % 100:02d}":
            leaks.append(f"the year's last two digits {w!r}")
        elif after in YEAR_WORDS and w.startswith(stem) and w != stem:
            # the ordinal ("šedesátých let"), not the number ("šedesát let")
            leaks.append(f"the decade {w!r} {after!r}")
        if w == "před":
            for j in range(i + 1, min(i + 5, len(words))):
                if words[j] in ("lety", "rokem"):
                    between = words[i + 1:j]
                    if words[j] == "rokem" and not between or any(
                            b.isdigit() or b.startswith(NUMBER_STEMS) for b in between):
                        leaks.append("a count of years ago: " + " ".join(words[i:j + 1]))
                    break
    return leaks


def picture_problem(deck, name):
    """What is wrong with the picture a teacher's card names (None when nothing is)."""
    if name == "":
        return None  # no picture: the game draws the card's face itself
    if "/" in name or "\\" in name or name.startswith(".") or ":" in name:
        return f"picture {name!r} must be a file name beside the deck, not a path"
    if not name.lower().endswith(PICTURE_SUFFIXES):
        return f"picture {name!r} is neither a PNG nor an SVG"
    if not (Path(deck).parent / name).is_file():
        return f"picture {name!r} is not beside the deck"
    return None


def lint(path, rules=None):
    """Checks the deck at path; returns (problems, number of cards, cards per decade or century, per group)."""
    rules = rules or rules_for(path)
    problems = []
    spans = collections.Counter()
    groups = collections.Counter()

    def bad(where, msg):
        problems.append(f"{path}:{where}: {msg}")

    raw = Path(path).read_bytes()
    if raw.startswith(b"\xef\xbb\xbf"):
        raw = raw[3:]
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as e:
        bad(0, f"not valid UTF-8 ({e})")
        return problems, 0, spans, groups
    if "\r" in text:
        bad(0, "contains CR characters; lines must end with LF only")
    if not text.endswith("\n"):
        bad(0, "the last line does not end with LF")
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    if not lines:
        bad(0, "the file is empty")
        return problems, 0, spans, groups

    allowed = (FIELDS, FIELDS + 1) if rules.pictures else (FIELDS,)
    cards = []
    for lineno, line in enumerate(lines[1:], start=2):
        if line == "":
            bad(lineno, "empty line")
            continue
        try:
            fields = split_line(line)
        except ParseError as e:
            bad(lineno, str(e))
            continue
        if len(fields) not in allowed:
            bad(lineno, f"{len(fields)} fields instead of {' or '.join(map(str, allowed))}")
            continue
        for piece_field, raw_piece in zip(fields, _raw_fields(line)):
            if not raw_piece.startswith('"') and '"' in raw_piece:
                bad(lineno, f"double quote in an unquoted field: {raw_piece!r}")
        if len(fields) > FIELDS:
            problem = picture_problem(path, fields[FIELDS])
            if problem:
                bad(lineno, problem)
        cards.append((lineno, fields[:FIELDS]))

    names = collections.Counter()
    explanations = collections.Counter()
    for lineno, (name, year, group, expl, res) in cards:
        for label, value in (("name", name), ("year", year), ("group", group),
                             ("explanation", expl), ("resource", res)):
            if value.strip() == "":
                bad(lineno, f"empty {label}")
            elif value != value.strip():
                bad(lineno, f"white space around the {label}")
            if "\n" in value:
                bad(lineno, f"line break in the {label}")
        if not YEAR_RE.fullmatch(year):
            bad(lineno, f"year {year!r} is not a whole number")
        elif int(year) == 0:
            bad(lineno, "there is no year 0 (1 př. n. l. is -1, the next year is 1)")
        else:
            y = int(year)
            low = rules.year_min if rules.year_min is not None else y
            high = rules.year_max if rules.year_max is not None else y
            if not low <= y <= high:
                bad(lineno, f"year {y} outside {rules.year_min}..{rules.year_max}")
            elif rules.spread == "decade":
                spans[y // 10 * 10] += 1
            elif rules.spread == "century":
                spans[century_of(y)] += 1
        groups[group] += 1

        if len(name) > MAX_NAME:
            bad(lineno, f"name has {len(name)} characters (max {MAX_NAME}): {name}")
        if re.search(r"\d", name):
            bad(lineno, f"name contains a digit: {name}")
        lower = name.lower()
        words = WORD_RE.findall(lower)
        for w in words:
            if w in NAME_BANNED_WORDS or w.startswith(NAME_BANNED_STEMS):
                bad(lineno, f"name contains the time word {w!r}: {name}")
        if re.search(r"\bv\s+roce\b", lower):
            bad(lineno, f"name contains 'v roce': {name}")
        names[name] += 1

        if len(expl) > MAX_EXPLANATION:
            bad(lineno, f"explanation has {len(expl)} characters (max {MAX_EXPLANATION})")
        n = count_sentences(expl)
        if not MIN_SENTENCES <= n <= MAX_SENTENCES:
            bad(lineno, f"explanation has {n} sentences ({MIN_SENTENCES}..{MAX_SENTENCES} wanted)")
        explanations[expl] += 1
        if YEAR_RE.fullmatch(year) and int(year) != 0:
            for label, value in (("explanation", expl), ("resource", res)):
                for leak in year_leaks(value, int(year)):
                    bad(lineno, f"the {label} gives the year away with {leak}")
                if rules.century_leaks:
                    for leak in century_leaks(value, int(year)):
                        bad(lineno, f"the {label} gives the year away with {leak}")
        if len(res) > MAX_RESOURCE:
            bad(lineno, f"resource has {len(res)} characters (max {MAX_RESOURCE})")

    for name, k in names.items():
        if k > 1:
            bad(0, f"name used {k} times: {name}")
    for expl, k in explanations.items():
        if k > 1:
            bad(0, f"explanation used {k} times: {expl[:60]}...")

    total = len(cards)
    if total < rules.min_cards:
        bad(0, f"only {total} cards (at least {rules.min_cards})")
    for span, fewest in rules.spans.items():
        if spans[span] < fewest:
            what = f"decade {span}s" if rules.spread == "decade" else f"century {span}."
            bad(0, f"{what} has {spans[span]} cards (at least {fewest})")
    if rules.groups:
        fewest, most = rules.groups
        if not fewest <= len(groups) <= most:
            bad(0, f"{len(groups)} groups ({fewest}..{most} wanted)")
        for g, k in groups.items():
            if total and k * 3 > total:
                bad(0, f"group {g!r} has {k} of {total} cards (more than a third)")
    return problems, total, spans, groups


def _raw_fields(line):
    """The raw text of each field as it stands in the line (quotes kept)."""
    pieces = line.split(",")
    out = []
    i = 0
    while i < len(pieces):
        if pieces[i].startswith('"'):
            j = i
            while not pieces[j].endswith('"'):
                j += 1
            out.append(",".join(pieces[i:j + 1]))
            i = j + 1
        else:
            out.append(pieces[i])
            i += 1
    return out


def main(argv):
    args = argv[1:]
    rules = None
    if args[:1] == ["--rules"]:
        if len(args) < 2 or args[1] not in RULES:
            print(f"deck_lint: --rules takes one of {', '.join(RULES)}", file=sys.stderr)
            return 2
        rules = RULES[args[1]]
        args = args[2:]
    if len(args) > 1 or (args and args[0].startswith("-")):
        print(__doc__, file=sys.stderr)
        return 2
    default = Path(__file__).resolve().parent.parent / "assets" / "karty.csv"
    path = args[0] if args else str(default)
    rules = rules or rules_for(path)
    try:
        problems, total, spans, groups = lint(path, rules)
    except OSError as e:
        print(f"{path}: cannot read: {e}", file=sys.stderr)
        return 1
    for p in problems:
        print(p)
    print(f"{total} cards (rules: {rules.name})")
    if rules.spread == "decade":
        print("per decade: " + ", ".join(f"{d}s={spans[d]}" for d in sorted(spans)))
    elif rules.spread == "century":
        print("per century: " + ", ".join(f"{c}.={spans[c]}" for c in sorted(spans)))
    print("per group: " + ", ".join(f"{g}={k}" for g, k in sorted(groups.items())))
    if problems:
        print(f"{len(problems)} problem(s)")
        return 1
    print("OK")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
