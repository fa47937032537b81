#!/usr/bin/env bash
# Shift-Ctrl-G through the desktop's global-shortcuts portal, end to end (run it under
# xvfb-run): a fake portal on a private session bus binds the key for the program, another
# program (xclip) owns the PRIMARY selection, a press reported by the portal brings it into the
# window translated; the program closes its portal session when it ends; with the hotkey option
# off it binds nothing.
# usage: portal_e2e.sh QUENDREL QUENDREL_CLI HOOK_LIBRARY PYTHON FAKE_PORTAL
quendrel=$1
cli=$2
hook=$3
python=$4
fakeportal=$5
source "$(dirname "$0")/lib.sh"
e2e_needs xclip dbus-daemon
"$python" -c "import dbus, dbus.mainloop.glib; from gi.repository import GLib" 2>/dev/null ||
    { echo "SKIP: no Python with the dbus and gi modules"; exit 77; }
# What the fake portal saw, when the script fails.
e2e_onfail() { [ -f "$work/portal" ] && cat "$work/portal"; }

# A bus of the test's own that starts no services: no portal of the machine's answers.
cat >"$work/bus.conf" <<EOF
<busconfig><type>session</type><listen>unix:dir=$work</listen><auth>EXTERNAL</auth>
<policy context="default"><allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/>
<allow own="*"/></policy></busconfig>
EOF
dbus-daemon --config-file="$work/bus.conf" --nofork --nopidfile --print-address >"$work/address" 2>/dev/null &
e2e_others+=($!)
for _ in $(seq 50); do [ -s "$work/address" ] && break; sleep 0.1; done
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/address")
[ -n "$DBUS_SESSION_BUS_ADDRESS" ] || fail "no bus"
export DBUS_SESSION_BUS_ADDRESS
"$python" "$fakeportal" manual >"$work/portal" &
portal=$!
e2e_others+=("$portal")
for _ in $(seq 100); do grep -q '"ready"' "$work/portal" && break; sleep 0.1; done
grep -q '"ready"' "$work/portal" || fail "the fake portal did not start"
events() { grep -c "\"event\": \"$1\"" "$work/portal" || true; }

e2e_program "$quendrel" "$cli" "$hook" 'der : the\nHund : dog\nist : is\nim : in the\nHaus : house\nKatze : cat\ndie : the\n'
press() { kill -USR1 "$portal"; sleep 1.5; }

# 1. The key is bound at start-up, as Shift-Ctrl-G.
e2e_start
for _ in $(seq 50); do [ "$(events Response)" -ge 2 ] && break; sleep 0.2; done
[ "$(events BindShortcuts)" -eq 1 ] || fail "not bound"
grep '"BindShortcuts"' "$work/portal" | grep -q '"preferred_trigger": "SHIFT+CTRL+g"' ||
    fail "the trigger asked for"

# 2. A press brings the selection in, translated; and another one.
printf '%s' "Der Hund ist im Haus." | xclip -selection primary
press
english=$(e2e_copyoutput)
[ "$english" = "The dog is in the house." ] || fail "first press: '$english'"
printf '%s' "Die Katze" | xclip -selection primary
press
english=$(e2e_copyoutput)
[ "$english" = "The cat" ] || fail "second press: '$english'"

# 3. The session ends with the program.
e2e_quit
for _ in $(seq 25); do [ "$(events Close)" -ge 1 ] && break; sleep 0.2; done
[ "$(events Close)" -eq 1 ] || fail "the portal session was not closed"

# 4. With the hotkey option off, the portal is not even asked.
conf="$work/config/MarrowbySoftware/Quendrel.conf"
grep -q '^HotKey=1' "$conf" || fail "settings not stored"
sed -i 's/^HotKey=.*/HotKey=0/' "$conf"
asked=$(events Get)
e2e_start
sleep 2
[ "$(events Get)" -eq "$asked" ] || fail "the portal was asked with the hotkey off"
e2e_quit
echo "portal end to end: passed"
