// Ranking: each headword's meanings (the best English first, up to three short alternates) and
// the order of the entries, most valuable first.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "dictionary/tables.h"
#include "tools/ding/collector.h"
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
std::optional<std::string> choosemeaning(const Head& h, const EnglishCommonness& commonness,
                                         std::string* first = nullptr,
                                         const WordLists* lists = nullptr);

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
