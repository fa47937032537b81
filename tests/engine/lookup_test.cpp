// The look-up of one word: the forms it tries, the capitals of the meaning, and the helpers.
#include "engine/lookup.h"

#include "enginetest.h"

namespace quendrel {
namespace {

using test::cp;

class LookupTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        dictionary({{"Haus", "house"},
                    {"der", "the"},
                    {"Hund", "dog"},
                    {"Te", "tea"},
                    {"Ufe", "x"},
                    {cp("Ärger"), "anger"},
                    {"Tag", "day"},
                    {"Tage", "days"}});
    }
};

TEST_F(LookupTest, TriesTheFormsInOrder) {
    struct Case {
        std::string word;
        bool sentencestart;
        std::string translation;
        bool found;
    };
    const Case cases[] = {
        {"HAUS", false, "HOUSE", true},  // neither as written nor small; capitalised, upper-cased
        {"HAUS", true, "HOUSE", true},
        {"Der", true, "The", true},    // small form at a sentence start, first letter raised
        {"Der", false, "Der", false},  // not tried in mid-sentence
        {"der", true, "The", true},
        {"Hause", false, "house", true},     // final e removed
        {"Hauses", false, "Hauses", false},  // only one character is ever removed
        {"Hunde", true, "Dog", true},
        {"Tee", false, "Tee", false},             // three characters: never shortened
        {"Ufer", false, "Ufer", false},           // ends in r
        {"Tagen", false, "days", true},           // "en": only the n goes
        {cp("ÄRGER"), true, cp("ÄRGER"), false},  // not all capitals: looked up as written
        {"Haus ", false, "house", true},          // trimmed
        {" ", false, "", false},                  // trimmed to nothing
        {"", false, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word + (c.sentencestart ? " (sentence start)" : ""));
        const Translation t = gettrans(c.word, c.sentencestart, "");
        EXPECT_EQ(t.text, c.translation);
        EXPECT_EQ(t.found, c.found);
    }
}

TEST_F(LookupTest, PhrasesOnlyWhenSwitchedOn) {
    test::setphrases({{"Haus", "the house"}});
    const std::string source = "Haus ist";
    engine.wordendpos = 5;
    EXPECT_EQ(gettrans("Haus", false, source).text, "house");
    settings.TranslatePhrases = true;
    EXPECT_EQ(gettrans("Haus", false, source).text, "the house");
    EXPECT_EQ(gettrans("HAUS", false, source).text, "THE HOUSE");  // the capitalised attempt
}

TEST(LookupHelpers, AllCapitals) {
    const std::pair<std::string, bool> cases[] = {
        {"HAUS", true},  {"12", true},         {"A.", true}, {"A", false},
        {"Haus", false}, {cp("ÄRGER"), false}, {"", false},
    };
    for (const auto& [word, caps] : cases) {
        SCOPED_TRACE(word);
        EXPECT_EQ(allcapitals(word), caps);
    }
}

TEST(LookupHelpers, NewSentenceStatus) {
    const std::string text = "Er kam. Dann, \"so\"\nund";
    struct Case {
        int n;
        bool start;
    };
    const Case cases[] = {
        {0, true},                 // the start of the text
        {8, true},                 // one blank skipped, then the full stop
        {7, true},   {12, false},  // the word before the comma
        {13, false},               // the comma
        {18, true},                // the closing quotation mark
        {19, false},               // a line break does not end a sentence and is not skipped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(getnewsentencestatus(text, c.n), c.start);
    }
}

TEST(LookupHelpers, RemoveAlternates) {
    const std::pair<std::string, std::string> cases[] = {
        {"house (building, home)", "house"},
        {"(to) go", "go"},
        {"a (b) c (d)", "a  c"},   // the inner blanks stay
        {"a) b (c)", "a) b (c)"},  // ")" first: nothing removed
        {"a (b", "a (b"},          // "(" without ")" stays
        {" ", " "},
        {"  house ", "house"},
    };
    for (const auto& [meaning, result] : cases) {
        SCOPED_TRACE(meaning);
        EXPECT_EQ(removealternates(meaning), result);
    }
}

}  // namespace
}  // namespace quendrel
