// The other reading of a word that the meaning chooser weighs beside its entry's meanings: the
// look-up's shortened form (meinen: mein, "my"), and whether a noun phrase follows the word in the
// German. The transfer step (transfer.h) adds it to a word's meanings with settings.ContextMeanings
// on; off, every meaning stays as the look-up gives it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quendrel {

/// The meaning text of a word with the look-up's other reading of it added as its first
/// alternate: the entry of the word less a final e, s or the n of en (the shortened form the
/// look-up tries when the word as written is missing), for a word in small letters or at the start
/// of a sentence (a capitalised word within a sentence is a noun), when its first meaning is of
/// another word, neither one of the meanings already listed nor sharing their first three letters.
/// "meinen" with "mean (think)" and "meine : my" give "mean (my, think)". With `caps` the added
/// meaning is in capitals like the rest. Unchanged when there is no such reading.
std::string withotherreading(std::string_view word, std::string_view meaning, bool caps,
                             bool sentencestart);
/// Whether the German word `next`, right after `word`, goes on a noun phrase: a capitalised word
/// that the dictionary does not hold in small letters (a noun; not Sie), or one that ends in the
/// letter `word` ends in (an adjective agreeing with it).
bool nounphrasefollows(std::string_view word, std::string_view next);
/// Whether the word can have such a reading by its form alone (no look-up).
bool mayhaveotherreading(std::string_view word, bool caps, bool sentencestart);
/// The same, nothing when the text stays as it is.
std::optional<std::string> otherreading(std::string_view word, std::string_view meaning, bool caps,
                                        bool sentencestart);

}  // namespace quendrel
