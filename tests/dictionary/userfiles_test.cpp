// Reading newwords.txt and phrases.txt with the text-file rules.
#include <gtest/gtest.h>

#include "dictionary/userfiles.h"
#include "testsupport.h"

namespace quendrel {
namespace {

// Each test starts from an emptied store; readnew and readphr hand the bytes to the readers
// through an in-memory source, and a failafter other than npos makes that source fail part-way so
// read errors can be tested.
class UserFilesTest : public ::testing::Test {
  protected:
    void SetUp() override { resetstore(); }
    void readnew(std::string_view bytes, std::size_t failafter = std::string::npos) {
        MemorySource source(bytes, failafter);
        readnewwordsfile(source, messages);
    }
    void readphr(std::string_view bytes, std::size_t failafter = std::string::npos) {
        MemorySource source(bytes, failafter);
        readphrases(source, messages);
    }
    // Tests pass 1-based slot numbers straight through as the index, so the first table entry
    // counts as slot 1 and index 0 is never checked here.
    const wordrectype& nw(int i) { return store.newwordtable[static_cast<std::size_t>(i)]; }
    const phraserectype& ph(int i) { return store.phrasetable[static_cast<std::size_t>(i)]; }
    test::RecordingMessages messages;
};

TEST_F(UserFilesTest, NewWordsLinesTrimmedSplitAndSorted) {
    readnew(
        "Zug : train\r\n"
        "  Haus  :   house, home  \r\n"
        "\r\n \t \r\n"  // blank lines do not count
        "x:y:z\r\n"
        "nocolon\r\n"  // empty German part, sorted first
        ":colonfirst\r\n"
        "Tor:gate");  // no line end at the last line
    // Six lines count: both whitespace-only lines are skipped, while nocolon and :colonfirst still
    // take slots, each with an empty German part.
    ASSERT_EQ(store.newwordcount, 6);
    EXPECT_EQ(nw(1).german, "");
    EXPECT_EQ(nw(2).german, "");
    EXPECT_EQ(nw(3).german, "Haus");
    EXPECT_EQ(nw(3).meaning, "house, home");
    // Byte order puts the capitalised Haus, Tor and Zug before lowercase x, so x sorts last into
    // slot 6; only the first colon splits a line, leaving y:z as the meaning.
    EXPECT_EQ(binposition("x"), 6);
    EXPECT_EQ(getmeaning(6), "y:z");
    EXPECT_GT(binposition("Tor"), 0);
    EXPECT_GT(binposition("Zug"), 0);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(UserFilesTest, LineEndsAndTheEndOfTextByte) {
    struct Case {
        std::string name, bytes;
        std::vector<std::string> german;
        bool incomplete;
    };
    // Each case gives the German parts in slot order; incomplete is expected only where non-blank
    // text follows a byte 26.
    const Case cases[] = {
        {"LF alone ends a line, as Linux editors write it",
         "a:1\nb:2\nc:3\n",
         {"a", "b", "c"},
         false},
        {"CR alone ends a line", "b:1\rc:2", {"b", "c"}, false},
        {"LF after CR belongs to the line end", "b:1\r\n\nc:2", {"b", "c"}, false},
        {"mixed line ends", "a:1\r\nb:2\nc:3\rd:4", {"a", "b", "c", "d"}, false},
        {"byte 26 ends the text", "a:1\r\nb:2\x1a", {"a", "b"}, false},
        {"byte 26 and blank lines after it", "a:1\r\nb:2\x1a\r\n \x1a\n", {"a", "b"}, false},
        {"byte 26 with lines after it", "a:1\r\nb:2\x1a\r\nc:3\r\n", {"a", "b"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetstore();
        readnew(c.bytes);
        ASSERT_EQ(store.newwordcount, static_cast<int>(c.german.size()));
        for (std::size_t i = 0; i < c.german.size(); ++i)
            EXPECT_EQ(nw(static_cast<int>(i) + 1).german, c.german[i]);
        EXPECT_EQ(store.newwordsincomplete, c.incomplete);
        // The phrase reader gets the same bytes and must count the same lines and flag the same
        // trailing text.
        readphr(c.bytes);
        ASSERT_EQ(store.phrasecount, static_cast<int>(c.german.size()));
        EXPECT_EQ(store.phrasesincomplete, c.incomplete);
    }
    resetstore();
    readnew("a:1\nb:2\n");
    // With LF-only line ends the meaning must be exactly "1", with no line-end byte kept.
    EXPECT_EQ(nw(1).meaning, "1");

    // Lines after a byte 26 in a later block of the file are found too.
    resetstore();
    readnew("a:1\x1a" + std::string(200000, '\n') + "b:2");
    EXPECT_TRUE(store.newwordsincomplete);
    resetstore();
    // Only blanks follow the byte 26 here, so nothing counts as lost text.
    readnew("a:1\x1a" + std::string(200000, ' '));
    EXPECT_FALSE(store.newwordsincomplete);
}

TEST_F(UserFilesTest, LimitsOfBothFiles) {
    std::string words, phrases;
    // Three lines over each capacity; phrase keys carry a blank inside the German part.
    for (int i = 0; i < newwordcapacity + 3; ++i) words += "w" + std::to_string(i) + " : m\r\n";
    for (int i = 0; i < phrasecapacity + 3; ++i) phrases += "p q" + std::to_string(i) + " : m\r\n";
    readnew(words);
    readphr(phrases);
    EXPECT_EQ(store.newwordcount, newwordcapacity);
    EXPECT_EQ(store.phrasecount, phrasecapacity);
    EXPECT_EQ(binposition("w9999"), binposition("w9999"));
    // The keys run w0 to w9999, so w9999 is the 10,000th line and is kept, while w10000, the first
    // past the limit in the expected message, is absent.
    EXPECT_GT(binposition("w9999"), 0);
    EXPECT_EQ(binposition("w10000"), 0);
    // What is left out is not left out without a word.
    EXPECT_EQ(messages.shown,
              (std::vector<std::string>{
                  "newwords.txt holds more than 10,000 entries; only the first 10,000 were loaded.",
                  "phrases.txt holds more than 1,500 phrases; only the first 1,500 were loaded."}));
}

TEST_F(UserFilesTest, FullFilesSayNothing) {
    // Exactly as many lines as the tables hold, with blank lines after them: all is loaded.
    std::string words, phrases;
    for (int i = 0; i < newwordcapacity; ++i) words += "w" + std::to_string(i) + " : m\r\n";
    for (int i = 0; i < phrasecapacity; ++i) phrases += "p q" + std::to_string(i) + " : m\r\n";
    // Blank lines after a full table must not be taken as an overflow, so no message is shown.
    readnew(words + "\r\n  \r\n");
    readphr(phrases + "\r\n");
    EXPECT_EQ(store.newwordcount, newwordcapacity);
    EXPECT_EQ(store.phrasecount, phrasecapacity);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(UserFilesTest, ReadErrorsDiscardEverything) {
    std::string words;
    for (int i = 0; i < 20000; ++i) words += "w" + std::to_string(i) + " : m\r\n";
    // The lines are 8 to 12 bytes each, so 70,000 bytes stop the read partway; every line read
    // before the failure is dropped as well.
    readnew(words, 70000);
    EXPECT_EQ(store.newwordcount, 0);
    readphr(words, 10000);
    EXPECT_EQ(store.phrasecount, 0);
    EXPECT_EQ(messages.shown, (std::vector<std::string>{"Error reading words database",
                                                        "Error reading phrases file"}));
}

TEST_F(UserFilesTest, PhraseFieldsCutTo50) {
    // Fields are trimmed, cut to 50 bytes, then stripped of trailing blanks: 48 g's plus "   tail"
    // cuts to 48 g's and two blanks, which then go; the meaning trims to 60 m's and cuts to 50.
    const std::string longgerman = std::string(48, 'g') + "   tail";
    const std::string longmeaning = "  " + std::string(60, 'm') + "  ";
    // Set beforehand so the test shows that a read clears it.
    store.phraseschanged = true;
    readphr("zum Beispiel : for example\r\n" + longgerman + ":" + longmeaning + "\r\n" +
            ":nogerman\r\nno colon here\r\n");
    ASSERT_EQ(store.phrasecount, 4);
    EXPECT_FALSE(store.phraseschanged);
    // Sorted: the two empty German parts first ("no colon" keeps its empty slot).
    EXPECT_EQ(ph(1).german, "");
    EXPECT_EQ(ph(2).german, "");
    EXPECT_EQ(ph(3).german, std::string(48, 'g'));  // first 50, then trailing blanks gone
    EXPECT_EQ(ph(3).meaning, std::string(50, 'm'));
    EXPECT_EQ(ph(4).german, "zum Beispiel");
    EXPECT_EQ(ph(4).meaning, "for example");
    // A save would write the cut fields back in place of the user's lines.
    EXPECT_TRUE(store.phrasesincomplete);

    // Fields of exactly 50 bytes after trimming lose nothing, so the flag stays clear; the 51 m's
    // read next lose one byte and set it.
    for (const std::string& line :
         {std::string(50, 'g') + "  : " + std::string(50, 'm') + " ", std::string("a b : c")}) {
        readphr(line + "\r\n");
        EXPECT_FALSE(store.phrasesincomplete) << line;
    }
    readphr("a b : " + std::string(51, 'm') + "\r\n");
    EXPECT_TRUE(store.phrasesincomplete);
}

TEST_F(UserFilesTest, MissingFiles) {
    store.programdir = "/nonexistent-quendrel";
    // These overloads open the files under programdir; a missing newwords.txt is silent and loads
    // nothing, while a missing phrases file is reported.
    readnewwordsfile(messages);
    EXPECT_EQ(store.newwordcount, 0);
    EXPECT_TRUE(messages.shown.empty());
    readphrases(messages);
    EXPECT_EQ(messages.shown, std::vector<std::string>{"Can't read phrases database"});
}

}  // namespace
}  // namespace quendrel
