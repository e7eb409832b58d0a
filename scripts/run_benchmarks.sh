#!/usr/bin/env bash
# Runs the benchmarks of a Release build folder and the program-level measurements.
# Usage: scripts/run_benchmarks.sh BUILD_DIR
set -euo pipefail
build=${1:-build/release}
for b in "$build"/bench/*_bench; do
    [ -x "$b" ] || continue
    echo "== $(basename "$b")"
    "$b" --benchmark_min_time=0.2
done

echo "== start to first frame of the home scene, headless (5 runs)"
for i in 1 2 3 4 5; do
    # One frame, presented, then the program ends: the whole run bounds the time to the first frame.
    /usr/bin/time -f "wall %e s, peak memory %M KB" "$build/dejiny" --headless --scene "1 Home" --seconds 0 \
        2>&1 >/dev/null | tail -1
done

echo "== headless game time, fixed 1/60 s step: 10 s of the home scene, then a bot round of 40 s"
/usr/bin/time -f "10 s of game time: user CPU %U s, wall %e s" "$build/dejiny" --headless --seconds 10 2>&1 >/dev/null |
    tail -1
/usr/bin/time -f "bot round (40 s of game time): user CPU %U s, wall %e s, peak memory %M KB" \
    "$build/dejiny" --headless --seed 7 --autoplay --seconds 40 2>&1 >/dev/null | tail -1

echo "== peak memory of headless bot soaks: 10 rounds, then 200 rounds"
# A round takes well under 45 s of game time; the bot stays on the play-again screen once done.
for rounds in 10 200; do
    /usr/bin/time -f "$rounds rounds: wall %e s, peak memory %M KB" "$build/dejiny" --headless --seed 99 --autoplay \
        --rounds "$rounds" --seconds $((rounds * 45)) 2>&1 >/dev/null | tail -1
done

# A real window drawn in software (llvmpipe): a still home screen, then a bot round.
if command -v Xvfb >/dev/null; then
    bash "$(dirname "$0")/window_cpu.sh" "$build" 10
fi
