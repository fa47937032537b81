#!/usr/bin/env bash
# The splash window under a window manager (openbox; run it under xvfb-run): while the dictionary
# loads it shows its texts, not a blank window. The program is stopped at moments while the splash
# window is up, and the window is photographed each time; one picture must show it painted.
# usage: splash_wm_e2e.sh QUENDREL HOOK_LIBRARY WORDS_DAT
set -euo pipefail
quendrel=$1
hook=$2
words=$3
for tool in xdotool xprop openbox import convert; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
[ -f "$words" ] || { echo "SKIP: no words.dat built"; exit 77; }
[ -n "${DISPLAY:-}" ] || { echo "splash_wm_e2e.sh needs an X server (xvfb-run)"; exit 1; }

work=$(mktemp -d)
pid=""
wm=""
cleanup() {
    [ -n "$pid" ] && { kill -CONT "$pid"; kill -9 "$pid"; } 2>/dev/null || true
    [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir -p "$work/program" "$work/config" "$work/runtime" "$work/openbox"
chmod 700 "$work/runtime"
cp "$quendrel" "$work/program/quendrel"
cp "$hook" "$work/program/libquendrelhook.so"
cp "$words" "$work/program/words.dat"
: > "$work/program/phrases.txt"
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

HOME="$work/openbox" openbox >/dev/null 2>&1 &
wm=$!
for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done

"$work/program/quendrel" >"$work/log" 2>&1 &
pid=$!
# The splash window, once the window manager shows it.
splash=""
for _ in $(seq 400); do
    for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_SPLASH && splash=$w
    done
    [ -n "$splash" ] && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended: $(cat "$work/log")"
    sleep 0.01
done
[ -n "$splash" ] || fail "no splash window"

# Pictures of it while it is up: a painted one has the texts' many shades, a blank one one colour.
painted=0
shots=0
while xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -qx "$splash"; do
    kill -STOP "$pid"
    if import -window "$splash" "$work/shot.png" 2>/dev/null; then
        shots=$((shots + 1))
        colours=$(convert "$work/shot.png" -format %k info:)
        [ "$colours" -gt 8 ] && { painted=1; cp "$work/shot.png" "${SPLASH_SHOT:-/dev/null}" 2>/dev/null || true; }
    fi
    kill -CONT "$pid"
    [ "$painted" -eq 1 ] && break
    sleep 0.02
done
[ "$shots" -gt 0 ] || fail "the splash window went before it could be photographed"
[ "$painted" -eq 1 ] || fail "the splash window stayed blank in $shots pictures"
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
pid=""
echo "splash under a window manager: painted"
