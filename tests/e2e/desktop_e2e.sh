#!/usr/bin/env bash
# The desktop program end to end, on a real X server (run it under xvfb-run): it starts with a
# settings directory and a program directory of its own, takes German typed into the source,
# gives the English (read through the Copy button and the clipboard), lets a second start end at
# once, adds a word through the Add box that survives a restart, and quits.
# usage: desktop_e2e.sh QUENDREL QUENDREL_CLI HOOK_LIBRARY
set -euo pipefail
quendrel=$1
cli=$2
hook=$3
for tool in xdotool xclip; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
[ -n "${DISPLAY:-}" ] || { echo "desktop_e2e.sh needs an X server (xvfb-run)"; exit 1; }

work=$(mktemp -d)
pid=""
cleanup() {
    # SIGTERM lets the program save and store its settings: wait for it before removing them.
    [ -n "$pid" ] && { kill "$pid"; wait "$pid"; } 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

# The program directory: a copy of the program beside a small dictionary of its own.
mkdir -p "$work/program" "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
cp "$quendrel" "$work/program/quendrel"
cp "$hook" "$work/program/libquendrelhook.so"
printf 'der : the\nHund : dog\nist : is\nim : in the\nHaus : house (building, home)\nKatze : cat\ndie : the\nschl\xe4ft : sleeps\nund : and\n' \
    > "$work/words.txt"
"$cli" build-dictionary "$work/words.txt" "$work/program/words.dat" 2>/dev/null
: > "$work/program/phrases.txt"
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

# Without a display it says so in one line and ends.
if out=$(env -u DISPLAY "$work/program/quendrel" 2>&1); then fail "started without a display"; fi
[ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] && [[ $out == *quendrel-cli* ]] || fail "no-display message: $out"

window=""
start() {
    "$work/program/quendrel" "$@" >"$work/log" 2>&1 &
    pid=$!
    window=""
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --name '^Quendrel$' 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && break
        kill -0 "$pid" 2>/dev/null || fail "the program ended at start: $(cat "$work/log")"
        sleep 0.2
    done
    [ -n "$window" ] || fail "no window"
    xdotool windowfocus --sync "$window"
    sleep 0.5
}

# Clicks a control given in the window's client coordinates.
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.3; }

# The output's Copy button, where the layout puts it for the window's size: right of the output
# (tab area at 16, width W - 75 with W the width plus the 16-pixel frame), 19 above the output,
# which starts 24 below the divider, which lies halfway down the tab area.
copyoutput() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    local tabheight=$((HEIGHT - 145 - 27 - 30))
    local divider=$(( (tabheight + 1) / 2 ))
    local x=$((16 + 16 + WIDTH + 16 - 75 - 49 + 24))
    local y=$((16 + divider + 24 - 19 + 9))
    click "$x" "$y"
    xclip -o -selection clipboard
}

# The Add box's line: 31 below the top of its frame, which ends 27 above the bottom edge.
addbox() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    click 100 $((HEIGHT - 27 - 145 + 31 + 10))
}

start
# Pasted rather than typed: xdotool types a character missing from the keymap (the ä) by
# remapping a key for a moment, which a busy X server can miss.
printf 'Der Hund ist im Haus. Die Katze schl\xc3\xa4ft.' | xclip -selection clipboard
xdotool key ctrl+v
sleep 1
english=$(copyoutput)
[ "$english" = "The dog is in the house (building, home). The cat sleeps." ] || fail "output: '$english'"

# A second start ends at once and shows no window; the first stays the only one.
timeout 20 "$work/program/quendrel" || fail "the second start did not end well"
[ "$(xdotool search --onlyvisible --name '^Quendrel$' | wc -l)" -eq 1 ] || fail "a second window"
kill -0 "$pid" || fail "the first instance ended"

# Correct a word through the Add box (Yes to "This entry already exists in the database."),
# then quit: Yes to saving.
addbox
xdotool type --delay 40 "Hund : hound"
xdotool key Return
sleep 1
xdotool key Return
sleep 1
xdotool windowfocus --sync "$window"
english=$(copyoutput)
[ "$english" = "The hound is in the house (building, home). The cat sleeps." ] || fail "after adding: '$english'"
xdotool windowfocus --sync "$window"
xdotool key Escape
sleep 1
xdotool key Return   # "Translations have been added or modified.  Save changes?" - Yes
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$pid" 2>/dev/null && fail "did not quit"
wait "$pid" || fail "exit status $?"
pid=""
grep -q "^Hund : hound" "$work/program/newwords.txt" || fail "newwords.txt: $(cat "$work/program/newwords.txt")"
conf="$work/config/MarrowbySoftware/Quendrel.conf"
[ -f "$conf" ] && grep -q '^fontinfo=@ByteArray' "$conf" && grep -q '^Autotranslate=1' "$conf" ||
    fail "settings not stored"

# After a restart the word is still the user's.
sed -i 's/^PreserveStyle=.*/PreserveStyle=1/' "$conf"
cd "$work"  # the file dialogs open here: short names to type
start
xdotool type --delay 40 "Hund"
sleep 1
english=$(copyoutput)
[ "$english" = "Hound" ] || fail "after restart: '$english'"

# A formatted letter: opened with the toolbar, translated keeping its style, the output saved
# as RTF with the bold word still bold. The toolbar's Open and Save buttons lie 59 and 83 in,
# 57 down; the file dialogs take a typed name.
printf '{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Der {\\b Hund} ist im Haus.\\par}' > "$work/brief.rtf"
dialog() {
    for _ in $(seq 50); do xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 && break; sleep 0.2; done
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || fail "no dialog '$1'"
    sleep 0.5
    xdotool type --delay 20 "$2"
    # The first Return may only take the name from the completion list that typing opened.
    for _ in 1 2 3; do
        sleep 0.7
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
        xdotool key Return
    done
    sleep 1
}
click 59 57
dialog "Open source file" brief.rtf
for _ in $(seq 10); do
    xdotool windowfocus --sync "$window"
    xdotool key alt+t
    sleep 1
    english=$(copyoutput)
    [ "$english" = "The hound is in the house (building, home)." ] && break
done
[ "$english" = "The hound is in the house (building, home)." ] || fail "translated letter: '$english'"
eval "$(xdotool getwindowgeometry --shell "$window")"
click 100 $((HEIGHT - 250))   # into the output: the Save button saves the current document
click 83 57
dialog "Save Output as . . ." english.rtf
[ -s "$work/english.rtf" ] || fail "the output was not saved"
json=$("$cli" convert --to json "$work/english.rtf")
grep -q '{"text": "hound", "font": "Arial", "size": 12, "color": "#[0-9A-F]*", "bold": true' <<<"$json" ||
    fail "saved output: $json"
xdotool windowfocus --sync "$window"
xdotool key Escape
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$pid" 2>/dev/null && fail "did not quit the second time"
pid=""

# A file named on the command line, as the desktop entry passes it, opens as the source.
start brief.rtf
for _ in $(seq 10); do
    xdotool windowfocus --sync "$window"
    xdotool key alt+t
    sleep 1
    english=$(copyoutput)
    [ "$english" = "The hound is in the house (building, home)." ] && break
done
[ "$english" = "The hound is in the house (building, home)." ] || fail "file from the command line: '$english'"
xdotool windowfocus --sync "$window"
xdotool key Escape
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$pid" 2>/dev/null && fail "did not quit the third time"
pid=""
echo "desktop end to end: passed"
