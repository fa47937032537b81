#!/usr/bin/env python3
"""Our RTF as another program reads it: every fixture is converted to RTF by quendrel-cli and
read back by pandoc, which must find the same words, and the same words bold, italic, underlined
and struck out, as our own model of the file.

usage: rtf_pandoc.py QUENDREL_CLI FIXTURE_DIR"""
import json
import pathlib
import subprocess
import sys
import tempfile

STYLES = {"Strong": "bold", "Emph": "italic", "Underline": "underline", "Strikeout": "strike"}


def pandoc_words(node, styles, out):
    """Collects (word, set of styles) from pandoc's JSON tree; words split at spaces."""
    if isinstance(node, list):
        for item in node:
            pandoc_words(item, styles, out)
        return
    if not isinstance(node, dict) or "t" not in node:
        return
    kind, content = node["t"], node.get("c")
    if kind == "Str":
        out.append([content, set(styles)])
    elif kind in ("Space", "SoftBreak", "LineBreak"):
        out.append(None)
    elif kind in STYLES:
        pandoc_words(content, styles | {STYLES[kind]}, out)
    elif kind in ("Para", "Plain", "Header"):
        out.append(None)
        pandoc_words(content, styles, out)
        out.append(None)
    else:
        pandoc_words(content, styles, out)


def joined(pieces):
    """(word, styles) pieces with None as a break: whole words, each with the styles all its
    pieces share."""
    result, current = [], None
    for piece in pieces:
        if piece is None:
            current = None
            continue
        for k, part in enumerate(piece[0].split(" ")):
            if k > 0:
                current = None
            if not part:
                continue
            if current is None:
                current = [part, set(piece[1])]
                result.append(current)
            else:
                current[0] += part
                current[1] &= piece[1]
    # A list label is no word: ours keeps it out of the text, pandoc reads our \pntext as text.
    return [(w, frozenset(s)) for w, s in result if w != "\u2022"]


def astral_as_pandoc_reads(word):
    """pandoc reads each half of a surrogate pair (two \\u words, as Word writes a character beyond
    U+FFFF) as a replacement character of its own; Word and LibreOffice join them."""
    return "".join("\ufffd\ufffd" if ord(c) > 0xFFFF else c for c in word)


def our_words(model):
    pieces = []
    for paragraph in model["paragraphs"]:
        pieces.append(None)
        for run in paragraph["runs"]:
            styles = {name for name in ("bold", "italic", "underline", "strike") if run[name]}
            for k, line in enumerate(run["text"].replace("\t", " ").split("\n")):
                if k > 0:
                    pieces.append(None)
                pieces.append([line, styles])
    return joined(pieces)


def main():
    cli, fixtures = sys.argv[1], pathlib.Path(sys.argv[2])
    failures = 0
    with tempfile.TemporaryDirectory() as tmp:
        for fixture in sorted(fixtures.glob("*.rtf")):
            ours = pathlib.Path(tmp) / fixture.name
            subprocess.run([cli, "convert", str(fixture), str(ours)], check=True)
            model = json.loads(subprocess.run([cli, "convert", "--to", "json", str(fixture)],
                                              check=True, capture_output=True, text=True).stdout)
            tree = json.loads(subprocess.run(["pandoc", "-f", "rtf", "-t", "json", str(ours)],
                                             check=True, capture_output=True, text=True).stdout)
            pieces = []
            pandoc_words(tree["blocks"], set(), pieces)
            expected = [(astral_as_pandoc_reads(w), s) for w, s in our_words(model)]
            found = joined(pieces)
            if [w for w, _ in expected] != [w for w, _ in found]:
                print(f"{fixture.name}: pandoc reads other words\n  ours:   "
                      f"{[w for w, _ in expected]}\n  pandoc: {[w for w, _ in found]}")
                failures += 1
            elif expected != found:
                diff = [(e, f) for e, f in zip(expected, found) if e != f]
                print(f"{fixture.name}: pandoc reads other styles: {diff[:5]}")
                failures += 1
            else:
                print(f"{fixture.name}: {len(expected)} words alike")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
