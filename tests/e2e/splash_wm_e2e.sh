#!/usr/bin/env bash
# The splash window under a window manager (openbox; run it under xvfb-run): while the dictionary
# loads it shows its texts, not a blank window. The program is stopped at moments while the splash
# window is up, and the window is photographed each time; one picture must show it painted.
# usage: splash_wm_e2e.sh QUENDREL HOOK_LIBRARY WORDS_DAT
quendrel=$1
hook=$2
words=$3
source "$(dirname "$0")/lib.sh"
e2e_needs xprop openbox import convert
[ -f "$words" ] || { echo "SKIP: no words.dat built"; exit 77; }
e2e_programfolder "$quendrel" "$hook"
cp "$words" "$work/program/words.dat"
: >"$work/program/phrases.txt"
e2e_windowmanager

e2e_launch
# The splash window, once the window manager shows it; the program is held there at once.
splash=""
for _ in $(seq 2000); do
    for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        kill -STOP "$pid"
        xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_SPLASH && splash=$w
        [ -n "$splash" ] && break 2
        kill -CONT "$pid"
    done
    kill -0 "$pid" 2>/dev/null || fail "the program ended"
done
[ -n "$splash" ] || fail "no splash window"

# Pictures of it while it is up, the program let on a little between them: a painted one has the
# texts' many shades, a blank one a single colour.
painted=0
shots=0
while xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -qx "$splash"; do
    if import -window "$splash" "$work/shot.png" 2>/dev/null; then
        shots=$((shots + 1))
        colours=$(convert "$work/shot.png" -format %k info:)
        [ "$colours" -gt 8 ] && { painted=1; break; }
    fi
    kill -CONT "$pid"
    sleep 0.01
    kill -STOP "$pid"
done
kill -CONT "$pid"
[ "$shots" -gt 0 ] || fail "the splash window went before it could be photographed"
[ "$painted" -eq 1 ] || fail "the splash window stayed blank in $shots pictures"
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
pid=""
echo "splash under a window manager: painted"
