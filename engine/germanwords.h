// The closed word classes of German that the transfer step needs to read a clause: the forms of
// the auxiliaries and modals, conjunctions, relative pronouns, articles and other determiners,
// pronouns, prepositions and their contractions, separable prefixes and the few adverbs that
// stand between an English auxiliary and its verb. These are grammar, not vocabulary: the lists
// are short and fixed, unlike the open classes, which come from the dictionary's own list
// (wordclasses.h). Keys are CP1252 as written in running text.
#pragma once

#include <cstdint>
#include <string_view>

namespace quendrel {

enum GermanClass : std::uint32_t {
    AuxHaben = 1u << 0,            ///< a form of haben
    AuxSein = 1u << 1,             ///< a form of sein
    AuxWerden = 1u << 2,           ///< a form of werden
    Modal = 1u << 3,               ///< a form of a modal verb
    ModalTo = 1u << 4,             ///< a modal whose English takes "to" (will: wants to)
    FiniteForm = 1u << 5,          ///< of the verbs above: a finite form
    InfinitiveForm = 1u << 6,      ///< of the verbs above: the infinitive
    Worden = 1u << 7,              ///< the participle of werden in the passive
    Subordinator = 1u << 8,        ///< begins a subordinate clause (weil, dass, wenn, wo)
    Relative = 1u << 9,            ///< can begin a relative clause after a comma (der, die, welche)
    RelativeOwner = 1u << 10,      ///< dessen, deren: a relative that stands before a noun
    NominativeDet = 1u << 11,      ///< an article or determiner that can begin a subject
    ObliqueDet = 1u << 12,         ///< a determiner of the other cases only (den, dem, des, einem)
    SubjectPronoun = 1u << 13,     ///< ich, du, er, sie, es, wir, ihr, Sie, man
    ObjectPronoun = 1u << 14,      ///< mich, mir, ihn, uns, sich ...
    StandalonePronoun = 1u << 15,  ///< dies, das, dieser, jemand, nichts: a subject on its own
    Preposition = 1u << 16,
    Contracted = 1u << 17,       ///< zum, zur, im, am, vom, beim, ins
    Coordinator = 1u << 18,      ///< und, oder, aber, sondern, denn
    Particle = 1u << 19,         ///< a separable prefix that can stand at the end of a clause
    MiddleAdverb = 1u << 20,     ///< nicht, auch, noch, schon: stays between auxiliary and verb
    Zu = 1u << 21,               ///< zu
    InfinitiveIntro = 1u << 22,  ///< um, ohne, statt, anstatt before a zu-infinitive
    Als = 1u << 23,
    Es = 1u << 24,
    Bitte = 1u << 25,
    GibtForm = 1u << 26,   ///< gibt, gab: "es gibt"
    Question = 1u << 27,   ///< a question word (wann, wo, warum, wie)
    Comparing = 1u << 28,  ///< mehr, weniger, lieber, eher, anders: before "als"
    Adverb = 1u << 29,     ///< an adverb that can stand before the verb (gestern, dann, hier)
};

/// The closed classes of a word as written; 0 for every other word.
std::uint32_t germanclasses(std::string_view word);

/// The English of an auxiliary's finite form in a given use, or an empty text:
/// the passive ("wird" -> "is"), the future ("wird" -> "will"), the perfect with "sein"
/// ("ist" -> "has").
std::string_view passiveform(std::string_view finite);
std::string_view futureform(std::string_view finite);
std::string_view perfectform(std::string_view finite);

}  // namespace quendrel
