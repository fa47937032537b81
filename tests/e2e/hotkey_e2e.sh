#!/usr/bin/env bash
# The Shift-Ctrl-G hotkey end to end, on a real X server (run it under xvfb-run): another
# program (xclip) owns the PRIMARY selection, xdotool presses Shift-Ctrl-G, and the window shows
# the text translated, also when it was on the English-to-German tab or minimised; with nothing
# selected it says so and keeps its source. Then quendrel --selection hands the selection to
# the running instance.
# usage: hotkey_e2e.sh QUENDREL QUENDREL_CLI HOOK_LIBRARY
quendrel=$1
cli=$2
hook=$3
source "$(dirname "$0")/lib.sh"
e2e_needs xclip
SHOT=${SHOT:-}
# A window manager, where there is one, for the minimised window and the activation request.
wm=""
if command -v openbox >/dev/null && command -v xprop >/dev/null; then
    e2e_windowmanager
    wm=openbox
fi
e2e_program "$quendrel" "$cli" "$hook" \
    'der : the\nHund : dog\nist : is\nim : in the\nHaus : house (building, home)\nKatze : cat\ndie : the\nund : and\n'
mkdir -p "$work/elsewhere"
e2e_start

# Selects text in "another program": xclip owns PRIMARY, as an editor does for its selection.
select_text() { printf '%s' "$1" | xclip -selection primary; }
hotkey() { xdotool key shift+ctrl+g; sleep 1.5; }
messagebox() { xdotool search --onlyvisible --name '^Quendrel$' | grep -vx "$window" | head -n 1 || true; }

# 1. A selection in another program comes into the source and is translated.
select_text "Der Hund ist im Haus."
hotkey
english=$(e2e_copyoutput)
[ "$english" = "The dog is in the house (building, home)." ] || fail "hotkey: '$english'"

# With Num Lock on the key is the same key.
xdotool key Num_Lock
select_text "Die Katze"
hotkey
xdotool key Num_Lock
english=$(e2e_copyoutput)
[ "$english" = "The cat" ] || fail "with Num Lock: '$english'"

# 2. From the English-to-German tab (the second tab): back to the first.
e2e_click TabControl1.tab1
xdotool type --delay 40 "dog"
xdotool key Return
sleep 1
# The English tab's Copy button.
e2e_click CopyButton
listing=$(xclip -o -selection clipboard 2>/dev/null || true)
[[ $listing == *Hund* ]] || fail "not on the English tab: '$listing'"
select_text "Die Katze"
hotkey
english=$(e2e_copyoutput)
[ "$english" = "The cat" ] || fail "from the English tab: '$english'"

# 3. Nothing selected: the message, and the source stays.
printf '' | xclip -selection primary
hotkey
box=$(messagebox)
[ -n "$box" ] || fail "no message for an empty selection"
xdotool windowactivate --sync "$box" 2>/dev/null || xdotool windowfocus --sync "$box"
xdotool key Return
sleep 0.5
english=$(e2e_copyoutput)
[ "$english" = "The cat" ] || fail "after an empty selection: '$english'"

# 4. Minimised: restored and brought to the front.
if [ -n "$wm" ]; then
    xdotool windowminimize --sync "$window"
    select_text "Der Hund"
    hotkey
    xdotool search --onlyvisible --name '^Quendrel$' | grep -qx "$window" || fail "not restored"
    [ "$(xdotool getactivewindow)" = "$window" ] || fail "not in front"
    english=$(e2e_copyoutput)
    [ "$english" = "The dog" ] || fail "when minimised: '$english'"
fi

# 5. quendrel --selection from a desktop shortcut, run from another directory.
select_text "Die Katze und der Hund"
(cd "$work/elsewhere" && timeout 20 "$work/program/quendrel" --selection) || fail "--selection"
sleep 1.5
english=$(e2e_copyoutput)
[ "$english" = "The cat and the dog" ] || fail "--selection: '$english'"

e2e_quit
echo "hotkey end to end: passed"
