// Guessing unknown compounds: each form of guess with its bold piece.
#include "engine/guess.h"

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

TEST_F(GuessTest, NoGuessWhenSwitchedOff) {
    settings.DoGuess = false;
    EXPECT_EQ(guessedword(cp("Haustürschlüssel")), "");
}

}  // namespace
}  // namespace quendrel
