#include "tools/ding/rank.h"

#include <algorithm>
#include <cmath>

#include "dictionary/dictionarytext.h"
#include "engine/wordclasses.h"
#include "platform/bytetext.h"
#include "platform/cp1252.h"
#include "tools/ding/forms.h"
#include "tools/ding/text.h"

namespace quendrel::ding {
namespace {

/// How much ordinary English counts beside the list's own English text in the choice of a
/// meaning (on the scale of log2 of the list's occurrences).
constexpr double generalweight = 8.0;
/// How much a place in a German frequency list raises an entry's value (the most common words
/// by this factor plus one), and what is left of the value of a derived form that reaches no
/// known German word.
constexpr double germanweight = 1.0;
constexpr double unknownderived = 0.05;
/// How much the compounds that confirm a meaning raise it: the log of its score grows by this
/// times the log of 1 + their lines, which say nothing new beyond the cap.
constexpr double compoundweight = 0.5;
constexpr int compoundcap = 64;

/// A word in small letters, the umlauts too (the frequency lists are in small letters).
std::string lowergerman(std::string_view w) {
    std::string out = lower(w);
    for (std::size_t i = 0; i + 1 < out.size(); ++i)
        if (out[i] == '\xC3' &&
            (out[i + 1] == '\x84' || out[i + 1] == '\x96' || out[i + 1] == '\x9C'))
            out[i + 1] = static_cast<char>(out[i + 1] + 0x20);
    return out;
}

/// What a general German word list says of an entry: the best frequency rank of a word that the
/// look-up reaches through it (the form itself, or with a final e, n or s added, which the
/// look-up drops), and whether such a word is a known German spelling at all.
struct GermanKnowledge {
    int rank = 0;  ///< 0: in no frequency list
    bool known = false;
};

GermanKnowledge germanknowledge(const WordLists& lists, const std::string& form) {
    GermanKnowledge k;
    const std::string small = lowergerman(form);
    const std::string variants[] = {form, upperfirst(form), lowerfirst(form)};
    for (std::string_view ending : {"", "e", "n", "s"}) {
        auto it = lists.germanrank.find(small + std::string(ending));
        if (it != lists.germanrank.end() && (k.rank == 0 || it->second < k.rank))
            k.rank = it->second;
        for (const auto& v : variants) {
            const std::string w = v + std::string(ending);
            k.known = k.known || lists.germanwords.count(w) || lists.oldgermanwords.count(w);
        }
    }
    k.known = k.known || k.rank > 0;
    return k;
}

}  // namespace

Compounding compoundparts(const std::vector<std::string>& bases,
                          const std::unordered_set<std::string>& lemmas) {
    std::unordered_map<std::string, std::vector<const std::string*>> byheadspelling;
    for (const auto& l : lemmas)
        if (l.size() >= 3) byheadspelling[lowerfirst(l)].push_back(&l);
    Compounding result;
    std::vector<const std::string*> counted;
    auto count = [&](const std::string* lemma) {
        if (std::find(counted.begin(), counted.end(), lemma) != counted.end()) return;
        counted.push_back(lemma);
        ++result.parts[*lemma];
    };
    std::string candidate;
    for (const auto& w : bases) {
        counted.clear();
        // Split points at character boundaries, with at least three bytes on either side.
        for (std::size_t i = 3; i + 3 <= w.size(); ++i) {
            if ((static_cast<unsigned char>(w[i]) & 0xC0) == 0x80) continue;
            auto heads = byheadspelling.find(lowerfirst(std::string_view(w).substr(i)));
            if (heads != byheadspelling.end())
                for (const std::string* l : heads->second) count(l);
            const std::string_view first = std::string_view(w).substr(0, i);
            bool modifier = false;
            for (std::string_view link : {"", "s", "es", "n", "en", "e"}) {
                if (!endswith(first, link) || first.size() < link.size() + 2) continue;
                candidate.assign(first.substr(0, first.size() - link.size()));
                if (auto it = lemmas.find(candidate); it != lemmas.end()) {
                    count(&*it);
                    modifier = true;
                }
                const std::string stem = lowerfirst(candidate);
                for (std::string_view ending : {"en", "n"}) {
                    if (auto it = lemmas.find(stem + std::string(ending)); it != lemmas.end()) {
                        count(&*it);
                        modifier = true;
                    }
                }
            }
            if (modifier && heads != byheadspelling.end()) result.compounds.insert(w);
        }
    }
    return result;
}

Compounding countcompounds(const Collector& col) {
    std::unordered_set<std::string> lemmas;
    std::vector<std::string> bases;
    for (const auto& form : col.headorder) {
        const Head& h = col.heads.at(form);
        for (const auto& o : h.origins) {
            lemmas.insert(o.lemma);
            if (h.stated && o.lemma == form && usableword(form)) bases.push_back(form);
        }
    }
    return compoundparts(bases, lemmas);
}

void keepcolumns(const ParsedLine& p, Import& im) {
    for (std::size_t c = 0; c < p.columns; ++c) {
        const auto column = static_cast<std::uint32_t>(im.columns.size());
        im.columns.push_back({static_cast<std::uint32_t>(p.index), static_cast<std::uint32_t>(c),
                              p.line.english[c]});
        for (const auto& g : p.forms[c])
            if (usableword(g.text)) im.columnforms.emplace_back(g.text, column);
    }
}

std::string englishstem(std::string_view word) {
    std::string w = lower(word);
    auto cut = [&](std::size_t n) { w.resize(w.size() - n); };
    // A doubled consonant before -ing or -ed is one (running, planned).
    auto undouble = [&] {
        const std::size_t n = w.size();
        if (n >= 3 && w[n - 1] == w[n - 2] &&
            std::string_view("aeiouls").find(w[n - 1]) == std::string_view::npos)
            cut(1);
    };
    if (w.size() > 4 && endswith(w, "ies")) {
        cut(3);
        w += 'y';
    } else if (w.size() > 5 && endswith(w, "ing")) {
        cut(3);
        undouble();
    } else if (w.size() > 4 && endswith(w, "ed")) {
        cut(2);
        undouble();
    } else if (w.size() > 5 && endswith(w, "ers")) {
        cut(3);
    } else if (w.size() > 4 && endswith(w, "er")) {
        cut(2);
    } else if (w.size() > 3 && endswith(w, "es") &&
               std::string_view("sxzh").find(w[w.size() - 3]) != std::string_view::npos) {
        cut(2);
    } else if (w.size() > 3 && endswith(w, "s") && !endswith(w, "ss")) {
        cut(1);
    }
    if (w.size() > 3 && w.back() == 'e') cut(1);
    return w;
}

CompoundEvidence::CompoundEvidence(const Import& im, const std::unordered_set<std::string>& lemmas)
    : im_(im) {
    std::vector<const std::string*> sorted;
    for (const auto& l : lemmas)
        if (l.size() >= 3) sorted.push_back(&l);
    std::sort(sorted.begin(), sorted.end(),
              [](const std::string* a, const std::string* b) { return *a < *b; });
    for (const std::string* l : sorted) ids_.emplace(*l, static_cast<std::uint32_t>(ids_.size()));
    hits_.resize(ids_.size());
    // A line that gives the lemma itself in its first column is one of its own: it states the
    // meanings that the others are to confirm.
    std::unordered_set<std::uint64_t> own;
    for (const auto& [form, column] : im.columnforms) {
        const auto& col = im.columns[column];
        if (col.index != 0) continue;
        if (auto it = ids_.find(form); it != ids_.end())
            own.insert(std::uint64_t{it->second} << 32 | col.line);
    }
    // Most splits find no lemma: one bit per hash in front of the table turns them away.
    constexpr std::size_t filterbits = std::size_t{1} << 23;
    std::vector<bool> filter(filterbits, false);
    const std::hash<std::string_view> hash;
    for (const auto& [l, id] : ids_) filter[hash(l) & (filterbits - 1)] = true;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> found;  // lemma, column
    std::vector<std::uint32_t> parts;
    std::string key;
    auto part = [&](const std::string& k) {
        if (!filter[hash(k) & (filterbits - 1)]) return;
        auto it = ids_.find(k);
        if (it != ids_.end() && std::find(parts.begin(), parts.end(), it->second) == parts.end())
            parts.push_back(it->second);
    };
    // Each spelling once, however many columns give it.
    std::vector<std::uint32_t> order(im.columnforms.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<std::uint32_t>(i);
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return im.columnforms[a].first < im.columnforms[b].first;
    });
    for (std::size_t g = 0; g < order.size();) {
        const std::string& w = im.columnforms[order[g]].first;
        std::size_t end = g + 1;
        while (end < order.size() && im.columnforms[order[end]].first == w) ++end;
        parts.clear();
        const bool small = startslower(w);
        const std::string_view word(w);
        for (std::size_t i = 2; i + 3 <= w.size(); ++i) {
            if ((static_cast<unsigned char>(w[i]) & 0xC0) == 0x80) continue;
            const std::string_view rest = word.substr(i), front = word.substr(0, i);
            // The last part: a noun after three bytes or more (Nachtzug), a verb or adjective
            // after its prefix (anbellen, unklar), a verb made a noun (Hundebellen).
            if (small) {
                if (rest.size() >= 4 && startslower(rest)) part(std::string(rest));
            } else if (i >= 3) {
                part(upperfirst(rest));
                if (startslower(rest)) part(std::string(rest));
            }
            if (i < 3) continue;
            // The first part, with or without a linking element; a verb by its stem (Zählwerk),
            // an adjective as it is (Schnellzug), a noun in front of an adjective (zugfest).
            for (std::string_view link : {"", "s", "es", "n", "en", "e"}) {
                if (!endswith(front, link) || front.size() < link.size() + 3) continue;
                key.assign(front.substr(0, front.size() - link.size()));
                part(small ? upperfirst(key) : key);
                const std::string stem = lowerfirst(key);
                if (link.empty()) part(stem);
                // Not a verb's participle or its endings (treffend, ankommende).
                if (small && rest[0] == 'e') continue;
                part(stem + "en");
                part(stem + "n");
            }
        }
        for (std::uint32_t id : parts)
            for (std::size_t k = g; k < end; ++k)
                found.emplace_back(id, im.columnforms[order[k]].second);
        g = end;
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    for (const auto& [id, column] : found) {
        const std::uint32_t line = im.columns[column].line;
        if (own.count(std::uint64_t{id} << 32 | line)) continue;
        auto& lines = hits_[id];
        if (lines.empty() || im.columns[lines.back().back()].line != line) lines.emplace_back();
        lines.back().push_back(column);
    }
    columnstems_.resize(im.columns.size());
    stemmed_.assign(im.columns.size(), false);
}

namespace {

/// The words of an English text (runs of letters), in small letters, each to f.
template <typename F>
void eachenglishword(std::string_view text, F f) {
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && !isletter(text[i])) ++i;
        std::size_t j = i;
        while (j < text.size() && isletter(text[j])) ++j;
        if (j > i) f(text.substr(i, j - i));
        i = j;
    }
}

}  // namespace

