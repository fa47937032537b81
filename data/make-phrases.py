#!/usr/bin/env python3
"""Writes data/phrases.txt, the starter phrase list: the hand-written phrases of
phrases-curated.txt, then the frequent fixed expressions of general German that the TU Chemnitz
list gives (zum ersten Mal, im Großen und Ganzen, in der Tat), chosen by one rule:

- Which forms: the first synonym of a column (the list's English describes the first one; a later
  synonym is often only one sense of it: noch; noch dazu :: yet) of two to four words of letters
  only, with no mark in square brackets (register, region, field) and no placeholder (etw., jdn.,
  sich), that the import writes as a form; either the head of a line marked {adv}, {prp}, {conj}
  or {interj}, or in any column a phrase that begins with a preposition (auf jeden Fall in the line
  of Fall), but nothing from a verb's line (in Betrieb genommen) nor from a line whose head has a
  mark in square brackets (Ziel [mil.]: im Ziel, on target). Words of these kinds do not inflect,
  so the form the list gives is the form running text writes.
- Which words: every German word among the 10,000 most common of data/frequency, and one of them
  outside the 100 most common, or a noun (two or three of the commonest words together, mit der,
  so auch, mostly mean what they say word by word).
- The English: the first English of the phrase's own column that is of no marked register, of
  letters, blanks, hyphens and apostrophes, at most 50 characters, every word among the 20,000
  most common English words, and not one of the 300 commonest alone (but, just, of: a sense of a
  grammar word, not of the phrase).
- The phrase earns its place only where the translation word by word is none of its meanings (in
  the list's column or as the import gives the form): seit Jahren is for years, not since years.
- Order: the most common first, by the rarest of its words, then in the list's order. A phrase
  that begins another one, or that another one begins, is left out, since the shorter would
  always match first; the hand-written ones and the earlier ones keep their place.
- A phrase that begins with a small letter also comes with a capital for the start of a sentence,
  as the search for a phrase never changes case.

The list stops at 1,000 lines of the 1,500 the program reads, leaving room for the user's own.

usage: make-phrases.py BUILD_DIR > phrases.txt   (CP1252, CR LF)
BUILD_DIR is a build tree that has made words.dat: it holds the import's output
(data/ding-plain.txt) and quendrel-cli with words.dat (bin/), which translates word by word.
"""
import argparse
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
LIMIT = 1000
GERMAN_COMMON = 10000
GERMAN_GRAMMAR = 100
ENGLISH_COMMON = 20000
ENGLISH_GRAMMAR = 300
FIELD = 50  # the program keeps at most 50 characters of each part

MARKS = re.compile(r"\{[^}]*\}|\([^)]*\)|<[^>]*>|/[^/]*/")
BRACKETS = re.compile(r"\[[^\]]*\]")
# English of a register that ordinary text does not want (region marks such as [Br.] are kept).
REGISTER = re.compile(r"\[(?:coll|slang|vulg|pej|obs|archaic|dated|humor|rare|poet|fig|formal)")
VERB = re.compile(r"\{v[irt]?\}")
CLASSES = re.compile(r"\{(?:adv|prp|conj|interj)\b")
# Prepositions and their contractions: a phrase that begins with one is an adverbial of running
# text (zum ersten Mal, in der Regel, auf jeden Fall).
PREPOSITIONS = set("""
ab an auf aus außer bei bis dank durch für gegen gegenüber hinter in mit nach neben ohne seit
statt trotz über um unter von vor während wegen zu zwischen innerhalb außerhalb
am ans aufs beim im ins vom zum zur durchs fürs ums übers
""".split())
PLACEHOLDER = re.compile(r"\b(?:etw|jdn|jdm|jds|jd|sich|sb|sth)\b")
GERMAN_WORDS = re.compile(r"[^\W\d_]+(?: [^\W\d_]+){1,3}")
ENGLISH = re.compile(r"[A-Za-z]+(?:[ '-][A-Za-z]+)*")


def ranks(*names):
    """Each word's best rank in the frequency lists of data/frequency, 1 the most common."""
    best = {}
    for name in names:
        with open(os.path.join(HERE, "frequency", name), encoding="utf-8") as f:
            for rank, word in enumerate((w.strip() for w in f), 1):
                if word and rank < best.get(word, rank + 1):
                    best[word] = rank
    return best


def readplain(path):
    """German part and meaning of each line of a plain list (CP1252), in file order."""
    with open(path, encoding="cp1252", newline="") as f:
        for line in f:
            german, colon, meaning = line.rstrip("\r\n").partition(":")
            german, meaning = german.strip(), meaning.strip()
            if colon and german and meaning:
                yield german, meaning


def meanings(meaning):
    """The first meaning and its alternates: "a (b, c)" gives a, b, c."""
    first, _, rest = meaning.partition("(")
    return [first.strip()] + [m.strip() for m in rest.rstrip(")").split(",") if m.strip()]


