// The translation commands of quendrel-cli, run in-process on a small dictionary directory.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "dictionary/wordsfile.h"
#include "enginetest.h"
#include "tools/cli.h"

namespace quendrel {
namespace {

namespace fs = std::filesystem;

// Runs the command-line front end in the same process against a throwaway dictionary directory, so
// each test sees only the six words and one phrase written in SetUp.
class CliTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id in the name keeps parallel test processes from sharing or deleting each
        // other's directory.
        dir_ = fs::temp_directory_path() / ("quendrel-engine-cli-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        std::vector<wordrectype> entries;
        // Entries go through test::sorted before encoding, so words.dat receives them in the order
        // that function gives, not in the order listed here.
        for (const auto& [g, m] : test::sorted({{"Haus", "house (building)"},
                                                {"Hund", "dog"},
                                                {"der", "the"},
                                                {"ist", "is"},
                                                {"Turm", "tower"},
                                                {test::cp("Tür"), "door"}}))
            entries.push_back({g, m});
        write("words.dat", encodewordsdb(entries));
        // The phrase line ends in CR LF, so the phrase loader must accept that line ending.
        write("phrases.txt", "zum Beispiel : for example\r\n");
    }
    void TearDown() override {
        // The directory is removed before the base TearDown runs, the reverse of the order in
        // SetUp.
        fs::remove_all(dir_);
        EngineTest::TearDown();
    }
    void write(const std::string& name, const std::string& bytes) {
        // Binary mode writes the encoded database bytes exactly as given, with no line-ending
        // translation.
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    struct Result {
        int status;
        std::string out, err;
    };
    Result run(std::vector<std::string> args, const std::string& input = "") {
        // Every call gets the program name and --dir prepended, so tests pass only the command and
        // its options.
        args.insert(args.begin(), {"quendrel-cli", "--dir", dir_.string()});
        std::vector<char*> argv;
        // argv points into the strings of args, a by-value copy that lives until cli::run returns.
        for (auto& a : args) argv.push_back(a.data());
        std::istringstream in(input);
        std::ostringstream out, err;
        const int status = cli::run(static_cast<int>(argv.size()), argv.data(), in, out, err);
        return {status, out.str(), err.str()};
    }
    fs::path dir_;
};

TEST_F(CliTest, TranslatePlainKeepsCharactersOutsideCp1252) {
    // --no-guess stops unknown words such as łódź and λόγος from being followed by a bracketed
    // guess, so only the two known words change and the rest is copied through unchanged.
    const Result r = run({"translate", "--no-guess"}, "der Hund 😀 ist łódź, λόγος Tür\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "The dog 😀 is łódź, λόγος door\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(CliTest, TranslateOptions) {
    struct Case {
        std::vector<std::string> args;
        std::string input, output;
    };
    const Case cases[] = {
        {{"translate"}, "der Haus", "The house (building)"},
        {{"translate", "--no-brackets"}, "der Haus", "The house"},
        {{"translate"}, "der Haustürx", "The Haustürx [house (building) - door - x]"},
        {{"translate", "--no-guess"}, "der Haustürx", "The Haustürx"},
        {{"translate", "--phrases"}, "zum Beispiel ist", "for example is"},
        {{"translate"}, "zum Beispiel ist", "zum Beispiel is"},
        // one line out for every line in, blank lines and CR LF included
        {{"translate", "--lines"}, "der Hund\r\n\nHund ist.\nTür", "The dog\n\nDog is.\nDoor\n"},
    };
    // Without --lines the output ends exactly as the input does; for example, "der Haus" with no
    // newline gives "The house (building)" with none.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const Result r = run(c.args, c.input);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, c.output);
    }
}

TEST_F(CliTest, TranslateFormats) {
    Result r = run({"translate", "--format", "json"}, "der Zwurbelturm");
    EXPECT_EQ(r.out,
              "[{\"text\":\"The \",\"role\":\"normal\",\"bold\":false},"
              "{\"text\":\"Zwurbelturm\",\"role\":\"untranslated\",\"bold\":false},"
              "{\"text\":\" [\",\"role\":\"guess\",\"bold\":false},"
              "{\"text\":\"Zwurbel\",\"role\":\"guess\",\"bold\":true},"
              "{\"text\":\" - tower]\",\"role\":\"guess\",\"bold\":false}]\n");
    // Quotes and the newline inside the text are escaped in the JSON string.
    EXPECT_EQ(run({"translate", "--format=json"}, "\"x\"\n").out,
              "[{\"text\":\"\\\"x\\\"\\n\",\"role\":\"normal\",\"bold\":false}]\n");

    r = run({"translate", "--format", "html"}, "Haus <b>");
    EXPECT_NE(r.out.find("<!DOCTYPE html>"), std::string::npos);
    EXPECT_NE(r.out.find("<span class=\"alternate\" style=\"color:#008000\">(building)</span>"),
              std::string::npos);
    // The "<b>" from the input must come out escaped, not as markup.
    EXPECT_NE(r.out.find("&lt;b&gt;"), std::string::npos);

    r = run({"translate", "--format", "ansi", "--no-guess"}, "Hund Zwurbel");
    // The unknown word is wrapped in a 24-bit red foreground code followed by a reset.
    EXPECT_EQ(r.out, "Dog \x1b[38;2;255;0;0mZwurbel\x1b[0m");

    // Both an unknown format value and an unknown option end with the usage status.
    EXPECT_EQ(run({"translate", "--format", "xml"}, "").status, cli::exitusage);
    EXPECT_EQ(run({"translate", "--bogus"}, "").status, cli::exitusage);
}

TEST_F(CliTest, SpellEnglishSimilarLookup) {
    // Each unknown word is listed once per occurrence, while "12" and "x" are skipped.
    Result r = run({"spell"}, "Der Hund ist Quatsh. 12 x Quatsh\n");
    EXPECT_EQ(r.out, "Quatsh\nQuatsh\n");
    EXPECT_EQ(run({"spell"}, "der Hund").out, "");
    EXPECT_EQ(run({"english", "house"}).out, "Haus : house (building)\n");
    // Without --any, "hous" finds no meaning, while --any on the next line matches it inside
    // "house (building)".
    EXPECT_EQ(run({"english", "hous"}).out, "(none found)\n");
    EXPECT_EQ(run({"english", "--any", "hous"}).out, "Haus : house (building)\n");
    EXPECT_EQ(run({"english"}).status, cli::exitusage);
    EXPECT_EQ(run({"similar", "Hund"}).out, "Hund : dog\n");  // "Haus" differs in its second letter
    EXPECT_EQ(run({"similar", "Hu"}).out, "Haus : house (building)\nHund : dog\n");
    // "Hunde" is found through its shortened form "Hund" and printed with a capital letter.
    EXPECT_EQ(run({"lookup", "Hunde"}).out, "Dog\n");
    EXPECT_EQ(run({"lookup", "Quatsh"}).out, "?\n");
}

TEST_F(CliTest, MissingFiles) {
    fs::remove(dir_ / "phrases.txt");
    Result r = run({"translate"}, "Hund");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Dog");
    // A missing phrases file only adds a warning: the status stays 0 and the words are still
    // translated.
    EXPECT_NE(r.err.find("Can't read phrases database"), std::string::npos);

    fs::remove(dir_ / "words.dat");
    r = run({"translate"}, "Hund");
    // Without words.dat nothing is translated, and the run ends with its own exit status.
    EXPECT_EQ(r.status, cli::exitnodictionary);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("Cannot read words database (words.dat)"), std::string::npos);
}

}  // namespace
}  // namespace quendrel
