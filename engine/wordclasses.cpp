#include "engine/wordclasses.h"

#include <optional>
#include <unordered_map>

#include "dictionary/tables.h"
#include "platform/files.h"

namespace quendrel {

namespace {

constexpr std::string_view letters = "FIPSZCH";

struct Table {
    std::string text;  // the file; the keys point into it
    std::unordered_map<std::string_view, std::uint8_t> classes;
    std::optional<std::string> directory;  // where it was read from; none: not read yet
    bool given = false;                    // set by setwordclasses: never read from a file

    void parse(std::string bytes) {
        text = std::move(bytes);
        classes.clear();
        classes.reserve(text.size() / 12);
        std::size_t pos = 0;
        while (pos < text.size()) {
            std::size_t end = text.find('\n', pos);
            if (end == std::string::npos) end = text.size();
            std::string_view line(text.data() + pos, end - pos);
            pos = end + 1;
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            const std::size_t tab = line.find('\t');
            if (tab == std::string_view::npos || tab == 0) continue;
            const std::uint8_t bits = parsewordclassletters(line.substr(tab + 1));
            if (bits != 0) classes[line.substr(0, tab)] |= bits;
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
    const auto it = table.classes.find(form);
    return it == table.classes.end() ? 0 : it->second;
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
