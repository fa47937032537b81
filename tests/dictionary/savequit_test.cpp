// Saving newwords.txt and phrases.txt, the backup, the failures (each leaving the previous file
// in place), the guards against saving less than was there, the quit question and the periodic
// save.
#include "dictionary/savequit.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "dictionary/tables.h"
#include "dictionary/userfiles.h"
#include "filefixture.h"
#include "settings/settings.h"
#include "testsupport.h"

namespace quendrel {
namespace {

using test::cp;

// The question oktoquit is expected to ask whenever either table has changed and Autosave is off;
// tests compare it with what the recording messages were asked.
const std::string savequestion = "Translations have been added or modified.  Save changes?";
// Expected when writing newwords.txt fails and a previous newwords.txt exists; the size-limit
// cases with 50 entries of about 20 bytes (about 1000 bytes against a 200-byte limit) produce it.
const std::string restoredmessage =
    "Problem writing words to file (Disk space?).\rRestored previous new words database.";

// Expected when the previous newwords.txt cannot be copied to newwords.bak. A 400-byte previous
// file under a 200-byte limit does that, and the new words are then not written at all.
const std::string backupmessage =
    "The previous new words could not be kept as newwords.bak (Disk space?).\r"
    "The new words were not saved, and newwords.txt was left unchanged.";

// Each test gets its own scratch directory as the program directory and a main table of one entry.
// An empty main table makes the words refuse to save (AnEmptyMainTableSavesNoWordsButSaysSo), so
// every other test needs that entry.
class SaveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetstore();
        resetsettings();
        // With autosaving off, word-save failures are shown; tests that check the silent path set
        // it to true themselves and back to false afterwards.
        store.autosaving = false;
        // Savedictionaries writes into store.programdir, so every file a test reads or lists lives
        // in the scratch directory; TearDown clears the path again.
        store.programdir = dir.path().string();
        test::setmaintable({{"Haus", "house"}});
        // UndefinedBehaviorSanitizer checks the first virtual call on a type with a pipe of its
        // own; make that call here, before a test takes every file handle.
        static_cast<Messages&>(messages).showmessage("");
        // The warm-up call records an empty message, which is dropped so every test starts with
        // nothing shown.
        messages.shown.clear();
    }
    void TearDown() override { store.programdir.clear(); }

    // Returns nothing when the file does not exist, so EXPECT_FALSE(file(...)) checks that a save
    // created no such file.
    std::optional<std::string> file(std::string_view name) {
        return test::readfile(dir.file(name));
    }
    void write(std::string_view name, std::string_view bytes) {
        test::writefile(dir.file(name), bytes);
    }
    void remove(std::string_view name) { std::filesystem::remove(dir.file(name)); }
    /// n user entries of about 20 bytes each, marked as changed.
    void changewords(int n) {
        test::Entries entries;
        for (int i = 0; i < n; ++i)
            entries.emplace_back("Wort" + std::to_string(1000 + i), "word " + std::to_string(i));
        test::setusertable(entries);
        store.newwordschanged = true;
    }
    // One phrase line is "ein Satz 1000 : a sentence\r\n", 28 bytes, so 50 phrases (1400 bytes)
    // exceed the 200-byte limit while 3 (84 bytes) fit.
    void changephrases(int n) {
        test::Entries entries;
        for (int i = 0; i < n; ++i)
            entries.emplace_back("ein Satz " + std::to_string(1000 + i), "a sentence");
        test::setphrases(entries);
        store.phraseschanged = true;
    }
    bool save() { return Savedictionaries(messages); }

    test::ScratchDir dir;
    test::RecordingMessages messages;
};

