// Reading the list: its entry lines with the abbreviations in slashes taken out, the columns of
// a line, and how often each word occurs in either language.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quendrel::ding {

/// An abbreviation that the list writes between slashes after a form: "beziehungsweise /bzw./",
/// "central processing unit /CPU/".
struct Abbreviation {
    std::string text;  ///< the abbreviation ("bzw.", "CPU")
    std::string form;  ///< the text of its synonym before it, marks and all
    bool english = false;
    std::size_t line = 0;  ///< the line it stands in
};

struct ListText {
    /// The entry lines (not comments, each with "::"), punctuation in ASCII, abbreviations out.
    std::vector<std::string> lines;
    std::vector<Abbreviation> abbreviations;
};

ListText readlist(std::string_view listtext);

/// A line's columns ("|") on either side of "::".
struct Line {
    std::vector<std::string_view> german;
    std::vector<std::string_view> english;
};

/// Nothing for an empty line, a comment or a line without "::".
std::optional<Line> splitline(std::string_view line);

/// Adds the occurrences of every word of a text (a run of letters), lower-cased if asked.
void countwords(std::string_view text, std::unordered_map<std::string, int>& counts,
                bool lowercase);

}  // namespace quendrel::ding
