#!/usr/bin/env python3
"""Peak memory of `quendrel-cli translate` on one long line of German.

The line is made of the German sentences of bench/samples, repeated to the size asked (50 MB by
default) with no line break, as a paste of a whole book would be. Each program directory given
(a build's bin/ with quendrel-cli and words.dat; build/release/bin when none is given) translates
it in the plain and JSON formats, and a one-word text for the program's own floor. Prints the peak
resident memory of each run, beside the input's size, the output's size and the time taken.

usage: bench/cli_memory.py [--mb N] [PROGRAM_DIR ...]
"""
import argparse
import os
import pathlib
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent


def write_german_line(path, size):
    """Writes the line a sentence at a time: a child's peak counts its parent's memory at fork."""
    sentences = []
    for sample in sorted((ROOT / "bench" / "samples").glob("*.tsv")):
        for row in sample.read_text(encoding="utf-8").splitlines():
            fields = row.split("\t")
            if len(fields) >= 2:
                sentences.append((fields[1] + " ").encode())
    written = 0
    with open(path, "wb") as out:
        while True:
            for sentence in sentences:
                if written + len(sentence) > size:
                    return
                out.write(sentence)
                written += len(sentence)


def measure(cli, args, source):
    """Peak resident set size in bytes, seconds, output bytes, exit status."""
    with open(source, "rb") as stdin, tempfile.TemporaryFile() as stdout:
        started = time.monotonic()
        child = subprocess.Popen([cli, "translate", *args], stdin=stdin, stdout=stdout)
        _, status, usage = os.wait4(child.pid, 0)
        child.returncode = os.waitstatus_to_exitcode(status)
        seconds = time.monotonic() - started
        stdout.seek(0, os.SEEK_END)
        return usage.ru_maxrss * 1024, seconds, stdout.tell(), child.returncode


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--mb", type=int, default=50, help="size of the line in MB (10^6 bytes)")
    parser.add_argument("dirs", nargs="*", default=[str(ROOT / "build" / "release" / "bin")])
    options = parser.parse_args()

    with tempfile.TemporaryDirectory() as work:
        line = pathlib.Path(work) / "line.txt"
        write_german_line(line, options.mb * 1000 * 1000)
        word = pathlib.Path(work) / "word.txt"
        word.write_bytes("Haus".encode())
        size = line.stat().st_size
        mb = 1000 * 1000
        print(f"input: one line of {size / mb:.1f} MB of German")
        for directory in options.dirs:
            cli = str(pathlib.Path(directory) / "quendrel-cli")
            if not os.access(cli, os.X_OK):
                sys.exit(f"no quendrel-cli in {directory}")
            print(f"== {directory}")
            floor, _, _, status = measure(cli, [], word)
            if status != 0:
                sys.exit(f"quendrel-cli translate failed ({status}): is words.dat beside it?")
            print(f"  one word              peak {floor / mb:8.1f} MB")
            for args in ([], ["--format", "json"]):
                peak, seconds, out, status = measure(cli, args, line)
                name = " ".join(args) or "plain"
                print(f"  {name:<20}  peak {peak / mb:8.1f} MB = {peak / size:5.2f} x input "
                      f"({(peak - floor) / size:5.2f} x above the floor)  "
                      f"{seconds:6.1f} s  output {out / mb:7.1f} MB  exit {status}")


if __name__ == "__main__":
    main()
