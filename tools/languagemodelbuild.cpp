/*
 * Turns dictd databases and roff manual pages into running text, counts words and adjacent word
 * pairs over stretches of that text, and writes the model file. dictdtext and rofftext only
 * produce text. NgramCounter::add tokenizes the text with languagemodeltokens, gives each new word
 * a dense id, and records one packed pair per word plus one at each stretch end. build turns the
 * counts into quantised bit costs, keeps the frequent words and the informative pairs, and places
 * each set in its own open-addressing table of 32-bit cells. Every add must come before build.
 */
#include "tools/languagemodelbuild.h"

#include <algorithm>
#include <cmath>

#include "engine/languagemodel.h"

namespace quendrel::lmbuild {

namespace {

bool startswith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Drops a definition's leading sense number and word-class mark: "n 1:", "adj 2:", "2:", "1.".
std::string_view withoutsensemark(std::string_view line) {
    // At most one word-class mark is removed, and each mark includes its space, so "adv" at the
    // start of "advice" is not a match. Example: "adj 2: big" loses "adj " and then "2:", which
    // leaves " big".
    static constexpr std::string_view classes[] = {"n ", "v ", "adj ", "adv ", "prep ", "conj "};
    for (std::string_view mark : classes) {
        if (startswith(line, mark)) {
            line.remove_prefix(mark.size());
            break;
        }
    }
    std::size_t digits = 0;
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
    // Digits are removed only when a ':' or '.' follows them, so a definition that opens with "3
    // feet" keeps its number.
    if (digits > 0 && digits < line.size() && (line[digits] == ':' || line[digits] == '.'))
        line.remove_prefix(digits + 1);
    return line;
}

void appendu32(std::string& out, std::uint32_t value) {
    // The least significant byte goes first on any host: 0x01020304 is written as 04 03 02 01.
    for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint32_t quantised(double bits) {
    // Each cost becomes a whole number of score steps that fits in one byte: values that round
    // above 255 become 255, and negative values become 0.
    const double scaled = std::round(bits * scoresperbit);
    return static_cast<std::uint32_t>(std::clamp(scaled, 0.0, 255.0));
}

constexpr double pairdiscount = 0.75;
// The step back of stupid backoff: an unseen pair has 0.4 of the second word's probability.
constexpr double pairbackoff = 0.4;
constexpr double minassociation = 1.0;

struct Keyed {
    std::uint64_t hash;
    std::uint32_t score;
};

// An open-addressing table of `entries` whose every key lies within maxprobes of its home cell,
// at most 60% full. The entries are placed in the order of their hashes, so the table depends
// only on the set of entries.
std::vector<std::uint32_t> hashtable(std::vector<Keyed> entries) {
    std::sort(entries.begin(), entries.end(),
              [](const Keyed& a, const Keyed& b) { return a.hash < b.hash; });
    std::size_t size = 1;
    while (static_cast<double>(size) * 0.6 < static_cast<double>(entries.size())) size *= 2;
    // If any key cannot be placed within maxprobes steps of its home cell, the whole table is
    // built again at twice the size. Because the entries are sorted, the result depends only on
    // the set of entries.
    for (;;) {
        std::vector<std::uint32_t> cells(size, 0);
        const std::size_t mask = size - 1;
        bool placed = true;
        for (const Keyed& e : entries) {
            // The home cell is taken from the low 32 bits of the hash. Masking works as a modulus
            // because size is a power of two, and probing wraps past the end.
            std::size_t index = static_cast<std::uint32_t>(e.hash) & mask;
            std::size_t probe = 0;
            while (cells[index] != 0 && probe < maxprobes) {
                index = (index + 1) & mask;
                ++probe;
            }
            if (probe >= maxprobes) {
                placed = false;
                break;
            }
            // The fingerprint is never 0, so a full cell is never taken for an empty one.
            cells[index] = languagemodelfingerprint(e.hash) << 8 | (e.score & 0xFF);
        }
        if (placed) return cells;
        size *= 2;
    }
}

}  // namespace

// Reads the database line by line. bracketdepth carries an open [ over the following lines of the
// same entry, so a note that spans several lines is skipped until its ] closes it.
std::string dictdtext(std::string_view database) {
    std::string out;
    out.reserve(database.size());
    int bracketdepth = 0;
    std::size_t from = 0;
    while (from < database.size()) {
        std::size_t end = database.find('\n', from);
        if (end == std::string_view::npos) end = database.size();
        std::string_view line = database.substr(from, end - from);
        from = end + 1;
        if (line.empty() || (line[0] != ' ' && line[0] != '\t')) {
            // A headword line, or the blank line between entries: a stretch ends.
            out += ".\n";
            // Resetting the depth here means an unclosed [ can hide at most the rest of its own
            // entry.
            bracketdepth = 0;
            continue;
        }
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        if (bracketdepth == 0) line = withoutsensemark(line);
        // Pronunciation state is reset on each line, so an unpaired backslash hides only the rest
        // of that line.
        bool pronunciation = false;
        for (char c : line) {
            if (c == '[') {
                ++bracketdepth;
                continue;
            }
            if (c == ']') {
                if (bracketdepth > 0) --bracketdepth;
                // Only the outermost ] writes the stop, so "[a [b] c]" produces a single ". ". A
                // stray ] with no open [ also writes one.
                if (bracketdepth == 0) out += ". ";
                continue;
            }
            if (bracketdepth > 0) continue;
            if (c == '\\') {
                pronunciation = !pronunciation;
                continue;
            }
            if (pronunciation) continue;
            if (c == '{' || c == '}') continue;
            out += c;
        }
        out += '\n';
    }
    return out;
}

std::string rofftext(std::string_view page) {
    std::string out;
    out.reserve(page.size());
    bool unfilled = false;
    // Appends a piece of text with its escapes taken out.
    auto text = [&](std::string_view piece) {
        for (std::size_t i = 0; i < piece.size(); ++i) {
            const char c = piece[i];
            if (c != '\\') {
                out += c;
                continue;
            }
            if (++i >= piece.size()) break;
            const char e = piece[i];
            switch (e) {
                case '-':
                    out += '-';
                    break;
                case 'e':
                    out += '\\';
                    break;
                case ' ':
                case '~':
                    out += ' ';
                    break;
                case '(':  // \(xx: a special character
                    // Skips the two-character name. For "\(em", i moves from '(' onto 'm', and the
                    // loop's ++i then steps past it. A single space replaces the whole character.
                    i += 2;
                    out += ' ';
                    break;
                case '[': {  // \[name]
                    const std::size_t close = piece.find(']', i);
                    i = close == std::string_view::npos ? piece.size() : close;
                    out += ' ';
                    break;
                }
                case 'f':  // \fB, \f(CW, \f[B]: a font change
                case '*':  // \*x, \*(xx: a string
                case 'n':  // \nx: a number register
                    // Skips a one-character name, a two-character name after '(' as in "\f(CW", or
                    // a bracketed name as in "\f[B]". None of these escapes add any text.
                    if (i + 1 < piece.size()) {
                        ++i;
                        if (piece[i] == '(') {
                            i += 2;
                        } else if (piece[i] == '[') {
                            const std::size_t close = piece.find(']', i);
                            i = close == std::string_view::npos ? piece.size() : close;
                        }
                    }
                    break;
                case 's':  // \s+1, \s0: a size change
                    while (i + 1 < piece.size() && (piece[i + 1] == '+' || piece[i + 1] == '-' ||
                                                    (piece[i + 1] >= '0' && piece[i + 1] <= '9')))
                        ++i;
                    break;
                case '"':  // a comment to the end of the line
                    i = piece.size();
                    break;
                default:  // \&, \c, \%, \| ...: nothing to read
                    break;
            }
        }
        out += '\n';
    };
    std::size_t from = 0;
    while (from < page.size()) {
        std::size_t end = page.find('\n', from);
        if (end == std::string_view::npos) end = page.size();
        std::string_view line = page.substr(from, end - from);
        from = end + 1;
        // The request name is the first word after the control character and any blanks, so ". B
        // bold" is read as B.
        if (!line.empty() && (line[0] == '.' || line[0] == '\'')) {
            std::string_view request = line.substr(1);
            while (!request.empty() && (request.front() == ' ' || request.front() == '\t'))
                request.remove_prefix(1);
            const std::size_t blank = request.find_first_of(" \t");
            const std::string_view name = request.substr(0, blank);
            const std::string_view args =
                blank == std::string_view::npos ? std::string_view() : request.substr(blank + 1);
            // Both checks run before the font test, so the .nf line itself is already treated as
            // unfilled and ends a stretch.
            if (name == "nf" || name == "EX") unfilled = true;
            if (name == "fi" || name == "EE") unfilled = false;
            static constexpr std::string_view fonts[] = {"B",  "I",  "BR", "BI", "IB", "IR",
                                                         "RB", "RI", "SM", "SB", "R"};
            if (!unfilled &&
                std::find(std::begin(fonts), std::end(fonts), name) != std::end(fonts)) {
                std::string words;
                for (char c : args)
                    if (c != '"') words += c;
                text(words);
            } else {
                // Comment lines (.\") end up here too, as do font macros inside an unfilled block.
                out += ".\n";  // any other request ends a stretch
            }
            continue;
        }
        if (!unfilled) text(line);
    }
    return out;
}

NgramCounter::NgramCounter() {
    start_ = id(stretchstart);
    end_ = id(stretchend);
    previous_ = start_;
}

std::uint32_t NgramCounter::id(std::string_view word) {
    // A new word gets the next free id, so ids are dense and words_ and counts_ can be indexed by
    // id. A word seen again keeps the id it already has.
    auto [it, inserted] =
        ids_.try_emplace(std::string(word), static_cast<std::uint32_t>(words_.size()));
    if (inserted) {
        words_.emplace_back(word);
        counts_.push_back(0);
    }
    return it->second;
}

void NgramCounter::endstretch() {
    // A stretch with no words records nothing, so two stretch ends in a row add no (start, end)
    // pair.
    if (!open_) return;
    pairs_.push_back(static_cast<std::uint64_t>(previous_) << 32 | end_);
    // The end marker counts toward total_ like a word, while start_ is counted only in counts_. A
    // stretch of n words therefore adds n + 1 to total_.
    ++counts_[end_];
    ++total_;
    open_ = false;
    previous_ = start_;
}

void NgramCounter::add(std::string_view text) {
    languagemodeltokens(
        text,
        [&](std::string_view word) {
            const std::uint32_t current = id(word);
            if (!open_) {
                ++counts_[start_];
                open_ = true;
            }
            pairs_.push_back(static_cast<std::uint64_t>(previous_) << 32 | current);
            ++counts_[current];
            ++total_;
            previous_ = current;
        },
        [&] { endstretch(); });
    // This closing call keeps a stretch from running on into the next add call. Example: add("a
    // b") records (start,a), (a,b) and (b,end), counts a, b, start and end once each, and raises
    // total_ by 3.
    endstretch();
}

std::string NgramCounter::build(std::uint32_t minword, std::uint32_t minpair) const {
    const double total = std::max<double>(1.0, static_cast<double>(total_));
    std::vector<std::uint64_t> hashes(words_.size());
    std::vector<Keyed> unigrams;
    for (std::size_t i = 0; i < words_.size(); ++i) {
        hashes[i] = languagemodelhash(words_[i]);
        // The two markers are always kept. A count of 0 is read as 1 so that log2 stays finite.
        // Example: a word seen 4 times out of 1024 costs -log2(4/1024) = 8 bits before quantising.
        if (counts_[i] >= minword || i == start_ || i == end_)
            unigrams.push_back(
                {hashes[i], quantised(-std::log2(
                                static_cast<double>(counts_[i] == 0 ? 1 : counts_[i]) / total))});
    }

    std::vector<std::uint64_t> sorted = pairs_;
    // Sorting puts equal packed pairs next to each other, so each run of equal values is one
    // distinct pair and the run's length is its count.
    std::sort(sorted.begin(), sorted.end());
    std::vector<Keyed> bigrams;
    for (std::size_t i = 0; i < sorted.size();) {
        std::size_t j = i;
        while (j < sorted.size() && sorted[j] == sorted[i]) ++j;
        const std::uint64_t count = j - i;
        if (count >= minpair) {
            const auto first = static_cast<std::uint32_t>(sorted[i] >> 32);
            const auto second = static_cast<std::uint32_t>(sorted[i] & 0xFFFFFFFFu);
            // Less a fixed discount, so that a pair seen twice after a rare word does not count
            // as certain.
            const double probability =
                (static_cast<double>(count) - pairdiscount) /
                static_cast<double>(std::max<std::uint64_t>(1, counts_[first]));
            // A pair that the step back to the second word's own probability would score
            // within a bit says nothing that the model does not say without it.
            const double bits = -std::log2(probability);
            // Example: a count of 2 after a first word seen twice gives (2 - 0.75) / 2 = 0.625,
            // about 0.68 bits. If the second word has 64 of 1024 counts, backing off costs 1.32 +
            // 4 = 5.32 bits. The two are 4.64 bits apart, so the pair is kept; pairs within 1 bit
            // either way are dropped.
            const double backedoff =
                -std::log2(pairbackoff) -
                std::log2(static_cast<double>(std::max<std::uint64_t>(1, counts_[second])) / total);
            if (std::abs(bits - backedoff) >= minassociation)
                bigrams.push_back(
                    {languagemodelpairhash(hashes[first], hashes[second]), quantised(bits)});
        }
        i = j;
    }

    const std::vector<std::uint32_t> unigramcells = hashtable(std::move(unigrams));
    const std::vector<std::uint32_t> bigramcells = hashtable(std::move(bigrams));
    // The file holds the magic, the two table sizes in cells, the unseen-word cost, the backoff
    // cost, and then every unigram cell and every bigram cell, each as a little-endian 32-bit
    // value.
    std::string out(languagemodelmagic);
    appendu32(out, static_cast<std::uint32_t>(unigramcells.size()));
    appendu32(out, static_cast<std::uint32_t>(bigramcells.size()));
    // An unseen word: half of a word seen once. An unseen pair: the step back of stupid backoff
    // (0.4 of the second word's own probability).
    appendu32(out, static_cast<std::uint32_t>(std::round(std::log2(2.0 * total) * scoresperbit)));
    appendu32(out, static_cast<std::uint32_t>(std::round(-std::log2(pairbackoff) * scoresperbit)));
    out.reserve(out.size() + 4 * (unigramcells.size() + bigramcells.size()));
    for (std::uint32_t cell : unigramcells) appendu32(out, cell);
    for (std::uint32_t cell : bigramcells) appendu32(out, cell);
    return out;
}

}  // namespace quendrel::lmbuild
