#include "engine/guess.h"

#include <algorithm>

#include "dictionary/tables.h"
#include "dictionary/wordsfile.h"
#include "engine/enginestate.h"
#include "engine/lookup.h"
#include "engine/wordindex.h"
#include "settings/settings.h"

namespace quendrel {

namespace {

// No entry's German part is longer than an entry (the words file's limit; the Add box takes 40
// characters), so longer pieces are never looked up: the work per word stays linear in its
// length, however long the word.
constexpr std::size_t longestpiece = maxentrylength;

bool known(std::string_view text) {
    return findslot(text) > 0;
}

// The last character is e, n or s and the text without it is known.
bool knownwithoutending(std::string_view text) {
    if (text.empty()) return false;
    const char last = text.back();
    return (last == 'e' || last == 'n' || last == 's') && known(text.substr(0, text.size() - 1));
}

// The slot of a text that is known, or known without its ending; 0 when neither.
int slotwithending(std::string_view text) {
    if (const int slot = findslot(text); slot > 0) return slot;
    if (text.empty()) return 0;
    const char last = text.back();
    if (last != 'e' && last != 'n' && last != 's') return 0;
    return findslot(text.substr(0, text.size() - 1));
}

// One guess: its case flags and the start of the last suffix found.
class Guesser {
  public:
    explicit Guesser(std::string_view word) : word_(word) {}
    std::string run();

  private:
    // Length of the longest known prefix (at least 2), also with the first letter's case
    // flipped, or 0. Clears and sets the flags.
    std::size_t prefixsearch(std::string_view text);
    // The meaning of the longest known suffix, found as written or with its first letter's case
    // flipped, or with an ending removed; sets suffixstart_ (1-based, 0 when none) and the flags.
    std::string suffixsearch(std::string_view text);
    // A piece with the flags applied to its first character.
    std::string withflags(std::string_view piece) const;
    // The meaning of the slot just found, without alternates when Brackets is off.
    static std::string piecemeaning(int slot);
    void appendbold(std::string& guess, std::string_view piece);

    std::string_view word_;
    bool up_ = false;
    bool low_ = false;
    std::size_t suffixstart_ = 0;
};

std::size_t Guesser::prefixsearch(std::string_view text) {
    if (text.empty()) return 0;
    up_ = low_ = false;
    std::size_t best = 0;
    const std::size_t longest = std::min(text.size(), longestpiece);
    for (std::size_t n = 2; n <= longest; ++n)
        if (known(text.substr(0, n))) best = n;
    std::string flipped(text.substr(0, longest));
    flipfirst(flipped);
    const std::string_view view(flipped);
    for (std::size_t n = 2; n <= view.size(); ++n) {
        if (best < n && known(view.substr(0, n))) {
            best = n;
            if (isasciiupper(flipped[0]))
                up_ = true;
            else
                low_ = true;
        }
    }
    return best;
}

std::string Guesser::suffixsearch(std::string_view text) {
    suffixstart_ = 0;
    const std::size_t length = text.size();
    // A tail may be one longer than a piece: its ending comes off.
    const std::size_t first =
        std::max<std::size_t>(2, length > longestpiece ? length - longestpiece : 0);
    for (std::size_t p = length; p >= first; --p) {
        const std::string_view tail = text.substr(p - 1);
        if (known(tail) || knownwithoutending(tail)) suffixstart_ = p;
    }
    for (std::size_t p = length; p >= first; --p) {
        std::string tail(text.substr(p - 1));
        flipfirst(tail);
        if ((known(tail) || knownwithoutending(tail)) && (p < suffixstart_ || suffixstart_ == 0)) {
            suffixstart_ = p;
            if (isasciiupper(tail[0]))
                up_ = true;
            else
                low_ = true;
        }
    }
    if (suffixstart_ == length) suffixstart_ = 0;
    if (suffixstart_ == 0) return {};
    // The flags may change the first letter of the suffix found, and the final look-up then fails.
    const int slot = slotwithending(withflags(text.substr(suffixstart_ - 1)));
    return slot > 0 ? getmeaning(slot) : std::string();
}

std::string Guesser::withflags(std::string_view piece) const {
    std::string text(piece);
    if (up_) firstupper(text);
    if (low_ && !text.empty())
        text[0] = static_cast<char>(lwrcase(static_cast<unsigned char>(text[0])));
    return text;
}

std::string Guesser::piecemeaning(int slot) {
    std::string meaning = getmeaning(slot);
    return settings.Brackets ? meaning : removealternates(meaning);
}

void Guesser::appendbold(std::string& guess, std::string_view piece) {
    engine.boldfrom = static_cast<int>(guess.size()) + 1;
    engine.boldlength = static_cast<int>(piece.size());
    guess += piece;
}

std::string Guesser::run() {
    const std::string_view word = word_;
    if (!settings.DoGuess || word.size() <= 3) return {};

    const std::size_t b = prefixsearch(word);
    if (b == 0) {
        // Unknown start, known end: the suffix's meaning as found, alternates and all.
        std::string tail = suffixsearch(word);
        if (tail.empty()) return {};
        std::string guess = " [";
        appendbold(guess, word.substr(0, suffixstart_ - 1));
        guess += " - ";
        guess += tail;
        guess += ']';
        return guess;
    }

    const int first = findslot(withflags(word.substr(0, b)));
    if (first == 0) return {};
    const std::string firstmeaning = piecemeaning(first);
    if (b == word.size()) return " [" + firstmeaning + "]";

    std::string guess = " [" + firstmeaning + " - ";
    const std::string_view rest = word.substr(b);
    const std::size_t b2 = prefixsearch(rest);
    if (b2 >= 2) {
        if (const int slot = findslot(withflags(rest.substr(0, b2))); slot > 0)
            guess += piecemeaning(slot);
        if (b2 == rest.size()) guess += ']';
        if (b2 < rest.size()) {
            const std::string_view rest2 = rest.substr(b2);
            std::string flipped(rest2);
            flipfirst(flipped);
            int slot = findslot(rest2);
            if (slot == 0) slot = findslot(flipped);
            if (slot > 0) {
                guess += " - " + piecemeaning(slot) + "]";
            } else if (std::string tail = suffixsearch(rest2); !tail.empty()) {
                if (!settings.Brackets) tail = removealternates(tail);
                guess += " - ";
                if (suffixstart_ - 1 >= 3) {
                    appendbold(guess, rest2.substr(0, suffixstart_ - 1));
                    guess += " - ";
                }
                guess += tail + "]";
            } else {
                guess += " - ";
                appendbold(guess, rest2);
                guess += ']';
            }
        }
        return guess;
    }

    // The rest has no known start: a known end, with one or two linking characters dropped.
    if (std::string tail = suffixsearch(rest); !tail.empty()) {
        if (!settings.Brackets) tail = removealternates(tail);
        if (suffixstart_ - 1 > 2) {
            appendbold(guess, rest.substr(0, suffixstart_ - 1));
            guess += " - ";
        }
        guess += tail + "]";
    } else {
        appendbold(guess, rest);
        guess += ']';
    }
    return guess;
}

}  // namespace

std::string guessedword(std::string_view word) {
    return Guesser(word).run();
}

}  // namespace quendrel
