#!/usr/bin/env python3
"""The common-words table: each word translated alone, its first meaning against the accepted ones.
usage: commonwords.py QUENDREL_CLI DIR TABLE"""
import subprocess, sys

cli, directory, table = sys.argv[1:4]
rows = []
for line in open(table, encoding="utf-8"):
    if line.startswith("#") or not line.strip():
        continue
    german, accepted = line.rstrip("\n").split("\t")
    rows.append((german, [a.lower() for a in accepted.split("|")]))
out = subprocess.run([cli, "--dir", directory, "translate", "--lines", "--no-brackets", "--no-guess"],
                     input="\n".join(g for g, _ in rows) + "\n", capture_output=True, text=True,
                     check=True).stdout.splitlines()
misses = [(g, o) for (g, accepted), o in zip(rows, out) if o.strip().lower() not in accepted]
for g, o in misses:
    print(f"# miss: {g} -> {o}")
print(f"common_words\t{1 - len(misses) / len(rows):.4f}")
print(f"# common words: {len(rows) - len(misses)} of {len(rows)} with an accepted first meaning")
