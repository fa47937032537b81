// build-dictionary and dump-dictionary: the plain list's rules, the limits, and the round trip
// through words.dat.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <unistd.h>

#include <gtest/gtest.h>

#include "dictionary/wordsfile.h"
#include "platform/bytesource.h"
#include "testsupport.h"
#include "tools/cli.h"
#include "tools/dictionarybuild.h"

namespace quendrel {
namespace {

namespace fs = std::filesystem;
using dictbuild::BuildReport;

// Reads the whole file as raw bytes, so CP1252 text and line ends compare exactly; a file that
// cannot be opened gives an empty string.
std::string readbytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The two stages run in order with one report: parseplainlist turns the text into entries and
// notes refused lines, then buildentries works on those entries against the capacity, which
// defaults to wordcapacity.
std::vector<wordrectype> build(std::string_view list, BuildReport& report,
                               std::size_t capacity = wordcapacity) {
    return dictbuild::buildentries(dictbuild::parseplainlist(list, report), report, capacity);
}

// Runs the command-line entry point in process, with its files in a scratch directory that each
// test gets fresh and loses afterwards.
class DictionaryBuildCliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id in the name keeps two test runs at the same time from sharing or deleting
        // each other's files.
        dir_ = fs::temp_directory_path() / ("quendrel-tools-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        fs::remove_all(dir_);
        // resetstore empties the global store that reading a words file fills, so no dictionary
        // carries over into the next test.
        resetstore();
    }
    struct Result {
        int status;
        std::string out, err;
    };
    // Calls cli::run the way main would be called: the program name goes in as argv[0], standard
    // input is empty, and both output streams are captured for the assertions.
    Result run(std::vector<std::string> args) {
        args.insert(args.begin(), "quendrel-cli");
        std::vector<char*> argv;
        // The pointers lead into the strings held by args, which is not changed again, so they
        // stay valid through the call.
        for (auto& a : args) argv.push_back(a.data());
        std::istringstream in;
        std::ostringstream out, err;
        const int status = cli::run(static_cast<int>(argv.size()), argv.data(), in, out, err);
        return {status, out.str(), err.str()};
    }
    fs::path dir_;
};

// The build must report one merged line, and dumping the result must give the sorted fixture back
// byte for byte.
TEST_F(DictionaryBuildCliTest, BuildThenDumpGivesTheSortedMergedListBack) {
    const std::string fixtures = std::string(QUENDREL_FIXTURES) + "/tools/";
    const std::string words = (dir_ / "words.dat").string();
    const Result built = run({"build-dictionary", fixtures + "plain-list.txt", words});
    ASSERT_EQ(built.status, cli::exitok) << built.err;
    EXPECT_NE(built.err.find("1 merged"), std::string::npos) << built.err;
    const Result dumped = run({"dump-dictionary", words});
    ASSERT_EQ(dumped.status, cli::exitok) << dumped.err;
    // Zug < abend < Ärger < ähnlich: the ordinal byte order of the words file.
    EXPECT_EQ(dumped.out, readbytes(fixtures + "plain-list.sorted.txt"));
}

TEST_F(DictionaryBuildCliTest, TheSameListGivesTheSameWordsDatByteForByte) {
    const std::string list = std::string(QUENDREL_FIXTURES) + "/tools/plain-list.txt";
    ASSERT_EQ(run({"build-dictionary", list, (dir_ / "a.dat").string()}).status, cli::exitok);
    ASSERT_EQ(run({"build-dictionary", list, (dir_ / "b.dat").string()}).status, cli::exitok);
    const std::string a = readbytes(dir_ / "a.dat");
    // Two empty results would also compare equal, so the first file must hold something.
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, readbytes(dir_ / "b.dat"));
}

TEST_F(DictionaryBuildCliTest, FailuresAndUsage) {
    // A missing input gives exitnodictionary and must leave no output file behind; a command with
    // too few arguments gives exitusage.
    EXPECT_EQ(run({"build-dictionary", (dir_ / "missing.txt").string(), (dir_ / "w.dat").string()})
                  .status,
              cli::exitnodictionary);
    EXPECT_FALSE(fs::exists(dir_ / "w.dat"));
    EXPECT_EQ(run({"dump-dictionary", (dir_ / "missing.dat").string()}).status,
              cli::exitnodictionary);
    EXPECT_EQ(run({"import-ding", (dir_ / "missing").string()}).status, cli::exitnodictionary);
    EXPECT_EQ(run({"build-dictionary", "only-one"}).status, cli::exitusage);
    EXPECT_EQ(run({"dump-dictionary"}).status, cli::exitusage);
    EXPECT_EQ(run({"import-ding"}).status, cli::exitusage);
}

