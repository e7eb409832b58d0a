#!/usr/bin/env python3
"""Checks the card deck (assets/karty.csv) against the authoring rules.

The file is cut into fields exactly the way the game's loader does it:
every line is split at each comma; a piece that begins with a double quote
opens a quoted field that runs up to the first piece ending with a double
quote; the outer quotes are removed, backslash-n becomes a line feed and
doubled quotes become one.

Usage: deck_lint.py [path/to/karty.csv]
Prints one line per problem and exits with 1 if there is any, else 0.
"""

import collections
import re
import sys
from pathlib import Path

MIN_CARDS = 150
YEAR_MIN, YEAR_MAX = 1900, 2025
MIN_PER_DECADE = 8
MIN_GROUPS, MAX_GROUPS = 6, 10
MAX_NAME = 40
MAX_EXPLANATION = 400
MAX_RESOURCE = 120
MIN_SENTENCES, MAX_SENTENCES = 2, 4
FIELDS = 5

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


def lint(path):
    problems = []

    def bad(where, msg):
        problems.append(f"{path}:{where}: {msg}")

    raw = Path(path).read_bytes()
    if raw.startswith(b"\xef\xbb\xbf"):
        raw = raw[3:]
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as e:
        bad(0, f"not valid UTF-8 ({e})")
        return problems
    if "\r" in text:
        bad(0, "contains CR characters; lines must end with LF only")
    if not text.endswith("\n"):
        bad(0, "the last line does not end with LF")
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    if not lines:
        bad(0, "the file is empty")
        return problems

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
        if len(fields) != FIELDS:
            bad(lineno, f"{len(fields)} fields instead of {FIELDS}")
            continue
        for piece_field, raw_piece in zip(fields, _raw_fields(line)):
            if not raw_piece.startswith('"') and '"' in raw_piece:
                bad(lineno, f"double quote in an unquoted field: {raw_piece!r}")
        cards.append((lineno, fields))

    names = collections.Counter()
    explanations = collections.Counter()
    decades = collections.Counter()
    groups = collections.Counter()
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
        else:
            y = int(year)
            if not YEAR_MIN <= y <= YEAR_MAX:
                bad(lineno, f"year {y} outside {YEAR_MIN}..{YEAR_MAX}")
            else:
                decades[y // 10 * 10] += 1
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
        if YEAR_RE.fullmatch(year):
            for label, value in (("explanation", expl), ("resource", res)):
                for leak in year_leaks(value, int(year)):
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
    if total < MIN_CARDS:
        bad(0, f"only {total} cards (at least {MIN_CARDS})")
    for d in range(1900, 2021, 10):
        if decades[d] < MIN_PER_DECADE:
            bad(0, f"decade {d}s has {decades[d]} cards (at least {MIN_PER_DECADE})")
    if not MIN_GROUPS <= len(groups) <= MAX_GROUPS:
        bad(0, f"{len(groups)} groups ({MIN_GROUPS}..{MAX_GROUPS} wanted)")
    for g, k in groups.items():
        if total and k * 3 > total:
            bad(0, f"group {g!r} has {k} of {total} cards (more than a third)")
    return problems, total, decades, groups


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
    default = Path(__file__).resolve().parent.parent / "assets" / "karty.csv"
    path = argv[1] if len(argv) > 1 else str(default)
    try:
        result = lint(path)
    except OSError as e:
        print(f"{path}: cannot read: {e}", file=sys.stderr)
        return 1
    if isinstance(result, list):
        problems, total, decades, groups = result, 0, {}, {}
    else:
        problems, total, decades, groups = result
    for p in problems:
        print(p)
    print(f"{total} cards")
    print("per decade: " + ", ".join(f"{d}s={decades[d]}" for d in sorted(decades)))
    print("per group: " + ", ".join(f"{g}={k}" for g, k in sorted(groups.items())))
    if problems:
        print(f"{len(problems)} problem(s)")
        return 1
    print("OK")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
