// Reading words.dat: block boundaries, limits, damaged lines and the progress texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "dictionary/userfiles.h"
#include "dictionary/wordsfile.h"
#include "testsupport.h"

namespace quendrel {
namespace {

// XORs every byte with wordsmask, so the text built from encrypt() pieces is turned into the
// on-disk form that readwordsdb expects. Applying it twice gives back the input.
std::string mask(std::string bytes) {
    for (char& c : bytes) c = static_cast<char>(c ^ wordsmask);
    return bytes;
}

/// A words.dat line from plain parts: scrambled German, colon, scrambled meaning, CR.
std::string entry(std::string_view german, std::string_view meaning) {
    // Each line ends with a lone CR and no LF. The damaged-lines test shows that a final line
    // without its CR is dropped, so every entry built here carries one.
    return encrypt(german) + ":" + encrypt(meaning) + "\r";
}

/// n sorted entries "w0000000 : m" ...
std::string manyentries(int n) {
    // The keys are zero padded to seven digits, so byte order matches numeric order (w0000009
    // before w0000010). That keeps the table sorted for the binposition lookups. With an
    // eight-character key, the one-letter meaning, the colon and the CR, each entry takes the 11
    // bytes that the block and read-error tests count on.
    std::string plain;
    char key[16];
    for (int i = 0; i < n; ++i) {
        std::snprintf(key, sizeof key, "w%07d", i);
        plain += entry(key, "m");
    }
    return plain;
}

class WordsFileTest : public ::testing::Test {
protected:
    void SetUp() override { resetstore(); }

