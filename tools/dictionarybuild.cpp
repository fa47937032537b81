/*
 * Turns a plain list of "German : meaning" lines into the sorted entries of a words file, with a
 * report of what was changed or left out. parseplainlist splits the text into numbered lines and
 * drops those lacking a colon, a German part or a meaning. buildentries then normalises characters
 * and drops what cannot be stored, merges lines that share a German part, shortens or drops
 * entries over the length limit and cuts the set to capacity. splitmeaning and joinmeaning convert
 * between the "first (alt, alt)" form and its parts; formatplainlist and describe render the
 * entries and the report.
 */
#include "tools/dictionarybuild.h"

#include <algorithm>
#include <numeric>

#include "dictionary/dictionarytext.h"
#include "dictionary/wordsfile.h"
#include "platform/bytetext.h"
#include "platform/cp1252.h"

namespace quendrel::dictbuild {
namespace {

// Bytes of an entry as the limit counts them: "Haus" and "house" give 4 + 1 + 5 = 10.
std::size_t entrysize(const std::string& german, const std::string& meaning) {
    return german.size() + 1 + meaning.size();  // the colon between them
}

/// A merged-in meaning goes inside the parentheses: it must not open or close any itself.
std::string withoutbrackets(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != '(' && c != ')') out += c;
    // Trimmed after the removal, so " (home) " becomes "home".
    return std::string(trimblanks(out));
}

// Skips empty text, and any alternate equal in ASCII case to the first meaning or to one already
// listed. Merging "house (home)" with "House (building)" therefore adds only "building".
void addalternate(MeaningParts& parts, std::string_view text) {
    std::string alt = withoutbrackets(text);
    if (alt.empty() || sameasciiignoringcase(alt, parts.first)) return;
    for (const auto& existing : parts.alternates)
        if (sameasciiignoringcase(existing, alt)) return;
    parts.alternates.push_back(std::move(alt));
}

// The group's first line supplies the leading meaning. Every later line's first meaning and
// alternates become alternates in order, deduplicated by addalternate.
std::string mergemeanings(const std::vector<const PlainLine*>& group) {
    MeaningParts merged = splitmeaning(group.front()->meaning);
    for (std::size_t i = 1; i < group.size(); ++i) {
        MeaningParts more = splitmeaning(group[i]->meaning);
        addalternate(merged, more.first);
        for (const auto& alt : more.alternates) addalternate(merged, alt);
    }
    return joinmeaning(merged);
}

// An entry plus what the capacity cut needs: its place in the list and whether its German part
// holds a blank.
struct Candidate {
    wordrectype entry;
    std::size_t order = 0;  // position of the group's first line in the list
    bool multiword = false;
};

}  // namespace

// Replaces the listed punctuation bytes with ASCII ones, the ellipsis growing to three dots, then
// trims blanks. It reports a change even when only the trimming changed the text.
bool normalisetext(std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (static_cast<unsigned char>(c)) {
            case 0x82:
            case 0x8B:
            case 0x91:
            case 0x92:
            case 0x9B:  // single quotes
                out += '\'';
                break;
            case 0x84:
            case 0x93:
            case 0x94:
            case 0xAB:
            case 0xBB:  // double quotes
                out += '"';
                break;
            case 0x96:
            case 0x97:  // en and em dash
                out += '-';
                break;
            case 0x85:  // ellipsis
                out += "...";
                break;
            case 0x09:
            case 0xA0:  // tab, no-break blank
                out += ' ';
                break;
            default:
                out += c;
        }
    }
    std::string trimmed(trimblanks(out));
    const bool changed = trimmed != text;
    text = std::move(trimmed);
    return changed;
}