const std::vector<std::uint32_t>& CompoundEvidence::stemsof(std::uint32_t column) const {
    auto& stems = columnstems_[column];
    if (stemmed_[column]) return stems;
    stemmed_[column] = true;
    eachenglishword(im_.columns[column].english, [&](std::string_view w) {
        auto [it, inserted] =
            stemids_.try_emplace(englishstem(w), static_cast<std::uint32_t>(stemids_.size()));
        stems.push_back(it->second);
    });
    std::sort(stems.begin(), stems.end());
    stems.erase(std::unique(stems.begin(), stems.end()), stems.end());
    return stems;
}

int CompoundEvidence::lines(const std::string& lemma, std::string_view english) const {
    static const std::unordered_set<std::string_view> functionwords = {
        "a",  "an",  "the",     "of",        "to",       "in",   "on", "for", "and",
        "or", "be",  "with",    "by",        "at",       "from", "as", "is",  "sth",
        "sb", "one", "oneself", "something", "somebody", "up",   "out"};
    auto it = ids_.find(lemma);
    if (it == ids_.end() || hits_[it->second].empty()) return 0;
    const auto& hitlines = hits_[it->second];
    for (const auto& columns : hitlines)
        for (std::uint32_t c : columns) stemsof(c);
    std::vector<std::uint32_t> want;
    bool unknown = false;
    eachenglishword(english, [&](std::string_view w) {
        if (functionwords.count(lower(w))) return;
        auto s = stemids_.find(englishstem(w));
        if (s == stemids_.end())
            unknown = true;
        else
            want.push_back(s->second);
    });
    if (unknown || want.empty()) return 0;
    int n = 0;
    for (const auto& columns : hitlines) {
        for (std::uint32_t c : columns) {
            const auto& stems = columnstems_[c];
            if (std::all_of(want.begin(), want.end(), [&](std::uint32_t s) {
                    return std::binary_search(stems.begin(), stems.end(), s);
                })) {
                ++n;
                break;
            }
        }
    }
    return n;
}

