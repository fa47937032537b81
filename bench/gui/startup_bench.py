#!/usr/bin/env python3
"""Time from start to the main window's first paint: Quendrel against a bare Qt window
(startup_bare: QMainWindow + QTextEdit) started the same way, in the same run.

Each program is started as a fresh process with the same environment; QUENDREL_FIRST_PAINT makes
it write the monotonic clock at its main window's first paint and end (app/firstpaint.h). The
clock is read just before the process is started. The runs alternate between the two programs,
so that the load of a shared machine falls on both; the figures are medians.

Quendrel's visible window is its main window, where the user can start working: the splash window
before it is counted as start-up time.

usage: xvfb-run -a startup_bench.py QUENDREL STARTUP_BARE [--runs N] [--wm no|yes|both]
The program folder of QUENDREL must hold words.dat. With --wm yes|both, openbox is started for
the runs with a window manager (it must be installed). Settings, runtime and cache folders are
temporary, shared by both programs; one start of each before the timed runs fills them.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def start(program, env, stamp):
    if os.path.exists(stamp):
        os.remove(stamp)
    began = time.clock_gettime(time.CLOCK_MONOTONIC)
    done = subprocess.run([program], env=env, stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE, timeout=60)
    if done.returncode != 0 or not os.path.exists(stamp):
        sys.exit(f"{program} ended with {done.returncode} before its first paint:\n"
                 + done.stderr.decode(errors="replace"))
    with open(stamp) as f:
        return float(f.read()) - began


def series(programs, env, stamp, runs):
    for program in programs:  # fills the caches and the settings of a first start
        start(program, env, stamp)
    times = {p: [] for p in programs}
    for _ in range(runs):
        for program in programs:
            times[program].append(start(program, env, stamp))
    return [statistics.median(times[p]) for p in programs], times


def windowmanager(env, home):
    wm = subprocess.Popen(["openbox"], env={**env, "HOME": home},
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(100):
        probe = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env,
                               capture_output=True, text=True)
        if "window id" in probe.stdout:
            return wm
        time.sleep(0.05)
    wm.kill()
    sys.exit("openbox did not start")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("quendrel")
    parser.add_argument("bare")
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--wm", choices=["no", "yes", "both"], default="both")
    args = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        sys.exit("needs an X server: run it under xvfb-run -a")

    work = tempfile.mkdtemp(prefix="startup_bench.")
    try:
        for folder in ("config", "runtime", "cache", "openbox"):
            os.makedirs(os.path.join(work, folder), mode=0o700)
        env = {k: v for k, v in os.environ.items()
               if k not in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "QUENDREL_WIDGET_MAP")}
        env.update(XDG_CONFIG_HOME=os.path.join(work, "config"),
                   XDG_RUNTIME_DIR=os.path.join(work, "runtime"),
                   XDG_CACHE_HOME=os.path.join(work, "cache"),
                   QUENDREL_FIRST_PAINT=os.path.join(work, "stamp"))
        programs = [os.path.abspath(args.quendrel), os.path.abspath(args.bare)]
        print(f"start to the main window's first paint, median of {args.runs} runs each "
              f"(runs alternate), DISPLAY={env['DISPLAY']}")
        for wm in (["no", "yes"] if args.wm == "both" else [args.wm]):
            manager = windowmanager(env, os.path.join(work, "openbox")) if wm == "yes" else None
            try:
                (ours, bare), times = series(programs, env, env["QUENDREL_FIRST_PAINT"],
                                             args.runs)
            finally:
                if manager:
                    manager.terminate()
                    manager.wait()
            label = "openbox" if wm == "yes" else "no window manager"
            spread = ", ".join(f"{min(t) * 1000:.0f}-{max(t) * 1000:.0f}"
                               for t in times.values())
            print(f"{label:18} quendrel {ours * 1000:6.0f} ms | bare Qt window {bare * 1000:6.0f}"
                  f" ms | ratio {ours / bare:.2f}   (ranges ms: {spread})")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