    // failafter is the byte count after which MemorySource fails; the default npos reads
    // everything. progress is cleared first so that each call records only its own callback texts,
    // while the global store is reset in SetUp.
    bool read(const std::string& unmasked, std::size_t failafter = std::string::npos) {
        // Kept in a member rather than a local, so the bytes stay available for as long as the
        // fixture lives.
        bytes = mask(unmasked);
        MemorySource source(bytes, failafter);
        progress.clear();
        return readwordsdb(source, messages, [this](const std::string& p) { progress.push_back(p); });
    }
    std::string bytes;
    test::RecordingMessages messages;
    std::vector<std::string> progress;
};

TEST_F(WordsFileTest, EmptyFile) {
    // An empty file still succeeds, shows no message and reports a final "100 %", with no "0 %"
    // before it.
    EXPECT_TRUE(read(""));
    EXPECT_EQ(store.wordcount, 0);
    EXPECT_EQ(progress, std::vector<std::string>{"100 %"});
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(WordsFileTest, DamagedLinesTakeSlotsAndTheLastLineNeedsItsReturn) {
    std::string file = entry("Haus", "house") +
                       "nocolon\r" +                          // no colon: empty slot, counted
                       ":" + encrypt("x") + "\r" +            // colon first: empty slot, counted
                       entry("Tor", "gate:door") +            // the second colon is the meaning's
                       encrypt("Zug") + ":" + encrypt("train");  // no CR: lost
    // Slots are numbered from 1, and a damaged line still takes a slot. Haus is slot 1, the
    // colonless line slot 2 with an empty German part, the colon-first line slot 3 with an empty
    // meaning, and Tor slot 4. Zug lacks its CR, so the count stops at 4.
    ASSERT_TRUE(read(file));
    ASSERT_EQ(store.wordcount, 4);
    EXPECT_EQ(unencrypt(store.wordtable.german(1)), "Haus");
    EXPECT_EQ(unencrypt(store.wordtable.meaning(1)), "house");
    EXPECT_EQ(store.wordtable.german(2), "");
    EXPECT_EQ(store.wordtable.meaning(3), "");
    EXPECT_EQ(unencrypt(store.wordtable.meaning(4)), "gate:door");
}

TEST_F(WordsFileTest, TrimsScrambledBlanksAroundTheColon) {
    // A German part written with blanks before the colon and a meaning with blanks after it.
    ASSERT_TRUE(read(encrypt("Haus") + "\x01\x20:\x05\x20" + encrypt("house") + "\r"));
    EXPECT_EQ(unencrypt(store.wordtable.german(1)), "Haus");
    EXPECT_EQ(unencrypt(store.wordtable.meaning(1)), "house");
}

TEST_F(WordsFileTest, EntriesAcrossBlockBoundaries) {
    // Entries of varied length so that many straddle a 65,536-byte boundary.
    std::string file;
    test::Entries plain;
    // The loop runs until the file passes three blocks plus 100 bytes. Meanings of 1 to 200
    // letters vary the line lengths, so entry ends fall at many offsets around each block
    // boundary.
    for (int i = 0; file.size() < 3 * wordsblocksize + 100; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "k%06d", i);
        std::string meaning(static_cast<std::size_t>(1 + i % 200), 'a' + static_cast<char>(i % 26));
        plain.push_back({key, meaning});
        file += entry(key, meaning);
    }
    ASSERT_TRUE(read(file));
    ASSERT_EQ(store.wordcount, static_cast<int>(plain.size()));
    for (int i = 1; i <= store.wordcount; ++i) {
        ASSERT_EQ(unencrypt(store.wordtable.german(i)), plain[static_cast<std::size_t>(i - 1)].first);
        ASSERT_EQ(unencrypt(store.wordtable.meaning(i)), plain[static_cast<std::size_t>(i - 1)].second);
    }
    EXPECT_GT(binposition("k000500"), 0);
}

TEST_F(WordsFileTest, FileOfExactlyOneBlock) {
    // With the 65,536-byte block: n = 65,516 / 11 = 5,956 entries, or 65,516 bytes. The filler is
    // then 19 'x' plus a CR, so the file ends exactly at the block edge. The filler has no colon,
    // so it becomes one extra empty slot: n + 1.
    const int n = static_cast<int>((wordsblocksize - 20) / 11);  // 11 bytes each
    std::string file = manyentries(n);
    file += std::string(wordsblocksize - file.size() - 1, 'x') + "\r";
    ASSERT_EQ(file.size(), wordsblocksize);
    ASSERT_TRUE(read(file));
    EXPECT_EQ(store.wordcount, n + 1);
}

TEST_F(WordsFileTest, KeepsTheFirst230000Entries) {
    // Entries past wordcapacity are dropped without failing the read. The last one kept is the key
    // with index wordcapacity - 1, and binposition returns 0 for the first key dropped.
    ASSERT_TRUE(read(manyentries(wordcapacity + 5)));
    EXPECT_EQ(store.wordcount, wordcapacity);
    EXPECT_EQ(unencrypt(store.wordtable.german(wordcapacity)), "w0229999");
    EXPECT_EQ(binposition("w0230000"), 0);
    EXPECT_EQ(progress.back(), "100 %");
    EXPECT_EQ(progress[progress.size() - 2], "103 %");  // n = 230000 is a multiple of 5000
}

TEST_F(WordsFileTest, ProgressEvery5000Entries) {
    // Progress texts appear at entry counts 0, 5000, 10000 and so on. 5000 entries therefore give
    // only "0 %", while 10001 give three texts before the closing "100 %".
    ASSERT_TRUE(read(manyentries(5000)));
    EXPECT_EQ(progress, (std::vector<std::string>{"0 %", "100 %"}));
    ASSERT_TRUE(read(manyentries(10001)));
    EXPECT_EQ(progress, (std::vector<std::string>{"0 %", "2 %", "4 %", "100 %"}));
}

TEST_F(WordsFileTest, ReadErrorKeepsWhatCameAndReports) {
    // failafter is 65,536 + 100 = 65,636 bytes. 65,636 / 11 = 5,966 whole entries arrive; the last
    // 10 bytes form a partial line without a CR and are lost. The read returns false and shows
    // wordsreaderror once, yet keeps those entries and still ends progress with "100 %".
    const std::string file = manyentries(20000);  // 220,000 bytes: four blocks
    EXPECT_FALSE(read(file, wordsblocksize + 100));
    EXPECT_EQ(messages.shown, std::vector<std::string>{std::string(wordsreaderror)});
    EXPECT_EQ(store.wordcount, static_cast<int>((wordsblocksize + 100) / 11));
    EXPECT_EQ(progress.back(), "100 %");
}

TEST_F(WordsFileTest, MissingFileReportsAndAsksToEnd) {
    // This directory is not created by the test, so words.dat cannot be opened. loadwords then
    // fails, its first message names the file, and the table stays empty.
    store.programdir = (std::filesystem::temp_directory_path() / "quendrel-no-such-dir").string();
    test::RecordingMessages m;
    EXPECT_FALSE(loadwords(m));
    ASSERT_GE(m.shown.size(), 1u);
    EXPECT_EQ(m.shown[0], "Cannot read words database (words.dat)");
    EXPECT_EQ(store.wordcount, 0);
}

TEST_F(WordsFileTest, EncodedEntriesReadBack) {
    const std::vector<wordrectype> entries = {{"Haus", "house (building, home)"}, {test::cp("Tür"), "door"}};
    const std::string file = encodewordsdb(entries);
    MemorySource source(file);
    // Called without a progress callback. Slot 2 is found by binposition, and getmeaning returns
    // the meaning in plain text, while the wordtable accessors above need unencrypt.
    ASSERT_TRUE(readwordsdb(source, messages));
    ASSERT_EQ(store.wordcount, 2);
    EXPECT_EQ(binposition(test::cp("Tür")), 2);
    EXPECT_EQ(getmeaning(1), "house (building, home)");
}

}  // namespace
}  // namespace quendrel