double generalenglish(const WordLists* lists, std::string_view english) {
    if (!lists || lists->englishrank.empty()) return 0;
    static const std::unordered_set<std::string_view> stopwords = {
        "a",  "an", "the",  "of", "to", "in",   "on", "for", "and",
        "or", "be", "with", "by", "at", "from", "as", "is"};
    // Ranks up to 200 count as fully common, and commonness falls with the log of the rank to
    // nothing at 60,000, about where the lists end.
    constexpr double top = 200, end = 60000;
    double least = -1, leastany = -1;
    std::string word;
    for (std::size_t i = 0; i < english.size();) {
        while (i < english.size() && !isletter(english[i])) ++i;
        std::size_t j = i;
        while (j < english.size() && isletter(english[j])) ++j;
        if (j == i) break;
        word = lower(english.substr(i, j - i));
        i = j;
        auto it = lists->englishrank.find(word);
        const double v =
            it == lists->englishrank.end()
                ? 0.0
                : std::clamp(1.0 - std::log(std::max(1.0, it->second / top)) / std::log(end / top),
                             0.0, 1.0);
        if (leastany < 0 || v < leastany) leastany = v;
        if (!stopwords.count(word) && (least < 0 || v < least)) least = v;
    }
    return least >= 0 ? least : std::max(leastany, 0.0);
}

