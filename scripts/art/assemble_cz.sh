#!/usr/bin/env bash
# Builds the deck "České země do roku 1900" (assets/ceske_zeme.csv) from its two parts,
# written separately: the header line, then the early part, then the late part.
#
# Usage: scripts/art/assemble_cz.sh [EARLY.part.csv LATE.part.csv [OUT.csv]]
#   defaults: assets/ceske_zeme_early.part.csv, assets/ceske_zeme_late.part.csv,
#             assets/ceske_zeme.csv
#
# A part may start with the header line itself; it is dropped, so the deck has one header.
# CR characters are removed and every part ends with a line feed, so the joined file has
# LF line ends only.  Afterwards run scripts/deck_lint.py on the result and
# scripts/art/make_cards.py to draw its pictures.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$(dirname "$here")")
header='nazev,rok,skupina,vysvetleni,zdroj'
early=${1:-$repo/assets/ceske_zeme_early.part.csv}
late=${2:-$repo/assets/ceske_zeme_late.part.csv}
out=${3:-$repo/assets/ceske_zeme.csv}

for part in "$early" "$late"; do
    [ -f "$part" ] || { echo "assemble_cz: $part does not exist" >&2; exit 1; }
done

tmp=$(mktemp "$out.XXXXXX")
trap 'rm -f "$tmp"' EXIT
{
    printf '%s\n' "$header"
    for part in "$early" "$late"; do
        # drop a BOM, CRs, a repeated header and empty lines; end the part with LF
        sed -e '1s/^\xEF\xBB\xBF//' -e 's/\r$//' "$part" |
            awk -v h="$header" 'NR == 1 && $0 == h { next } $0 != "" { print }'
    done
} > "$tmp"
mv "$tmp" "$out"
trap - EXIT
echo "assemble_cz: wrote $out ($(($(wc -l < "$out") - 1)) cards)"
