#!/usr/bin/env python3
"""Where the web build's code bytes go: the code section of a .wasm file by function, and summed by
the namespace or library the functions belong to.

The names come from the file's name section, which the shipped build leaves out: link a copy with
names, for example by running the web build's link line again with `--profiling-funcs` and another
`-o` (`ninja -C build/web-cmake -t commands dejiny.js | tail -1` prints it). The sizes are those of
the function bodies as stored, before compression; compressed, a group shrinks about as much as the
whole code does (a third).

Usage: scripts/wasm_sizes.py FILE.wasm [--top N]
"""
import collections
import re
import shutil
import subprocess
import sys

# The groups, in the order they are tried: a function goes to the first whose pattern matches its
# demangled name, at its start or, for the first ones, anywhere in it (a template of the library
# instantiated for one of ours counts as the library's).
GROUPS = [
    ('nlohmann json', r'(.*\b)?nlohmann::'),
    ('std::function targets', r'std::__2::__function::'),
    ('event hubs', r'(.*\b)?Halvorn::Events::EventHub<'),
    ('services client', r'(.*\b)?Halvorn::Network::'),
    ('framework', r'(.*\b)?Halvorn::'),
    ('developer scenes', r'(.*\b)?(Game|GameInputController)::'),
    ('engine', r'(.*\b)?engine::'),
    ('platform', r'(.*\b)?platform::'),
    ('scenes', r'(.*\b)?Scenes::'),
    ('round rules', r'(.*\b)?RoundModel::'),
    ('bot', r'(.*\b)?Bot::'),
    ('program', r'(.*\b)?App::|main$'),
    ('SDL2', r'(SDL_|GLES2_|Emscripten_|SW_|Blit|eglGet)'),
    ('SDL2_mixer, ogg, vorbis, wav', r'(Mix_|OGG_|WAV_|vorbis|stb_vorbis|music_|MS_ADPCM|IMA_ADPCM)'),
    ('stb image, truetype', r'(stbi|stbtt)'),
    ('C++ library', r'(.*\b)?std::|__cxx|__cxa|operator new|operator delete'),
    ('C library', r'(__|[a-z_0-9]+$)'),
]


def leb128(data, at):
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def read_functions(data):
    """(size, name) of every function body, names from the name section ('' where none)."""
    if data[:4] != b'\0asm':
        raise ValueError('not a WebAssembly file')
    at = 8
    imported = 0
    bodies = []
    names = {}
    while at < len(data):
        section = data[at]
        size, at = leb128(data, at + 1)
        start, end = at, at + size
        if section == 2:  # imports: functions among them take the first indices
            count, at = leb128(data, at)
            for _ in range(count):
                for _ in range(2):
                    length, at = leb128(data, at)
                    at += length
                kind = data[at]
                at += 1
                if kind == 0:
                    _, at = leb128(data, at)
                    imported += 1
                elif kind == 1:
                    flags, at = leb128(data, at + 1)
                    _, at = leb128(data, at)
                    if flags & 1:
                        _, at = leb128(data, at)
                elif kind == 2:
                    flags, at = leb128(data, at)
                    _, at = leb128(data, at)
                    if flags & 1:
                        _, at = leb128(data, at)
                elif kind == 3:
                    at += 2
                elif kind == 4:
                    _, at = leb128(data, at + 1)
        elif section == 10:  # code
            count, at = leb128(data, at)
            for _ in range(count):
                length, body = leb128(data, at)
                bodies.append(body - at + length)
                at = body + length
        elif section == 0:
            length, at = leb128(data, at)
            if data[at:at + length] == b'name':
                at += length
                while at < end:
                    kind = data[at]
                    length, at = leb128(data, at + 1)
                    if kind == 1:
                        count, entry = leb128(data, at)
                        for _ in range(count):
                            index, entry = leb128(data, entry)
                            name_length, entry = leb128(data, entry)
                            names[index] = data[entry:entry + name_length].decode('utf-8', 'replace')
                            entry += name_length
                    at += length
        at = end
    return [(size, names.get(imported + i, '')) for i, size in enumerate(bodies)]


def demangled(names):
    if not shutil.which('c++filt'):
        return names
    run = subprocess.run(['c++filt'], input='\n'.join(names), capture_output=True, text=True, check=False)
    lines = run.stdout.split('\n')
    return lines[:len(names)] if run.returncode == 0 and len(lines) >= len(names) else names


def main(argv):
    args = argv[1:]
    top = 40
    if '--top' in args:
        at = args.index('--top')
        top = int(args[at + 1])
        del args[at:at + 2]
    if len(args) != 1:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    with open(args[0], 'rb') as f:
        functions = read_functions(f.read())
    if not any(name for _, name in functions):
        print(f'{args[0]} has no function names: link it with --profiling-funcs', file=sys.stderr)
        return 1
    readable = demangled([name for _, name in functions])
    total = sum(size for size, _ in functions)
    groups = collections.Counter()
    for (size, _), name in zip(functions, readable):
        # Functions merged by the optimiser carry the first one's name behind a prefix.
        name = re.sub(r'^byn\$mgfn-shared\$', '', name)
        group = next((label for label, pattern in GROUPS if re.match(pattern, name)), 'other')
        groups[group] += size
    print(f'{len(functions)} functions, {total} bytes of code')
    print('\nBy group')
    for label, size in groups.most_common():
        print(f'  {size:9d}  {100 * size / total:5.1f} %  {label}')
    print(f'\nThe {top} largest functions')
    ranked = sorted(zip(functions, readable), key=lambda f: -f[0][0])
    for (size, _), name in ranked[:top]:
        print(f'  {size:9d}  {name[:150]}')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
