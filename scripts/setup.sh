#!/usr/bin/env bash
# Sets Vezdar up on a Debian machine and then either starts the program (run) or runs every test
# (test). Safe to repeat: packages are installed only when missing, the build is incremental and the
# program folder's existing files are never overwritten.
#
# VEZDAR_SANITIZE selects a sanitizer build in a folder of its own:
#   (unset)  build/      Release; the test run also fuzzes every reader for a short while when clang
#                        with libFuzzer is present (build-fuzz/, VEZDAR_FUZZ_SECONDS per target,
#                        default 30, 0 skips)
#   asan     build-asan/ AddressSanitizer + UndefinedBehaviorSanitizer, the whole suite
#            (VEZDAR_SANITIZE_UI=OFF leaves the windows and their tests out)
#   tsan     build-tsan/ ThreadSanitizer, no windows; the test run covers the filler and compose tests
# Every sanitizer stops the program at its first report, so a finding fails its test.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-run}

bash scripts/install-deps.sh

san=${VEZDAR_SANITIZE:-}
case "$san" in
"")                    dir=build;      flags=() ;;
asan | address,undefined)
    dir=build-asan
    flags=(-DVEZDAR_SANITIZE=address,undefined -DVEZDAR_BUILD_BENCH=OFF -DVEZDAR_BUILD_UI="${VEZDAR_SANITIZE_UI:-ON}")
    ;;
tsan | thread)         dir=build-tsan; flags=(-DVEZDAR_SANITIZE=thread -DVEZDAR_BUILD_UI=OFF -DVEZDAR_BUILD_BENCH=OFF) ;;
*)
    echo "VEZDAR_SANITIZE must be asan or tsan" >&2
    exit 2
    ;;
esac
export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}

cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "${flags[@]}" >/dev/null
cmake --build "$dir"
bash scripts/stage.sh "$dir"

# Short fuzz runs: only with clang and libFuzzer, in Release builds.
fuzz() {
    local secs=${VEZDAR_FUZZ_SECONDS:-30}
    [ "$secs" != 0 ] || return 0
    if ! command -v clang++ >/dev/null ||
        ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
            clang++ -fsanitize=fuzzer -x c++ - -o /dev/null 2>/dev/null; then
        echo "setup.sh: clang++ with libFuzzer not found, fuzz runs skipped"
        return 0
    fi
    cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ \
        -DVEZDAR_FUZZ=ON -DVEZDAR_FUZZ_SECONDS="$secs" -DVEZDAR_BUILD_UI=OFF -DVEZDAR_BUILD_TESTS=OFF \
        -DVEZDAR_BUILD_BENCH=OFF >/dev/null
    cmake --build build-fuzz --target fuzz_targets
    ctest --test-dir build-fuzz --output-on-failure -j "$(nproc)"
}

case "$mode" in
run)
    exec "./$dir/vezdar"
    ;;
test)
    export QT_QPA_PLATFORM=offscreen
    case "$san" in
    tsan | thread) ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" -L '^(compose|cli)$' ;;
    "")
        ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
        fuzz
        ;;
    *) ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" ;;
    esac
    ;;
*)
    echo "usage: [VEZDAR_SANITIZE=asan|tsan] scripts/setup.sh run|test" >&2
    exit 2
    ;;
esac
