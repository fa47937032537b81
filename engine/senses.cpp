#include "engine/senses.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <span>

#include "platform/bytetext.h"

namespace quendrel {

namespace {

// A later meaning must beat the first by this many bits, and each place further down the list
// costs this much more: the dictionary's order already puts the common meaning first, so the
// neighbours have to speak clearly against it.
constexpr double switchmargin = 6.0;
constexpr double bitsperplace = 1.0;

}  // namespace

void splitmeanings(std::string_view text, std::vector<std::string_view>& meanings) {
    meanings.clear();
    const std::size_t open = text.find('(');
    const std::size_t close = open == std::string_view::npos ? open : text.find(')', open);
    const std::string_view first = trimblanks(text.substr(0, open));
    if (open == std::string_view::npos || close == std::string_view::npos || first.empty() ||
        text.find(')') < open || !trimblanks(text.substr(close + 1)).empty() ||
        text.find('(', open + 1) != std::string_view::npos) {
        meanings.push_back(text);
        return;
    }
    meanings.push_back(first);
    std::string_view rest = text.substr(open + 1, close - open - 1);
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view meaning = trimblanks(rest.substr(0, comma));
        if (!meaning.empty()) meanings.push_back(meaning);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
}

std::vector<std::string_view> splitmeanings(std::string_view text) {
    std::vector<std::string_view> meanings;
    splitmeanings(text, meanings);
    return meanings;
}

std::string withchosenfirst(std::string_view text, std::size_t chosen, bool raised) {
    const std::vector<std::string_view> meanings = splitmeanings(text);
    if (chosen == 0 || chosen >= meanings.size()) return std::string(text);
    std::string first(meanings[chosen]);
    std::string replaced(meanings[0]);
    if (raised) {
        firstupper(first);
        // Raised for the sentence's start: small again ("A" of "a", not of "I").
        if ((replaced.size() >= 2 && isasciilower(replaced[1])) ||
            (replaced.size() == 1 && replaced[0] != 'I'))
            replaced[0] = asciilower(replaced[0]);
    }
    std::string out = first + " (";
    bool separator = false;
    for (std::size_t i = 0; i < meanings.size(); ++i) {
        if (i == chosen) continue;
        if (separator) out += ", ";
        out += i == 0 ? std::string_view(replaced) : meanings[i];
        separator = true;
    }
    out += ')';
    return out;
}

namespace {

std::string_view trimmedpiece(std::string_view piece) {
    while (!piece.empty() && (piece.front() == '\'' || piece.front() == '-'))
        piece.remove_prefix(1);
    while (!piece.empty() && (piece.back() == '\'' || piece.back() == '-')) piece.remove_suffix(1);
    return piece;
}

}  // namespace

MeaningEnds meaningends(std::string_view meaning) {
    // languagemodeltokens' words, without making them: the first from the front and the last from
    // the back, each hashed once.
    using languagemodeldetail::wordbyte;
    const std::size_t n = meaning.size();
    std::string_view first;
    std::size_t i = 0;
    while (i < n && first.empty()) {
        while (i < n && !wordbyte(meaning[i])) ++i;
        std::size_t end = i;
        while (end < n && wordbyte(meaning[end])) ++end;
        first = trimmedpiece(meaning.substr(i, end - i));
        i = end;
    }
    if (first.empty()) return {};
    const std::uint64_t h = languagemodelpiecehash(first);
    // `i` is the end of the first word's run: the last word is the first, or lies after it.
    std::string_view last;
    std::size_t j = n;
    while (j > i && last.empty()) {
        while (j > i && !wordbyte(meaning[j - 1])) --j;
        std::size_t from = j;
        while (from > i && wordbyte(meaning[from - 1])) --from;
        last = trimmedpiece(meaning.substr(from, j - from));
        j = from;
    }
    return {h, last.empty() ? h : languagemodelpiecehash(last)};
}

const MeaningSplit& splitwithends(std::string_view text, bool whole) {
    struct Kept {
        bool made = false;
        bool whole = false;
        std::string text;
        MeaningSplit split;
    };
    static std::vector<Kept> kept(4096);
    static std::vector<std::string_view> meanings;
    Kept& k = kept[(quickhash(text) + (whole ? 1 : 0)) & (kept.size() - 1)];
    if (k.made && k.whole == whole && k.text == text) return k.split;
    if (whole) {
        meanings.assign(1, text);
    } else {
        splitmeanings(text, meanings);
    }
    k.made = true;
    k.whole = whole;
    k.text.assign(text);
    k.split.count = std::min(meanings.size(), maxweighed);
    for (std::size_t i = 0; i < k.split.count; ++i) {
        k.split.from[i] = static_cast<std::uint32_t>(meanings[i].data() - text.data());
        k.split.length[i] = static_cast<std::uint32_t>(meanings[i].size());
        k.split.ends[i] = meaningends(meanings[i]);
    }
    return k.split;
}

std::size_t choosemeaning(std::uint64_t before, const std::vector<std::string_view>& meanings,
                          std::uint64_t after, const LanguageModel& model) {
    if (meanings.size() < 2 || model.empty()) return 0;
    MeaningEnds ends[maxweighed];
    const std::size_t count = std::min(meanings.size(), maxweighed);
    for (std::size_t i = 0; i < count; ++i) ends[i] = meaningends(meanings[i]);
    return choosemeaning(before, std::span<const MeaningEnds>(ends, count), after, model);
}

std::size_t choosemeaning(std::uint64_t before, std::span<const MeaningEnds> ends,
                          std::uint64_t after, const LanguageModel& model) {
    if (ends.size() < 2 || model.empty()) return 0;
    const std::size_t count = std::min(ends.size(), maxweighed);
    std::uint64_t left[maxweighed];
    std::uint64_t right[maxweighed];
    for (std::size_t i = 0; i < count; ++i) {
        left[i] = languagemodelpairhash(before, ends[i].first);
        right[i] = languagemodelpairhash(ends[i].last, after);
        model.prefetchpairhash(left[i]);
        if (after != 0) model.prefetchpairhash(right[i]);
    }
    bool bestevidence = false;
    std::size_t best = 0;
    double bestscore = std::numeric_limits<double>::infinity();
    double firstscore = bestscore;
    double afterbits = -1;  // -log2 P(after), looked up when a pair first needs it
    for (std::size_t i = 0; i < count; ++i) {
        // How much more likely the neighbours make the meaning than it is on its own: -log2 of
        // P(first word | word before) / P(first word), and of P(word after | last word) /
        // P(word after). How common a meaning is in general the dictionary's order says already;
        // counting it again would pull every choice to the commonest English word. A pair never
        // counted says nothing: it costs every meaning the same.
        if (ends[i].first == 0) continue;
        bool evidence = false;
        double bits = 0;
        if (const std::optional<double> pair = model.pairhashbits(left[i])) {
            evidence = true;
            bits += *pair - model.wordbits(ends[i].first);
        } else {
            bits += model.backoffbits();
        }
        if (const std::optional<double> pair =
                after != 0 ? model.pairhashbits(right[i]) : std::nullopt) {
            evidence = true;
            if (afterbits < 0) afterbits = model.wordbits(after);
            bits += *pair - afterbits;
        } else {
            bits += model.backoffbits();
        }
        const double score = bits + bitsperplace * static_cast<double>(i);
        if (i == 0) firstscore = score;
        if (score < bestscore) {
            bestscore = score;
            best = i;
            bestevidence = evidence;
        }
    }
    if (!bestevidence || best == 0 || firstscore - bestscore < switchmargin) return 0;
    return best;
}

namespace {

template <typename Text>
std::vector<std::size_t> choose(const std::vector<std::vector<Text>>& candidates,
                                const LanguageModel& model) {
    const std::uint64_t start = languagemodelhash(stretchstart);
    const std::uint64_t end = languagemodelhash(stretchend);
    std::vector<std::size_t> chosen(candidates.size(), 0);
    std::uint64_t before = start;
    std::vector<std::string_view> meanings;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const auto& word = candidates[i];
        if (word.empty()) {
            before = start;
            continue;
        }
        if (word.size() >= 2) {
            // The word after: the first meaning of the next word, as far as it is chosen yet.
            std::uint64_t after = end;
            if (i + 1 < candidates.size() && !candidates[i + 1].empty()) {
                const MeaningEnds next = meaningends(candidates[i + 1][0]);
                if (next.first != 0) after = next.first;
            }
            meanings.assign(word.begin(), word.end());
            chosen[i] = choosemeaning(before, meanings, after, model);
        }
        const MeaningEnds ends = meaningends(word[chosen[i]]);
        before = ends.last != 0 ? ends.last : start;
    }
    return chosen;
}

}  // namespace

std::vector<std::size_t> choosemeanings(const std::vector<std::vector<std::string>>& candidates,
                                        const LanguageModel& model) {
    return choose(candidates, model);
}

std::vector<std::size_t> choosemeanings(
    const std::vector<std::vector<std::string_view>>& candidates, const LanguageModel& model) {
    return choose(candidates, model);
}

}  // namespace quendrel
