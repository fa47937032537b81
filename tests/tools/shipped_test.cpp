// The words.dat and phrases.txt that the build puts into the program directory: their limits,
// and a few translations that show the rules of the dictionary build. Skipped when the build
// made no words.dat (QUENDREL_BUILD_DICTIONARY off).
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <gtest/gtest.h>

#include "dictionary/dictionarytext.h"
#include "dictionary/wordsfile.h"
#include "engine/languagemodel.h"
#include "platform/files.h"
#include "testsupport.h"
#include "tools/cli.h"

namespace quendrel {
namespace {

namespace fs = std::filesystem;

const fs::path programdir = QUENDREL_PROGRAM_DIR;

class ShippedDictionaryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!fs::exists(programdir / "words.dat")) GTEST_SKIP() << "no words.dat in " << programdir;
    }
    void TearDown() override { resetstore(); }

    std::string translate(const std::string& utf8) {
        std::string dir = programdir.string();
        std::vector<std::string> args = {"quendrel-cli", "--dir",     dir,
                                         "translate",    "--lines",   "--no-brackets",
                                         "--phrases",    "--no-guess"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        std::istringstream in(utf8 + "\n");
        std::ostringstream out, err;
        EXPECT_EQ(cli::run(static_cast<int>(argv.size()), argv.data(), in, out, err), cli::exitok)
            << err.str();
        std::string text = out.str();
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        return text;
    }
};

TEST_F(ShippedDictionaryTest, HoldsAtLeast200000EntriesStrictlyAscending) {
    FileSource file((programdir / "words.dat").string());
    test::RecordingMessages messages;
    ASSERT_TRUE(readwordsdb(file, messages));
    EXPECT_GE(store.wordcount, 200000);
    EXPECT_LE(store.wordcount, wordcapacity);
    std::string previous;
    for (int slot = 1; slot <= store.wordcount; ++slot) {
        const std::string german = unencrypt(store.wordtable.german(slot));
        const std::string meaning = unencrypt(store.wordtable.meaning(slot));
        ASSERT_LT(comparebytes(previous, german), 0) << "slot " << slot << ": " << german;
        ASSERT_TRUE(germanpartproblem(german).empty()) << german;
        ASSERT_TRUE(meaningproblem(meaning).empty()) << german;
        previous = german;
    }
}

TEST_F(ShippedDictionaryTest, StarterPhrasesKeepTheirLimits) {
    std::ifstream in(programdir / "phrases.txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t lines = 0, start = 0;
    std::vector<std::string> germans;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        ASSERT_NE(end, std::string::npos) << "every line ends in CR LF";
        const std::string line = text.substr(start, end - start);
        start = end + 2;
        ++lines;
        const std::size_t colon = line.find(" : ");
        ASSERT_NE(colon, std::string::npos) << line;
        EXPECT_LE(colon, phrasefieldlength) << line;
        EXPECT_LE(line.size() - colon - 3, phrasefieldlength) << line;
        germans.push_back(line.substr(0, colon));
    }
    EXPECT_GT(lines, 0u);
    EXPECT_LE(lines, static_cast<std::size_t>(phrasecapacity));
    // A phrase that begins another one would always match first and hide it.
    for (const auto& a : germans)
        for (const auto& b : germans) EXPECT_NE(b.rfind(a + " ", 0), 0u) << a << " hides " << b;
}

TEST_F(ShippedDictionaryTest, TranslationsShowTheRulesOfTheBuild) {
    struct Case {
        const char* german;
        const char* english;
    } const cases[] = {
        {"Er geht nach Hause.", "He goes home."},                // conjugated verb; a phrase
        {"Die Häuser sind klein.", "The houses are small."},     // article, plural, auxiliary
        {"Er geht zum Haus.", "He goes to the house."},          // zum, the contraction
        {"Er kann nicht gehen.", "He cannot go."},               // modal and negation: a phrase
        {"Die Datei wurde gelöscht.", "The file was deleted."},  // auxiliary, participle
        {"Wir haben keine Dateien gefunden.", "We have found no files."},  // in English order
        {"Es gibt einen Fehler im Zertifikat.", "There is an error in the certificate."},
        {"Die Aktualisierungen wurden installiert.",
         "The updates were installed."},  // a plural the list leaves out
        {"Die CPU wird nicht unterstützt.",
         "The CPU is not supported."},  // an acronym, sought in lower case
        {"Das Repository ist unversioniert.",
         "The repository is unversioned."},                     // words of software text
        {"Der Vorgang schlug fehl.", "The operation failed."},  // a separable verb: a phrase
        {"Ich fahre mit dem Zug.", "I travel by train."},       // a phrase of the list
        {"Im Großen und Ganzen war es gut.",
         "On the whole it was good."},  // and its capital at the start of a sentence
    };
    for (const auto& c : cases) EXPECT_EQ(translate(c.german), c.english) << c.german;
}

// Common words of everyday German, each alone, against the first meanings a reader expects
// (tests/fixtures/tools/common-words.txt): nouns, verbs, adjectives and inflected forms.
TEST_F(ShippedDictionaryTest, CommonWordsComeOutInTheirCommonSense) {
    std::ifstream in(std::string(QUENDREL_FIXTURES) + "/tools/common-words.txt", std::ios::binary);
    ASSERT_TRUE(in);
    std::vector<std::pair<std::string, std::vector<std::string>>> rows;
    std::string line, words;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const std::size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        std::vector<std::string> accepted;
        std::istringstream meanings(line.substr(tab + 1));
        for (std::string m; std::getline(meanings, m, '|');) accepted.push_back(m);
        rows.emplace_back(line.substr(0, tab), accepted);
        words += (words.empty() ? "" : "\n") + line.substr(0, tab);
    }
    std::istringstream out(translate(words));
    std::size_t hits = 0;
    std::string misses;
    for (const auto& [german, accepted] : rows) {
        std::string english;
        std::getline(out, english);
        for (char& c : english)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        bool hit = false;
        for (auto a : accepted) {
            for (char& c : a)
                if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            hit = hit || english == a;
        }
        if (hit)
            ++hits;
        else
            misses += " " + german + " -> " + english + ";";
    }
    // A word with several common senses may lead with another one; nearly all must not.
    EXPECT_GE(hits * 100, rows.size() * 97)
        << hits << " of " << rows.size() << "; misses:" << misses;
}

TEST_F(ShippedDictionaryTest, TheLanguageModelBesideItChoosesByContext) {
    const fs::path model = programdir / std::string(languagemodelfilename);
    if (!fs::exists(model)) GTEST_SKIP() << "no " << model;
    const std::optional<std::string> bytes = readwholefile(model.string());
    ASSERT_TRUE(bytes);
    const std::optional<LanguageModel> parsed = LanguageModel::parse(*bytes);
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(parsed->pairbits(languagemodelhash("my"), languagemodelhash("old")));
    EXPECT_LT(parsed->wordbits(languagemodelhash("the")),
              parsed->wordbits(languagemodelhash("zebra")));
    // The determiner before a noun phrase, the verb before a pronoun.
    EXPECT_EQ(translate("meinen alten Freund"), "My old friend");
    EXPECT_EQ(translate("ich meinen es"), "I mean it");
}

}  // namespace
}  // namespace quendrel
