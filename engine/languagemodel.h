// The English language model that chooses among the meanings a dictionary entry lists: how likely
// an English word is, and how likely it is right after another one, from the counts of general
// English text that the build reads (tools/languagemodelbuild.*). The file
// "english-ngrams.dat" lies beside words.dat and is read whole, once, when a translation first
// needs it; a missing or damaged file gives an empty model, with which every choice keeps the
// dictionary's own order.
//
// The file, little-endian:
//   bytes 0-7    "QLMODEL1"
//   8-11         unigram cells U (a power of two, at least 1)
//   12-15        bigram cells B (a power of two, at least 1)
//   16-19        the score of a word the model has never seen, in eighths of a bit
//   20-23        the score added when a pair was never seen, before the second word's own score
//   24-          U unigram cells, then B bigram cells, 4 bytes each; nothing after them
// A cell holds a 24-bit fingerprint of its key above an 8-bit score; 0 is an empty cell. A score
// is -log2 of a probability in eighths of a bit: P(word) in a unigram cell, P(second | first) in a
// bigram cell. A key's cell is found by linear probing from its hash, at most `maxprobes` cells
// on; the builder never places a key further.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quendrel {

/// The words the model counts: runs of ASCII letters, digits, apostrophes, hyphens and bytes above
/// 127, lower-cased, with apostrophes and hyphens taken off both ends; a word with a digit in it
/// counts as the one word "<n>". Anything else ends the word; only blanks and line breaks continue
/// a stretch of text, every other character ends it (the model counts no pair across it).
/// Calls `word(std::string_view)` for each word and `boundary()` at each end of a stretch.
template <typename Word, typename Boundary>
void languagemodeltokens(std::string_view text, Word&& word, Boundary&& boundary);

/// The hash of a word as the model keys it (the lower-cased word, or a marker below).
std::uint64_t languagemodelhash(std::string_view word);
/// The hash of a word as languagemodeltokens gives it, taken from the piece of text as it stands
/// (trimmed of apostrophes and hyphens already): lower-cased, "<n>" when it has a digit.
std::uint64_t languagemodelpiecehash(std::string_view piece);
/// The hash of the pair `first` `second`.
std::uint64_t languagemodelpairhash(std::uint64_t first, std::uint64_t second);

/// The markers of the start and the end of a stretch of text, counted like words.
inline constexpr std::string_view stretchstart = "<s>";
inline constexpr std::string_view stretchend = "</s>";

inline constexpr std::string_view languagemodelfilename = "english-ngrams.dat";
inline constexpr std::string_view languagemodelmagic = "QLMODEL1";
inline constexpr std::size_t languagemodelheadersize = 24;
/// No key lies further than this from the cell its hash points at.
inline constexpr std::size_t maxprobes = 64;
/// Scores are in eighths of a bit.
inline constexpr double scoresperbit = 8.0;

/// One cell: fingerprint above, score below; 0 is empty.
std::uint32_t languagemodelfingerprint(std::uint64_t hash);

class LanguageModel {
  public:
    /// An empty model: it knows no word and no pair.
    LanguageModel() = default;

    /// The model in the bytes of a file; nothing when they are not one (a wrong header, table
    /// sizes that are not powers of two, a size that does not match the tables).
    static std::optional<LanguageModel> parse(std::string bytes);

    bool empty() const { return unigrams_ == 0 && bigrams_ == 0; }
    /// -log2 P(word), in bits; the unseen-word score when the model does not know the word.
    double wordbits(std::uint64_t word) const;
    /// -log2 P(second | first) in bits when the pair was counted; nothing when it was not.
    std::optional<double> pairbits(std::uint64_t first, std::uint64_t second) const;
    /// Asks for the memory of the pair's cell ahead of pairbits, so that the look-ups of several
    /// pairs wait for memory together.
    void prefetchpair(std::uint64_t first, std::uint64_t second) const {
        prefetchpairhash(languagemodelpairhash(first, second));
    }
    /// pairbits and prefetchpair on the pair's hash (languagemodelpairhash), made once.
    std::optional<double> pairhashbits(std::uint64_t pair) const;
    void prefetchpairhash(std::uint64_t pair) const;
    /// -log2 P(second | first) with the step back to P(second) when the pair was not counted.
    double transitionbits(std::uint64_t first, std::uint64_t second) const;
    /// What a pair that was never counted costs, before the second word's own score.
    double backoffbits() const { return backoffbits_; }
    /// The file's size in bytes (0 for an empty model).
    std::size_t size() const { return bytes_.size(); }
    /// Differs between any two models read (0 for an empty one): for caches of its answers.
    std::uint64_t id() const { return id_; }

  private:
    // The score of a key in a table, or -1 when it is not there.
    int find(std::size_t offset, std::uint32_t cells, std::uint64_t hash) const;
    std::uint32_t cell(std::size_t offset, std::uint32_t index) const;

    std::string bytes_;
    std::uint32_t unigrams_ = 0;
    std::uint32_t bigrams_ = 0;
    double unseenbits_ = 24.0;
    double backoffbits_ = 1.5;
    std::uint64_t id_ = 0;
};

/// The model of the data directory (words.dat's), read when it is first asked for and read again
/// when the data directory changes; an empty model when the file is missing or damaged. UI thread.
const LanguageModel& languagemodel();

/// Drops the model read (tests), so that the next call reads the file again.
void resetlanguagemodel();

/// Uses `model` instead of the data directory's file until the next reset (tests, benchmarks).
void setlanguagemodel(LanguageModel model);

// Inline: the builder and the engine split text the same way.

namespace languagemodeldetail {
constexpr bool wordbytebyrule(unsigned char b) {
    return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') ||
           b == '\'' || b == '-' || b >= 128;
}
inline constexpr auto wordbytes = [] {
    std::array<bool, 256> table{};
    for (int b = 0; b < 256; ++b)
        table[static_cast<std::size_t>(b)] = wordbytebyrule(static_cast<unsigned char>(b));
    return table;
}();
constexpr bool wordbyte(char c) {
    return wordbytes[static_cast<unsigned char>(c)];
}
constexpr bool continuesstretch(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
}  // namespace languagemodeldetail

template <typename Word, typename Boundary>
void languagemodeltokens(std::string_view text, Word&& word, Boundary&& boundary) {
    using namespace languagemodeldetail;
    std::string lowered;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const char c = text[i];
        if (!wordbyte(c)) {
            if (!continuesstretch(c)) boundary();
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < n && wordbyte(text[end])) ++end;
        std::string_view piece = text.substr(i, end - i);
        i = end;
        while (!piece.empty() && (piece.front() == '\'' || piece.front() == '-'))
            piece.remove_prefix(1);
        while (!piece.empty() && (piece.back() == '\'' || piece.back() == '-'))
            piece.remove_suffix(1);
        if (piece.empty()) {
            boundary();  // a dash or quotes standing alone
            continue;
        }
        bool digit = false;
        lowered.assign(piece);
        for (char& ch : lowered) {
            if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch + 32);
            if (ch >= '0' && ch <= '9') digit = true;
        }
        word(digit ? std::string_view("<n>") : std::string_view(lowered));
    }
}

}  // namespace quendrel