// A meaning is split only when it ends in ")" whose "(" follows a blank, with text before it and
// no further brackets inside; anything else becomes a first meaning with no alternates. For "house
// (home, building)", open is 6, first is "house", and inner "home, building" splits at ", " into
// two alternates.
MeaningParts splitmeaning(std::string_view meaning) {
    MeaningParts parts;
    const std::size_t open = meaning.rfind('(');
    if (meaning.size() > 2 && meaning.back() == ')' && open != std::string_view::npos && open > 1 &&
        meaning[open - 1] == ' ') {
        const std::string_view inner = meaning.substr(open + 1, meaning.size() - open - 2);
        const std::string_view first = trimblanks(meaning.substr(0, open));
        if (!first.empty() && inner.find_first_of("()") == std::string_view::npos) {
            parts.first = std::string(first);
            std::size_t start = 0;
            // Setting start past the end after the last piece stops the loop, and empty pieces,
            // such as the middle one of "a, , b", are skipped.
            while (start <= inner.size()) {
                std::size_t comma = inner.find(", ", start);
                if (comma == std::string_view::npos) comma = inner.size();
                const std::string_view alt = trimblanks(inner.substr(start, comma - start));
                if (!alt.empty()) parts.alternates.emplace_back(alt);
                start = comma + 2;
            }
            return parts;
        }
    }
    parts.first = std::string(trimblanks(meaning));
    return parts;
}

// Rebuilds the form splitmeaning reads: the first meaning, then " (", the alternates joined by ",
// ", and ")". With no alternates it gives the first meaning alone.
std::string joinmeaning(const MeaningParts& parts) {
    std::string out = parts.first;
    if (parts.alternates.empty()) return out;
    out += " (";
    for (std::size_t i = 0; i < parts.alternates.size(); ++i) {
        if (i > 0) out += ", ";
        out += parts.alternates[i];
    }
    out += ')';
    return out;
}

// CR LF, CR alone and LF alone all end a line. number counts every line, blank ones too, so
// dropped-line numbers match the file, while report.lines counts only non-blank lines. The German
// part ends at the first colon, so any later colon stays in the meaning.
std::vector<PlainLine> parseplainlist(std::string_view text, BuildReport& report) {
    std::vector<PlainLine> lines;
    std::size_t number = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view raw = text.substr(pos, end - pos);
        ++number;
        pos = end;
        if (pos < text.size() && text[pos] == '\r') {
            ++pos;
            if (pos < text.size() && text[pos] == '\n') ++pos;
        } else if (pos < text.size()) {
            ++pos;  // a line feed alone
        }
        const std::string_view line = trimblanks(raw);
        if (line.empty()) continue;
        ++report.lines;
        const std::size_t colon = line.find(':');
        const std::string_view german =
            colon == std::string_view::npos ? line : trimblanks(line.substr(0, colon));
        const std::string_view meaning = colon == std::string_view::npos
                                             ? std::string_view{}
                                             : trimblanks(line.substr(colon + 1));
        if (colon == std::string_view::npos) {
            report.dropped.push_back({number, std::string(line), "no colon"});
        } else if (german.empty()) {
            report.dropped.push_back({number, std::string(line), "no German part"});
        } else if (meaning.empty()) {
            report.dropped.push_back({number, std::string(line), "no meaning"});
        } else {
            lines.push_back({std::string(german), std::string(meaning), number, std::string(line)});
        }
    }
    return lines;
}

