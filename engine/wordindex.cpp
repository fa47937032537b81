#include "engine/wordindex.h"

#include <cstdint>
#include <vector>

#include "dictionary/tables.h"

namespace quendrel {

namespace {

std::uint64_t hashof(std::string_view text) {
    std::uint64_t h = 14695981039346656037ull;  // FNV-1a
    for (char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h ^ (h >> 29);
}

// Open addressing. A cell holds the upper 32 bits of the form's hash, the slot shifted left by
// one, and in bit 0 whether the form is stored more than once; 0 is an empty cell.
struct Index {
    std::vector<std::uint64_t> cells;
    std::uint64_t mask = 0;
    std::uint64_t generation = 0;  // of the main table the index was made from; 0: none yet
    bool usable = false;           // the table is strictly ascending, so a hit is binposition's

    int count = -1;

    bool current() const {
        return generation == store.wordtable.generation() && count == store.wordcount;
    }

    void build() {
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
        std::string plain;
        for (int slot = 1; slot <= count; ++slot) {
            const std::string_view scrambled = store.wordtable.german(slot);
            plain.resize(scrambled.size());
            for (std::size_t i = 0; i < scrambled.size(); ++i)
                plain[i] = static_cast<char>(unscramblebyte(scrambled[i], i));
            const std::uint64_t h = hashof(plain);
            const std::uint64_t tag = h >> 32;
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

    // The slot of the form; -1 when the bisection must decide.
    int find(std::string_view key) const {
        const std::uint64_t h = hashof(key);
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
    const int slot = index.find(key);
    return slot >= 0 ? slot : mainwordslot(key);
}

void resetwordindex() {
    index = Index{};
}

}  // namespace quendrel
