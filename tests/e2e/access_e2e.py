#!/usr/bin/python3
"""What a screen reader sees of Quendrel, through AT-SPI on a private session bus.

Usage: access_e2e.py QUENDREL QUENDREL_CLI HOOK_LIBRARY (under xvfb-run). Starts the program on
a small dictionary, then reads the accessibility tree of the main window and of each dialog (the
options, the about box, the find dialog, the similar-words window): every widget that can take the
focus and shows must have a non-empty name. The main window's controls are also walked with Tab
in reading order, and the context menu comes up from the keyboard (Shift+F10) for the word at
the caret. Exit 77 when a tool is missing.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77


def skip(why):
    print("SKIP: " + why)
    sys.exit(SKIP)


def fail(why):
    print("FAIL: " + why)
    sys.exit(1)


quendrel, cli, hook = sys.argv[1:4]
for tool in ("xdotool", "dbus-daemon"):
    if shutil.which(tool) is None:
        skip(tool + " is not installed")
if not os.environ.get("DISPLAY"):
    fail("access_e2e.py needs an X server (xvfb-run)")
launcher = next((p for p in ("/usr/libexec/at-spi-bus-launcher",
                             "/usr/lib/at-spi2-core/at-spi-bus-launcher") if os.path.exists(p)),
                None)
if launcher is None:
    skip("at-spi2-core is not installed")

work = tempfile.mkdtemp()
processes = []


def cleanup():
    for p in reversed(processes):
        if p.poll() is None:
            p.terminate()
            try:
                p.wait(10)
            except subprocess.TimeoutExpired:
                p.kill()
    shutil.rmtree(work, ignore_errors=True)


def main():
    # A window manager, where there is one, so that the window takes the keyboard when asked.
    if shutil.which("openbox"):
        processes.append(subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL,
                                          stderr=subprocess.DEVNULL))
        time.sleep(1)
    # A session bus of our own, which starts the accessibility bus on demand.
    with open(os.path.join(work, "bus.conf"), "w") as conf:
        conf.write("""<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=%s</listen>
  <standard_session_servicedirs/>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
