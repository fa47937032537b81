// Guessing unknown compounds: each form of guess with its bold piece.
#include "engine/guess.h"

#include "engine/wordindex.h"
#include "enginetest.h"

namespace quendrel {
namespace {

using test::cp;

class GuessTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        dictionary({{"Haus", "house (building)"},
                    {cp("Schlüssel"), "key"},
                    {"Arbeit", "work"},
                    {"Zimmer", "room"},
                    {"Tisch", "table"},
                    {"Lampe", "lamp"},
                    {"Turm", "tower"},
                    {cp("Hütte"), "hut (cabin)"}});
    }
};

TEST_F(GuessTest, EachFormWithItsBoldPiece) {
    struct Case {
        std::string word;
        bool brackets;
        std::string guess;
        int boldfrom, boldlength;  // 0, 0: no bold piece
    };
    const Case cases[] = {
        // P + U + X: the unknown middle is bold
        {cp("Haustürschlüssel"), false, cp(" [house - tür - key]"), 11, 3},
        {cp("Haustürschlüssel"), true, cp(" [house (building) - tür - key]"), 22, 3},
        // P + X with a linking s dropped
        {"Arbeitszimmer", true, " [work - room]", 0, 0},
        // P + Q
        {"Tischlampe", true, " [table - lamp]", 0, 0},
        // P + Q + U: the rest that nothing matches is bold
        {"Tischlampen", true, " [table - lamp - n]", 18, 1},
        // P + Q + X
        {"Tischlampeturm", true, " [table - lamp - tower]", 0, 0},
        // P + Q + U + X
        {"Tischlampenxyzturm", true, " [table - lamp - nxyz - tower]", 18, 4},
        // U + X
        {"Zwurbelturm", true, " [Zwurbel - tower]", 3, 7},
        // P + U
        {"Hausx", false, " [house - x]", 11, 1},
        // the word itself with its first letter's case flipped
        {"haus", false, " [house]", 0, 0},
        {"haus", true, " [house (building)]", 0, 0},
        // a suffix's meaning in U + X keeps its brackets; elsewhere they go with Brackets off
        {cp("Zwurbelhütte"), false, cp(" [Zwurbel - hut (cabin)]"), 3, 7},
        {cp("Tischhütte"), false, " [table - hut]", 0, 0},
        // nothing known, or too short
        {"Zwurbel", true, "", 0, 0},
        {"Hau", true, "", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        settings.Brackets = c.brackets;
        engine.boldfrom = 0;
        engine.boldlength = 0;
        EXPECT_EQ(guessedword(c.word), c.guess);
        EXPECT_EQ(engine.boldfrom, c.boldfrom);
        EXPECT_EQ(engine.boldlength, c.boldlength);
    }
}

TEST_F(GuessTest, TheWorkGrowsWithTheWordNotFaster) {
    // Long runs of letters (a pasted hex string, a word without blanks): every look-up of a piece
    // costs its length, so looking up every prefix and suffix would grow with the square.
    struct Case {
        std::string name, word, guess;
    };
    const std::string letters(20000, 'x');
    const std::string hex = [] {
        std::string text;
        for (int i = 0; i < 10000; ++i) text += "0a1f"[i % 4];
        return text;
    }();
    const Case cases[] = {
        {"unknown letters", letters, ""},
        {"a known start", "Haus" + letters, " [house - " + letters + "]"},
        {"a known end", letters + "turm", " [" + letters + " - tower]"},
        {"a hex string", "Tisch" + hex, " [table - " + hex + "]"},
    };
    settings.Brackets = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        findslotkeybytes = 0;
        EXPECT_EQ(guessedword(c.word), c.guess);
        EXPECT_LE(findslotkeybytes, 10 * c.word.size() + 1000000);
    }
}

TEST_F(GuessTest, NoGuessWhenSwitchedOff) {
    settings.DoGuess = false;
    EXPECT_EQ(guessedword(cp("Haustürschlüssel")), "");
}

}  // namespace
}  // namespace quendrel
