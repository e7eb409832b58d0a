#!/usr/bin/env bash
# Draws every card picture with its number and name into one contact-sheet PNG, for
# looking over the whole deck at once (do pictures read at a glance, are cards of one
# group told apart, does anything look muddled).
#
# Usage: scripts/contact_sheet.sh [OUT.png]
#   OUT.png   where to write the sheet (default: card_contact_sheet.png in the current folder)
#
# Environment:
#   CELL=160        size of one picture on the sheet, in pixels
#   COLUMNS=10      pictures per row
#   REGENERATE=1    run scripts/art/make_cards.py first (rewrites assets/art/cards/*.svg)
#
# The pictures are rendered from assets/art/cards/card_NNN.svg with rsvg-convert into a
# temporary folder, so the sheet always shows the sources as they stand; the captions come
# from assets/karty.csv, cut by the game loader's field rules.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")
out=${1:-card_contact_sheet.png}
cell=${CELL:-160}
columns=${COLUMNS:-10}

for tool in rsvg-convert python3; do
    command -v "$tool" >/dev/null 2>&1 || { echo "contact_sheet: $tool not found" >&2; exit 1; }
done
if [ "${REGENERATE:-0}" = 1 ]; then
    python3 "$here/art/make_cards.py"
fi

cards="$repo/assets/art/cards"
count=$(find "$cards" -maxdepth 1 -name 'card_*.svg' 2>/dev/null | wc -l)
if [ "$count" -eq 0 ]; then
    echo "contact_sheet: no card pictures in $cards (run scripts/art/make_cards.py)" >&2
    exit 1
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

PYTHONPATH="$here" python3 - "$repo/assets/karty.csv" "$tmp/labels.txt" "$count" <<'PY'
import sys
from deck_lint import split_line
deck, out, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
raw = open(deck, "rb").read()
if raw.startswith(b"\xef\xbb\xbf"):
    raw = raw[3:]
names = [split_line(line)[0] for line in raw.decode("utf-8").splitlines()[1:]]
if len(names) != count:
    sys.exit(f"contact_sheet: the deck has {len(names)} cards but there are {count} pictures")
with open(out, "w", encoding="utf-8") as f:
    for i, name in enumerate(names):
        f.write(f"{i:03d} {name}\n")
PY

images=()
for ((i = 0; i < count; i++)); do
    n=$(printf '%03d' "$i")
    src="$cards/card_$n.svg"
    [ -f "$src" ] || { echo "contact_sheet: $src is missing" >&2; exit 1; }
    rsvg-convert -f png -o "$tmp/card_$n.png" "$src"
    images+=("$tmp/card_$n.png")
done

python3 "$here/art/contact_sheet.py" --labels "$tmp/labels.txt" "$out" "$cell" "$columns" "${images[@]}"
echo "contact_sheet: wrote $out ($count cards)"
