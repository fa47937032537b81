#include "engine/english.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "dictionary/tables.h"
#include "engine/enginestate.h"
#include "engine/lookup.h"
#include "engine/wordindex.h"
#include "settings/settings.h"

namespace quendrel {

namespace {

// The main table's meanings, unscrambled and upper-cased once by the first listing, one after
// the other, each followed by a 0 byte. wordtable does not change once it is loaded; the cache
// still notes which table it was made from and is made again when that changes (tests).
struct UpperMeanings {
    std::string bytes;
    std::vector<std::uint32_t> starts;  // starts[slot]; starts[count + 1] is the end
    int count = -1;
    std::uint64_t generation = 0;  // of the main table the copy was made from

    bool current() const {
        return generation == store.wordtable.generation() && count == store.wordcount;
    }
    void build() {
        bytes.clear();
        starts.assign(1, 0);
        count = store.wordcount;
        std::size_t total = 0;
        for (int slot = 1; slot <= count; ++slot) total += store.wordtable.meaning(slot).size() + 1;
        bytes.reserve(total);
        for (int slot = 1; slot <= count; ++slot) {
            starts.push_back(static_cast<std::uint32_t>(bytes.size()));
            const std::string_view scrambled = store.wordtable.meaning(slot);
            for (std::size_t i = 0; i < scrambled.size(); ++i) {
                bytes += asciiupper(static_cast<char>(unscramblebyte(scrambled[i], i)));
            }
            bytes += '\0';
        }
        starts.push_back(static_cast<std::uint32_t>(bytes.size()));
        generation = store.wordtable.generation();
    }
};

UpperMeanings uppermeanings;

bool before(char c) {
    return c == ' ' || c == '(' || c == ',';
}
bool after(char c) {
    return c == ' ' || c == ')' || c == ',';
}

// The first occurrence of the key in [from, to), or nullptr. The listing's hot loop: with SSE2 it
// tests 16 places at a time for the key's first and last byte and compares only where both agree.
const char* findbytes(const char* from, const char* to, std::string_view key) {
    const std::size_t n = key.size();
    if (n == 0 || static_cast<std::size_t>(to - from) < n) return nullptr;
#if defined(__SSE2__)
    if (n >= 2) {
        const __m128i first = _mm_set1_epi8(key[0]);
        const __m128i last = _mm_set1_epi8(key[n - 1]);
        const char* p = from;
        for (; p + n - 1 + 16 <= to; p += 16) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n - 1));
            auto mask = static_cast<unsigned>(_mm_movemask_epi8(
                _mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, last))));
            while (mask != 0) {
                const int bit = __builtin_ctz(mask);
                if (std::memcmp(p + bit + 1, key.data() + 1, n - 2) == 0) return p + bit;
                mask &= mask - 1;
            }
        }
        from = p;
        if (static_cast<std::size_t>(to - from) < n) return nullptr;
    }
#endif
    const std::string_view hay(from, static_cast<std::size_t>(to - from));
    const std::size_t at = hay.find(key);
    return at == std::string_view::npos ? nullptr : from + at;
}

enum class Outcome { Done, Restart };

// One listing pass over both tables; Restart when another handler asked for it meanwhile.
class Listing {
  public:
    Listing(const TranslationContext& context, std::string key)
        : c_(context), key_(std::move(key)) {}
    Outcome run();
    int count() const { return count_; }

  private:
    // Examines one slot's upper-cased meaning; false once the list is full (the truncation line
    // has been written).
    bool examine(std::string_view upper, bool user, int slot,
                 std::size_t at = std::string_view::npos);
    // After each slot: messages every 1000th slot, then the stop request.
    bool afterslot(int slot, Outcome& outcome);

    const TranslationContext& c_;
    std::string key_;
    int count_ = 0;
};

// `at`: where the key first occurs in `upper`, when the caller has found it already.
bool Listing::examine(std::string_view upper, bool user, int slot, std::size_t at) {
    if (count_ == listlimit) {
        c_.RichOutput.appendline("");
        c_.RichOutput.appendline("- LIST TRUNCATED AT " + std::to_string(listlimit) + " ENTRIES -");
        engine.stoprequest = true;
        return false;
    }
    if (key_.empty()) return true;
    if (at == std::string_view::npos) at = upper.find(key_);
    if (at == std::string_view::npos) return true;
    if (settings.ExactMatch && !exactmatch(upper, key_, at + 1)) return true;
    std::string line;
    if (user) {
        const wordrectype& entry = store.newwordtable[static_cast<std::size_t>(slot)];
        line = entry.german + " : " + entry.meaning;
    } else {
        const std::string german = unencrypt(store.wordtable.german(slot));
        // The user's entry stands for it, and was listed with the user's entries.
        if (findslot(german) > 0 && store.newwordfound) return true;
        line = german + " : " + unencrypt(store.wordtable.meaning(slot));
    }
    ++count_;
    c_.RichOutput.appendline(line);
    return true;
}

