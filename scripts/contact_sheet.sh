#!/usr/bin/env bash
# Draws every card picture with its number and name into one contact-sheet PNG, for
# looking over the whole deck at once (do pictures read at a glance, are cards of one
# group told apart, does anything look muddled).
#
# Usage: scripts/contact_sheet.sh [--deck karty|ceske-zeme] [OUT.png]
#   --deck    which shipped deck (default karty, "Od roku 1900 po dnešek"; ceske-zeme is
#             "České země do roku 1900")
#   OUT.png   where to write the sheet (default: card_contact_sheet.png for karty,
#             card_contact_sheet_cz.png for ceske-zeme, in the current folder)
#
# Environment:
#   CELL=160        size of one picture on the sheet, in pixels
#   COLUMNS=10      pictures per row
#   REGENERATE=1    run scripts/art/make_cards.py for the deck first (rewrites its card_*.svg)
#   DECK_FILE=...   take the captions (and, with REGENERATE=1, the cards) from this CSV
#                   instead of the deck's file under assets/
#
# The pictures are rendered from assets/art/cards/card_NNN.svg (karty) or
# assets/art/cards_cz/card_NNN.svg (ceske-zeme) with rsvg-convert into a temporary folder,
# so the sheet always shows the sources as they stand; the captions come from the deck's
# CSV, cut by the game loader's field rules.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")
deck=karty
if [ "${1:-}" = --deck ]; then
    deck=${2:-}
    shift 2 || true
fi
case "$deck" in
    karty) csv=$repo/assets/karty.csv; cards=$repo/assets/art/cards; default_out=card_contact_sheet.png ;;
    ceske-zeme) csv=$repo/assets/ceske_zeme.csv; cards=$repo/assets/art/cards_cz; default_out=card_contact_sheet_cz.png ;;
    *) echo "contact_sheet: --deck takes karty or ceske-zeme, not '$deck'" >&2; exit 2 ;;
esac
csv=${DECK_FILE:-$csv}
[ -f "$csv" ] || { echo "contact_sheet: the deck $csv does not exist" >&2; exit 1; }
out=${1:-$default_out}
cell=${CELL:-160}
columns=${COLUMNS:-10}

for tool in rsvg-convert python3; do
    command -v "$tool" >/dev/null 2>&1 || { echo "contact_sheet: $tool not found" >&2; exit 1; }
done
if [ "${REGENERATE:-0}" = 1 ]; then
    python3 "$here/art/make_cards.py" --deck "$deck" "$csv" "$cards"
fi

count=$(find "$cards" -maxdepth 1 -name 'card_*.svg' 2>/dev/null | wc -l)
if [ "$count" -eq 0 ]; then
    echo "contact_sheet: no card pictures in $cards (run scripts/art/make_cards.py)" >&2
    exit 1
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

PYTHONPATH="$here" python3 - "$csv" "$tmp/labels.txt" "$count" <<'PY'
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
