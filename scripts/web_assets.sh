#!/usr/bin/env bash
# Splits the build's asset folder for the web page: what "0 Start" and "1 Home" need goes into the
# first download (packed into dejiny.data), the rest is served beside the page and streamed.
#
#   FIRST/...            the first download's files, and FIRST/stream.txt (the streamed list)
#   STREAM/...           the streamed files, at the same relative paths as under ASSETS
#
# The first download comes in two parts. The first (dejiny.data) holds what "0 Start" draws and
# plays and the settings; the program starts once it is in. The second, what "1 Home" (and its
# options menu) shows, the fonts (the intro shows no text) and the shipped decks' texts, is one pack, dejiny-home.pack beside FIRST, which the
# game fetches right after its first frame while the intro plays; "1 Home" waits for it. Its files
# are listed as "home".
# In the list, "soon" files come in the background once "1 Home" shows, in the list's order: the
# pictures and the cursor's click only "2 Game" uses, then the music, then the developer scenes'
# pictures. "later" ones come once the first card's picture has come (the voices, the game's
# sounds), "asked" ones when a card shows them (its picture, its words read aloud). A picture drawn before its file is there draws
# nothing and is filled in place when it arrives.
# Sources the build made the assets from (the texts of the sounds, a deck's parts and its writers'
# hints) and stamps are left out.
# Pictures are reduced to a palette (pngquant) where that keeps them close to the drawing: a page
# downloads every byte of them; one that would lose too much is kept as it is. No dithering: its
# noise costs more bytes than the slight banding it hides in the table's gradient.
#
# The largest pictures are drawn again from their drawings (DRAWINGS, the art's SVG folder) at the
# width the page's 1280 x 720 picture shows them at: the scenes give every sprite its size in the
# world, so a smaller picture only means fewer pixels, not a smaller sprite.
#
# Usage: scripts/web_assets.sh ASSETS FIRST STREAM [DRAWINGS]
set -euo pipefail
[[ $# -eq 3 || $# -eq 4 ]] || { printf 'usage: %s ASSETS FIRST STREAM [DRAWINGS]\n' "$0" >&2; exit 2; }
assets=$1 first=$2 stream=$3 drawings=${4:-}
[[ -z $drawings ]] || drawings=$(cd "$drawings" && pwd)
# Picture and its width on the page.
declare -A page_width=([art/table.png]=1280 [art/title.png]=800 [art/logo.png]=640)
[[ -d $assets ]] || { echo "web_assets: no asset folder $assets" >&2; exit 1; }
rm -rf "$first" "$stream"
mkdir -p "$first" "$stream"
first=$(cd "$first" && pwd) stream=$(cd "$stream" && pwd)
list=$first/stream.txt
pack=$(dirname "$first")/dejiny-home.pack home=$(dirname "$first")/home-pack
rm -rf "$home" "$pack"
mkdir -p "$home"
music_list=$first/stream.music.txt developer_list=$first/stream.developer.txt
: >"$list"
: >"$music_list"
: >"$developer_list"
cd "$assets"
find . -type f ! -name '*.stamp' ! -path './audio/*' ! -path './voice/cards/index.txt' | LC_ALL=C sort | while read -r file; do
    rel=${file#./}
    case $rel in
        music/*) when=soon-music ;;
        # The game's own sounds come with the voices; the intro's jingle and the click of "1 Home"
        # stay in the first download. A sound that has not come yet when it is due is skipped.
        sfx/jingle.ogg) when= ;;
        sfx/button_click.ogg) when=home ;;
        sfx/cursor_click.ogg) when=soon ;;
        # What "0 Start" draws comes first, what "1 Home" and the options menu draw next; the rest
        # is the game's.
        art/logo.png | art/jingle_*.png) when= ;;
        art/table.png | art/title.png | art/btn_play.png | art/btn_round_small.png | art/btn_wide.png | \
            art/field.png | art/menu_dim.png | art/opener_*.png | art/panel_options.png) when=home ;;
        # The deck button beside play, and what its panel draws, which opens at a press on home.
        art/btn_deck.png | art/panel_deck.png | art/deck_row.png | art/deck_row_chosen.png | art/tick_on.png | \
            art/tick_off.png | art/btn_close.png | art/btn_prev.png | art/btn_next.png) when=home ;;
        # The shipped decks: the deck list of "1 Home" reads every one, and the game scene waits
        # for the pack like the home scene.
        karty.csv | ceske_zeme.csv) when=home ;;
        # The intro draws no text: a label drawn before the fonts are in shows once they are.
        fonts/*) when=home ;;
        art/controller/*) when=soon-developer ;;
        # Each deck's pictures (art/cards/ for the first deck, art/cards_cz/ and the like for the
        # others): a round shows a few of them, the deck list one.
        art/cards/* | art/cards_*/*) when=asked ;;
        art/*.png) when=soon ;;
        sfx/*) when=later ;;
        # The cards read aloud: one is fetched when its card's details open.
        voice/cards/*) when=asked ;;
        voice/*) when=later ;;
        *) when= ;;
    esac
    case $when in
        '') target=$first/$rel ;;
        home) target=$home/$rel ;;
        *) target=$stream/$rel ;;
    esac
    mkdir -p "$(dirname "$target")"
    source=$rel
    drawing=${rel#art/}
    drawing=$drawings/${drawing%.png}.svg
    if [[ -n $drawings && -n ${page_width[$rel]:-} && -f $drawing ]]; then
        source=$target.full.png
        rsvg-convert -f png -w "${page_width[$rel]}" -o "$source" "$drawing"
    fi
    if [[ $rel == *.png ]] && command -v pngquant >/dev/null; then
        # Exit status 98/99: no smaller file, or not within the quality asked for.
        pngquant --quality=75-95 --nofs --speed 1 --strip --force --output "$target" -- "$source" || cp "$source" "$target"
        [[ $source == "$rel" ]] || rm -f "$source"
    elif [[ $rel == sfx/jingle.ogg || $rel == music/* ]] && command -v sox >/dev/null; then
        # Music downloaded before the first card: a lower Vorbis quality halves it and more.
        sox "$rel" -C 0 "$target" || cp "$rel" "$target"
    else
        cp "$rel" "$target"
    fi
    case $when in
        '') ;;
        soon-music) printf 'soon %s\n' "$rel" >>"$music_list" ;;
        soon-developer) printf 'soon %s\n' "$rel" >>"$developer_list" ;;
        *) printf '%s %s\n' "$when" "$rel" >>"$list" ;;
    esac
done
cat "$music_list" "$developer_list" >>"$list"
rm -f "$music_list" "$developer_list"

# The pack: "dejiny-pack 1", "SIZE PATH" for each file, an empty line, the files in that order.
mapfile -t packed < <(sed -n 's/^home //p' "$list")
{
    printf 'dejiny-pack 1\n'
    for rel in "${packed[@]}"; do printf '%s %s\n' "$(stat -c %s "$home/$rel")" "$rel"; done
    printf '\n'
    for rel in "${packed[@]}"; do cat "$home/$rel"; done
} >"$pack"
rm -rf "$home"
