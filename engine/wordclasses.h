// The word classes of German verb and adjective forms that the transfer step needs to find a
// clause's verbs: which forms are finite, infinitives, past participles (and whether their perfect
// takes "sein"), zu-infinitives and comparatives. words.dat holds meanings only, so the build
// derives this side table from the same TU Chemnitz list (import-ding --word-classes) and ships
// it beside words.dat as "wordclasses.dat": one line per form, "form<TAB>letters", CP1252, in
// ordinal byte order; letters F, I, P, S, Z, C, H as below. The table is read the first time a
// translation needs it, from the directory of words.dat; without it every form is unknown and
// the transfer step leaves such clauses as they stand. UI thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quendrel {

inline constexpr std::string_view wordclassesfilename = "wordclasses.dat";

/// Bits of a form's classes; a form may have several (installiert: finite and participle).
enum WordClass : std::uint8_t {
    FiniteVerb = 1,     ///< F: a present or past form with a person (geht, ging, rufe, anruft)
    Infinitive = 2,     ///< I: also the plural of the present (gehen)
    Participle = 4,     ///< P: the past participle (gegangen, installiert)
    SeinPerfect = 8,    ///< S: a participle whose perfect takes "sein" (ist gegangen)
    ZuInfinitive = 16,  ///< Z: the infinitive with "zu" inside (anzuzeigen)
    Comparative = 32,   ///< C: an adjective's comparative (schöner, größer)
    HabenPerfect = 64,  ///< H: a participle whose perfect takes "haben" (hat geschlossen)
};

/// The classes of a form as written (lower-case first letter for verbs); 0 when unknown.
std::uint8_t wordclassesof(std::string_view form);

/// Replaces the table with the one in `text` (the file's format), for tests and fuzzers.
void setwordclasses(std::string_view text);
/// Forgets the table; the next look-up reads it again from the directory of words.dat.
void resetwordclasses();

/// The letters of a set of classes ("FP"), and back; unknown letters count for nothing.
std::string wordclassletters(std::uint8_t classes);
std::uint8_t parsewordclassletters(std::string_view letters);

}  // namespace quendrel
