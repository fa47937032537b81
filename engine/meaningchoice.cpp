// The meaning chooser behind the transfer step's hook (transfer.h): from left to right through a
// clause in English order, each word's meaning is weighed between the meaning chosen for the word
// before it and the first meaning of the word after it (choosemeaning, senses.h). Without a model
// every word keeps its entry's first meaning.
#include <algorithm>

#include "engine/languagemodel.h"
#include "engine/senses.h"
#include "engine/transfer.h"

namespace quendrel {

void choosemeanings(std::span<const MeaningWord> words, std::span<std::size_t> chosen) {
    const LanguageModel& model = languagemodel();
    if (model.empty()) return;
    static const std::uint64_t start = languagemodelhash(stretchstart);
    static const std::uint64_t end = languagemodelhash(stretchend);
    std::uint64_t before = start;
    MeaningEnds ends[maxweighed];
    for (std::size_t i = 0; i < words.size(); ++i) {
        const MeaningCandidates& meanings = words[i].meanings;
        if (meanings.empty()) {
            // A word without a meaning: the model knows nothing of it, nor of what follows it.
            before = start;
            continue;
        }
        if (meanings.size() < 2) {
            const MeaningEnds only = meaningends(meanings[0]);
            before = only.last != 0 ? only.last : start;
            continue;
        }
        // The word after: the first meaning of the next word (0, no evidence, for a word without
        // one), or the clause's end.
        std::uint64_t after = end;
        if (i + 1 < words.size()) {
            const MeaningCandidates& next = words[i + 1].meanings;
            if (next.empty()) {
                after = 0;
            } else {
                const MeaningEnds e = meaningends(next[0]);
                after = e.first != 0 ? e.first : end;
            }
        }
        const std::size_t count = std::min(meanings.size(), maxweighed);
        for (std::size_t k = 0; k < count; ++k) ends[k] = meaningends(meanings[k]);
        std::size_t c =
            choosemeaning(before, std::span<const MeaningEnds>(ends, count), after, model);
        if (c == 0 && words[i].readingbeforenoun && after != 0 &&
            model.pairbits(ends[1].last, after))
            c = 1;
        chosen[i] = c;
        before = ends[c].last != 0 ? ends[c].last : start;
    }
}

}  // namespace quendrel
