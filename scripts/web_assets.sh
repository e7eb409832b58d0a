#!/usr/bin/env bash
# Splits the build's asset folder for the web page: what "0 Start" and "1 Home" need goes into the
# first download (packed into dejiny.data), the rest is served beside the page and streamed.
#
#   FIRST/...            the first download's files, and FIRST/stream.txt (the streamed list)
#   STREAM/...           the streamed files, at the same relative paths as under ASSETS
#
# In the list, "soon" files come in the background once "1 Home" shows (the music), "later" ones
# once the first card's picture has come (the voices), "asked" ones when a card shows them.
# Sources the build made the assets from (the texts of the sounds) and stamps are left out.
# Pictures are reduced to a palette (pngquant) where that keeps them close to the drawing: a page
# downloads every byte of them; one that would lose too much is kept as it is.
#
# Usage: scripts/web_assets.sh ASSETS FIRST STREAM
set -euo pipefail
[[ $# -eq 3 ]] || { printf 'usage: %s ASSETS FIRST STREAM\n' "$0" >&2; exit 2; }
assets=$1 first=$2 stream=$3
[[ -d $assets ]] || { echo "web_assets: no asset folder $assets" >&2; exit 1; }
rm -rf "$first" "$stream"
mkdir -p "$first" "$stream"
list=$first/stream.txt
: >"$list"
cd "$assets"
find . -type f ! -name '*.stamp' ! -path './audio/*' | LC_ALL=C sort | while read -r file; do
    rel=${file#./}
    case $rel in
        music/*) when=soon ;;
        voice/*) when=later ;;
        art/cards/*) when=asked ;;
        *) when= ;;
    esac
    if [[ -z $when ]]; then target=$first/$rel; else target=$stream/$rel; fi
    mkdir -p "$(dirname "$target")"
    if [[ $rel == *.png ]] && command -v pngquant >/dev/null; then
        # Exit status 98/99: no smaller file, or not within the quality asked for.
        pngquant --quality=75-95 --speed 1 --strip --force --output "$target" -- "$rel" || cp "$rel" "$target"
    else
        cp "$rel" "$target"
    fi
    [[ -z $when ]] || printf '%s %s\n' "$when" "$rel" >>"$list"
done
