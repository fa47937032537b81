#include "engine/wordcontext.h"

#include <algorithm>
#include <span>
#include <vector>

#include "dictionary/tables.h"
#include "engine/enginestate.h"
#include "engine/senses.h"
#include "engine/wordindex.h"
#include "platform/bytetext.h"

namespace quendrel {

namespace {

// A word stops before any of these (as the walk cuts words).
constexpr ByteSet wordends =
    ByteSet{10, 13, 32, 33, 34, 39, 41, 44, 45, 46, 47, 58, 59, 63, 93, 125, 132, 147, 148, 171};

bool continuestext(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool sharesstart(std::string_view a, std::string_view b) {
    if (a.size() < 3 || b.size() < 3) return sameasciiignoringcase(a, b);
    return sameasciiignoringcase(a.substr(0, 3), b.substr(0, 3));
}

// `word` is one of the blank-separated words of `meaning`, ignoring case.
bool containsword(std::string_view meaning, std::string_view word) {
    std::size_t from = 0;
    while (from < meaning.size()) {
        std::size_t end = meaning.find(' ', from);
        if (end == std::string_view::npos) end = meaning.size();
        if (sameasciiignoringcase(meaning.substr(from, end - from), word)) return true;
        from = end + 1;
    }
    return false;
}

}  // namespace

std::string withotherreading(std::string_view word, std::string_view meaning, bool caps,
                             bool sentencestart) {
    std::optional<std::string> added = otherreading(word, meaning, caps, sentencestart);
    return added ? std::move(*added) : std::string(meaning);
}

bool mayhaveotherreading(std::string_view word, bool caps, bool sentencestart) {
    // The look-up's own ending rule: a final e or s, or the n of a final en, of a word longer
    // than three letters. A capitalised word within a sentence is a noun: no determiner or verb
    // hides in it.
    const std::size_t n = word.size();
    if (n <= 3) return false;
    const char last = asciilower(word[n - 1]);
    if (last != 'e' && last != 's' && !(last == 'n' && asciilower(word[n - 2]) == 'e'))
        return false;
    return caps || sentencestart || !isasciiupper(word[0]);
}

std::optional<std::string> otherreading(std::string_view word, std::string_view meaning, bool caps,
                                        bool sentencestart) {
    if (!mayhaveotherreading(word, caps, sentencestart)) return std::nullopt;
    const std::size_t n = word.size();
    std::string form(word.substr(0, n - 1));
    if (caps) asciilower(form);
    int slot = findslot(form);
    if (slot == 0 && sentencestart && isasciiupper(form[0])) {
        asciilower(form);
        slot = findslot(form);
    }
    if (slot == 0) return std::nullopt;
    const std::string other = getmeaning(slot);
    const std::string_view reading = trimblanks(std::string_view(other).substr(0, other.find('(')));
    if (reading.empty() || reading.find(')') != std::string_view::npos) return std::nullopt;
    const std::vector<std::string_view> meanings = splitmeanings(meaning);
    // Only a text of the usual form takes another alternate.
    if (meanings.size() == 1 && meaning.find_first_of("()") != std::string_view::npos)
        return std::nullopt;
    // Of another word: its first meaning neither starts like nor is a word of one of this entry's
    // (eines, "of a (one)", and eine, "a (one)", are one word in two cases).
    for (std::string_view m : meanings)
        if (sharesstart(m, reading) || containsword(m, reading)) return std::nullopt;
    std::string added(reading);
    if (caps) asciiupper(added);
    // Second: it is the first meaning of a word of its own, not a fourth sense of this one.
    std::string out(meanings[0]);
    out += " (" + added;
    for (std::size_t i = 1; i < meanings.size(); ++i) {
        out += ", ";
        out += meanings[i];
    }
    out += ')';
    return out;
}

WordContext::Caches& WordContext::caches() {
    static Caches kept;
    return kept;
}

WordContext::WordContext(std::string_view text, const LanguageModel& model)
    : text_(text),
      model_(model),
      start_(languagemodelhash(stretchstart)),
      end_(languagemodelhash(stretchend)),
      before_(start_),
      caches_(caches()),
      run_(++caches_.runs) {}

int WordContext::gap(int next) const {
    int p = next;
    while (p <= static_cast<int>(text_.size()) &&
           continuestext(text_[static_cast<std::size_t>(p) - 1]))
        ++p;
    return p - next;
}

bool nounphrasefollows(std::string_view word, std::string_view next) {
    if (next.empty() || word.empty()) return false;
    if (isasciiupper(next[0])) {
        // A noun: a capital the dictionary has no small-letter word for (Sie, the polite you, has
        // sie beside it).
        std::string small(next);
        small[0] = asciilower(small[0]);
        return findslot(small) == 0;
    }
    return next.size() > 3 && asciilower(next.back()) == asciilower(word.back());
}

std::optional<Translation> WordContext::lookedup(int start, std::string_view word) {
    if (start != aheadstart_ || word != aheadword_) return std::nullopt;
    aheadstart_ = 0;
    engine.wordpos = aheadwordpos_;
    engine.wordendpos = aheadwordendpos_;
    return std::move(ahead_);
}

std::uint64_t WordContext::wordafter(int next) {
    const int length = static_cast<int>(text_.size());
    int p = next;
    while (p <= length && continuestext(text_[static_cast<std::size_t>(p) - 1])) ++p;
    if (p > length) return end_;
    const char c = text_[static_cast<std::size_t>(p) - 1];
    if (wordends.contains(c) || c == '(' || c == '[' || c == '{' || c == '\xBB') return end_;
    int e = p + 1;
    while (e <= length && !wordends.contains(text_[static_cast<std::size_t>(e) - 1])) ++e;
    const std::string_view word =
        text_.substr(static_cast<std::size_t>(p) - 1, static_cast<std::size_t>(e - p));
    // The look-up ahead must leave the walk's positions as they are (a phrase moves them).
    const int wordpos = engine.wordpos;
    const int wordendpos = engine.wordendpos;
    engine.wordpos = e;
    engine.wordendpos = e;
    ahead_ = gettrans(word, false, text_);
    aheadstart_ = p;
    aheadword_ = word;
    aheadwordpos_ = engine.wordpos;
    aheadwordendpos_ = engine.wordendpos;
    engine.wordpos = wordpos;
    engine.wordendpos = wordendpos;
    // A word without a meaning is a word the model has never seen: it favours no meaning.
    if (!ahead_.found) return 0;
    const std::string_view text = ahead_.text;
    const MeaningEnds ends = meaningends(text.substr(0, text.find('(')));
    return ends.first != 0 ? ends.first : end_;
}

const WordContext::Parsed& WordContext::parse(std::string_view word, std::string_view meaning,
                                              bool caps, bool sentencestart, std::uint64_t key) {
    // The words of a text recur (the articles, the prepositions): the other reading of each is
    // looked up, and its meanings split and hashed, once.
    Parsed& parsed = caches_.parsed[key & (caches_.parsed.size() - 1)];
    if (parsed.run == run_ && parsed.key == key && parsed.word == word && parsed.meaning == meaning)
        return parsed;
    parsed.run = run_;
    parsed.key = key;
    parsed.word.assign(word);
    parsed.meaning.assign(meaning);
    std::optional<std::string> added = otherreading(word, meaning, caps, sentencestart);
    parsed.added = added.has_value();
    if (added) parsed.text = std::move(*added);
    splitmeanings(parsed.added ? std::string_view(parsed.text) : meaning, meanings_);
    parsed.count = std::min(meanings_.size(), maxweighed);
    for (std::size_t i = 0; i < parsed.count; ++i) parsed.ends[i] = meaningends(meanings_[i]);
    return parsed;
}

void WordContext::setbefore(std::string_view meaning) {
    beforetext_.assign(meaning);
    beforeknown_ = false;
}

void WordContext::setbefore(std::uint64_t hash) {
    before_ = hash;
    beforeknown_ = true;
}

std::uint64_t WordContext::before() {
    if (!beforeknown_) {
        const MeaningEnds ends = meaningends(beforetext_);
        before_ = ends.last != 0 ? ends.last : start_;
        beforeknown_ = true;
    }
    return before_;
}

void WordContext::choose(std::string_view word, int start, int next, bool sentencestart,
                         Translation& translation) {
    // A break between the last word and this one: nothing before it counts.
    for (int p = lastend_; p < start && p <= static_cast<int>(text_.size()); ++p) {
        if (!continuestext(text_[static_cast<std::size_t>(p) - 1])) {
            setbefore(start_);
            break;
        }
    }
    lastend_ = next;
    if (!translation.found) {
        setbefore(start_);
        return;
    }
    const bool caps = allcapitals(word);
    if (translation.text.find('(') == std::string::npos &&
        !mayhaveotherreading(word, caps, sentencestart)) {
        // One meaning: nothing to choose; it is the word before the next one.
        setbefore(translation.text);
        return;
    }
    // The same meanings between the same neighbours come up again and again in a text (the
    // articles, the prepositions): their choice is remembered.
    const std::uint64_t after = wordafter(next);
    const std::uint64_t texthash =
        languagemodelpairhash(languagemodelhash(translation.text), languagemodelhash(word)) +
        (caps ? 2 : 0) + (sentencestart ? 1 : 0);
    const std::uint64_t key =
        languagemodelpairhash(languagemodelpairhash(before(), after), texthash) | 1;
    Remembered& remembered = caches_.remembered[key & (caches_.remembered.size() - 1)];
    const bool known = remembered.run == run_ && remembered.key == key;
    if (known && remembered.chosen == 0) {
        setbefore(remembered.last);
        return;
    }
    const Parsed& parsed = parse(word, translation.text, caps, sentencestart, texthash);
    std::size_t chosen = 0;
    if (known) {
        chosen = remembered.chosen;
    } else if (parsed.count >= 2) {
        chosen = choosemeaning(before(), std::span<const MeaningEnds>(parsed.ends, parsed.count),
                               after, model_);
        // The other reading before a noun phrase: a German word directly before a noun, or
        // before a word with its own ending (meinen alten, meine alte), is a determiner or an
        // adjective agreeing with it, not a verb; the model need only know the reading before
        // the next word.
        if (chosen == 0 && parsed.added && aheadstart_ == next + gap(next) &&
            nounphrasefollows(word, aheadword_) && model_.pairbits(parsed.ends[1].last, after))
            chosen = 1;
    }
    const std::uint64_t last = parsed.ends[chosen].last;
    setbefore(last != 0 ? last : start_);
    remembered = {run_, key, chosen, before_};
    if (chosen != 0)
        translation.text = withchosenfirst(
            parsed.added ? std::string_view(parsed.text) : std::string_view(translation.text),
            chosen, sentencestart);
}

}  // namespace quendrel
