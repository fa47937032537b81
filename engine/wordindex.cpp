#include "engine/wordindex.h"

#include <cstdint>
#include <string>
#include <vector>

#include "dictionary/tables.h"

namespace quendrel {

std::uint64_t formhash(std::string_view text) {
    std::uint64_t h = 14695981039346656037ull;  // FNV-1a
    for (char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h ^ (h >> 29);
}

namespace {

// How many times an index was made; the forms kept below belong to the last one.
std::uint64_t indexesmade = 0;

// Open addressing. A cell holds the upper 32 bits of the form's hash, the slot shifted left by
// one, and in bit 0 whether the form is stored more than once; 0 is an empty cell.
struct Index {
    std::vector<std::uint64_t> cells;
    std::uint64_t mask = 0;
    std::uint64_t generation = 0;  // of the main table the index was made from; 0: none yet
    bool usable = false;           // the table is strictly ascending, so a hit is binposition's
    // A Bloom filter of the forms, two bits of one 64-bit word each, 16 bits a form: the pieces a
    // compound's guess asks for are mostly no word at all, and a clear bit here says so with one
    // read from a table a twelfth the size of the cells (about 1 in 50 forms that are not there
    // pass).
    std::vector<std::uint64_t> filter;
    std::uint64_t filtermask = 0;  // of the words

    int count = -1;

    bool current() const {
        return generation == store.wordtable.generation() && count == store.wordcount;
    }

    void build() {
        ++indexesmade;
        count = store.wordcount;
        generation = store.wordtable.generation();
        // Out of order (a damaged file), the bisection misses forms that a hash would find:
        // then every look-up takes the bisection, so that the answers stay the same.
        usable = true;
        for (int slot = 2; slot <= count && usable; ++slot)
            usable = comparescrambledpair(store.wordtable.german(slot - 1),
                                          store.wordtable.german(slot)) < 0;
        if (!usable) {
            cells.clear();
            return;
        }
        std::size_t size = 1024;
        while (size < static_cast<std::size_t>(count) * 2) size *= 2;
        cells.assign(size, 0);
        mask = size - 1;
        filter.assign(size / 8, 0);  // 8 * size bits: at least 16 a form
        filtermask = size / 8 - 1;
        std::string plain;
        for (int slot = 1; slot <= count; ++slot) {
            const std::string_view scrambled = store.wordtable.german(slot);
            plain.resize(scrambled.size());
            for (std::size_t i = 0; i < scrambled.size(); ++i)
                plain[i] = static_cast<char>(unscramblebyte(scrambled[i], i));
            const std::uint64_t h = formhash(plain);
            const std::uint64_t tag = h >> 32;
            filter[filterword(h)] |= filterbits(h);
            for (std::uint64_t i = h & mask;; i = (i + 1) & mask) {
                std::uint64_t& cell = cells[i];
                if (cell == 0) {
                    cell = tag << 32 | static_cast<std::uint64_t>(slot) << 1;
                    break;
                }
                if ((cell >> 32) == tag && comparescrambled(store.wordtable.german(static_cast<int>(
                                                                (cell & 0xFFFFFFFFu) >> 1)),
                                                            plain) == 0) {
                    cell |= 1;  // stored twice: the bisection decides
                    break;
                }
            }
        }
    }

    std::size_t filterword(std::uint64_t h) const {
        return static_cast<std::size_t>((h * 0x9e3779b97f4a7c15ull) >> 20) & filtermask;
    }
    static std::uint64_t filterbits(std::uint64_t h) {
        const std::uint64_t m = h * 0xc2b2ae3d27d4eb4full;
        return (1ull << (m >> 58)) | (1ull << ((m >> 52) & 63));
    }

    // False when the form is surely not in the table.
    bool maybe(std::uint64_t h) const {
        const std::uint64_t bits = filterbits(h);
        return (filter[filterword(h)] & bits) == bits;
    }

    // The slot of the form; -1 when the bisection must decide.
    int find(std::string_view key, std::uint64_t h) const {
        const std::uint64_t tag = h >> 32;
        for (std::uint64_t i = h & mask;; i = (i + 1) & mask) {
            const std::uint64_t cell = cells[i];
            if (cell == 0) return 0;
            if ((cell >> 32) != tag) continue;
            const int slot = static_cast<int>((cell & 0xFFFFFFFFu) >> 1);
            if (comparescrambled(store.wordtable.german(slot), key) != 0) continue;
            return (cell & 1) ? -1 : slot;
        }
    }
};

Index index;

// The forms asked for lately and their main-table slots (0 for none): a text asks for the same
// forms again and again, and a hit here, a small table that stays in the processor's cache,
// saves the index's cell and the entry's line, each a trip to memory. Emptied whenever the index
// is made again, so it always answers for the table the index was made from.
struct RecentForm {
    std::uint64_t hash = 0;
    int slot = -1;  // -1: empty
    std::string form;
};

struct RecentForms {
    std::vector<RecentForm> cells;  // made at the first look-up, not at the program's start
    std::uint64_t made = 0;         // the index they were found with

    RecentForm& cell(std::uint64_t hash) {
        if (cells.empty()) cells.resize(8192);
        if (made != indexesmade) {
            for (RecentForm& f : cells) f.slot = -1;
            made = indexesmade;
        }
        return cells[(hash ^ (hash >> 32)) & (cells.size() - 1)];
    }
};

RecentForms recent;

}  // namespace

std::uint64_t findslotkeybytes = 0;

int findslot(std::string_view key) {
    findslotkeybytes += key.size();
    if (const int slot = newwordslot(key); slot > 0) {
        store.newwordfound = true;
        return slot;
    }
    store.newwordfound = false;
    if (store.wordcount < 1) return 0;
    if (!index.current()) index.build();
    if (!index.usable) return mainwordslot(key);
    const std::uint64_t hash = formhash(key);
    // The kept forms first: a text's words come again and again, and a form found there costs
    // no read from the filter.
    RecentForm& kept = recent.cell(hash);
    if (kept.slot >= 0 && kept.hash == hash && kept.form == key) return kept.slot;
    if (!index.maybe(hash)) return 0;
    int slot = index.find(key, hash);
    if (slot < 0) slot = mainwordslot(key);
    kept.hash = hash;
    kept.slot = slot;
    kept.form.assign(key);
    return slot;
}

void resetwordindex() {
    index = Index{};
}

}  // namespace quendrel
