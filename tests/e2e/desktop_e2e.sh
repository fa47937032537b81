#!/usr/bin/env bash
# The desktop program end to end, on a real X server (run it under xvfb-run): it starts with a
# settings directory and a program directory of its own, takes German typed into the source,
# gives the English (read through the Copy button and the clipboard), lets a second start end at
# once, adds a word through the Add box that survives a restart, and quits.
# usage: desktop_e2e.sh QUENDREL QUENDREL_CLI HOOK_LIBRARY
quendrel=$1
cli=$2
hook=$3
source "$(dirname "$0")/lib.sh"
e2e_needs xclip
e2e_program "$quendrel" "$cli" "$hook" \
    'der : the\nHund : dog\nist : is\nim : in the\nHaus : house (building, home)\nKatze : cat\ndie : the\nschl\xe4ft : sleeps\nund : and\n'

# Without a display it says so in one line and ends.
if out=$(env -u DISPLAY "$work/program/quendrel" 2>&1); then fail "started without a display"; fi
[ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] && [[ $out == *quendrel-cli* ]] || fail "no-display message: $out"

e2e_start
# Pasted rather than typed: xdotool types a character missing from the keymap (the ä) by
# remapping a key for a moment, which a busy X server can miss.
printf 'Der Hund ist im Haus. Die Katze schl\xc3\xa4ft.' | xclip -selection clipboard
xdotool key ctrl+v
sleep 1
english=$(e2e_copyoutput)
[ "$english" = "The dog is in the house (building, home). The cat sleeps." ] || fail "output: '$english'"

# A second start ends at once and shows no window; the first stays the only one.
timeout 20 "$work/program/quendrel" || fail "the second start did not end well"
[ "$(xdotool search --onlyvisible --name '^Quendrel$' | wc -l)" -eq 1 ] || fail "a second window"
kill -0 "$pid" || fail "the first instance ended"

# Correct a word through the Add box (Yes to "This entry already exists in the database."),
# then quit: Yes to saving.
e2e_click Edit1
xdotool type --delay 40 "Hund : hound"
xdotool key Return
sleep 1
xdotool key Return
sleep 1
e2e_focus
english=$(e2e_copyoutput)
[ "$english" = "The hound is in the house (building, home). The cat sleeps." ] || fail "after adding: '$english'"
e2e_focus
xdotool key Escape
sleep 1
xdotool key Return   # "Translations have been added or modified.  Save changes?" - Yes
e2e_waitgone
grep -q "^Hund : hound" "$work/program/newwords.txt" || fail "newwords.txt: $(cat "$work/program/newwords.txt")"
conf="$work/config/MarrowbySoftware/Quendrel.conf"
[ -f "$conf" ] && grep -q '^fontinfo=@ByteArray' "$conf" && grep -q '^Autotranslate=1' "$conf" ||
    fail "settings not stored"

# After a restart the word is still the user's.
sed -i 's/^PreserveStyle=.*/PreserveStyle=1/' "$conf"
cd "$work"  # the file dialogs open here: short names to type
e2e_start
xdotool type --delay 40 "Hund"
sleep 1
english=$(e2e_copyoutput)
[ "$english" = "Hound" ] || fail "after restart: '$english'"

# A formatted letter: opened with the toolbar, translated keeping its style, the output saved
# as RTF with the bold word still bold, through the toolbar's Open and Save buttons; the file
# dialogs take a typed name.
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
# The letter, translated (Alt+T, again until the window has it).
translatedletter() {
    for _ in $(seq 10); do
        e2e_focus
        xdotool key alt+t
        sleep 1
        english=$(e2e_copyoutput)
        [ "$english" = "The hound is in the house (building, home)." ] && return 0
    done
    fail "$1: '$english'"
}
e2e_click OpenButton
dialog "Open source file" brief.rtf
translatedletter "translated letter"
e2e_click RichOutput 100 -30   # into the output: the Save button saves the current document
e2e_click SaveButton
dialog "Save Output as . . ." english.rtf
[ -s "$work/english.rtf" ] || fail "the output was not saved"
json=$("$cli" convert --to json "$work/english.rtf")
grep -q '{"text": "hound", "font": "Arial", "size": 12, "color": "#[0-9A-F]*", "bold": true' <<<"$json" ||
    fail "saved output: $json"
e2e_quit "the second time the program"

# A file named on the command line, as the desktop entry passes it, opens as the source.
e2e_start brief.rtf
translatedletter "file from the command line"
e2e_quit "the third time the program"
echo "desktop end to end: passed"
