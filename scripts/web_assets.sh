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
    if [[ -z $when ]]; then
        mkdir -p "$first/$(dirname "$rel")"
        cp "$rel" "$first/$rel"
    else
        mkdir -p "$stream/$(dirname "$rel")"
        cp "$rel" "$stream/$rel"
        printf '%s %s\n' "$when" "$rel" >>"$list"
    fi
done
