// The engine's look-up index gives binposition's answer, the user's table first.
#include "engine/wordindex.h"

#include "enginetest.h"

namespace quendrel {
namespace {

using test::cp;

class WordIndexTest : public test::EngineTest {};

TEST_F(WordIndexTest, SameAnswerAsBinposition) {
    test::Entries main;
    for (int i = 0; i < 3000; ++i)
        main.push_back({"w" + std::to_string(100000 + 7 * i), "m" + std::to_string(i)});
    main.push_back({"Haus", "house"});
    main.push_back({"Haus", "home"});  // stored twice: the bisection's slot
    main.push_back({cp("Tür"), "door"});
    main.push_back({"", "nothing"});
    dictionary(main);
    test::setusertable({{"Katze", "cat"}, {"w100007", "mine"}});

    std::vector<std::string> keys = {"Haus",    cp("Tür"), "",    "Katze",
                                     "w100007", "haus",    "Hau", "zzz"};
    for (int i = 0; i < 3000 * 7; i += 5) keys.push_back("w" + std::to_string(100000 + i));
    // Twice: the second answer comes from the forms the look-up keeps.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& key : keys) {
            SCOPED_TRACE(key);
            const int expected = binposition(key);
            const bool user = store.newwordfound;
            EXPECT_EQ(findslot(key), expected);
            EXPECT_EQ(store.newwordfound, user);
        }
    }
    // A new main table is noticed, also one of the same size, by the look-up and the meanings.
    dictionary({{"Baum", "tree"}});
    EXPECT_EQ(findslot("Baum"), 1);
    EXPECT_EQ(getmeaning(1), "tree");
    EXPECT_EQ(findslot("Haus"), 0);
    dictionary({{"Buch", "book"}});
    EXPECT_EQ(findslot("Baum"), 0);
    EXPECT_EQ(findslot("Buch"), 1);
    EXPECT_EQ(getmeaning(1), "book");

    // A table out of order (a damaged words.dat): the bisection misses some forms, and so must
    // the index.
    test::Entries unsorted;
    for (int i = 0; i < 50; ++i) unsorted.push_back({"u" + std::to_string(1000 - 7 * i), "m"});
    test::setmaintable(unsorted);
    for (const auto& [german, meaning] : unsorted) {
        SCOPED_TRACE(german);
        EXPECT_EQ(findslot(german), binposition(german));
    }
}

}  // namespace
}  // namespace quendrel
