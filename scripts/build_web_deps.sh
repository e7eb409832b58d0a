#!/usr/bin/env bash
# Builds the C libraries of the web build (SDL2, SDL2_mixer) from Debian's own source packages
# with Emscripten, once: a second run finds the stamp and does nothing.
#
#   OUTDIR/src/...       the unpacked source packages
#   OUTDIR/build/...     their emcmake build folders
#   OUTDIR/prefix/...    the installed static libraries, headers and CMake packages
#   OUTDIR/deps.stamp    written last, once both are installed
#
# Only what the game uses is built: SDL's video (WebGL through its GLES2 renderer; no software
# renderer), events, audio and timers; SDL2_mixer with Ogg Vorbis (its own stb_vorbis) for music.
# Sound clips in WAV form still load (SDL reads those itself); the game's music is its own Ogg
# files, so the mixer's WAV music player is left out.
#
# Usage: scripts/build_web_deps.sh OUTDIR
set -euo pipefail

prog=build_web_deps
die() { printf '%s: error: %s\n' "$prog" "$*" >&2; exit 1; }
[[ $# -eq 1 && -n $1 ]] || { printf 'usage: %s OUTDIR\n' "$0" >&2; exit 2; }

out=$(mkdir -p "$1" && cd "$1" && pwd)
stamp=$out/deps.stamp
# The stamp names what it was built from, so a change of this script rebuilds.
recipe=$(sha256sum "$0" | cut -c1-16)
if [[ -f $stamp && $(cat "$stamp") == "$recipe" ]]; then exit 0; fi

command -v emcmake >/dev/null || die "emcmake is missing (Debian package emscripten; run scripts/install-deps.sh)"
# emcc's optimiser passes need acorn, which Debian keeps outside node's default path.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
jobs=${JOBS:-$(nproc)}
prefix=$out/prefix
# Small code first, and in a form the program's link can optimise together with its own.
size_flags="-Oz -flto"

fetch() {  # source package name -> prints the unpacked folder
    local package=$1 folder
    mkdir -p "$out/src"
    folder=$(find "$out/src" -maxdepth 1 -mindepth 1 -type d -name "${package}-[0-9]*" | head -n1)
    if [[ -z $folder ]]; then
        # Needs a deb-src entry (scripts/install-deps.sh adds one) but no root.
        (cd "$out/src" && apt-get source -qq "$package" >&2) ||
            die "apt-get source $package failed (is there a deb-src entry for this suite?)"
        folder=$(find "$out/src" -maxdepth 1 -mindepth 1 -type d -name "${package}-[0-9]*" | head -n1)
    fi
    [[ -n $folder ]] || die "no unpacked source of $package under $out/src"
    printf '%s\n' "$folder"
}

# Debian names the packages libsdl2 and libsdl2-mixer; their folders are libsdl2-2.x, libsdl2-mixer-2.x.
sdl_src=$(fetch libsdl2)
mixer_src=$(fetch libsdl2-mixer)

echo "$prog: SDL2 from $(basename "$sdl_src")"
# SDL's own switch for small builds leaves out its software renderer, its optimised blitters, RLE
# and YUV: in a browser it draws through WebGL, and only plain surface copies are left. SDL's own
# character conversion (UTF-8, UTF-16, UCS-4, ASCII) stands in for the C library's iconv, whose
# tables of East Asian charsets alone were a fifth of the compressed program.
sdl_flags="$size_flags -DSDL_LEAN_AND_MEAN=1"
emcmake cmake -S "$sdl_src" -B "$out/build/sdl2" -G Ninja -Wno-dev \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_C_FLAGS_MINSIZEREL="$sdl_flags -DNDEBUG" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
    -DSDL_VIDEO=ON -DSDL_RENDER=ON -DSDL_EVENTS=ON -DSDL_AUDIO=ON -DSDL_TIMERS=ON -DSDL_ATOMIC=ON \
    -DSDL_CPUINFO=ON -DSDL_FILE=ON -DSDL_SYSTEM_ICONV=OFF \
    -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF \
    -DSDL_FILESYSTEM=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_LOADSO=OFF -DSDL_THREADS=OFF \
    -DSDL_PTHREADS=OFF -DSDL_OPENGL=OFF -DSDL_OPENGLES=ON -DSDL_DISKAUDIO=OFF -DSDL_DUMMYAUDIO=OFF \
    -DSDL_DUMMYVIDEO=OFF -DSDL_OFFSCREEN=OFF >/dev/null
cmake --build "$out/build/sdl2" -j "$jobs" >/dev/null
cmake --install "$out/build/sdl2" >/dev/null

echo "$prog: SDL2_mixer from $(basename "$mixer_src")"
emcmake cmake -S "$mixer_src" -B "$out/build/sdl2_mixer" -G Ninja -Wno-dev \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_C_FLAGS_MINSIZEREL="$size_flags -DNDEBUG" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
    -DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_INSTALL=ON -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_WAVE=OFF -DSDL2MIXER_VORBIS=STB \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVPACK=OFF >/dev/null
cmake --build "$out/build/sdl2_mixer" -j "$jobs" >/dev/null
cmake --install "$out/build/sdl2_mixer" >/dev/null

[[ -f $prefix/lib/libSDL2.a && -f $prefix/lib/libSDL2_mixer.a ]] || die "the libraries were not installed under $prefix/lib"
printf '%s\n' "$recipe" >"$stamp"
echo "$prog: installed under $prefix"
