// The translation driver: the word walk, the output rules, spell mode, progress, stopping and
// the rule for requests that arrive while a run is active.
#include "engine/driver.h"

#include <functional>
#include <utility>
#include <vector>

#include "engine/languagemodel.h"
#include "enginetest.h"

namespace quendrel {
namespace {

using test::cp;
using Piece = test::Harness::Piece;

class DriverTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        dictionary({{"Baum", "tree"},
                    {"Haus", "house (building, home)"},
                    {"Hund", "dog"},
                    {cp("Tür"), "door"},
                    {"Turm", "tower"},
                    {"das", "the"},
                    {"dann", "then"},
                    {"der", "the"},
                    {"er", "he"},
                    {"es", "it"},
                    {"ist", "is"},
                    {"kam", "came"},
                    {"Zeug", "a) b (c"},
                    {cp("Häuser"), "house(s)"},
                    {"gehen", "(to) go"},
                    {cp("Hütte"), "hut (cabin"}});
    }
    test::Harness h;
};

TEST_F(DriverTest, WalksTheText) {
    struct Case {
        std::string text;
        std::string output;
    };
    settings.DoGuess = false;
    const Case cases[] = {
        {"der Hund.", "The dog."},          // the first word starts a sentence
        {"Er kam. dann", "He came. Then"},  // so does a word after a full stop
        {"er kam, dann", "He came, then"},
        {cp("Baum-Tür"), "Tree-door"},  // the hyphen is copied between two words
        {"Hund\n", "Dog\n"},            // a final line feed is kept
        {"Hund ", "Dog"},               // a final blank is lost
        {"Hund\r", "Dog"},
        {"Hund\t ist", "Dog is"},      // a tab belongs to its word and is trimmed away
        {"Hund\tBaum", "Hund\tBaum"},  // ... so this is one unknown word
        {"3 Hunde", "3 dog"},          // a number is copied; Hunde shortened
        {"z.B. das", "e.g. The"},      // the abbreviations, with their full stop copied
        {"z. B. das", "e.g. The"},
        {"d.h. es", "i.e. It"},
        {"d. h. es", "i.e. It"},
        {"d.i., es", "i.e., It"},  // the copied full stop ends a sentence
        {"Z.B. das", "Z.B. The"},  // case-sensitive: single letters copied as words
        {"(Baum)", "(Tree)"},      // "(" is skipped; ")" is a word of its own
        {"der \"Hund\"", "The \"dog\""},
        // English order writes the quotation marks of English program messages (word by word
        // copies them: transfer_test.cpp)
        {cp("„Baum“ ist"), "'Tree' is"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(h.translate(c.text), c.output);
    }
}

TEST_F(DriverTest, NumbersAndSingleCharactersCountAsFound) {
    settings.DoGuess = false;
    h.translate("x 12 -3 1e5 +25 2E-3 1E+5 12abc 1e");  // "." and "-" end words
    const Colour red = settings.UntranslatedColor;
    std::vector<std::string> untranslated;
    for (const Piece& p : h.pieces())
        if (p.role == TextRole::Untranslated) {
            EXPECT_EQ(p.colour, red);
            untranslated.push_back(p.text);
        }
    EXPECT_EQ(untranslated, (std::vector<std::string>{"2E", "12abc", "1e"}));
}

TEST_F(DriverTest, BracketRules) {
    struct Case {
        std::string text;
        bool brackets, colmeanings;
        std::vector<Piece> pieces;
    };
    const Colour green = settings.ColofMeanings;
    const Colour black = 0;
    const Case cases[] = {
        {"der Haus",
         true,
         true,
         {{"The house ", TextRole::Normal, false, black},
          {"(building, home)", TextRole::Alternate, false, green}}},
        {"der Haus",
         true,
         false,
         {{"The house ", TextRole::Normal, false, black},
          {"(building, home)", TextRole::Alternate, false, black}}},
        {"der Haus", false, true, {{"The house", TextRole::Normal, false, black}}},
        // a missing ")" is added
        {cp("der Hütte"),
         true,
         true,
         {{"The hut ", TextRole::Normal, false, black},
          {"(cabin)", TextRole::Alternate, false, green}}},
        {cp("der Häuser"), false, true, {{"The hous", TextRole::Normal, false, black}}},
        {"der gehen", false, true, {{"The ", TextRole::Normal, false, black}}},
        // ")" before "(": shown as it is
        {"der Zeug", true, true, {{"The a) b (c", TextRole::Normal, false, black}}},
        {"der Zeug", false, true, {{"The a) b (c", TextRole::Normal, false, black}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + (c.brackets ? " brackets" : "") + (c.colmeanings ? " coloured" : ""));
        settings.Brackets = c.brackets;
        settings.ColMeanings = c.colmeanings;
        h.translate(c.text);
        EXPECT_EQ(h.pieces(), c.pieces);
    }
}

TEST_F(DriverTest, UnknownWordThenItsGuessWithTheBoldPiece) {
    h.translate("der Zwurbelturm ist");
    const Colour red = settings.UntranslatedColor;
    const Colour silver = settings.GuessColor;
    const std::vector<Piece> expected = {
        {"The ", TextRole::Normal, false, 0},
        {"Zwurbelturm", TextRole::Untranslated, false, red},
        {" [", TextRole::Guess, false, silver},
        {"Zwurbel", TextRole::Guess, true, silver},
        {" - tower]", TextRole::Guess, false, silver},
        {" is", TextRole::Normal, false, 0},
    };
    EXPECT_EQ(h.pieces(), expected);
}

TEST_F(DriverTest, PreserveStyleCopiesTheSourcesAttributes) {
    settings.PreserveStyle = true;
    h.source.settext("Hund Baum");
    CharAttributes big = h.source.defaultattributes();
    big.name = "Serif";
    big.size = 14;
    big.style = StyleItalic;
    big.colour = 0xFF0000;
    h.source.setselection(5, 4);
    h.source.setselattributes(big);
    ParaAttributes centred;
    centred.alignment = Alignment::Centre;
    centred.leftindent = 20;
    h.source.setparaattributes(centred);
    h.source.setselection(2, 1);

    TranslateButtonClick(h.context);
    EXPECT_EQ(h.output.text(), "Dog tree");
    const CharAttributes tree = h.output.attributesat(5);
    EXPECT_EQ(tree.name, "Serif");
    EXPECT_EQ(tree.size, 14);
    EXPECT_EQ(tree.style, StyleItalic);
    EXPECT_EQ(tree.colour, 0xFF0000u);
    EXPECT_EQ(h.output.attributesat(0).size, 10);
    EXPECT_EQ(h.output.paraattributes(), centred);
    // The source's selection is given back.
    EXPECT_EQ(h.source.selstart(), 2);
    EXPECT_EQ(h.source.sellength(), 1);
}

TEST_F(DriverTest, SpellModeListsUnknownWords) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const std::string heading =
        "Words which may be spelled incorrectly (ie, not found in database):";
    const Case cases[] = {
        {"Das ist Quatsh.", {heading, "", "Quatsh"}},
        {"Das ist gut.", {heading, "", "gut"}},
        {"der Hund ist", {heading, "", "- All words correctly spelled -"}},
        // numbers, single characters and abbreviations are never listed; repeats are
        {"Quatsh 12 x z.B. Quatsh, Quatsh", {heading, "", "Quatsh", "Quatsh", "Quatsh"}},
        // every word is looked up as at a sentence start
        {"Der Hund Ist", {heading, "", "- All words correctly spelled -"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        h.source.settext(c.text);
        spellbuttonClick(h.context);
        EXPECT_FALSE(engine.spellmode);
        std::vector<std::string> lines;
        for (int n = 0; n < h.output.linecount(); ++n) lines.push_back(h.output.line(n));
        EXPECT_EQ(lines, c.lines);
    }
}

TEST_F(DriverTest, SpellButtonOnTheEnglishTabLeavesTheListing) {
    h.output.settext("Haus : house");
    settings.ToEnglish = false;
    h.source.settext("Quatsh");
    spellbuttonClick(h.context);
    EXPECT_EQ(h.output.text(), "Haus : house");
}

TEST_F(DriverTest, RemainingTime) {
    const std::pair<long long, std::string> cases[] = {
        {0, ""},
        {-3, ""},
        {1, "1 secs"},
        {59, "59 secs"},
        {60, "1 minute"},
        {61, "1 min 1 secs"},
        {120, "2 min 0 secs"},
        {125, "2 min 5 secs"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(remainingtime(seconds), text) << seconds;
}

// "Hund Hund ... Hund": n words, each followed by a blank but the last.
std::string dogs(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += i == 0 ? "Hund" : " Hund";
    return text;
}

std::vector<std::string> nonempty(const std::vector<std::string>& labels) {
    std::vector<std::string> result;
    for (const auto& l : labels)
        if (!l.empty()) result.push_back(l);
    return result;
}

TEST_F(DriverTest, ProgressEveryThirtiethWord) {
    h.translate(dogs(29));
    EXPECT_TRUE(nonempty(h.controls.progress).empty());

    h.controls.progress.clear();
    h.translate(dogs(30));
    EXPECT_EQ(nonempty(h.controls.progress), (std::vector<std::string>{"Progress: 100%"}));

    // Ten seconds pass while the first messages run; at the 30th word half the text is done.
    h.controls.progress.clear();
    h.pump.onmessages = [&] { h.pump.now += 10000; };
    h.translate(dogs(60));
    EXPECT_EQ(nonempty(h.controls.progress),
              (std::vector<std::string>{"Progress: 50%  (10 secs remaining)", "Progress: 100%"}));
    EXPECT_EQ(h.controls.progress.back(), "");  // emptied at the end
}

TEST_F(DriverTest, ControlsAroundARun) {
    h.translate("der Hund");
    EXPECT_EQ(h.controls.captions, (std::vector<std::string>{"Stop", "&Quit"}));
    EXPECT_EQ(h.controls.timer, (std::vector<std::string>{"stop", "start 1000"}));
    EXPECT_EQ(h.controls.busy, 0);
    EXPECT_EQ(h.controls.hides, 1);
    EXPECT_EQ(h.output.updatedepth(), 0);
}

TEST_F(DriverTest, StopKeepsWhatWasWritten) {
    engine.autopending = true;
    h.pump.onmessages = [&] {
        if (h.pump.calls == 2) {  // at the 30th word (the first call is at the start)
            engine.stoprequest = true;
            engine.autopending = true;
        }
    };
    h.translate(dogs(40));
    std::string written = "Dog";
    for (int i = 1; i < 29; ++i) written += " dog";
    EXPECT_EQ(h.output.text(), written + " ");  // 29 words and the blank before the 30th
    EXPECT_EQ(h.controls.captions.back(), "&Quit");
    EXPECT_EQ(h.controls.progress.back(), "");
    EXPECT_EQ(h.controls.timer, (std::vector<std::string>{"stop"}));  // not started again
    EXPECT_EQ(h.controls.busy, 0);
    EXPECT_FALSE(engine.stoprequest);
    EXPECT_TRUE(engine.autopending);
    EXPECT_EQ(engine.wordpos, 0);
    EXPECT_EQ(h.output.updatedepth(), 0);
}

TEST_F(DriverTest, NothingWhileOptionsAreRestored) {
    h.output.settext("before");
    engine.optionsrestoring = true;
    engine.stoprequest = true;
    engine.autopending = true;
    translatetext(h.context, "der Hund");
    EXPECT_EQ(h.output.text(), "before");
    EXPECT_FALSE(engine.stoprequest);
    EXPECT_FALSE(engine.autopending);
}

TEST_F(DriverTest, EmptySourceClearsTheOutput) {
    h.output.settext("before");
    EXPECT_EQ(h.translate(""), "");
    EXPECT_EQ(h.controls.timer.size(), 0u);
}

// A handler reached through the run's messages asks for another run: the active run stops,
// and the request runs once after it, never inside it.
TEST_F(DriverTest, RequestsDuringARunAreQueued) {
    int requests = 0;
    h.pump.onmessages = [&] {
        if (requests < 2 && h.pump.calls >= 2) {
            ++requests;
            h.source.settext("der Baum");  // the user typed meanwhile
            TranslateButtonClick(h.context);
            EXPECT_TRUE(engine.stoprequest);
        }
    };
    h.source.settext(dogs(100));
    TranslateButtonClick(h.context);
    EXPECT_EQ(h.output.text(), "The tree");
    EXPECT_EQ(requests, 2);  // the second arrived while the first run was stopping
    EXPECT_FALSE(engine.running);
    EXPECT_EQ(engine.queued, RunRequest::None);
    // Captions never show two runs at once: every "Stop" is followed by "&Quit" before the next.
    int open = 0;
    for (const auto& caption : h.controls.captions) {
        open += caption == "Stop" ? 1 : -1;
        EXPECT_GE(open, 0);
        EXPECT_LE(open, 1);
    }
    EXPECT_EQ(h.controls.busy, 0);
    EXPECT_EQ(h.output.updatedepth(), 0);
}

TEST_F(DriverTest, SpellRequestDuringARunRunsAfterIt) {
    bool asked = false;
    h.pump.onmessages = [&] {
        if (!asked && h.pump.calls >= 2) {
            asked = true;
            h.source.settext("Quatsh ist");
            spellbuttonClick(h.context);
            EXPECT_FALSE(engine.spellmode);  // nothing runs inside the active run
        }
    };
    h.source.settext(dogs(100));
    TranslateButtonClick(h.context);
    std::vector<std::string> lines;
    for (int n = 0; n < h.output.linecount(); ++n) lines.push_back(h.output.line(n));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Words which may be spelled incorrectly (ie, not found in database):", "",
                         "Quatsh"}));
}

TEST_F(DriverTest, StoppedSpellCheckDoesNotClaimAllIsWell) {
    h.pump.onmessages = [&] {
        if (h.pump.calls == 2) engine.stoprequest = true;  // the Stop button
    };
    h.source.settext(dogs(100));
    spellbuttonClick(h.context);
    EXPECT_EQ(h.output.linecount(), 2);
}

// A front end that writes the translation out as it goes takes the output away whenever the walk
// offers it; what it takes, joined, is the translation that a run without it leaves.
TEST_F(DriverTest, OutputTakenBetweenWordsJoinsToTheWholeTranslation) {
    using Runs = std::vector<std::pair<std::string, CharAttributes>>;
    const auto append = [](Runs& runs, const MemoryDocument& document) {
        const std::string text = document.text();
        const auto& r = document.runs();
        for (std::size_t i = 0; i < r.size(); ++i) {
            const auto from = static_cast<std::size_t>(r[i].start);
            const auto to = static_cast<std::size_t>(r[i].end);
            if (!runs.empty() && runs.back().second == r[i].attributes)
                runs.back().first += text.substr(from, to - from);
            else
                runs.emplace_back(text.substr(from, to - from), r[i].attributes);
        }
    };
    class Taker final : public RunControls {
      public:
        std::function<void()> ontake;
        void outputready() override { ontake(); }
    };

    // Every kind of piece (alternates, unknown words, guesses with a bold part, line breaks) in a
    // source whose style the output keeps, so that the attributes after each take matter.
    std::string text;
    for (int i = 0; i < 40; ++i) text += cp("der Hund ist im Haus, Türturmx.\nDann kam er ");
    settings.PreserveStyle = true;
    const auto styled = [&] {
        h.source.settext(text);
        h.source.setselection(0, static_cast<int>(text.size()));
        h.source.setselstyle(StyleItalic);
        h.source.setselection(0, 0);
    };
    styled();
    TranslateButtonClick(h.context);
    Runs whole;
    append(whole, h.output);
    ASSERT_GT(whole.size(), 100u);

    Taker taker;
    Runs taken;
    int takes = 0;
    taker.ontake = [&] {
        ++takes;
        append(taken, h.output);
        h.output.clear();
    };
    const TranslationContext context{h.source, h.output, h.pump, taker};
    styled();
    TranslateButtonClick(context);
    append(taken, h.output);
    EXPECT_EQ(takes, 40 * 9 / 30);  // every 30th of the nine words a line
    EXPECT_TRUE(taken == whole);
    for (std::size_t i = 0; i < std::min(taken.size(), whole.size()); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(taken[i].first, whole[i].first);
        EXPECT_EQ(taken[i].second.style, whole[i].second.style);
    }
}

}  // namespace
}  // namespace quendrel

