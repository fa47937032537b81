#!/usr/bin/env bash
# Shift-Ctrl-G through the desktop's global-shortcuts portal, end to end (run it under
# xvfb-run): a fake portal on a private session bus binds the key for the program, another
# program (xclip) owns the PRIMARY selection, a press reported by the portal brings it into the
# window translated; the program closes its portal session when it ends; with the hotkey option
# off it binds nothing.
# usage: portal_e2e.sh QUENDREL QUENDREL_CLI HOOK_LIBRARY PYTHON FAKE_PORTAL
set -euo pipefail
quendrel=$1
cli=$2
hook=$3
python=$4
fakeportal=$5
for tool in xdotool xclip dbus-daemon; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
"$python" -c "import dbus, dbus.mainloop.glib; from gi.repository import GLib" 2>/dev/null ||
    { echo "SKIP: no Python with the dbus and gi modules"; exit 77; }
[ -n "${DISPLAY:-}" ] || { echo "portal_e2e.sh needs an X server (xvfb-run)"; exit 1; }

work=$(mktemp -d)
pid=""
bus=""
portal=""
cleanup() {
    for process in "$pid" "$portal" "$bus"; do
        [ -n "$process" ] && kill "$process" 2>/dev/null || true
    done
    # SIGTERM lets the program save and store its settings: wait for it before removing them.
    [ -n "$pid" ] && wait "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    [ -f "$work/log" ] && cat "$work/log"
    [ -f "$work/portal" ] && cat "$work/portal"
    exit 1
}

# A bus of the test's own that starts no services: no portal of the machine's answers.
cat >"$work/bus.conf" <<EOF
<busconfig><type>session</type><listen>unix:dir=$work</listen><auth>EXTERNAL</auth>
<policy context="default"><allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/>
<allow own="*"/></policy></busconfig>
EOF
dbus-daemon --config-file="$work/bus.conf" --nofork --nopidfile --print-address >"$work/address" 2>/dev/null &
bus=$!
for _ in $(seq 50); do [ -s "$work/address" ] && break; sleep 0.1; done
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/address")
[ -n "$DBUS_SESSION_BUS_ADDRESS" ] || fail "no bus"
export DBUS_SESSION_BUS_ADDRESS
"$python" "$fakeportal" manual >"$work/portal" &
portal=$!
for _ in $(seq 100); do grep -q '"ready"' "$work/portal" && break; sleep 0.1; done
grep -q '"ready"' "$work/portal" || fail "the fake portal did not start"
events() { grep -c "\"event\": \"$1\"" "$work/portal" || true; }

mkdir -p "$work/program" "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
cp "$quendrel" "$work/program/quendrel"
cp "$hook" "$work/program/libquendrelhook.so"
printf 'der : the\nHund : dog\nist : is\nim : in the\nHaus : house\nKatze : cat\ndie : the\n' \
    >"$work/words.txt"
"$cli" build-dictionary "$work/words.txt" "$work/program/words.dat" 2>/dev/null
: >"$work/program/phrases.txt"
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" XDG_CACHE_HOME="$work/cache"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

window=""
start() {
    window=""
    "$work/program/quendrel" >"$work/log" 2>&1 &
    pid=$!
    # The splash window goes when the main window comes: take a window that is still there a
    # moment later and has the main window's size.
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
}
quit() {
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
    xdotool key Escape
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
    kill -0 "$pid" 2>/dev/null && fail "did not quit"
    wait "$pid" || fail "exit status $?"
    pid=""
}
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.3; }
# The output's Copy button, where the layout puts it (see desktop_e2e.sh).
copyoutput() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    local tabheight=$((HEIGHT - 145 - 27 - 30))
    local divider=$(((tabheight + 1) / 2))
    click $((16 + 16 + WIDTH + 16 - 75 - 49 + 24)) $((16 + divider + 24 - 19 + 9))
    xclip -o -selection clipboard 2>/dev/null || true
}
press() { kill -USR1 "$portal"; sleep 1.5; }

# 1. The key is bound at start-up, as Shift-Ctrl-G.
start
for _ in $(seq 50); do [ "$(events Response)" -ge 2 ] && break; sleep 0.2; done
[ "$(events BindShortcuts)" -eq 1 ] || fail "not bound"
grep '"BindShortcuts"' "$work/portal" | grep -q '"preferred_trigger": "SHIFT+CTRL+g"' ||
    fail "the trigger asked for"

# 2. A press brings the selection in, translated; and another one.
printf '%s' "Der Hund ist im Haus." | xclip -selection primary
press
english=$(copyoutput)
[ "$english" = "The dog is in the house." ] || fail "first press: '$english'"
printf '%s' "Die Katze" | xclip -selection primary
press
english=$(copyoutput)
[ "$english" = "The cat" ] || fail "second press: '$english'"

# 3. The session ends with the program.
quit
for _ in $(seq 25); do [ "$(events Close)" -ge 1 ] && break; sleep 0.2; done
[ "$(events Close)" -eq 1 ] || fail "the portal session was not closed"

# 4. With the hotkey option off, the portal is not even asked.
conf="$work/config/MarrowbySoftware/Quendrel.conf"
grep -q '^HotKey=1' "$conf" || fail "settings not stored"
sed -i 's/^HotKey=.*/HotKey=0/' "$conf"
asked=$(events Get)
start
sleep 2
[ "$(events Get)" -eq "$asked" ] || fail "the portal was asked with the hotkey off"
quit
echo "portal end to end: passed"
