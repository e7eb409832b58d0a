#!/usr/bin/env bash
# Renders every SVG under SRCDIR (recursively) to a PNG of the SVG's own size
# under OUTDIR, keeping the folder structure, and writes OUTDIR/art.stamp.
#
# Usage: scripts/render_art.sh SRCDIR OUTDIR
set -euo pipefail

if [ "$#" -ne 2 ]; then
    echo "usage: $0 SRCDIR OUTDIR" >&2
    exit 2
fi
src=$1
out=$2

if ! command -v rsvg-convert >/dev/null 2>&1; then
    echo "render_art: rsvg-convert not found (install it: apt-get install -y librsvg2-bin)" >&2
    exit 1
fi
if [ ! -d "$src" ]; then
    echo "render_art: source folder '$src' does not exist" >&2
    exit 1
fi

src=$(cd "$src" && pwd)
mkdir -p "$out"
out=$(cd "$out" && pwd)
rm -f "$out/art.stamp"

count=$(find "$src" -type f -name '*.svg' | wc -l)
if [ "$count" -eq 0 ]; then
    echo "render_art: no SVG files under '$src'" >&2
    exit 1
fi

# Create the output folders first so the parallel jobs do not race on them.
(cd "$src" && find . -type d -print0) | (cd "$out" && xargs -0 mkdir -p)

jobs=$(nproc 2>/dev/null || echo 4)
export src out
if ! (cd "$src" && find . -type f -name '*.svg' -print0) |
    xargs -0 -n 1 -P "$jobs" sh -c '
        rel=${1#./}
        dst="$out/${rel%.svg}.png"
        if ! rsvg-convert -f png -o "$dst.tmp" "$src/$rel"; then
            rm -f "$dst.tmp"
            echo "render_art: failed to render $rel" >&2
            exit 1
        fi
        mv "$dst.tmp" "$dst"
    ' render_one; then
    echo "render_art: some files failed to render" >&2
    exit 1
fi

date -u +%Y-%m-%dT%H:%M:%SZ > "$out/art.stamp"
echo "render_art: rendered $count SVG files to $out"
