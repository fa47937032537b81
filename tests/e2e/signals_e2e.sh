#!/usr/bin/env bash
# SIGTERM and SIGHUP, as a logout or a shutdown sends them (run it under xvfb-run): a word added
# through the Add box, with the question before saving on, is saved without a question, and the
# program ends with status 0.
# usage: signals_e2e.sh QUENDREL QUENDREL_CLI HOOK_LIBRARY
set -euo pipefail
quendrel=$1
cli=$2
hook=$3
for tool in xdotool xprop; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
[ -n "${DISPLAY:-}" ] || { echo "signals_e2e.sh needs an X server (xvfb-run)"; exit 1; }

work=$(mktemp -d)
pid=""
cleanup() {
    [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir -p "$work/program" "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
cp "$quendrel" "$work/program/quendrel"
cp "$hook" "$work/program/libquendrelhook.so"
printf 'der : the\nHund : dog\n' > "$work/words.txt"
"$cli" build-dictionary "$work/words.txt" "$work/program/words.dat" 2>/dev/null
: > "$work/program/phrases.txt"
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

for signal in TERM HUP; do
    word="Wort$signal"
    "$work/program/quendrel" >"$work/log" 2>&1 &
    pid=$!
    # The main window (the splash window shares its title).
    window=""
    for _ in $(seq 150); do
        for w in $(xdotool search --onlyvisible --pid "$pid" --name '^Quendrel$' 2>/dev/null); do
            xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q '= _NET_WM_WINDOW_TYPE_NORMAL$' &&
                window=$w
        done
        [ -n "$window" ] && break
        sleep 0.2
    done
    [ -n "$window" ] || fail "no window: $(cat "$work/log")"
    xdotool windowfocus --sync "$window"
    sleep 0.5
    # The Add box's line: 31 below the top of its frame, which ends 27 above the bottom edge.
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove --window "$window" 100 $((HEIGHT - 27 - 145 + 31 + 10)) click 1
    sleep 0.3
    xdotool type --delay 30 "$word : word"
    xdotool key Return
    sleep 0.5
    kill -"$signal" "$pid"
    status=0
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && fail "SIG$signal: the program did not end (a question is open?)"
    wait "$pid" || status=$?
    pid=""
    [ "$status" -eq 0 ] || fail "SIG$signal: exit status $status: $(cat "$work/log")"
    grep -q "^$word : word"$'\r'"\$" "$work/program/newwords.txt" 2>/dev/null ||
        fail "SIG$signal: the added word was not saved"
done
grep -q '^WortTERM : word' "$work/program/newwords.txt" || fail "the first word was lost"
echo "signals: passed"
