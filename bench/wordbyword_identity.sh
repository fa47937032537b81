#!/usr/bin/env bash
# With --word-by-word --no-context, quendrel-cli must write exactly what a build without the
# transfer step wrote. Translates the German column of each pairs file (default: the development
# set and bench/samples) with an older build and with this one, in every output format, line by
# line and as one text, and reports any difference.
# usage: bench/wordbyword_identity.sh OLD_PROGRAM_DIR NEW_PROGRAM_DIR [PAIRS_TSV...]
set -euo pipefail
cd "$(dirname "$0")/.."
old=${1:?usage: wordbyword_identity.sh OLD_PROGRAM_DIR NEW_PROGRAM_DIR [PAIRS_TSV...]}
new=${2:?usage: wordbyword_identity.sh OLD_PROGRAM_DIR NEW_PROGRAM_DIR [PAIRS_TSV...]}
shift 2
sets=("$@")
if [ ${#sets[@]} -eq 0 ]; then
    eval_dir=${QUENDREL_EVAL_DIR:-$(cd .. && pwd)/shared/eval}
    [ -f "$eval_dir/dev_pairs.tsv" ] || eval_dir=/work/shared/eval
    sets=("$eval_dir/dev_pairs.tsv" bench/samples/*.tsv)
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for set in "${sets[@]}"; do
    cut -f2 "$set" > "$work/de.txt"
    for lines in "" --lines; do
        for format in plain ansi html json; do
            for options in "" "--phrases" "--phrases --no-brackets" "--no-guess"; do
                # shellcheck disable=SC2086
                "$old/quendrel-cli" --dir "$old" translate $lines $options --format "$format" \
                    < "$work/de.txt" > "$work/old.txt"
                # shellcheck disable=SC2086
                "$new/quendrel-cli" --dir "$new" translate $lines $options --format "$format" \
                    --word-by-word --no-context < "$work/de.txt" > "$work/new.txt"
                if ! cmp -s "$work/old.txt" "$work/new.txt"; then
                    echo "different: $set ${lines:-(whole)} $format ${options:-(defaults)}"
                    status=1
                fi
            done
        done
    done
    echo "checked $set ($(wc -l < "$set") lines)"
done
[ $status -eq 0 ] && echo "identical"
exit $status
