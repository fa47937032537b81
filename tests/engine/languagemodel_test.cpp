// The English language model: its file read back as the builder wrote it, files that are not a
// model refused, the counts it holds, and the plain text the builder takes from each kind of
// source.
#include "engine/languagemodel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tools/languagemodelbuild.h"

namespace quendrel {
namespace {

// Builds model bytes from one text; words seen fewer than minword times and pairs seen fewer than
// minpair times are left out, and the defaults of 1 keep all.
std::string modelof(std::string_view text, std::uint32_t minword = 1, std::uint32_t minpair = 1) {
    lmbuild::NgramCounter counter;
    counter.add(text);
    return counter.build(minword, minpair);
}

// Writes value as four bytes, lowest first: 80 becomes 0x50, 0, 0, 0.
std::string u32(std::uint32_t value) {
    std::string bytes;
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

std::uint64_t h(std::string_view word) {
    return languagemodelhash(word);
}

TEST(LanguageModelFile, ReadsWhatTheBuilderWritesAndRefusesTheRest) {
    const std::string good = modelof("the cat sat on the mat. the dog sat on the cat.");
    // The magic, then four 32-bit fields; the first two are the cell counts of the word and pair
    // tables, and each cell takes four bytes after the header.
    const std::string header = std::string(languagemodelmagic) + u32(1) + u32(1) + u32(80) + u32(8);
    struct Case {
        std::string name;
        std::string bytes;
        bool read;
    };
    // The file must end exactly after the cells; 0 and 3 word cells are refused while 1 and 256
    // are read, and two counts of 0x80000000, whose byte total overflows, must be refused rather
    // than read.
    const Case cases[] = {
        {"a built model", good, true},
        {"the smallest model: one empty cell in each table", header + u32(0) + u32(0), true},
        {"empty", "", false},
        {"the header only", header, false},
        {"a cell missing", header + u32(0), false},
        {"a byte too many", header + u32(0) + u32(0) + "x", false},
        {"the built model cut short", good.substr(0, good.size() - 1), false},
        {"another magic", "QLMODEL2" + header.substr(8) + u32(0) + u32(0), false},
        {"no unigram cells",
         std::string(languagemodelmagic) + u32(0) + u32(1) + u32(80) + u32(8) + u32(0), false},
        {"three unigram cells",
         std::string(languagemodelmagic) + u32(3) + u32(1) + u32(80) + u32(8) +
             std::string(16, '\0'),
         false},
        {"table sizes whose bytes overflow",
         std::string(languagemodelmagic) + u32(0x80000000u) + u32(0x80000000u) + u32(0) + u32(0),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<LanguageModel> model = LanguageModel::parse(c.bytes);
        EXPECT_EQ(model.has_value(), c.read);
        if (model) {
            // A model that is read keeps the whole input, so size() is its byte count.
            EXPECT_EQ(model->size(), c.bytes.size());
        }
    }
}

// Fourteen tokens in all, so "the" costs -log2(4/14), about 1.81 bits, and "dog" -log2(1/14),
// about 3.81; the tolerance is one step of the stored score.
TEST(LanguageModelFile, HoldsTheCountsOfItsText) {
    // 12 words and 2 stretch ends; "the" 4 times, "sat" twice, "sat on" twice.
    const std::optional<LanguageModel> model =
        LanguageModel::parse(modelof("the cat sat on the mat. the dog sat on the cat."));
    ASSERT_TRUE(model);
    EXPECT_NEAR(model->wordbits(h("the")), -std::log2(4.0 / 14), 1 / scoresperbit);
    EXPECT_NEAR(model->wordbits(h("dog")), -std::log2(1.0 / 14), 1 / scoresperbit);
    // P(on | sat) = (2 - discount) / 2; P(cat | the) = (2 - discount) / 4.
    ASSERT_TRUE(model->pairbits(h("sat"), h("on")));
    // Both pair figures fit a discount of 0.75: (2 - 0.75) / 2 = 0.625 for "sat on", (2 - 0.75) /
    // 4 for "the cat".
    EXPECT_NEAR(*model->pairbits(h("sat"), h("on")), -std::log2(1.25 / 2), 1 / scoresperbit);
    ASSERT_TRUE(model->pairbits(h("the"), h("cat")));
    EXPECT_NEAR(*model->pairbits(h("the"), h("cat")), -std::log2(1.25 / 4), 1 / scoresperbit);
    // The stretch's ends are counted like words.
    EXPECT_TRUE(model->pairbits(h(stretchstart), h("the")));
    EXPECT_TRUE(model->pairbits(h("cat"), h(stretchend)));
    // Never counted: no pair across the full stop, none in the other order, no unknown word.
    EXPECT_FALSE(model->pairbits(h("mat"), h("the")));
    EXPECT_FALSE(model->pairbits(h("on"), h("sat")));
    // An unknown word costs more bits than one seen once.
    EXPECT_GT(model->wordbits(h("zebra")), model->wordbits(h("dog")));
    // There is no pair "on sat", so the transition backs off: backoffbits plus the cost of "sat"
    // alone.
    EXPECT_NEAR(model->transitionbits(h("on"), h("sat")),
                model->backoffbits() + model->wordbits(h("sat")), 1e-9);
}

TEST(LanguageModelFile, KeepsWordsAndPairsSeenOftenEnough) {
    const std::optional<LanguageModel> model =
        LanguageModel::parse(modelof("red wine and red wine and white bread and red wine", 2, 3));
    ASSERT_TRUE(model);
    EXPECT_TRUE(model->pairbits(h("red"), h("wine")));                  // 3 times
    EXPECT_FALSE(model->pairbits(h("wine"), h("and")));                 // twice
    EXPECT_FALSE(model->pairbits(h("white"), h("bread")));              // once
    EXPECT_LT(model->wordbits(h("and")), model->wordbits(h("bread")));  // seen once: unseen
    // A word dropped by minword costs exactly what an unknown word does.
    EXPECT_EQ(model->wordbits(h("bread")), model->wordbits(h("zebra")));
}

TEST(LanguageModelFile, TheSameTextGivesTheSameBytes) {
    const std::string text = "one two three. two three four; three four five";
    // Building is deterministic, and add calls accumulate, so the text given in two pieces, cut
    // after a full stop, gives the same bytes as one call.
    EXPECT_EQ(modelof(text), modelof(text));
    lmbuild::NgramCounter split;
    split.add("one two three.");
    split.add(" two three four; three four five");
    EXPECT_EQ(split.build(1, 1), modelof(text));
}

TEST(LanguageModelFile, LookUpsEndInATableWithoutEmptyCells) {
    // Every cell full: a look-up gives up after the cells a key may lie in.
    std::string bytes = std::string(languagemodelmagic) + u32(256) + u32(256) + u32(200) + u32(8);
    // 256 + 256 cells of four 0xFF bytes each leave no empty cell, so the look-ups below can only
    // end through their limit on the cells they try.
    bytes += std::string(4 * 512, '\xFF');
    const std::optional<LanguageModel> model = LanguageModel::parse(bytes);
    ASSERT_TRUE(model);
    // A word not found in the full table costs 25.0 bits here, and no pair is found.
    EXPECT_EQ(model->wordbits(h("any")), 25.0);
    EXPECT_FALSE(model->pairbits(h("any"), h("word")));
}

TEST(LanguageModelTokens, SplitAsTheModelCountsWords) {
    struct Case {
        std::string text;
        std::string tokens;  // words joined by blanks, "|" for a stretch end
    };
    // Words are lower-cased, inner apostrophes and hyphens stay, quotes go, numbers become <n>
    // (3rd too) and any whitespace separates; "--", full stops, commas and each bracket end a
    // stretch, and two brackets in a row give two ends, not one.
    const Case cases[] = {
        {"The Cat's hat", "the cat's hat"},
        {"don't -- stop", "don't | stop"},
        {"an e-mail, 'quoted' words", "an e-mail | quoted words"},
        {"in 1999 and 3rd place", "in <n> and <n> place"},
        {"line\nbreak\tand  blanks", "line break and blanks"},
        {"end. Next (aside) [note]", "end | next | aside | | note |"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string tokens;
        languagemodeltokens(
            c.text,
            [&](std::string_view word) {
                if (!tokens.empty()) tokens += ' ';
                tokens += word;
            },
            [&] { tokens += tokens.empty() ? "|" : " |"; });
        EXPECT_EQ(tokens, c.tokens);
    }
}

TEST(LanguageModelSources, DictionaryAndManualTextIsRunningText) {
    struct Case {
        std::string name;
        std::string source;
        bool roff;
        std::string text;  // the words of the text, a "|" for each stretch end
    };
    // The expected strings start with a stretch end and hold doubled ones, so these cases check
    // text extraction and tokenising together, not the extracted text alone.
    const Case cases[] = {
        {"a dictd entry: the headword line and the notes in brackets go",
         "Affect \\Af*fect\"\\, v. t. [imp. & p. p. {Affected}.]\n"
         "   1. To act upon; to produce an effect [Obs.]\n      [1913 Webster]\n",
         false, "| to act upon | to produce an effect | |"},
        {"a WordNet sense: the class and number go, the examples stay",
         "ambo\n    n 1: a platform raised above the level [syn: {dais},\n         {podium}]\n"
         "    2: \"the climate affected their health\"\n",
         false, "| a platform raised above the level | | the climate affected their health |"},
        {"cross references keep their words", "word\n   See {Other word}.\n", false,
         "| see other word |"},
        {"roff: text lines, the font macros' words, escapes out, comments and code left out",
         ".\\\" a comment\n.TH OPEN 2\n.SH NAME\nopen \\- open a file\n.SH DESCRIPTION\n"
         "The\n.BR open ()\nsystem call opens the file \\fIpathname\\fP.\n.nf\nint fd = open();\n"
         ".fi\nIt returns \\(lqa descriptor\\(rq.\n",
         true,
         "| | | open | open a file | the open | | system call opens the file pathname | | | it "
         "returns a descriptor |"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text =
            c.roff ? lmbuild::rofftext(c.source) : lmbuild::dictdtext(c.source);
        std::string tokens;
        bool open = false;
        languagemodeltokens(
            text,
            [&](std::string_view word) {
                if (!tokens.empty()) tokens += ' ';
                tokens += word;
                open = true;
            },
            [&] {
                (void)open;
                tokens += tokens.empty() ? "|" : " |";
            });
        EXPECT_EQ(tokens, c.text);
    }
}

}  // namespace
}  // namespace quendrel
