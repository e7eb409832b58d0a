#!/usr/bin/env bash
# Runs the benchmarks of a Release build folder and the start-up measurement of the program.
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
