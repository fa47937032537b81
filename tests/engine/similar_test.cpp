// The similar-words list: the nearest position in each table and the neighbourhood around it.
#include "engine/similar.h"

#include "enginetest.h"

namespace quendrel {
namespace {

using Lines = std::vector<std::string>;

class SimilarTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Ka01 .. Ka25, then Kb01 .. Kb05: 30 main entries.
        test::Entries main;
        for (int i = 1; i <= 25; ++i) main.push_back({name("Ka", i), "a" + std::to_string(i)});
        for (int i = 1; i <= 5; ++i) main.push_back({name("Kb", i), "b" + std::to_string(i)});
        dictionary(main);
    }
    static std::string name(const char* start, int i) {
        return start + std::string(i < 10 ? "0" : "") + std::to_string(i);
    }
    static Lines range(const char* start, int from, int to, const char* meaning) {
        Lines lines;
        for (int i = from; i <= to; ++i)
            lines.push_back(name(start, i) + " : " + meaning + std::to_string(i));
        return lines;
    }
};

TEST_F(SimilarTest, ClosestPositions) {
    EXPECT_EQ(closestmain("Ka01"), 1);
    EXPECT_EQ(closestmain("Kb05"), 30);
    EXPECT_EQ(closestmain("Ka13"), 13);
    const int near = closestmain("Ka135");  // not stored: the last slot probed, next to Ka13
    EXPECT_GE(near, 12);
    EXPECT_LE(near, 15);
    EXPECT_EQ(closestpersonal("Ka01"), 0);  // empty table
    test::setusertable({{"Ka01", "x"}});
    EXPECT_EQ(closestpersonal("Ka01"), 1);
    EXPECT_EQ(closestpersonal("Zz"), 0);  // nothing probed in a table of one
}

TEST_F(SimilarTest, NeighbourhoodAtBothEndsOfTheTable) {
    // At the start only the positions from 1 are there; the word's own entry is listed.
    EXPECT_EQ(similarwords("Ka01"), range("Ka", 1, 11, "a"));
    // At the end: Ka20..Ka25 begin differently from Kb05.
    EXPECT_EQ(similarwords("Kb05"), range("Kb", 1, 5, "b"));
    // Two letters: only the first must agree.
    const Lines got = similarwords("Kb");
    EXPECT_FALSE(got.empty());
    for (const auto& line : got) EXPECT_EQ(line[0], 'K');
    EXPECT_TRUE(similarwords("Zebra").empty());
    EXPECT_TRUE(similarwords("").empty());
}

TEST_F(SimilarTest, UsersEntriesFirstAtMostSeven) {
    test::Entries user;
    for (int i = 10; i <= 21; ++i) user.push_back({name("Ka", i), "u" + std::to_string(i)});
    test::setusertable(user);
    const Lines lines = similarwords("Ka13");
    ASSERT_EQ(lines.size(), 7u + 21u);
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 7), range("Ka", 10, 16, "u"));
    EXPECT_EQ(Lines(lines.begin() + 7, lines.end()), range("Ka", 3, 23, "a"));
}

}  // namespace
}  // namespace quendrel
