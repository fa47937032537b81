// The rules of the options dialog that hold without any window: what the dialog remembers when
// it opens and puts back when it is left without "&Ok", and the text lengths up to which it
// translates again. The dialog itself is ui/optionsform.h.
#pragma once

#include <string_view>

#include "document/richdocument.h"

namespace quendrel {

/// The settings as the options dialog found them when it opened, and the output window's font.
struct OptionsSnapshot {
    bool Brackets = true;
    bool ColMeanings = true;
    Colour ColofMeanings = 0;
    bool PreserveStyle = false;
    bool Autotranslate = true;
    bool PopUps = true;
    bool Sounds = true;
    bool Autosave = false;
    bool ASave = false;
    bool DoGuess = true;
    Colour GuessColor = 0;
    bool Toolbar = true;
    bool HotKey = true;
    bool TranslatePhrases = false;
    bool EnglishOrder = true;
    bool ContextMeanings = true;
    Colour UntranslatedColor = 0;
    CharAttributes outputfont;
};

/// Takes the snapshot of `settings`; `outputfont` is the output window's font.
OptionsSnapshot takesnapshot(const CharAttributes& outputfont);

/// Puts every remembered setting back into `settings` (the font is the window's to restore).
void restoresnapshot(const OptionsSnapshot& snapshot);

/// A text's length with every line break counted as two characters, as the limits below count.
int countedlength(std::string_view text);

/// "&Ok" translates the source again (with Autotranslate on) below this many characters.
inline constexpr int oktranslatelimit = 10000;
/// "&Apply", and the cancel routine with PreserveStyle off, translate again below this.
inline constexpr int applytranslatelimit = 5000;
/// The cancel routine with PreserveStyle on translates again below this.
inline constexpr int styledtranslatelimit = 1500;

}  // namespace quendrel
