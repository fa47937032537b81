// Where the files live: the decision as a table, the facts read from a real layout, the user's
// directory made when first needed, and the dictionary files read from and saved to the places
// decided (the installation itself is never written).
#include "platform/fileplaces.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <map>

#include "dictionary/addentry.h"
#include "dictionary/savequit.h"
#include "dictionary/tables.h"
#include "dictionary/userfiles.h"
#include "filefixture.h"
#include "settings/settings.h"
#include "testsupport.h"

namespace quendrel {
namespace {

namespace fs = std::filesystem;

TEST(FilePlacesTest, Decision) {
    // A program in /opt/q/bin of an installation with /opt/q/share/quendrel, home /home/u.
    const auto facts = [](bool hasdata, bool writable, bool installeddata, std::string xdg = {}) {
        PlaceFacts f;
        f.programdir = "/opt/q/bin";
        f.programdirhasdata = hasdata;
        f.programdirwritable = writable;
        f.installeddatadir = "/opt/q/share/quendrel";
        f.installeddatadirhasdata = installeddata;
        f.installeddatadirexists = installeddata;
        f.installedlibdir = "/opt/q/lib/quendrel";
        f.xdgdatahome = std::move(xdg);
        f.home = "/home/u";
        return f;
    };
    const std::string here = "/opt/q/bin";
    const std::string share = "/opt/q/share/quendrel";
    const std::string lib = "/opt/q/lib/quendrel";
    const std::string user = "/home/u/.local/share/Quendrel";
    struct Case {
        const char* what;
        PlaceFacts facts;
        FilePlaces expected;
    };
    PlaceFacts named = facts(false, false, true);
    PlaceFacts installedwithoutdata = facts(false, true, false);
    installedwithoutdata.installeddatadirexists = true;
    named.nameddir = "/tmp/d";
    const Case cases[] = {
        {"build tree or portable copy", facts(true, true, false), {here, here, here}},
        {"... even with an installation beside it", facts(true, true, true), {here, here, here}},
        {"read-only portable copy", facts(true, false, false), {here, user, here}},
        {"installed, bin not writable", facts(false, false, true), {share, user, lib}},
        {"installed, bin writable (~/.local, root)", facts(false, true, true), {share, user, lib}},
        {"installed, XDG_DATA_HOME set",
         facts(false, false, true, "/data/x"),
         {share, "/data/x/Quendrel", lib}},
        {"installed, XDG_DATA_HOME relative: ignored",
         facts(false, false, true, "data/x"),
         {share, user, lib}},
        // Without any words.dat and no installation, the missing file is reported beside the
        // program.
        {"no words.dat anywhere, writable", facts(false, true, false), {here, here, here}},
        {"no words.dat anywhere, read-only", facts(false, false, false), {here, user, here}},
        // An installation without its words.dat is still the installation: the shipped phrases
        // and the hook library are found there, and only words.dat is missing.
        {"installed, words.dat missing", installedwithoutdata, {share, user, lib}},
        {"a named directory holds everything", named, {"/tmp/d", "/tmp/d", "/tmp/d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FilePlaces got = decidefileplaces(c.facts);
        EXPECT_EQ(got.datadir, c.expected.datadir);
        EXPECT_EQ(got.userdir, c.expected.userdir);
        EXPECT_EQ(got.hookdir, c.expected.hookdir);
    }
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(FilePlacesTest, FactsOfARealLayout) {
    test::ScratchDir dir;
    const fs::path prefix = dir.path() / "prefix";
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share/quendrel");
    test::writefile((prefix / "share/quendrel/words.dat").string(), "x");
    ScopedEnv xdg("XDG_DATA_HOME", (dir.path() / "xdg").string());
    ScopedEnv home("HOME", (dir.path() / "home").string());

    const PlaceFacts facts =
        gatherplacefacts((prefix / "bin").string(), {}, "../share/quendrel", "../lib/quendrel");
    EXPECT_FALSE(facts.programdirhasdata);
    EXPECT_TRUE(facts.programdirwritable);
    EXPECT_EQ(facts.installeddatadir, (prefix / "share/quendrel").string());
    EXPECT_TRUE(facts.installeddatadirhasdata);
    EXPECT_TRUE(facts.installeddatadirexists);
    EXPECT_EQ(facts.installedlibdir, (prefix / "lib/quendrel").string());
    EXPECT_EQ(facts.xdgdatahome, (dir.path() / "xdg").string());
    EXPECT_EQ(facts.home, (dir.path() / "home").string());
    EXPECT_EQ(decidefileplaces(facts).userdir, (dir.path() / "xdg/Quendrel").string());

    // words.dat beside the program makes it a portable copy again.
    test::writefile((prefix / "bin/words.dat").string(), "x");
    EXPECT_TRUE(gatherplacefacts((prefix / "bin").string()).programdirhasdata);
    if (test::readonlydirectorystopswrites(dir.path())) {
        fs::permissions(prefix / "bin", fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(gatherplacefacts((prefix / "bin").string()).programdirwritable);
        fs::permissions(prefix / "bin", fs::perms::owner_all);
    }
}

TEST(FilePlacesTest, TheUserDirectoryIsMadePrivateWithItsParents) {
    test::ScratchDir dir;
    const fs::path userdir = dir.path() / "home/.local/share/Quendrel";
    EXPECT_TRUE(makeuserdirectory(userdir.string() + "/"));
    ASSERT_TRUE(fs::is_directory(userdir));
    struct stat info {};
    ASSERT_EQ(stat(userdir.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_TRUE(makeuserdirectory(userdir.string()));  // already there

    test::writefile(dir.file("plain"), "a file");
    EXPECT_FALSE(makeuserdirectory(dir.file("plain") + "/Quendrel"));
}

// The dictionary files of an installed program: words.dat and the shipped phrases.txt in a data
// directory, the user's files in a directory that does not exist yet.
class InstalledFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetstore();
        resetsettings();
        fs::create_directories(data);
        test::writefile((data / "words.dat").string(),
                        encodewordsdb({{"Haus", "house"}, {"Hund", "dog"}}));
        test::writefile((data / "phrases.txt").string(), "zum Beispiel : for example\r\n");
        store.programdir = user.string();
        store.datadir = data.string();
    }
    void TearDown() override {
        store.programdir.clear();
        store.datadir.clear();
    }
    // Every file under the data directory with its bytes.
    std::map<std::string, std::string> datafiles() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(data))
            files[entry.path().string()] = test::readfile(entry.path().string()).value_or("");
        return files;
    }
    test::ScratchDir dir;
    const fs::path data = dir.path() / "share/quendrel";
    const fs::path user = dir.path() / "xdg/Quendrel";
    test::RecordingMessages messages;
};

TEST_F(InstalledFilesTest, ReadsTheShippedPhrasesUntilTheUserHasOwn) {
    ASSERT_TRUE(loadwords(messages));
    EXPECT_EQ(store.wordcount, 2);
    EXPECT_EQ(store.phrasecount, 1);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(fs::exists(user));  // reading makes nothing

    fs::create_directories(user);
    test::writefile((user / "phrases.txt").string(),
                    "es gibt : there is\r\nnoch nicht : not yet\r\n");
    test::writefile((user / "newwords.txt").string(), "Maus : mouse\r\n");
    ASSERT_TRUE(loadwords(messages));
    EXPECT_EQ(store.phrasecount, 2);
    EXPECT_EQ(store.newwordcount, 1);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(InstalledFilesTest, SavingWritesTheUserDirectoryOnly) {
    ASSERT_TRUE(loadwords(messages));
    const auto before = datafiles();
    test::setusertable({{"Maus", "mouse"}});
    store.newwordschanged = true;
    ASSERT_TRUE(Savedictionaries(messages));
    EXPECT_EQ(test::readfile((user / "newwords.txt").string()), "Maus : mouse\r\n");

    // A second save keeps a backup; a changed phrase list seeds the user's own copy.
    test::setusertable({{"Maus", "mouse"}, {"Zug", "train"}});
    store.newwordschanged = true;
    test::setphrases({{"es gibt", "there is"}, {"zum Beispiel", "for example"}});
    store.phraseschanged = true;
    ASSERT_TRUE(Savedictionaries(messages));
    EXPECT_EQ(test::readfile((user / "newwords.bak").string()), "Maus : mouse\r\n");
    EXPECT_EQ(test::readfile((user / "phrases.txt").string()),
              "es gibt : there is\r\nzum Beispiel : for example\r\n");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(datafiles(), before);
}

TEST_F(InstalledFilesTest, AnAddedPhraseMakesTheUserDirectory) {
    ASSERT_TRUE(loadwords(messages));
    const auto before = datafiles();
    const AddOutcome outcome = addentry("guten Tag : good day", messages, false);
    EXPECT_TRUE(outcome.addedlabel);
    EXPECT_EQ(test::readfile((user / "newwords.txt").string()), "guten Tag : good day\r\n");
    EXPECT_EQ(datafiles(), before);
}

}  // namespace
}  // namespace quendrel
