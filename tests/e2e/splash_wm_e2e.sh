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

# The window manager lists every window it takes on the root window: watched from before the
# start, so that the program is held the moment its splash window is taken, however soon the
# main window follows it (polling for visible windows could miss a splash window that is up for
# a few hundredths of a second).
coproc spy { exec stdbuf -oL xprop -root -spy _NET_CLIENT_LIST 2>/dev/null; }
e2e_others+=("$spy_PID")
e2e_launch
splash=""
while [ -z "$splash" ] && read -r -t 60 line <&"${spy[0]}"; do
    windows=$(grep -o '0x[0-9a-f]*' <<<"$line" || true)
    [ -n "$windows" ] || continue
    kill -STOP "$pid" 2>/dev/null || fail "the program ended"
    for w in $windows; do
        xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_SPLASH &&
            splash=$((w))  # in decimal, as xdotool writes window ids
    done
    [ -n "$splash" ] || kill -CONT "$pid"
done
[ -n "$splash" ] || fail "no splash window"

# Pictures of it while it is up, the program let on a little between them: a painted one has the
# texts' many shades, a blank one a single colour. The window manager may show it a moment
# after taking it.
painted=0
shots=0
seen=0
for _ in $(seq 1000); do
    if xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -qx "$splash"; then
        seen=1
        if import -window "$splash" "$work/shot.png" 2>/dev/null; then
            shots=$((shots + 1))
            colours=$(convert "$work/shot.png" -format %k info:)
            [ "$colours" -gt 8 ] && { painted=1; break; }
        fi
    elif [ "$seen" -eq 1 ]; then
        break
    fi
    kill -CONT "$pid"
    sleep 0.01
    kill -STOP "$pid" 2>/dev/null || break
done
kill -CONT "$pid"
[ "$shots" -gt 0 ] || fail "the splash window went before it could be photographed"
[ "$painted" -eq 1 ] || fail "the splash window stayed blank in $shots pictures"
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
pid=""
echo "splash under a window manager: painted"
