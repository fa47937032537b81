// Guessing the meaning of an unknown compound from its known pieces, from the left and the
// right: " [house - tür - key]" with the piece that has no meaning shown in bold. With
// settings.EnglishOrder off (quendrel-cli --word-by-word) the guesses are exactly these.
#pragma once

#include <string>
#include <string_view>

namespace quendrel {

/// The guess for a word (empty when there is none). Sets `engine.boldfrom` and
/// `engine.boldlength` when the guess has a bold piece and leaves them alone otherwise.
std::string guessedword(std::string_view word);

/// While one lives, guesses are kept and given again for the same word: a translation run, during
/// which the dictionary does not change. Outside one each guess is made afresh.
class KeptGuesses {
  public:
    KeptGuesses();
    ~KeptGuesses();
    KeptGuesses(const KeptGuesses&) = delete;
    KeptGuesses& operator=(const KeptGuesses&) = delete;
};

}  // namespace quendrel
