#include "engine/wordcontext.h"

#include <vector>

#include "dictionary/tables.h"
#include "engine/senses.h"
#include "engine/wordindex.h"
#include "platform/bytetext.h"

namespace quendrel {

namespace {

bool sharesstart(std::string_view a, std::string_view b) {
    if (a.size() < 3 || b.size() < 3) return sameasciiignoringcase(a, b);
    return sameasciiignoringcase(a.substr(0, 3), b.substr(0, 3));
}

// `word` is one of the blank-separated words of `meaning`, ignoring case.
bool containsword(std::string_view meaning, std::string_view word) {
    std::size_t from = 0;
    while (from < meaning.size()) {
        std::size_t end = meaning.find(' ', from);
        if (end == std::string_view::npos) end = meaning.size();
        if (sameasciiignoringcase(meaning.substr(from, end - from), word)) return true;
        from = end + 1;
    }
    return false;
}

}  // namespace

std::string withotherreading(std::string_view word, std::string_view meaning, bool caps,
                             bool sentencestart) {
    std::optional<std::string> added = otherreading(word, meaning, caps, sentencestart);
    return added ? std::move(*added) : std::string(meaning);
}

bool mayhaveotherreading(std::string_view word, bool caps, bool sentencestart) {
    // The look-up's own ending rule: a final e or s, or the n of a final en, of a word longer
    // than three letters. A capitalised word within a sentence is a noun: no determiner or verb
    // hides in it.
    const std::size_t n = word.size();
    if (n <= 3) return false;
    const char last = asciilower(word[n - 1]);
    if (last != 'e' && last != 's' && !(last == 'n' && asciilower(word[n - 2]) == 'e'))
        return false;
    return caps || sentencestart || !isasciiupper(word[0]);
}

std::optional<std::string> otherreading(std::string_view word, std::string_view meaning, bool caps,
                                        bool sentencestart) {
    if (!mayhaveotherreading(word, caps, sentencestart)) return std::nullopt;
    const std::size_t n = word.size();
    std::string form(word.substr(0, n - 1));
    if (caps) asciilower(form);
    int slot = findslot(form);
    if (slot == 0 && sentencestart && isasciiupper(form[0])) {
        asciilower(form);
        slot = findslot(form);
    }
    if (slot == 0) return std::nullopt;
    const std::string other = getmeaning(slot);
    const std::string_view reading = trimblanks(std::string_view(other).substr(0, other.find('(')));
    if (reading.empty() || reading.find(')') != std::string_view::npos) return std::nullopt;
    const std::vector<std::string_view> meanings = splitmeanings(meaning);
    // Only a text of the usual form takes another alternate.
    if (meanings.size() == 1 && meaning.find_first_of("()") != std::string_view::npos)
        return std::nullopt;
    // Of another word: its first meaning neither starts like nor is a word of one of this entry's
    // (eines, "of a (one)", and eine, "a (one)", are one word in two cases).
    for (std::string_view m : meanings)
        if (sharesstart(m, reading) || containsword(m, reading)) return std::nullopt;
    std::string added(reading);
    if (caps) asciiupper(added);
    // Second: it is the first meaning of a word of its own, not a fourth sense of this one.
    std::string out(meanings[0]);
    out += " (" + added;
    for (std::size_t i = 1; i < meanings.size(); ++i) {
        out += ", ";
        out += meanings[i];
    }
    out += ')';
    return out;
}

bool nounphrasefollows(std::string_view word, std::string_view next) {
    if (next.empty() || word.empty()) return false;
    if (isasciiupper(next[0])) {
        // A noun: a capital the dictionary has no small-letter word for (Sie, the polite you, has
        // sie beside it).
        std::string small(next);
        small[0] = asciilower(small[0]);
        return findslot(small) == 0;
    }
    return next.size() > 3 && asciilower(next.back()) == asciilower(word.back());
}

}  // namespace quendrel
