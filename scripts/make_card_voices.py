#!/usr/bin/env python3
"""Speaks every card of the shipped decks: its name and explanation, read aloud in Czech.

    OUTDIR/voice/cards/HASH.ogg    one clip per card, named by what it says (see clip_name)
    OUTDIR/voice/cards/index.txt   "HASH DECK LINE" for every card, in deck order
    OUTDIR/voice/cards.stamp       written last, once every card has its clip

A clip is named by the words it speaks, so a deck that changes remakes only the cards whose
texts changed, and clips no card says any more are taken away. The game forms the same words
and the same name from the card it shows (game/card_voice.h); the two must agree, which the
scene tests check against the decks as the game reads them.

Speech comes from espeak-ng with the voice of the game's phrases; every clip is Ogg Vorbis,
16 kHz mono at a low quality (speech, not music: about 18 kbit/s), levelled to one peak.

Usage: scripts/make_card_voices.py OUTDIR DECK.csv...
"""
import concurrent.futures
import os
import subprocess
import sys
import tempfile

PROG = "make_card_voices"
VOICE = "cs+f2"  # as scripts/make_sounds.sh speaks the phrases
VOICE_WPM = "150"
VOICE_PITCH = "56"
RATE = "16000"
OGG_QUALITY = "-1"
# As the game cuts a text to speak (CardVoice::kMostBytes): a shipped card never comes near it.
MOST_BYTES = 1000


def die(message):
    print(f"{PROG}: error: {message}", file=sys.stderr)
    sys.exit(1)


# ---- the deck's lines, by the game's rules (game/round/deck_csv.h) ----------------------------

def deck_lines(text):
    lines, start, i, n = [], 0, 0, len(text)
    while i < n:
        c = text[i]
        if c in "\r\n":
            lines.append(text[start:i])
            if c == "\r" and i + 1 < n and text[i + 1] == "\n":
                i += 1
            start = i + 1
        i += 1
    if start < n:
        lines.append(text[start:])
    return lines


def split_deck_line(line):
    fields, i, n = [], 0, len(line)
    while True:
        if i < n and line[i] == '"':
            i += 1
            value = []
            while True:
                if i >= n:
                    return None  # a quoted field not closed
                if line[i] == '"':
                    if i + 1 < n and line[i + 1] == '"':
                        value.append('"')
                        i += 2
                        continue
                    i += 1
                    break
                value.append(line[i])
                i += 1
            # Whatever follows the closing quote up to the comma belongs to the field.
            end = line.find(",", i)
            end = n if end < 0 else end
            value.append(line[i:end])
            field, i = "".join(value), end
        else:
            end = line.find(",", i)
            end = n if end < 0 else end
            field, i = line[i:end], end
        fields.append(field.replace("\\n", "\n"))
        if i >= n:
            return fields
        i += 1  # the comma


# ---- what a card says, and the clip's name (game/card_voice.cpp) ------------------------------

def spoken_text(name, explanation):
    def one_line(s):
        return " ".join(s.replace("\n", " ").split())
    name, explanation = one_line(name), one_line(explanation)
    if not name or not explanation:
        text = name or explanation
    elif name[-1] in ".!?":
        text = name + " " + explanation
    else:
        text = name + ". " + explanation
    data = text.encode("utf-8")
    if len(data) > MOST_BYTES:
        data = data[:MOST_BYTES]
        cut = data.rfind(b" ")
        data = data[:cut] if cut > 0 else data
        text = data.decode("utf-8", errors="ignore")
    return text


def clip_name(text):
    h = 0xCBF29CE484222325
    for b in text.encode("utf-8"):
        h ^= b
        h = (h * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return f"{h:016x}"


def read_cards(path):
    try:
        with open(path, encoding="utf-8") as f:
            text = f.read()
    except (OSError, UnicodeDecodeError) as e:
        die(f"cannot read {path}: {e}")
    cards = []
    for number, line in enumerate(deck_lines(text)[1:], start=2):
        if not line.strip():
            continue
        fields = split_deck_line(line)
        if fields is None or len(fields) < 5:
            die(f"{path}:{number}: not a card line")
        cards.append((number, spoken_text(fields[0], fields[3])))
    if not cards:
        die(f"{path}: no cards")
    return cards


# ---- speaking ----------------------------------------------------------------------------

def make_clip(text, target, work):
    base = os.path.join(work, os.path.basename(target))
    with open(base + ".txt", "w", encoding="utf-8") as f:
        f.write(text + "\n")
    subprocess.run(["espeak-ng", "-v", VOICE, "-s", VOICE_WPM, "-p", VOICE_PITCH, "-b", "1",
                    "-f", base + ".txt", "-w", base + ".wav"], check=True, capture_output=True)
    # espeak's silence cut at both ends, a short breath kept; written beside, then moved into
    # place, so a clip that is there is whole.
    subprocess.run(["sox", "-R", base + ".wav", "-r", RATE, "-C", OGG_QUALITY, base + ".ogg",
                    "highpass", "70", "silence", "1", "0.005", "-50d", "reverse",
                    "silence", "1", "0.005", "-50d", "reverse", "pad", "0.03", "0.12", "norm", "-1.5"],
                   check=True, capture_output=True)
    os.replace(base + ".ogg", target)


def main():
    if len(sys.argv) < 3:
        print(f"usage: {sys.argv[0]} OUTDIR DECK.csv...", file=sys.stderr)
        sys.exit(2)
    out = os.path.join(sys.argv[1], "voice", "cards")
    os.makedirs(out, exist_ok=True)
    stamp = os.path.join(sys.argv[1], "voice", "cards.stamp")
    if os.path.exists(stamp):
        os.remove(stamp)

    index, wanted = [], {}
    for path in sys.argv[2:]:
        deck = os.path.splitext(os.path.basename(path))[0]
        for number, text in read_cards(path):
            name = clip_name(text)
            index.append(f"{name} {deck} {number}")
            wanted[name] = text

    kept = {f[:-4] for f in os.listdir(out) if f.endswith(".ogg")}
    for stale in kept - wanted.keys():
        os.remove(os.path.join(out, stale + ".ogg"))
    todo = [(name, text) for name, text in wanted.items() if name not in kept]

    with tempfile.TemporaryDirectory(prefix=PROG + ".") as work:
        jobs = max(1, min(len(os.sched_getaffinity(0)), 4))
        with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
            futures = {pool.submit(make_clip, text, os.path.join(out, name + ".ogg"), work): name
                       for name, text in todo}
            for future in concurrent.futures.as_completed(futures):
                try:
                    future.result()
                except subprocess.CalledProcessError as e:
                    die(f"cannot speak clip {futures[future]}: {e.stderr.decode(errors='replace')}")

    missing = [name for name in wanted if not os.path.getsize(os.path.join(out, name + ".ogg"))]
    if missing:
        die(f"empty clips: {' '.join(missing)}")
    with open(os.path.join(out, "index.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(index) + "\n")
    open(stamp, "w").close()
    print(f"{PROG}: {len(index)} cards, {len(todo)} clips made, {len(wanted)} in all -> {out}")


if __name__ == "__main__":
    main()
