// The forms of one line: its German forms per column, cleaned of marks, pronouns and
// placeholders, with the English of their own column; and the pass that collects them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tools/ding/collector.h"
#include "tools/ding/listreader.h"
#include "tools/ding/marks.h"

namespace quendrel::ding {

/// One German form of a column, cleaned.
struct GermanForm {
    std::string text;  ///< without marks, pronoun and placeholders
    std::vector<std::string> tags;
    std::string pronoun;  ///< the pronoun group taken off the front ("er/sie"), if any
    bool qualified = false;
    bool placeholder = false;  ///< etw., jdn. or sich taken out
    bool perfect = false;      ///< a participle of a perfect tense, its auxiliary taken off
    bool seinperfect = false;  ///< ... and that auxiliary is a form of sein (ist gekommen)
    bool article = false;      ///< written with its article ("die Polizei"), now taken off
    bool exclaimed = false;    ///< written with "!" (the imperative "iss!"), now taken off
};

/// The forms of one German synonym: "kleinste/r/s" gives three, a sentence or a lone
/// placeholder none.
std::vector<GermanForm> germanforms(std::string_view alternative);

/// An English alternative, cleaned; empty when nothing useful is left.
struct EnglishText {
    std::string text;
    double factor = 1.0;
    bool pronoun = false;  ///< began with a pronoun group, now taken off
};

/// stripto: a verb's English loses its "to".
EnglishText englishtext(std::string_view alternative, bool stripto);

/// A single German word that can be a headword.
bool usableword(std::string_view w);
/// A multi-word German form worth an entry: two to four words, no sentence.
bool usablemultiword(std::string_view f);
/// A usable single word beginning with a small letter.
bool lowerword(const std::string& w);

const std::vector<std::string_view>& separableprefixes();
bool isseparableprefix(std::string_view p);

/// A German word and an English one that look alike (Status and status, Zertifikat and
/// certificate) usually mean the same: above 1 for a look-alike.
double cognatefactor(std::string_view german, std::string_view english);

/// Whether a form of a later column is an inflected form of its line's base form (a plural, a
/// participle, a conjugated form), not an example or a compound of its own.
bool isinflection(const GermanForm& g, const std::string& base, bool verbline, bool adjectiveline,
                  std::size_t column);

/// One line of the list taken apart.
struct ParsedLine {
    std::size_t index = 0;
    Line line;
    std::size_t columns = 0;  ///< columns that both sides have
    Marked head;              ///< the first German column's marks: field, word class
    bool verbline = false;
    bool adjectiveline = false;
    bool interjection = false;  ///< {interj}: its "!" is punctuation on both sides
    bool computing = false;
    double fieldfactor = 1.0;   ///< how far the line's field narrows its senses
    double columnfactor = 1.0;  ///< a line with many columns describes a main sense
    double linefactor = 1.0;    ///< the weight of its senses: field and columns
    double lineprio = 1.0;      ///< how its field orders its entries
    std::vector<std::vector<GermanForm>> forms;       ///< per column, synonyms flattened
    std::vector<std::vector<std::size_t>> synonymof;  ///< per column, each form's synonym

    /// The base form of a synonym: its form in the first column.
    const std::string& baseform(std::size_t synonym) const;
    /// The forms of a column that are single words, an empty string for any other.
    std::vector<std::string> singles(std::size_t c) const;
};

std::optional<ParsedLine> parseline(const std::string& text, std::size_t index);

/// The forms pass: every German form of the line becomes a headword with the English of its
/// own column, each English scored.
void collectforms(const ParsedLine& p, Import& im);

}  // namespace quendrel::ding
