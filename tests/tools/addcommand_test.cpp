// quendrel-cli add: the Add box's logic on a program directory, its prompts answered by --yes,
// then a save.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>

#include "dictionary/tables.h"
#include "dictionary/wordsfile.h"
#include "filefixture.h"
#include "platform/cp1252.h"
#include "settings/settings.h"
#include "testsupport.h"
#include "tools/cli.h"

namespace quendrel {
namespace {

using test::cp;

// What one in-process run of the command line gave back: its exit status and everything it wrote
// to standard output and to standard error.
struct Result {
    int status;
    std::string out, err;
};

// Each test gets a new fixture and a scratch directory. SetUp puts a words.dat with the entries
// Baum and Haus and a phrases.txt with one phrase in it. There is no newwords.txt until a test
// writes one or an add creates it.
class AddCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetstore();
        resetsettings();
        test::writefile(dir.file("words.dat"),
                        encodewordsdb({{"Baum", "tree"}, {"Haus", "building"}}));
        test::writefile(dir.file("phrases.txt"), "zum Beispiel : for example\r\n");
    }
    // The store is shared by every test, so the path of this test's scratch directory must not
    // stay in it after the directory is gone.
    void TearDown() override { store.programdir.clear(); }

    // Runs one command against the scratch directory. Resetting the store first makes each run
    // read the files from disk again, as a fresh start of the program would.
    Result run(std::vector<std::string> args) {
        resetstore();  // every run is a process of its own
        // The program name and --dir go in front of the caller's arguments, so the subcommand
        // always comes after the directory option.
        args.insert(args.begin(), {"quendrel-cli", "--dir", dir.path().string()});
        std::vector<char*> argv;
        // The pointers lead into the strings of args, which lives until cli::run returns, so they
        // stay valid for the whole call.
        for (auto& a : args) argv.push_back(a.data());
        // Standard input is empty. A prompt can only be answered by --yes, and without it the
        // tests below see the answer "No".
        std::istringstream in;
        std::ostringstream out, err;
        const int status = cli::run(static_cast<int>(argv.size()), argv.data(), in, out, err);
        return {status, out.str(), err.str()};
    }
    // The tests read an empty result as "the file does not exist", as in
    // EXPECT_FALSE(file("newwords.txt")).
    std::optional<std::string> file(std::string_view name) {
        return test::readfile(dir.file(name));
    }

    test::ScratchDir dir;
};

// The first add creates newwords.txt. The second reads that file back, writes the new entry ahead
// of "Zug", and keeps the replaced contents as newwords.bak. The success message stays UTF-8 while
// the file holds CP1252.
TEST_F(AddCommandTest, AddsAndSaves) {
    const Result r = run({"add", "Zug : train"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "\"Zug\" successfully added\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(file("newwords.txt"), "Zug : train\r\n");

    // UTF-8 in, CP1252 in the file; the earlier entry is read, kept and backed up.
    const Result umlaut = run({"add", "Mädchen : girl"});
    EXPECT_EQ(umlaut.status, 0);
    EXPECT_EQ(umlaut.out, "\"Mädchen\" successfully added\n");
    // cp converts the expected UTF-8 literal, so "ä" is compared as the single byte the file
    // holds.
    EXPECT_EQ(file("newwords.txt"), cp("Mädchen : girl\r\nZug : train\r\n"));
    EXPECT_EQ(file("newwords.bak"), "Zug : train\r\n");
}

// "Haus" is already in words.dat, so adding it again asks about overwriting. The question goes to
// standard error and is followed by the answer given. Without --yes the answer is "No", the status
// is 5 and no file is written. With --yes the entry is saved.
TEST_F(AddCommandTest, PromptsAreAnsweredByYes) {
    const std::string prompt =
        "This entry already exists in the database.\nHaus : building\nDo you want to overwrite "
        "this entry?\n";
    const Result no = run({"add", "Haus : house"});
    EXPECT_EQ(no.status, 5);
    EXPECT_EQ(no.err, prompt + "No\n");
    EXPECT_EQ(no.out, "");
    EXPECT_FALSE(file("newwords.txt"));

    const Result yes = run({"add", "--yes", "Haus : house"});
    EXPECT_EQ(yes.status, 0);
    EXPECT_EQ(yes.err, prompt + "Yes\n");
    EXPECT_EQ(file("newwords.txt"), "Haus : house\r\n");
}

// A phrase entry is written to both files: newwords.txt gets the line and phrases.txt gets it
// ahead of the phrase already there.
TEST_F(AddCommandTest, APhraseGoesToBothFiles) {
    const Result r = run({"add", "guten Tag : good day"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(file("newwords.txt"), "guten Tag : good day\r\n");  // appended at once, not rewritten
    EXPECT_EQ(file("phrases.txt"), "guten Tag : good day\r\nzum Beispiel : for example\r\n");
}

TEST_F(AddCommandTest, APhraseThatCannotBeSavedLeavesBothFilesAsTheyWere) {
    // On a full disk the phrase's line still fits into newwords.txt, but phrases.txt cannot be
    // written: the line must go again, or the next start knows the phrase as a word only.
    std::string phrases;
    // Sixty lines of 28 bytes make phrases.txt 1,680 bytes, well over the limit of 1000.
    // newwords.txt with the new line would be 13 + 22 = 35 bytes and stay under it. So only the
    // phrase file's write can fail.
    for (int i = 0; i < 60; ++i)
        phrases += "ein Satz " + std::to_string(1000 + i) + " : a sentence\r\n";
    test::writefile(dir.file("phrases.txt"), phrases);
    test::writefile(dir.file("newwords.txt"), "Zug : train\r\n");
    Result r;
    {
        // The limit holds only inside this block, so the second run below has room again.
        test::FileSizeLimit limit(1000);
        r = run({"add", "guten Tag : good day"});
    }
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "Problem writing phrases to file.  Disk space?\n");
    EXPECT_EQ(file("newwords.txt"), "Zug : train\r\n");
    EXPECT_EQ(file("phrases.txt"), phrases);
    // Only the three original files remain: no backup and no leftover file from the failed save.
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"newwords.txt", "phrases.txt", "words.dat"}));
    // With room again the same add goes to both.
    r = run({"add", "guten Tag : good day"});
    EXPECT_EQ(r.status, 0);
    // This time the phrase line is appended after "Zug" rather than written ahead of it, because a
    // phrase goes to newwords.txt by appending.
    EXPECT_EQ(file("newwords.txt"), "Zug : train\r\nguten Tag : good day\r\n");
}

