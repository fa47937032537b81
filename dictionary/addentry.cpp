#include "dictionary/addentry.h"

#include <algorithm>
#include <filesystem>

#include "dictionary/tables.h"
#include "dictionary/userfiles.h"
#include "platform/bytetext.h"
#include "platform/cp1252.h"
#include "platform/fileplaces.h"
#include "platform/files.h"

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

// Characters, as the user counts them: a character outside CP1252, which the text holds as an
// escape of several bytes, is one.
std::size_t characters(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++i, ++n) {
        if (text[i] != foreignmark) continue;
        if (const std::optional<Escape> escape = readescape(text, i)) i = escape->close;
    }
    return n;
}

// A one-line box holds no line break, and byte 26 would end newwords.txt for its reader.
std::string_view oneline(std::string_view text) {
    return text.substr(0, std::min(text.find_first_of("\r\n\x1a"), text.size()));
}

// The entry a "German : meaning" line holds, as the reader takes it.
wordrectype lineentry(std::string_view line) {
    const std::size_t colon = line.find(':');
    return {std::string(trimright(line.substr(0, colon))),
            std::string(trimleft(line.substr(colon + 1)))};
}

// Appends one line to newwords.txt, creating it when missing. A failed append is cut off again,
// so that no half line is left for the next start to read as an entry.
std::optional<AppendedLine> appendline(const std::string& line) {
    makeuserdirectory(store.programdir);
    const UserFilesLock lock(UserFilesLock::Mode::Exclusive);
    if (lock.busy()) return std::nullopt;
    const std::string path = makefullname(store.programdir, newwordsfilename);
    std::error_code ec;
    AppendedLine appended{line + "\r\n", !std::filesystem::exists(path, ec)};
    if (ec || !appendtofile(path, appended.bytes)) return std::nullopt;
    // The line is this process's own: a later save does not take it for another's.
    if (store.newwordsbase) store.newwordsbase->push_back(lineentry(line));
    return appended;
}

AddOutcome changed(std::optional<std::string> label) {
    AddOutcome outcome;
    outcome.addedlabel = std::move(label);
    outcome.retranslate = true;
    return outcome;
}

AddOutcome addword(std::string_view text, std::size_t colon, Messages& messages) {
    const std::string german(trimright(text.substr(0, colon)));
    // The look-up comes before the length checks, as the prompt needs what it found.
    const int slot = binposition(german);
    if (characters(german) > maxgermanlength) {
        messages.showmessage("The word is too long, shorten it.");
        return {};
    }
    const std::string_view meaning = trimleft(text.substr(colon + 1));
    if (characters(meaning) > maxmeaninglength) {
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
    if (characters(german) > maxgermanlength) {
        messages.showmessage("The phrase part is too long, shorten it.");
        return {};
    }
    const std::string_view meaning = trimleft(text.substr(colon + 1));
    if (characters(meaning) > maxmeaninglength) {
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
    std::optional<AppendedLine> appended = appendline(record.german + " : " + record.meaning);
    if (!appended) return changed(std::nullopt);
    AddOutcome outcome = changed(inquotes(record.german) + " successfully added");
    outcome.appended = std::move(appended);
    return outcome;
}

// The Add box's steps on its text; the click is the caller's.
AddOutcome addtext(std::string_view edit1text, Messages& messages) {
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
    const std::string_view text = trimblanks(line);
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

}  // namespace

AddOutcome addentry(std::string_view edit1text, Messages& messages, bool sounds) {
    AddOutcome outcome = addtext(edit1text, messages);
    outcome.click = outcome.retranslate && sounds;
    return outcome;
}

bool withdrawappendedline(const AppendedLine& line) {
    namespace fs = std::filesystem;
    const UserFilesLock lock(UserFilesLock::Mode::Exclusive);
    if (lock.busy()) return false;
    const std::string name = makefullname(store.programdir, newwordsfilename);
    const std::string path = followlinks(name).value_or(name);  // a link stays
    const std::optional<std::string> now = readwholefile(path);
    if (!now || now->size() < line.bytes.size() ||
        now->compare(now->size() - line.bytes.size(), line.bytes.size(), line.bytes) != 0)
        return false;  // another program wrote after it
    std::error_code ec;
    if (line.created && now->size() == line.bytes.size())
        fs::remove(path, ec);
    else
        fs::resize_file(path, now->size() - line.bytes.size(), ec);
    if (ec) return false;
    if (store.newwordsbase && !store.newwordsbase->empty()) store.newwordsbase->pop_back();
    return true;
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
