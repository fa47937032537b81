// The import as a pipeline of passes, each with one job; the passes share an Import.
#include "tools/ding/import.h"

#include <algorithm>
#include <utility>

#include "dictionary/tables.h"
#include "engine/wordclasses.h"
#include "platform/cp1252.h"

#include "tools/ding/collector.h"
#include "tools/ding/derive.h"
#include "tools/ding/forms.h"
#include "tools/ding/listreader.h"
#include "tools/ding/rank.h"
#include "tools/ding/text.h"

namespace quendrel::ding {

namespace {

/// The lines of a text without their line ends and blanks.
template <typename Add>
void eachline(std::string_view text, Add add) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = trim(text.substr(pos, end - pos));
        if (!line.empty() && line.back() == '\r') line = trim(line.substr(0, line.size() - 1));
        pos = end + 1;
        if (!line.empty()) add(line);
    }
}

}  // namespace

void addrankedwords(std::unordered_map<std::string, int>& ranks, std::string_view text) {
    int rank = 0;
    eachline(text, [&](std::string_view line) {
        ++rank;
        auto [it, inserted] = ranks.try_emplace(std::string(line), rank);
        if (!inserted) it->second = std::min(it->second, rank);
    });
}

void addwords(std::unordered_set<std::string>& words, std::string_view text) {
    eachline(text, [&](std::string_view line) {
        const std::string_view word = line.substr(0, line.find('/'));
        // A Hunspell dictionary begins with its count of words; its comments begin with a tab.
        if (word.empty() || (word[0] >= '0' && word[0] <= '9') || word[0] == '#') return;
        words.emplace(word);
    });
}

std::vector<wordrectype> importding(std::string_view listtext, ImportReport& report,
                                    const WordLists& lists, WordClassTable* classes) {
    Import im;
    im.lists = &lists;
    // Reading: the entry lines, and how often each word occurs in either language.
    im.list = readlist(listtext);
    const auto& lines = im.list.lines;
    report.lines = lines.size();
    Collector& col = im.col;
    col.germancount.reserve(1 << 20);
    col.englishcount.reserve(1 << 18);
    col.heads.reserve(1 << 20);
    for (const auto& line : lines) {
        const std::size_t sep = line.find("::");
        countwords(std::string_view(line).substr(0, sep), col.germancount, false);
        countwords(std::string_view(line).substr(sep + 2), col.englishcount, true);
    }

    // Forms: every German form of a line with the English of its column; and the forms that
    // its word class derives from them, resolved once every line has given its English.
    im.lineprios.assign(lines.size(), 1.0);
    im.computinglines.assign(lines.size(), false);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto parsed = parseline(lines[i], i);
        if (!parsed) continue;
        im.lineprios[i] = parsed->lineprio;
        im.computinglines[i] = parsed->computing;
        collectforms(*parsed, im);
        keepcolumns(*parsed, im);
        deriveverbforms(*parsed, im);
        deriveadjectiveforms(*parsed, im);
        derivenounforms(*parsed, im);
    }
    resolve(im, col.derivations);
    deriveconjugations(im);
    deriveabbreviations(im);
    deriveoldspellings(im);
    derivecaseforms(im);
    passenglishwords(im);

    // Ranking: each headword's meanings and value, the forms the look-up reaches anyway left
    // out, the most valuable first.
    auto ranked = rankheads(im, report);
    dropreached(ranked, report);
    if (classes != nullptr) *classes = std::move(im.classes);
    return inorder(std::move(ranked));
}

std::string formatwordclasses(const WordClassTable& classes) {
    std::vector<std::pair<std::string, std::uint8_t>> lines;
    lines.reserve(classes.size());
    for (const auto& [form, bits] : classes) {
        if (bits == 0) continue;
        const std::optional<std::string> cp = strictcp1252(form);
        if (!cp || cp->empty()) continue;
        lines.emplace_back(*cp, bits);
    }
    std::sort(lines.begin(), lines.end(),
              [](const auto& a, const auto& b) { return comparebytes(a.first, b.first) < 0; });
    std::string out;
    for (const auto& [form, bits] : lines) {
        out += form;
        out += '\t';
        out += wordclassletters(bits);
        out += '\n';
    }
    return out;
}

}  // namespace quendrel::ding
