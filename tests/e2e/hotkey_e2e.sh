#!/usr/bin/env bash
# The Shift-Ctrl-G hotkey end to end, on a real X server (run it under xvfb-run): another
# program (xclip) owns the PRIMARY selection, xdotool presses Shift-Ctrl-G, and the window shows
# the text translated, also when it was on the English-to-German tab or minimised; with nothing
# selected it says so and keeps its source. Then quendrel --selection hands the selection to
# the running instance.
# usage: hotkey_e2e.sh QUENDREL QUENDREL_CLI HOOK_LIBRARY
set -euo pipefail
quendrel=$1
cli=$2
hook=$3
for tool in xdotool xclip; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
[ -n "${DISPLAY:-}" ] || { echo "hotkey_e2e.sh needs an X server (xvfb-run)"; exit 1; }

work=$(mktemp -d)
pid=""
wm=""
cleanup() {
    # SIGTERM lets the program save and store its settings: wait for it before removing them.
    [ -n "$pid" ] && { kill "$pid"; wait "$pid"; } 2>/dev/null || true
    [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    [ -f "$work/log" ] && cat "$work/log"
    [ -n "${SHOT:-}" ] && import -window root "$SHOT"
    exit 1
}

# A window manager, where there is one, for the minimised window and the activation request.
if command -v openbox >/dev/null; then
    openbox >/dev/null 2>&1 &
    wm=$!
    sleep 1
fi

mkdir -p "$work/program" "$work/config" "$work/runtime" "$work/elsewhere"
chmod 700 "$work/runtime"
cp "$quendrel" "$work/program/quendrel"
cp "$hook" "$work/program/libquendrelhook.so"
printf 'der : the\nHund : dog\nist : is\nim : in the\nHaus : house (building, home)\nKatze : cat\ndie : the\nund : and\n' \
    > "$work/words.txt"
"$cli" build-dictionary "$work/words.txt" "$work/program/words.dat" 2>/dev/null
: > "$work/program/phrases.txt"
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" XDG_CACHE_HOME="$work/cache"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

window=""
"$work/program/quendrel" >"$work/log" 2>&1 &
pid=$!
# The splash window goes when the main window comes: take a window that is still there a moment
# later and has the main window's size.
for _ in $(seq 100); do
    for candidate in $(xdotool search --onlyvisible --name '^Quendrel$' 2>/dev/null || true); do
        sleep 0.3
        eval "$(xdotool getwindowgeometry --shell "$candidate" 2>/dev/null || echo WIDTH=0)" 2>/dev/null
        [ "${WIDTH:-0}" -ge 600 ] && window=$candidate && break
    done
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended at start"
    sleep 0.2
done
[ -n "$window" ] || fail "no window"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
sleep 0.5

click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.3; }
# The output's Copy button, where the layout puts it (see desktop_e2e.sh).
copyoutput() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    local tabheight=$((HEIGHT - 145 - 27 - 30))
    local divider=$(( (tabheight + 1) / 2 ))
    click $((16 + 16 + WIDTH + 16 - 75 - 49 + 24)) $((16 + divider + 24 - 19 + 9))
    xclip -o -selection clipboard 2>/dev/null || true
}
# Selects text in "another program": xclip owns PRIMARY, as an editor does for its selection.
select_text() { printf '%s' "$1" | xclip -selection primary; }
hotkey() { xdotool key shift+ctrl+g; sleep 1.5; }
messagebox() { xdotool search --onlyvisible --name '^Quendrel$' | grep -vx "$window" | head -n 1 || true; }

# 1. A selection in another program comes into the source and is translated.
select_text "Der Hund ist im Haus."
hotkey
english=$(copyoutput)
[ "$english" = "The dog is in the house (building, home)." ] || fail "hotkey: '$english'"

# With Num Lock on the key is the same key.
xdotool key Num_Lock
select_text "Die Katze"
hotkey
xdotool key Num_Lock
english=$(copyoutput)
[ "$english" = "The cat" ] || fail "with Num Lock: '$english'"

# 2. From the English-to-German tab (the second tab, right of the first): back to the first.
click 211 28
xdotool type --delay 40 "dog"
xdotool key Return
sleep 1
# The English tab's Copy button: the same column, near the top (no source window above it).
click 588 133
listing=$(xclip -o -selection clipboard 2>/dev/null || true)
[[ $listing == *Hund* ]] || fail "not on the English tab: '$listing'"
select_text "Die Katze"
hotkey
english=$(copyoutput)
[ "$english" = "The cat" ] || fail "from the English tab: '$english'"

# 3. Nothing selected: the message, and the source stays.
printf '' | xclip -selection primary
hotkey
box=$(messagebox)
[ -n "$box" ] || fail "no message for an empty selection"
xdotool windowactivate --sync "$box" 2>/dev/null || xdotool windowfocus --sync "$box"
xdotool key Return
sleep 0.5
english=$(copyoutput)
[ "$english" = "The cat" ] || fail "after an empty selection: '$english'"

# 4. Minimised: restored and brought to the front.
if [ -n "$wm" ]; then
    xdotool windowminimize --sync "$window"
    select_text "Der Hund"
    hotkey
    xdotool search --onlyvisible --name '^Quendrel$' | grep -qx "$window" || fail "not restored"
    [ "$(xdotool getactivewindow)" = "$window" ] || fail "not in front"
    english=$(copyoutput)
    [ "$english" = "The dog" ] || fail "when minimised: '$english'"
fi

# 5. quendrel --selection from a desktop shortcut, run from another directory.
select_text "Die Katze und der Hund"
(cd "$work/elsewhere" && timeout 20 "$work/program/quendrel" --selection) || fail "--selection"
sleep 1.5
english=$(copyoutput)
[ "$english" = "The cat and the dog" ] || fail "--selection: '$english'"

xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
xdotool key Escape
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$pid" 2>/dev/null && fail "did not quit"
wait "$pid" || fail "exit status $?"
pid=""
echo "hotkey end to end: passed"
