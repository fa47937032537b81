#!/usr/bin/env python3
"""German prose with English references from the GNOME desktop's help (Debian's gnome-user-docs).

The help ships each Mallard page in English (/usr/share/help/C/GUIDE/*.page) and, translated with
its structure kept, in German (/usr/share/help/de/GUIDE/*.page). A paragraph, title or page
description of the German page is paired with the element of the English page of the same name
at the same element path (page/section[2]/list[1]/item[3]/p[1]), so that no sentence is aligned by
guessing. Left out: the page's information block but its description, code and screen blocks,
paragraphs with a link whose text the help fills in, elements the translation left in English,
and pairs of very different lengths (a translation that says more or less than its original).

usage: bench/make-gnome-help-pairs.py [HELP_DIR] > bench/gnome-help.tsv
Writes guide TAB German TAB English lines, UTF-8, in the order of the guides, pages and elements.
"""
import os
import re
import sys
import xml.etree.ElementTree as ET

MALLARD = "{http://projectmallard.org/1.0/}"
TEXT_BLOCKS = {"p", "title", "desc", "subtitle"}
SKIPPED = {"code", "screen", "media", "comment", "synopsis"}


def local(tag):
    return tag[len(MALLARD):] if isinstance(tag, str) and tag.startswith(MALLARD) else None


def blocks(root):
    """{element path: text} of the page's text blocks."""
    found = {}

    def walk(element, path, ininfo):
        counts = {}
        for child in element:
            name = local(child.tag)
            if name is None or name in SKIPPED:
                continue
            counts[name] = counts.get(name, 0) + 1
            childpath = f"{path}/{name}[{counts[name]}]"
            if name == "info":
                walk(child, childpath, True)
                continue
            if name in TEXT_BLOCKS:
                if ininfo and name != "desc":
                    continue
                if any(local(e.tag) == "link" and not "".join(e.itertext()).strip()
                       for e in child.iter()):
                    continue
                text = " ".join("".join(child.itertext()).split())
                if text:
                    found[childpath] = text
                continue
            if not ininfo:
                walk(child, childpath, False)

    walk(root, "page", False)
    return found


def pairs(helpdir):
    english_root = os.path.join(helpdir, "C")
    german_root = os.path.join(helpdir, "de")
    for guide in sorted(os.listdir(german_root)):
        for name in sorted(os.listdir(os.path.join(german_root, guide))):
            # The pages that define MIME types are XML and file names more than prose.
            if not name.endswith(".page") or name.startswith("mime-types"):
                continue
            english_page = os.path.join(english_root, guide, name)
            if not os.path.exists(english_page):
                continue
            try:
                german = blocks(ET.parse(os.path.join(german_root, guide, name)).getroot())
                english = blocks(ET.parse(english_page).getroot())
            except ET.ParseError:
                continue
            for path, de in german.items():
                en = english.get(path)
                if en is None or de == en:
                    continue
                dewords, enwords = len(de.split()), len(en.split())
                if dewords < 3 or dewords > 80:
                    continue
                if not 0.5 <= dewords / enwords <= 2.0:
                    continue
                if "\t" in de or "\t" in en or not re.search(r"[a-zäöüß]", de):
                    continue
                yield guide, de, en


def main():
    helpdir = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/help"
    seen = set()
    for guide, de, en in pairs(helpdir):
        if de in seen:  # a paragraph that several pages share counts once
            continue
        seen.add(de)
        print(f"{guide}\t{de}\t{en}")


if __name__ == "__main__":
    main()
