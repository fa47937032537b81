// The transfer step between the word look-up and the output. The word walk (driver.cpp) looks up a
// sentence's words as before but, instead of writing each at once, keeps them with the characters
// between them as tokens; at the sentence's end (or a line break) the transfer step puts each
// clause into English order and lets the meaning chooser pick meanings, and the walk writes the
// tokens in the new order, each with its own role, colour and (PreserveStyle) source formatting.
//
// Clause order, with settings.EnglishOrder. Clauses end at punctuation, at a subordinating
// conjunction or a relative pronoun after a comma, and at "und", "oder", "aber" between two
// clauses that each have a finite verb. The verbs are found from the word classes of the
// dictionary's list (wordclasses.h) and the closed classes of German (auxiliaries, modals,
// articles, pronouns, prepositions, conjunctions). Then:
//   - a subordinate or relative clause's final verb cluster moves behind its subject, in English
//     order ("weil er mit dem Zug kam" -> "because he came by train");
//   - after an auxiliary or modal, the clause-final participle or infinitive moves next to it,
//     and werden, sein and worden take their English forms ("hat ... getroffen" -> "has met",
//     "wird ... regnen" -> "will rain", "ist ... gelöscht worden" -> "has been deleted");
//   - verb-second inversion after a fronted adverbial, object or clause ("Gestern habe ich" ->
//     "Yesterday I have"), and the formal imperative ("Installieren Sie" -> "Install");
//   - a separated prefix at the clause's end joins its verb where the dictionary knows the joined
//     verb ("rufe ... an" -> "anrufe");
//   - zu-infinitives ("um X zu installieren" -> "to install X", "ohne X zu öffnen" -> "without
//     opening X"); a clause of an object and a final infinitive, as menus write them ("Datei
//     öffnen" -> "Open file");
//   - "der" and "einer" after a noun read "of the", "of a", and so do the possessives and
//     demonstratives of the genitive ("Ihres Rechners": "of your computer"); "beim"/"zum" before
//     a verb used as a noun read "when", "for"; "es gibt" reads "there is" or "there are"; "als"
//     after a comparative reads "than", with the comparative's English;
//   - "und"/"oder" between noun phrases, two infinitives or two verb-final parts of a subordinate
//     clause; "indem Sie ... klicken" -> "by clicking ..."; "welche"/"wie" with what they ask
//     about, "wer" as the subject; an object or a fronted word before the verb with a pronoun
//     that is only a subject after it ("Das Menü finden Sie" -> "You find the menu"); "zu
//     können"/"zu lassen" ("to be able to", "to let"); a separable verb's unlisted zu-infinitive
//     ("einzugeben") read through its infinitive.
// Where the analysis is unsure (an unknown word where a verb must be, punctuation inside a
// clause, a subject it cannot delimit), the clause stays as it is: a wrong move reads worse than
// none. The first word of a sentence moves only under the menu rule, and then takes its small
// letter back when the look-up raised it.
//
// Meanings, with settings.ContextMeanings: for each clause, in its output order, the words'
// meanings go to choosemeanings(), each with the look-up's other reading of the word where it has
// one (withotherreading: meinen, "mean (think)", also reads "my"); a word whose choice is not its
// first meaning gets that meaning first and the others as its alternates.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/lookup.h"
#include "engine/senses.h"

namespace quendrel {

/// One piece of a buffered sentence, in source order.
struct TransferToken {
    /// The characters copied between two words, or a word looked up.
    bool separator = false;
    /// The source characters: the separators, the word as cut, or a whole stored phrase.
    std::string_view source;
    /// Words: the look-up's result, which the transfer step may change (another meaning, an
    /// English form, a small first letter); separators: unused.
    Translation translation;
    /// The source caret that PreserveStyle reads this token's formatting at (of separators:
    /// their first; the k-th is read at selpos + k).
    int selpos = 0;
    /// The word was looked up as the start of a sentence.
    bool sentencestart = false;
    /// The word is a stored phrase (it covers more than one source word).
    bool phrase = false;
    /// An abbreviation's own translation ("i.e", "e.g").
    bool abbreviation = false;
};

/// Orders a buffered sentence: fills `order` with the indices of `tokens` in output order; a
/// token left out is a word that English does not write (the "Sie" of an imperative, a joined
/// prefix, the "um" of "um ... zu"). Changes the translations of words as described above.
/// `englishorder` and `contextmeanings` are the two settings; with both off `order` is every
/// token in source order and nothing changes.
void transfersentence(std::vector<TransferToken>& tokens, std::vector<int>& order,
                      bool englishorder, bool contextmeanings);

/// A translation run begins: what the transfer step keeps of the last run's words (their other
/// readings) is not used again, as the dictionary may have changed since.
void transferbeginrun();

/// One output word's candidate meanings: the first is the one its entry lists first, the others
/// its alternate meanings in their order; empty for a word without a meaning.
using MeaningCandidates = std::vector<std::string_view>;

/// One output word for the meaning chooser.
struct MeaningWord {
    MeaningCandidates meanings;
    /// The second meaning is the look-up's other reading of the word (meinen: my, withotherreading)
    /// and the German goes on with a noun phrase right after it (meinen alten Freund): a
    /// determiner or adjective, not a verb; the reading is taken when English has it before the
    /// next word.
    bool readingbeforenoun = false;
    /// When not empty, the ends (meaningends) of the first meanings, as many as the chooser
    /// weighs: a caller that has them saves the chooser making them again.
    std::span<const MeaningEnds> ends;
};

/// The meaning chooser. `words` are one clause's words in output (English) order; `chosen` has one
/// slot per word, each 0 on entry; the chooser writes the index of the meaning that fits the
/// word's neighbours best (0 keeps the entry's order). It must not keep the views past the call.
/// The transfer step makes the chosen meaning the word's meaning and the others its alternates.
/// Called only with settings.ContextMeanings on, and only for a clause where some word has more
/// than one meaning. Defined in meaningchoice.cpp, by the language model (senses.h).
void choosemeanings(std::span<const MeaningWord> words, std::span<std::size_t> chosen);

}  // namespace quendrel
