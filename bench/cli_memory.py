#!/usr/bin/env python3
"""Peak memory of `quendrel-cli` on one long line of German and on heavily formatted RTF.

The line is made of the German sentences of bench/samples, repeated to the size asked (50 MB by
default, --mb 0 leaves it out) with no line break, as a paste of a whole book would be. Each
program directory given (a build's bin/ with quendrel-cli and words.dat; build/release/bin when
none is given) translates it in the plain and JSON formats, and a one-word text for the program's
own floor. The RTF documents are bench/gui/rtffixtures.py's heavily formatted letter, at each size
of --rtf (megabytes, 5,20,100 by default; empty leaves them out): each goes through
`translate --from rtf` and `convert --from rtf --to json` on standard input. Prints the peak
resident memory of each run and its ratio to the input's size, beside the output's size and the
time taken.

usage: bench/cli_memory.py [--mb N] [--rtf MB,MB...] [PROGRAM_DIR ...]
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


def write_heavy_rtf(path, megabytes):
    """In a process of its own, so that this one stays small (see write_german_line)."""
    subprocess.run([sys.executable, str(ROOT / "bench" / "gui" / "rtffixtures.py"), "heavy",
                    str(megabytes), str(path)], check=True)


def measure(cli, args, source, command="translate"):
    """Peak resident set size in bytes, seconds, output bytes, exit status."""
    with open(source, "rb") as stdin, tempfile.TemporaryFile() as stdout:
        started = time.monotonic()
        child = subprocess.Popen([cli, command, *args], stdin=stdin, stdout=stdout)
        _, status, usage = os.wait4(child.pid, 0)
        child.returncode = os.waitstatus_to_exitcode(status)
        seconds = time.monotonic() - started
        stdout.seek(0, os.SEEK_END)
        return usage.ru_maxrss * 1024, seconds, stdout.tell(), child.returncode


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--mb", type=int, default=50,
                        help="size of the line in MB (10^6 bytes); 0 leaves it out")
    parser.add_argument("--rtf", default="5,20,100",
                        help="sizes of the RTF documents in MiB, separated by commas")
    parser.add_argument("dirs", nargs="*", default=[str(ROOT / "build" / "release" / "bin")])
    options = parser.parse_args()

    rtfsizes = [float(size) for size in options.rtf.split(",") if size.strip()]
    mb = 1000 * 1000
    with tempfile.TemporaryDirectory() as work:
        line = pathlib.Path(work) / "line.txt"
        if options.mb > 0:
            write_german_line(line, options.mb * mb)
        word = pathlib.Path(work) / "word.txt"
        word.write_bytes("Haus".encode())
        documents = []
        for megabytes in rtfsizes:
            document = pathlib.Path(work) / f"heavy{megabytes:g}.rtf"
            write_heavy_rtf(document, megabytes)
            documents.append(document)
        if options.mb > 0:
            print(f"line: one line of {line.stat().st_size / mb:.1f} MB of German")
        if documents:
            print("RTF: bench/gui/rtffixtures.py heavy, on standard input")
        for directory in options.dirs:
            cli = str(pathlib.Path(directory) / "quendrel-cli")
            if not os.access(cli, os.X_OK):
                sys.exit(f"no quendrel-cli in {directory}")
            print(f"== {directory}")
            floor, _, _, status = measure(cli, [], word)
            if status != 0:
                sys.exit(f"quendrel-cli translate failed ({status}): is words.dat beside it?")
            print(f"  one word translated: peak {floor / mb:.1f} MB (the dictionary's floor)")
            print(f"  {'input':<10} {'command':<32} {'input MB':>9} {'peak MB':>9} "
                  f"{'x input':>8} {'seconds':>8} {'output MB':>10} {'exit':>5}")
            runs = []
            if options.mb > 0:
                runs += [("line", "translate", [], line),
                         ("line", "translate", ["--format", "json"], line)]
            for document in documents:
                runs += [(document.stem, "translate", ["--from", "rtf"], document),
                         (document.stem, "convert", ["--from", "rtf", "--to", "json", "-"],
                          document)]
            for name, command, args, source in runs:
                size = source.stat().st_size
                peak, seconds, out, status = measure(cli, args, source, command)
                shown = " ".join([command, *args])
                print(f"  {name:<10} {shown:<32} {size / mb:9.1f} {peak / mb:9.1f} "
                      f"{peak / size:8.2f} {seconds:8.1f} {out / mb:10.1f} {status:5}")


if __name__ == "__main__":
    main()
