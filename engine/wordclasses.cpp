#include "engine/wordclasses.h"

#include <cstring>
#include <optional>
#include <vector>

#include "dictionary/tables.h"
#include "engine/wordindex.h"
#include "platform/files.h"

namespace quendrel {

namespace {

constexpr std::string_view letters = "FIPSZCH";

// The first eight bytes of a form, which decide most comparisons without its text.
std::uint64_t prefixof(std::string_view text) {
    std::uint64_t p = 0;
    std::memcpy(&p, text.data(), std::min<std::size_t>(text.size(), 8));
    return p;
}

// Open addressing over the file's text: the transfer step asks for every word of a sentence, so a
// look-up is one probe into a flat array.
struct Cell {
    std::uint64_t prefix = 0;
    std::uint32_t offset = 0;  // of the form in the text
    std::uint16_t length = 0;  // 0: an empty cell
    std::uint8_t bits = 0;
};

struct Table {
    std::string text;  // the file
    std::vector<Cell> cells;
    std::uint64_t mask = 0;
    // Two bits per form in a Mbit (128 KB, about 1 % false hits for the list's 60,000 forms),
    // which stays in the cache: most words of a text are no verb form, and this answers for them
    // without touching the cells.
    static constexpr std::size_t filterwords = (1u << 20) / 64;
    std::vector<std::uint64_t> filter = std::vector<std::uint64_t>(filterwords);

    static std::uint32_t bit1(std::uint64_t h) {
        return static_cast<std::uint32_t>(h >> 44) & 0xFFFFF;
    }
    static std::uint32_t bit2(std::uint64_t h) {
        return static_cast<std::uint32_t>(h >> 24) & 0xFFFFF;
    }
    bool maybe(std::uint64_t h) const {
        return (filter[bit1(h) >> 6] >> (bit1(h) & 63) & 1) &&
               (filter[bit2(h) >> 6] >> (bit2(h) & 63) & 1);
    }
    std::optional<std::string> directory;  // where it was read from; none: not read yet
    bool given = false;                    // set by setwordclasses: never read from a file

    Cell* find(std::string_view form) { return find(form, formhash(form)); }
    Cell* find(std::string_view form, std::uint64_t h) {
        if (cells.empty() || form.empty() || form.size() > 0xFFFF) return nullptr;
        const std::uint64_t prefix = prefixof(form);
        for (std::uint64_t i = h & mask;; i = (i + 1) & mask) {
            Cell& cell = cells[i];
            if (cell.length == 0) return &cell;
            if (cell.prefix == prefix && cell.length == form.size() &&
                (form.size() <= 8 ||
                 std::memcmp(text.data() + cell.offset + 8, form.data() + 8, form.size() - 8) == 0))
                return &cell;
        }
    }

    void parse(std::string bytes) {
        text = std::move(bytes);
        std::size_t lines = 0;
        for (char c : text) lines += c == '\n';
        std::size_t size = 1024;
        while (size < (lines + 1) * 2) size *= 2;
        cells.assign(size, Cell{});
        mask = size - 1;
        filter.assign(filterwords, 0);
        std::size_t pos = 0;
        while (pos < text.size()) {
            std::size_t end = text.find('\n', pos);
            if (end == std::string::npos) end = text.size();
            std::string_view line(text.data() + pos, end - pos);
            const std::size_t start = pos;
            pos = end + 1;
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            const std::size_t tab = line.find('\t');
            if (tab == std::string_view::npos || tab == 0 || tab > 0xFFFF) continue;
            const std::uint8_t bits = parsewordclassletters(line.substr(tab + 1));
            if (bits == 0) continue;
            const std::string_view form = line.substr(0, tab);
            const std::uint64_t h = formhash(form);
            filter[bit1(h) >> 6] |= std::uint64_t{1} << (bit1(h) & 63);
            filter[bit2(h) >> 6] |= std::uint64_t{1} << (bit2(h) & 63);
            Cell* cell = find(form, h);
            if (cell->length == 0) {
                cell->prefix = prefixof(form);
                cell->offset = static_cast<std::uint32_t>(start);
                cell->length = static_cast<std::uint16_t>(form.size());
            }
            cell->bits = static_cast<std::uint8_t>(cell->bits | bits);
        }
    }
};

Table table;

}  // namespace

std::uint8_t wordclassesof(std::string_view form) {
    if (!table.given) {
        const std::string& directory = datadirectory();
        if (table.directory != directory) {
            table.parse(readwholefile(makefullname(directory, wordclassesfilename))
                            .value_or(std::string()));
            table.directory = directory;
        }
    }
    const std::uint64_t h = formhash(form);
    if (!table.maybe(h)) return 0;
    const Cell* cell = table.find(form, h);
    return cell == nullptr ? 0 : cell->bits;
}

void setwordclasses(std::string_view text) {
    table.parse(std::string(text));
    table.given = true;
}

void resetwordclasses() {
    table = Table{};
}

std::string wordclassletters(std::uint8_t classes) {
    std::string out;
    for (std::size_t i = 0; i < letters.size(); ++i)
        if (classes & (1u << i)) out += letters[i];
    return out;
}

std::uint8_t parsewordclassletters(std::string_view text) {
    std::uint8_t bits = 0;
    for (char c : text)
        if (const std::size_t i = letters.find(c); i != std::string_view::npos)
            bits = static_cast<std::uint8_t>(bits | (1u << i));
    return bits;
}

}  // namespace quendrel
