// Guessing unknown compounds: each form of guess with its bold piece.
#include "engine/guess.h"

#include "engine/wordindex.h"
#include "enginetest.h"

namespace quendrel {
namespace {

using test::cp;

// The guess from the left and the right (the word-by-word guess).
class GuessTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        settings.EnglishOrder = false;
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
    settings.EnglishOrder = true;
    EXPECT_EQ(guessedword(cp("Haustürschlüssel")), "");
}

// The split a reader makes: the fewest known pieces, linking elements and endings left out, no
// function word as a piece.
class SplitTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        settings.Brackets = false;
        dictionary({{"Haus", "house (building)"},
                    {cp("Schlüssel"), "key"},
                    {cp("Tür"), "door"},
                    {"Uhr", "clock"},
                    {"Arbeit", "work"},
                    {"Zimmer", "room"},
                    {"Tisch", "table"},
                    {"Lampe", "lamp"},
                    {"Turm", "tower"},
                    {"Filter", "filter"},
                    {"Einstellung", "setting (attitude)"},
                    {"filtere", "filter"},
                    {"ins", "into the"},
                    {"Lunge", "lung"},
                    {"Daten", "data"},
                    {"Datenbank", "database"},
                    {"Bankverbindung", "bank details"},
                    {"Verbindung", "connection"},
                    {"Klappe", "flap"},
                    {"ein", "a (one)"},
                    {"Ein", "a (one)"},
                    {"der", "the (who)"},
                    {"Der", "the (who)"},
                    {"mit", "with"},
                    {"Alt", "alto"},
                    {"alt", "old"},
                    {cp("Änderung"), "change"},
                    {cp("Größe"), "size"},
                    {"Farbe", "colour"},
                    {"Profil", "profile"},
                    {"Tinge", "tinge"}});
    }
};

TEST_F(SplitTest, TheSplitAReaderMakes) {
    struct Case {
        std::string word;
        std::string guess;
        std::string bold;  // the piece shown in bold, empty for none
    };
    const Case cases[] = {
        // Not into function words and scraps: filter - into the - tel - lungs
        {"Filtereinstellungen", " [filter - setting]", ""},
        {"Filtereinstellung", " [filter - setting]", ""},
        // Linking elements and endings left out
        {"Arbeitszimmer", " [work - room]", ""},
        {"Tischlampen", " [table - lamp]", ""},
        {"Arbeitszimmertische", " [work - room - table]", ""},
        // Three pieces, a noun of three letters inside
        {cp("Haustürschlüssel"), " [house - door - key]", ""},
        {"Hausuhr", " [house - clock]", ""},
        // As many pieces either way: the longer first piece
        {"Datenbankverbindung", " [database - connection]", ""},
        // A function word inside the word is no piece: it stays without a meaning
        {cp("Hausdertür"), cp(" [house - der - door]"), "der"},
        {cp("Hausmittür"), cp(" [house - mit - door]"), "mit"},
        // ... nor at its start when the capital is only the sentence start's
        {"Einklappen", " [Ein - flap]", "Ein"},
        // but a noun of its own is (Alt, the voice)
        {"Altturm", " [alto - tower]", ""},
        // One stretch without a meaning: at the start, inside, at the end
        {"Zwurbelturm", " [Zwurbel - tower]", "Zwurbel"},
        {"Hauszwurbelturm", " [house - zwurbel - tower]", "zwurbel"},
        {"Hauszwurbel", " [house - zwurbel]", "zwurbel"},
        {"Zwurturm", " [Zwur - tower]", "Zwur"},
        // ... but not of one or two letters there: an ending the look-up does not know
        // (lautet: laut - e - t) or a word of its own (Hallo: Hall - o) is no compound
        {"Hausx", "", ""},
        {"Hausxy", "", ""},
        {"Xyturm", "", ""},
        {"Lampet", "", ""},
        // ... where the known piece before the scrap is left without a meaning instead
        {"Tischlampet", " [table - lampet]", "lampet"},
        // A piece that begins with an umlaut, written small inside the word
        {cp("Größenänderung"), cp(" [size - change]"), ""},
        {cp("Hausänderung"), cp(" [house - change]"), ""},
        // The first piece without its noun's final e; not a later one (Hausting is no Tinge)
        {"Farbprofil", " [colour - profile]", ""},
        {"Hausting", " [house - ting]", "ting"},
        {"Farbprofilting", " [colour - profile - ting]", "ting"},
        // The word itself with its first letter's case changed
        {"haus", " [house]", ""},
        // Nothing known, or too short
        {"Zwurbel", "", ""},
        {"Hau", "", ""},
    };
    const auto check = [&](const char* when) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.word + " " + when);
            engine.boldfrom = 0;
            engine.boldlength = 0;
            const std::string guess = guessedword(c.word);
            EXPECT_EQ(guess, c.guess);
            const std::string bold =
                engine.boldfrom > 0 ? guess.substr(static_cast<std::size_t>(engine.boldfrom) - 1,
                                                   static_cast<std::size_t>(engine.boldlength))
                                    : "";
            EXPECT_EQ(bold, c.bold);
        }
    };
    check("alone");
    // In a run the guesses are kept: the second time each comes from there, bold piece and all.
    const KeptGuesses run;
    check("in a run");
    check("in a run, again");
}

TEST_F(SplitTest, EachRunGuessesWithTheDictionaryOfItsTime) {
    {
        const KeptGuesses run;
        EXPECT_EQ(guessedword("Zwurbelturm"), " [Zwurbel - tower]");
    }
    test::setusertable({{"Zwurbel", "wobble"}});  // added between two runs
    const KeptGuesses run;
    EXPECT_EQ(guessedword("Zwurbelturm"), " [wobble - tower]");
    settings.Brackets = true;  // and a setting changed within one
    EXPECT_EQ(guessedword("Hausturm"), " [house (building) - tower]");
    settings.Brackets = false;
    EXPECT_EQ(guessedword("Hausturm"), " [house - tower]");
}

TEST_F(SplitTest, AlternatesAsTheBracketsSettingSays) {
    settings.Brackets = true;
    EXPECT_EQ(guessedword("Filtereinstellungen"), " [filter - setting (attitude)]");
    EXPECT_EQ(guessedword("Hausuhr"), " [house (building) - clock]");
}

TEST_F(SplitTest, TheWordByWordGuessStaysAsItWas) {
    settings.EnglishOrder = false;
    EXPECT_EQ(guessedword("Filtereinstellungen"), " [filter - into the - tel - lung]");
}

TEST_F(SplitTest, UserEntriesAreReadFromTheirOwnTable) {
    // A piece from the user's table beside one from the main table: each meaning from its own.
    test::setusertable({{"Zwurbel", "wobble"}});
    EXPECT_EQ(guessedword("Zwurbelturm"), " [wobble - tower]");
    EXPECT_EQ(guessedword("Hauszwurbel"), " [house - wobble]");
}

}  // namespace
}  // namespace quendrel
