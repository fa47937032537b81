#!/usr/bin/env python3
"""The rule of data/make-phrases.py on a small table of list lines: which expressions become
phrases, with which English, in which order, and what keeps the list sound for the phrase search
(capitals for the start of a sentence, no phrase that begins another, the line limit)."""
import importlib.util
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
spec = importlib.util.spec_from_file_location(
    "make_phrases", os.path.join(HERE, "..", "..", "data", "make-phrases.py"))
make_phrases = importlib.util.module_from_spec(spec)
spec.loader.exec_module(make_phrases)

# One line of the list per case; the import's output holds every German form below except the
# one that it left out.
LIST = """\
# a comment line
zum ersten Mal {adv} | Sie war zum ersten Mal hier. :: for the first time | She was here for the first time.
Fall {m} | Fälle {pl} | auf jeden Fall | dieser Fall :: case | cases | in any case; at any rate | this case
derzeit; im Moment {adv} :: currently
in Betrieb nehmen {vt} | in Betrieb genommen :: to put into operation | put into operation
mit der {adv} :: by which
hier und da {adv} :: passim
im Nu [ugs.] {adv} :: in a flash
über etw. hinaus {prp} :: beyond sth.
in der Stadt {adv} :: in the city
vor allem aber {adv} :: but above all
über Nacht {adv} :: overnight
nur weil {adv} :: just
vom Winde verweht {adv} :: gone with the wind
in gewisser Weise {adv} :: in a way; to a certain extent
am Rande {adv} :: in passing
Ziel {n} [mil.] | im Ziel :: target | on target
"""
IMPORTED = {g: m for g, m in [
    ("zum ersten Mal", "for the first time"), ("auf jeden Fall", "at any rate (in any case)"),
    ("dieser Fall", "this case"), ("im Moment", "at the moment"),
    ("in Betrieb nehmen", "put into operation"), ("in Betrieb genommen", "put into operation"),
    ("mit der", "by which"), ("hier und da", "passim"), ("im Nu", "in a flash"),
    ("in der Stadt", "in the city"), ("vor allem aber", "but above all"),
    ("über Nacht", "overnight"), ("nur weil", "just"), ("in gewisser Weise", "in a way"),
    ("am Rande", "in passing"), ("im Ziel", "on target")]}
CURATED = [("vor allem", "above all"), ("Vor allem", "Above all")]
# The look-up word by word: it translates "in der Stadt" as its line does.
LITERAL = {"in der Stadt": "in the city"}


def literal(germans):
    return [LITERAL.get(g, "x") for g in germans]


def run(limit=make_phrases.LIMIT, lines=LIST):
    return make_phrases.chosen(lines.splitlines(True), IMPORTED, CURATED, literal, limit)


class MakePhrasesTest(unittest.TestCase):
    def test_chooses_fixed_expressions_by_the_rule(self):
        phrases = dict(run())
        cases = [
            # (German, the English it gets, or None when it is no phrase: why)
            ("zum ersten Mal", "for the first time"),  # an adverb heading its line
            ("Zum ersten Mal", "For the first time"),  # with a capital for a sentence's start
            ("auf jeden Fall", "in any case"),  # a prepositional phrase of a later column: its
                                                # own column's first English, not the import's
            ("über Nacht", "overnight"),  # one English word that is not a grammar word
            ("Über Nacht", "Overnight"),  # an umlaut raised too
            ("in gewisser Weise", "in a way"),
            ("dieser Fall", None),  # no preposition and no adverb's line
            ("im Moment", None),  # a later synonym of its column
            ("in Betrieb genommen", None),  # from a verb's line
            ("mit der", None),  # only the commonest words
            ("hier und da", None),  # rare English (passim)
            ("im Nu", None),  # a register mark
            ("im Ziel", None),  # from a line whose head has a field mark
            ("über hinaus", None),  # a placeholder taken out
            ("in der Stadt", None),  # word by word it is one of its meanings already
            ("vor allem aber", None),  # a curated phrase begins it
            ("nur weil", None),  # one of the commonest English words alone
            ("vom Winde verweht", None),  # not a form the import writes
        ]
        for german, english in cases:
            with self.subTest(german=german):
                self.assertEqual(phrases.get(german), english)

    def test_curated_first_then_the_most_common(self):
        germans = [g for g, _ in run()]
        self.assertEqual(germans[:2], ["vor allem", "Vor allem"])
        # the rarest word decides: Mal and Fall are more common than Rande and Weise
        self.assertLess(germans.index("zum ersten Mal"), germans.index("am Rande"))
        self.assertLess(germans.index("auf jeden Fall"), germans.index("in gewisser Weise"))

    def test_no_phrase_begins_another_and_the_limit_holds(self):
        lines = LIST + "am Rande bemerkt {adv} :: incidentally\n"
        IMPORTED["am Rande bemerkt"] = "incidentally"
        try:
            phrases = run(lines=lines)
        finally:
            del IMPORTED["am Rande bemerkt"]
        germans = [g for g, _ in phrases]
        for a in germans:
            for b in germans:
                self.assertFalse(b.startswith(a + " "), f"{a} hides {b}")
        self.assertIn("am Rande", germans)  # the more common one keeps its place
        # a phrase and its capitalised form come together or not at all
        limited = run(limit=5)
        self.assertEqual(len(limited), 4)
        self.assertEqual([g for g, _ in limited][2:], ["zum ersten Mal", "Zum ersten Mal"])


if __name__ == "__main__":
    unittest.main()
