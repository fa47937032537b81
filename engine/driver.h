// The translation driver: the one entry point for a translation request, the word walk that
// writes the English into the output document, spell mode, and the spell check around it.
//
// Only one run is ever active. A run lets queued window messages run (at its start, every 30th
// word, at its end), so a handler may ask for another run while one is active; such a request
// never starts a run inside the first: it sets `stoprequest` (the active run stops at its next
// check) and is remembered, and once the active run has returned, the newest remembered request
// runs once. See enginestate.h for the flags.
#pragma once

#include <string>
#include <string_view>

#include "engine/runcontrols.h"

namespace quendrel {

/// The Translate button and every other request for a translation: takes the source's text
/// when `settings.ToEnglish`, else `Edit2`'s; an empty text only clears the output.
void TranslateButtonClick(const TranslationContext& context);

/// Runs a translation of `text` (German to English, or the English listing when
/// `settings.ToEnglish` is off, which lists `Edit2`'s text). Called by the options dialog's
/// OK; while a run is active it is queued like TranslateButtonClick. The run keeps `text` as its
/// own copy: a caller that needs it no more moves it in.
void translatetext(const TranslationContext& context, std::string text);

/// The Spell button: stops a running translation, then lists the source words that the
/// dictionary does not know under a heading (or "- All words correctly spelled -"). On the
/// English tab (`settings.ToEnglish` off) the source is hidden and there is nothing to check:
/// it does nothing and the listing stays.
void spellbuttonClick(const TranslationContext& context);

/// What ends an output that the output window could not hold whole: the translation stops
/// after the last whole word that fits, and says why.
inline constexpr std::string_view outputtoolongnote =
    "\n[The text is too long: the translation stops here.]";

/// The remaining-time text of a number of seconds ("5 secs", "1 minute", "2 min 5 secs").
std::string remainingtime(long long seconds);

}  // namespace quendrel