// Entries with an empty German part are dropped from the written file, and the previous
// newwords.txt is copied to newwords.bak byte for byte, including the byte 26 and the missing line
// end.
TEST_F(SaveTest, WritesTheTableAndKeepsThePreviousFileAsBackup) {
    const std::string previous =
        cp("Zug : train\r\n\x1a odd bytes, no line end: kept as they are ä");
    write("newwords.txt", previous);
    write("newwords.bak", "an older backup");
    test::setusertable(
        {{"", "no German part: dropped"}, {"Apfel", "apple"}, {cp("Mädchen"), "girl (lass)"}});
    store.newwordschanged = true;

    EXPECT_TRUE(save());
    EXPECT_TRUE(messages.shown.empty());
    // A successful save clears the words' change flag.
    EXPECT_FALSE(store.newwordschanged);
    EXPECT_EQ(file("newwords.txt"), cp("Apfel : apple\r\nMädchen : girl (lass)\r\n"));
    EXPECT_EQ(file("newwords.bak"), previous);
    // Only the two files remain, so no temporary file was left behind.
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"newwords.bak", "newwords.txt"}));

    // The next save replaces the backup with the file it replaces.
    placenewword("Zug", "train");
    store.newwordschanged = true;
    EXPECT_TRUE(save());
    EXPECT_EQ(file("newwords.bak"), cp("Apfel : apple\r\nMädchen : girl (lass)\r\n"));
    EXPECT_EQ(file("newwords.txt"),
              cp("Apfel : apple\r\nMädchen : girl (lass)\r\nZug : train\r\n"));
}

// A save replaces the files, yet each keeps the mode it had before: 0600 for the two saved files
// and 0640 for newwords.bak, whose bytes are replaced by the previous newwords.txt.
TEST_F(SaveTest, ReplacedFilesKeepTheirPermissions) {
    namespace fs = std::filesystem;
    const auto userread = fs::perms::owner_read | fs::perms::owner_write;
    for (const char* name : {"newwords.txt", "phrases.txt"}) {
        write(name, "Zug : train\r\n");
        fs::permissions(dir.file(name), userread, fs::perm_options::replace);
    }
    write("newwords.bak", "older");
    fs::permissions(dir.file("newwords.bak"), userread | fs::perms::group_read,
                    fs::perm_options::replace);
    changewords(1);
    changephrases(1);
    ASSERT_TRUE(save());
    EXPECT_EQ(fs::status(dir.file("newwords.txt")).permissions(), userread);
    EXPECT_EQ(fs::status(dir.file("phrases.txt")).permissions(), userread);
    EXPECT_EQ(fs::status(dir.file("newwords.bak")).permissions(), userread | fs::perms::group_read);
    EXPECT_EQ(file("newwords.txt"), "Wort1000 : word 0\r\n");
}

// Without a previous newwords.txt there is nothing to back up, so the old backup's bytes stay.
TEST_F(SaveTest, WithoutAPreviousFileTheBackupIsLeftAlone) {
    write("newwords.bak", "a backup of long ago");
    changewords(1);
    EXPECT_TRUE(save());
    EXPECT_EQ(file("newwords.txt"), "Wort1000 : word 0\r\n");
    EXPECT_EQ(file("newwords.bak"), "a backup of long ago");
}

// The phrase flag stays set after a save, phrases get no backup file, and newwords.txt is not
// created because only the phrases changed.
TEST_F(SaveTest, PhrasesAreWrittenWhileChangedAndStayChanged) {
    write("phrases.txt", "alt : old\r\n");
    test::setphrases({{"", "dropped"}, {"guten Tag", "good day"}});
    store.phraseschanged = true;
    EXPECT_TRUE(save());
    EXPECT_EQ(file("phrases.txt"), "guten Tag : good day\r\n");
    EXPECT_TRUE(store.phraseschanged);   // every later save writes them again
    EXPECT_FALSE(file("newwords.txt"));  // the words had not changed
    EXPECT_EQ(dir.names(), std::vector<std::string>{"phrases.txt"});  // no backup of phrases

    // An empty phrase table is not written.
    write("phrases.txt", "alt : old\r\n");
    // With zero phrases the save writes no phrases.txt, so the previous file survives unchanged.
    store.phrasecount = 0;
    EXPECT_TRUE(save());
    EXPECT_EQ(file("phrases.txt"), "alt : old\r\n");
}

// An empty main table stops both files: the words message is shown only when not autosaving, the
// change flag stays set and neither file is touched.
TEST_F(SaveTest, AnEmptyMainTableSavesNoWordsButSaysSo) {
    const std::string message =
        "The new words cannot be saved while the main dictionary (words.dat) is empty.\r"
        "They were not saved, and newwords.txt was left unchanged.";
    test::setmaintable({});
    write("newwords.txt", "prev : p\r\n");
    changewords(2);
    changephrases(1);
    // The same refusal is checked twice, once reporting and once autosaving, with the messages
    // reset each time.
    for (bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "autosaving" : "saving");
        messages = {};
        store.autosaving = silent;
        EXPECT_FALSE(save());
        EXPECT_EQ(messages.shown,
                  silent ? std::vector<std::string>{} : std::vector<std::string>{message});
        EXPECT_TRUE(store.newwordschanged);
        EXPECT_EQ(file("newwords.txt"), "prev : p\r\n");
        EXPECT_FALSE(file("phrases.txt"));  // the two files are saved together or not at all
    }
}

