// Phrase matching: whether the word just cut from the source starts a stored phrase whose
// remaining characters follow in the source. Reads `engine.wordendpos`; a match moves
// `engine.wordpos` and `engine.wordendpos` past the phrase.
#pragma once

#include <string>
#include <string_view>

namespace quendrel {

/// The meaning of the first phrase that matches, or an empty text.
std::string searchforphrase(std::string_view word, std::string_view source);

}  // namespace quendrel
