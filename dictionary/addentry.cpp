#include "dictionary/addentry.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "dictionary/tables.h"
#include "dictionary/userfiles.h"
#include "settings/settings.h"

namespace quendrel {
namespace {

constexpr std::size_t maxgermanlength = 40;
constexpr std::size_t maxmeaninglength = 150;

std::string inquotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::string overwriteprompt(std::string_view german, std::string_view meaning) {
    return "This entry already exists in the database.\r" + std::string(german) + " : " +
           std::string(meaning) + "\rDo you want to overwrite this entry?";
}

// A one-line box holds no line break, and byte 26 would end newwords.txt for its reader.
std::string_view oneline(std::string_view text) {
    return text.substr(0, std::min(text.find_first_of("\r\n\x1a"), text.size()));
}

// Appends one line to newwords.txt, creating it when missing. A failed append is cut off again,
// so that no half line is left for the next start to read as an entry.
bool appendline(const std::string& line) {
    const std::string path = makefullname(store.programdir, newwordsfilename);
    std::error_code ec;
    const bool existed = std::filesystem::exists(path, ec);
    const std::uintmax_t oldsize = existed ? std::filesystem::file_size(path, ec) : 0;
    if (ec) return false;
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (file == nullptr) return false;
    const std::string bytes = line + "\r\n";
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = std::fclose(file) == 0 && ok;
    if (!ok) {
        if (existed)
            std::filesystem::resize_file(path, oldsize, ec);
        else
            std::filesystem::remove(path, ec);
    }
    return ok;
}

AddOutcome changed(std::optional<std::string> label) {
    AddOutcome outcome;
    outcome.addedlabel = std::move(label);
    outcome.click = settings.Sounds;
    outcome.retranslate = true;
    return outcome;
}

AddOutcome addword(std::string_view text, std::size_t colon, Messages& messages) {
    const std::string german(trimright(text.substr(0, colon)));
    // The look-up comes before the length checks, as the prompt needs what it found.
    const int slot = binposition(german);
    if (german.size() > maxgermanlength) {
        messages.showmessage("The word is too long, shorten it.");
        return {};
    }
    const std::string_view meaning = trimleft(text.substr(colon + 1));
    if (meaning.size() > maxmeaninglength) {
        messages.showmessage("The translation part is too long, shorten it.");
        return {};
    }
    if (slot > 0 && !messages.askyesno(overwriteprompt(getgerman(slot), getmeaning(slot))))
        return {};
    placenewword(german, meaning);
    store.newwordschanged = true;
    return changed(inquotes(german) + " successfully added");
}

AddOutcome addphrase(std::string_view text, std::size_t colon, Messages& messages) {
    const std::string_view german = trimright(text.substr(0, colon));
    if (german.size() > maxgermanlength) {
        messages.showmessage("The phrase part is too long, shorten it.");
        return {};
    }
    const std::string_view meaning = trimleft(text.substr(colon + 1));
    if (meaning.size() > maxmeaninglength) {
        messages.showmessage("The translation part is too long, shorten it.");
        return {};
    }
    const phraserectype record{std::string(german), phrasefield(meaning)};
    const PhrasePlace place = findphraseplace(record.german);
    if (place.existing > 0) {
        phraserectype& existing = store.phrasetable[static_cast<std::size_t>(place.existing)];
        if (!messages.askyesno(overwriteprompt(existing.german, existing.meaning))) return {};
        existing = record;
    } else if (store.phrasecount >= phrasecapacity) {
        messages.showmessage("You have reached the maximum number of phrases");
        return {};
    } else {
        placephrase(place.place, record);
    }
    store.phraseschanged = true;
    // The phrase reaches newwords.txt at once; the tables are saved later.
    if (!appendline(record.german + " : " + record.meaning)) return changed(std::nullopt);
    return changed(inquotes(record.german) + " successfully added");
}

}  // namespace

AddOutcome addentry(std::string_view edit1text, Messages& messages) {
    if (store.newwordcount >= newwordcapacity) {
        AddOutcome outcome;
        outcome.capacityreached = true;
        return outcome;
    }
    const std::string_view line = oneline(edit1text);
    if (line.empty()) {
        messages.showmessage("No definition to add.");
        return {};
    }
    const std::string_view text = trimcontrols(line);
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        messages.showmessage(
            "The translation does not include a colon \":\"\r"
            "inbetween the German and the English meaning.");
        return {};
    }
    // A blank at least three places left of the colon makes it an expression of several words;
    // "ab c: x" is still a word.
    const std::size_t blank = text.find(' ');
    if (blank != std::string_view::npos && blank + 2 < colon)
        return addphrase(text, colon, messages);
    return addword(text, colon, messages);
}

std::vector<std::string> capacitynoticelines(std::string_view count) {
    return {"You have now added " + std::string(count) + " words",
            "or modifications to the database.",
            "Due to memory restrictions you cannot",
            "add any more.",
            "",
            "You need to send me a copy of your",
            "NEWWORDS.TXT file so I can add your",
            "new words and modifications to the main",
            "translation database."};
}

EditText insertatcaret(std::string_view text, std::size_t caret, char ch) {
    caret = std::min(caret, text.size());
    EditText result;
    result.text.reserve(text.size() + 1);
    result.text.append(text.substr(0, caret));
    result.text += ch;
    result.text.append(text.substr(caret));
    result.caret = caret + 1;
    return result;
}

}  // namespace quendrel
