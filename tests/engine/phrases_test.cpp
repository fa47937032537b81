// Phrase matching against the source text after the word just cut.
#include "engine/phrases.h"

#include "enginetest.h"

namespace quendrel {
namespace {

class PhraseTest : public test::EngineTest {};

TEST_F(PhraseTest, MatchesTheRestOfThePhraseInTheSource) {
    struct Case {
        test::Entries phrases;
        std::string source;
        std::string word;
        std::string meaning;  // empty: no match
        int after = 0;        // wordpos and wordendpos after a match
    };
    const test::Entries example = {
        {"zum Beispiel", "for example"}, {"zur Zeit", "at present"}, {"ab und zu", "now and then"}};
    const Case cases[] = {
        {example, "zum Beispiel ist", "zum", "for example", 13},
        {example, "zum Beispiel", "zum", "for example", 13},  // the end of the text may follow
        {example, "zum Beispiel.", "zum", "for example", 13},
        {example, "zum Beispielsatz", "zum", ""},                     // s may not follow a phrase
        {example, "zum Beispiel-Satz", "zum", ""},                    // nor a hyphen
        {example, "zum \r\nBeispiel ist", "zum", "for example", 15},  // line breaks are passed over
        {example, "zum\nBeispiel ist", "zum", ""},  // but they do not stand for the blank
        {example, "Zum Beispiel ist", "Zum", ""},   // case is never folded
        {example, "ab und zu", "ab", "now and then", 10},
        {{}, "zum Beispiel", "zum", ""},  // empty table
        // A one-word phrase needs only an allowed character after the word, and hides every
        // longer phrase that starts with it.
        {{{"zum", "to the"}, {"zum Beispiel", "for example"}},
         "zum Beispiel ist",
         "zum",
         "to the",
         4},
        {{{"Haus", "the house"}}, "Haus.", "Haus", ""},  // at most one character follows
        // Two phrases are searched like any other number.
        {{{"ab und zu", "now and then"}, {"zum Beispiel", "for example"}},
         "zum Beispiel",
         "zum",
         "for example",
         13},
        {{{"ab und zu", "now and then"}, {"zum Beispiel", "for example"}},
         "ab und zu",
         "ab",
         "now and then",
         10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        test::setphrases(test::sorted(c.phrases));
        engine.wordpos = engine.wordendpos = static_cast<int>(c.word.size()) + 1;
        EXPECT_EQ(searchforphrase(c.word, c.source), c.meaning);
        const int expected = c.meaning.empty() ? static_cast<int>(c.word.size()) + 1 : c.after;
        EXPECT_EQ(engine.wordpos, expected);
        EXPECT_EQ(engine.wordendpos, expected);
    }
}

TEST_F(PhraseTest, TranslationGoesOnAfterThePhrase) {
    dictionary({{"ist", "is"}, {"gut", "good"}});
    test::setphrases({{"zum Beispiel", "for example"}});
    settings.TranslatePhrases = true;
    test::Harness h;
    EXPECT_EQ(h.translate("zum Beispiel ist gut"), "for example is good");
    EXPECT_EQ(h.translate("Zum Beispiel ist gut"),
              "Zum Beispiel is good");  // only "Zum ..." phrases are tried
}

}  // namespace
}  // namespace quendrel
