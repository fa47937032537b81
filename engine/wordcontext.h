// Meanings chosen by context in the word-by-word walk: for each word looked up, its neighbours in
// the text as they stand (the English of the word before, and the first meaning of the word after,
// looked up ahead), and the meaning that fits them put first (senses.h). Used by the driver while
// `engine.choosebycontext` is on; off, the walk writes every meaning as the look-up gives it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/languagemodel.h"
#include "engine/lookup.h"
#include "engine/senses.h"

namespace quendrel {

/// The meaning text of a word with the look-up's other reading of it added as its first
/// alternate: the entry of the word less a final e, s or the n of en (the shortened form the
/// look-up tries when the word as written is missing), for a word in small letters or at the start
/// of a sentence (a capitalised word within a sentence is a noun), when its first meaning is of
/// another word, neither one of the meanings already listed nor sharing their first three letters.
/// "meinen" with "mean (think)" and "meine : my" give "mean (my, think)". With `caps` the added
/// meaning is in capitals like the rest. Unchanged when there is no such reading.
std::string withotherreading(std::string_view word, std::string_view meaning, bool caps,
                             bool sentencestart);
/// Whether the German word `next`, right after `word`, goes on a noun phrase: a capitalised word
/// that the dictionary does not hold in small letters (a noun; not Sie), or one that ends in the
/// letter `word` ends in (an adjective agreeing with it).
bool nounphrasefollows(std::string_view word, std::string_view next);
/// Whether the word can have such a reading by its form alone (no look-up).
bool mayhaveotherreading(std::string_view word, bool caps, bool sentencestart);
/// The same, nothing when the text stays as it is.
std::optional<std::string> otherreading(std::string_view word, std::string_view meaning, bool caps,
                                        bool sentencestart);

class WordContext {
  public:
    /// `text`: the text the walk translates; it must outlive this object.
    WordContext(std::string_view text, const LanguageModel& model);

    /// The look-up of the word at the 1-based position `start` when the last choice looked it up
    /// ahead already, with the walk's positions moved as that look-up moved them (a phrase);
    /// nothing otherwise.
    std::optional<Translation> lookedup(int start, std::string_view word);

    /// The word that started at the 1-based position `start` of the text was looked up, and the
    /// walk now stands at `next` (after the word, or after the phrase it began): puts the meaning
    /// that fits its neighbours first in `translation`.
    void choose(std::string_view word, int start, int next, bool sentencestart,
                Translation& translation);

  private:
    // The hash of the first English word after the 1-based position `next`, of the stretch end
    // when a break comes first, 0 when the word there has no meaning.
    std::uint64_t wordafter(int next);
    // How many blanks and line breaks follow the 1-based position `next`.
    int gap(int next) const;

    std::string_view text_;
    const LanguageModel& model_;
    std::uint64_t start_;
    std::uint64_t end_;
    // The English word before the next one: its hash, or the meaning it ends, hashed when a
    // choice first needs it.
    void setbefore(std::string_view meaning);
    void setbefore(std::uint64_t hash);
    std::uint64_t before();
    std::uint64_t before_;
    std::string beforetext_;
    bool beforeknown_ = true;
    int lastend_ = 1;  // the 1-based position after the last word handled
    std::vector<std::string_view> meanings_;
    // A word's meaning text with its other reading, split into its meanings' first and last
    // words.
    struct Parsed {
        std::uint64_t run = 0;  // the run that made it; an entry of another run is empty
        std::uint64_t key = 0;
        std::string word;
        std::string meaning;  // as the look-up gave it
        bool added = false;   // the other reading added: the text is in `text`
        std::string text;
        std::size_t count = 0;
        MeaningEnds ends[maxweighed];
    };
    const Parsed& parse(std::string_view word, std::string_view meaning, bool caps,
                        bool sentencestart, std::uint64_t key);
    struct Remembered {
        std::uint64_t run = 0;
        std::uint64_t key = 0;  // of the neighbours and the meaning text
        std::size_t chosen = 0;
        std::uint64_t last = 0;  // the hash of the chosen meaning's last word
    };
    // Both are kept from run to run (a run of a short text would spend more on making them than
    // it saves); each run sees only its own entries, as the dictionary may have changed between.
    struct Caches {
        std::vector<Parsed> parsed = std::vector<Parsed>(4096);
        std::vector<Remembered> remembered = std::vector<Remembered>(4096);
        std::uint64_t runs = 0;
    };
    static Caches& caches();
    Caches& caches_;
    std::uint64_t run_;

    // The word looked up ahead: where it starts (0: none), its look-up, and the positions the
    // look-up left.
    int aheadstart_ = 0;
    std::string_view aheadword_;
    Translation ahead_;
    int aheadwordpos_ = 0;
    int aheadwordendpos_ = 0;
};

}  // namespace quendrel
