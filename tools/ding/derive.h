// Derived forms: the forms running text needs and the list leaves out, made from the forms it
// gives, each with the meanings of its source (changed where the English changes too).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tools/ding/collector.h"
#include "tools/ding/forms.h"

namespace quendrel::ding {

/// The derived forms of one line, by its word class; they wait in the collector until every
/// line is read, as their sources collect the English of later lines too.
void deriveverbforms(const ParsedLine& p, Import& im);
void deriveadjectiveforms(const ParsedLine& p, Import& im);
void derivenounforms(const ParsedLine& p, Import& im);

/// Gives each derivation the meanings of its source, below what the list itself states.
void resolve(Import& im, const std::vector<Derivation>& derivations);

/// After the lines: separable verbs in a subordinate clause and verbs with a prefix that never
/// separates, from the forms of their core verb (einliest, verträgt).
void deriveconjugations(Import& im);
/// Abbreviations in slashes: a German one without its full stop (bzw), an English acronym.
void deriveabbreviations(Import& im);
/// The spellings of the old orthography with ß for ss (muß, läßt, wußte) that a list of its words
/// confirms.
void deriveoldspellings(Import& im);
/// The forms that the look-up's case rules cannot reach (Überspringe, SCHLÜSSEL, cpu).
void derivecaseforms(Import& im);
/// The most common English words of the list that are no German form, as themselves.
void passenglishwords(Import& im);

/// The "zu" infinitive of a separable verb ("anzeigen", "angezeigt" -> "anzuzeigen").
std::string zuinfinitive(const std::string& infinitive, const std::string& participle);
/// The inflected forms an adjective or participle needs as headwords, with how common each is.
std::vector<std::pair<std::string, double>> adjectiveforms(const std::string& a);
/// The plural of a feminine noun whose ending always forms it the same way; empty otherwise.
std::string regularplural(const std::string& noun, const std::vector<std::string>& tags);

/// How the English of a derived form follows from its source's.
std::string englishplural(const std::string& meaning);
std::string englishable(const std::string& verb);
std::string englishthird(const std::string& verb);
std::string englishnegated(const std::string& participle);

}  // namespace quendrel::ding