namespace quendrel {
namespace {

// The transfer step keeps a sentence back and writes it at its end; where no rule applies (a
// text of nouns and punctuation), what it writes is what the walk without it writes, piece for
// piece: the same text, roles, colours, guesses, formatting kept from the source, and phrases.
TEST_F(DriverTest, BufferedSentencesAreWrittenAsTheWordByWordWalkWritesThem) {
    using Runs = std::vector<std::pair<std::string, CharAttributes>>;
    const auto runsof = [](const MemoryDocument& document) {
        Runs runs;
        const std::string text = document.text();
        const auto& r = document.runs();
        for (std::size_t i = 0; i < r.size(); ++i) {
            const auto from = static_cast<std::size_t>(r[i].start);
            const std::size_t to =
                i + 1 < r.size() ? static_cast<std::size_t>(r[i + 1].start) : text.size();
            runs.emplace_back(text.substr(from, to - from), r[i].attributes);
        }
        return runs;
    };
    test::setphrases({{"Haus Baum", "house tree"}});
    setlanguagemodel(LanguageModel{});
    const std::vector<std::string> pieces = {
        "Haus",  "Baum",  "Hund",     cp("Tür"), "Turm", cp("Türturmx"), "Xyz",   "3",  "-",
        ".",     ",",     " ",        " ",       " ",    "\n",           "(",     ")",  "\"",
        cp("„"), cp("“"), ";",        "?",       "!",    "z.B.",         "d. h.", "\t", "Haus Baum",
        "/",     "Zeug",  cp("Hütte")};
    unsigned seed = 12345;
    const auto next = [&](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int round = 0; round < 60; ++round) {
        std::string text;
        const unsigned count = 1 + next(80);
        for (unsigned i = 0; i < count; ++i)
            text += pieces[next(static_cast<unsigned>(pieces.size()))];
        settings.PreserveStyle = round % 2 == 0;
        settings.TranslatePhrases = round % 3 == 0;
        settings.Brackets = round % 5 != 0;
        // Meanings by context without a model: the sentences are buffered and written back
        // unchanged (English order would also change the compound guesses).
        const auto translate = [&](bool buffered) {
            settings.EnglishOrder = false;
            settings.ContextMeanings = buffered;
            h.source.settext(text);
            for (int k = 0; k + 3 < static_cast<int>(text.size()); k += 7) {
                h.source.setselection(k, 3);
                h.source.setselstyle(static_cast<std::uint8_t>(k % 3 == 0 ? StyleBold : 0));
            }
            h.source.setselection(0, 0);
            TranslateButtonClick(h.context);
            return runsof(h.output);
        };
        SCOPED_TRACE(text);
        const Runs wordbyword = translate(false);
        const Runs buffered = translate(true);
        ASSERT_EQ(buffered.size(), wordbyword.size());
        for (std::size_t i = 0; i < buffered.size(); ++i) {
            EXPECT_EQ(buffered[i].first, wordbyword[i].first);
            EXPECT_TRUE(buffered[i].second == wordbyword[i].second) << i;
        }
    }
}

}  // namespace
}  // namespace quendrel
