#!/usr/bin/env bash
# Builds all of the game's audio from the sources in assets/audio.
#
#   OUTDIR/voice/success_NN.ogg  spoken praise, one per line of phrases_success.txt
#   OUTDIR/voice/fail_NN.ogg     spoken comfort, one per line of phrases_fail.txt
#   OUTDIR/sfx/NAME.ogg          sound effects described in sfx_recipes.txt
#   OUTDIR/music/music_loop.ogg  background music written in music_score.txt
#   OUTDIR/sounds.stamp          written last, once every clip has been checked
#
# Speech comes from espeak-ng (Czech), everything else from sox's synthesiser.
# Every clip is Ogg Vorbis, 44.1 kHz mono, levelled to the same RMS loudness.
# The output is the same on every run (sox runs in repeatable mode).
#
# Usage: scripts/make_sounds.sh OUTDIR
# Set MAKE_SOUNDS_TABLE=1 to print the length and level of every clip.
set -euo pipefail

prog=make_sounds
die() { printf '%s: error: %s\n' "$prog" "$*" >&2; exit 1; }

if [[ $# -ne 1 || -z $1 ]]; then
    printf 'usage: %s OUTDIR\n' "$0" >&2
    exit 2
fi

# --- settings ---------------------------------------------------------------

readonly RATE=44100
readonly TARGET_RMS_DB=-20     # every clip is levelled to this RMS ...
readonly PEAK_MAX_DB=-1.5      # ... unless that would push its peaks above this
readonly MAX_SPREAD_DB=6.02    # loudest/quietest clip: at most twice the RMS amplitude
readonly OGG_QUALITY=5
readonly VOICE=cs+f2           # Czech with a brighter, female variant
readonly VOICE_WPM=150         # a little slower than espeak-ng's default 175
readonly VOICE_PITCH=56        # a little higher than the default 50
readonly SUCCESS_COUNT=13
readonly FAIL_COUNT=7
readonly SFX_NAMES=(card_taken card_to_hand card_to_table deal_start correct wrong
                    cursor_click button_click fanfare jingle)
# Intermediate files: 32-bit float, so nothing clips between the steps.
readonly F32=(-r "$RATE" -c 1 -b 32 -e floating-point)

# --- tools and paths ----------------------------------------------------------

for tool in espeak-ng sox awk; do
    command -v "$tool" >/dev/null 2>&1 \
        || die "'$tool' is not installed (Debian: apt-get install -y espeak-ng sox libsox-fmt-all)"
done
sox_formats=$(sox -h 2>&1 | awk '/^AUDIO FILE FORMATS:/') || true
[[ " $sox_formats " == *" vorbis "* ]] \
    || die "sox cannot write Ogg Vorbis (Debian: apt-get install -y libsox-fmt-all)"
espeak-ng --voices=cs 2>/dev/null | awk '$2 == "cs" { found = 1 } END { exit !found }' \
    || die "espeak-ng has no Czech voice"

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
src=$(cd "$here/../assets/audio" 2>/dev/null && pwd) || die "sources not found: $here/../assets/audio"
for f in phrases_success.txt phrases_fail.txt pronunciation.txt sfx_recipes.txt music_score.txt; do
    [[ -f $src/$f ]] || die "missing source: $src/$f"
done

mkdir -p "$1/voice" "$1/sfx" "$1/music" 2>/dev/null || die "cannot create output folders in '$1'"
out=$(cd "$1" && pwd)

job_pids=()
job_names=()
work=$(mktemp -d "${TMPDIR:-/tmp}/$prog.XXXXXX")
cleanup() {
    local pid
    for pid in "${job_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/log" "$work/voice" "$work/sfx" "$work/music"

# --- background jobs ------------------------------------------------------------

# spawn NAME COMMAND...: runs COMMAND in the background, its output in a log.
spawn() {
    local name=$1
    shift
    "$@" >"$work/log/$name.log" 2>&1 &
    job_pids+=("$!")
    job_names+=("$name")
}

# Waits for every spawned job; stops with its log if any of them failed.
# sox only warns when samples clip, but a clipping recipe is a fault too.
finish_jobs() {
    local i name failed=()
    for i in "${!job_pids[@]}"; do
        wait "${job_pids[$i]}" || failed+=("${job_names[$i]}")
    done
    for i in "${!job_names[@]}"; do
        name=${job_names[$i]}
        if grep -q 'clipped' "$work/log/$name.log"; then
            failed+=("$name")
            echo "(samples clipped)" >>"$work/log/$name.log"
        fi
    done
    job_pids=()
    job_names=()
    if ((${#failed[@]} > 0)); then
        for name in "${failed[@]}"; do
            printf '%s: --- %s failed:\n' "$prog" "$name" >&2
            cat "$work/log/$name.log" >&2
        done
        die "could not generate: ${failed[*]}"
    fi
}

# --- shared steps ------------------------------------------------------------------

# levels FILE: prints "peak_dB rms_dB length_s" of an audio file.
levels() {
    sox "$1" -n stats 2>&1 | awk '
        $1 == "Pk"  && $2 == "lev" { pk = $4 }
        $1 == "RMS" && $2 == "lev" { rms = $4 }
        $1 == "Length"             { len = $3 }
        END { if (pk == "" || rms == "" || len == "") exit 1; print pk, rms, len }'
}

# level_to_ogg IN.wav OUT.ogg: brings the clip to the common loudness and encodes it.
level_to_ogg() {
    local in=$1 target=$2 lv gain
    lv=$(levels "$in") || die "cannot measure $in"
    gain=$(awk -v lv="$lv" -v t="$TARGET_RMS_DB" -v m="$PEAK_MAX_DB" 'BEGIN {
        split(lv, v, " ")
        if (v[2] !~ /^-?[0-9.]+$/) exit 1           # silent clip: -inf
        g = t - v[2]
        if (v[1] + g > m) g = m - v[1]
        printf "%.2f\n", g }') || die "$(basename "$target"): the clip is silent"
    sox -R "$in" -C "$OGG_QUALITY" "$target" gain "$gain"
}

# mix_to OUT VOLUME FILE...: mixes mono files, each scaled by VOLUME.
mix_to() {
    local target=$1 vol=$2 args=() f
    shift 2
    if (($# == 1)); then
        sox -R "$1" "$target" vol "$vol"
        return
    fi
    for f in "$@"; do
        args+=(-v "$vol" "$f")
    done
    sox -R -m "${args[@]}" "$target"
}

# render_layers DIR MIX.wav VOLUME: renders the layers read from stdin, one
# "start | synth arguments | effects" a line, and mixes them into MIX.wav.
render_layers() {
    local dir=$1 mix=$2 vol=$3 start synth effects n=0 files=()
    local -a synth_args effect_args
    mkdir -p "$dir"
    while IFS='|' read -r start synth effects; do
        [[ -n $start ]] || continue
        read -r -a synth_args <<<"$synth"
        read -r -a effect_args <<<"$effects"
        # synth writes at full scale; the headroom keeps filters from clipping
        sox -R -n "${F32[@]}" "$dir/layer$n.wav" \
            synth "${synth_args[@]}" gain -6 "${effect_args[@]}" pad "$start"
        files+=("$dir/layer$n.wav")
        n=$((n + 1))
    done
    ((n > 0)) || die "$(basename "$dir"): nothing to render"
    [[ $vol != auto ]] || vol=$(awk -v n="$n" 'BEGIN { printf "%.6f\n", 1 / n }')
    mix_to "$mix" "$vol" "${files[@]}"
}

trim() {
    local s=$1
    s=${s#"${s%%[![:space:]]*}"}
    s=${s%"${s##*[![:space:]]}"}
    printf '%s' "$s"
}

# --- spoken phrases ------------------------------------------------------------------

# read_phrases FILE COUNT ARRAY: fills ARRAY with the lines of FILE.
read_phrases() {
    local file=$1 count=$2 line n=0
    local -n phrases=$3
    phrases=()
    while IFS= read -r line || [[ -n $line ]]; do
        n=$((n + 1))
        line=$(trim "${line%$'\r'}")
        [[ -n $line ]] || die "$file:$n: empty line (one phrase a line, no gaps)"
        phrases+=("$line")
    done <"$file"
    ((${#phrases[@]} == count)) \
        || die "$file: expected $count phrases, found ${#phrases[@]}"
}

# Replacements "written | spoken" from pronunciation.txt.
say_from=()
say_to=()
n=0
while IFS= read -r line || [[ -n $line ]]; do
    n=$((n + 1))
    line=${line%$'\r'}
    [[ $line =~ ^[[:space:]]*(#|$) ]] && continue
    [[ $line == *'|'* ]] || die "pronunciation.txt:$n: expected 'written | spoken'"
    from=$(trim "${line%%|*}")
    to=$(trim "${line#*|}")
    [[ -n $from && -n $to ]] || die "pronunciation.txt:$n: expected 'written | spoken'"
    say_from+=("$from")
    say_to+=("$to")
done <"$src/pronunciation.txt"

spoken_form() {
    local text=$1 i
    for i in "${!say_from[@]}"; do
        text=${text//"${say_from[$i]}"/"${say_to[$i]}"}
    done
    printf '%s\n' "$text"
}

# make_voice TEXT NAME: speaks TEXT into voice/NAME.ogg.
make_voice() {
    local base=$work/voice/$2
    spoken_form "$1" >"$base.txt"
    espeak-ng -v "$VOICE" -s "$VOICE_WPM" -p "$VOICE_PITCH" -b 1 -f "$base.txt" -w "$base.raw.wav"
    # Cut espeak's silence at both ends, keep a short breath around the words.
    sox -R "$base.raw.wav" "${F32[@]}" "$base.wav" highpass 70 \
        silence 1 0.005 -50d reverse silence 1 0.005 -50d reverse pad 0.03 0.12
    level_to_ogg "$base.wav" "$out/voice/$2.ogg"
}

read_phrases "$src/phrases_success.txt" "$SUCCESS_COUNT" success_phrases
read_phrases "$src/phrases_fail.txt" "$FAIL_COUNT" fail_phrases

# --- sound effects ------------------------------------------------------------------

declare -A sfx_layers=()
sfx_order=()
n=0
while IFS= read -r line || [[ -n $line ]]; do
    n=$((n + 1))
    line=${line%$'\r'}
    [[ $line =~ ^[[:space:]]*(#|$) ]] && continue
    IFS='|' read -r clip start synth effects extra <<<"$line"
    clip=$(trim "$clip")
    start=$(trim "$start")
    synth=$(trim "$synth")
    effects=$(trim "${effects-}")
    where="sfx_recipes.txt:$n"
    [[ -z ${extra-} ]] || die "$where: too many '|' columns"
    [[ $clip =~ ^[a-z0-9_]+$ ]] || die "$where: bad clip name '$clip'"
    [[ $start =~ ^[0-9]+(\.[0-9]+)?$ ]] || die "$where: start must be seconds, got '$start'"
    [[ -n $synth ]] || die "$where: no synth arguments"
    [[ -v sfx_layers[$clip] ]] || sfx_order+=("$clip")
    sfx_layers[$clip]+="$start|$synth|$effects"$'\n'
done <"$src/sfx_recipes.txt"

make_sfx() {
    local clip=$1
    render_layers "$work/sfx/$clip" "$work/sfx/$clip.wav" auto <<<"${sfx_layers[$clip]}"
    level_to_ogg "$work/sfx/$clip.wav" "$out/sfx/$clip.ogg"
}


# --- music ------------------------------------------------------------------------

# The score becomes one layer line per note: "bar | start | synth | effects",
# times in samples. The instruments are defined here: their synth wave, tone
# and envelope, and how long each note rings on after its written length.
score_layers=$(awk -v rate="$RATE" '
    function fail(msg) { printf "music_score.txt:%d: %s\n", NR, msg > "/dev/stderr"; failed = 1; exit 1 }
    function sec(samples) { return sprintf("%.5f", samples / rate) }
    function note_ok(t) { return t ~ /^[A-G](#|b)?[0-8]$/ }

    function emit(kind, note, start, len,    s, L) {
        s = len / rate
        if (kind == "bass") {          # warm, rounded low tone
            L = s + 0.30
            line = sprintf("%.5f triangle %s|lowpass 400 fade q 0.03 %.5f %.5f gain -10", L, note, L, 0.30 + s * 0.5)
        } else if (kind == "pad") {    # soft sine chord, crossfading from bar to bar
            L = s + 0.80
            line = sprintf("%.5f sine %s|fade h 0.60 %.5f 1.20 gain -20", L, note, L)
        } else if (kind == "arp") {    # gently plucked broken chord
            L = s + 0.90
            line = sprintf("%.5f pluck %s|lowpass 2400 fade t 0.003 %.5f 0.90 gain -6", L, note, L)
        } else {                       # melody: mellow, flute-like
            L = s + 0.30
            line = sprintf("%.5f triangle %s|lowpass 2200 fade q 0.03 %.5f %.5f gain -6", L, note, L, 0.30 + s * 0.4)
        }
        printf "%d|%ds|%s\n", bar, start, line
    }

    # A column of equal slots: notes, "." rests, "-" holds.
    function slots(text, kind,    n, i, tok, t, cur, cur_start, cur_end, b0, b1) {
        n = split(text, tok, " ")
        if (n == 0) fail("empty " kind " column")
        cur = ""
        for (i = 1; i <= n; i++) {
            t = tok[i]
            b0 = int((i - 1) * bar_len / n + 0.5)
            b1 = int(i * bar_len / n + 0.5)
            if (t == "-") {
                if (cur == "") fail("\"-\" holds nothing in the " kind " column")
                cur_end = b1
                continue
            }
            if (cur != "") emit(kind, cur, cur_start, cur_end - cur_start)
            cur = ""
            if (t == ".") continue
            if (!note_ok(t)) fail("not a note: \"" t "\"")
            cur = t; cur_start = b0; cur_end = b1
        }
        if (cur != "") emit(kind, cur, cur_start, cur_end - cur_start)
    }

    { sub(/\r$/, "") }
    /^[ \t]*(#|$)/ { next }
    $1 == "tempo" {
        if (NF != 2 || $2 !~ /^[0-9]+(\.[0-9]+)?$/ || $2 < 30 || $2 > 300) fail("tempo must be 30 to 300 beats per minute")
        if (bars > 0) fail("tempo must come before the first bar")
        bar_len = int(rate * 240 / $2 + 0.5)
        next
    }
    {
        if (!bar_len) fail("no tempo before the first bar")
        n = split($0, col, "|")
        if (n != 4) fail("a bar needs 4 columns: bass | pad | arpeggio | melody")
        bar = bars++
        slots(col[1], "bass")
        k = split(col[2], pad, " ")
        if (k == 0) fail("empty pad column")
        for (i = 1; i <= k; i++) {
            if (!note_ok(pad[i])) fail("not a note: \"" pad[i] "\"")
            emit("pad", pad[i], 0, bar_len)
        }
        slots(col[3], "arp")
        slots(col[4], "melody")
    }
    END {
        if (failed) exit 1
        if (bars == 0) { print "music_score.txt: no bars" > "/dev/stderr"; exit 1 }
        printf "total|%d|%d\n", bars, bar_len
    }' "$src/music_score.txt") || die "cannot read the music score"

IFS='|' read -r music_bars bar_len <<<"${score_layers##*total|}"
score_layers=${score_layers%total|*}
music_total=$((music_bars * bar_len))

# make_bar B: renders bar B and moves it to its place in the loop.
make_bar() {
    local b=$1 dir=$work/music/bar$1
    printf '%s' "$score_layers" | awk -F'|' -v b="$b" '$1 == b { sub(/^[^|]*\|/, ""); print }' \
        | render_layers "$dir" "$dir/mix.wav" 0.25
    sox -R "$dir/mix.wav" "$work/music/bar$b.wav" pad "$((b * bar_len))s"
}

# --- render ----------------------------------------------------------------------------

# Clear the previous results first, so that nothing stale can pass the final check.
expected=()
for ((i = 0; i < SUCCESS_COUNT; i++)); do expected+=("$(printf 'voice/success_%02d.ogg' "$i")"); done
for ((i = 0; i < FAIL_COUNT; i++)); do expected+=("$(printf 'voice/fail_%02d.ogg' "$i")"); done
for name in "${SFX_NAMES[@]}"; do expected+=("sfx/$name.ogg"); done
expected+=(music/music_loop.ogg)
rm -f "$out/sounds.stamp"
for f in "${expected[@]}"; do
    rm -f "$out/$f"
done

# All sources have been read and checked; now everything renders in parallel.

for i in "${!success_phrases[@]}"; do
    name=$(printf 'success_%02d' "$i")
    spawn "$name" make_voice "${success_phrases[$i]}" "$name"
done
for i in "${!fail_phrases[@]}"; do
    name=$(printf 'fail_%02d' "$i")
    spawn "$name" make_voice "${fail_phrases[$i]}" "$name"
done
for clip in "${sfx_order[@]}"; do
    spawn "sfx_$clip" make_sfx "$clip"
done
for ((b = 0; b < music_bars; b++)); do
    spawn "music_bar$b" make_bar "$b"
done
finish_jobs

# The bars are ready: lay them out into the loop.

make_music() {
    local m=$work/music files=() b
    for ((b = 0; b < music_bars; b++)); do
        files+=("$m/bar$b.wav")
    done
    mix_to "$m/full.wav" 0.5 "${files[@]}"
    # Whatever still rings after the last bar is laid over the start, so the
    # end runs seamlessly into the beginning, sample for sample.
    sox -R "$m/full.wav" "$m/head.wav" trim 0 "${music_total}s"
    sox -R "$m/full.wav" "$m/tail.wav" trim "${music_total}s"
    if [[ $(soxi -s "$m/tail.wav") -gt 0 ]]; then
        mix_to "$m/loop.wav" 1 "$m/head.wav" "$m/tail.wav"
    else
        cp "$m/head.wav" "$m/loop.wav"
    fi
    level_to_ogg "$m/loop.wav" "$out/music/music_loop.ogg"
}
spawn music_loop make_music
finish_jobs

# --- check the results -------------------------------------------------------------------

table=$(for f in "${expected[@]}"; do
    [[ -s $out/$f ]] || { echo "MISSING $f"; continue; }
    lv=$(levels "$out/$f") || { echo "UNREADABLE $f"; continue; }
    echo "$f $lv"
done)
problems=$(awk '$1 == "MISSING" || $1 == "UNREADABLE" { print "  " $1 " " $2 }' <<<"$table")
[[ -z $problems ]] || die "some clips were not produced:"$'\n'"$problems"

[[ $(soxi -s "$out/music/music_loop.ogg") -eq $music_total ]] \
    || die "music_loop.ogg is not exactly $music_total samples long, it would not loop cleanly"

summary=$(awk -v maxspread="$MAX_SPREAD_DB" -v pkmax="$PEAK_MAX_DB" '
    { if (NR == 1 || $3 > hi) { hi = $3; loud = $1 }
      if (NR == 1 || $3 < lo) { lo = $3; quiet = $1 }
      if ($2 > pkmax + 0.5) { print "peak too high: " $1 " (" $2 " dBFS)"; bad = 1 } }
    END {
        if (hi - lo > maxspread) { printf "levels too uneven: %s %.2f dB RMS vs %s %.2f dB RMS\n", loud, hi, quiet, lo; bad = 1 }
        if (!bad) printf "%d clips, RMS %.2f to %.2f dBFS (loudest/quietest = %.2f)\n", NR, lo, hi, 10 ^ ((hi - lo) / 20)
        exit bad }' <<<"$table") || die "$summary"

if [[ ${MAKE_SOUNDS_TABLE:-0} == 1 ]]; then
    printf '%-26s %9s %10s %9s\n' clip length_s rms_dBFS peak_dBFS
    awk '{ printf "%-26s %9.3f %10.2f %9.2f\n", $1, $4, $3, $2 }' <<<"$table"
fi

: >"$out/sounds.stamp"
echo "$prog: $summary -> $out"
