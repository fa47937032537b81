/*
 * Loads a scoring table of words and word pairs from one file in the data directory and answers
 * look-ups in it as costs in bits. Words and pairs are hashed to 64 bits; each table is an
 * open-addressed array of 32-bit cells, each holding a 24-bit fingerprint above an 8-bit score.
 * parse checks the header and sizes once, and the look-ups then read cells straight from the kept
 * bytes. languagemodel keeps one parsed model per data directory, unless setlanguagemodel has
 * pinned one; resetlanguagemodel drops either.
 */
#include "engine/languagemodel.h"

#include <atomic>
#include <bit>
#include <cstring>
#include <utility>

#include "dictionary/tables.h"
#include "platform/files.h"

namespace quendrel {

namespace {

std::uint64_t mix(std::uint64_t x) {
    // splitmix64's finaliser: every input bit reaches every output bit.
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ull;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebull;
    x ^= x >> 31;
    return x;
}

// Reads four bytes as a little-endian number, whatever the host's byte order.
std::uint32_t readu32(const std::string& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset + i]))
                 << (8 * i);
    return value;
}

bool poweroftwo(std::uint32_t n) {
    return n != 0 && (n & (n - 1)) == 0;
}

}  // namespace

std::uint64_t languagemodelhash(std::string_view word) {
    std::uint64_t h = 14695981039346656037ull;  // FNV-1a
    for (char c : word) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return mix(h);
}

