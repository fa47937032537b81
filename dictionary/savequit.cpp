#include "dictionary/savequit.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "dictionary/tables.h"
#include "dictionary/userfiles.h"
#include "platform/fileplaces.h"
#include "platform/files.h"

namespace quendrel {

namespace {

namespace fs = std::filesystem;

// Where a path leads: a symbolic link is followed to its target, which need not exist yet, so
// that a save replaces the target and the link stays.
std::string linktarget(const std::string& path) {
    fs::path at(path);
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(at, ec))) break;
        const fs::path target = fs::read_symlink(at, ec);
        if (ec) break;
        at = target.is_absolute() ? target : at.parent_path() / target;
    }
    return at.string();
}

bool exists(const std::string& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

template <typename Record>
std::string entrylines(const std::vector<Record>& table, int count) {
    std::string bytes;
    for (int i = 1; i <= count; ++i) {
        const Record& r = table[static_cast<std::size_t>(i)];
        if (r.german.empty()) continue;  // an entry without a German part is dropped
        bytes += r.german;
        bytes += " : ";
        bytes += r.meaning;
        bytes += "\r\n";
    }
    return bytes;
}

/// What became of the file's changes by another process.
template <typename Record>
struct Merged {
    bool fits = true;              ///< the table holds the result
    std::vector<Record> replaced;  ///< the other's entries that gave way to this process's
};

// Takes what another process wrote into the file since this one read it (`base`) into slots 1
// to `count` of `table`, matching entries by their German part: the other's new and changed
// entries come in, its removals go, except where this process changed the same entry too:
// there this process's entry stays and the other's is listed as replaced.
template <typename Record>
Merged<Record> mergefile(const std::vector<Record>& base, const std::vector<Record>& theirs,
                         std::vector<Record>& table, int& count, int capacity) {
    Merged<Record> merged;
    using Map = std::map<std::string, std::string>;  // ordinal order, as the tables sort
    const auto mapof = [](auto first, auto last) {
        Map map;
        for (auto it = first; it != last; ++it)
            if (!it->german.empty()) map.emplace(it->german, it->meaning);
        return map;
    };
    const Map before = mapof(base.begin(), base.end());
    const Map now = mapof(theirs.begin(), theirs.end());
    if (before == now) return merged;  // nobody else wrote it
    Map ours = mapof(table.begin() + 1, table.begin() + 1 + count);
    const auto unchanged = [&](const std::string& german) {
        const auto b = before.find(german);
        const auto o = ours.find(german);
        if (b == before.end() || o == ours.end()) return b == before.end() && o == ours.end();
        return b->second == o->second;
    };
    for (const auto& [german, meaning] : now) {
        const auto b = before.find(german);
        if (b != before.end() && b->second == meaning) continue;  // not theirs
        const auto o = ours.find(german);
        if (o == ours.end() || unchanged(german))
            ours[german] = meaning;
        else if (o->second != meaning)
            merged.replaced.push_back(Record{german, meaning});
    }
    for (const auto& [german, meaning] : before) {
        const auto o = ours.find(german);
        if (now.count(german) == 0 && o != ours.end() && o->second == meaning) ours.erase(o);
    }
    if (ours.size() > static_cast<std::size_t>(capacity)) {
        merged.fits = false;
        return merged;
    }
    count = 0;
    for (auto& [german, meaning] : ours)
        table[static_cast<std::size_t>(++count)] = Record{german, std::move(meaning)};
    return merged;
}

template <typename Record>
std::string listed(const std::vector<Record>& records) {
    std::string lines;
    for (std::size_t i = 0; i < records.size() && i < 10; ++i)
        lines += "\r" + records[i].german + " : " + records[i].meaning;
    if (records.size() > 10) lines += "\r...";
    return lines;
}

// newwords.txt, with the previous file kept as newwords.bak. False when the new words could not
// be saved; newwordschanged is cleared only when they were.
bool savenewwords(Messages& messages) {
    const auto say = [&](std::string_view text) {
        if (!store.autosaving) messages.showmessage(text);
    };
    if (store.wordcount <= 0) {
        // Without the main dictionary nothing is written, but the words are not dropped unseen.
        say("The new words cannot be saved while the main dictionary (words.dat) is empty.\r"
            "They were not saved, and newwords.txt was left unchanged.");
        return false;
    }
    if (store.newwordsincomplete) {
        say("newwords.txt could not be read completely at start-up; saving now would lose "
            "entries.\r"
            "The new words were not saved, and newwords.txt was left unchanged.");
        return false;
    }
    const UserFilesLock lock(UserFilesLock::Mode::Exclusive);
    if (lock.busy()) {
        say("newwords.txt is being saved by another program.\r"
            "The new words were not saved, and newwords.txt was left unchanged.");
        return false;
    }
    const std::string path = linktarget(makefullname(store.programdir, newwordsfilename));
    const bool hadprevious = exists(path);
    const auto writefailed = [&] {
        if (hadprevious) {
            // The previous file was never moved away, so it is still newwords.txt.
            say("Problem writing words to file (Disk space?).\rRestored previous new words "
                "database.");
        } else {
            say("Problem writing words to file. Disk space?");
        }
        return false;
    };

    ReplacementFile file(path);
    if (!file.created()) {
        say("Cannot write changes to disk");
        return false;
    }
    std::optional<std::string> previous;
    Merged<wordrectype> merged;
    if (hadprevious) {
        previous = readwholefile(path);
        if (!previous) return writefailed();
        if (store.newwordsbase) {
            const std::optional<std::vector<wordrectype>> theirs = parsenewwords(*previous);
            if (theirs)
                merged = mergefile(*store.newwordsbase, *theirs, store.newwordtable,
                                   store.newwordcount, newwordcapacity);
            if (!theirs || !merged.fits) {
                say("newwords.txt was changed by another program, and this program's new words "
                    "cannot be added to it without losing entries.\r"
                    "The new words were not saved, and newwords.txt was left unchanged.");
                return false;
            }
        }
    }

    if (!file.write(entrylines(store.newwordtable, store.newwordcount))) return writefailed();
    if (previous) {
        ReplacementFile backup(linktarget(makefullname(store.programdir, newwordsbackupname)));
        if (!backup.write(*previous) || !backup.replace()) {
            say("The previous new words could not be kept as newwords.bak (Disk space?).\r"
                "The new words were not saved, and newwords.txt was left unchanged.");
            return false;
        }
    }
    if (!file.replace()) return writefailed();
    store.newwordschanged = false;
    store.newwordsbase = std::vector<wordrectype>(
        store.newwordtable.begin() + 1, store.newwordtable.begin() + 1 + store.newwordcount);
    // Shown even while autosaving: the backup that holds them is replaced by the next save.
    if (!merged.replaced.empty())
        messages.showmessage(
            "newwords.txt was changed by another program meanwhile, and its entries were kept. "
            "Where both changed the same word, this program's meaning was kept; the other "
            "program's is in newwords.bak:" +
            listed(merged.replaced));
    return true;
}

// phrases.txt, which has no backup. Its messages show even while autosaving.
bool savephrases(Messages& messages) {
    if (store.phrasesincomplete) {
        messages.showmessage(
            "phrases.txt could not be read completely at start-up; saving now would lose phrases.\r"
            "The phrases were not saved, and phrases.txt was left unchanged.");
        return false;
    }
    const UserFilesLock lock(UserFilesLock::Mode::Exclusive);
    if (lock.busy()) {
        messages.showmessage(
            "phrases.txt is being saved by another program.\r"
            "The phrases were not saved, and phrases.txt was left unchanged.");
        return false;
    }
    const std::string path = linktarget(makefullname(store.programdir, phrasesfilename));
    ReplacementFile file(path);
    if (!file.created()) {
        messages.showmessage("Cannot write phrases to file");
        return false;
    }
    Merged<phraserectype> merged;
    if (store.phrasesbase && exists(path)) {
        const std::optional<std::string> now = readwholefile(path);
        const std::optional<std::vector<phraserectype>> theirs =
            now ? parsephrases(*now) : std::nullopt;
        if (theirs)
            merged = mergefile(*store.phrasesbase, *theirs, store.phrasetable, store.phrasecount,
                               phrasecapacity);
        if (!theirs || !merged.fits) {
            messages.showmessage(
                "phrases.txt was changed by another program, and this program's phrases cannot "
                "be added to it without losing phrases.\r"
                "The phrases were not saved, and phrases.txt was left unchanged.");
            return false;
        }
    }
    if (!file.write(entrylines(store.phrasetable, store.phrasecount)) || !file.replace()) {
        messages.showmessage("Problem writing phrases to file.  Disk space?");
        return false;
    }
    store.phrasesbase = std::vector<phraserectype>(
        store.phrasetable.begin() + 1, store.phrasetable.begin() + 1 + store.phrasecount);
    if (!merged.replaced.empty())
        messages.showmessage(
            "phrases.txt was changed by another program meanwhile, and its phrases were kept. "
            "Where both changed the same phrase, this program's meaning was kept in place of:" +
            listed(merged.replaced));
    return true;
}

}  // namespace

bool Savedictionaries(Messages& messages) {
    // The user's directory of an installed program is made when something is first saved; when
    // it cannot be, the saves below say so.
    if (store.newwordschanged || store.phraseschanged) makeuserdirectory(store.programdir);
    bool result = true;
    if (store.newwordschanged && !savenewwords(messages)) result = false;
    if (store.phraseschanged && store.phrasecount > 0 && !savephrases(messages)) result = false;
    return result;
}

bool oktoquit(Messages& messages, bool autosave) {
    if (!store.newwordschanged && !store.phraseschanged) return true;
    if (autosave) return Savedictionaries(messages);
    switch (messages.askyesnocancel("Translations have been added or modified.  Save changes?")) {
        case Answer::Yes:
            return Savedictionaries(messages);
        case Answer::No:
            return true;
        case Answer::Cancel:
            break;
    }
    return false;
}

void periodicsave(Messages& messages, bool asave) {
    if (!store.newwordschanged || !asave) return;
    struct Silence {
        Silence() { store.autosaving = true; }
        ~Silence() { store.autosaving = false; }
    } silence;
    Savedictionaries(messages);
}

}  // namespace quendrel