// A file that was read only partly at start-up (too many lines, a read error, lines after a byte
// 26, a phrase too long for its field) must not be overwritten with the shorter table. The
// autosaving save shows only the phrases message, and a later reporting save shows both.
TEST_F(SaveTest, AFileNotReadCompletelyIsNotReplacedWithLess) {
    const std::string wordsmessage =
        "newwords.txt could not be read completely at start-up; saving now would lose entries.\r"
        "The new words were not saved, and newwords.txt was left unchanged.";
    const std::string phrasesmessage =
        "phrases.txt could not be read completely at start-up; saving now would lose phrases.\r"
        "The phrases were not saved, and phrases.txt was left unchanged.";
    // Full tables' worth of lines, in order, as a save writes them.
    std::string words, phrases;
    // Exactly as many lines as the table holds, numbered with six digits so that sorted order
    // equals file order; a save of a complete read therefore reproduces these bytes exactly.
    for (int i = 0; i < newwordcapacity; ++i)
        words += "w" + std::to_string(100000 + i) + " : m\r\n";
    for (int i = 0; i < phrasecapacity; ++i)
        phrases += "p q" + std::to_string(100000 + i) + " : m\r\n";

    struct Case {
        std::string name;
        std::string newwords, phrases;
        // npos reads the real files; any other value feeds the readers a MemorySource that fails
        // after that many bytes.
        std::size_t failafter;  // a read error after this many bytes
        bool refused;
    };
    // Only the blank-lines case is accepted: trailing lines of spaces, tabs or nothing hold no
    // entries, so reading stopped at none, and the save drops them.
    const Case cases[] = {
        {"one line more than the tables hold", words + "zzz : m\r\n", phrases + "z z : m\r\n",
         std::string::npos, true},
        {"a read error", words.substr(0, 5000), phrases.substr(0, 5000), 3000, true},
        {"as many lines as the tables hold, then blank lines", words + " \t\r\n\r\n",
         phrases + "\r\n \r\n", std::string::npos, false},
        {"lines after a byte 26",
         "Zug : train\r\n\x1a"
         "Baum : tree\r\n",
         "ein Satz : a sentence\r\n\x1a\r\nnoch ein Satz : one more\r\n", std::string::npos, true},
        {"a phrase longer than a phrase's field", words + "zzz : m\r\n",
         "ein Satz : " + std::string(60, 'm') + "\r\n", std::string::npos, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case reads into fresh tables, so nothing from the previous case's reading carries
        // over.
        resetstore();
        test::setmaintable({{"Haus", "house"}});
        messages = {};
        write("newwords.txt", c.newwords);
        write("phrases.txt", c.phrases);
        if (c.failafter == std::string::npos) {
            readnewwordsfile(messages);
            readphrases(messages);
        } else {
            // Both readers get 5000 bytes of their file with a read error after 3000.
            MemorySource newwords(c.newwords, c.failafter), phraselines(c.phrases, c.failafter);
            readnewwordsfile(newwords, messages);
            readphrases(phraselines, messages);
        }
        messages = {};
        store.newwordschanged = true;  // as after correcting a word
        store.phraseschanged = true;
        // A save never writes an empty phrase table, so one phrase is supplied if reading produced
        // none.
        if (store.phrasecount == 0) changephrases(1);
        store.autosaving = true;  // silences the words' message, not the phrases'
        EXPECT_EQ(save(), !c.refused);
        EXPECT_EQ(messages.shown, c.refused ? std::vector<std::string>{phrasesmessage}
                                            : std::vector<std::string>{});
        // A refused save leaves the words marked as changed; an accepted one clears the mark.
        EXPECT_EQ(store.newwordschanged, c.refused);
        if (c.refused) {
            EXPECT_EQ(file("newwords.txt"), c.newwords);
            EXPECT_EQ(file("phrases.txt"), c.phrases);
            // Reporting again shows the words' refusal first and the phrases' second, and the
            // files still hold what was read.
            store.autosaving = false;
            messages = {};
            EXPECT_FALSE(save());
            EXPECT_EQ(messages.shown, (std::vector<std::string>{wordsmessage, phrasesmessage}));
        } else {
            // The accepted save rewrites the files as exactly the full tables, without the
            // trailing blank lines.
            EXPECT_EQ(file("newwords.txt"), words);
            EXPECT_EQ(file("phrases.txt"), phrases);
        }
        store.autosaving = false;
    }
}

// Files with LF line ends are read completely, a later save writes every line with CR LF, and the
// LF bytes go to newwords.bak unchanged.
TEST_F(SaveTest, FilesWithLineFeedsKeepEveryLine) {
    // As a Linux editor leaves them: LF line ends. A save writes CR LF and loses nothing.
    std::string words, phrases, wordscrlf, phrasescrlf;
    for (int i = 0; i < 299; ++i) {
        const std::string word = "Wort" + std::to_string(1000 + i) + " : word";
        const std::string phrase = "ein Satz " + std::to_string(1000 + i) + " : a sentence";
        words += word + "\n";
        wordscrlf += word + "\r\n";
        phrases += phrase + "\n";
        phrasescrlf += phrase + "\r\n";
    }
    write("newwords.txt", words);
    write("phrases.txt", phrases);
    readnewwordsfile(messages);
    readphrases(messages);
    ASSERT_EQ(store.newwordcount, 299);
    ASSERT_EQ(store.phrasecount, 299);
    // The LF is stripped from the meaning, so the lookup returns "word" without a trailing byte.
    EXPECT_EQ(getmeaning(binposition("Wort1000")), "word");
    placenewword("Zug", "train");
    // findphraseplace gives the slot after every "ein Satz" phrase because 'z' is greater than
    // 'e', so the new phrase is written last.
    placephrase(findphraseplace("zum Beispiel").place, {"zum Beispiel", "for example"});
    store.newwordschanged = true;
    store.phraseschanged = true;
    EXPECT_TRUE(save());
    EXPECT_EQ(file("newwords.txt"), wordscrlf + "Zug : train\r\n");
    EXPECT_EQ(file("phrases.txt"), phrasescrlf + "zum Beispiel : for example\r\n");
    EXPECT_EQ(file("newwords.bak"), words);
}

// A save merges the file as it is on disk now with this process's table instead of overwriting
// what another process wrote after this one read it.
TEST_F(SaveTest, WhatAnotherProcessWroteMeanwhileIsKept) {
    // This process reads the files, changes its tables; meanwhile another process (a
    // quendrel-cli add, a second window) writes the files. The save keeps both sides' entries.
    write("newwords.txt", "Haus : house\r\nTor : gate\r\nZug : train\r\n");
    write("phrases.txt", "zum Beispiel : for example\r\n");
    readnewwordsfile(messages);
    readphrases(messages);
    placenewword("Apfel", "apple");
    // Haus is changed here as well as by the other writer, so the merge meets a conflict on it.
    placenewword("Haus", "home");
    store.newwordschanged = true;
    placephrase(findphraseplace("guten Tag").place, {"guten Tag", "good day"});
    store.phraseschanged = true;

    // The other added Baum and "es gibt", changed Haus (as this one did) and removed Tor.
    const std::string theirs = "Baum : tree\r\nHaus : building\r\nZug : train\r\n";
    // Rewriting the files between the read and the save stands for the other process.
    write("newwords.txt", theirs);
    write("phrases.txt", "es gibt : there is\r\nzum Beispiel : for example\r\n");
    EXPECT_TRUE(save());
    // The merge keeps this process's Apfel and Haus meaning, the other's Baum, and Tor stays
    // removed as the other left it; the phrases become the union of both lists.
    EXPECT_EQ(file("newwords.txt"),
              "Apfel : apple\r\nBaum : tree\r\nHaus : home\r\nZug : train\r\n");
    // The backup holds the other process's file, where the losing meaning of Haus can be found.
    EXPECT_EQ(file("newwords.bak"), theirs);
    EXPECT_EQ(file("phrases.txt"),
              "es gibt : there is\r\nguten Tag : good day\r\nzum Beispiel : for example\r\n");
    // Where both changed the same word this process's meaning stays, and the user is told where
    // the other one is.
    EXPECT_EQ(messages.shown,
              std::vector<std::string>{
                  "newwords.txt was changed by another program meanwhile, and its entries were "
                  "kept. Where both changed the same word, this program's meaning was kept; the "
                  "other program's is in newwords.bak:\rHaus : building"});
    // Entries taken over from the other file are also put into this process's table.
    EXPECT_EQ(getmeaning(binposition("Baum")), "tree");

    // Saved: the file is this process's again, and the next save has nothing to merge.
    messages = {};
    // The file now holds what this process wrote, so this save has nothing to merge and shows no
    // message.
    placenewword("Tor", "goal");
    store.newwordschanged = true;
    EXPECT_TRUE(save());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(file("newwords.txt"),
              "Apfel : apple\r\nBaum : tree\r\nHaus : home\r\nTor : goal\r\nZug : train\r\n");
}

// When the merged table would exceed the table's capacity the save is refused, the other process's
// file stays as it is and the words remain marked as changed.
TEST_F(SaveTest, AnotherProcessesFileThatCannotBeMergedIsLeftAlone) {
    write("newwords.txt", "Zug : train\r\n");
    readnewwordsfile(messages);
    placenewword("Apfel", "apple");
    store.newwordschanged = true;
    // The other wrote more lines than the table holds.
    std::string full;
    // The other file already holds capacity lines, so adding Apfel would lose one.
    for (int i = 0; i < newwordcapacity; ++i) full += "w" + std::to_string(100000 + i) + " : m\r\n";
    write("newwords.txt", full);
    EXPECT_FALSE(save());
    EXPECT_EQ(messages.shown,
              std::vector<std::string>{
                  "newwords.txt was changed by another program, and this program's new words "
                  "cannot be added to it without losing entries.\rThe new words were not saved, "
                  "and newwords.txt was left unchanged."});
    EXPECT_EQ(file("newwords.txt"), full);
    EXPECT_TRUE(store.newwordschanged);
}

// Each way a word save can fail is tried reporting and autosaving: the message is shown only when
// reporting, and newwords.txt, newwords.bak and the directory listing are left exactly as before.
TEST_F(SaveTest, FailedWordSavesLeaveThePreviousFile) {
    enum class Failure { NoFileHandles, SizeLimit };
    struct Case {
        std::string name;
        std::optional<std::string> previous;
        // 3 entries (57 bytes) fit the 200-byte limit, so those cases fail only on creating the
        // file; 50 entries do not fit.
        int entries;  // about 20 bytes each
        Failure failure;
        std::string message;
    };
    const Case cases[] = {
        {"cannot be created", "prev : p\r\n", 3, Failure::NoFileHandles,
         "Cannot write changes to disk"},
        {"cannot be created, no previous file", std::nullopt, 3, Failure::NoFileHandles,
         "Cannot write changes to disk"},
        {"write error", "prev : p\r\n", 50, Failure::SizeLimit, restoredmessage},
        {"the backup cannot be written", std::string(400, 'b') + " : p\r\n", 1, Failure::SizeLimit,
         backupmessage},
        // The previous file is never moved away, so there is never a backup to put back; without
        // a previous file nothing is left behind.
        {"write error, no previous file", std::nullopt, 50, Failure::SizeLimit,
         "Problem writing words to file. Disk space?"},
    };
    for (const auto& c : cases) {
        for (bool silent : {false, true}) {
            SCOPED_TRACE(c.name + (silent ? ", autosaving" : ""));
            // The directory is emptied before every run so leftovers of one case cannot satisfy
            // another.
            for (const auto& name : dir.names()) remove(name);
            if (c.previous) write("newwords.txt", *c.previous);
            write("newwords.bak", "older");
            changewords(c.entries);
            messages = {};
            store.autosaving = silent;
            bool result = true;
            if (c.failure == Failure::NoFileHandles) {
                test::NoFreeFileHandles nohandles;
                result = save();
            } else {
                test::FileSizeLimit limit(200);
                result = save();
            }
            store.autosaving = false;
            EXPECT_FALSE(result);
            EXPECT_EQ(messages.shown,
                      silent ? std::vector<std::string>{} : std::vector<std::string>{c.message});
            EXPECT_TRUE(store.newwordschanged);
            EXPECT_EQ(file("newwords.txt"), c.previous);
            EXPECT_EQ(file("newwords.bak"), "older");
            // Besides newwords.bak only a previous newwords.txt may exist; any other name would be
            // a temporary file.
            EXPECT_EQ(dir.names().size(), c.previous ? 2U : 1U) << "a temporary file was left";
        }
    }
    // Once writing works again the same save goes through.
    EXPECT_TRUE(save());
    EXPECT_FALSE(store.newwordschanged);
}

// Whichever of the two files fails to write, neither changes, and newwords.bak keeps its old bytes
// too.
TEST_F(SaveTest, BothFilesAreSavedOrNeither) {
    // A phrase stands in both files; a save that writes one of them and fails on the other
    // leaves them disagreeing. Whichever fails, both stay as they were.
    const std::string oldwords = "prev : p\r\n", oldphrases = "alt : old\r\n";
    struct Case {
        std::string name;
        int words, phrases;  // entries of about 20 and 30 bytes
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"the phrases do not fit", 3, 50, {"Problem writing phrases to file.  Disk space?"}},
        {"the words do not fit", 50, 3, {restoredmessage}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& name : dir.names()) remove(name);
        write("newwords.txt", oldwords);
        write("newwords.bak", "older");
        write("phrases.txt", oldphrases);
        changewords(c.words);
        changephrases(c.phrases);
        messages = {};
        bool result = true;
        {
            test::FileSizeLimit limit(200);
            result = save();
        }
        EXPECT_FALSE(result);
        EXPECT_EQ(messages.shown, c.messages);
        EXPECT_EQ(file("newwords.txt"), oldwords);
        EXPECT_EQ(file("newwords.bak"), "older");
        EXPECT_EQ(file("phrases.txt"), oldphrases);
        EXPECT_TRUE(store.newwordschanged);
        // The listing holds only the three original names, so no temporary file is left.
        EXPECT_EQ(dir.names(),
                  (std::vector<std::string>{"newwords.bak", "newwords.txt", "phrases.txt"}));
    }

    // Written completely, phrases.txt cannot be put in place (a folder holds its name): the new
    // newwords.txt, already in place, gives way to the previous one again.
    for (const auto& name : dir.names()) remove(name);
    write("newwords.txt", oldwords);
    // A non-empty directory under phrases.txt's name keeps the finished phrases file from being
    // put in place.
    std::filesystem::create_directories(dir.path() / "phrases.txt" / "in the way");
    changewords(3);
    changephrases(3);
    store.phrasesbase.reset();  // nothing read from it to merge with
    messages = {};
    EXPECT_FALSE(save());
    EXPECT_EQ(messages.shown,
              std::vector<std::string>{"Problem writing phrases to file.  Disk space?"});
    EXPECT_EQ(file("newwords.txt"), oldwords);
    EXPECT_TRUE(store.newwordschanged);
    // newwords.bak is in the listing because the backup is made on the way, while newwords.txt
    // holds the previous bytes again.
    EXPECT_EQ(dir.names(),
              (std::vector<std::string>{"newwords.bak", "newwords.txt", "phrases.txt"}));

    // With room again both go through.
    std::filesystem::remove_all(dir.path() / "phrases.txt");
    EXPECT_TRUE(save());
    EXPECT_EQ(file("newwords.txt"),
              "Wort1000 : word 0\r\nWort1001 : word 1\r\nWort1002 : word 2\r\n");
    EXPECT_FALSE(store.newwordschanged);
    EXPECT_TRUE(file("phrases.txt").has_value());
}

