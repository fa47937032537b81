// The dictionary store: the main table read from words.dat (`wordtable`), the user's own entries
// (`newwordtable`) and the phrases (`phrasetable`), their ordinal order, search and insertion.
//
// All state lives in `store`. The loaders (wordsfile.h, userfiles.h) fill it at start-up; after
// that only adding an entry (addentry.h) changes `newwordtable` and `phrasetable`, and nothing
// changes `wordtable`. Slots are numbered from 1. UI thread only; tests call resetstore().
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quendrel {

inline constexpr int wordcapacity = 230000;
inline constexpr int newwordcapacity = 10000;
inline constexpr int phrasecapacity = 1500;
/// A phrase's German part and meaning each hold at most this many characters.
inline constexpr std::size_t phrasefieldlength = 50;

struct wordrectype {
    std::string german;
    std::string meaning;
};

/// One phrase; both fields at most 50 characters (see phrasefield()).
struct phraserectype {
    std::string german;
    std::string meaning;
};

/// The first 50 characters of a text: what a phrase field keeps of it.
inline std::string phrasefield(std::string_view text) {
    return std::string(text.substr(0, phrasefieldlength));
}

/// The scramble key of words.dat: entry p is subtracted from the byte at position p. Values
/// 1 to 3: small enough that the reader's trimming and splitting never meet a scrambled
/// byte of a character the dictionary may hold (see dictionarytext.h).
inline constexpr std::array<std::int32_t, 200> scramblekey = {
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

inline char scramblebyte(char c, std::size_t position) {
    return static_cast<char>(static_cast<unsigned char>(c) - scramblekey[position % scramblekey.size()]);
}
inline unsigned char unscramblebyte(char c, std::size_t position) {
    return static_cast<unsigned char>(static_cast<unsigned char>(c) + scramblekey[position % scramblekey.size()]);
}

/// The main table. It keeps the unmasked words.dat bytes in one buffer (the strings stay
/// scrambled) and, per slot, 12 bytes: where the line starts and a search prefix. The prefix, the German part's first 8 plain bytes
/// packed big-endian (zero-padded) and masked, decides most probes of a search without touching
/// the buffer; only probes that share those 8 bytes with the key read the strings.
class WordTable {
public:
    /// 12 bytes: the colon and the parts' ends are found again in the line when asked for.
    struct Entry {
        std::uint32_t start = 0;       ///< first byte of the line in the buffer
        std::uint32_t prefixhigh = 0;  ///< the masked prefix (see plainprefix()), in two halves
        std::uint32_t prefixlow = 0;   ///< so that the entry needs no 8-byte alignment
    };

    WordTable() { clear(); }
    void clear();

    /// Scrambled German part and meaning of a slot (1-based).
    std::string_view german(int slot) const;
    std::string_view meaning(int slot) const;
    /// Number of slots filled.
    int filled() const { return static_cast<int>(entries_.size()) - 1; }
    /// The German part's first 8 plain bytes, big-endian, zero-padded. When two such prefixes
    /// differ they order the strings; when equal, the strings must be compared.
    std::uint64_t plainprefix(int slot) const {
        const Entry& e = entries_[static_cast<std::size_t>(slot)];
        return (static_cast<std::uint64_t>(e.prefixhigh) << 32 | e.prefixlow) ^ prefixmask;
    }
    /// The same packing of a plain key.
    static std::uint64_t keyprefix(std::string_view key);

    /// Appends an entry from scrambled strings (for tests and tools).
    void append(std::string_view scrambledgerman, std::string_view scrambledmeaning);

    // The reader's access: it reads the file block by block into the buffer and records each line.
    /// Room for `n` more bytes at the buffer's end; commit what was written.
    char* reserve(std::size_t n);
    void commit(std::size_t n) { size_ += n; }
    char* data() { return data_.get(); }
    std::size_t size() const { return size_; }
    /// Records the line [start, end) (end is its carriage return) whose first colon is at
    /// `colon`, or npos when it has none. Reading stays below `readableend`.
    void addline(std::size_t start, std::size_t colon, std::size_t end,
                 std::size_t readableend = std::string_view::npos) {
        entries_.push_back(makeentry(start, colon, readableend));
        end_ = end + 1;
        ++generation_;
    }
    /// The slot record of a line, for a loader that collects records apart and appends them
    /// later (appendentries). Reads the buffer only within [start, readableend).
    Entry makeentry(std::size_t start, std::size_t colon, std::size_t readableend = std::string_view::npos) const {
        return makeentry(data_.get(), start, colon, std::min(readableend, capacity_));
    }
    /// The same over the buffer `data` (data()), for a second thread: it must not touch the
    /// table object, whose fields the first thread keeps writing.
    static Entry makeentry(const char* data, std::size_t start, std::size_t colon, std::size_t readableend) {
        std::uint64_t prefix = prefixmask;  // an empty German part
        if (colon != std::string_view::npos && colon > start) {
            std::size_t g = colon;
            while (g > start && static_cast<unsigned char>(data[g - 1]) <= 32) --g;
            prefix = packprefix(data + start, g - start, readableend - start) ^ prefixmask;
        }
        return Entry{static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(prefix >> 32),
                     static_cast<std::uint32_t>(prefix)};
    }
    /// Appends records made by makeentry, in buffer order after every slot so far; `end` is just
    /// after the last one's carriage return.
    void appendentries(const Entry* first, std::size_t n, std::size_t end) {
        if (n == 0) return;
        entries_.insert(entries_.end(), first, first + n);
        end_ = end;
        ++generation_;
    }
    std::size_t capacity() const { return capacity_; }
    void reserveentries(std::size_t n) { entries_.reserve(n + 1); }
    /// Gives back buffer space that no entry holds.
    void trim(std::size_t size) { size_ = std::min(size_, size); }

    /// Bytes held by the table, buffer and entries.
    std::size_t memoryused() const { return capacity_ + entries_.capacity() * sizeof(Entry); }
    /// Changes whenever the table is cleared or loaded again, for caches derived from it.
    std::uint64_t generation() const { return generation_; }

private:
    /// The plain first 8 bytes of a scrambled German part of `length` bytes (with `readable`
    /// bytes in the buffer from its start), big-endian, zero-padded: eight bytes unscrambled at once, by addition without carries between bytes.
    static std::uint64_t packprefix(const char* scrambled, std::size_t length, std::size_t readable) {
        constexpr std::uint64_t high = 0x8080808080808080ULL;
        constexpr std::uint64_t key = [] {
            std::uint64_t k = 0;
            for (std::size_t i = 0; i < 8; ++i) k |= static_cast<std::uint64_t>(scramblekey[i]) << (8 * i);
            return k;
        }();
        std::uint64_t raw = 0;
        if (readable >= 8) std::memcpy(&raw, scrambled, 8);  // a fixed-size load; the rest is masked off
        else std::memcpy(&raw, scrambled, length < 8 ? length : 8);
        if constexpr (std::endian::native == std::endian::big) raw = __builtin_bswap64(raw);
        std::uint64_t plain = ((raw & ~high) + (key & ~high)) ^ ((raw ^ key) & high);
        if (length < 8) plain &= (std::uint64_t{1} << (8 * length)) - 1;
        return __builtin_bswap64(plain);
    }
    static constexpr std::uint64_t prefixmask = 0x5A3C96E1C3A5695AULL;
    std::string_view line(int slot) const;
    /// The slot's line split at its first colon: German part and meaning, both untrimmed; both
    /// empty when the line has no colon or begins with it.
    std::pair<std::string_view, std::string_view> parts(int slot) const;
    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    std::size_t end_ = 0;  // just after the last line's carriage return
    std::vector<Entry> entries_;  // entries_[0] is slot 0, never used
    std::uint64_t generation_ = 0;
};

struct DictionaryStore {
    WordTable wordtable;
    int wordcount = 0;
    std::vector<wordrectype> newwordtable = std::vector<wordrectype>(newwordcapacity + 1);
    int newwordcount = 0;
    std::vector<phraserectype> phrasetable = std::vector<phraserectype>(phrasecapacity + 1);
    int phrasecount = 0;
    /// Set by every binposition: the index it returned refers to newwordtable.
    bool newwordfound = false;
    /// newwordtable holds changes not yet in newwords.txt.
    bool newwordschanged = false;
    /// phrasetable has been changed since phrases.txt was read.
    bool phraseschanged = false;
    /// newwords.txt / phrases.txt exists but was not read completely at start (it could not be
    /// opened, a read error, or more lines than the table holds): a save must not replace it.
    bool newwordsincomplete = false;
    bool phrasesincomplete = false;
    /// The program directory, where every dictionary file is found (makefullname).
    std::string programdir;
};

extern DictionaryStore store;

/// Empties every table and clears the flags (the program directory stays).
void resetstore();


/// Ordinal comparison of unsigned bytes; a prefix sorts first. Negative, zero or positive.
int comparebytes(std::string_view a, std::string_view b);

/// Slot of the entry whose German part equals the key: newwordtable first, then wordtable;
/// 0 when neither holds it. Sets store.newwordfound.
int binposition(std::string_view key);
/// The two halves of binposition, without touching store.newwordfound: the slot in
/// newwordtable, and the slot in wordtable; 0 when not there.
int newwordslot(std::string_view key);
int mainwordslot(std::string_view key);
/// Compares two scrambled strings by their plain bytes.
int comparescrambledpair(std::string_view a, std::string_view b);
/// Plain German part and meaning of the slot that the last binposition found.
std::string getgerman(int index);
std::string getmeaning(int index);

std::string encrypt(std::string_view text);
std::string unencrypt(std::string_view text);
/// Compares a scrambled string, unscrambled on the fly, with a plain one; bytes before `from`
/// are known to be equal.
int comparescrambled(std::string_view scrambled, std::string_view plain, std::size_t from = 0);

/// Stores an entry in newwordtable at its place, replacing one with the same German part.
/// The caller makes sure there is room.
void placenewword(std::string_view german, std::string_view meaning);

struct PhrasePlace {
    int place = 0;     ///< slot where a phrase with this German part belongs
    int existing = 0;  ///< slot holding exactly this German part, or 0
};
PhrasePlace findphraseplace(std::string_view german);
/// Inserts a phrase at a place; the caller makes sure there is room.
void placephrase(int place, const phraserectype& record);

void sortnewwords(int first, int last);
void sortphrases(int first, int last);

/// The lower-case code of an ASCII capital; every other code unchanged.
int lwrcase(int code);

/// A directory joined with a file name, with a separator added when the directory does not
/// already end in one.
std::string makefullname(std::string_view directory, std::string_view name);

}  // namespace quendrel