std::vector<wordrectype> buildentries(std::vector<PlainLine> lines, BuildReport& report,
                                      std::size_t capacity) {
    // Characters first: a line that cannot be stored is dropped here, before it takes part in a
    // merge.
    std::vector<PlainLine> valid;
    valid.reserve(lines.size());
    for (auto& line : lines) {
        bool changed = normalisetext(line.german);
        changed = normalisetext(line.meaning) || changed;
        std::string_view problem = germanpartproblem(line.german);
        if (problem.empty()) problem = meaningproblem(line.meaning);
        if (!problem.empty()) {
            report.dropped.push_back({line.line, line.text, std::string(problem)});
            continue;
        }
        if (changed) ++report.normalised;
        valid.push_back(std::move(line));
    }

    // Doubled German parts: a stable sort keeps the lines of one German part in list order.
    std::vector<std::size_t> order(valid.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return comparebytes(valid[a].german, valid[b].german) < 0;
    });
    std::vector<Candidate> candidates;
    candidates.reserve(valid.size());
    for (std::size_t i = 0; i < order.size();) {
        std::vector<const PlainLine*> group{&valid[order[i]]};
        std::size_t j = i + 1;
        // A group is a run of sorted lines with byte-equal German parts. Its earliest line gives
        // the leading meaning and the position.
        while (j < order.size() && valid[order[j]].german == group.front()->german)
            group.push_back(&valid[order[j++]]);
        Candidate c;
        c.entry.german = group.front()->german;
        c.entry.meaning = group.size() == 1 ? group.front()->meaning : mergemeanings(group);
        c.order = order[i];  // the stable sort put the earliest line first
        c.multiword = c.entry.german.find(' ') != std::string::npos;
        // Each line beyond the first in a group counts as merged, so a group of three adds two.
        report.merged += group.size() - 1;

        // An entry that is too long loses alternates from the end, one at a time, until it fits.
        // If the bare first meaning is still too long, the group is dropped and reported under its
        // first line.
        if (entrysize(c.entry.german, c.entry.meaning) > maxentrylength) {
            MeaningParts parts = splitmeaning(c.entry.meaning);
            while (!parts.alternates.empty() &&
                   entrysize(c.entry.german, joinmeaning(parts)) > maxentrylength)
                parts.alternates.pop_back();
            std::string shorter = joinmeaning(parts);
            if (entrysize(c.entry.german, shorter) > maxentrylength) {
                const PlainLine& first = *group.front();
                report.dropped.push_back({first.line, first.text, "longer than 255 bytes"});
                i = j;
                continue;
            }
            c.entry.meaning = std::move(shorter);
            ++report.shortened;
        }
        candidates.push_back(std::move(c));
        i = j;
    }

    // The kept set is chosen by a stable sort: single words first, list order within each. It is
    // then put back in byte order of the German part, which the grouping already gave when nothing
    // is cut.
    if (candidates.size() > capacity) {
        // Single words before multi-word forms; within each, the list's own order.
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const Candidate& a, const Candidate& b) {
                             if (a.multiword != b.multiword) return !a.multiword;
                             return a.order < b.order;
                         });
        report.overcapacity = candidates.size() - capacity;
        // Up to ten of the cut German parts are kept as examples for the report.
        for (std::size_t k = capacity;
             k < candidates.size() && report.overcapacityexamples.size() < 10; ++k)
            report.overcapacityexamples.push_back(candidates[k].entry.german);
        candidates.resize(capacity);
        std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
            return comparebytes(a.entry.german, b.entry.german) < 0;
        });
    }

    std::vector<wordrectype> entries;
    entries.reserve(candidates.size());
    for (auto& c : candidates) entries.push_back(std::move(c.entry));
    return entries;
}

// Each entry becomes one line ending in CR LF, in the form parseplainlist reads back.
std::string formatplainlist(const std::vector<wordrectype>& entries) {
    std::string out;
    for (const auto& e : entries) {
        out += e.german;
        out += " : ";
        out += e.meaning;
        out += "\r\n";
    }
    return out;
}

// The report's lines in UTF-8: one for each dropped line, one for the capacity cut with its
// examples, then a summary of the counts.
std::string describe(const BuildReport& report) {
    std::string out;
    for (const auto& d : report.dropped)
        out += "dropped line " + std::to_string(d.line) + " (" + d.reason +
               "): " + cp1252toutf8(d.text) + '\n';
    if (report.overcapacity > 0) {
        out +=
            "dropped " + std::to_string(report.overcapacity) +
            " entries beyond 230,000 (multi-word forms and the list's last lines first), such as:";
        for (const auto& g : report.overcapacityexamples) out += " \"" + cp1252toutf8(g) + '"';
        out += '\n';
    }
    out += std::to_string(report.lines) + " lines read, " + std::to_string(report.dropped.size()) +
           " dropped, " + std::to_string(report.merged) + " merged into an earlier line, " +
           std::to_string(report.normalised) + " with quotes, dashes or blanks normalised, " +
           std::to_string(report.shortened) + " shortened to 255 bytes\n";
    return out;
}

}  // namespace quendrel::dictbuild