""" % work)
    bus = subprocess.Popen(["dbus-daemon", "--config-file=" + os.path.join(work, "bus.conf"),
                            "--nofork", "--nopidfile", "--print-address"],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    processes.append(bus)
    address = bus.stdout.readline().strip()
    if not address:
        fail("no session bus")
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
    os.environ["NO_AT_BRIDGE"] = "0"
    try:
        import pyatspi  # connects to the bus named above
    except ImportError:
        skip("python3-pyatspi is not installed")

    program = os.path.join(work, "program")
    for d in (program, os.path.join(work, "config"), os.path.join(work, "runtime")):
        os.makedirs(d)
    os.chmod(os.path.join(work, "runtime"), 0o700)
    shutil.copy(quendrel, os.path.join(program, "quendrel"))
    shutil.copy(hook, os.path.join(program, "libquendrelhook.so"))
    with open(os.path.join(work, "words.txt"), "w") as words:
        words.write("der : the\nHund : dog\nist : is\nHaus : house\nHaut : skin\n")
    subprocess.run([cli, "build-dictionary", os.path.join(work, "words.txt"),
                    os.path.join(program, "words.dat")], check=True, capture_output=True)
    open(os.path.join(program, "phrases.txt"), "w").close()
    env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(work, "config"),
               XDG_RUNTIME_DIR=os.path.join(work, "runtime"),
               XDG_CACHE_HOME=os.path.join(work, "cache"),
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
    env.pop("QT_QPA_PLATFORM", None)
    env.pop("WAYLAND_DISPLAY", None)
    log = open(os.path.join(work, "log"), "w")
    app = subprocess.Popen([os.path.join(program, "quendrel")], env=env, stdout=log,
                           stderr=subprocess.STDOUT)
    processes.append(app)

    def xdotool(*args):
        return subprocess.run(["xdotool", *args], capture_output=True, text=True).stdout.strip()

    def keys(*names):
        for name in names:
            xdotool("key", name)
            time.sleep(0.3)

    # The main window: the application on the bus with a frame named "Quendrel" that holds the
    # source window.
    def application():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            a = desktop.getChildAtIndex(i)
            if a is not None and a.name in ("quendrel", "Quendrel"):
                return a
        return None

    def frames(app_accessible):
        return [app_accessible.getChildAtIndex(i) for i in range(app_accessible.childCount)]

    def walk(node, path=()):
        yield node, path
        try:
            count = node.childCount
        except Exception:
            return
        for i in range(count):
            try:
                child = node.getChildAtIndex(i)
            except Exception:
                continue
            if child is not None:
                yield from walk(child, path + (child.getRoleName(),))

    def unnamed(window):
        """The focusable, showing accessibles without a name."""
        missing = []
        for node, path in walk(window):
            try:
                states = node.getState()
                if not (states.contains(pyatspi.STATE_FOCUSABLE)
                        and states.contains(pyatspi.STATE_SHOWING)):
                    continue
                if not node.name.strip():
                    missing.append("/".join(path) or node.getRoleName())
            except Exception:
                continue
        return missing

    def focused(window):
        # A tab of the tab strip says it is focused while it is the current one: another
        # focused accessible is the one that has the keyboard.
        found = []
        for node, _ in walk(window):
            try:
                if node.getState().contains(pyatspi.STATE_FOCUSED):
                    found.append(node)
            except Exception:
                continue
        others = [n for n in found if n.getRoleName() != "page tab" and n.name]
        return (others or found or [None])[-1]

    deadline = time.time() + 60
    main_window = None
    while time.time() < deadline and main_window is None:
        if app.poll() is not None:
            fail("the program ended at start:\n" + open(os.path.join(work, "log")).read())
        a = application()
        if a is not None:
            for f in frames(a):
                if f is not None and f.name == "Quendrel" and f.childCount > 5:
                    main_window = f
        if main_window is None:
            time.sleep(0.5)
    if main_window is None:
        fail("the main window never came up on the accessibility bus")
    window_id = xdotool("search", "--onlyvisible", "--name", "^Quendrel$").split("\n")[-1]
    xdotool("windowactivate", "--sync", window_id)
    time.sleep(1)

    problems = []
    missing = unnamed(main_window)
    if missing:
        problems.append("main window: " + ", ".join(missing))

    # Tab goes through the controls in reading order: the source before the output, the output
    # before the Add box, the Add box before the buttons at the foot.
    seen = []
    for _ in range(60):
        node = focused(main_window)
        if node is not None and node.name and (not seen or seen[-1] != node.name):
            seen.append(node.name)
        keys("ctrl+Tab" if node is not None and node.getRoleName() in ("text", "paragraph")
             and node.name in ("Source (German)", "Output (English)") else "Tab")
    order = ["Source (German)", "Output (English)", "Add a translation", "Translate", "Quit"]
    positions = [seen.index(n) if n in seen else -1 for n in order]
    if -1 in positions or positions != sorted(positions):
        problems.append("tab order: " + " > ".join(seen))

    def dialog(open_keys, name):
        keys(*open_keys)
        time.sleep(1)
        found = None
        for _ in range(20):
            a = application()
            for f in frames(a) if a is not None else []:
                if f is not None and f.name == name:
                    found = f
            if found is not None:
                break
            time.sleep(0.3)
        if found is None:
            problems.append("no dialog " + name)
            return
        missing = unnamed(found)
        if missing:
            problems.append(name + ": " + ", ".join(missing))
        # Closed from its own window, which has the keyboard then.
        box = xdotool("search", "--onlyvisible", "--name", "^%s$" % name).split("\n")[-1]
        if box:
            xdotool("windowactivate", "--sync", box)
        keys("Escape")
        time.sleep(0.5)
        xdotool("windowactivate", "--sync", window_id)
        time.sleep(0.3)

    def focus_on(name):
        """Tab (and Ctrl+Tab out of a text) until the control named `name` has the keyboard."""
        for _ in range(60):
            node = focused(main_window)
            if node is not None and node.name == name:
                return True
            keys("ctrl+Tab" if node is not None and node.name in ("Source (German)",
                                                                   "Output (English)")
                 else "Tab")
        return False

    # Into the source, with a word in it, for the find dialog and the context menu.
    xdotool("windowactivate", "--sync", window_id)
    if not focus_on("Source (German)"):
        fail("Tab never reaches the source")
    xdotool("type", "--delay", "40", "der Hund")
    keys("Left")
    dialog(("alt+o",), "Options")
    dialog(("ctrl+f",), "Find")
    # The context menu from the keyboard, at the caret's word: its last item, the similar words of
    # the word, is there only when the menu found the word, and opens their window.
    keys("shift+F10")
    time.sleep(0.7)
    # The similar-words window from the menu's last item.
    keys("Up", "Return")
    before = len(problems)
    dialog((), "Similar Words")
    if len(problems) > before and problems[-1] == "no dialog Similar Words":
        problems[-1] = "Shift+F10 gave no menu for the word at the caret"
    xdotool("windowactivate", "--sync", window_id)
    if focus_on("About"):
        dialog(("space",), "About")
    else:
        problems.append("Tab never reaches the About button")

    if problems:
        fail("\n".join(problems))
    print("accessibility end to end: passed")


try:
    main()
finally:
    cleanup()
