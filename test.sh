#!/usr/bin/env bash
# Installs what is missing, builds Quendrel with AddressSanitizer and UndefinedBehaviorSanitizer,
# runs every test, then builds the fuzz targets with clang and runs each for a short while.
# FUZZ_SECONDS (default 20) sets how long each fuzz target runs; 0 skips fuzzing.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

# The tree keeps the house format of .clang-format; a difference fails the run before building.
# One version of clang-format (Debian 12's), as another version formats some lines otherwise.
git ls-files -z '*.cpp' '*.h' 'hook/*.c' | xargs -0 clang-format-14 --dry-run --Werror

jobs=$(nproc)
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUENDREL_SANITIZE=ON
cmake --build build/test -j "$jobs"
# Qt and fontconfig keep caches for the process's life; leak checking is for our own code, which
# the core tests cover with leak detection on.
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build/test && ctest --output-on-failure -j "$jobs")

fuzz_seconds=${FUZZ_SECONDS:-20}
if [ "$fuzz_seconds" -gt 0 ]; then
    cmake -S . -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DQUENDREL_FUZZ=ON -DQUENDREL_GUI=OFF -DQUENDREL_TESTS=OFF -DQUENDREL_BENCH=OFF \
        -DQUENDREL_BUILD_DICTIONARY=OFF
    cmake --build build/fuzz -j "$jobs" --target fuzz_targets
    for target in build/fuzz/fuzz/*; do
        [ -x "$target" ] || continue
        name=$(basename "$target")
        corpus=build/fuzz/corpus/$name
        mkdir -p "$corpus"
        seeds=("tests/fuzz/seeds/$name")
        case $name in fuzz_rtf*) seeds+=(tests/fixtures/rtf) ;; esac
        echo "fuzzing $name for $fuzz_seconds s"
        "$target" "$corpus" "${seeds[@]}" -max_total_time="$fuzz_seconds" \
            -rss_limit_mb=2048 -timeout=10 -print_final_stats=0 2>&1 | tail -n 3
    done
fi
echo "All tests passed."
