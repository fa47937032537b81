// Ranking: each headword's meanings (the best English first, up to three short alternates) and
// the order of the entries, most valuable first.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "dictionary/tables.h"
#include "tools/ding/collector.h"
#include "tools/ding/forms.h"
#include "tools/ding/import.h"

namespace quendrel::ding {

/// How the base forms of the list make compounds of each other.
struct Compounding {
    /// How many of the base forms hold a lemma as a part of a compound: as its head (Datei in
    /// Eingabedatei) or as its first part, with or without a linking s, es, n, en or e
    /// (Sicherheit in Sicherheitslücke), a verb by its stem (suchen in Suchfeld). A word that
    /// many compounds are made from is a common word.
    std::unordered_map<std::string, int> parts;
    /// The base forms that are compounds of two lemmas, which the guesses can read from their
    /// parts and which are each less common than their parts.
    std::unordered_set<std::string> compounds;
};

Compounding compoundparts(const std::vector<std::string>& bases,
                          const std::unordered_set<std::string>& lemmas);
/// The compounds among the base forms that the list states.
Compounding countcompounds(const Collector& col);

/// Keeps a parsed line's columns (their single-word German forms and English) for the ranking.
void keepcolumns(const ParsedLine& p, Import& im);

/// The English word without a plural, -ing, -ed or -er ending and a final e, so that the forms of
/// one word meet (teacher, teachers, teaching: teach; barks, barking: bark).
std::string englishstem(std::string_view word);

/// How many lines of the list confirm a meaning of a word: the lines, other than the word's own,
/// whose German forms hold the word as a part (Nachtzug, Zugfahrt, Güterzug for Zug; anbellen for
/// bellen) and whose English of that column holds the meaning's words (night train, train
/// journey). A word's compounds use it in its main sense, which its own lines need not put first.
class CompoundEvidence {
  public:
    /// lemmas: the words whose meanings are to be chosen (a word with one meaning needs none).
    CompoundEvidence(const Import& im, const std::unordered_set<std::string>& lemmas);
    /// The confirming lines of an English meaning of lemma.
    int lines(const std::string& lemma, std::string_view english) const;

  private:
    const Import& im_;
    std::unordered_map<std::string, std::uint32_t> ids_;
    /// Per lemma id, the hit lines: for each, the columns that hold the lemma as a part.
    std::vector<std::vector<std::vector<std::uint32_t>>> hits_;
    /// The stems of each column's English words, as ids, made when first asked for.
    mutable std::vector<std::vector<std::uint32_t>> columnstems_;
    mutable std::vector<bool> stemmed_;
    mutable std::unordered_map<std::string, std::uint32_t> stemids_;
    const std::vector<std::uint32_t>& stemsof(std::uint32_t column) const;
};

/// How common an English meaning is: by its rarest word that is not a function word, in the
/// list's English text (log2 of 2 + occurrences).
class EnglishCommonness {
  public:
    explicit EnglishCommonness(const std::unordered_map<std::string, int>& counts)
        : counts_(counts) {}
    double operator()(std::string_view english) const;

  private:
    const std::unordered_map<std::string, int>& counts_;
    mutable std::string word_;
};

/// A headword's meaning as words.dat holds it (CP1252): the best English, then up to three
/// short alternates in parentheses; nothing when no English is left. first: the best English.
/// evidence: the compounds that confirm a meaning of the head's base forms, if known.
std::optional<std::string> choosemeaning(const Head& h, const EnglishCommonness& commonness,
                                         std::string* first = nullptr,
                                         const WordLists* lists = nullptr,
                                         const CompoundEvidence* evidence = nullptr);

struct Ranked {
    wordrectype entry;
    int tier;      ///< 0 for a single word, 1 for a multi-word form
    double value;  ///< how valuable the entry is within its tier
    bool base;     ///< a base form that the list states (gehen, Haus)
};

/// Every headword with its meaning and value, in the order the list first gave them.
std::vector<Ranked> rankheads(const Import& im, ImportReport& report);
/// Leaves out an inflected form that the look-up reaches through the form one letter shorter
/// with the same first meaning.
void dropreached(std::vector<Ranked>& out, ImportReport& report);
/// The entries, most valuable first.
std::vector<wordrectype> inorder(std::vector<Ranked> out);

}  // namespace quendrel::ding