double EnglishCommonness::operator()(std::string_view english) const {
    static const std::unordered_set<std::string_view> stopwords = {
        "a",  "an", "the",  "of", "to", "in",   "on", "for", "and",
        "or", "be", "with", "by", "at", "from", "as", "is"};
    double least = -1, leastany = -1;
    for (std::size_t i = 0; i < english.size();) {
        while (i < english.size() && !isletter(english[i])) ++i;
        std::size_t j = i;
        while (j < english.size() && isletter(english[j])) ++j;
        if (j == i) break;
        word_.assign(english, i, j - i);
        i = j;
        asciilower(word_);
        auto it = counts_.find(word_);
        const double v = std::log2(2.0 + (it == counts_.end() ? 0 : it->second));
        if (leastany < 0 || v < leastany) leastany = v;
        if (!stopwords.count(word_) && (least < 0 || v < least)) least = v;
    }
    return least > 0 ? least : std::max(leastany, 1.0);
}

std::optional<std::string> choosemeaning(const Head& h, const EnglishCommonness& commonness,
                                         std::string* first, const WordLists* lists,
                                         const CompoundEvidence* evidence) {
    struct Scored {
        std::string text;
        double score;
    };
    std::vector<Scored> scored;
    for (const auto& c : h.candidates) {
        auto english = strictcp1252(c.text);
        if (!english || !meaningproblem(*english).empty()) continue;
        const auto words = splitwords(c.text);
        // A word of ordinary English before a rare one (horse before knight, eat before dine).
        double s = c.score * (commonness(c.text) + generalweight * generalenglish(lists, c.text)) *
                   std::pow(0.5, static_cast<double>(words.size()) - 1.0);
        if (c.text.size() > 30) s *= 0.5;
        // A meaning that the word's compounds confirm is its main sense (Zug: train, from
        // Nachtzug, Güterzug, Zugfahrt), by the log of how many lines do, up to a cap.
        if (evidence && h.candidates.size() > 1) {
            int confirming = 0;
            for (const auto& o : h.origins)
                confirming = std::max(confirming, evidence->lines(o.lemma, c.text));
            s *= std::pow(1.0 + std::min(confirming, compoundcap), compoundweight);
        }
        scored.push_back({std::move(*english), s});
    }
    if (scored.empty()) return std::nullopt;
    std::stable_sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) {
        if (a.score != b.score) return a.score > b.score;
        return a.text < b.text;
    });
    if (first) *first = cp1252toutf8(scored[0].text);
    std::string meaning = scored[0].text;
    std::vector<std::string> alternates;
    for (std::size_t i = 1; i < scored.size() && alternates.size() < 3; ++i) {
        const auto& s = scored[i];
        if (s.score < 0.1 * scored[0].score) break;
        if (s.text.size() > 30 || s.text.find_first_of(",()") != std::string::npos) continue;
        alternates.push_back(s.text);
    }
    if (!alternates.empty()) {
        meaning += " (";
        for (std::size_t i = 0; i < alternates.size(); ++i)
            meaning += (i ? ", " : "") + alternates[i];
        meaning += ')';
    }
    return meaning;
}