// A directory without write permission makes both files fail at creation, giving the words' and
// the phrases' creation messages in that order, and neither file changes.
TEST_F(SaveTest, AReadOnlyDirectory) {
    if (!test::readonlydirectorystopswrites(dir.path()))
        GTEST_SKIP()
            << "this process (root) writes into read-only directories; the same failure is "
               "covered by taking every file handle and by a directory that is a file";
    write("newwords.txt", "prev : p\r\n");
    write("phrases.txt", "alt : old\r\n");
    changewords(3);
    changephrases(3);
    // Permission is given back right after the save, before any expectation can stop the test, so
    // the scratch directory can be removed.
    std::filesystem::permissions(
        dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const bool result = save();
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
    EXPECT_FALSE(result);
    EXPECT_EQ(messages.shown, (std::vector<std::string>{"Cannot write changes to disk",
                                                        "Cannot write phrases to file"}));
    EXPECT_EQ(file("newwords.txt"), "prev : p\r\n");
    EXPECT_EQ(file("phrases.txt"), "alt : old\r\n");
}

// A program directory that is a plain file makes creating either file fail, with the same two
// messages as a read-only directory.
TEST_F(SaveTest, AProgramDirectoryThatIsAFile) {
    write("plain", "not a directory");
    store.programdir = dir.file("plain");
    changewords(3);
    changephrases(3);
    EXPECT_FALSE(save());
    EXPECT_EQ(messages.shown, (std::vector<std::string>{"Cannot write changes to disk",
                                                        "Cannot write phrases to file"}));
    EXPECT_TRUE(store.newwordschanged);
}

// Phrase failures are shown even while autosaving: first a creation failure without file handles,
// then a write failure under the size limit; both leave the old file and no temporary.
TEST_F(SaveTest, FailedPhraseSavesLeaveThePreviousFileAndAlwaysSaySo) {
    for (bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "autosaving" : "saving");
        write("phrases.txt", "alt : old\r\n");
        // 50 phrases, about 1400 bytes, exceed the 200-byte limit.
        changephrases(50);
        messages = {};
        store.autosaving = silent;
        bool created = true, written = true;
        {
            test::NoFreeFileHandles nohandles;
            created = save();
        }
        {
            test::FileSizeLimit limit(200);
            written = save();
        }
        store.autosaving = false;
        EXPECT_FALSE(created);
        EXPECT_FALSE(written);
        EXPECT_EQ(messages.shown,
                  (std::vector<std::string>{"Cannot write phrases to file",
                                            "Problem writing phrases to file.  Disk space?"}));
        EXPECT_EQ(file("phrases.txt"), "alt : old\r\n");
        EXPECT_EQ(dir.names(), std::vector<std::string>{"phrases.txt"});
    }
}

