/*
 * Implements the dictionary store's tables and look-ups: the main table keeps words.dat's
 * scrambled lines in one growing buffer with a 12-byte slot per line, and a slot's German part and
 * meaning are found by splitting its line at the first colon. A look-up (binposition) bisects the
 * user's sorted newwordtable first and the main table second, and sets store.newwordfound so that
 * getgerman and getmeaning, called afterwards with the returned slot, read the right table. The
 * user's entries and phrases stay sorted, by insertion at their place or by quicksort after
 * loading. The generation counter lets getmeaning's cache forget meanings of a table that was
 * cleared or loaded again.
 */
#include "dictionary/tables.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "platform/bytetext.h"
#include "platform/files.h"

namespace quendrel {

DictionaryStore store;

// Slot 0 is put back as the unused placeholder, so filled() returns 0, and a new generation makes
// every cached meaning stale.
void WordTable::clear() {
    data_.reset();
    size_ = capacity_ = end_ = 0;
    slots_.assign(1, Slot{});
    generation_ = nextgeneration();
}

std::uint64_t WordTable::nextgeneration() {
    // Tables are loaded on other threads than the one that searches them.
    static std::atomic<std::uint64_t> last{0};
    // Pre-incrementing from 0 makes the first generation 1, so a cache entry still holding
    // generation 0 (as Kept starts) never matches any table.
    return ++last;
}

char* WordTable::reserve(std::size_t n) {
    if (size_ + n > capacity_) {
        // Growth at least doubles, so loading block by block copies little overall; e.g. capacity
        // 1000, size 900 and n 300 give 2000, while n 1500 gives 2400.
        const std::size_t capacity = std::max(size_ + n, capacity_ * 2);
        LargeBuffer bigger = allocatelargebuffer(capacity);  // left uninitialised
        // Nothing has changed before this throw, so the old buffer, size and capacity stay as they
        // were.
        if (!bigger) throw std::bad_alloc();
        // Only committed bytes are copied: anything written past size_ but not yet committed is
        // lost when the buffer grows.
        if (size_ > 0) std::memcpy(bigger.get(), data_.get(), size_);
        data_ = std::move(bigger);
        capacity_ = capacity;
    }
    return data_.get() + size_;
}

// Unscrambles the German part's first 8 bytes and packs them first byte highest, so comparing two
// prefixes as integers orders them as byte strings; a shorter part is padded with zero bytes, e.g.
// "ab" gives 0x6162000000000000.
std::uint64_t WordTable::makeprefix(int slot) const {
    const std::string_view scrambled = german(slot);
    std::uint64_t p = 0;
    for (std::size_t i = 0; i < 8; ++i)
        p = p << 8 | (i < scrambled.size() ? unscramblebyte(scrambled[i], i) : 0u);
    return p;
}

// Packs a plain key exactly as makeprefix packs a slot, so the two compare directly.
std::uint64_t WordTable::keyprefix(std::string_view key) {
    std::uint64_t p = 0;
    for (std::size_t i = 0; i < 8; ++i)
        p = p << 8 | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
    return p;
}

std::string_view WordTable::line(int slot) const {
    // Slot 0, negative slots and slots past the last filled one give an empty view instead of
    // reading outside slots_.
    if (slot < 1 || slot > filled()) return {};  // slot 0 holds no line
    const auto i = static_cast<std::size_t>(slot);
    const std::size_t start = slots_[i].start;
    // A line ends one byte before the next slot's start, at its carriage return; the last line
    // ends before end_, which addline and appendlines set just past its carriage return, so the
    // view never includes the '\r'.
    const std::size_t stop = i + 1 < slots_.size() ? slots_[i + 1].start - 1 : end_ - 1;
    return {data_.get() + start, stop - start};
}

std::pair<std::string_view, std::string_view> WordTable::parts(int slot) const {
    const std::string_view text = line(slot);
    const std::size_t colon = text.find(':');
    // With no colon, or a colon as the first byte, both parts are empty, so german() and meaning()
    // of such a slot are empty too.
    if (colon == std::string_view::npos || colon == 0) return {};
    return {text.substr(0, colon), text.substr(colon + 1)};
}

std::string_view WordTable::german(int slot) const {
    // Only the blanks next to the colon are trimmed, and the bytes are still scrambled.
    return trimright(parts(slot).first);
}

std::string_view WordTable::meaning(int slot) const {
    return trimleft(parts(slot).second);
}

// Writes the same layout the reader leaves in the buffer, with a plain colon and carriage return
// between scrambled parts; e.g. a 3-byte German part and 4-byte meaning reserve 9 bytes, the colon
// at start+3 and the '\r' at start+8, which is size_ - 1 after commit.
void WordTable::append(std::string_view g, std::string_view m) {
    const std::size_t start = size_;
    char* p = reserve(g.size() + m.size() + 2);
    std::memcpy(p, g.data(), g.size());
    p[g.size()] = ':';
    std::memcpy(p + g.size() + 1, m.data(), m.size());
    p[g.size() + 1 + m.size()] = '\r';
    commit(g.size() + m.size() + 2);
    addline(start, size_ - 1);
}

// The tables keep their lengths of capacity + 1, which placenewword and placephrase index into
// directly.
void resetstore() {
    // Empties the slots in place rather than reallocating 11,500 records (fuzzers call it a lot).
    store.wordtable.clear();
    for (auto& slot : store.newwordtable) {
        slot.german.clear();
        slot.meaning.clear();
    }
    for (auto& slot : store.phrasetable) {
        slot.german.clear();
        slot.meaning.clear();
    }
    // One assignment resets every count and flag; programdir and datadir live in DictionaryStore
    // itself, so they are kept.
    static_cast<StoreState&>(store) = StoreState{};
}

int comparebytes(std::string_view a, std::string_view b) {
    // string_view compares with char_traits<char>, which compares as unsigned char.
    const int c = a.compare(b);
    // Folds compare's result down to -1, 0 or 1.
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// Each byte is unscrambled with the key entry for its own position; with from = 8 the bytes the
// prefixes showed equal are skipped, and when one string is a prefix of the other the shorter
// sorts first.
int comparescrambled(std::string_view scrambled, std::string_view plain, std::size_t from) {
    const std::size_t n = std::min(scrambled.size(), plain.size());
    for (std::size_t i = from; i < n; ++i) {
        const unsigned char s = unscramblebyte(scrambled[i], i);
        const auto p = static_cast<unsigned char>(plain[i]);
        if (s != p) return s < p ? -1 : 1;
    }
    return scrambled.size() < plain.size() ? -1 : scrambled.size() > plain.size() ? 1 : 0;
}

// Both strings are unscrambled position by position, so two strings scrambled the same way compare
// as their plain texts.
int comparescrambledpair(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = unscramblebyte(a[i], i);
        const unsigned char y = unscramblebyte(b[i], i);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

namespace {

// The bisection of binposition: lo = 1, hi = count; halve while hi > lo; then try slot lo.
template <typename Compare>
int bisect(int count, Compare compareslot) {
    if (count < 1) return 0;
    int lo = 1;
    int hi = count;
    // A probe's result tells where the slot lies against the key, negative meaning before it; e.g.
    // count 5 with the key in slot 4: mid 3 is before it, lo becomes 4, then mid (4+5)/2 = 4
    // matches.
    while (hi > lo) {
        const int mid = (lo + hi) / 2;
        const int c = compareslot(mid);
        if (c == 0) return mid;
        if (c < 0)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    // The loop can end with lo == hi or with hi one below lo, so slot lo gets a last probe; lo
    // always stays within 1 to count, as mid is below hi.
    return compareslot(lo) == 0 ? lo : 0;
}

}  // namespace

int newwordslot(std::string_view key) {
    // newwordtable holds plain strings, so they compare directly; only the first newwordcount
    // slots are searched, which the loaders and placenewword keep sorted.
    return bisect(store.newwordcount, [&](int i) {
        return comparebytes(store.newwordtable[static_cast<std::size_t>(i)].german, key);
    });
}

int mainwordslot(std::string_view key) {
    // Most probes are decided by the 8-byte prefixes; equal prefixes need the strings.
    const std::uint64_t keyprefix = WordTable::keyprefix(key);
    const WordTable& table = store.wordtable;
    return bisect(store.wordcount, [&](int i) {
        const std::uint64_t p = table.plainprefix(i);
        // Differing prefixes order the strings without reading the buffer.
        if (p != keyprefix) return p < keyprefix ? -1 : 1;
        const std::string_view german = table.german(i);
        if (german.size() < 8 || key.size() < 8) return comparescrambled(german, key);
        return comparescrambled(german, key, 8);  // the first 8 bytes are equal
    });
}

int binposition(std::string_view key) {
    const int slot = newwordslot(key);
    // Set on every call, because getgerman and getmeaning choose their table by it; the slot
    // number alone does not say which table it belongs to.
    store.newwordfound = slot > 0;
    return slot > 0 ? slot : mainwordslot(key);
}

std::string getgerman(int index) {
    // The index must be the slot the last binposition returned; a main table slot is unscrambled
    // into a new string.
    if (store.newwordfound) return store.newwordtable[static_cast<std::size_t>(index)].german;
    return unencrypt(store.wordtable.german(index));
}

std::string getmeaning(int index) {
    if (store.newwordfound) return store.newwordtable[static_cast<std::size_t>(index)].meaning;
    // A text asks for the same entries again and again: the meanings of the last entries asked
    // for are kept, plain, in a small table that stays in the processor's cache.
    struct Kept {
        std::uint64_t generation = 0;
        int slot = -1;
        std::string meaning;
    };
    // Indexed by the slot's low 12 bits, as 4096 is a power of two; slots 5 and 4101 share an
    // entry and push each other out.
    static std::vector<Kept> kept(4096);
    Kept& k = kept[static_cast<std::size_t>(index) & (kept.size() - 1)];
    const std::uint64_t generation = store.wordtable.generation();
    // An entry is reused only when both the slot and the table's generation match, so a table
    // loaded again never serves an old meaning.
    if (k.generation != generation || k.slot != index) {
        k.generation = generation;
        k.slot = index;
        k.meaning = unencrypt(store.wordtable.meaning(index));
    }
    return k.meaning;
}

std::string encrypt(std::string_view text) {
    std::string out(text.size(), '\0');
    // Each byte has the key entry for its position subtracted, wrapping modulo 256, the inverse of
    // unencrypt.
    for (std::size_t i = 0; i < text.size(); ++i) out[i] = scramblebyte(text[i], i);
    return out;
}

std::string unencrypt(std::string_view text) {
    // A stretch of the key at a time, without a division per byte: every meaning the look-up
    // finds passes through here.
    std::string out(text.size(), '\0');
    // Stepping by the key's length makes the key index simply i: byte 450 is at from 400 and i 50,
    // the same entry as 450 % 200.
    for (std::size_t from = 0; from < text.size(); from += scramblekey.size()) {
        const std::size_t n = std::min(scramblekey.size(), text.size() - from);
        for (std::size_t i = 0; i < n; ++i)
            out[from + i] = static_cast<char>(static_cast<unsigned char>(text[from + i]) +
                                              static_cast<unsigned char>(scramblekey[i]));
    }
    return out;
}

// A linear scan finds the first slot not before the German part; an equal one just gets the new
// meaning, otherwise slots j to count move up one, from the top down so none is overwritten before
// it moves; e.g. count 3 and a key between slots 1 and 2 give j 2, slots 3 and 2 move to 4 and 3,
// and the entry goes into 2.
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

// Scans past every phrase that is not after the German part, so the place lies after any equal
// ones and existing names the last equal slot; e.g. phrases "a", "b", "c" and the German part "b"
// give place 3 and existing 2.
PhrasePlace findphraseplace(std::string_view german) {
    const auto& table = store.phrasetable;
    int place = 1;
    while (place <= store.phrasecount &&
           comparebytes(table[static_cast<std::size_t>(place)].german, german) <= 0)
        ++place;
    PhrasePlace result;
    result.place = place;
    if (place > 1 && table[static_cast<std::size_t>(place) - 1].german == german)
        result.existing = place - 1;
    return result;
}

void placephrase(int place, const phraserectype& record) {
    auto& table = store.phrasetable;
    // Shifts from the top down to free the place, then stores copies of both fields cut to
    // phrasefieldlength.
    for (int k = store.phrasecount; k >= place; --k)
        table[static_cast<std::size_t>(k) + 1] = std::move(table[static_cast<std::size_t>(k)]);
    table[static_cast<std::size_t>(place)] =
        phraserectype{phrasefield(record.german), phrasefield(record.meaning)};
    ++store.phrasecount;
}

namespace {

// Quicksort with the middle element as pivot, as the loaders have always sorted (not stable).
// The smaller side recurses and the larger one loops, which gives the same order with a stack
// depth bounded by log n whatever the input.
template <typename Record>
void quicksort(std::vector<Record>& table, int first, int last) {
    while (first < last) {
        // The pivot is copied, because the swaps below move the element it was taken from.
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
        // E.g. first 0 and last 9 ending with j 2 and i 4: slots 0 to 2 are sorted by recursion
        // and the loop goes on with first = 4.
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

// Sorts slots first to last inclusive; a count of 0 or 1 passed as last leaves the table as it is.
void sortnewwords(int first, int last) {
    quicksort(store.newwordtable, first, last);
}
void sortphrases(int first, int last) {
    quicksort(store.phrasetable, first, last);
}

int lwrcase(int code) {
    // The result is read back as unsigned char, so codes 128 to 255 do not come back negative.
    return code >= 0 && code <= 255
               ? static_cast<unsigned char>(asciilower(static_cast<char>(code)))
               : code;
}

const std::string& datadirectory() {
    // An empty datadir means words.dat is read from programdir.
    return store.datadir.empty() ? store.programdir : store.datadir;
}

// A directory that already ends in pathseparator gets no second one, and an empty directory leaves
// the bare name.
std::string makefullname(std::string_view directory, std::string_view name) {
    std::string full(directory);
    if (!full.empty() && full.back() != pathseparator) full += pathseparator;
    full += name;
    return full;
}

}  // namespace quendrel