bool Listing::afterslot(int slot, Outcome& outcome) {
    if (slot % 1000 == 0) c_.pump.processmessages();
    if (!engine.stoprequest) return true;
    engine.stoprequest = false;
    outcome = count_ >= listlimit ? Outcome::Done : Outcome::Restart;
    return false;
}

Outcome Listing::run() {
    Outcome outcome = Outcome::Done;
    std::string upper;
    for (int slot = 1; slot <= store.newwordcount; ++slot) {
        upper = store.newwordtable[static_cast<std::size_t>(slot)].meaning;
        asciiupper(upper);
        examine(upper, true, slot);
        if (!afterslot(slot, outcome)) return outcome;
    }

    if (store.wordcount == 0) return outcome;
    if (!uppermeanings.current()) uppermeanings.build();
    const char* base = uppermeanings.bytes.data();
    const auto& starts = uppermeanings.starts;
    const int count = store.wordcount;
    auto meaningof = [&](int slot) {
        return std::string_view(base + starts[static_cast<std::size_t>(slot)],
                                starts[static_cast<std::size_t>(slot) + 1] -
                                    starts[static_cast<std::size_t>(slot)] - 1);
    };
    // A key holding a 0 byte could only match across the separators: examine slot by slot.
    const bool bysearch = !key_.empty() && key_.find('\0') == std::string::npos;
    int slot = 1;
    while (slot <= count) {
        // The next slot that holds the key; the slots before it need only their checks.
        int next = count + 1;
        std::size_t at = std::string_view::npos;
        if (count_ == listlimit || !bysearch) {
            next = slot;
        } else if (const char* hit = findbytes(base + starts[static_cast<std::size_t>(slot)],
                                               base + starts.back(), key_)) {
            const auto offset = static_cast<std::uint32_t>(hit - base);
            // Hits of a common key lie close together: step ahead a little before bisecting.
            next = slot;
            for (int steps = 0; steps < 8 && starts[static_cast<std::size_t>(next) + 1] <= offset;
                 ++steps)
                ++next;
            if (starts[static_cast<std::size_t>(next) + 1] <= offset)
                next =
                    static_cast<int>(std::upper_bound(starts.begin() + next, starts.end(), offset) -
                                     starts.begin()) -
                    1;
            at = offset - starts[static_cast<std::size_t>(next)];
        }
        for (int checkpoint = (slot + 999) / 1000 * 1000; checkpoint < next && checkpoint <= count;
             checkpoint += 1000)
            if (!afterslot(checkpoint, outcome)) return outcome;
        if (next > count) break;
        examine(meaningof(next), false, next, at);
        if (!afterslot(next, outcome)) return outcome;
        slot = next + 1;
    }
    return outcome;
}

}  // namespace

void resetenglishcache() {
    uppermeanings = UpperMeanings{};
}

bool exactmatch(std::string_view d, std::string_view key, std::size_t p) {
    const std::size_t n = key.size();
    const std::size_t m = d.size();
    if (d == key) return true;
    auto at = [&](std::size_t i) { return d[i - 1]; };  // 1-based
    if (p == 1) {
        if (n + 1 > m || !after(at(n + 1))) return false;
        return n + 1 == m || at(n + 2) == '(';
    }
    if (!before(at(p - 1))) return false;
    if (n + p > m || !after(at(n + p))) return false;
    if (at(n + p) == ' ' && n + p < m && at(n + p + 1) != '(') return false;
    if (at(p - 1) == ' ' && p > 2 && at(p - 2) != '(' && at(p - 2) != ',') return false;
    return true;
}

void englishlisting(const TranslationContext& c) {
    struct Cursor {
        RunControls& controls;
        explicit Cursor(RunControls& r) : controls(r) { controls.setbusycursor(true); }
        ~Cursor() { controls.setbusycursor(false); }
    } cursor(c.controls);

    int count = 0;
    for (;;) {
        c.RichOutput.beginupdate();
        settings.ExactMatch = c.controls.exactmatchchecked();
        std::string key(trimblanks(c.controls.englishquery()));
        asciiupper(key);
        // Cleared first: clearing gives the document its default attributes back.
        c.RichOutput.clearlines();
        CharAttributes font = c.InputMemo.defaultattributes();
        font.role = TextRole::Normal;
        c.RichOutput.setselattributes(font);
        Listing listing(c, std::move(key));
        const Outcome outcome = listing.run();
        count = listing.count();
        if (outcome == Outcome::Done) break;
        c.RichOutput.endupdate();
        c.RichOutput.clearlines();
    }
    if (count == 0) c.RichOutput.setline(0, "(none found)");
    // A record without a font (nothing stored, no start-up default yet) leaves the font alone.
    if (!settings.fontinfo.empty())
        c.RichOutput.setdefaultattributes(settings.fontinfo.attributes());
    Delay(c.pump, 2);
    c.RichOutput.endupdate();
    c.controls.focusenglishquery();
}

}  // namespace quendrel
