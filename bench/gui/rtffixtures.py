#!/usr/bin/env python3
"""Writes the RTF documents that the window's speed and freeze benchmarks open.

    rtffixtures.py KIND SIZE OUT.rtf

KIND:
  heavy     a word processor's letter, formatted heavily: font and colour tables, paragraphs with
            alignment, indents and bullets, every word in a group of its own and a format change
            every third, \\'hh and \\u characters, fields and a skipped picture; SIZE in megabytes
            (about 4 bytes a character)
  tall      SIZE paragraphs of one short line at \\fs3000 (1500 pt): a few kilobytes that lay out
            taller than Qt's layout can handle
  letters   SIZE one-letter paragraphs at 12 pt
  manyruns  one paragraph of SIZE megabytes whose format changes every word or two
Everything is generated here; no document of another program is used.
"""
import sys

HEADER = (
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}"
    "{\\f1\\fswiss\\fcharset0 Arial;}{\\f2\\fnil\\fcharset2 Symbol;}{\\f3\\fmodern Courier New;}}\n"
    "{\\colortbl;\\red0\\green0\\blue0;\\red192\\green0\\blue0;\\red0\\green0\\blue160;"
    "\\red0\\green128\\blue0;}\n"
    "{\\stylesheet{\\s0\\f0\\fs24 Normal;}}{\\info{\\title Brief}{\\author A}}\n"
)

WORDS = ("Sehr geehrte Damen und Herren wir danken Ihnen f\\'fcr die schnelle Lieferung vom "
         "M\\'e4rz Die Rechnung liegt bei Gr\\'fc\\'dfe von Frau M\\'fcller aus der Stadt "
         "Stra\\'dfe Haus Garten Wetter heute morgen Abend Zeitung").split()

FORMATS = ["\\b ", "\\i ", "\\ul ", "\\cf2 ", "\\f3\\fs20 ", "\\fs28 ", "\\cf3\\b ", "\\strike "]


def heavy(megabytes):
    target = int(megabytes * 1024 * 1024)
    out = [HEADER]
    size = len(HEADER)
    n = 0
    while size < target:
        para = []
        kind = n % 4
        if kind == 0:
            para.append("\\pard\\qj\\fi567\\sa160 ")
        elif kind == 1:
            para.append("\\pard\\fi-360\\li720{\\listtext\\pard\\plain\\f2\\fs22 \\'b7\\tab}\\ls1 ")
        elif kind == 2:
            para.append("\\pard\\qc ")
        else:
            para.append("\\pard\\ri567 ")
        para.append("{\\f1\\fs22 ")
        for w in range(40):
            word = WORDS[(n * 7 + w) % len(WORDS)]
            if w % 3 == 0:
                para.append("{\\lang1031\\langfe1033 %s%s} " % (FORMATS[(n + w) % len(FORMATS)],
                                                              word))
            else:
                para.append("{\\lang1031 %s} " % word)
            if w == 20:
                para.append("\\u8211\\'96 {\\field{\\*\\fldinst HYPERLINK \"https://example.org\"}"
                            "{\\fldrslt {\\cf3\\ul Verweis}}} ")
        para.append("}{\\pict\\pngblip 89504e470d0a1a0a}\\par\n")
        s = "".join(para)
        out.append(s)
        size += len(s)
        n += 1
    out.append("}\n")
    return "".join(out)


def tall(paragraphs):
    return HEADER + "".join("\\pard\\fs3000 Hallo %d\\par\n" % i for i in range(paragraphs)) + "}\n"


def letters(paragraphs):
    return HEADER + "\\pard\\fs24 " + "".join("%s\\par\n" % "abcdefgh"[i % 8]
                                               for i in range(paragraphs)) + "}\n"


def manyruns(megabytes):
    target = int(megabytes * 1024 * 1024)
    out = [HEADER, "\\pard\\f1\\fs22 "]
    size = len(out[0]) + len(out[1])
    n = 0
    while size < target:
        s = "{%s%s} %s " % (FORMATS[n % len(FORMATS)], WORDS[n % len(WORDS)],
                            WORDS[(n * 3) % len(WORDS)])
        out.append(s)
        size += len(s)
        n += 1
    out.append("\\par}\n")
    return "".join(out)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    kind, size, path = sys.argv[1], float(sys.argv[2]), sys.argv[3]
    make = {"heavy": heavy, "tall": lambda s: tall(int(s)), "letters": lambda s: letters(int(s)),
            "manyruns": manyruns}.get(kind)
    if make is None:
        sys.exit(__doc__)
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write(make(size))


if __name__ == "__main__":
    main()