// Pieces are lowercased in ASCII, and any piece holding a digit, wherever it stands, hashes like
// "<n>", so all numbers share one entry.
std::uint64_t languagemodelpiecehash(std::string_view piece) {
    std::uint64_t h = 14695981039346656037ull;
    for (char c : piece) {
        if (c >= '0' && c <= '9') return languagemodelhash("<n>");
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return mix(h);
}

std::uint64_t languagemodelpairhash(std::uint64_t first, std::uint64_t second) {
    // The first hash is multiplied and the second is not, so (a, b) and (b, a) get different
    // hashes.
    return mix(first * 0x9e3779b97f4a7c15ull + second);
}

std::uint32_t languagemodelfingerprint(std::uint64_t hash) {
    const auto fingerprint = static_cast<std::uint32_t>(hash >> 40);  // 24 bits
    // A cell of 0 marks an empty slot, so a fingerprint of 0 is moved to 1; a stored word with
    // score 0 then still has a nonzero cell.
    return fingerprint == 0 ? 1u : fingerprint;
}

std::optional<LanguageModel> LanguageModel::parse(std::string bytes) {
    if (bytes.size() < languagemodelheadersize ||
        std::string_view(bytes).substr(0, languagemodelmagic.size()) != languagemodelmagic)
        return std::nullopt;
    const std::uint32_t unigrams = readu32(bytes, 8);
    const std::uint32_t bigrams = readu32(bytes, 12);
    // Powers of two let a hash's low bits, masked with cells - 1, choose the first cell.
    if (!poweroftwo(unigrams) || !poweroftwo(bigrams)) return std::nullopt;
    // For example, 1024 unigram and 4096 bigram cells need exactly the header plus 20480 bytes;
    // any other size is refused.
    const std::uint64_t expected =
        languagemodelheadersize + 4 * (static_cast<std::uint64_t>(unigrams) + bigrams);
    if (bytes.size() != expected) return std::nullopt;
    LanguageModel model;
    model.unseenbits_ = readu32(bytes, 16) / scoresperbit;
    model.backoffbits_ = readu32(bytes, 20) / scoresperbit;
    // Scores beyond any that a cell can hold say nothing more; they only keep sums finite.
    if (model.unseenbits_ > 255 / scoresperbit * 2) model.unseenbits_ = 255 / scoresperbit * 2;
    if (model.backoffbits_ > 255 / scoresperbit) model.backoffbits_ = 255 / scoresperbit;
    model.unigrams_ = unigrams;
    model.bigrams_ = bigrams;
    static std::atomic<std::uint64_t> models{0};
    // Each parsed model gets its own number from a counter shared by all threads.
    model.id_ = ++models;
    model.bytes_ = std::move(bytes);
    return model;
}

std::uint32_t LanguageModel::cell(std::size_t offset, std::uint32_t index) const {
    std::uint32_t value;
    std::memcpy(&value, bytes_.data() + offset + 4 * static_cast<std::size_t>(index), 4);
    // The file stores cells little-endian, so big-endian hosts swap them.
    if constexpr (std::endian::native == std::endian::big) value = __builtin_bswap32(value);
    return value;
}

int LanguageModel::find(std::size_t offset, std::uint32_t cells, std::uint64_t hash) const {
    if (cells == 0) return -1;
    const std::uint32_t mask = cells - 1;
    const std::uint32_t fingerprint = languagemodelfingerprint(hash);
    std::uint32_t index = static_cast<std::uint32_t>(hash) & mask;
    // Linear probing: with 8 cells and a hash whose low bits give 5, the cells read are 5, 6, 7, 0
    // and so on, until an empty cell, a matching fingerprint, maxprobes reads or every cell has
    // been read.
    for (std::size_t probe = 0; probe < maxprobes && probe < cells; ++probe) {
        const std::uint32_t value = cell(offset, index);
        if (value == 0) return -1;
        if ((value >> 8) == fingerprint) return static_cast<int>(value & 0xFF);
        index = (index + 1) & mask;
    }
    return -1;
}

double LanguageModel::wordbits(std::uint64_t word) const {
    const int score = find(languagemodelheadersize, unigrams_, word);
    return score < 0 ? unseenbits_ : score / scoresperbit;
}

std::optional<double> LanguageModel::pairbits(std::uint64_t first, std::uint64_t second) const {
    return pairhashbits(languagemodelpairhash(first, second));
}

std::optional<double> LanguageModel::pairhashbits(std::uint64_t pair) const {
    // The bigram cells follow the unigram cells directly.
    const int score =
        find(languagemodelheadersize + 4 * static_cast<std::size_t>(unigrams_), bigrams_, pair);
    if (score < 0) return std::nullopt;
    return score / scoresperbit;
}

void LanguageModel::prefetchpairhash(std::uint64_t pair) const {
    if (bigrams_ == 0) return;
    const std::uint32_t index = static_cast<std::uint32_t>(pair) & (bigrams_ - 1);
    // Loads the cell where the pair's probing starts, so a later pairhashbits finds it in cache.
    __builtin_prefetch(bytes_.data() + languagemodelheadersize +
                       4 * (static_cast<std::size_t>(unigrams_) + index));
}

double LanguageModel::transitionbits(std::uint64_t first, std::uint64_t second) const {
    if (const std::optional<double> pair = pairbits(first, second)) return *pair;
    // A pair not in the table costs the back-off plus the second word on its own.
    return backoffbits_ + wordbits(second);
}

namespace {

struct LoadedModel {
    bool loaded = false;
    bool fixed = false;  // set by setlanguagemodel: the data directory's file is not read
    std::string directory;
    LanguageModel model;
};

LoadedModel loadedmodel;

}  // namespace

const LanguageModel& languagemodel() {
    if (loadedmodel.fixed) return loadedmodel.model;
    const std::string& directory = datadirectory();
    // The model is read again only when the data directory has changed since the last read.
    if (loadedmodel.loaded && loadedmodel.directory == directory) return loadedmodel.model;
    loadedmodel.loaded = true;
    loadedmodel.directory = directory;
    // A missing or unreadable file leaves an empty model, and it is kept for this directory, so
    // the file is not tried again until the directory changes or resetlanguagemodel runs.
    loadedmodel.model = LanguageModel{};
    if (std::optional<std::string> bytes =
            readwholefile(makefullname(directory, languagemodelfilename))) {
        if (std::optional<LanguageModel> model = LanguageModel::parse(std::move(*bytes)))
            loadedmodel.model = std::move(*model);
    }
    return loadedmodel.model;
}

void resetlanguagemodel() {
    loadedmodel = LoadedModel{};
}

void setlanguagemodel(LanguageModel model) {
    loadedmodel = LoadedModel{};
    // A pinned model is returned whatever the data directory, until resetlanguagemodel clears it.
    loadedmodel.fixed = true;
    loadedmodel.model = std::move(model);
}

}  // namespace quendrel
