// quendrel-cli add: the Add box's logic on a program directory, its prompts answered by --yes,
// then a save.
#include <gtest/gtest.h>

#include <sstream>

#include "dictionary/tables.h"
#include "dictionary/wordsfile.h"
#include "filefixture.h"
#include "settings/settings.h"
#include "testsupport.h"
#include "tools/cli.h"

namespace quendrel {
namespace {

using test::cp;

// Holds the exit status and everything the command wrote to stdout and stderr.
struct Result {
    int status;
    std::string out, err;
};

class AddCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetstore();
        resetsettings();
        test::writefile(dir.file("words.dat"),
                        encodewordsdb({{"Baum", "tree"}, {"Haus", "building"}}));
        test::writefile(dir.file("phrases.txt"), "zum Beispiel : for example\r\n");
    }
    void TearDown() override { store.programdir.clear(); }

    Result run(std::vector<std::string> args) {
        // cli::run works in this process on the global store, so it is cleared each time.
        // Otherwise one run would see the tables loaded by the run before.
        resetstore();  // every run is a process of its own
        // The program name and --dir are put first, so every command works on the scratch
        // directory written in SetUp.
        args.insert(args.begin(), {"quendrel-cli", "--dir", dir.path().string()});
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        // stdin is left empty, so no prompt is answered from input. The overwrite test shows the
        // answer as No unless --yes is given.
        std::istringstream in;
        std::ostringstream out, err;
        const int status = cli::run(static_cast<int>(argv.size()), argv.data(), in, out, err);
        return {status, out.str(), err.str()};
    }
    std::optional<std::string> file(std::string_view name) {
        return test::readfile(dir.file(name));
    }

    test::ScratchDir dir;
};

TEST_F(AddCommandTest, AddsAndSaves) {
    const Result r = run({"add", "Zug : train"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "\"Zug\" successfully added\n");
    EXPECT_EQ(r.err, "");
    // The saved file uses CRLF line ends.
    EXPECT_EQ(file("newwords.txt"), "Zug : train\r\n");

    // UTF-8 in, CP1252 in the file; the earlier entry is read, kept and backed up.
    const Result umlaut = run({"add", "Mädchen : girl"});
    EXPECT_EQ(umlaut.status, 0);
    EXPECT_EQ(umlaut.out, "\"Mädchen\" successfully added\n");
    // The new entry comes before the earlier one. newwords.bak holds the file as it was before
    // this save.
    EXPECT_EQ(file("newwords.txt"), cp("Mädchen : girl\r\nZug : train\r\n"));
    EXPECT_EQ(file("newwords.bak"), "Zug : train\r\n");
}

TEST_F(AddCommandTest, PromptsAreAnsweredByYes) {
    const std::string prompt =
        "This entry already exists in the database.\nHaus : building\nDo you want to overwrite "
        "this entry?\n";
    const Result no = run({"add", "Haus : house"});
    EXPECT_EQ(no.status, 0);
    // The prompt and the chosen answer go to stderr. Declining still exits 0 and writes no
    // newwords.txt.
    EXPECT_EQ(no.err, prompt + "No\n");
    EXPECT_EQ(no.out, "");
    EXPECT_FALSE(file("newwords.txt"));

    const Result yes = run({"add", "--yes", "Haus : house"});
    EXPECT_EQ(yes.status, 0);
    EXPECT_EQ(yes.err, prompt + "Yes\n");
    EXPECT_EQ(file("newwords.txt"), "Haus : house\r\n");
}

TEST_F(AddCommandTest, APhraseGoesToBothFiles) {
    const Result r = run({"add", "guten Tag : good day"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(file("newwords.txt"), "guten Tag : good day\r\n");  // appended at once, not rewritten
    // The phrase is written ahead of the existing line in phrases.txt.
    EXPECT_EQ(file("phrases.txt"), "guten Tag : good day\r\nzum Beispiel : for example\r\n");
}

TEST_F(AddCommandTest, RefusalsAreMessagesNotErrors) {
    const Result r = run({"add", "Haus house"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err,
              "The translation does not include a colon \":\"\ninbetween the German and the "
              "English meaning.\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(run({"add", ""}).err, "No definition to add.\n");
    EXPECT_FALSE(file("newwords.txt"));
}

TEST_F(AddCommandTest, TheCapacityNotice) {
    std::string lines;
    // This fills newwords.txt to newwordcapacity with distinct keys w10000, w10001 and so on.
    for (int i = 0; i < newwordcapacity; ++i) lines += "w" + std::to_string(10000 + i) + " : m\r\n";
    test::writefile(dir.file("newwords.txt"), lines);
    const Result r = run({"add", "Zug : train"});
    EXPECT_EQ(r.status, 0);
    // Only the first two lines of stderr are compared: the end of the second line is found by
    // searching for '\n' again after the first.
    EXPECT_EQ(r.err.substr(0, r.err.find('\n', r.err.find('\n') + 1) + 1),
              "Max new words reached\nYou have now added 10,000 words\n");
    // The full table takes nothing, so the file is byte-for-byte unchanged.
    EXPECT_EQ(file("newwords.txt"), lines);
}

TEST_F(AddCommandTest, ExitStatus) {
    struct Case {
        std::string name;
        std::vector<std::string> args;
        int status;
    };
    // Status 2 marks a usage error, and each such case prints the usage line. After "--", "--x :
    // y" is taken as the entry, not as an option, so only that case writes newwords.txt.
    const Case cases[] = {
        {"no entry", {"add"}, 2},
        {"only --yes", {"add", "--yes"}, 2},
        {"two entries", {"add", "Zug : train", "Maus : mouse"}, 2},
        {"an unknown option", {"add", "--no", "Zug : train"}, 2},
        {"an entry after --", {"add", "--yes", "--", "--x : y"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = run(c.args);
        EXPECT_EQ(r.status, c.status);
        if (c.status == 2) {
            EXPECT_NE(r.err.find("usage: quendrel-cli [--dir DIR] add [--yes]"), std::string::npos);
        }
    }
    EXPECT_EQ(file("newwords.txt"), "--x : y\r\n");

    std::filesystem::remove(dir.file("words.dat"));
    // Without words.dat the command exits with status 1.
    EXPECT_EQ(run({"add", "Zug : train"}).status, 1);

    // A save that fails is not a success.
    test::writefile(dir.file("words.dat"), "");
    // Status 3 is reported when the entry is accepted but the save fails, with "cannot be saved"
    // on stderr.
    const Result unsaved = run({"add", "Zug : train"});
    EXPECT_EQ(unsaved.status, 3);
    EXPECT_NE(unsaved.err.find("cannot be saved"), std::string::npos);
}

}  // namespace
}  // namespace quendrel
