#!/usr/bin/env bash
# What the game costs in a real window drawn in software (Mesa's llvmpipe on an X server of its
# own, as on a school computer without a graphics card): CPU time per wall second of the program,
# from /proc, for the still home screen and for a bot round, at the sizes given.
# Usage: scripts/window_cpu.sh [BUILD_DIR] [SECONDS] [SIZES...]   (default build/release 10 1280x720 1920x1080)
set -euo pipefail
build=${1:-build/release}
seconds=${2:-10}
shift $(($# > 2 ? 2 : $#))
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1280x720 1920x1080)
program="$build/dejiny"
[ -x "$program" ] || { echo "no program at $program" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
# The server picks a free display and says which once it accepts connections.
Xvfb -displayfd 3 -screen 0 2560x1440x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
display=$(head -1 "$work/display")
[ -n "$display" ] || { echo "Xvfb did not start" >&2; exit 1; }

ticks=$(getconf CLK_TCK)
# CPU seconds (user + system, all threads) the process has used so far.
cpu_of() { awk -v t="$ticks" '{ print ($14 + $15) / t }' "/proc/$1/stat"; }

measure() {  # label size args...
    local label=$1 size=$2
    shift 2
    XDG_CONFIG_HOME="$work/config" DISPLAY=":$display" SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 \
        "$program" --size "$size" "$@" >/dev/null 2>&1 &
    local pid=$!
    sleep 4  # past the start and the home screen's fade-in (a bot round is under way by then)
    local c0 w0 c1 w1
    c0=$(cpu_of $pid)
    w0=$(date +%s.%N)
    sleep "$seconds"
    c1=$(cpu_of $pid)
    w1=$(date +%s.%N)
    kill $pid 2>/dev/null || true
    wait $pid 2>/dev/null || true
    awk -v l="$label" -v s="$size" -v c0="$c0" -v c1="$c1" -v w0="$w0" -v w1="$w1" \
        'BEGIN { printf "%-22s %-10s %.3f cores\n", l, s, (c1 - c0) / (w1 - w0) }'
}

echo "== CPU per wall second in a window on llvmpipe ($seconds s each, after 4 s)"
for size in "${sizes[@]}"; do
    measure "still 1 Home" "$size" --scene "1 Home"
    measure "bot round" "$size" --seed 7 --autoplay
done
