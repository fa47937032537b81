// The import as a pipeline of passes, each with one job; the passes share an Import.
#include "tools/ding/import.h"

#include "tools/ding/collector.h"
#include "tools/ding/derive.h"
#include "tools/ding/forms.h"
#include "tools/ding/listreader.h"
#include "tools/ding/rank.h"

namespace quendrel::ding {

std::vector<wordrectype> importding(std::string_view listtext, ImportReport& report) {
    Import im;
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
        deriveverbforms(*parsed, im);
        deriveadjectiveforms(*parsed, im);
        derivenounforms(*parsed, im);
    }
    resolve(im, col.derivations);
    deriveconjugations(im);
    deriveabbreviations(im);
    derivecaseforms(im);
    passenglishwords(im);

    // Ranking: each headword's meanings and value, the forms the look-up reaches anyway left
    // out, the most valuable first.
    auto ranked = rankheads(im, report);
    dropreached(ranked, report);
    return inorder(std::move(ranked));
}

}  // namespace quendrel::ding