// The list mixes CRLF, LF and a bare CR (after "(road)") as line ends, pads the colon with spaces
// and has a line with two colons; all seven lines must be kept, written, read back and match.
TEST(DictionaryBuildTest, AnyListSurvivesTheWordsFileUnchangedButForOrderAndMerging) {
    // Meanings of every shape, including ones that are not "first (alternates)".
    const std::string list = test::cp(
        "x:y:z\r\nHaus  :   house, home  \r\na) b (c : d\r\n(to) go : gehen?\nStraße : street "
        "(road)\r"
        "Tür : door (gate\r\nmeaning : (in brackets)\r\n");
    BuildReport report;
    const auto entries = build(list, report);
    ASSERT_TRUE(report.dropped.empty()) << dictbuild::describe(report);
    // encodewordsdb gives the file's bytes, and readwordsdb reads them from memory into the global
    // store.
    const std::string bytes = encodewordsdb(entries);
    MemorySource source(bytes);
    test::RecordingMessages messages;
    ASSERT_TRUE(readwordsdb(source, messages));
    ASSERT_EQ(store.wordcount, static_cast<int>(entries.size()));
    std::vector<wordrectype> back;
    // Slots run from 1 to wordcount inclusive; each text passes through unencrypt before it is
    // compared.
    for (int slot = 1; slot <= store.wordcount; ++slot)
        back.push_back(
            {unencrypt(store.wordtable.german(slot)), unencrypt(store.wordtable.meaning(slot))});
    // Cleared before the checks below, so a failing ASSERT cannot leave the store filled for the
    // next test.
    resetstore();
    // Ordinal byte order puts '(' (0x28) before the capitals and the capitals before lower case.
    // x:y:z splits at its first colon only, so y:z stays whole as the meaning.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"(to) go", "gehen?"},
        {"Haus", "house, home"},
        {test::cp("Straße"), "street (road)"},
        {test::cp("Tür"), "door (gate"},
        {"a) b (c", "d"},
        {"meaning", "(in brackets)"},
        {"x", "y:z"}};
    ASSERT_EQ(back.size(), expected.size());
    for (std::size_t i = 0; i < back.size(); ++i) {
        EXPECT_EQ(back[i].german, expected[i].first);
        EXPECT_EQ(back[i].meaning, expected[i].second);
    }
}

TEST(DictionaryBuildTest, RefusesOrNormalisesWhatWordsDatCannotHold) {
    struct Case {
        const char* line;    // UTF-8, converted to CP1252
        const char* german;  // the entry kept, or nullptr when the line is dropped
        const char* meaning;
        const char* reason;  // part of the reason given for a dropped line
    } const cases[] = {
        {"\u201EZitat\u201C \u2013 Beispiel : \u2018quote\u2019 \u2014 example\u2026",
         "\"Zitat\" - Beispiel", "'quote' - example...", nullptr},
        {"Haus\t: house", "Haus", "house", nullptr},
        {"kein Doppelpunkt", nullptr, nullptr, "no colon"},
        {": nur Bedeutung", nullptr, nullptr, "no German part"},
        {"Wort :", nullptr, nullptr, "no meaning"},
        {"a;b : semicolon", nullptr, nullptr, "; < ="},
        {"a<b : less", nullptr, nullptr, "; < ="},
        {"Hallo! : hello", nullptr, nullptr, "ending in"},
        {"Hash : #tag", nullptr, nullptr, "beginning with"},
        {"Steuer\x01zeichen : control", nullptr, nullptr, "outside the dictionary's set"},
        {"DEL\x7f : delete", nullptr, nullptr, "outside the dictionary's set"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        BuildReport report;
        const auto entries = build(test::cp(c.line), report);
        if (c.german == nullptr) {
            EXPECT_TRUE(entries.empty());
            ASSERT_EQ(report.dropped.size(), 1u);
            EXPECT_NE(report.dropped[0].reason.find(c.reason), std::string::npos)
                << report.dropped[0].reason;
            EXPECT_EQ(report.dropped[0].line, 1u);
            EXPECT_NE(dictbuild::describe(report).find("dropped line 1"), std::string::npos);
        } else {
            ASSERT_EQ(entries.size(), 1u);
            EXPECT_EQ(entries[0].german, test::cp(c.german));
            EXPECT_EQ(entries[0].meaning, test::cp(c.meaning));
            EXPECT_TRUE(report.dropped.empty());
        }
    }
}

// Three lines share die: later meanings are appended in order behind the first, while words
// already there, such as that, and The, which differs only in case, add nothing; merged counts the
// two lines folded in.
TEST(DictionaryBuildTest, MergingPutsTheEarlierLineFirstAndRepeatsNothing) {
    BuildReport report;
    const auto entries =
        build("die : the (that)\nzu : to\ndie : who (that, which)\ndie : The\n", report);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].german, "die");
    EXPECT_EQ(entries[0].meaning, "the (that, who, which)");
    EXPECT_EQ(report.merged, 2u);
}

