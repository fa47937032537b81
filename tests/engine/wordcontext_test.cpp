// Meanings chosen by context: the look-up's other reading of a word, and the transfer step's
// choice against a small model, off when the setting is off.
#include "engine/wordcontext.h"

#include "engine/languagemodel.h"
#include "enginetest.h"
#include "tools/languagemodelbuild.h"

namespace quendrel {
namespace {

class WordContextTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        dictionary({{"meinen", "mean (think, reckon)"},
                    {"meine", "my (mine)"},
                    {"alten", "old"},
                    {"alte", "old (ancient)"},
                    {"Freund", "friend (lover)"},
                    {"Hunde", "dogs"},
                    {"Hund", "dog"},
                    {"ich", "I"},
                    {"habe", "have"},
                    {"getroffen", "met (hit)"},
                    {"es", "it"},
                    {"Wetter", "air (weather)"},
                    {"das", "the"},
                    {"ist", "is"},
                    {"kalt", "cold"}});
    }
    test::Harness h;
};

TEST_F(WordContextTest, TheLookUpsOtherReading) {
    struct Case {
        std::string word, meaning;
        bool caps, sentencestart;
        std::string result;
    };
    const Case cases[] = {
        // less the n of -en: meine
        {"meinen", "mean (think, reckon)", false, false, "mean (my, think, reckon)"},
        {"Meinen", "Mean (think, reckon)", false, true, "Mean (my, think, reckon)"},
        {"MEINEN", "MEAN (THINK, RECKON)", true, false, "MEAN (MY, THINK, RECKON)"},
        {"meinen", "mean", false, false, "mean (my)"},
        // the same word in another form: nothing new
        {"alten", "old", false, false, "old"},
        // a capitalised word inside a sentence is a noun
        {"Hunde", "dogs", false, false, "dogs"},
        // no ending the look-up would take off, or too short
        {"kalt", "cold", false, false, "cold"},
        {"ist", "is", false, false, "is"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(withotherreading(c.word, c.meaning, c.caps, c.sentencestart), c.result);
    }
}

TEST_F(WordContextTest, TheTransferStepChoosesByTheNeighbours) {
    settings.EnglishOrder = false;  // the words as they stand: the choice alone
    lmbuild::NgramCounter counter;
    for (int i = 0; i < 20; ++i)
        counter.add("I met my old friend. My old friend is here. I mean it. The weather is cold. ");
    setlanguagemodel(*LanguageModel::parse(counter.build(1, 1)));
    settings.Brackets = false;
    EXPECT_EQ(h.translate("ich habe meinen alten Freund getroffen. das Wetter ist kalt."),
              "I have my old friend met. The weather is cold.");
    // With brackets the other meanings stay as alternates, the one put first among them.
    settings.Brackets = true;
    EXPECT_EQ(h.translate("meinen alten Freund"), "My (mean, think, reckon) old friend (lover)");
    EXPECT_EQ(h.translate("ich meinen es"), "I mean (think, reckon) it");
    // Off: every meaning as the look-up gives it.
    settings.ContextMeanings = false;
    settings.Brackets = false;
    EXPECT_EQ(h.translate("ich habe meinen alten Freund getroffen. das Wetter ist kalt."),
              "I have mean old friend met. The air is cold.");
}

TEST_F(WordContextTest, WithoutAModelNothingMoves) {
    setlanguagemodel(LanguageModel{});
    settings.EnglishOrder = false;
    settings.Brackets = false;
    EXPECT_EQ(h.translate("ich habe meinen alten Freund getroffen. das Wetter ist kalt."),
              "I have mean old friend met. The air is cold.");
}

}  // namespace
}  // namespace quendrel
