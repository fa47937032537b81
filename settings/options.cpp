/*
 * Copies the settings the options dialog can change into a snapshot when it opens, and puts them
 * back when it is left without "&Ok"; the output font rides in the snapshot, but restoring it is
 * left to the window. countedlength measures a text the way the retranslation limits count it.
 */
#include "settings/options.h"

#include <algorithm>

#include "settings/settings.h"

namespace quendrel {

OptionsSnapshot takesnapshot(const CharAttributes& outputfont) {
    OptionsSnapshot s;
    s.Brackets = settings.Brackets;
    s.ColMeanings = settings.ColMeanings;
    s.ColofMeanings = settings.ColofMeanings;
    s.PreserveStyle = settings.PreserveStyle;
    s.Autotranslate = settings.Autotranslate;
    s.PopUps = settings.PopUps;
    s.Sounds = settings.Sounds;
    s.Autosave = settings.Autosave;
    s.ASave = settings.ASave;
    s.DoGuess = settings.DoGuess;
    s.GuessColor = settings.GuessColor;
    s.Toolbar = settings.Toolbar;
    s.HotKey = settings.HotKey;
    s.TranslatePhrases = settings.TranslatePhrases;
    s.EnglishOrder = settings.EnglishOrder;
    s.ContextMeanings = settings.ContextMeanings;
    s.UntranslatedColor = settings.UntranslatedColor;
    s.outputfont = outputfont;
    return s;
}

void restoresnapshot(const OptionsSnapshot& s) {
    settings.ASave = s.ASave;
    settings.Brackets = s.Brackets;
    settings.ColMeanings = s.ColMeanings;
    settings.ColofMeanings = s.ColofMeanings;
    settings.Autotranslate = s.Autotranslate;
    settings.PopUps = s.PopUps;
    settings.DoGuess = s.DoGuess;
    settings.GuessColor = s.GuessColor;
    settings.PreserveStyle = s.PreserveStyle;
    settings.Toolbar = s.Toolbar;
    settings.HotKey = s.HotKey;
    settings.TranslatePhrases = s.TranslatePhrases;
    settings.EnglishOrder = s.EnglishOrder;
    settings.ContextMeanings = s.ContextMeanings;
    settings.UntranslatedColor = s.UntranslatedColor;
    settings.Sounds = s.Sounds;
    // Autosave is not among the restored values: it changes only on "&Ok", which never
    // reaches the cancel routine.
}

// Each '\n' adds one to the byte count: "ab\ncd" is 5 bytes and counts 6. A character of several
// bytes counts once per byte.
int countedlength(std::string_view text) {
    return static_cast<int>(text.size() + std::count(text.begin(), text.end(), '\n'));
}

}  // namespace quendrel
