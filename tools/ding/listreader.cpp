/*
 * Reads the raw list into entry lines and the abbreviations written between slashes, splits a line
 * into its columns, and counts word occurrences. readlist skips blank lines, "#" comments and
 * lines without "::", passes each remaining line through asciipunctuation, then through
 * withoutabbreviations, which cuts out every slash group and records it with the synonym it
 * follows. readlist then stamps each record with its line's index in lines. splitline and
 * countwords work on any text they are given and keep no state.
 */
#include "tools/ding/listreader.h"

#include "tools/ding/text.h"

namespace quendrel::ding {
namespace {

/// Without the abbreviations that the list writes between slashes after a form, " /Abk./" and
/// " /h; ht/", which may hold blanks and semicolons of their own; each one taken out is added
/// to found.
std::string withoutabbreviations(std::string_view line,
                                 std::vector<Abbreviation>* found = nullptr) {
    std::string out;
    out.reserve(line.size());
    const std::size_t sides = line.find("::");
    std::size_t i = 0;
    while (i < line.size()) {
        // A slash group opens only at the start of the line or after a blank, so a slash inside a
        // word ("und/oder") stays as text.
        if (line[i] == '/' && (i == 0 || line[i - 1] == ' ')) {
            std::size_t close = line.find('/', i + 1);
            // The closing slash must end the line or be followed by a blank, ";", "|" or ":"; any
            // other slash is passed over, so "/TCP/IP/" closes at its last slash.
            while (close != std::string_view::npos && close + 1 < line.size() &&
                   std::string_view(" ;|:").find(line[close + 1]) == std::string_view::npos)
                close = line.find('/', close + 1);
            // A group with nothing between its slashes, or whose closing slash lies past the next
            // "|" or ":", is not cut; its opening slash is copied and scanning goes on.
            const std::size_t bar = line.find_first_of("|:", i + 1);
            if (close != std::string_view::npos && close > i + 1 &&
                (bar == std::string_view::npos || close < bar)) {
                if (found) {
                    // The synonym it follows: back to the last separator outside brackets.
                    std::size_t start = out.size();
                    // Walking backwards, a closing bracket opens a nesting level, so a ";" inside
                    // "(a; b)" does not end the synonym.
                    int depth = 0;
                    while (start > 0) {
                        const char c = out[start - 1];
                        if (c == ')' || c == ']' || c == '}' || c == '>')
                            ++depth;
                        else if ((c == '(' || c == '[' || c == '{' || c == '<') && depth > 0)
                            --depth;
                        else if (depth == 0 && (c == ';' || c == '|' || c == ':'))
                            break;
                        --start;
                    }
                    // The group counts as English only when it stands after "::".
                    const bool english = sides != std::string_view::npos && i > sides;
                    // "/h; ht/" gives two records, "h" and "ht", sharing one form; for
                    // "beziehungsweise /bzw./" that form is "beziehungsweise " with its trailing
                    // blank.
                    for (auto part : splitoutside(line.substr(i + 1, close - i - 1), ';'))
                        if (!trim(part).empty())
                            found->push_back(
                                {std::string(trim(part)), out.substr(start), english, 0});
                }
                // Both slashes and everything between them are skipped; the blank before the group
                // stays in out.
                i = close + 1;
                continue;
            }
        }
        out += line[i++];
    }
    return out;
}

}  // namespace

ListText readlist(std::string_view listtext) {
    ListText list;
    auto& lines = list.lines;
    auto& abbreviations = list.abbreviations;
    std::size_t pos = 0;
    while (pos < listtext.size()) {
        std::size_t end = listtext.find('\n', pos);
        if (end == std::string_view::npos) end = listtext.size();
        std::string_view raw = listtext.substr(pos, end - pos);
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        pos = end + 1;
        if (raw.empty() || raw[0] == '#' || raw.find("::") == std::string_view::npos) continue;
        // Records made for this line start at first; withoutabbreviations leaves their line at 0,
        // and it is set here to the index in lines, not in the raw text.
        const std::size_t first = abbreviations.size();
        lines.push_back(withoutabbreviations(asciipunctuation(raw), &abbreviations));
        for (std::size_t k = first; k < abbreviations.size(); ++k)
            abbreviations[k].line = lines.size() - 1;
    }
    return list;
}

// The returned columns are views into line, so the string behind line must outlive the Line.
std::optional<Line> splitline(std::string_view line) {
    const std::size_t sep = line.find("::");
    if (line.empty() || line[0] == '#' || sep == std::string_view::npos) return std::nullopt;
    Line l;
    l.german = splitoutside(line.substr(0, sep), '|');
    l.english = splitoutside(line.substr(sep + 2), '|');
    return l;
}

void countwords(std::string_view text, std::unordered_map<std::string, int>& counts,
                bool lowercase) {
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && !isletter(text[i])) ++i;
        std::size_t j = i;
        while (j < text.size() && isletter(text[j])) ++j;
        if (j > i) {
            if (lowercase)
                ++counts[lower(text.substr(i, j - i))];
            else
                ++counts[std::string(text.substr(i, j - i))];
        }
        i = j;
    }
}

}  // namespace quendrel::ding
