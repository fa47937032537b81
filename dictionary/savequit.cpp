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
    return followlinks(path).value_or(path);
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

// A save goes in two steps, so that the two files change together or not at all (a phrase
// stands in both: its line in newwords.txt and its entry in phrases.txt): first every changed
// file is written completely beside its place, then, only when all are written, each is renamed
// into place. The exclusive lock on the user's files is the caller's, around both steps.

// newwords.txt, with the previous file kept as newwords.bak. Its messages are silent while
// autosaving.
class NewWordsSave {
  public:
    explicit NewWordsSave(Messages& messages) : messages_(messages) {}

    /// Writes the new file and the backup beside their places; false (after the message) when
    /// the new words cannot be saved.
    bool prepare() {
        if (store.wordcount <= 0) {
            // Without the main dictionary nothing is written, but the words are not dropped
            // unseen.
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
        path_ = linktarget(makefullname(store.programdir, newwordsfilename));
        hadprevious_ = exists(path_);
        file_.emplace(path_);
        if (!file_->created()) {
            say("Cannot write changes to disk");
            return false;
        }
        if (hadprevious_) {
            previous_ = readwholefile(path_);
            if (!previous_) return writefailed();
            if (store.newwordsbase) {
                const std::optional<std::vector<wordrectype>> theirs = parsenewwords(*previous_);
                if (theirs)
                    merged_ = mergefile(*store.newwordsbase, *theirs, store.newwordtable,
                                        store.newwordcount, newwordcapacity);
                if (!theirs || !merged_.fits) {
                    say("newwords.txt was changed by another program, and this program's new "
                        "words cannot be added to it without losing entries.\r"
                        "The new words were not saved, and newwords.txt was left unchanged.");
                    return false;
                }
            }
        }
        if (!file_->write(entrylines(store.newwordtable, store.newwordcount))) return writefailed();
        if (previous_) {
            backup_.emplace(linktarget(makefullname(store.programdir, newwordsbackupname)));
            if (!backup_->write(*previous_)) return backupfailed();
        }
        return true;
    }

    /// Puts the prepared files in place: the backup first, then newwords.txt.
    bool commit() {
        if (backup_ && !backup_->replace()) return backupfailed();
        if (!file_->replace()) return writefailed();
        committed_ = true;
        return true;
    }

    /// After a later file of the same save could not be put in place: newwords.txt as it was.
    void undo() {
        if (!committed_) return;
        if (previous_)
            replacewholefile(path_, *previous_);
        else
            std::filesystem::remove(path_, ignored_);
    }

    /// The save is complete: the table is what the file holds now.
    void finish() {
        store.newwordschanged = false;
        store.newwordsbase = std::vector<wordrectype>(
            store.newwordtable.begin() + 1, store.newwordtable.begin() + 1 + store.newwordcount);
        // Shown even while autosaving: the backup that holds them is replaced by the next save.
        if (!merged_.replaced.empty())
            messages_.showmessage(
                "newwords.txt was changed by another program meanwhile, and its entries were "
                "kept. Where both changed the same word, this program's meaning was kept; the "
                "other program's is in newwords.bak:" +
                listed(merged_.replaced));
    }

  private:
    void say(std::string_view text) {
        if (!store.autosaving) messages_.showmessage(text);
    }
    bool writefailed() {
        if (hadprevious_) {
            // The previous file was never moved away, so it is still newwords.txt.
            say("Problem writing words to file (Disk space?).\rRestored previous new words "
                "database.");
        } else {
            say("Problem writing words to file. Disk space?");
        }
        return false;
    }
    bool backupfailed() {
        say("The previous new words could not be kept as newwords.bak (Disk space?).\r"
            "The new words were not saved, and newwords.txt was left unchanged.");
        return false;
    }

    Messages& messages_;
    std::string path_;
    bool hadprevious_ = false;
    std::optional<ReplacementFile> file_, backup_;
    std::optional<std::string> previous_;
    Merged<wordrectype> merged_;
    bool committed_ = false;
    std::error_code ignored_;
};

// phrases.txt, which has no backup. Its messages show even while autosaving.
class PhrasesSave {
  public:
    explicit PhrasesSave(Messages& messages) : messages_(messages) {}

    bool prepare() {
        if (store.phrasesincomplete) {
            messages_.showmessage(
                "phrases.txt could not be read completely at start-up; saving now would lose "
                "phrases.\r"
                "The phrases were not saved, and phrases.txt was left unchanged.");
            return false;
        }
        const std::string path = linktarget(makefullname(store.programdir, phrasesfilename));
        file_.emplace(path);
        if (!file_->created()) {
            messages_.showmessage("Cannot write phrases to file");
            return false;
        }
        if (store.phrasesbase && exists(path)) {
            const std::optional<std::string> now = readwholefile(path);
            const std::optional<std::vector<phraserectype>> theirs =
                now ? parsephrases(*now) : std::nullopt;
            if (theirs)
                merged_ = mergefile(*store.phrasesbase, *theirs, store.phrasetable,
                                    store.phrasecount, phrasecapacity);
            if (!theirs || !merged_.fits) {
                messages_.showmessage(
                    "phrases.txt was changed by another program, and this program's phrases "
                    "cannot be added to it without losing phrases.\r"
                    "The phrases were not saved, and phrases.txt was left unchanged.");
                return false;
            }
        }
        if (!file_->write(entrylines(store.phrasetable, store.phrasecount))) return writefailed();
        return true;
    }

    bool commit() { return file_->replace() || writefailed(); }

    void finish() {
        store.phrasesbase = std::vector<phraserectype>(
            store.phrasetable.begin() + 1, store.phrasetable.begin() + 1 + store.phrasecount);
        if (!merged_.replaced.empty())
            messages_.showmessage(
                "phrases.txt was changed by another program meanwhile, and its phrases were "
                "kept. Where both changed the same phrase, this program's meaning was kept in "
                "place of:" +
                listed(merged_.replaced));
    }

  private:
    bool writefailed() {
        messages_.showmessage("Problem writing phrases to file.  Disk space?");
        return false;
    }

    Messages& messages_;
    std::optional<ReplacementFile> file_;
    Merged<phraserectype> merged_;
};

}  // namespace

bool Savedictionaries(Messages& messages) {
    const bool words = store.newwordschanged;
    const bool phrases = store.phraseschanged && store.phrasecount > 0;
    if (!words && !phrases) return true;
    // The user's directory of an installed program is made when something is first saved; when
    // it cannot be, the saves below say so.
    makeuserdirectory(store.programdir);
    const UserFilesLock lock(UserFilesLock::Mode::Exclusive);
    if (lock.busy()) {
        if (words && !store.autosaving)
            messages.showmessage(
                "newwords.txt is being saved by another program.\r"
                "The new words were not saved, and newwords.txt was left unchanged.");
        if (phrases)
            messages.showmessage(
                "phrases.txt is being saved by another program.\r"
                "The phrases were not saved, and phrases.txt was left unchanged.");
        return false;
    }
    NewWordsSave wordsave(messages);
    PhrasesSave phrasesave(messages);
    // Both are prepared, also when the first fails, so that every problem is told at once.
    const bool wordsready = !words || wordsave.prepare();
    const bool phrasesready = !phrases || phrasesave.prepare();
    if (!wordsready || !phrasesready) return false;
    if (words && !wordsave.commit()) return false;
    if (phrases && !phrasesave.commit()) {
        if (words) wordsave.undo();
        return false;
    }
    if (words) wordsave.finish();
    if (phrases) phrasesave.finish();
    return true;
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