std::vector<Ranked> rankheads(const Import& im, ImportReport& report) {
    const Collector& col = im.col;
    const Compounding compounding = countcompounds(col);
    auto partsof = [&](const std::string& lemma) {
        auto it = compounding.parts.find(lemma);
        return it == compounding.parts.end() ? 0 : it->second;
    };
    const EnglishCommonness commonness(col.englishcount);
    // A base form that the list states (Zug, bellen) has its meanings confirmed by its
    // compounds; not its inflected forms, whose English may be irregular (ging: went, not the
    // walked that the compounds of gehen confirm).
    auto isbase = [](const std::string& form, const Head& h) {
        return h.stated && std::any_of(h.origins.begin(), h.origins.end(),
                                       [&](const Origin& o) { return o.lemma == form; });
    };
    // A noun's forms too: English plurals are regular nearly always.
    auto confirmable = [&](const std::string& form, const Head& h) {
        if (auto it = im.classes.find(form);
            it != im.classes.end() && (it->second & (FiniteVerb | Participle)))
            return false;
        if (isbase(form, h)) return true;
        return startsupper(form) && !h.origins.empty() &&
               std::all_of(h.origins.begin(), h.origins.end(),
                           [](const Origin& o) { return startsupper(o.lemma); });
    };
    std::unordered_set<std::string> ambiguous;
    for (const auto& [form, h] : col.heads)
        if (h.candidates.size() > 1 && confirmable(form, h))
            for (const auto& o : h.origins) ambiguous.insert(o.lemma);
    const CompoundEvidence evidence(im, ambiguous);
    std::vector<Ranked> out;
    out.reserve(col.heads.size());
    std::string first;
    for (const auto& form : col.headorder) {
        const Head& h = col.heads.at(form);
        auto german = strictcp1252(form);
        if (!german) {
            ++report.notcp1252;
            continue;
        }
        if (!germanpartproblem(*german).empty()) continue;
        auto meaning = choosemeaning(h, commonness, &first, im.lists,
                                     confirmable(form, h) ? &evidence : nullptr);
        if (!meaning) continue;
        const bool multi = german->find(' ') != std::string::npos;
        if (multi)
            ++report.multiwordforms;
        else if (h.stated)
            ++report.statedforms;
        else
            ++report.derivedforms;
        // The order: how common the base form is (its words in the list's German text and the
        // compounds made from it), how far the form is from it and the marks of its line; a form
        // whose English is a common word is a common form; shorter words before longer ones.
        double value = h.englishvalue;
        for (const auto& o : h.origins)
            value = std::max(value, o.weight * (compounding.compounds.count(o.lemma) ? 0.7 : 1.0) *
                                        (1.4 * std::log(2.0 + col.gcount(o.lemma)) +
                                         0.7 * std::log(1.0 + partsof(o.lemma))));
        value *=
            (1.0 + 0.2 * commonness(first)) / (1.0 + 0.15 * static_cast<double>(german->size()));
        if (im.lists && !im.lists->germanrank.empty()) {
            // A word of ordinary German text comes first, by how common it is; a derived form
            // through which the look-up reaches no known German word goes to the end (strahlbar,
            // cachst).
            const GermanKnowledge k = germanknowledge(*im.lists, form);
            if (k.rank > 0)
                value *=
                    1.0 + germanweight * std::clamp(1.0 - std::log(std::max(1.0, k.rank / 200.0)) /
                                                              std::log(65000.0 / 200.0),
                                                    0.0, 1.0);
            else if (!k.known && !h.stated && h.englishvalue == 0 && !multi)
                value *= unknownderived;
        }
        bool base = false;
        for (const auto& o : h.origins) base = base || (h.stated && o.lemma == form);
        out.push_back({{std::move(*german), std::move(*meaning)}, multi ? 1 : 0, value, base});
    }
    return out;
}

