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
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/largebuffer.h"

namespace quendrel {

inline constexpr int wordcapacity = 230000;
inline constexpr int newwordcapacity = 10000;
inline constexpr int phrasecapacity = 1500;
/// A phrase's German part and meaning each hold at most this many characters.
inline constexpr std::size_t phrasefieldlength = 50;

struct wordrectype {
    std::string german;
    std::string meaning;
    bool operator==(const wordrectype&) const = default;
};

/// One phrase; both fields at most 50 characters (see phrasefield()).
struct phraserectype {
    std::string german;
    std::string meaning;
    bool operator==(const phraserectype&) const = default;
};

/// The first 50 characters of a text: what a phrase field keeps of it.
inline std::string phrasefield(std::string_view text) {
    return std::string(text.substr(0, phrasefieldlength));
}

/// The scramble key of words.dat: entry p is subtracted from the byte at position p. Values
/// 1 to 3: small enough that the reader's trimming and splitting never meet a scrambled
/// byte of a character the dictionary may hold (see dictionarytext.h).
inline constexpr std::array<std::int32_t, 200> scramblekey = {
    3, 2, 2, 3, 2, 1, 2, 2, 3, 1, 3, 3, 2, 3, 1, 1, 3, 1, 2, 2, 2, 1, 3, 1, 3, 1, 2, 2, 2,
    3, 3, 2, 3, 3, 1, 2, 2, 3, 1, 2, 2, 2, 1, 3, 3, 1, 3, 3, 1, 1, 1, 3, 2, 2, 2, 1, 3, 3,
    1, 3, 2, 1, 3, 3, 1, 3, 2, 3, 2, 3, 2, 3, 1, 1, 2, 3, 2, 3, 1, 1, 3, 1, 1, 2, 2, 3, 1,
    2, 1, 2, 2, 1, 1, 3, 1, 3, 3, 1, 1, 3, 2, 2, 3, 2, 2, 1, 2, 3, 1, 2, 1, 2, 3, 1, 3, 3,
    1, 1, 1, 3, 2, 1, 3, 3, 3, 2, 3, 3, 2, 2, 3, 2, 2, 2, 1, 2, 3, 3, 3, 2, 1, 1, 2, 3, 2,
    2, 1, 1, 2, 1, 3, 3, 2, 3, 2, 2, 1, 1, 3, 3, 2, 1, 1, 3, 2, 3, 3, 3, 1, 2, 2, 1, 3, 3,
    1, 3, 2, 2, 2, 2, 1, 3, 1, 1, 2, 2, 2, 3, 1, 2, 3, 2, 1, 3, 1, 2, 1, 3, 3, 1,
};

inline char scramblebyte(char c, std::size_t position) {
    return static_cast<char>(static_cast<unsigned char>(c) -
                             scramblekey[position % scramblekey.size()]);
}
inline unsigned char unscramblebyte(char c, std::size_t position) {
    return static_cast<unsigned char>(static_cast<unsigned char>(c) +
                                      scramblekey[position % scramblekey.size()]);
}

/// The main table. It keeps the unmasked words.dat bytes in one buffer (the strings stay
/// scrambled) and 12 bytes a slot: where the line starts, and a prefix, the German part's first
/// 8 plain bytes packed big-endian (zero-padded), which decides most probes of a search without
/// touching the buffer; only probes that share those 8 bytes with the key read the strings. A
/// slot's prefix is made when a search first meets the slot, as searches meet only a few.
class WordTable {
  public:
    WordTable() { clear(); }
    void clear();

