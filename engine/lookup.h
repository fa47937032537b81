// The look-up of one German word as cut from a text: the word as written, a shortened
// inflection, other capitalisations and (with `TranslatePhrases`) a stored phrase that starts
// with it; and the small helpers that the pop-ups and word actions share. No state of its own.
// Case rules change the ASCII letters only; umlauts and ß never change.
#pragma once

#include <string>
#include <string_view>

#include "platform/bytetext.h"

namespace quendrel {

struct Translation {
    std::string text;  ///< the meaning, or the word as passed in when nothing was found
    bool found = false;
    /// The meaning's first letter was small and was raised because the word starts a sentence:
    /// a word moved away from the start of its sentence takes it back.
    bool raised = false;
};

/// The meaning of a word, with its capitals matched to the word. `source` is the text the word
/// was cut from (read by the phrase attempts, which move the driver's positions on a match).
Translation gettrans(std::string_view word, bool sentencestart, std::string_view source);

/// The meaning of the word less a final "e", "s" or the "n" of "en" (words of more than 3
/// characters), or an empty text.
std::string shortversionfound(std::string_view word, bool caps, bool sentencestart);

/// At least 2 characters and none a small letter or above 127.
bool allcapitals(std::string_view word);

/// Whether a word after the 1-based position `n` of `text` begins a sentence: the text up to
/// `n`, less trailing blanks, is empty or ends with ! " . or ?.
bool getnewsentencestatus(std::string_view text, int n);

/// A meaning without its parenthesised alternates, trimmed.
std::string removealternates(std::string_view meaning);

}  // namespace quendrel