// An inflected form that the look-up reaches through the form one letter shorter (it drops a
// final n or s), with the same first meaning, would only take a place: the shorter one keeps its
// order. A form in -e stays, since the forms in -en and -es reach it; so does a base form (gehen
// beside gehe), which the English listing and the similar words show.
void dropreached(std::vector<Ranked>& out, ImportReport& report) {
    std::unordered_map<std::string_view, std::size_t> index;
    for (std::size_t i = 0; i < out.size(); ++i) index.emplace(out[i].entry.german, i);
    std::vector<bool> reached(out.size(), false);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::string& g = out[i].entry.german;
        if (out[i].tier != 0 || out[i].base || g.size() <= 3 ||
            !(endswith(g, "en") || endswith(g, "s")))
            continue;
        auto shorter = index.find(std::string_view(g).substr(0, g.size() - 1));
        if (shorter == index.end()) continue;
        Ranked& s = out[shorter->second];
        // The same first meaning: what a reader sees (the alternates may differ).
        const std::string& a = s.entry.meaning;
        const std::string& b = out[i].entry.meaning;
        if (a.substr(0, a.find(" (")) != b.substr(0, b.find(" ("))) continue;
        s.value = std::max(s.value, out[i].value);
        reached[i] = true;
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (reached[i]) {
            ++report.reachedforms;
            continue;
        }
        if (kept != i) out[kept] = std::move(out[i]);
        ++kept;
    }
    out.resize(kept);
}

std::vector<wordrectype> inorder(std::vector<Ranked> out) {
    std::sort(out.begin(), out.end(), [](const Ranked& a, const Ranked& b) {
        if (a.tier != b.tier) return a.tier < b.tier;
        if (a.value != b.value) return a.value > b.value;
        if (a.entry.german.size() != b.entry.german.size())
            return a.entry.german.size() < b.entry.german.size();
        return comparebytes(a.entry.german, b.entry.german) < 0;
    });
    std::vector<wordrectype> entries;
    entries.reserve(out.size());
    for (auto& o : out) entries.push_back(std::move(o.entry));
    return entries;
}

}  // namespace quendrel::ding
