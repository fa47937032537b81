#!/usr/bin/env bash
# Paste from a clipboard owner that serves its data once and then exits (xclip -loops 1, like a
# program that quits after copying), on a real X server (run it under xvfb-run): the program
# stays alive, the text arrives in the source (read back with Ctrl+A, Ctrl+C) and is translated
# (read through the output's Copy button). Several rounds, as the fault did not strike every time.
# usage: paste_e2e.sh QUENDREL QUENDREL_CLI HOOK_LIBRARY
quendrel=$1
cli=$2
hook=$3
source "$(dirname "$0")/lib.sh"
e2e_needs xclip
e2e_program "$quendrel" "$cli" "$hook" 'das : that\nist : is\nein : a\nHaus : house\nklein : small\nHund : dog\n'
e2e_start

# Into the source, near its bottom, below its one line of text (so that no word's pop-up box
# comes up there).
sourcefocus() { e2e_click InputMemo 100 -30; }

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
    e2e_others+=("$owner")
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
    translated=$(e2e_copyoutput)
    [ "$translated" = "$english" ] || fail "output after pasting '$german': '$translated'"
done

e2e_quit
echo "paste end to end: passed"
