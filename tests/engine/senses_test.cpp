// Meanings chosen by context: the meanings of a meaning text, the text with another meaning
// first, and the choice on small hand-made models (the fitting meaning wins; without evidence the
// first stays).
#include "engine/senses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/transfer.h"
#include "tools/languagemodelbuild.h"

namespace quendrel {
namespace {

LanguageModel modelof(std::string_view text, std::uint32_t minpair = 1) {
    lmbuild::NgramCounter counter;
    counter.add(text);
    // Numbers, which the model counts as one word: a larger text, in which the sentences' words
    // are as rare as words are in English.
    std::string numbers;
    for (int i = 0; i < 300; ++i) numbers += std::to_string(i) + ' ';
    counter.add(numbers);
    return *LanguageModel::parse(counter.build(1, minpair));
}

std::string joined(const std::vector<std::string_view>& meanings) {
    std::string out;
    for (std::string_view m : meanings) {
        if (!out.empty()) out += '|';
        out += m;
    }
    return out;
}

TEST(SplitMeanings, TheFirstThenTheAlternates) {
    struct Case {
        std::string text, meanings;
    };
    const Case cases[] = {
        {"house", "house"},
        {"house (building, home)", "house|building|home"},
        {"mean (think, reckon, make of)", "mean|think|reckon|make of"},
        {"the (who,which ,  of the)", "the|who|which|of the"},
        {"a (, one)", "a|one"},
        // Not of that form: one meaning, the whole text.
        {"(itself, oneself)", "(itself, oneself)"},
        {"plastic sheet 0.25 mm)", "plastic sheet 0.25 mm)"},
        {"a (b) c (d)", "a (b) c (d)"},
        {"a (b) c", "a (b) c"},
        {"a) b (c", "a) b (c"},
        {"house (building", "house (building"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(joined(splitmeanings(c.text)), c.meanings);
    }
}

TEST(WithChosenFirst, TheChosenMeaningLeadsAndTheOthersFollow) {
    struct Case {
        std::string text;
        std::size_t chosen;
        bool raised;
        std::string result;
    };
    const Case cases[] = {
        {"mean (think, my)", 2, false, "my (mean, think)"},
        {"mean (think, my)", 1, false, "think (mean, my)"},
        {"mean (think, my)", 0, false, "mean (think, my)"},
        {"mean (think, my)", 3, false, "mean (think, my)"},
        {"house", 1, false, "house"},
        // At the start of a sentence the capital moves with the first place.
        {"Mean (think, my)", 2, true, "My (mean, think)"},
        // ... unless the meaning it leaves is a capital word of its own.
        {"I (me, self)", 1, true, "Me (I, self)"},
        {"CPU (processor, chip)", 2, true, "Chip (CPU, processor)"},
        // In capitals all is in capitals already.
        {"MEAN (THINK, MY)", 2, true, "MY (MEAN, THINK)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " " + std::to_string(c.chosen));
        EXPECT_EQ(withchosenfirst(c.text, c.chosen, c.raised), c.result);
    }
}

// A small English text in which "my old friend" and "I mean it" are common.
constexpr std::string_view englishtext =
    "I met my old friend. My old friend came by train. I mean it. You mean well. "
    "He saw my old house. We took the train to my old school. I think so. "
    "The weather is fine today. The weather is cold. The weather is warm. The weather is fine. "
    "The weather is bad. The weather is good. The weather is wet. The air was cold.";

TEST(ChooseMeanings, TheMeaningThatFitsItsNeighbours) {
    const LanguageModel model = modelof(englishtext);
    using Words = std::vector<std::vector<std::string>>;
    struct Case {
        std::string name;
        Words words;
        std::vector<std::size_t> chosen;
    };
    const Case cases[] = {
        {"a determiner before an adjective and a noun",
         Words{{"met"}, {"mean", "think", "my"}, {"old"}, {"friend", "lover"}},
         {0, 2, 0, 0}},
        {"the verb where a verb fits", Words{{"I"}, {"mean", "think", "my"}, {"it"}}, {0, 0, 0}},
        {"a noun after its article", Words{{"the"}, {"air", "weather"}, {"is"}}, {0, 1, 0}},
        {"a break cuts the neighbours off: nothing to go by, the first stays",
         Words{{"met"}, {}, {"mean", "think", "my"}, {}, {"friend"}},
         {0, 0, 0, 0, 0}},
        {"words the model never saw: the first stays",
         Words{{"zorg"}, {"blub", "flap", "quax"}, {"snirk"}},
         {0, 0, 0}},
        {"one meaning: nothing to choose", Words{{"my"}, {"old"}, {"friend"}}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(choosemeanings(c.words, model), c.chosen);
    }
}

TEST(ChooseMeanings, AnEmptyModelKeepsEveryFirstMeaning) {
    const std::vector<std::vector<std::string>> words = {
        {"met"}, {"mean", "think", "my"}, {"old"}, {"friend", "lover"}};
    EXPECT_EQ(choosemeanings(words, LanguageModel{}), (std::vector<std::size_t>{0, 0, 0, 0}));
    EXPECT_TRUE(choosemeanings(std::vector<std::vector<std::string>>{}, LanguageModel{}).empty());
}

TEST(ChooseMeanings, APairSeenOnceIsNoEvidence) {
    // "my" after "met" once: the shipped model keeps no pair seen once, so the first meaning
    // stays; seen twice, the pair moves "my" up.
    const std::vector<std::vector<std::string>> words = {{"met"}, {"mean", "think", "my"}};
    EXPECT_EQ(choosemeanings(words, modelof("they met my", 2))[1], 0u);
    EXPECT_EQ(choosemeanings(words, modelof("they met my. we met my", 2))[1], 2u);
}

TEST(ChooseMeanings, TheTransferStepsChooserAsksTheModelInUse) {
    // The same words between the same neighbours, under one model, another and the first again:
    // a choice kept from one model is never another's.
    const std::vector<std::string_view> met = {"met"};
    const std::vector<std::string_view> mean = {"mean", "think", "my"};
    MeaningWord words[2];
    words[0].meanings = met;
    words[1].meanings = mean;
    const auto choice = [&] {
        std::size_t chosen[2] = {0, 0};
        choosemeanings(words, chosen);
        return chosen[1];
    };
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        setlanguagemodel(modelof("they met my", 2));
        EXPECT_EQ(choice(), 0u);
        EXPECT_EQ(choice(), 0u);
        setlanguagemodel(modelof("they met my. we met my", 2));
        EXPECT_EQ(choice(), 2u);
        EXPECT_EQ(choice(), 2u);
    }
    resetlanguagemodel();
}

TEST(SplitWithEnds, WhatSplitmeaningsAndMeaningendsGive) {
    const std::string nine = "a (b, c, d, e, f, g, h, i)";
    for (const std::string& text :
         {std::string("mean (think, my)"), std::string("house"), std::string("(itself, oneself)"),
          std::string("look up (call, Phone)"), nine, std::string("mean (think, my)")}) {
        for (const bool whole : {false, true}) {
            SCOPED_TRACE(text + (whole ? " whole" : ""));
            const std::vector<std::string_view> meanings =
                whole ? std::vector<std::string_view>{text} : splitmeanings(text);
            const MeaningSplit split = splitwithends(text, whole);
            ASSERT_EQ(split.count, std::min(meanings.size(), maxweighed));
            for (std::size_t i = 0; i < split.count; ++i) {
                EXPECT_EQ(std::string_view(text).substr(split.from[i], split.length[i]),
                          meanings[i]);
                EXPECT_EQ(split.ends[i].first, meaningends(meanings[i]).first);
                EXPECT_EQ(split.ends[i].last, meaningends(meanings[i]).last);
            }
        }
    }
}

TEST(MeaningEnds, TheFirstAndTheLastWordAsTheModelCountsThem) {
    EXPECT_EQ(meaningends("house").first, languagemodelhash("house"));
    EXPECT_EQ(meaningends("house").last, languagemodelhash("house"));
    EXPECT_EQ(meaningends("Look Up").first, languagemodelhash("look"));
    EXPECT_EQ(meaningends("Look Up").last, languagemodelhash("up"));
    EXPECT_EQ(meaningends(" 'call' it ").last, languagemodelhash("it"));
    EXPECT_EQ(meaningends("3rd").first, languagemodelhash("<n>"));
    EXPECT_EQ(meaningends("-- , ").first, 0u);
}

}  // namespace
}  // namespace quendrel