// A child process saves and is killed by the file-size signal in the middle of writing; the
// files it leaves must be the previous ones.
TEST_F(SaveTest, AProcessDyingInTheMiddleLeavesThePreviousFiles) {
    struct Case {
        std::string name, previous;
        int entries;
    };
    // The second case dies copying a 407-byte previous file into the backup under the 200-byte
    // limit.
    const Case cases[] = {
        {"dies writing the new file", "prev : p\r\n", 50},
        {"dies writing the backup", std::string(400, 'b') + " : p\r\n", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& name : dir.names()) remove(name);
        write("newwords.txt", c.previous);
        write("newwords.bak", "older");
        changewords(c.entries);
        // The limits are set only in the child, so the parent keeps writing normally and checks
        // what the killed child left.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // No core file is written when the signal kills the child.
            const rlimit nocore{0, 0};
            setrlimit(RLIMIT_CORE, &nocore);
            // The default action of SIGXFSZ ends the process, so crossing the limit kills the
            // child instead of returning a write error.
            signal(SIGXFSZ, SIG_DFL);
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 200;
            setrlimit(RLIMIT_FSIZE, &limit);
            Savedictionaries(messages);
            // _exit skips the test framework's exit handlers; reaching it means the save was not
            // killed, which the WIFSIGNALED assertion reports.
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child was not stopped in the middle";
        EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
        EXPECT_EQ(file("newwords.txt"), c.previous);
        EXPECT_EQ(file("newwords.bak"), "older");
    }
    // What the dead processes left does not stand in the way of the next save, which clears
    // it away; a temporary file of a process that still runs stays.
    write("newwords.txt.tmp1", "a save in progress");
    EXPECT_TRUE(save());
    // The last case's 407-byte file was still newwords.txt, so it becomes the backup now.
    EXPECT_EQ(file("newwords.bak"), std::string(400, 'b') + " : p\r\n");
    EXPECT_EQ(file("newwords.txt"), "Wort1000 : word 0\r\n");
    EXPECT_EQ(dir.names(),
              (std::vector<std::string>{"newwords.bak", "newwords.txt", "newwords.txt.tmp1"}));
}

