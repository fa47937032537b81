#!/usr/bin/env bash
# The desktop program under a window manager (openbox), as a new user meets it (run it under
# xvfb-run): start-up messages show above the splash window and take the keyboard, a stored
# window size that the screen cannot hold is capped, the window opens within the screen (on a
# screen at most 600 high at its top edge), and the boxes' titles read exactly as the program
# sets them, with nothing added by the toolkit.
# usage: desktop_wm_e2e.sh QUENDREL QUENDREL_CLI HOOK_LIBRARY
quendrel=$1
cli=$2
hook=$3
source "$(dirname "$0")/lib.sh"
e2e_needs xprop xwininfo openbox
e2e_program "$quendrel" "$cli" "$hook" 'der : the\nHund : dog\nist : is\nHaus : house (building, home)\n'
# Each start below chooses which of the dictionary's files it finds.
mv "$work/program/words.dat" "$work/words.dat"
rm "$work/program/phrases.txt"
mkdir -p "$work/config/MarrowbySoftware"
conf="$work/config/MarrowbySoftware/Quendrel.conf"
e2e_windowmanager
read -r screenwidth screenheight < <(xdotool getdisplaygeometry)

# The visible window of the program titled exactly $1, other than the window $2 (waits for it).
waitwindow() {
    local w=""
    for _ in $(seq 100); do
        w=$(xdotool search --onlyvisible --pid "$pid" --name "^$1\$" 2>/dev/null |
            grep -vx "${2:-none}" | head -n 1 || true)
        [ -n "$w" ] && { echo "$w"; return 0; }
        kill -0 "$pid" 2>/dev/null || fail "the program ended early"
        sleep 0.1
    done
    fail "no window titled '$1'"
}

# The window manager's title of a window: what the user reads in its title bar.
title() { xprop -id "$1" _NET_WM_NAME | sed -n 's/^[^"]*"\(.*\)"$/\1/p'; }

# The window's frame (with the window manager's decoration): left top right bottom.
frame() {
    local info x y width height l r t b
    info=$(xwininfo -id "$1")
    x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    width=$(sed -n 's/^ *Width: *//p' <<<"$info")
    height=$(sed -n 's/^ *Height: *//p' <<<"$info")
    read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    echo "$((x - l)) $((y - t)) $((x + width + r)) $((y + height + b))"
}

# Waits until the window $1 is closed.
waitgone() {
    for _ in $(seq 50); do
        xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -qx "$1" || return 0
        sleep 0.1
    done
    fail "window $1 did not close"
}

# Keys to a window of the program, as typed.
keys() {
    local w=$1
    shift
    xdotool windowactivate --sync "$w" 2>/dev/null || xdotool windowfocus --sync "$w"
    xdotool key "$@"
    sleep 0.3
}

# A start-up message: on top of every window of the program (the splash window included) and
# holding the keyboard; Return answers it.
startupmessage() {
    local box="" stack top
    for _ in $(seq 100); do
        for w in $(xdotool search --pid "$pid" --name '^Quendrel$' 2>/dev/null); do
            xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG &&
                box=$w
        done
        [ -n "$box" ] && break
        kill -0 "$pid" 2>/dev/null || fail "the program ended early"
        sleep 0.1
    done
    [ -n "$box" ] || fail "no start-up message"
    sleep 1
    for _ in $(seq 30); do [ "$(xdotool getactivewindow)" = "$box" ] && break; sleep 0.1; done
    [ "$(xdotool getactivewindow)" = "$box" ] ||
        fail "the message box does not have the keyboard (active: $(xdotool getactivewindow getwindowname 2>&1), box $box)"
    # The topmost mapped window of the program in the window manager's stacking order.
    stack=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
    top=""
    for w in $stack; do
        w=$((w))
        xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -qx "$w" && top=$w
    done
    [ "$top" = "$box" ] || fail "the message box is under another window of the program ($top)"
    keys "$box" Return
    waitgone "$box"
}

# 1. A missing phrases.txt: the message shows above the splash window; start-up goes on.
cp "$work/words.dat" "$work/program/words.dat"
e2e_launch
startupmessage
e2e_mainwindow
sleep 0.5

# 2. The window within the screen; on a screen at most 600 high at its top edge.
read -r left top right bottom < <(frame "$window")
[ "$left" -ge 0 ] && [ "$top" -ge 0 ] && [ "$right" -le "$screenwidth" ] && [ "$bottom" -le "$screenheight" ] ||
    fail "window frame $left $top $right $bottom outside the screen ${screenwidth}x$screenheight"
if [ "$screenheight" -le 600 ]; then
    [ "$top" -eq 0 ] || fail "on a short screen the window opens at top $top"
fi

# 3. Titles as the program gives them: a message box, a question, the confirmation before
# quitting, the capacity notice.
keys "$window" alt+a  # the Add button, with nothing typed
box=$(waitwindow Quendrel "$window")
[ "$(title "$box")" = "Quendrel" ] || fail "message box title: $(title "$box")"
keys "$box" Return
waitgone "$box"
e2e_click Edit1
xdotool type --delay 30 "Hund : hound"
keys "$window" Return
box=$(waitwindow Quendrel "$window")
keys "$box" Return  # Yes: overwrite
waitgone "$box"
keys "$window" alt+q
confirm=$(waitwindow 'Confirm.*' "$window")
[ "$(title "$confirm")" = "Confirm" ] || fail "confirmation title: $(title "$confirm")"
keys "$confirm" Escape  # Cancel: the program goes on
kill "$pid"
wait "$pid" || true
pid=""

# 10,000 entries of the user: the capacity notice.
: > "$work/program/phrases.txt"
for i in $(seq 10000); do printf 'Wort%05d : word\r\n' "$i"; done > "$work/program/newwords.txt"
e2e_launch
e2e_mainwindow
sleep 0.5
keys "$window" alt+a
notice=$(waitwindow 'Max new words reached.*' "$window")
[ "$(title "$notice")" = "Max new words reached" ] || fail "capacity notice title: $(title "$notice")"
keys "$notice" Return
waitgone "$notice"
keys "$window" alt+q  # nothing changed: the program ends at once
e2e_waitgone
rm "$work/program/newwords.txt"

# 4. Stored sizes: larger than the screen is capped; none that a window can have is not used.
for size in "3000 2500" "100000 100000"; do
    read -r width height <<<"$size"
    printf '[General]\nleft=40\ntop=30\nwidth=%s\nheight=%s\n' "$width" "$height" > "$conf"
    e2e_launch
    e2e_mainwindow
    sleep 1
    read -r left top right bottom < <(frame "$window")
    [ "$left" -ge 0 ] && [ "$top" -ge 0 ] && [ "$right" -le "$screenwidth" ] && [ "$bottom" -le "$screenheight" ] ||
        fail "stored ${width}x$height: frame $left $top $right $bottom outside ${screenwidth}x$screenheight"
    kill "$pid"
    wait "$pid" || true
    pid=""
done

# 5. A words.dat that cannot be read: the message shows above the splash window, and the
# program ends after it with status 1.
rm "$work/program/words.dat"
e2e_launch
startupmessage
status=0
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
wait "$pid" || status=$?
pid=""
[ "$status" -eq 1 ] || fail "exit status $status without words.dat"

echo "desktop under a window manager: passed"