def candidates(lines, imported):
    """The list's fixed expressions that the import writes, each once, in the list's order, with
    the English of their own column."""
    seen = set()
    for line in lines:
        if line.startswith("#") or " :: " not in line:
            continue
        german_side, english_side = line.rstrip("\n").split(" :: ", 1)
        columns = list(zip(german_side.split(" | "), english_side.split(" | ")))
        # A verb's line gives its phrases as participles and infinitives (in Betrieb genommen,
        # zu Fall bringen), which running text inflects; a line whose head has a mark of a field,
        # register or region (Ziel [mil.]: im Ziel, on target) speaks of a narrow sense.
        head = columns[0][0].split(";", 1)[0]
        if VERB.search(columns[0][0]) or columns[0][1].startswith("to ") or "[" in head:
            continue
        for number, (german_column, english_column) in enumerate(columns):
            synonym = german_column.split(";", 1)[0]
            if "[" in synonym or english_column.startswith("to "):
                continue
            german = " ".join(MARKS.sub(" ", synonym).split())
            if (german in seen or german not in imported or PLACEHOLDER.search(german)
                    or not GERMAN_WORDS.fullmatch(german)):
                continue
            if not ((number == 0 and CLASSES.search(german_column))
                    or german.split()[0].lower() in PREPOSITIONS):
                continue
            seen.add(german)
            english = [" ".join(BRACKETS.sub(" ", MARKS.sub(" ", e)).split())
                       for e in english_column.split(";") if not REGISTER.search(e)]
            yield german, [e for e in english if e]


def normal(text):
    return " ".join(re.sub(r"[^\w' -]", " ", text.lower()).split())


def capitalised(text):
    return text[:1].upper() + text[1:]


def chosen(lines, imported, curated, literal, limit=LIMIT):
    """The phrase list: the curated phrases, then the chosen ones, at most limit lines.
    lines: the text lines of the list; imported: the import's meaning of each form; literal: a
    function that translates a list of German texts word by word."""
    german_rank = ranks("german-subtitles.txt", "german-wikipedia.txt")
    english_rank = ranks("english-subtitles.txt", "english-wikipedia.txt")

    def rank(table, word):
        # The lists leave out words of one letter (a, I), the commonest of all.
        return 1 if len(word) == 1 else table.get(word, sys.maxsize)

    found = []
    for order, (german, own) in enumerate(candidates(lines, imported)):
        words = german.split()
        rarest = max(rank(german_rank, w.lower()) for w in words)
        if rarest > GERMAN_COMMON or len(german) > FIELD or not own:
            continue
        if all(w[0].islower() and rank(german_rank, w) <= GERMAN_GRAMMAR for w in words):
            continue
        english = own[0]
        if not ENGLISH.fullmatch(english) or len(english) > FIELD:
            continue
        english_words = re.split(r"[ '-]", english.lower())
        if max(rank(english_rank, w) for w in english_words) > ENGLISH_COMMON:
            continue
        if len(english_words) == 1 and rank(english_rank, english_words[0]) <= ENGLISH_GRAMMAR:
            continue
        senses = {normal(e) for e in own + meanings(imported[german])}
        found.append((rarest, order, german, english, senses))
    found.sort(key=lambda f: f[:2])

    wordbyword = dict(zip((f[2] for f in found), literal([f[2] for f in found])))
    phrases = list(curated)
    taken = {g for g, _ in phrases}

    def clashes(german):
        return any(german == t or german.startswith(t + " ") or t.startswith(german + " ")
                   for t in taken)

    for _, _, german, english, senses in found:
        if normal(wordbyword[german]) in senses:
            continue
        new = [(german, english)]
        if german[0].islower():
            new.append((capitalised(german), capitalised(english)))
        if any(clashes(g) for g, _ in new) or len(phrases) + len(new) > limit:
            continue
        phrases += new
        taken.update(g for g, _ in new)
    return phrases


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build", help="a build tree that has made words.dat")
    parser.add_argument("--list", default="/usr/share/trans/de-en", help="the TU Chemnitz list")
    parser.add_argument("--curated", default=os.path.join(HERE, "phrases-curated.txt"),
                        help="the hand-written phrases, which come first")
    args = parser.parse_args()

    imported = {}
    for german, meaning in readplain(os.path.join(args.build, "data", "ding-plain.txt")):
        if " " in german:
            imported.setdefault(german, meaning)
    bindir = os.path.join(args.build, "bin")

    def literal(germans):
        out = subprocess.run(
            [os.path.join(bindir, "quendrel-cli"), "--dir", bindir, "translate", "--lines",
             "--no-brackets", "--no-guess"],
            input="".join(g + "\n" for g in germans), capture_output=True, text=True,
            encoding="utf-8", check=True).stdout.splitlines()
        if len(out) != len(germans):
            sys.exit("make-phrases.py: the translation word by word lost lines")
        return out

    with open(args.list, encoding="utf-8") as f:
        phrases = chosen(f, imported, list(readplain(args.curated)), literal)
    sys.stdout.buffer.write("".join(f"{g} : {e}\r\n" for g, e in phrases).encode("cp1252"))


if __name__ == "__main__":
    main()
