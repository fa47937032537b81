/*
 * Looks up one word cut from a source text and matches the case of its meaning to the word's.
 * gettrans tries, in order: a stored phrase (when TranslatePhrases is set; a match moves the
 * engine's word positions), the word as written, the word less a final e, s or the n of en, its
 * small form, and for an all-capitals word the form with only its first letter raised. At a
 * sentence start a small first letter is raised and flagged.
 */
#include "engine/lookup.h"

#include "dictionary/tables.h"
#include "engine/phrases.h"
#include "engine/wordindex.h"
#include "settings/settings.h"

namespace quendrel {

bool allcapitals(std::string_view word) {
    if (word.size() < 2) return false;
    for (char c : word)
        if (static_cast<unsigned char>(c) >= 97) return false;
    return true;
}

bool getnewsentencestatus(std::string_view text, int n) {
    if (n > static_cast<int>(text.size())) n = static_cast<int>(text.size());
    while (n > 0 && text[static_cast<std::size_t>(n) - 1] == ' ') --n;
    if (n <= 0) return true;
    const char c = text[static_cast<std::size_t>(n) - 1];
    return c == '!' || c == '"' || c == '.' || c == '?';
}

std::string removealternates(std::string_view meaning) {
    if (meaning == " ") return std::string(meaning);
    std::string text(meaning);
    for (;;) {
        const std::size_t open = text.find('(');
        if (open == std::string::npos) break;
        // Each pass cuts from the first '(' through the first ')': "bank (shore, edge)" becomes
        // "bank" once trimmed; a ')' before the first '(' stops the loop.
        const std::size_t close = text.find(')');
        if (close == std::string::npos || close < open) break;
        text.erase(open, close - open + 1);
    }
    return std::string(trimblanks(text));
}

namespace {

// The shortened form of a word whose last character is e, n or s, looked up; 0 when none.
int shortenedslot(std::string_view word) {
    const char last = word.back();
    if (last != 'e' && last != 'n' && last != 's') return 0;
    return findslot(word.substr(0, word.size() - 1));
}

// The meaning of the shortened form as stored, before any case change; empty when none.
std::string shortmeaning(std::string_view word, bool sentencestart) {
    if (word.size() <= 3) return {};
    const char last = word.back();
    // Only one character comes off: "Hunden" is looked up as "Hunde"; an n counts only after an e.
    const bool ending = last == 'e' || last == 's' || (last == 'n' && word[word.size() - 2] == 'e');
    if (!ending) return {};
    int slot = shortenedslot(word);
    // At a sentence start the capital may come from the position alone, so "Katzen" is also tried
    // as "katze".
    if (slot == 0 && sentencestart && isasciiupper(word[0])) {
        std::string small(word);
        asciilower(small);
        slot = shortenedslot(small);
    }
    if (slot == 0) return {};
    return getmeaning(slot);
}

// Raises the first letter for a sentence start and notes whether that changed it.
Translation raisedfound(std::string meaning, bool raise) {
    const bool raised = raise && !meaning.empty() && isasciilower(meaning[0]);
    if (raised) firstupper(meaning);
    return {std::move(meaning), true, raised};
}

}  // namespace

std::string shortversionfound(std::string_view word, bool caps, bool sentencestart) {
    std::string meaning = shortmeaning(word, sentencestart);
    if (caps)
        asciiupper(meaning);
    else if (sentencestart)
        firstupper(meaning);
    return meaning;
}

Translation gettrans(std::string_view word, bool sentencestart, std::string_view source) {
    Translation result{std::string(word), false};
    const bool caps = allcapitals(word);
    if (word.empty()) return result;
    std::string form(word);
    // The caps flag comes from the word as passed, so an all-capitals word is looked up in small
    // letters and its meaning upper-cased whole.
    if (caps) asciilower(form);

    if (settings.TranslatePhrases) {
        std::string phrase = searchforphrase(form, source);
        // A phrase found with the word as it stands keeps the stored meaning's case.
        if (!phrase.empty()) return {std::move(phrase), true};
        if (sentencestart || caps) {
            std::string raised = form;
            firstupper(raised);
            phrase = searchforphrase(raised, source);
            if (!phrase.empty()) {
                if (caps) {
                    asciiupper(phrase);
                    return {std::move(phrase), true};
                }
                return raisedfound(std::move(phrase), sentencestart);
            }
        }
    }

    const std::string_view trimmed = trimblanks(form);
    if (trimmed.empty()) return {std::string(), false};
    if (trimmed.size() != form.size()) form = std::string(trimmed);

    if (const int slot = findslot(form); slot > 0) {
        std::string meaning = getmeaning(slot);
        if (!caps) return raisedfound(std::move(meaning), sentencestart);
        asciiupper(meaning);
        return {std::move(meaning), true};
    }
    if (std::string meaning = shortmeaning(form, sentencestart); !meaning.empty()) {
        if (!caps) return raisedfound(std::move(meaning), sentencestart);
        asciiupper(meaning);
        return {std::move(meaning), true};
    }
    if (!sentencestart && !caps) return result;

    // A capitals word was lowered already, so this serves sentence starts: "Haus" at the start is
    // tried as "haus".
    if (isasciiupper(form[0])) {
        std::string small = form;
        asciilower(small);
        if (const int slot = findslot(small); slot > 0) {
            std::string meaning = getmeaning(slot);
            if (!caps) return raisedfound(std::move(meaning), sentencestart);
            asciiupper(meaning);
            return {std::move(meaning), true};
        }
    }
    if (caps) {
        // For an entry stored capitalised: "HAUS" is tried as "Haus".
        firstupper(form);
        if (const int slot = findslot(form); slot > 0) {
            std::string meaning = getmeaning(slot);
            asciiupper(meaning);
            return {std::move(meaning), true};
        }
    }
    return result;
}

}  // namespace quendrel
