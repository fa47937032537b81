#!/usr/bin/env bash
# The e-dictionary hand-over end to end, on a real X server (run it under xvfb-run): two fake
# e-dictionaries open windows with the two titles; the program's source holds a word; a
# right-click on it and the menu's look-up items hand the word over. Each fake e-dictionary
# must have received WM_LOOKUPCLIPBOARD (0x8191 = 33169, parameters 0 and 0) with the word on
# the clipboard.
# usage: edictionary_e2e.sh QUENDREL QUENDREL_CLI FAKE_EDICTIONARY HOOK_LIBRARY
set -euo pipefail
quendrel=$1
cli=$2
fake=$3
hook=$4
for tool in xdotool xclip; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
[ -n "${DISPLAY:-}" ] || { echo "edictionary_e2e.sh needs an X server (xvfb-run)"; exit 1; }

# xvfb-run may return before the server takes connections.
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.2; done
xdotool getdisplaygeometry >/dev/null 2>&1 || { echo "FAIL: the X server $DISPLAY takes no connection" >&2; exit 1; }

work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    # SIGTERM lets the program save and store its settings: wait for it before removing them.
    for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$work/program" "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
cp "$quendrel" "$work/program/quendrel"
cp "$hook" "$work/program/libquendrelhook.so"   # the hotkey is on by default
printf 'Hund : dog\nHaus : house (building, home)\n' > "$work/words.txt"
"$cli" build-dictionary "$work/words.txt" "$work/program/words.dat" 2>/dev/null
: > "$work/program/phrases.txt"
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

waitwindow() {
    local found=""
    for _ in $(seq 250); do
        found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
        [ -n "$found" ] && break
        sleep 0.2
    done
    [ -n "$found" ] || fail "no window '$1'"
    echo "$found"
}

"$fake" "Orvelle e-Dictionary (German-English, 1909)" "$work/orvelle.log" &
pids+=($!)
"$fake" "Ashgrove-Pell e-Dictionary (1902, German-English)" "$work/ashgrove.log" &
pids+=($!)
waitwindow 'Orvelle e-Dictionary \(German-English, 1909\)' >/dev/null
waitwindow 'Ashgrove-Pell e-Dictionary \(1902, German-English\)' >/dev/null

"$work/program/quendrel" >"$work/log" 2>&1 &
pids+=($!)
# The splash window shares the title and goes once the dictionary is loaded: take the window
# that is still there a second later.
window=""
for _ in $(seq 30); do
    window=$(waitwindow Quendrel)
    sleep 1
    xdotool getwindowname "$window" >/dev/null 2>&1 && break
    window=""
done
[ -n "$window" ] || fail "no main window"
xdotool windowraise "$window"
xdotool windowfocus --sync "$window"
sleep 0.5
printf 'Hund' | xclip -selection clipboard
xdotool key ctrl+v
sleep 1

# The source holds one word: a right-click anywhere in it picks that word up. The source lies
# below the tab strip and the toolbar, from 40 pixels in.
lookup() {
    xdotool windowfocus --sync "$window"
    xdotool mousemove --window "$window" 120 110 click 3
    sleep 0.7
    # From the bottom of the menu: "List words similar to", then Ashgrove-Pell, then Orvelle.
    for _ in $(seq "$1"); do xdotool key Up; sleep 0.1; done
    xdotool key Return
    sleep 1
}
lookup 2
lookup 3
printf 'Haus' | xclip -selection clipboard   # the clipboard changes meanwhile

[ "$(cat "$work/ashgrove.log" 2>/dev/null)" = "33169 0 0 Hund" ] ||
    fail "Ashgrove-Pell received: '$(cat "$work/ashgrove.log" 2>/dev/null)'"
[ "$(cat "$work/orvelle.log" 2>/dev/null)" = "33169 0 0 Hund" ] ||
    fail "Orvelle received: '$(cat "$work/orvelle.log" 2>/dev/null)'"
echo "e-dictionary end to end: passed"
