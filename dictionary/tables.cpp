#include "dictionary/tables.h"

#include <algorithm>

namespace quendrel {

DictionaryStore store;

// Values 1 to 3: small enough that the reader's trimming and splitting never meet a scrambled
// byte of a character the dictionary may hold (see dictionarytext.h).
const std::array<std::int32_t, 200> scramblekey = {
    3, 2, 2, 3, 2, 1, 2, 2, 3, 1, 3, 3, 2, 3, 1, 1, 3, 1, 2, 2,
    2, 1, 3, 1, 3, 1, 2, 2, 2, 3, 3, 2, 3, 3, 1, 2, 2, 3, 1, 2,
    2, 2, 1, 3, 3, 1, 3, 3, 1, 1, 1, 3, 2, 2, 2, 1, 3, 3, 1, 3,
    2, 1, 3, 3, 1, 3, 2, 3, 2, 3, 2, 3, 1, 1, 2, 3, 2, 3, 1, 1,
    3, 1, 1, 2, 2, 3, 1, 2, 1, 2, 2, 1, 1, 3, 1, 3, 3, 1, 1, 3,
    2, 2, 3, 2, 2, 1, 2, 3, 1, 2, 1, 2, 3, 1, 3, 3, 1, 1, 1, 3,
    2, 1, 3, 3, 3, 2, 3, 3, 2, 2, 3, 2, 2, 2, 1, 2, 3, 3, 3, 2,
    1, 1, 2, 3, 2, 2, 1, 1, 2, 1, 3, 3, 2, 3, 2, 2, 1, 1, 3, 3,
    2, 1, 1, 3, 2, 3, 3, 3, 1, 2, 2, 1, 3, 3, 1, 3, 2, 2, 2, 2,
    1, 3, 1, 1, 2, 2, 2, 3, 1, 2, 3, 2, 1, 3, 1, 2, 1, 3, 3, 1,
};

void WordTable::clear() {
    bytes_.clear();
    entries_.assign(1, Entry{});
}

void WordTable::append(std::string_view g, std::string_view m) {
    Entry e;
    e.germanstart = static_cast<std::uint32_t>(bytes_.size());
    e.germanlength = static_cast<std::uint32_t>(g.size());
    bytes_.append(g);
    e.meaningstart = static_cast<std::uint32_t>(bytes_.size());
    e.meaninglength = static_cast<std::uint32_t>(m.size());
    bytes_.append(m);
    entries_.push_back(e);
}

void resetstore() {
    // Empties the slots in place rather than reallocating 11,500 records (fuzzers call it a lot).
    store.wordtable.clear();
    store.wordcount = store.newwordcount = store.phrasecount = 0;
    for (auto& slot : store.newwordtable) {
        slot.german.clear();
        slot.meaning.clear();
    }
    for (auto& slot : store.phrasetable) {
        slot.german.clear();
        slot.meaning.clear();
    }
    store.newwordfound = store.newwordschanged = store.phraseschanged = false;
}

int comparebytes(std::string_view a, std::string_view b) {
    // string_view compares with char_traits<char>, which compares as unsigned char.
    const int c = a.compare(b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

int comparescrambled(std::string_view scrambled, std::string_view plain) {
    const std::size_t n = std::min(scrambled.size(), plain.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char s = unscramblebyte(scrambled[i], i);
        const auto p = static_cast<unsigned char>(plain[i]);
        if (s != p) return s < p ? -1 : 1;
    }
    return scrambled.size() < plain.size() ? -1 : scrambled.size() > plain.size() ? 1 : 0;
}

namespace {

// The bisection of binposition: lo = 1, hi = count; halve while hi > lo; then try slot lo.
template <typename Compare>
int bisect(int count, Compare compareslot) {
    if (count < 1) return 0;
    int lo = 1;
    int hi = count;
    while (hi > lo) {
        const int mid = (lo + hi) / 2;
        const int c = compareslot(mid);
        if (c == 0) return mid;
        if (c < 0) lo = mid + 1;
        else hi = mid - 1;
    }
    return compareslot(lo) == 0 ? lo : 0;
}

}  // namespace

int binposition(std::string_view key) {
    store.newwordfound = false;
    int slot = bisect(store.newwordcount, [&](int i) {
        return comparebytes(store.newwordtable[static_cast<std::size_t>(i)].german, key);
    });
    if (slot > 0) {
        store.newwordfound = true;
        return slot;
    }
    return bisect(store.wordcount,
                  [&](int i) { return comparescrambled(store.wordtable.german(i), key); });
}

std::string getgerman(int index) {
    if (store.newwordfound) return store.newwordtable[static_cast<std::size_t>(index)].german;
    return unencrypt(store.wordtable.german(index));
}

std::string getmeaning(int index) {
    if (store.newwordfound) return store.newwordtable[static_cast<std::size_t>(index)].meaning;
    return unencrypt(store.wordtable.meaning(index));
}

std::string encrypt(std::string_view text) {
    std::string out(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i) out[i] = scramblebyte(text[i], i);
    return out;
}

std::string unencrypt(std::string_view text) {
    std::string out(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i) out[i] = static_cast<char>(unscramblebyte(text[i], i));
    return out;
}

void placenewword(std::string_view german, std::string_view meaning) {
    auto& table = store.newwordtable;
    int& count = store.newwordcount;
    int j = 1;
    while (j <= count && comparebytes(table[static_cast<std::size_t>(j)].german, german) < 0) ++j;
    if (j <= count && table[static_cast<std::size_t>(j)].german == german) {
        table[static_cast<std::size_t>(j)].meaning = std::string(meaning);
        return;
    }
    if (j <= count) {
        for (int k = count; k >= j; --k)
            table[static_cast<std::size_t>(k) + 1] = std::move(table[static_cast<std::size_t>(k)]);
    }
    ++count;
    table[static_cast<std::size_t>(j)] = wordrectype{std::string(german), std::string(meaning)};
}

PhrasePlace findphraseplace(std::string_view german) {
    const auto& table = store.phrasetable;
    int place = 1;
    while (place <= store.phrasecount &&
           comparebytes(table[static_cast<std::size_t>(place)].german, german) <= 0)
        ++place;
    PhrasePlace result;
    result.place = place;
    if (place > 1 && table[static_cast<std::size_t>(place) - 1].german == german) result.existing = place - 1;
    return result;
}

void placephrase(int place, const phraserectype& record) {
    auto& table = store.phrasetable;
    for (int k = store.phrasecount; k >= place; --k)
        table[static_cast<std::size_t>(k) + 1] = std::move(table[static_cast<std::size_t>(k)]);
    table[static_cast<std::size_t>(place)] = phraserectype{phrasefield(record.german), phrasefield(record.meaning)};
    ++store.phrasecount;
}

namespace {

// Quicksort with the middle element as pivot, as the loaders have always sorted (not stable).
// The smaller side recurses and the larger one loops, which gives the same order with a stack
// depth bounded by log n whatever the input.
template <typename Record>
void quicksort(std::vector<Record>& table, int first, int last) {
    while (first < last) {
        const std::string pivot = table[static_cast<std::size_t>((first + last) / 2)].german;
        int i = first;
        int j = last;
        do {
            while (comparebytes(table[static_cast<std::size_t>(i)].german, pivot) < 0) ++i;
            while (comparebytes(table[static_cast<std::size_t>(j)].german, pivot) > 0) --j;
            if (i <= j) {
                std::swap(table[static_cast<std::size_t>(i)], table[static_cast<std::size_t>(j)]);
                ++i;
                --j;
            }
        } while (i <= j);
        if (j - first < last - i) {
            if (first < j) quicksort(table, first, j);
            first = i;
        } else {
            if (i < last) quicksort(table, i, last);
            last = j;
        }
    }
}

}  // namespace

void sortnewwords(int first, int last) { quicksort(store.newwordtable, first, last); }
void sortphrases(int first, int last) { quicksort(store.phrasetable, first, last); }

int lwrcase(int code) { return code >= 65 && code <= 90 ? code + 32 : code; }

std::string makefullname(std::string_view directory, std::string_view name) {
#ifdef _WIN32
    constexpr char separator = '\\';
#else
    constexpr char separator = '/';
#endif
    std::string full(directory);
    if (!full.empty() && full.back() != separator) full += separator;
    full += name;
    return full;
}

}  // namespace quendrel
