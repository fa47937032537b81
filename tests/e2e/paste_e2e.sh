#!/usr/bin/env bash
# Paste from a clipboard owner that serves its data once and then exits (xclip -loops 1, like a
# program that quits after copying), on a real X server (run it under xvfb-run): the program
# stays alive, the text arrives in the source (read back with Ctrl+A, Ctrl+C) and is translated
# (read through the output's Copy button). Several rounds, as the fault did not strike every time.
# usage: paste_e2e.sh QUENDREL QUENDREL_CLI HOOK_LIBRARY
set -euo pipefail
quendrel=$1
cli=$2
hook=$3
for tool in xdotool xclip; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
[ -n "${DISPLAY:-}" ] || { echo "paste_e2e.sh needs an X server (xvfb-run)"; exit 1; }

work=$(mktemp -d)
pid=""
owner=""
cleanup() {
    [ -n "$owner" ] && kill "$owner" 2>/dev/null || true
    # SIGTERM lets the program save and store its settings: wait for it before removing them.
    [ -n "$pid" ] && { kill "$pid"; wait "$pid"; } 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; [ -f "$work/log" ] && cat "$work/log"; exit 1; }

# The program directory: a copy of the program beside a small dictionary of its own.
mkdir -p "$work/program" "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
cp "$quendrel" "$work/program/quendrel"
cp "$hook" "$work/program/libquendrelhook.so"
printf 'das : that\nist : is\nein : a\nHaus : house\nklein : small\nHund : dog\n' > "$work/words.txt"
"$cli" build-dictionary "$work/words.txt" "$work/program/words.dat" 2>/dev/null
: > "$work/program/phrases.txt"
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

"$work/program/quendrel" >"$work/log" 2>&1 &
pid=$!
window=""
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^Quendrel$' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended at start"
    sleep 0.2
done
[ -n "$window" ] || fail "no window"
xdotool windowfocus --sync "$window"
sleep 0.5

# Clicks a control given in the window's client coordinates.
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.3; }

# Into the source, near its bottom, below its one line of text (so that no word's pop-up box
# comes up there): 30 above the divider, which lies halfway down the tab area (as copyoutput).
sourcefocus() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    local tabheight=$((HEIGHT - 145 - 27 - 30))
    click $((WIDTH / 2)) $((16 + (tabheight + 1) / 2 - 30))
}

# The output's Copy button, where the layout puts it for the window's size (as desktop_e2e.sh).
copyoutput() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    local tabheight=$((HEIGHT - 145 - 27 - 30))
    local divider=$(( (tabheight + 1) / 2 ))
    local x=$((16 + 16 + WIDTH + 16 - 75 - 49 + 24))
    local y=$((16 + divider + 24 - 19 + 9))
    click "$x" "$y"
    xclip -o -selection clipboard
}

rounds=(
    "Das ist ein Haus.|That is a house."
    "Ein Haus ist klein.|A house is small."
    "Das Haus ist klein.|That house is small."
    "Ein Hund.|A dog."
    "Das ist ein Hund.|That is a dog."
)
for round in "${rounds[@]}"; do
    german=${round%%|*}
    english=${round#*|}
    sourcefocus
    printf '%s' "$german" | xclip -quiet -selection clipboard -loops 1 >/dev/null 2>&1 &
    owner=$!
    sleep 0.5
    xdotool key ctrl+a ctrl+v
    # The owner goes once it has served the paste.
    for _ in $(seq 50); do kill -0 "$owner" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$owner" 2>/dev/null && fail "the paste never asked for the clipboard ($german)"
    owner=""
    sleep 1
    kill -0 "$pid" 2>/dev/null || fail "the program died on pasting '$german'"
    xdotool key ctrl+a ctrl+c
    sleep 0.5
    pasted=$(xclip -o -selection clipboard)
    [ "$pasted" = "$german" ] || fail "source after pasting '$german': '$pasted'"
    translated=$(copyoutput)
    [ "$translated" = "$english" ] || fail "output after pasting '$german': '$translated'"
done

xdotool key Escape
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$pid" 2>/dev/null && fail "did not quit"
wait "$pid" || fail "exit status $?"
pid=""
echo "paste end to end: passed"
