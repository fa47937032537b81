// The Add box: its checks in order, word or phrase, the overwrite prompts, the capacity notice,
// the phrase line appended to newwords.txt, and the letter buttons' insertion.
#include "dictionary/addentry.h"

#include <gtest/gtest.h>

#include "dictionary/tables.h"
#include "filefixture.h"
#include "settings/settings.h"
#include "testsupport.h"

namespace quendrel {
namespace {

using test::cp;

// Lines in this message are split with a CR, where the command-line front end shows '\n' instead.
const std::string colonmessage =
    "The translation does not include a colon \":\"\rinbetween the German and the English meaning.";

class AddEntryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetstore();
        resetsettings();
        store.programdir = dir.path().string();
        test::setmaintable({{"Baum", "tree"}, {"Haus", "building"}, {"Katze", "cat"}});
    }
    void TearDown() override { store.programdir.clear(); }

    // settings.Sounds decides whether the outcome asks for a click.
    AddOutcome add(std::string_view text) { return addentry(text, messages, settings.Sounds); }
    // Both tables are indexed from 1, so nw(1) and ph(1) are the first entries.
    const wordrectype& nw(int i) { return store.newwordtable[static_cast<std::size_t>(i)]; }
    const phraserectype& ph(int i) { return store.phrasetable[static_cast<std::size_t>(i)]; }
    std::optional<std::string> newwordsfile() { return test::readfile(dir.file("newwords.txt")); }

    test::ScratchDir dir;
    test::RecordingMessages messages;
};

