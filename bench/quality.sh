#!/usr/bin/env bash
# Translation quality of the shipped dictionary: builds quendrel-cli and words.dat (Release, in
# build/quality) and runs the development set of ../shared/eval with its own scorer.
# usage: bench/quality.sh [PAIRS_TSV]
set -euo pipefail
cd "$(dirname "$0")/.."
eval_dir=${QUENDREL_EVAL_DIR:-$(cd .. && pwd)/shared/eval}
[ -x "$eval_dir/run.sh" ] || { echo "no evaluation set in $eval_dir" >&2; exit 2; }
cmake -S . -B build/quality -DCMAKE_BUILD_TYPE=Release -DQUENDREL_GUI=OFF -DQUENDREL_TESTS=OFF \
    -DQUENDREL_BENCH=OFF -DQUENDREL_BUILD_DICTIONARY=ON > /dev/null
cmake --build build/quality --target quendrel-cli words_dat -j2
"$eval_dir/run.sh" build/quality "$@"
