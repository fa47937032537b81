#include "engine/phrases.h"

#include "dictionary/tables.h"
#include "engine/enginestate.h"
#include "platform/bytetext.h"

namespace quendrel {

namespace {

// What may stand right after a phrase (the end of the text may too).
constexpr ByteSet allowedafter{10, 13, 32, 33, 34, 41, 44, 46, 58, 59, 63, 93, 125, 132};

}  // namespace

std::string searchforphrase(std::string_view word, std::string_view source) {
    const int length = static_cast<int>(source.size());
    if (length <= engine.wordendpos || word.empty()) return {};

    // The phrases that begin with the word sort together, from the first German part that is
    // not less than the word; only they can match, and the first of them that does wins.
    const auto& table = store.phrasetable;
    const int last = store.phrasecount;
    int slot = 1;
    for (int count = last; count > 0;) {
        const int step = count / 2;
        if (comparebytes(table[static_cast<std::size_t>(slot + step)].german, word) < 0) {
            slot += step + 1;
            count -= step + 1;
        } else {
            count = step;
        }
    }

    for (; slot <= last; ++slot) {
        const phraserectype& phrase = table[static_cast<std::size_t>(slot)];
        const std::string& german = phrase.german;
        if (german.size() < word.size() || german.compare(0, word.size(), word) != 0) break;
        // An empty meaning cannot stand for the words it would swallow.
        if (phrase.meaning.empty()) continue;

        // Match the rest of the phrase against the source; line breaks in the source are passed
        // over.
        int i = engine.wordendpos;
        std::size_t k = word.size() + 1;
        while (i <= length && k <= german.size()) {
            const char c = source[static_cast<std::size_t>(i) - 1];
            if (c == '\r' || c == '\n') {
                ++i;
            } else if (c == german[k - 1]) {
                ++i;
                ++k;
            } else {
                break;
            }
        }
        if (k > german.size() &&
            (i > length || allowedafter.contains(source[static_cast<std::size_t>(i) - 1]))) {
            engine.wordpos = i;
            engine.wordendpos = i;
            return phrase.meaning;
        }
    }
    return {};
}

}  // namespace quendrel
