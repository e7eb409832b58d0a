#!/usr/bin/env bash
# The code's style checks (the tests run `format`; `make tidy` runs `tidy-full`):
#   check_style.sh format             — every source file is formatted as .clang-format says
#   check_style.sh tidy BUILD_DIR     — clang-tidy's checks (.clang-tidy: faults and the naming rule
#                                       of docs/naming.md) over src/ and tools/, and the file
#                                       names, without the path-sensitive analyser, which costs
#                                       more than the rest of the tests on a small machine
#   check_style.sh tidy-full BUILD_DIR — the same with the analyser (make tidy)
# JOBS sets how many clang-tidy processes run at once (default: one per core).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
mode=${1:-}
case "$mode" in
format)
    mapfile -t files < <(git ls-files -co --exclude-standard -- 'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp' \
        'bench/*.h' 'bench/*.cpp' 'tools/*.h' 'tools/*.cpp')
    clang-format --dry-run --Werror "${files[@]}"
    echo "format: ${#files[@]} files checked"
    ;;
tidy | tidy-full)
    build=${2:?usage: check_style.sh tidy BUILD_DIR}
    checks=()
    [ "$mode" = tidy ] && checks=(-checks='-clang-analyzer-*')
    # File names are snake_case (docs/naming.md), which clang-tidy does not see.
    mapfile -t misnamed < <(git ls-files -co --exclude-standard -- 'src/*' 'tools/*' 'tests/*' 'bench/*' \
        'fuzz/*' | grep -E '\.(h|cpp)$' | grep -vE '^[a-z0-9_/]+\.(h|cpp)$' || true)
    if [ "${#misnamed[@]}" -gt 0 ]; then
        printf '%s\n' "${misnamed[@]}"
        echo "tidy: file names that are not snake_case"
        exit 1
    fi
    mapfile -t files < <(git ls-files -co --exclude-standard -- 'src/*.cpp' 'tools/*.cpp')
    jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
    # Only the program's own sources; GCC-only flags in the compile database are not clang's business.
    run-clang-tidy -quiet -j "$jobs" -p "$build" "${checks[@]}" -extra-arg=-Wno-unknown-warning-option \
        -extra-arg=-Wno-unused-command-line-argument "${files[@]/#/$root/}" >"$build/clang-tidy.log" 2>&1 || {
        sed 's/\x1b\[[0-9;]*m//g' "$build/clang-tidy.log" | grep -E "warning:|error:" | sort -u | head -50
        echo "tidy: faults found (full output in $build/clang-tidy.log)"
        exit 1
    }
    echo "tidy: ${#files[@]} files checked"
    ;;
*)
    echo "usage: $0 format | tidy BUILD_DIR | tidy-full BUILD_DIR" >&2
    exit 2
    ;;
esac
