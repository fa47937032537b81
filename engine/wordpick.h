// The word under a position of a text and its dictionary meaning, as the pop-up box, the
// Ctrl+click and the context menu use them.
#pragma once

#include <string>
#include <string_view>

namespace quendrel {

enum class PickVariant { PopUp, CtrlClick, ContextMenu };

struct PickedWord {
    std::string word;  ///< empty when the position holds a stop character
    bool sentencestart = false;
};

/// The word around the zero-based position `k` of `text`.
PickedWord pickword(std::string_view text, int k, PickVariant variant);

struct WordMeaning {
    std::string meaning;        ///< the whole stored meaning, alternates included; may be empty
    bool foundintable = false;  ///< an entry was found for the word itself (or its small form)
};

/// The meaning of a picked word: the entry for the word (or, at a sentence start, its small
/// form), else the meaning of a shortened form.
WordMeaning wordmeaning(std::string_view word, bool sentencestart);

}  // namespace quendrel
