// Similar words: the entries next to a word in the sorted tables that begin like it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quendrel {

/// Position in newwordtable of the word, or of the last entry probed near where it would stand
/// (0 for an empty table).
int closestpersonal(std::string_view word);
/// The same in wordtable.
int closestmain(std::string_view word);

/// The lines "German : meaning" of the similar-words list for a word: at most 7 from the
/// user's table, then at most 21 from the main table.
std::vector<std::string> similarwords(std::string_view word);

}  // namespace quendrel
