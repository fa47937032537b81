// The English-to-German listing: the exact-match test, the user's entries first, the limit.
#include "engine/english.h"

#include "enginetest.h"

namespace quendrel {
namespace {

using Lines = std::vector<std::string>;

// Every test reads the listing through h: listing(key, exact) returns the output as lines, and the
// tests that need the buttons or the message pump use its controls, pump and output directly.
class EnglishTest : public test::EngineTest {
  protected:
    test::Harness h;
};

TEST_F(EnglishTest, ExactMatchTest) {
    dictionary({{"Haus", "house (building, home)"},
                {"Treibhaus", "greenhouse"},
                {"gehen", "to go (walk)"},
                {"Heim", "house, home"}});
    struct Case {
        std::string key;
        bool exact;
        Lines lines;
    };
    const std::string haus = "Haus : house (building, home)";
    // With exact set, a key only counts where it stands alone in a meaning, so "hous" and "green"
    // find nothing and Heim's "house, home" is not matched for either word; without it the three
    // meanings holding "house" are listed as Haus, Heim, Treibhaus, not in the order given to
    // dictionary.
    const Case cases[] = {
        {"house", true, {haus}},
        {"building", true, {haus}},
        {"home", true, {haus}},
        {"House", true, {haus}},     // the key is upper-cased
        {"  house ", true, {haus}},  // and trimmed
        {"hous", true, {"(none found)"}},
        {"green", true, {"(none found)"}},
        {"house", false, {haus, "Heim : house, home", "Treibhaus : greenhouse"}},
        {"to go", true, {"gehen : to go (walk)"}},
        {"walk", true, {"gehen : to go (walk)"}},
        {"go", true, {"(none found)"}},  // the blank before it follows "to"
        {"go", false, {"gehen : to go (walk)"}},
        {"   ", false, {"(none found)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key + (c.exact ? " exact" : ""));
        EXPECT_EQ(h.listing(c.key, c.exact), c.lines);
        // The listing copies the exact flag into settings.ExactMatch each time, so it must follow
        // the case just run.
        EXPECT_EQ(settings.ExactMatch, c.exact);  // taken from the check box
    }
}

// exactmatch takes the 1-based place of the key in the meaning: HOME in "HOUSE (HOME)" starts at
// the eighth character, hence 8.
TEST_F(EnglishTest, ExactMatchAtEveryPlace) {
    struct Case {
        std::string meaning, key;
        std::size_t at;
        bool passes;
    };
    // At the start the key may end the meaning or be followed by " (" or ")", but not by a comma;
    // inside, the passing rows have ", " or "(" before the key and ")" or " (" after it, while a
    // bare comma, a blank or " X" fails.
    const Case cases[] = {
        {"HOUSE", "HOUSE", 1, true},
        {"HOUSE (HOME)", "HOUSE", 1, true},
        {"HOUSE)", "HOUSE", 1, true},
        {"HOUSE, HOME", "HOUSE", 1, false},
        {"HOUSE (HOME)", "HOME", 8, true},
        {"A,HOME", "HOME", 3, false},  // inside, the meaning must go on after the key
        {"A, HOME)", "HOME", 4, true},
        {"A B HOME)", "HOME", 5, false},
        {"(HOME X", "HOME", 2, false},
        {"(HOME (X", "HOME", 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.meaning);
        EXPECT_EQ(exactmatch(c.meaning, c.key, c.at), c.passes);
    }
}

TEST_F(EnglishTest, UsersEntriesFirstAndInsteadOfTheMainOnes) {
    dictionary({{"Auto", "car"}, {"Haus", "house"}, {"Wagen", "car (cart)"}, {"Zug", "train"}});
    test::setusertable({{"Auto", "automobile"}, {"Karre", "car"}, {"Zug", "car"}});
    // For "car" the user's Karre and Zug come first; the main Auto and Zug are hidden because the
    // user's table has the same headwords, so only Wagen follows from the main table.
    EXPECT_EQ(h.listing("car"), (Lines{"Karre : car", "Zug : car", "Wagen : car (cart)"}));
    EXPECT_EQ(h.listing("automobile"), (Lines{"Auto : automobile"}));
    EXPECT_EQ(h.listing("train"), (Lines{"(none found)"}));  // only the hidden main entry matches
}

TEST_F(EnglishTest, ListStopsAtTwoHundred) {
    // Headwords run from W10000 upward for users and from W11000 upward for main entries, so no
    // main entry shares a user headword and gets hidden.
    auto entries = [](int n, int first) {
        test::Entries e;
        for (int i = 0; i < n; ++i) e.push_back({"W" + std::to_string(10000 + first + i), "thing"});
        return e;
    };
    struct Case {
        int users, mains, others;  // matching entries in each table, then non-matching main entries
        bool truncated;
    };
    const Case cases[] = {
        {0, 199, 5, false}, {0, 200, 0, false},  // nothing left to examine after the 200th
        {0, 200, 1, true},                       // one more slot, even one that does not match
        {0, 250, 0, true},  {150, 100, 0, true},
        {200, 0, 0, false}, {200, 0, 1, true},  // the next slot is the main table's first
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.users) + " + " + std::to_string(c.mains) + " + " +
                     std::to_string(c.others));
        test::setusertable(entries(c.users, 0));
        test::Entries main = entries(c.mains, 1000);
        // The non-matching main entries come after the matching ones, so they only fill slots past
        // the last match.
        for (int i = 0; i < c.others; ++i) main.push_back({"X" + std::to_string(i), "other"});
        dictionary(main);
        const Lines lines = h.listing("thing");
        // A truncated list carries two more lines, a blank and the marker: 250 matching mains give
        // 200 + 2 lines, 200 matches plus 1 non-matching slot also give 202, while 199 + 5 give
        // just 199.
        const std::size_t listed = std::min(c.users + c.mains, listlimit);
        ASSERT_EQ(lines.size(), listed + (c.truncated ? 2 : 0));
        if (c.truncated) {
            EXPECT_EQ(lines[listed], "");
            EXPECT_EQ(lines[listed + 1], "- LIST TRUNCATED AT 200 ENTRIES -");
        }
        EXPECT_FALSE(engine.stoprequest);
    }
}

TEST_F(EnglishTest, MessagesEveryThousandSlotsAndRestartOnRequest) {
    test::Entries main;
    // tree falls on i = 5, 705, 1405, 2105 and 2805, the five expected lines; bush on every 500th
    // i, and grass elsewhere.
    for (int i = 0; i < 3500; ++i)
        main.push_back({"W" + std::to_string(10000 + i), i % 700 == 5   ? "tree"
                                                         : i % 500 == 0 ? "bush"
                                                                        : "grass"});
    dictionary(main);
    settings.ToEnglish = false;
    h.controls.query = "bush";
    h.controls.exact = true;
    // At the 2000th slot the user has typed another word and pressed Enter.
    h.pump.onmessages = [&] {
        // On the second pump call the handler changes the query and clicks again from within the
        // running listing; only the tree lines remain afterwards, so the bush listing is dropped
        // and started over rather than continued.
        if (h.pump.calls == 2) {
            h.controls.query = "tree";
            TranslateButtonClick(h.context);
        }
    };
    TranslateButtonClick(h.context);
    Lines lines;
    for (int n = 0; n < h.output.linecount(); ++n) lines.push_back(h.output.line(n));
    EXPECT_EQ(lines, (Lines{"W10005 : tree", "W10705 : tree", "W11405 : tree", "W12105 : tree",
                            "W12805 : tree"}));
    // The nested click leaves the output's update depth back at 0, and focus is at least 1.
    EXPECT_EQ(h.output.updatedepth(), 0);
    EXPECT_GE(h.controls.focus, 1);
}

TEST_F(EnglishTest, EmptyQueryClearsTheOutput) {
    dictionary({{"Haus", "house"}});
    h.output.settext("old");
    // An empty query clears the old text and lists nothing, not even "(none found)", which a blank
    // non-exact key does give.
    EXPECT_EQ(h.listing(""), Lines{});
}

TEST_F(EnglishTest, CacheFollowsTheMainTable) {
    dictionary({{"Haus", "house"}});
    EXPECT_EQ(h.listing("house"), (Lines{"Haus : house"}));
    // Replacing the main table must drop what was kept from the first one: Haus no longer matches,
    // only Hof.
    dictionary({{"Heim", "home"}, {"Hof", "house"}});
    EXPECT_EQ(h.listing("house"), (Lines{"Hof : house"}));
}

}  // namespace
}  // namespace quendrel
