/*
 * Finds a word's neighbours in both sorted tables. A bisection over each table gives a slot near
 * the word. similarwords then scans a fixed window around that slot and keeps the entries that
 * begin like the word. Entries of the main table are stored scrambled: they are compared in that
 * form during the search and unscrambled before the check and output.
 */
#include "engine/similar.h"

#include "dictionary/tables.h"

namespace quendrel {

namespace {

// The bisection of the similar-words list: the slot of the word, or the last slot probed.
template <typename Compare>
int closest(int count, Compare compareslot) {
    // Slots run from 1 to count, so an empty table returns m's start value 0.
    int lo = 1;
    int hi = count;
    int m = 0;
    while (lo < hi) {
        m = (lo + hi) / 2;
        const int c = compareslot(m);
        if (c == 0) return m;
        if (c < 0)
            lo = m + 1;
        else
            hi = m - 1;
    }
    // The loop may stop with lo == hi, a slot never probed, so it gets one last test.
    if (lo >= 1 && lo <= count && compareslot(lo) == 0) return lo;
    return m;
}

// Same first character and, for words of three or more, the same second one.
bool similar(std::string_view german, std::string_view word) {
    if (word.empty() || german.empty() || german[0] != word[0]) return false;
    // With "ab", only 'a' must match. With "abc", "ab" must match.
    return word.size() < 3 || (german.size() >= 2 && german[1] == word[1]);
}

}  // namespace

int closestpersonal(std::string_view word) {
    return closest(store.newwordcount, [&](int slot) {
        return comparebytes(store.newwordtable[static_cast<std::size_t>(slot)].german, word);
    });
}

int closestmain(std::string_view word) {
    return closest(store.wordcount,
                   [&](int slot) { return comparescrambled(store.wordtable.german(slot), word); });
}

std::vector<std::string> similarwords(std::string_view word) {
    std::vector<std::string> lines;
    const int a = closestpersonal(word);
    // Seven slots around the probe, clipped to 1..newwordcount.
    for (int slot = a - 3; slot <= a + 3; ++slot) {
        if (slot < 1 || slot > store.newwordcount) continue;
        const wordrectype& entry = store.newwordtable[static_cast<std::size_t>(slot)];
        if (similar(entry.german, word)) lines.push_back(entry.german + " : " + entry.meaning);
    }
    const int b = closestmain(word);
    for (int slot = b - 10; slot <= b + 10; ++slot) {
        if (slot < 1 || slot > store.wordcount) continue;
        // The stored text is scrambled; similar needs the plain form.
        const std::string german = unencrypt(store.wordtable.german(slot));
        if (similar(german, word))
            lines.push_back(german + " : " + unencrypt(store.wordtable.meaning(slot)));
    }
    return lines;
}

}  // namespace quendrel