// A refused entry gives status 5, a reason on standard error and nothing on standard output, and
// newwords.txt is never created.
TEST_F(AddCommandTest, RefusalsSayWhyAndFail) {
    const Result r = run({"add", "Haus house"});
    EXPECT_EQ(r.status, 5);
    EXPECT_EQ(r.err,
              "The translation does not include a colon \":\"\ninbetween the German and the "
              "English meaning.\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(run({"add", ""}).err, "No definition to add.\n");
    EXPECT_FALSE(file("newwords.txt"));
}

// Fills newwords.txt up to newwordcapacity lines. The keys are numbered from 10000 up, so all are
// distinct and none matches "Zug".
TEST_F(AddCommandTest, TheCapacityNotice) {
    std::string lines;
    for (int i = 0; i < newwordcapacity; ++i) lines += "w" + std::to_string(10000 + i) + " : m\r\n";
    test::writefile(dir.file("newwords.txt"), lines);
    const Result r = run({"add", "Zug : train"});
    EXPECT_EQ(r.status, 5);
    // Only the first two lines of the error are compared. The inner find gives the first newline,
    // the outer find the next one after it, and the substring runs through that second newline.
    EXPECT_EQ(r.err.substr(0, r.err.find('\n', r.err.find('\n') + 1) + 1),
              "Max new words reached\nYou have now added 10,000 words\n");
    // At capacity the add is refused and the full file is left byte for byte as it was.
    EXPECT_EQ(file("newwords.txt"), lines);
}

// Sixteen child processes each add a different word at the same time. The expected file lists
// Wort10 to Wort25 and then Zug in one fixed order, whichever child wrote first. So this test
// requires that no word is lost and that the saved order does not depend on timing.
TEST_F(AddCommandTest, AddsAtTheSameTimeKeepEveryWord) {
    test::writefile(dir.file("newwords.txt"), "Zug : train\r\n");
    constexpr int writers = 16;
    std::vector<pid_t> children;
    for (int i = 0; i < writers; ++i) {
        // fork gives each child its own copy of the test, so each add runs in a process of its
        // own, as separate program starts would.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const std::string entry = "Wort" + std::to_string(10 + i) + " : word";
            const Result r = run({"add", entry});
            // _exit ends the child without running exit handlers or flushing streams copied from
            // the parent. The exit code alone carries the result back: 0 only for status 0 with
            // nothing on standard error.
            _exit(r.status == 0 && r.err.empty() ? 0 : 1);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Every child must have exited normally with code 0. A child killed by a signal also fails
        // this check.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::string expected;
    for (int i = 0; i < writers; ++i) expected += "Wort" + std::to_string(10 + i) + " : word\r\n";
    EXPECT_EQ(file("newwords.txt"), expected + "Zug : train\r\n");
}

TEST_F(AddCommandTest, ExitStatus) {
    struct Case {
        std::string name;
        std::vector<std::string> args;
        int status;
    };
    std::string l40;
    // Builds 40 copies of "ł", a character outside CP1252 that takes two bytes in UTF-8. The
    // German part counts as 40 characters, not 80 bytes, so it passes and one more "ł" is refused.
    for (int i = 0; i < 40; ++i) l40 += "ł";
    const Case cases[] = {
        {"no entry", {"add"}, 2},
        {"only --yes", {"add", "--yes"}, 2},
        {"two entries", {"add", "Zug : train", "Maus : mouse"}, 2},
        {"an unknown option", {"add", "--no", "Zug : train"}, 2},
        {"an entry after --", {"add", "--yes", "--", "--x : y"}, 0},
        // Refused: nothing was added.
        {"no colon", {"add", "Zug train"}, 5},
        {"a German part of 41 characters", {"add", std::string(41, 'z') + " : x"}, 5},
        {"a meaning of 151 characters", {"add", "Zug : " + std::string(151, 'x')}, 5},
        {"an overwrite answered No", {"add", "Haus : house"}, 5},
        {"a line break in the entry", {"add", "Zug : train\nMaus : mouse"}, 5},
        {"a line break before the entry", {"add", "\nZug : train"}, 5},
        {"a carriage return", {"add", "Zug : train\rMaus : mouse"}, 5},
        // Characters outside CP1252 count one each, as the user sees them.
        {"40 characters outside CP1252", {"add", "--yes", l40 + " : x"}, 0},
        {"41 characters outside CP1252", {"add", l40 + "ł : x"}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = run(c.args);
        EXPECT_EQ(r.status, c.status);
        // A refusal must still give a reason on standard error and print nothing as success.
        if (c.status == 5) {
            EXPECT_EQ(r.out, "");
            EXPECT_NE(r.err, "");
        }
        // Every usage error (status 2) must print the usage line of add.
        if (c.status == 2) {
            EXPECT_NE(r.err.find("usage: quendrel-cli [--dir DIR] add [--yes]"), std::string::npos);
        }
    }
    // Only the table's two successful adds reach the file. "--x : y" is taken as the entry because
    // it comes after "--". The ł line is stored in its CP1252 form, as utf8tocp1252 produces it.
    EXPECT_EQ(file("newwords.txt"), "--x : y\r\n" + utf8tocp1252(l40) + " : x\r\n");

    std::filesystem::remove(dir.file("words.dat"));
    // Without words.dat the add fails with status 1 before anything is saved.
    EXPECT_EQ(run({"add", "Zug : train"}).status, 1);

    // A save that fails is not a success, and says nothing of one.
    test::writefile(dir.file("words.dat"), "");
    // With an empty words.dat the save fails: status 3, a message containing "cannot be saved",
    // and no success line.
    const Result unsaved = run({"add", "Zug : train"});
    EXPECT_EQ(unsaved.status, 3);
    EXPECT_NE(unsaved.err.find("cannot be saved"), std::string::npos);
    EXPECT_EQ(unsaved.out, "");
}

// newwords.txt is a link to a real file, and newwords.bak is a link to a file that does not exist
// yet. After the add both names are still links: the new contents go to real/words.txt, and the
// backup is created at the dangling link's target.
TEST_F(AddCommandTest, LinkedFilesAreWrittenThroughTheLink) {
    namespace fs = std::filesystem;
    fs::create_directory(dir.path() / "real");
    test::writefile(dir.file("real/words.txt"), "Zug : train\r\n");
    fs::create_symlink("real/words.txt", dir.path() / "newwords.txt");
    fs::create_symlink("real/backup.txt", dir.path() / "newwords.bak");  // dangling
    EXPECT_EQ(run({"add", "Maus : mouse"}).status, 0);
    EXPECT_TRUE(fs::is_symlink(dir.path() / "newwords.txt"));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "newwords.bak"));
    EXPECT_EQ(file("real/words.txt"), "Maus : mouse\r\nZug : train\r\n");
    EXPECT_EQ(file("real/backup.txt"), "Zug : train\r\n");

    // A dangling link: the file is made where it points.
    fs::remove(dir.path() / "newwords.txt");
    fs::create_symlink("real/new.txt", dir.path() / "newwords.txt");
    // With newwords.txt now a dangling link, the add creates the file at the link's target and
    // reports no error.
    const Result r = run({"add", "Wolke : cloud"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(file("real/new.txt"), "Wolke : cloud\r\n");
}

// A directory named newwords.bak makes the backup impossible. The add then fails with status 3,
// names both files in its message, and leaves newwords.txt as it was, so no new contents are
// written without a backup.
TEST_F(AddCommandTest, ABackupThatCannotBeMadeIsNamed) {
    test::writefile(dir.file("newwords.txt"), "Zug : train\r\n");
    std::filesystem::create_directory(dir.path() / "newwords.bak");
    const Result r = run({"add", "Maus : mouse"});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              "The previous new words could not be kept as newwords.bak (Disk space?).\n"
              "The new words were not saved, and newwords.txt was left unchanged.\n");
    EXPECT_EQ(file("newwords.txt"), "Zug : train\r\n");
}

}  // namespace
}  // namespace quendrel
