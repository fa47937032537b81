#include "engine/guess.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dictionary/tables.h"
#include "dictionary/wordsfile.h"
#include "engine/enginestate.h"
#include "engine/lookup.h"
#include "engine/wordindex.h"
#include "platform/bytetext.h"
#include "settings/settings.h"

namespace quendrel {

namespace {

// No entry's German part is longer than an entry (the words file's limit; the Add box takes 40
// characters), so longer pieces are never looked up: the work per word stays linear in its
// length, however long the word.
constexpr std::size_t longestpiece = maxentrylength;
// The longest word that the guess splits into the fewest pieces (Rindfleischetikettierungs-
// überwachungsaufgabenübertragungsgesetz has 63 letters).
constexpr std::size_t longestcompound = 64;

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

// The compound as a reader splits it: the fewest known pieces, each found as written, with its
// first letter's case changed (a noun inside a word is written in small letters) or less the
// look-up's ending (e, n, s); between two pieces a linking element (s, es, n, en, e) may stand,
// which the guess leaves out. Inside the word a piece of two letters, or of three that the
// dictionary knows only in small letters (ein, der, mit, und ...), is never taken: those are the
// function words that split "Filtereinstellungen" into "filter - into the - tel - lungs". Where no
// split covers the whole word, one stretch without a meaning is left between the known pieces at
// its start and its end, as short as can be, and shown as written, in bold.
class Splitter {
  public:
    explicit Splitter(std::string_view word) : word_(word), n_(word.size()) {}
    std::string run();

  private:
    // A split of a stretch of the word: how many pieces and linking elements, the length of its
    // first piece and the sum of the squares of the pieces' lengths. Of two splits into as many
    // pieces the one with the longer first piece reads better (a German compound's modifier is
    // the known word it starts with: Datenbank-verbindung, not Daten-bankverbindung), then the
    // one with the longer pieces.
    struct Cost {
        int pieces = 0;
        int links = 0;
        std::size_t first = 0;
        long long squares = 0;
        bool better(const Cost& other) const {
            if (pieces != other.pieces) return pieces < other.pieces;
            if (links != other.links) return links < other.links;
            if (first != other.first) return first > other.first;
            return squares > other.squares;
        }
    };
    // An entry found: its slot and table (getmeaning reads the table of the last look-up).
    struct Found {
        int slot = 0;
        bool user = false;
        explicit operator bool() const { return slot > 0; }
    };
    struct Step {
        bool reached = false;
        Cost cost;
        std::size_t from = 0;  // where the piece that reached here starts (from the left), or
                               // where the split after it starts (from the right)
        Found found;
    };

    static Found find(std::string_view form);
    static std::string meaningof(Found found);
    // The entry of the piece of the word from `at`, `length` long, or none.
    Found piece(std::size_t at, std::size_t length);
    Found lookuppiece(std::size_t at, std::size_t length) const;
    std::vector<signed char> known_;  // per piece: 0 not looked up, 1 found, -1 not found
    std::vector<Found> pieces_;
    // After a piece that ends at `end`: the lengths of the linking elements, or at the word's end
    // the endings, that may follow (0 included), into `lengths`.
    std::size_t links(std::size_t end, std::size_t (&lengths)[3]) const;
    static void appendpiece(std::string& guess, Found found);

