#!/usr/bin/env bash
# Puts the web build together as a static folder: the page (web/), the program (dejiny.js,
# dejiny.wasm, dejiny.data, dejiny-home.pack), the streamed assets (stream/...), the installed
# app's icons, and the version: the large files and the streamed folder named by their contents.
#
# Usage: scripts/web_package.sh WEB_CMAKE_BUILD OUTDIR
set -euo pipefail
[[ $# -eq 2 ]] || { printf 'usage: %s WEB_CMAKE_BUILD OUTDIR\n' "$0" >&2; exit 2; }
build=$1 out=$2
root=$(cd "$(dirname "$0")/.." && pwd)
for f in dejiny.js dejiny.wasm dejiny.data dejiny-home.pack; do
    [[ -f $build/$f ]] || { echo "web_package: $build/$f is missing" >&2; exit 1; }
done
rm -rf "$out"
mkdir -p "$out"
if [[ -d $root/web ]]; then
    cp -R "$root/web/." "$out/"
else
    # No hosting page yet: a bare developer page, only in the build folder.
    bash "$root/scripts/web_dev_page.sh" "$out"
fi
cp "$build/dejiny.wasm" "$build/dejiny.data" "$build/dejiny-home.pack" "$out/"
# The loader as a page downloads it: Emscripten leaves its local names long without the Closure
# Compiler (Debian's is too old for it), so terser shortens them, keeping every name the page
# and the program reach it by: a quarter of its compressed bytes.
command -v terser >/dev/null || { echo "web_package: terser is missing (run scripts/install-deps.sh)" >&2; exit 1; }
minify() { NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH} terser "$1" --compress passes=2 --mangle -o "$2"; }
minify "$build/dejiny.js" "$out/dejiny.js"
# The page's own script too; web/page.js stays as it is written.
if [[ -f $out/page.js ]]; then minify "$out/page.js" "$out/page.min.js" && mv "$out/page.min.js" "$out/page.js"; fi
# The loading bar counts the program as it unpacks, so the page is told the unpacked sizes.
if [[ -f $out/index.html ]]; then
    sizes=""
    for f in dejiny.wasm dejiny.data; do sizes+="${sizes:+ }$f=$(stat -c %s "$out/$f")"; done
    sed -i "s|<meta name=\"dejiny-sizes\" content=\"[^\"]*\">|<meta name=\"dejiny-sizes\" content=\"$sizes\">|" "$out/index.html"
fi
cp -R "$build/stream" "$out/stream"
# The installed app's icons: the logo on the table's green, square, drawn from its SVG. The logo
# takes 70 % of the width, inside the circle a phone may cut a "maskable" icon to.
if [[ -f $out/manifest.json ]]; then
    command -v rsvg-convert >/dev/null || { echo "web_package: rsvg-convert is missing (run scripts/install-deps.sh)" >&2; exit 1; }
    square=$(mktemp --suffix=.svg)
    trap 'rm -f "$square"' EXIT
    { printf '<svg xmlns="http://www.w3.org/2000/svg" width="1024" height="1024" viewBox="0 0 1024 1024">'
      printf '<rect width="1024" height="1024" fill="#16574B"/>'
      printf '<svg x="154" y="333" width="716" height="358" viewBox="0 0 1024 512">'
      sed -e '0,/<svg[^>]*>/s/^.*<svg[^>]*>//' -e 's|</svg>||' "$root/assets/art/logo.svg"
      printf '</svg></svg>\n'; } >"$square"
    for size in 180 192 512; do rsvg-convert -w "$size" -h "$size" -o "$out/icon-$size.png" "$square"; done
fi
# The version: the large files by their contents' names, the page and the service worker told.
NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH} node "$root/scripts/web_version.mjs" "$out"
echo "web: $out"
