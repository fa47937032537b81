#!/usr/bin/env bash
# The e-dictionary hand-over end to end, on a real X server (run it under xvfb-run): two fake
# e-dictionaries open windows with the two titles; the program's source holds a word; a
# right-click on it and the menu's look-up items hand the word over. Each fake e-dictionary
# must have received WM_LOOKUPCLIPBOARD (0x8191 = 33169, parameters 0 and 0) with the word on
# the clipboard.
# usage: edictionary_e2e.sh QUENDREL QUENDREL_CLI FAKE_EDICTIONARY HOOK_LIBRARY
quendrel=$1
cli=$2
fake=$3
hook=$4
source "$(dirname "$0")/lib.sh"
e2e_needs xclip
e2e_program "$quendrel" "$cli" "$hook" 'Hund : dog\nHaus : house (building, home)\n'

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
e2e_others+=($!)
"$fake" "Ashgrove-Pell e-Dictionary (1902, German-English)" "$work/ashgrove.log" &
e2e_others+=($!)
waitwindow 'Orvelle e-Dictionary \(German-English, 1909\)' >/dev/null
waitwindow 'Ashgrove-Pell e-Dictionary \(1902, German-English\)' >/dev/null

e2e_start
xdotool windowraise "$window"
e2e_focus
sleep 0.5
printf 'Hund' | xclip -selection clipboard
xdotool key ctrl+v
sleep 1

# The source holds one word: a right-click anywhere in it picks that word up.
lookup() {
    e2e_focus
    e2e_click InputMemo 80 30 3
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
