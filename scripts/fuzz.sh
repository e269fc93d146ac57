#!/usr/bin/env bash
# The long fuzz run: every libFuzzer target of tests/fuzz (or those named) for RUNS inputs each
# (default 1,000,000), from its seed corpus plus what earlier runs found (build-fuzz/tests/fuzz/corpus).
# Stops at the first crash, hang (20 s per input), memory blow-up or sanitizer report; the input is left
# in build-fuzz/tests/fuzz/artifacts/. Prints each target's runs and time at the end.
#
#   scripts/fuzz.sh [--runs N] [--max-time S] [TARGET ...]     e.g. scripts/fuzz.sh --runs 100000 fuzz_bmp
#
# --max-time S ends each target after S seconds even when it has not done N runs (a slow target on a
# busy machine); the summary says how many it did.
#
# Needs clang++ with libFuzzer (Debian: clang, libclang-rt-dev; scripts/install-deps.sh installs them).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=1000000
maxtime=0
targets=()
while (($#)); do
    case "$1" in
    --runs) runs=$2; shift 2 ;;
    --max-time) maxtime=$2; shift 2 ;;
    *) targets+=("$1"); shift ;;
    esac
done
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ -DVEZDAR_FUZZ=ON \
    -DVEZDAR_BUILD_UI=OFF -DVEZDAR_BUILD_TESTS=OFF -DVEZDAR_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz --target fuzz_targets
dir=build-fuzz/tests/fuzz
if ((${#targets[@]} == 0)); then
    for src in tests/fuzz/corpus/*/; do targets+=("$(basename "$src")"); done
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
summary=()
for t in "${targets[@]}"; do
    mkdir -p "$dir/corpus/$t" "$dir/artifacts"
    echo "== $t: $runs runs"
    start=$SECONDS
    "$dir/$t" -runs="$runs" -max_total_time="$maxtime" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$dir/artifacts/$t-" "$dir/corpus/$t" "tests/fuzz/corpus/$t" 2>"$dir/$t.log" ||
        { tail -40 "$dir/$t.log"; echo "fuzz.sh: $t failed (log: $dir/$t.log)" >&2; exit 1; }
    done_line=$(grep -E "^Done [0-9]+ runs" "$dir/$t.log" | tail -1)
    summary+=("$t: ${done_line:-?} ($((SECONDS - start)) s)")
done
printf '%s\n' "${summary[@]}"