TEST_F(AddEntryTest, RefusalsShowTheirMessageAndChangeNothing) {
    // The limits are 40 characters for the German part and 150 for the meaning. The accepted cases
    // use exactly 40 and 150, and the refusals use one more.
    const std::string g40(40, 'g'), g41(41, 'g'), m150(150, 'm'), m151(151, 'm');
    struct Case {
        std::string name, text, message;
    };
    const Case cases[] = {
        {"empty box", "", "No definition to add."},
        {"no colon", "Haus house", colonmessage},
        {"only blanks", "   ", colonmessage},
        {"word part over 40", g41 + " : x", "The word is too long, shorten it."},
        {"the word part is checked before the meaning", g41 + " : " + m151,
         "The word is too long, shorten it."},
        {"word meaning over 150", g40 + " : " + m151,
         "The translation part is too long, shorten it."},
        {"phrase part over 40", "ab " + std::string(38, 'c') + " : x",
         "The phrase part is too long, shorten it."},
        {"phrase meaning over 150", "guten Tag : " + m151,
         "The translation part is too long, shorten it."},
        {"text after a line break is not in a one-line box", "Haus\r\n: house", colonmessage},
        {"byte 26 would end newwords.txt", "Ha\x1aus : house", colonmessage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The store is not reset between cases. Every refusal must leave it untouched, and the
        // checks below prove that case by case.
        messages.shown.clear();
        const AddOutcome outcome = add(c.text);
        EXPECT_EQ(messages.shown, std::vector<std::string>{c.message});
        EXPECT_TRUE(messages.asked.empty());
        EXPECT_FALSE(outcome.addedlabel || outcome.retranslate || outcome.click ||
                     outcome.capacityreached);
        EXPECT_EQ(store.newwordcount, 0);
        EXPECT_EQ(store.phrasecount, 0);
        EXPECT_FALSE(store.newwordschanged || store.phraseschanged);
    }
    // No refusal creates newwords.txt.
    EXPECT_FALSE(newwordsfile());
}

TEST_F(AddEntryTest, WordOrPhraseAndWhatIsStored) {
    struct Case {
        std::string text;
        bool phrase;
        std::string german, meaning;
    };
    // A meaning of 120 letters is stored as 50 for a phrase, while a word keeps all 150. A German
    // part of 40 characters that contains a blank is accepted as a phrase.
    const Case cases[] = {
        {"Zug : train", false, "Zug", "train"},
        {"  Zug  :   train, railway (express)  ", false, "Zug", "train, railway (express)"},
        {"Zug:x:y", false, "Zug", "x:y"},                // further colons belong to the meaning
        {"Zug : the train", false, "Zug", "the train"},  // blanks after the colon do not count
        {"ab c: x", false, "ab c", "x"},                 // first blank two places left of the colon
        {"ab c : x", true, "ab c", "x"},                 // three places left: a phrase
        {"guten Tag : good day", true, "guten Tag", "good day"},
        {":house", false, "", "house"},  // empty German part, still stored
        {"Zug:", false, "Zug", ""},      // empty meaning
        {"Zug : train\r\nMaus : mouse", false, "Zug",
         "train"},  // the box holds the first line only
        {"guten Tag : " + std::string(120, 'm'), true, "guten Tag", std::string(50, 'm')},
        {std::string(40, 'g') + " : " + std::string(150, 'm'), false, std::string(40, 'g'),
         std::string(150, 'm')},
        {"ab " + std::string(37, 'c') + " : x", true, "ab " + std::string(37, 'c'), "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case starts from an empty store, so the new entry is always slot 1 in its table.
        resetstore();
        // Clearing the whole recorder also empties the answers queue, so no stray answer reaches a
        // prompt.
        messages = {};
        const AddOutcome outcome = add(c.text);
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(outcome.addedlabel, "\"" + c.german + "\" successfully added");
        EXPECT_TRUE(outcome.retranslate);
        if (c.phrase) {
            ASSERT_EQ(store.phrasecount, 1);
            EXPECT_EQ(store.newwordcount, 0);
            EXPECT_EQ(ph(1).german, c.german);
            EXPECT_EQ(ph(1).meaning, c.meaning);
            EXPECT_TRUE(store.phraseschanged);
            EXPECT_FALSE(store.newwordschanged);
        } else {
            ASSERT_EQ(store.newwordcount, 1);
            EXPECT_EQ(store.phrasecount, 0);
            EXPECT_EQ(nw(1).german, c.german);
            EXPECT_EQ(nw(1).meaning, c.meaning);
            EXPECT_TRUE(store.newwordschanged);
            EXPECT_FALSE(store.phraseschanged);
        }
    }
}

TEST_F(AddEntryTest, OverwritingAMainEntryAndThenTheUsersOwn) {
    // Answers are taken in order, one for each prompt.
    messages.answers = {Answer::Yes};
    add("Haus : house");
    EXPECT_EQ(messages.asked, std::vector<std::string>{
                                  "This entry already exists in the database.\rHaus : building\r"
                                  "Do you want to overwrite this entry?"});
    // Overwriting a main-table entry does not touch the main table. It adds a user entry, and
    // binposition then finds that entry (newwordfound) with the user's meaning.
    ASSERT_EQ(store.newwordcount, 1);
    const int slot = binposition("Haus");
    EXPECT_TRUE(store.newwordfound);
    EXPECT_EQ(getmeaning(slot), "house");

    // Again: the prompt shows the user's meaning now; No keeps it, Yes replaces it in place.
    messages = {};
    messages.answers = {Answer::No};
    const AddOutcome refused = add("Haus : home");
    EXPECT_EQ(messages.asked,
              std::vector<std::string>{"This entry already exists in the database.\rHaus : house\r"
                                       "Do you want to overwrite this entry?"});
    EXPECT_FALSE(refused.addedlabel || refused.retranslate || refused.click);
    EXPECT_EQ(getmeaning(binposition("Haus")), "house");

    messages.answers = {Answer::Yes};
    // Cleared here so that the next check shows the in-place replacement sets the flag again.
    store.newwordschanged = false;
    const AddOutcome replaced = add("Haus : home");
    EXPECT_EQ(store.newwordcount, 1);
    EXPECT_EQ(getmeaning(binposition("Haus")), "home");
    EXPECT_TRUE(store.newwordschanged);
    EXPECT_TRUE(replaced.retranslate);
    EXPECT_TRUE(messages.shown.empty());
    // Unlike phrases, words are written only by a save.
    EXPECT_FALSE(newwordsfile());  // words reach the file only when saved
}

TEST_F(AddEntryTest, PhrasesOverwriteInPlaceAndStopAtCapacity) {
    test::setphrases({{"guten Morgen", "good morning"}, {"guten Tag", "good day"}});
    // The first prompt is answered No, which leaves the phrase and phraseschanged as they were.
    // The second is answered Yes.
    messages.answers = {Answer::No, Answer::Yes};
    add("guten Tag : hello");
    EXPECT_EQ(ph(2).meaning, "good day");
    EXPECT_FALSE(store.phraseschanged);
    add("guten Tag : hello");
    EXPECT_EQ(messages.asked, std::vector<std::string>(
                                  2,
                                  "This entry already exists in the database.\r"
                                  "guten Tag : good day\rDo you want to overwrite this entry?"));
    EXPECT_EQ(store.phrasecount, 2);
    EXPECT_EQ(ph(2).german, "guten Tag");
    EXPECT_EQ(ph(2).meaning, "hello");
    EXPECT_TRUE(store.phraseschanged);

    // A full phrase table still lets an existing phrase change, but takes no new one.
    test::Entries full;
    // This fills the phrase table exactly to phrasecapacity with distinct "p q" keys.
    for (int i = 0; i < phrasecapacity; ++i)
        full.emplace_back("p q" + std::to_string(1000 + i), "m");
    test::setphrases(full);
    store.phraseschanged = false;
    messages = {};
    const AddOutcome refused = add("ganz neu : brand new");
    EXPECT_EQ(messages.shown,
              std::vector<std::string>{"You have reached the maximum number of phrases"});
    EXPECT_FALSE(refused.retranslate);
    EXPECT_FALSE(store.phraseschanged);
    messages.answers = {Answer::Yes};
    // An existing phrase can still be overwritten at capacity, and the count does not grow.
    EXPECT_TRUE(add("p q1000 : changed").retranslate);
    EXPECT_EQ(ph(1).meaning, "changed");
    EXPECT_EQ(store.phrasecount, phrasecapacity);
}

TEST_F(AddEntryTest, FullUserTableTakesNothingAndAsksForTheNotice) {
    test::Entries full;
    for (int i = 0; i < newwordcapacity; ++i)
        full.emplace_back("w" + std::to_string(10000 + i), "m");
    test::setusertable(full);
    // With the user table full, every text, even the empty one, returns capacityreached with no
    // message and no prompt. The capacity check therefore comes before the empty-box and colon
    // checks.
    for (const std::string text : {"Neu : new", "w10000 : changed", "ganz neu : brand new", ""}) {
        SCOPED_TRACE(text);
        const AddOutcome outcome = add(text);
        EXPECT_TRUE(outcome.capacityreached);
        EXPECT_FALSE(outcome.addedlabel || outcome.retranslate || outcome.click);
    }
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(messages.asked.empty());
    EXPECT_EQ(store.newwordcount, newwordcapacity);
    EXPECT_EQ(store.phrasecount, 0);
    EXPECT_EQ(nw(1).meaning, "m");
    // The count text passed in is used as given in the first notice line.
    EXPECT_EQ(capacitynoticelines("10,000").front(), "You have now added 10,000 words");
}

TEST_F(AddEntryTest, ClickOnlyWithSounds) {
    settings.Sounds = true;
    EXPECT_TRUE(add("Zug : train").click);
    settings.Sounds = false;
    const AddOutcome quiet = add("Maus : mouse");
    EXPECT_FALSE(quiet.click);
    EXPECT_TRUE(quiet.retranslate);
}

TEST_F(AddEntryTest, APhraseIsAppendedToNewWordsAtOnce) {
    // Created when missing ...
    add("guten Tag : good day");
    // The phrase line is appended at once, creating the file when it is missing.
    EXPECT_EQ(newwordsfile(), "guten Tag : good day\r\n");
    // ... and added as a last line after what is there, even without a final line end; words
    // are not appended.
    test::writefile(dir.file("newwords.txt"), cp("Zug : train\r\nMädchen : girl"));
    // A word is kept in memory only and is not appended. The phrase meaning is stored cut to 50
    // characters, and that cut meaning is what reaches the file.
    add("Maus : mouse");
    add("zum Beispiel : " + std::string(60, 'e'));
    EXPECT_EQ(newwordsfile(), cp("Zug : train\r\nMädchen : girl") +
                                  "zum Beispiel : " + std::string(50, 'e') + "\r\n");
}

TEST_F(AddEntryTest, AFailedAppendKeepsThePhraseButNotTheLabel) {
    // A directory that cannot be made: its parent is a plain file.
    test::writefile(dir.file("plain"), "not a directory");
    // A regular file stands where a parent directory is needed, so the append cannot create its
    // path.
    store.programdir = dir.file("plain") + "/missing-directory";
    const AddOutcome outcome = add("guten Tag : good day");
    EXPECT_EQ(store.phrasecount, 1);
    EXPECT_TRUE(store.phraseschanged);
    EXPECT_FALSE(outcome.addedlabel);
    EXPECT_TRUE(outcome.retranslate);
    // A failed append is silent: the phrase stays in the table and retranslate is still set, but
    // addedlabel is withheld.
    EXPECT_TRUE(messages.shown.empty());  // not reported
}

TEST_F(AddEntryTest, AnAppendCutShortLeavesNoHalfLine) {
    const std::string before = std::string(90, 'x') + " : y\r\n";
    // The existing file is 90 + 4 + 2 = 96 bytes, so a 100-byte limit leaves room for only 4 more.
    test::writefile(dir.file("newwords.txt"), before);
    {
        test::FileSizeLimit limit(100);  // room for a few bytes of the line only
        const AddOutcome outcome = add("guten Tag : good day");
        EXPECT_FALSE(outcome.addedlabel);
    }
    // The file is unchanged afterwards, so no partial line stays behind.
    EXPECT_EQ(newwordsfile(), before);
    EXPECT_EQ(store.phrasecount, 1);
}

TEST(InsertAtCaret, LetterButtonsInTheAddBox) {
    struct Case {
        std::string text;
        std::size_t caret;
        char ch;
        std::string result;
        std::size_t newcaret;
    };
    const Case cases[] = {
        {"Mdchen", 1, '\xe4', cp("Mädchen"), 2},
        {"Mdchen", 1, '\xc4', cp("MÄdchen"), 2},
        {"", 0, '\xdf', cp("ß"), 1},
        {"Stra", 4, '\xdf', cp("Straß"), 5},
        {"ber", 0, '\xfc', cp("über"), 1},
        {"Gr", 99, '\xfc', cp("Grü"), 3},  // a caret past the end counts as the end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        const EditText out = insertatcaret(c.text, c.caret, c.ch);
        EXPECT_EQ(out.text, c.result);
        EXPECT_EQ(out.caret, c.newcaret);
    }
}

}  // namespace
}  // namespace quendrel
