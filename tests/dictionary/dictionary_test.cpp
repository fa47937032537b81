// The tables: ordinal order, search through both tables, insertion, sorting and scrambling.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "dictionary/dictionarytext.h"
#include "dictionary/tables.h"
#include "testsupport.h"

namespace quendrel {
namespace {

using test::cp;

class DictionaryTest : public ::testing::Test {
  protected:
    void SetUp() override { resetstore(); }
};

TEST(Comparison, OrdinalByteOrder) {
    // Capitals before small letters, umlauts after every ASCII letter, a prefix first.
    const std::vector<std::string> ordered = {"",    "Tag",       "Zug",        "abend",
                                              "tag", cp("Ärger"), cp("ähnlich")};
    for (std::size_t i = 0; i + 1 < ordered.size(); ++i) {
        SCOPED_TRACE(ordered[i]);
        EXPECT_LT(comparebytes(ordered[i], ordered[i + 1]), 0);
        EXPECT_GT(comparebytes(ordered[i + 1], ordered[i]), 0);
    }
    EXPECT_LT(comparebytes("Haus", "Hausaufgabe"), 0);
    EXPECT_EQ(comparebytes("Haus", "Haus"), 0);
    EXPECT_NE(comparebytes("Haus", "haus"), 0);
}

TEST_F(DictionaryTest, SearchesTheUsersTableFirst) {
    test::setmaintable(
        {{"Baum", "tree"}, {"Haus", "house"}, {"Hausaufgabe", "homework"}, {cp("Tür"), "door"}});
    test::setusertable({{"Haus", "home"}, {"Katze", "cat"}});

    struct Case {
        std::string key;
        bool found, inusertable;
        std::string german, meaning;
    };
    const Case cases[] = {
        {"Haus", true, true, "Haus", "home"},   // in both: the user's entry hides the main one
        {"Katze", true, true, "Katze", "cat"},  // only in the user's table
        {"Baum", true, false, "Baum", "tree"},  // only in the main table, unscrambled
        {cp("Tür"), true, false, cp("Tür"), "door"},
        {"haus", false, false, "", ""},  // case matters
        {"Hau", false, false, "", ""},   // a prefix of a stored form
        {"Hausauf", false, false, "", ""},
        {"", false, false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const int slot = binposition(c.key);
        EXPECT_EQ(slot > 0, c.found);
        EXPECT_EQ(store.newwordfound, c.inusertable);
        if (slot > 0) {
            EXPECT_EQ(getgerman(slot), c.german);
            EXPECT_EQ(getmeaning(slot), c.meaning);
        }
    }
}

TEST_F(DictionaryTest, FindsEveryEntryOfTablesOfEverySize) {
    // The bisection ends by trying slot lo: check every slot and every gap for sizes 1 to 40.
    for (int size = 1; size <= 40; ++size) {
        test::Entries entries;
        for (int i = 0; i < size; ++i) entries.push_back({"w" + std::to_string(100 + 2 * i), "m"});
        test::setmaintable(entries);
        test::setusertable(entries);
        for (int i = 0; i < size; ++i) {
            store.newwordcount = 0;
            EXPECT_EQ(binposition("w" + std::to_string(100 + 2 * i)), i + 1) << size;
            EXPECT_EQ(binposition("w" + std::to_string(101 + 2 * i)), 0) << size;
            store.newwordcount = size;
            EXPECT_EQ(binposition("w" + std::to_string(100 + 2 * i)), i + 1) << size;
            EXPECT_TRUE(store.newwordfound);
        }
        EXPECT_EQ(binposition("w099"), 0);
        EXPECT_FALSE(store.newwordfound);
    }
}

TEST_F(DictionaryTest, EmptyTablesFindNothing) {
    EXPECT_EQ(binposition(""), 0);
    EXPECT_EQ(binposition("Haus"), 0);
    EXPECT_FALSE(store.newwordfound);
}

TEST_F(DictionaryTest, PlaceNewWordKeepsOrderAndReplaces) {
    test::setusertable({{"B", "b"}, {"D", "d"}});
    placenewword("D", "dee");  // existing: replaced, count unchanged
    EXPECT_EQ(store.newwordcount, 2);
    placenewword("C", "c");  // between: inserted before the first greater
    placenewword("A", "a");  // first
    placenewword("E", "e");  // greater than all: appended
    placenewword("", "empty");
    const test::Entries expected = {{"", "empty"}, {"A", "a"},   {"B", "b"},
                                    {"C", "c"},    {"D", "dee"}, {"E", "e"}};
    ASSERT_EQ(store.newwordcount, 6);
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(store.newwordtable[static_cast<std::size_t>(i)].german, expected[i - 1].first);
        EXPECT_EQ(store.newwordtable[static_cast<std::size_t>(i)].meaning, expected[i - 1].second);
    }
}

TEST_F(DictionaryTest, FindPhrasePlace) {
    test::setphrases({{"guten Abend", "good evening"},
                      {"guten Tag", "good day"},
                      {"zum Beispiel", "for example"}});
    struct Case {
        std::string phrase;
        int place, existing;
    };
    const Case cases[] = {
        {"guten Tag", 3, 2},                           // equal to slot 2
        {"guten Morgen", 2, 0},                        // between slots 1 and 2
        {"auf jeden Fall", 1, 0},                      // before all
        {"zum Beispiel", 4, 3},   {"zur Zeit", 4, 0},  // after all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phrase);
        const PhrasePlace p = findphraseplace(c.phrase);
        EXPECT_EQ(p.place, c.place);
        EXPECT_EQ(p.existing, c.existing);
    }
    placephrase(2, {"guten Morgen", std::string(60, 'x')});
    EXPECT_EQ(store.phrasecount, 4);
    EXPECT_EQ(store.phrasetable[2].german, "guten Morgen");
    EXPECT_EQ(store.phrasetable[2].meaning.size(), phrasefieldlength);
    EXPECT_EQ(store.phrasetable[3].german, "guten Tag");
}

TEST_F(DictionaryTest, SortsAnyOrderAndEmptyRanges) {
    std::mt19937 random(7);
    for (int size : {0, 1, 2, 3, 10, 257, 10000}) {
        std::vector<std::string> words;
        for (int i = 0; i < size; ++i) words.push_back(std::to_string(random() % 500));
        if (size == 10000) std::sort(words.begin(), words.end());  // sorted input: a worst case
        test::Entries entries;
        for (const auto& w : words) entries.push_back({w, w + "!"});
        test::setusertable(entries);
        sortnewwords(1, store.newwordcount);
        std::sort(words.begin(), words.end());
        for (int i = 1; i <= size; ++i) {
            const auto& slot = store.newwordtable[static_cast<std::size_t>(i)];
            ASSERT_EQ(slot.german, words[static_cast<std::size_t>(i - 1)]) << size;
            ASSERT_EQ(slot.meaning, slot.german + "!");  // records move whole
        }
    }
    test::setphrases({{"b", "2"}, {"a", "1"}});
    sortphrases(1, 2);
    EXPECT_EQ(store.phrasetable[1].german, "a");
    EXPECT_EQ(store.phrasetable[2].meaning, "2");
}

TEST(Lwrcase, OnlyAsciiCapitals) {
    EXPECT_EQ(lwrcase('A'), 'a');
    EXPECT_EQ(lwrcase('Z'), 'z');
    EXPECT_EQ(lwrcase('a'), 'a');
    EXPECT_EQ(lwrcase(196), 196);  // Ä
    EXPECT_EQ(lwrcase('@'), '@');
    EXPECT_EQ(lwrcase('['), '[');
}

TEST(Makefullname, AddsOneSeparator) {
    EXPECT_EQ(makefullname("", "words.dat"), "words.dat");
    EXPECT_EQ(makefullname("/opt/q", "words.dat"), "/opt/q/words.dat");
    EXPECT_EQ(makefullname("/opt/q/", "words.dat"), "/opt/q/words.dat");
}

TEST(Scramble, RoundTripKeepsLength) {
    std::mt19937 random(11);
    for (std::size_t length = 0; length <= 300; ++length) {
        std::string text(length, '\0');
        for (char& c : text) c = static_cast<char>(random());
        const std::string scrambled = encrypt(text);
        ASSERT_EQ(scrambled.size(), length);
        ASSERT_EQ(unencrypt(scrambled), text);
        ASSERT_EQ(comparescrambled(scrambled, text), 0);
    }
    EXPECT_NE(encrypt("Haus"), "Haus");
}

// For every byte value the dictionary may hold, at every position an entry can reach, the
// scrambled form keeps what the words.dat reader needs: a German part never holds a colon or a
// carriage return and never ends in a byte of 32 or less; a meaning never holds a carriage
// return and never begins with a byte of 32 or less.
TEST(Scramble, KeyKeepsTheReaderRequirementsForEveryAllowedCharacter) {
    int checked = 0;
    for (int c = 0; c < 256; ++c) {
        const std::string one(1, static_cast<char>(c));
        for (std::size_t p = 0; p < 255; ++p) {
            const auto s = static_cast<unsigned char>(scramblebyte(static_cast<char>(c), p));
            // Inside a German part (not at its end), at its end, inside a meaning, at its start.
            const bool ingerman = isdictionarychar(static_cast<unsigned char>(c)) &&
                                  germanpartproblem("a" + one + "a").empty();
            const bool endsgerman = germanpartproblem("a" + one).empty();
            const bool inmeaning = meaningproblem("a" + one + "a").empty();
            const bool beginsmeaning = meaningproblem(one + "a").empty();
            if (ingerman) {
                EXPECT_TRUE(s != ':' && s != '\r') << c << " at " << p;
            }
            if (endsgerman) {
                EXPECT_GT(s, 32) << c << " at " << p;
            }
            if (inmeaning) {
                EXPECT_NE(s, '\r') << c << " at " << p;
            }
            if (beginsmeaning && p == 0) {
                EXPECT_GT(s, 32) << c;
            }
            checked += ingerman + endsgerman + inmeaning + beginsmeaning;
        }
    }
    EXPECT_GT(checked, 4 * 200 * 200);  // the rules allow most of CP1252
    // Every letter a German form can end in, umlauts and ß included, is allowed.
    for (unsigned char c : cp("azAZäöüÄÖÜß09.)'"))
        EXPECT_TRUE(germanpartproblem(std::string(1, static_cast<char>(c))).empty()) << int(c);
}

}  // namespace
}  // namespace quendrel
