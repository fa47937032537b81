// The meaning chooser behind the transfer step's hook (transfer.h): from left to right through a
// clause in English order, each word's meaning is weighed between the meaning chosen for the word
// before it and the first meaning of the word after it (choosemeaning, senses.h). Without a model
// every word keeps its entry's first meaning.
#include <algorithm>
#include <vector>

#include "engine/languagemodel.h"
#include "engine/senses.h"
#include "engine/transfer.h"

namespace quendrel {

namespace {

// The choices made by the model `keptmodel`: each cell holds the hash of a word's meanings and its
// neighbours with the chosen meaning's index in its lowest three bits (the index is below
// maxweighed); 0 is an empty cell. Eight bytes a cell, so that the table stays in the cache.
static_assert(maxweighed <= 8);
std::vector<std::uint64_t> keptchoices(16384);  // UI thread only
std::uint64_t keptmodel = 0;

}  // namespace

void choosemeanings(std::span<const MeaningWord> words, std::span<std::size_t> chosen) {
    const LanguageModel& model = languagemodel();
    if (model.empty()) return;
    static const std::uint64_t start = languagemodelhash(stretchstart);
    static const std::uint64_t end = languagemodelhash(stretchend);
    if (keptmodel != model.id()) {
        std::fill(keptchoices.begin(), keptchoices.end(), 0);
        keptmodel = model.id();
    }
    // The ends of each word's meanings, made once: the word's own choice and the choice of the
    // word before it both read them. `from[i]` is where word i's begin. UI thread only.
    static std::vector<MeaningEnds> ends;
    static std::vector<std::size_t> from;
    ends.clear();
    from.resize(words.size() + 1);
    for (std::size_t i = 0; i < words.size(); ++i) {
        from[i] = ends.size();
        const std::size_t count = std::min(words[i].meanings.size(), maxweighed);
        if (words[i].ends.size() >= count) {
            ends.insert(ends.end(), words[i].ends.begin(), words[i].ends.begin() + count);
            continue;
        }
        for (std::size_t k = 0; k < count; ++k) ends.push_back(meaningends(words[i].meanings[k]));
    }
    from[words.size()] = ends.size();

    std::uint64_t before = start;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::size_t count = from[i + 1] - from[i];
        const MeaningEnds* own = ends.data() + from[i];
        if (count == 0) {
            // A word without a meaning: the model knows nothing of it, nor of what follows it.
            before = start;
            continue;
        }
        if (count < 2) {
            before = own[0].last != 0 ? own[0].last : start;
            continue;
        }
        // The word after: the first meaning of the next word (0, no evidence, for a word without
        // one), or the clause's end.
        std::uint64_t after = end;
        if (i + 1 < words.size()) {
            if (from[i + 2] == from[i + 1]) {
                after = 0;
            } else {
                const MeaningEnds& e = ends[from[i + 1]];
                after = e.first != 0 ? e.first : end;
            }
        }
        // The same word between the same neighbours is chosen as before: a text's common
        // phrases come again and again, and each choice costs two look-ups a meaning.
        std::uint64_t key =
            languagemodelpairhash(before, after) + (words[i].readingbeforenoun ? 1 : 0);
        for (std::size_t k = 0; k < count; ++k)
            key = languagemodelpairhash(key, own[k].first * 31 + own[k].last);
        key |= 8;  // never 0, the empty cell
        std::uint64_t& kept = keptchoices[(key >> 3) & (keptchoices.size() - 1)];
        std::size_t c = 0;
        if ((kept & ~std::uint64_t{7}) == (key & ~std::uint64_t{7})) {
            c = kept & 7;
        } else {
            c = choosemeaning(before, std::span<const MeaningEnds>(own, count), after, model);
            if (c == 0 && words[i].readingbeforenoun && after != 0 &&
                model.pairbits(own[1].last, after))
                c = 1;
            kept = (key & ~std::uint64_t{7}) | c;
        }
        chosen[i] = c;
        before = own[c].last != 0 ? own[c].last : start;
    }
}

}  // namespace quendrel