    /// Scrambled German part and meaning of a slot (1-based).
    std::string_view german(int slot) const;
    std::string_view meaning(int slot) const;
    /// Number of slots filled.
    int filled() const { return static_cast<int>(slots_.size()) - 1; }
    /// The German part's first 8 plain bytes, big-endian, zero-padded. When two such prefixes
    /// differ they order the strings; when equal, the strings must be compared.
    std::uint64_t plainprefix(int slot) const {
        Slot& kept = slots_[static_cast<std::size_t>(slot)];
        std::uint64_t masked = static_cast<std::uint64_t>(kept.prefixhigh) << 32 | kept.prefixlow;
        // 0 marks a prefix not made yet; one that is 0 when masked is simply made each time.
        if (masked == 0) {
            masked = makeprefix(slot) ^ prefixmask;
            kept.prefixhigh = static_cast<std::uint32_t>(masked >> 32);
            kept.prefixlow = static_cast<std::uint32_t>(masked);
        }
        return masked ^ prefixmask;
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
    /// Records the line [start, end) (end is its carriage return).
    void addline(std::size_t start, std::size_t end) {
        slots_.push_back(Slot{static_cast<std::uint32_t>(start)});
        end_ = end + 1;
        generation_ = nextgeneration();
    }
    /// Appends the lines starting at `first[0, n)`, in buffer order after every slot so far, for
    /// a loader that collects them apart; `end` is just after the last one's carriage return.
    void appendlines(const std::uint32_t* first, std::size_t n, std::size_t end) {
        if (n == 0) return;
        const std::size_t old = slots_.size();
        slots_.resize(old + n);
        Slot* out = slots_.data() + old;
        for (std::size_t i = 0; i < n; ++i) out[i].start = first[i];
        end_ = end;
        generation_ = nextgeneration();
    }
    std::size_t capacity() const { return capacity_; }
    void reservelines(std::size_t n) { slots_.reserve(n + 1); }
    /// Gives back buffer space that no entry holds.
    void trim(std::size_t size) { size_ = std::min(size_, size); }

    /// Bytes held by the table, buffer and slots.
    std::size_t memoryused() const { return capacity_ + slots_.capacity() * sizeof(Slot); }
    /// Changes whenever the table is cleared or loaded again, for caches derived from it. Never
    /// the same for two tables, so a table loaded apart and moved into the store is new too.
    std::uint64_t generation() const { return generation_; }

  private:
    static constexpr std::uint64_t prefixmask = 0x5A3C96E1C3A5695AULL;
    /// 12 bytes: the colon and the parts' ends are found again in the line when asked for.
    struct Slot {
        std::uint32_t start = 0;       ///< first byte of the line in the buffer
        std::uint32_t prefixhigh = 0;  ///< the masked prefix in two halves, so that the slot
        std::uint32_t prefixlow = 0;   ///< needs no 8-byte alignment; 0: not made yet
    };
    static std::uint64_t nextgeneration();
    std::uint64_t makeprefix(int slot) const;
    std::string_view line(int slot) const;
    /// The slot's line split at its first colon: German part and meaning, both untrimmed; both
    /// empty when the line has no colon or begins with it.
    std::pair<std::string_view, std::string_view> parts(int slot) const;
    LargeBuffer data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    std::size_t end_ = 0;  // just after the last line's carriage return
    mutable std::vector<Slot, LargeAllocator<Slot>> slots_;  // slots_[0] is slot 0, never used
    std::uint64_t generation_ = 0;
};

/// The store's counts and flags, kept apart from its tables so that a reset is one assignment and
/// forgets none of them.
struct StoreState {
    int wordcount = 0;
    int newwordcount = 0;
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
    /// newwords.txt / phrases.txt as this process last read, appended to or wrote them; nothing
    /// when it never read them. A save compares the file with it to keep what another process
    /// wrote meanwhile.
    std::optional<std::vector<wordrectype>> newwordsbase;
    std::optional<std::vector<phraserectype>> phrasesbase;
    /// True only while the periodic save runs: it silences the messages about newwords.txt (not
    /// those about phrases.txt).
    bool autosaving = false;
    bool operator==(const StoreState&) const = default;
};

struct DictionaryStore : StoreState {
    WordTable wordtable;
    std::vector<wordrectype> newwordtable = std::vector<wordrectype>(newwordcapacity + 1);
    std::vector<phraserectype> phrasetable = std::vector<phraserectype>(phrasecapacity + 1);
    /// The program directory, where the user's files are read and written (makefullname):
    /// newwords.txt, newwords.bak and phrases.txt. Beside the executable in a build tree or a
    /// portable copy; under $XDG_DATA_HOME/Quendrel for an installed program (findfileplaces).
    std::string programdir;
    /// Where words.dat and the shipped phrases.txt are read, never written; empty: programdir.
    std::string datadir;
};

extern DictionaryStore store;

/// Empties every table and resets the counts and flags (the program directory stays).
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

/// The directory of words.dat and the shipped phrases.txt (store.datadir or programdir).
const std::string& datadirectory();

/// A directory joined with a file name, with a separator added when the directory does not
/// already end in one.
std::string makefullname(std::string_view directory, std::string_view name);

}  // namespace quendrel
