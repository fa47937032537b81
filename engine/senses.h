// Meanings chosen by context: of the meanings an entry lists ("first (second, third)"), the one
// that fits its English neighbours best by the language model (languagemodel.h). The choice is
// made on output words in English order; the chosen meaning is then shown first and the others
// stay its alternates. Without evidence in the model the dictionary's first meaning stays.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/languagemodel.h"

namespace quendrel {

/// The hashes of a meaning's first and last English word (languagemodeltokens); both are 0
/// for a meaning without words.
struct MeaningEnds {
    std::uint64_t first = 0;
    std::uint64_t last = 0;
};
MeaningEnds meaningends(std::string_view meaning);

/// The meanings of a meaning text in order: the text before "(", then each alternate in the
/// first bracket group, split at commas, blanks trimmed. A text that is not of that form (text
/// after the ")", a second group, no first meaning as in "(itself, oneself)") is one meaning,
/// the whole text: it offers no choice.
std::vector<std::string_view> splitmeanings(std::string_view text);
/// The same into `meanings` (which it empties first), so that a walk can keep one vector.
void splitmeanings(std::string_view text, std::vector<std::string_view>& meanings);

/// The meaning text with meaning `chosen` of splitmeanings(text) first and the others after it
/// in their order: "mean (think, my)" with 2 gives "my (mean, think)". `raised`: the text's first
/// letter was raised for the start of a sentence; the chosen meaning then takes the capital and
/// the meaning it replaces gives it back (unless it is a capital word such as "I" or an acronym).
/// With `chosen` 0 or out of range the text comes back unchanged.
std::string withchosenfirst(std::string_view text, std::size_t chosen, bool raised);

/// The index of the meaning chosen for each output word. `candidates` holds, per output word in
/// English order, its meanings as splitmeanings gives them; a word without any (an empty list)
/// stands for a break in the text (punctuation, a clause boundary), across which nothing is
/// compared. A word with one meaning gets 0, and so does every word when the model has no pair
/// of words for any of its meanings and their neighbours.
std::vector<std::size_t> choosemeanings(const std::vector<std::vector<std::string>>& candidates,
                                        const LanguageModel& model);

/// The same on views.
std::vector<std::size_t> choosemeanings(
    const std::vector<std::vector<std::string_view>>& candidates, const LanguageModel& model);

/// The choice for one word between fixed neighbours: the hash of the English word before it
/// (languagemodelhash, `stretchstart` after a break) and of the word after it (`stretchend`
/// before a break; 0 for a word the model cannot know, such as one without a meaning). The core of
/// choosemeanings, for callers that walk a text word by word.
std::size_t choosemeaning(std::uint64_t before, const std::vector<std::string_view>& meanings,
                          std::uint64_t after, const LanguageModel& model);

/// The same on the meanings' first and last words (meaningends), for callers that keep them.
std::size_t choosemeaning(std::uint64_t before, std::span<const MeaningEnds> ends,
                          std::uint64_t after, const LanguageModel& model);

/// At most this many meanings of a word are weighed (an entry lists at most four).
inline constexpr std::size_t maxweighed = 8;

/// A meaning text's first meanings as splitmeanings gives them (at most maxweighed), as places
/// in the text, with their ends (meaningends).
struct MeaningSplit {
    std::size_t count = 0;
    std::array<std::uint32_t, maxweighed> from{};
    std::array<std::uint32_t, maxweighed> length{};
    std::array<MeaningEnds, maxweighed> ends{};
};

/// The split of `text` (`whole`: the text as one meaning, unsplit). A text names the same words
/// again and again, so the last splits are kept; the reference holds until the next call. UI
/// thread only.
const MeaningSplit& splitwithends(std::string_view text, bool whole);

}  // namespace quendrel
