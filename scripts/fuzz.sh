#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (with ASan and UBSan) and runs each for
# FUZZ_SECONDS (default 60). Inputs that reach new code are merged into fuzz/corpus/<target>/,
# which the ordinary tests replay; a crash leaves its reproducer there too, so the test fails
# until the fault is mended. FUZZ_TARGETS picks some targets (names as in fuzz/targets/).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
build=build/fuzz
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DDEJINY_FUZZ=ON -DDEJINY_TESTS=OFF -DDEJINY_BENCH=OFF >/dev/null
targets=${FUZZ_TARGETS:-$(ls fuzz/targets | sed 's/\.cpp$//')}
ninja -C "$build" -j "$jobs" $(for t in $targets; do echo "fuzz_$t"; done)

export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp
# Targets run side by side, FUZZ_JOBS at a time (default: as many as there are cores).
parallel=${FUZZ_JOBS:-$jobs}
run_one() {
  local t=$1 corpus=fuzz/corpus/$1 work=$build/work/$1
  mkdir -p "$corpus" "$work"
  # New inputs go to the scratch folder; the committed corpus is read as seeds.
  if "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=262144 \
      -artifact_prefix="$corpus/" -print_final_stats=1 "$work" "$corpus" 2>"$build/$t.log"; then
    echo "== $t: clean, $(grep -E '^stat::number_of_executed_units' "$build/$t.log" | awk '{print $2}') runs in $seconds s"
  else
    echo "!! $t found a fault; its reproducer is in $corpus/ (log: $build/$t.log)"
    touch "$build/$t.failed"
  fi
  # Keep the smallest set of inputs that reaches all the code reached so far (crash inputs stay).
  local minimal=$build/minimal/$t
  rm -rf "$minimal" && mkdir -p "$minimal"
  if "$build/fuzz/fuzz_$t" -merge=1 "$minimal" "$corpus" "$work" >/dev/null 2>&1; then
    find "$corpus" -type f ! -name 'crash-*' ! -name 'leak-*' ! -name 'timeout-*' ! -name 'oom-*' -delete
    cp "$minimal"/* "$corpus"/ 2>/dev/null || true
  fi
}
rm -f "$build"/*.failed
for t in $targets; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
  run_one "$t" &
done
wait
! ls "$build"/*.failed >/dev/null 2>&1
