#!/usr/bin/env bash
# "Open with Quendrel" end to end, on a real X server (run it under xvfb-run): with Quendrel
# running, `quendrel FILE` from another directory hands the file over the single-instance socket
# and ends; the running window opens it as Open does (a UTF-8 text, a Windows-1252 text, an RTF
# letter), read back from the source with Ctrl+A, Ctrl+C. A missing file and a folder get the
# running window's "Cannot open" box, and the source stays as it was.
# usage: open_e2e.sh QUENDREL QUENDREL_CLI HOOK_LIBRARY
set -euo pipefail
quendrel=$1
cli=$2
hook=$3
for tool in xdotool xclip; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
[ -n "${DISPLAY:-}" ] || { echo "open_e2e.sh needs an X server (xvfb-run)"; exit 1; }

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

if command -v openbox >/dev/null; then
    openbox >/dev/null 2>&1 &
    wm=$!
    sleep 1
fi

mkdir -p "$work/program" "$work/config" "$work/runtime" "$work/elsewhere/docs" "$work/elsewhere/folder"
chmod 700 "$work/runtime"
cp "$quendrel" "$work/program/quendrel"
cp "$hook" "$work/program/libquendrelhook.so"
printf 'der : the\nHund : dog\nist : is\n' > "$work/words.txt"
"$cli" build-dictionary "$work/words.txt" "$work/program/words.dat" 2>/dev/null
: > "$work/program/phrases.txt"
printf 'Grüße aus Köln\n' > "$work/elsewhere/docs/utf8.txt"
printf 'Gr\xfc\xdfe \x84aus\x93 K\xf6ln\r\n' > "$work/elsewhere/docs/cp1252.txt"
printf '{\\rtf1 {\\b Der} Hund ist gut\\par}' > "$work/elsewhere/docs/letter.rtf"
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
# The source's text: a click into the source near its bottom (where no word's pop-up comes up),
# then Ctrl+A, Ctrl+C.
sourcetext() {
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    local tabheight=$((HEIGHT - 145 - 27 - 30))
    click $((WIDTH / 2)) $((16 + (tabheight + 1) / 2 - 30))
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

xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
xdotool key Escape
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$pid" 2>/dev/null && fail "did not quit"
wait "$pid" || fail "exit status $?"
pid=""
echo "open end to end: passed"
