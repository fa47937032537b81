# Sourced by the end-to-end scripts (run under xvfb-run): the tools a script needs, a work
# folder that goes at exit with the processes the script started, the program in a folder of its
# own beside a small dictionary, its main window, and its controls, clicked where the program
# says they are (it writes their places to $QUENDREL_WIDGET_MAP) rather than where a script
# works the window's layout out again.
set -euo pipefail

work=$(mktemp -d)
pid=""         # the program
window=""      # its main window
e2e_others=()  # other processes of the script (window manager, clipboard owners, buses)

e2e_cleanup() {
    local p
    # SIGTERM lets the program save and store its settings: wait for it before removing them.
    if [ -n "$pid" ]; then
        kill -CONT "$pid" 2>/dev/null || true  # a script may have stopped it
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    for p in "${e2e_others[@]}"; do kill "$p" 2>/dev/null || true; done
    for p in "${e2e_others[@]}"; do wait "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap e2e_cleanup EXIT

# fail MESSAGE: ends the script, with the program's output, what the script's e2e_onfail
# shows, and, where SHOT names a file, a screenshot.
fail() {
    echo "FAIL: $*"
    [ -s "$work/log" ] && cat "$work/log"
    declare -F e2e_onfail >/dev/null && e2e_onfail
    [ -n "${SHOT:-}" ] && import -window root "$SHOT"
    exit 1
}

# e2e_needs TOOL...: skips the script (status 77) when a tool is missing; waits for the X server,
# as xvfb-run may return before the server takes connections.
e2e_needs() {
    local tool
    for tool in xdotool "$@"; do
        command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
    done
    [ -n "${DISPLAY:-}" ] || { echo "$(basename "$0") needs an X server (xvfb-run)"; exit 1; }
    for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && return 0; sleep 0.2; done
    fail "the X server $DISPLAY takes no connection"
}

# e2e_programfolder QUENDREL HOOK: the program folder $work/program with a copy of the program
# and the hotkey library; settings, runtime and cache folders inside the work folder.
e2e_programfolder() {
    mkdir -p "$work/program" "$work/config" "$work/runtime"
    chmod 700 "$work/runtime"
    cp "$1" "$work/program/quendrel"
    cp "$2" "$work/program/libquendrelhook.so"
    export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" XDG_CACHE_HOME="$work/cache"
    export QUENDREL_WIDGET_MAP="$work/widgets"
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY
}

# e2e_program QUENDREL CLI HOOK ENTRIES: the program folder with a words.dat of ENTRIES (a printf
# format of "German : English" lines) and an empty phrases.txt.
e2e_program() {
    e2e_programfolder "$1" "$3"
    # shellcheck disable=SC2059
    printf "$4" >"$work/words.txt"
    "$2" build-dictionary "$work/words.txt" "$work/program/words.dat" 2>/dev/null
    : >"$work/program/phrases.txt"
}

# e2e_windowmanager: openbox in the background, with settings of its own, once it has started.
e2e_windowmanager() {
    mkdir -p "$work/openbox"
    HOME="$work/openbox" openbox >/dev/null 2>&1 &
    e2e_others+=($!)
    for _ in $(seq 150); do  # a busy machine may take seconds
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    fail "openbox did not start"
}

# e2e_launch [ARGUMENT...]: starts the program ($pid) and does not wait.
e2e_launch() {
    rm -f "$work/widgets"
    window=""
    "$work/program/quendrel" "$@" >"$work/log" 2>&1 &
    pid=$!
}

# e2e_mainwindow: waits until the main window shows (the splash window shares its title: the
# program names its main window in the map) and sets $window.
e2e_mainwindow() {
    window=""
    for _ in $(seq 150); do
        [ -s "$work/widgets" ] && window=$(sed -n 's/^window //p' "$work/widgets")
        [ -n "$window" ] && return 0
        kill -0 "$pid" 2>/dev/null || fail "the program ended early"
        sleep 0.2
    done
    fail "no main window"
}

# e2e_start [ARGUMENT...]: starts the program and waits for its main window, which gets the
# keyboard.
e2e_start() {
    e2e_launch "$@"
    e2e_mainwindow
    e2e_focus
    sleep 0.5
}

e2e_focus() {
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
}

# e2e_place NAME: "X Y WIDTH HEIGHT" of the visible control NAME in the main window
# (tabs are TabControl1.tab0, TabControl1.tab1).
e2e_place() {
    local place=""
    for _ in $(seq 10); do
        place=$(awk -v name="$1" '$1 == name { print $2, $3, $4, $5; exit }' "$work/widgets" 2>/dev/null || true)
        [ -n "$place" ] && break
        sleep 0.2
    done
    [ -n "$place" ] || fail "no control $1 in the window"
    echo "$place"
}

# e2e_click NAME [X Y [BUTTON]]: clicks the control NAME at its centre, or at X Y inside it
# (counted from its right or bottom edge when negative).
e2e_click() {
    local place x y w h px py
    place=$(e2e_place "$1")
    read -r x y w h <<<"$place"
    px=${2:-$((w / 2))}
    py=${3:-$((h / 2))}
    if [ "$px" -lt 0 ]; then px=$((w + px)); fi
    if [ "$py" -lt 0 ]; then py=$((h + py)); fi
    xdotool mousemove --window "$window" $((x + px)) $((y + py)) click "${4:-1}"
    sleep 0.3
}

# e2e_copyoutput: the output's text, through its Copy button and the clipboard.
e2e_copyoutput() {
    e2e_click CopyButton
    xclip -o -selection clipboard 2>/dev/null || true
}

# e2e_waitgone: waits until the program has ended, then checks its status.
e2e_waitgone() {
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
    kill -0 "$pid" 2>/dev/null && fail "${1:-the program} did not quit"
    wait "$pid" || fail "exit status $?"
    pid=""
}

# e2e_quit: Escape in the main window (Quit), and the program ends with status 0.
e2e_quit() {
    e2e_focus
    xdotool key Escape
    e2e_waitgone "$@"
}
