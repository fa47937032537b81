// From a plain word list to the entries of words.dat and back: the rules of build-dictionary and
// dump-dictionary. A plain list holds "German : meaning (meaning2, meaning3)" lines in CP1252.
//
// The build normalises typographic quotes, dashes, the ellipsis and blanks to ASCII, drops lines
// that still cannot go into words.dat (dictionarytext.h), merges lines with the same German part
// (the first line's meaning leads, the others become alternates), shortens an entry to 255 bytes
// by dropping alternates from the end, keeps at most 230,000 entries (single words before
// multi-word forms, then earlier lines before later ones) and sorts in ordinal byte order.
// Everything it drops is listed in the report. The same list always gives the same entries.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/tables.h"

namespace quendrel::dictbuild {

/// One line of a plain list that the build refused, with the reason.
struct Dropped {
    std::size_t line = 0;  ///< 1-based line number in the list
    std::string text;      ///< the line (CP1252)
    std::string reason;
};

/// What a build changed or dropped.
struct BuildReport {
    std::size_t lines = 0;       ///< non-blank lines read
    std::size_t normalised = 0;  ///< lines whose characters were changed to fit the dictionary
    std::size_t merged = 0;      ///< lines merged into an earlier one with the same German part
    std::size_t shortened = 0;   ///< entries that lost alternates to fit 255 bytes
    std::vector<Dropped> dropped;
    std::size_t overcapacity = 0;                   ///< entries left out beyond 230,000
    std::vector<std::string> overcapacityexamples;  ///< the first few of them (German parts)
};

/// A German part and meaning as read from a list, with the line they came from.
struct PlainLine {
    std::string german;
    std::string meaning;
    std::size_t line = 0;
    std::string text;  ///< the whole line, for the report
};

/// Splits a plain list into lines (CR LF, LF or CR ends a line; blank lines are skipped) and
/// each line at its first colon. Lines without a German part or a meaning are dropped.
std::vector<PlainLine> parseplainlist(std::string_view text, BuildReport& report);

/// The words.dat entries for the lines: normalised, merged, shortened, limited and sorted.
std::vector<wordrectype> buildentries(std::vector<PlainLine> lines, BuildReport& report,
                                      std::size_t capacity = wordcapacity);

/// Typographic quotes and dashes, the ellipsis, tabs and no-break blanks as ASCII, inner runs
/// of blanks as one, no blanks at the ends. Returns true when the text changed.
bool normalisetext(std::string& text);

/// A meaning split into its first meaning and the alternates in its final parentheses. A
/// meaning that is not of that form is all first meaning.
struct MeaningParts {
    std::string first;
    std::vector<std::string> alternates;
};
MeaningParts splitmeaning(std::string_view meaning);
/// "first (alt1, alt2)", or just "first" without alternates.
std::string joinmeaning(const MeaningParts& parts);

/// The plain list of entries: "German : meaning" lines ending in CR LF.
std::string formatplainlist(const std::vector<wordrectype>& entries);

/// The report as lines for standard error (UTF-8).
std::string describe(const BuildReport& report);

}  // namespace quendrel::dictbuild