// The limit counts the German part, one colon and the meaning, the spaces round the list's colon
// being trimmed. The third meaning is 56 bytes, 257 in all; without its last alternate it is 24
// bytes, 225 in all.
TEST(DictionaryBuildTest, AnEntryIsKeptWithin255Bytes) {
    const std::string german(200, 'a');
    struct Case {
        std::string meaning;
        std::string kept;  // empty: dropped
    } const cases[] = {
        {std::string(54, 'm'), std::string(54, 'm')},  // 200 + colon + 54 = 255: fits
        {std::string(55, 'm'), ""},                    // one byte over, nothing to shorten
        {"m (" + std::string(20, 'x') + ", " + std::string(30, 'y') + ")",
         "m (" + std::string(20, 'x') + ")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.meaning.size());
        BuildReport report;
        const auto entries = build(german + " : " + c.meaning + "\n", report);
        if (c.kept.empty()) {
            EXPECT_TRUE(entries.empty());
            ASSERT_EQ(report.dropped.size(), 1u);
            EXPECT_EQ(report.dropped[0].reason, "longer than 255 bytes");
        } else {
            ASSERT_EQ(entries.size(), 1u);
            EXPECT_EQ(entries[0].meaning, c.kept);
            EXPECT_LE(entries[0].german.size() + 1 + entries[0].meaning.size(), maxentrylength);
        }
    }
}

// With room for three, the multi-word line and the last single word d are the two left out, so
// single words and earlier lines win, and a, b and c come back in byte order.
TEST(DictionaryBuildTest, BeyondCapacitySingleWordsAndEarlierLinesStay) {
    BuildReport report;
    const auto entries = build("zwei Worte : two words\nc : 3\na : 1\nb : 2\nd : 4\n", report, 3);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].german, "a");
    EXPECT_EQ(entries[1].german, "b");
    EXPECT_EQ(entries[2].german, "c");
    EXPECT_EQ(report.overcapacity, 2u);
    EXPECT_NE(dictbuild::describe(report).find("dropped 2 entries beyond 230,000"),
              std::string::npos);
}

TEST(DictionaryBuildTest, TheFullCapacityIs230000Entries) {
    std::string list;
    // wordcapacity + 5 distinct headwords; only wordcapacity may stay, and those kept must be
    // strictly ascending in byte order, where w10 sorts before w2.
    for (int i = 0; i < wordcapacity + 5; ++i) {
        // Appended piece by piece: "w" + std::to_string(i) makes g++ 12 warn falsely (-Wrestrict).
        list += 'w';
        list += std::to_string(i);
        list += " : m\n";
    }
    BuildReport report;
    const auto entries = build(list, report);
    EXPECT_EQ(entries.size(), static_cast<std::size_t>(wordcapacity));
    EXPECT_EQ(report.overcapacity, 5u);
    for (std::size_t i = 1; i < entries.size(); ++i)
        ASSERT_LT(comparebytes(entries[i - 1].german, entries[i].german), 0);
}

}  // namespace
}  // namespace quendrel
