// import-ding: the TU Chemnitz German-English list (UTF-8, "German | forms :: English | forms",
// ";" between synonyms) as a plain list of "German : meaning (meaning2, meaning3)" entries in
// CP1252, one entry per German form.
//
// Every German form of a line becomes a headword with the English of its own column: the
// headword itself, its plural and cases, a verb's participles, its conjugated forms without the
// pronoun ("er/sie geht" gives "geht : goes") and its past forms. Grammar and usage marks ({m},
// [ugs.], (Erklärung), <Suchwort>) and the placeholders etw., jdn., sth., sb. are dropped, with
// the preposition of a placeholder's object; a verb's English loses its "to". An abbreviation in
// slashes (/bzw./, /CPU/) becomes a headword of its own. Forms that running text needs and the
// list leaves out are derived from the forms it gives (persons, imperatives, zu infinitives and
// gerundives, separable verbs in subordinate clauses, regular plurals, the endings of adjectives
// and participles, un- participles, -bar adjectives), as are the forms that the look-up's case
// rules cannot reach (Überspringe, SCHLÜSSEL, cpu). A form that the translation never looks up
// (one with a hyphen) or that the look-up reaches through a shorter one with the same first
// meaning is left out.
//
// Each headword collects the English of every line it appears in. The first meaning is the one
// with the best score: the lines agreeing on it, a synonym's place in its line and column,
// marks of a narrow field, region or register (lower), how common the English is across the
// whole list (higher for "section" than for "cadaver dissection"), and for a base form how many
// other lines confirm the meaning with a compound or prefixed verb of the word (Nachtzug: night
// train, Güterzug: freight train make Zug "train"). Up to three other meanings, short, follow in
// the parentheses.
//
// The entries come out most valuable first (build-dictionary keeps the earlier lines when it
// must leave some out): single words before multi-word forms, then by how common the word's base
// form is (its occurrences in the list's German text and the compounds made from it), how far
// the form is from it, the field of its line, how common its English is and how short it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "dictionary/tables.h"

namespace quendrel::ding {

struct ImportReport {
    std::size_t lines = 0;           ///< entry lines of the list
    std::size_t statedforms = 0;     ///< headwords that the list gives
    std::size_t derivedforms = 0;    ///< headwords derived from the list's forms only
    std::size_t multiwordforms = 0;  ///< headwords of more than one word
    std::size_t notcp1252 = 0;       ///< German forms left out: a character CP1252 cannot hold
    std::size_t reachedforms =
        0;  ///< forms left out that the look-up reaches through a shorter one
};

/// General word lists beside the list, each optional: how common an English or German word is in
/// ordinary text (its best rank in frequency lists, 1 the most common), and which German
/// spellings are real words (spelling dictionaries of the new and the old orthography).
struct WordLists {
    std::unordered_map<std::string, int> englishrank;  ///< lower-case UTF-8
    std::unordered_map<std::string, int> germanrank;   ///< lower-case UTF-8
    std::unordered_set<std::string> germanwords;       ///< as spelt, UTF-8
    std::unordered_set<std::string> oldgermanwords;    ///< the old orthography (muß, läßt)
};

/// Adds a frequency list, one word a line, the most frequent first; a word keeps its best rank.
void addrankedwords(std::unordered_map<std::string, int>& ranks, std::string_view text);
/// Adds a word list, one word a line; a Hunspell dictionary's count line and flags are skipped.
void addwords(std::unordered_set<std::string>& words, std::string_view text);

/// The word classes of the list's verb and adjective forms (bits of WordClass in
/// engine/wordclasses.h), by UTF-8 form: which are finite, infinitives, participles (and take
/// "sein" in the perfect), zu-infinitives and comparatives. The transfer step reads them to find
/// a clause's verbs.
using WordClassTable = std::unordered_map<std::string, std::uint8_t>;

/// The plain entries for the text of the list, most valuable first; each German part once.
/// `classes`, when given, receives the word classes of the forms.
std::vector<wordrectype> importding(std::string_view listtext, ImportReport& report,
                                    const WordLists& lists = {}, WordClassTable* classes = nullptr);

/// The word-classes file (wordclasses.dat) of a table: CP1252 lines "form<TAB>letters" in
/// ordinal byte order; forms CP1252 cannot hold are left out.
std::string formatwordclasses(const WordClassTable& classes);

}  // namespace quendrel::ding
