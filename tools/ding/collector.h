// What the passes of the import share: every headword with the English of its lines and where
// it comes from, the derivations waiting for their sources, and what the list says of its verbs.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/bytetext.h"
#include "tools/ding/import.h"
#include "tools/ding/listreader.h"
#include "tools/ding/text.h"

namespace quendrel::ding {

struct Candidate {
    std::string text;  ///< UTF-8
    std::string key;   ///< lower-case text: spellings that differ in case are one meaning
    double score = 0;
};

/// Where a headword comes from: the base form of its line and how far the form is from it.
struct Origin {
    std::string lemma;
    double weight = 0;  ///< the line's field and the form's distance from its base form
};

struct Head {
    std::vector<Candidate> candidates;
    std::vector<Origin> origins;
    double englishvalue = 0;  ///< an English word of the list's English text, passed through
    bool stated = false;
    bool derived = false;
};

/// How a derived form's English follows from its source's.
enum class EnglishChange {
    none,
    plural,
    capitals,
    lowercase,  ///< an acronym's English that is the acronym itself (cpu : cpu, CPU : CPU)
    able,       ///< a verb's English as an adjective in -able (installierbar : installable)
    third,      ///< a verb's English in the third person (hinzufügt : adds)
    negated,    ///< a participle's English with un- (unübersetzt : untranslated)
};

/// A form derived from another one: it takes that form's meanings, with a prefix ("to ").
struct Derivation {
    std::string form;
    std::string source;
    std::string prefix;
    double weight = 0.5;  ///< how far the derived form is from its source
    EnglishChange change = EnglishChange::none;
    bool onlynew = false;  ///< a form that the list states keeps only its own meanings
};

class Collector {
  public:
    std::unordered_map<std::string, int> germancount;   // token -> occurrences in German text
    std::unordered_map<std::string, int> englishcount;  // lower-case token -> occurrences
    std::unordered_map<std::string, Head> heads;
    std::vector<std::string> headorder;  // first-seen order, for determinism of ties
    std::vector<Derivation> derivations;
    /// The third person and the past of each verb whose line gives them (fügt, fügte).
    std::unordered_map<std::string, std::pair<std::string, std::string>> conjugated;
    /// The separable verbs: infinitive, prefix and participle (hinzufügen, hinzu, hinzugefügt).
    std::vector<std::array<std::string, 3>> separables;
    /// The verbs whose line gives no third person, with their participle (vertragen).
    std::vector<std::array<std::string, 2>> unconjugated;
    std::map<std::string, bool>
        englishwords;  // single English words of the first column -> used for a noun

    int gcount(const std::string& w) const {
        auto it = germancount.find(w);
        return it == germancount.end() ? 0 : it->second;
    }

    Head& head(const std::string& form) {
        auto [it, inserted] = heads.try_emplace(form);
        if (inserted) headorder.push_back(form);
        return it->second;
    }

    void add(const std::string& form, const std::string& english, double weight,
             const Origin& origin) {
        Head& h = head(form);
        h.stated = true;
        addorigin(h, origin);
        addcandidate(h, english, weight);
    }

    static void addorigin(Head& h, const Origin& origin) {
        for (auto& o : h.origins) {
            if (o.lemma == origin.lemma) {
                o.weight = std::max(o.weight, origin.weight);
                return;
            }
        }
        h.origins.push_back(origin);
    }

    static void addcandidate(Head& h, const std::string& english, double weight) {
        const std::string key = lower(english);
        for (auto& c : h.candidates) {
            if (c.key == key) {
                c.score += weight;
                // Prefer the lower-case spelling of a common word.
                if (!english.empty() && isasciilower(english[0]) && isasciiupper(c.text[0]))
                    c.text = english;
                return;
            }
        }
        h.candidates.push_back({english, key, weight});
    }
};

/// The state of one import, from reading the list to ranking its entries.
struct Import {
    const WordLists* lists = nullptr;
    /// The word classes of verb and adjective forms (wordclasses.h), by UTF-8 form.
    WordClassTable classes;
    ListText list;
    Collector col;
    /// Per line: how its field orders its entries, and whether it is a computing line.
    std::vector<double> lineprios;
    std::vector<bool> computinglines;
    /// The acronyms of computing (CPU, URL): the only ones that the look-up is let reach in
    /// lower case, since short lower-case entries lend odd pieces to the guesses of compounds.
    std::unordered_set<std::string> computingacronyms;
    /// Every column of the list with its single-word German forms and its English, kept for the
    /// ranking: the compounds and prefixed verbs among them confirm their parts' meanings.
    struct Column {
        std::uint32_t line = 0;
        std::uint32_t index = 0;  ///< 0 for the line's first column
        std::string_view english;
    };
    std::vector<Column> columns;
    std::vector<std::pair<std::string, std::uint32_t>> columnforms;  ///< form, its column
};

/// How common an English text is in ordinary English, from 0 (a rare word, or no lists) to 1 (the
/// few hundred most common words): by its rarest word that is not a function word.
double generalenglish(const WordLists* lists, std::string_view english);

}  // namespace quendrel::ding
