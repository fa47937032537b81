#!/usr/bin/env bash
# Words a second of `quendrel-cli translate` in each mode, on two kinds of German text of about a
# million words each:
#   prose      the German of bench/samples and bench/gnome-help.tsv, repeated (a long document
#              that names its words again and again, as a manual does);
#   distinct   German manual pages (/usr/share/man/de), each once, repeated only to the size when
#              there are fewer (skipped when the system has none): text the caches have not seen.
# Each figure is the best of three runs, less the time of translating one word (the start:
# reading words.dat and the index), so that it is the translation's own speed.
# usage: bench/cli_speed.sh [PROGRAM_DIR] (default build/release/bin)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build/release/bin}
cli="$dir/quendrel-cli"
[ -x "$cli" ] || { echo "cli_speed.sh: no $cli (build the release first)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
target=1000000

# Repeats the file $1 into $2 until it holds about $target words.
fill() {
    local words
    words=$(wc -w < "$1")
    [ "$words" -gt 0 ] || return 1
    : > "$2"
    for _ in $(seq $(((target + words - 1) / words))); do cat "$1" >> "$2"; done
}

cat bench/samples/*.tsv bench/gnome-help.tsv | cut -f2 > "$work/prose1.txt"
fill "$work/prose1.txt" "$work/prose.txt"
texts=(prose)
if compgen -G "/usr/share/man/de/man*/*.gz" > /dev/null; then
    for page in /usr/share/man/de/man*/*.gz; do
        # The running text of the page: requests and font changes dropped.
        zcat "$page" 2>/dev/null | grep -v -e '^\.' -e "^'" |
            sed -e 's/\\f[BIRP]//g' -e 's/\\(..//g' -e 's/\\-/-/g' -e 's/\\[a-z&|^]//g' || true
    done > "$work/distinct1.txt"
    fill "$work/distinct1.txt" "$work/distinct.txt" && texts+=(distinct)
fi
echo Hallo > "$work/one.txt"

# Best of three translations of the file $1 (options after it), in milliseconds.
best() {
    local file=$1 bestms=""
    shift
    for _ in 1 2 3; do
        local from to ms
        from=$(date +%s%N)
        "$cli" --dir "$dir" translate "$@" < "$file" > /dev/null
        to=$(date +%s%N)
        ms=$(((to - from) / 1000000))
        if [ -z "$bestms" ] || [ "$ms" -lt "$bestms" ]; then bestms=$ms; fi
    done
    echo "$bestms"
}

start=$(best "$work/one.txt")
echo "start (one word): $start ms"
printf '%-10s %-30s %10s %16s\n' text mode ms "words a second"
for text in "${texts[@]}"; do
    words=$(wc -w < "$work/$text.txt")
    for mode in "" "--no-context" "--word-by-word" "--word-by-word --no-context"; do
        # shellcheck disable=SC2086
        ms=$(best "$work/$text.txt" $mode)
        net=$((ms - start))
        [ "$net" -gt 0 ] || net=1
        printf '%-10s %-30s %10d %16s\n' "$text" "${mode:-both steps (default)}" "$net" \
            "$(awk -v w="$words" -v ms="$net" 'BEGIN { printf "%.2f M", w / ms / 1000 }')"
    done
done
