// The word under a position, and the meaning the pop-up shows for it.
#include "engine/wordpick.h"

#include "enginetest.h"

namespace quendrel {
namespace {

using test::cp;

TEST(PickWord, FindsTheWordAroundAPosition) {
    struct Case {
        std::string text;
        int k;
        PickVariant variant;
        std::string word;
        bool sentencestart;
    };
    const auto popup = PickVariant::PopUp;
    const auto menu = PickVariant::ContextMenu;
    const auto ctrl = PickVariant::CtrlClick;
    const Case cases[] = {
        {"Der Hund bellt", 0, popup, "Der", true},  // the first word, without what follows
        {"Der Hund bellt", 5, popup, "Hund", false},
        {"Der Hund bellt", 3, popup, "", false},  // a blank is a stop
        {"Er kam. Dann", 9, popup, "Dann", true},
        {"Er kam, dann", 9, popup, "dann", false},
        {cp("ein „Wort“ hier"), 6, popup, "Wort", false},  // German quotation marks
        {"Hund', ja", 1, popup, "Hund", true},
        {"Hund'x ja", 4, popup, "", false},      // the apostrophe is a stop for the pop-up...
        {"Hund'x ja", 4, menu, "Hund'x", true},  // ... but not for the context menu
        {"Hund;", 1, popup, "Hund", true},       // ";" ends a word
        {"(Hund) ja", 2, popup, "Hund", false},
        {"Hund", 4, popup, "Hund", true},  // past the end: no character, no stop
        {"Hund", 9, popup, "Hund", true},
        {"ja\nHund", 4, popup, "Hund", false},  // a line break begins a word, ends no sentence
        {"ab\ncd", 2, popup, "ab\ncd", true},   // the character at k always belongs to the word
        {"Hund,", 4, menu, "", false},
        {"x Haus[1]", 3, ctrl, "Haus[1", false},  // "[" does not end a word, "]" does
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " @" + std::to_string(c.k));
        const PickedWord picked = pickword(c.text, c.k, c.variant);
        EXPECT_EQ(picked.word, c.word);
        if (!c.word.empty()) {
            EXPECT_EQ(picked.sentencestart, c.sentencestart);
        }
    }
}

class WordMeaningTest : public test::EngineTest {};

TEST_F(WordMeaningTest, EntrySmallFormOrShortenedForm) {
    dictionary({{"die", "the"}, {"Hund", "dog (hound)"}, {"Haus", ""}});
    struct Case {
        std::string word;
        bool sentencestart;
        std::string meaning;
        bool found;
    };
    const Case cases[] = {
        {"Die", true, "the", true},            // the small form at a sentence start
        {"Die", false, "", false},             // not in mid-sentence
        {"Hund", false, "dog (hound)", true},  // the whole meaning, whatever Brackets says
        {"Hunde", false, "dog (hound)", false},
        {"Hunde", true, "Dog (hound)", false},
        {"Katze", false, "", false},
        {"Haus", false, "", true},  // an entry with an empty meaning
    };
    settings.Brackets = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        const WordMeaning m = wordmeaning(c.word, c.sentencestart);
        EXPECT_EQ(m.meaning, c.meaning);
        EXPECT_EQ(m.foundintable, c.found);
    }
}

}  // namespace
}  // namespace quendrel