// oktoquit asks only when a table changed and Autosave is off; with Autosave it saves without
// asking; a No answer quits unsaved and Cancel keeps the program open.
TEST_F(SaveTest, QuitAsksOnlyAfterChanges) {
    struct Case {
        std::string name;
        bool words, phrases, autosave;
        std::optional<Answer> answer;  // nothing: no question expected
        bool mayquit, saved;
    };
    const Case cases[] = {
        {"nothing changed", false, false, false, std::nullopt, true, false},
        {"nothing changed, Autosave", false, false, true, std::nullopt, true, false},
        {"Autosave saves without asking", true, false, true, std::nullopt, true, true},
        {"Yes saves", true, false, false, Answer::Yes, true, true},
        {"No quits without saving", true, false, false, Answer::No, true, false},
        {"Cancel stays", true, false, false, Answer::Cancel, false, false},
        {"changed phrases ask too", false, true, false, Answer::Yes, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& name : dir.names()) remove(name);
        // Both flags are cleared so that an earlier case's changes cannot cause a question or a
        // save.
        store.newwordschanged = store.phraseschanged = false;
        if (c.words) changewords(1);
        if (c.phrases) changephrases(1);
        settings.Autosave = c.autosave;
        messages = {};
        // The queued answer is what the recording messages give to the question.
        if (c.answer) messages.answers = {*c.answer};
        EXPECT_EQ(oktoquit(messages, settings.Autosave), c.mayquit);
        EXPECT_EQ(messages.asked,
                  c.answer ? std::vector<std::string>{savequestion} : std::vector<std::string>{});
        EXPECT_TRUE(messages.shown.empty());
        // Every case starts in an empty directory, so any file after the call means a save ran.
        EXPECT_EQ(!dir.names().empty(), c.saved);
    }
}

