#!/usr/bin/env bash
# "Open with Quendrel" end to end, on a real X server (run it under xvfb-run): with Quendrel
# running, `quendrel FILE` from another directory hands the file over the single-instance socket
# and ends; the running window opens it as Open does (a UTF-8 text, a Windows-1252 text, an RTF
# letter), read back from the source with Ctrl+A, Ctrl+C. A missing file and a folder get the
# running window's "Cannot open" box, and the source stays as it was.
# usage: open_e2e.sh QUENDREL QUENDREL_CLI HOOK_LIBRARY
quendrel=$1
cli=$2
hook=$3
source "$(dirname "$0")/lib.sh"
e2e_needs xclip
if command -v openbox >/dev/null && command -v xprop >/dev/null; then e2e_windowmanager; fi
e2e_program "$quendrel" "$cli" "$hook" 'der : the\nHund : dog\nist : is\n'
mkdir -p "$work/elsewhere/docs" "$work/elsewhere/folder"
printf 'Grüße aus Köln\n' > "$work/elsewhere/docs/utf8.txt"
printf 'Gr\xfc\xdfe \x84aus\x93 K\xf6ln\r\n' > "$work/elsewhere/docs/cp1252.txt"
printf '{\\rtf1 {\\b Der} Hund ist gut\\par}' > "$work/elsewhere/docs/letter.rtf"
e2e_start

# The source's text: a click into the source near its bottom (where no word's pop-up comes up),
# then Ctrl+A, Ctrl+C.
sourcetext() {
    e2e_focus
    e2e_click InputMemo 100 -30
    printf '' | xclip -selection clipboard
    xdotool key ctrl+a ctrl+c
    sleep 0.5
    xclip -o -selection clipboard 2>/dev/null || true
}
messagebox() { xdotool search --onlyvisible --name '^Quendrel$' | grep -vx "$window" | head -n 1 || true; }
# A second start from another directory, with a name relative to it: it must end at once, 0.
second() {
    (cd "$work/elsewhere" && timeout 20 "$work/program/quendrel" "$1") ||
        fail "quendrel $1: exit status $?"
    sleep 1.5
    kill -0 "$pid" 2>/dev/null || fail "the running window ended on quendrel $1"
    [ "$(xdotool search --onlyvisible --name '^Quendrel$' | grep -cvx "$window" || true)" -le 1 ] ||
        fail "quendrel $1 opened a second window"
}

second docs/utf8.txt
[ -z "$(messagebox)" ] || fail "a message for a readable UTF-8 file"
[ "$(sourcetext)" = "Grüße aus Köln" ] || fail "UTF-8 file: '$(sourcetext)'"

second docs/cp1252.txt
[ "$(sourcetext)" = "Grüße „aus“ Köln" ] || fail "Windows-1252 file: '$(sourcetext)'"

second docs/letter.rtf
[ "$(sourcetext)" = "Der Hund ist gut" ] || fail "RTF file: '$(sourcetext)'"

# A missing file and a folder: the running window says so, and the source stays.
for name in docs/missing.txt folder; do
    second "$name"
    box=$(messagebox)
    [ -n "$box" ] || fail "no message for $name"
    xdotool windowactivate --sync "$box" 2>/dev/null || xdotool windowfocus --sync "$box"
    xdotool key Return
    sleep 0.5
    [ -z "$(messagebox)" ] || fail "the message for $name stays"
    [ "$(sourcetext)" = "Der Hund ist gut" ] || fail "source after $name: '$(sourcetext)'"
done

e2e_quit
echo "open end to end: passed"
