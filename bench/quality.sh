#!/usr/bin/env bash
# Translation quality of the shipped dictionary: builds quendrel-cli, words.dat and the English
# language model (Release, in build/quality) and runs the development set of ../shared/eval with
# its own scorer, then our own samples of general German (bench/samples: a story, letters, a
# manual, software messages), the German prose of the GNOME help (bench/gnome-help.tsv) and the
# table of common everyday words (tests/fixtures/tools/common-words.txt).
# usage: bench/quality.sh [PAIRS_TSV]
set -euo pipefail
cd "$(dirname "$0")/.."
eval_dir=${QUENDREL_EVAL_DIR:-$(cd .. && pwd)/shared/eval}
[ -x "$eval_dir/run.sh" ] || eval_dir=/work/shared/eval
[ -x "$eval_dir/run.sh" ] || { echo "no evaluation set in $eval_dir" >&2; exit 2; }
cmake -S . -B build/quality -DCMAKE_BUILD_TYPE=Release -DQUENDREL_GUI=OFF -DQUENDREL_TESTS=OFF \
    -DQUENDREL_BENCH=OFF -DQUENDREL_BUILD_DICTIONARY=ON > /dev/null
cmake --build build/quality --target quendrel-cli words_dat language_model -j2
echo "== development set"
"$eval_dir/run.sh" build/quality "$@"
samples=$(mktemp); trap 'rm -f "$samples"' EXIT
cat bench/samples/*.tsv > "$samples"
echo "== own samples of general German (bench/samples)"
"$eval_dir/run.sh" build/quality "$samples"
echo "== German prose of the GNOME desktop's help (bench/gnome-help.tsv)"
"$eval_dir/run.sh" build/quality bench/gnome-help.tsv
echo "== common words"
python3 bench/commonwords.py build/quality/bin/quendrel-cli build/quality/bin \
    tests/fixtures/tools/common-words.txt