// When the save fails, whether by Autosave or by a Yes answer, quitting is refused and the failure
// is shown once.
TEST_F(SaveTest, AFailedSaveKeepsTheProgramOpen) {
    test::setmaintable({});  // the words cannot be saved
    changewords(1);
    for (bool autosave : {true, false}) {
        SCOPED_TRACE(autosave ? "Autosave" : "Yes");
        settings.Autosave = autosave;
        messages = {};
        messages.answers = {Answer::Yes};
        EXPECT_FALSE(oktoquit(messages, settings.Autosave));
        EXPECT_EQ(messages.shown.size(), 1U);
    }
}

// periodicsave runs only when the setting is on and the new words changed; it then writes both
// tables with autosaving on and turns it off again afterwards.
TEST_F(SaveTest, PeriodicSave) {
    write("newwords.txt", "prev : p\r\n");
    // Off, or only phrases changed: nothing runs.
    changewords(1);
    changephrases(1);
    // With the setting off nothing runs, and with only phrases changed nothing runs either, so the
    // listing keeps only newwords.txt.
    settings.ASave = false;
    periodicsave(messages, settings.ASave);
    store.newwordschanged = false;
    settings.ASave = true;
    periodicsave(messages, settings.ASave);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"newwords.txt"});

    // New words changed: both tables are written, silently even when they fail.
    store.newwordschanged = true;
    {
        test::NoFreeFileHandles nohandles;
        // Without file handles the words' failure stays silent, yet the phrases' failure is shown.
        periodicsave(messages, settings.ASave);
    }
    EXPECT_EQ(messages.shown, std::vector<std::string>{"Cannot write phrases to file"});
    EXPECT_FALSE(store.autosaving);
    EXPECT_TRUE(store.newwordschanged);
    messages = {};
    // With handles back the same save writes both files and clears the words' flag.
    periodicsave(messages, settings.ASave);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(store.autosaving);
    EXPECT_FALSE(store.newwordschanged);
    EXPECT_EQ(file("newwords.txt"), "Wort1000 : word 0\r\n");
    EXPECT_EQ(file("phrases.txt"), "ein Satz 1000 : a sentence\r\n");

    // Quitting still asks, because phrases were changed earlier in the run; without changed
    // phrases it would not.
    messages.answers = {Answer::No};
    EXPECT_TRUE(oktoquit(messages, settings.Autosave));
    EXPECT_EQ(messages.asked.size(), 1U);
    store.phraseschanged = false;
    changewords(2);
    // With no changed phrases and the words just saved, quitting no longer asks, so the count of
    // questions stays at one.
    periodicsave(messages, settings.ASave);
    EXPECT_TRUE(oktoquit(messages, settings.Autosave));
    EXPECT_EQ(messages.asked.size(), 1U);
}

}  // namespace
}  // namespace quendrel