    std::string_view word_;
    std::size_t n_;
};

Splitter::Found Splitter::find(std::string_view form) {
    const int slot = findslot(form);
    return {slot, slot > 0 && store.newwordfound};
}

Splitter::Found Splitter::piece(std::size_t at, std::size_t length) {
    if (length < 3 || length > longestpiece) return {};
    // The splits from the left and from the right ask for the same pieces.
    const std::size_t key = at * (n_ + 1) + length;
    if (known_[key] != 0) return known_[key] > 0 ? pieces_[key] : Found{};
    const Found found = lookuppiece(at, length);
    known_[key] = found ? 1 : -1;
    pieces_[key] = found;
    return found;
}

// ä, ö, ü and their capitals: the case a compound's piece changes beside the ASCII letters (a
// noun inside a compound is written small, Größenänderung holds Änderung).
bool umlaut(unsigned char c) {
    return c == 0xE4 || c == 0xF6 || c == 0xFC || c == 0xC4 || c == 0xD6 || c == 0xDC;
}

// The first letter's case changed, an umlaut's too.
void flipinitial(std::string& form) {
    const auto c = static_cast<unsigned char>(form[0]);
    if (umlaut(c))
        form[0] = static_cast<char>(c ^ 0x20);
    else
        flipfirst(form);
}

// The first letter a capital, an umlaut's too.
void upperinitial(std::string& form) {
    const auto c = static_cast<unsigned char>(form[0]);
    if (umlaut(c))
        form[0] = static_cast<char>(c & ~0x20);
    else
        firstupper(form);
}

Splitter::Found Splitter::lookuppiece(std::size_t at, std::size_t length) const {
    std::string form(word_.substr(at, length));
    // At the word's start the piece as written comes first; inside the word a noun is written
    // small, so its capital does.
    if (at > 0) upperinitial(form);
    Found found = find(form);
    if (!found) {
        // Inside the word three small letters are a function word at best (below).
        if (at > 0 && length == 3) return {};
        flipinitial(form);
        found = find(form);
    }
    if (!found && at == 0 && length > 3 && length < n_ && form.back() != 'e') {
        // The first modifier may drop its noun's final e: Farbprofil is Farbe and Profil.
        flipinitial(form);
        form += 'e';
        found = find(form);
        return found;
    }
    if (!found || length > 3) return found;
    // Three letters: no function word. Inside the word, one that the dictionary knows only in
    // small letters is none (ein, der, mit); nor, anywhere, a capital that the dictionary holds
    // only for the start of a sentence (Ein, Der, Mit: in small letters it means the same).
    if (!isasciiupper(form[0])) return at == 0 ? found : Found{};
    const std::string capitalmeaning = removealternates(meaningof(found));
    form[0] = asciilower(form[0]);
    const Found small = find(form);
    if (small && sameasciiignoringcase(removealternates(meaningof(small)), capitalmeaning))
        return {};
    return found;
}

std::string Splitter::meaningof(Found found) {
    store.newwordfound = found.user;
    return getmeaning(found.slot);
}

std::size_t Splitter::links(std::size_t end, std::size_t (&lengths)[3]) const {
    std::size_t count = 0;
    lengths[count++] = 0;
    const std::string_view rest = word_.substr(end);
    for (std::string_view link :
         {std::string_view("es"), std::string_view("en"), std::string_view("s"),
          std::string_view("n"), std::string_view("e")}) {
        if (count == 3) break;
        if (rest.substr(0, link.size()) == link) lengths[count++] = link.size();
    }
    return count;
}

void Splitter::appendpiece(std::string& guess, Found found) {
    const std::string meaning = meaningof(found);
    guess += settings.Brackets ? meaning : removealternates(meaning);
}

std::string Splitter::run() {
    if (!settings.DoGuess || n_ <= 3) return {};
    known_.assign((n_ + 1) * (n_ + 1), 0);
    pieces_.assign((n_ + 1) * (n_ + 1), Found{});
    // From the left: the best split of the word's first p characters into known pieces.
    std::vector<Step> left(n_ + 1);
    left[0].reached = true;
    for (std::size_t p = 0; p < n_; ++p) {
        if (!left[p].reached) continue;
        const std::size_t longest = std::min(n_ - p, longestpiece);
        for (std::size_t length = 3; length <= longest; ++length) {
            const Found found = piece(p, length);
            if (!found) continue;
            std::size_t lengths[3] = {0, 0, 0};
            const std::size_t count = links(p + length, lengths);
            for (std::size_t k = 0; k < count; ++k) {
                const std::size_t q = p + length + lengths[k];
                Cost cost = left[p].cost;
                if (cost.pieces == 0) cost.first = length;
                ++cost.pieces;
                cost.links += lengths[k] > 0 ? 1 : 0;
                cost.squares += static_cast<long long>(length * length);
                Step& step = left[q];
                if (!step.reached || cost.better(step.cost)) step = {true, cost, p, found};
            }
        }
    }
    // From the right: the best split of the word's last characters from q on (needed only when
    // no split covers the whole word).
    std::vector<Step> right(n_ + 1);
    right[n_].reached = true;
    for (std::size_t q = left[n_].reached ? 0 : n_; q-- > 1;) {
        const std::size_t longest = std::min(n_ - q, longestpiece);
        for (std::size_t length = 3; length <= longest; ++length) {
            std::size_t lengths[3] = {0, 0, 0};
            const std::size_t count = links(q + length, lengths);
            for (std::size_t k = 0; k < count; ++k) {
                const std::size_t next = q + length + lengths[k];
                if (!right[next].reached) continue;
                const Found found = piece(q, length);
                if (!found) break;
                Cost cost = right[next].cost;
                cost.first = length;  // the split from here starts with this piece
                ++cost.pieces;
                cost.links += lengths[k] > 0 ? 1 : 0;
                cost.squares += static_cast<long long>(length * length);
                Step& step = right[q];
                if (!step.reached || cost.better(step.cost)) step = {true, cost, next, found};
            }
        }
    }

    // The whole word; or else one stretch without a meaning between a known start and a known end
    // (one of them may be empty, not both), as short as can be for the pieces around it.
    std::size_t bestfrom = n_, bestto = n_;
    Cost best;
    std::size_t bestgap = 0;
    bool found = false;
    if (left[n_].reached) {
        best = left[n_].cost;
        found = true;
    } else {
        for (std::size_t p = 0; p < n_; ++p) {
            if (!left[p].reached) continue;
            for (std::size_t q = p + 1; q <= n_; ++q) {
                if (!right[q].reached || (p == 0 && q == n_)) continue;
                // One or two letters at the word's start or end are no piece of a compound but
                // an ending the look-up does not know (lautet: laut - e - t) or a word of its own
                // (Hallo: Hall - o): no guess reads better than one built on a scrap.
                if ((p == 0 || q == n_) && q - p <= 2) continue;
                Cost cost = left[p].cost;
                if (cost.pieces == 0) cost.first = right[q].cost.first;
                cost.pieces += right[q].cost.pieces + 1;
                cost.links += right[q].cost.links;
                cost.squares += right[q].cost.squares;
                // A known piece must earn its place: it counts as two letters left without a
                // meaning (Hausdertür: house - der - door, not house - dertür; Einklappen:
                // Ein - keys, not E - inkl - App).
                const std::size_t gap = q - p;
                const std::size_t weight = gap + 2 * static_cast<std::size_t>(cost.pieces - 1);
                const std::size_t bestweight =
                    bestgap + 2 * static_cast<std::size_t>(best.pieces - 1);
                const bool better = !found || weight < bestweight ||
                                    (weight == bestweight &&
                                     (cost.pieces < best.pieces ||
                                      (cost.pieces == best.pieces &&
                                       (gap < bestgap || (gap == bestgap && cost.better(best))))));
                if (better) {
                    best = cost;
                    bestgap = gap;
                    bestfrom = p;
                    bestto = q;
                    found = true;
                }
            }
        }
    }
    if (!found) return {};

    // The pieces in order: those from the left up to bestfrom, the stretch, those to the right.
    std::vector<Found> leftpieces;
    for (std::size_t p = bestfrom; p > 0; p = left[p].from) leftpieces.push_back(left[p].found);
    std::string guess = " [";
    bool first = true;
    auto separator = [&] {
        if (!first) guess += " - ";
        first = false;
    };
    for (std::size_t i = leftpieces.size(); i-- > 0;) {
        separator();
        appendpiece(guess, leftpieces[i]);
    }
    if (bestto > bestfrom) {
        const std::string_view stretch = word_.substr(bestfrom, bestto - bestfrom);
        // One or two letters between known pieces are a linking element.
        if (stretch.size() > 2 || bestfrom == 0 || bestto == n_) {
            separator();
            engine.boldfrom = static_cast<int>(guess.size()) + 1;
            engine.boldlength = static_cast<int>(stretch.size());
            guess += stretch;
        }
    }
    for (std::size_t q = bestto; q < n_; q = right[q].from) {
        separator();
        appendpiece(guess, right[q].found);
    }
    guess += ']';
    return guess;
}

}  // namespace

namespace {

// The split weighs every piece of a word, and a text names its unknown compounds again and
// again: a run keeps the guesses it made, one per slot of a small table.
struct KeptGuess {
    std::uint64_t run = 0;
    bool brackets = false;
    std::string word;
    std::string guess;
    int boldfrom = 0;
    int boldlength = 0;
};

struct GuessCache {
    bool active = false;
    std::uint64_t run = 1;
    std::vector<KeptGuess> slots = std::vector<KeptGuess>(4096);
};

GuessCache& guesscache() {
    static GuessCache cache;  // UI thread only
    return cache;
}

}  // namespace

std::string guessedword(std::string_view word) {
    // Beyond the longest compounds a text holds the split would cost more than it tells, and the
    // pieces from the left and the right stand in.
    if (!settings.EnglishOrder || word.size() > longestcompound) return Guesser(word).run();
    GuessCache& cache = guesscache();
    if (!cache.active) return Splitter(word).run();
    KeptGuess& kept = cache.slots[quickhash(word) & (cache.slots.size() - 1)];
    if (kept.run != cache.run || kept.brackets != settings.Brackets || kept.word != word) {
        const int boldfrom = engine.boldfrom;
        const int boldlength = engine.boldlength;
        engine.boldfrom = 0;
        kept.guess = Splitter(word).run();
        kept.run = cache.run;
        kept.brackets = settings.Brackets;
        kept.word.assign(word);
        kept.boldfrom = engine.boldfrom;
        kept.boldlength = engine.boldlength;
        engine.boldfrom = boldfrom;
        engine.boldlength = boldlength;
    }
    if (kept.boldfrom > 0) {
        engine.boldfrom = kept.boldfrom;
        engine.boldlength = kept.boldlength;
    }
    return kept.guess;
}

KeptGuesses::KeptGuesses() {
    GuessCache& cache = guesscache();
    cache.active = true;
    ++cache.run;
}

KeptGuesses::~KeptGuesses() {
    guesscache().active = false;
}

}  // namespace quendrel
