// import-ding on a small sample in the TU Chemnitz list's format.
#include <fstream>
#include <iterator>
#include <map>

#include <gtest/gtest.h>

#include "dictionary/dictionarytext.h"
#include "testsupport.h"
#include "tools/dictionarybuild.h"
#include "tools/ding/import.h"

namespace quendrel {
namespace {

std::string readfixture(const std::string& name) {
    std::ifstream in(std::string(QUENDREL_FIXTURES) + "/tools/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class DingImportTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ding::ImportReport report;
        entries_ =
            new std::vector<wordrectype>(ding::importding(readfixture("ding-sample.txt"), report));
        report_ = report;
    }
    static void TearDownTestSuite() {
        delete entries_;
        entries_ = nullptr;
    }
    static const wordrectype* find(const std::string& utf8) {
        const std::string german = test::cp(utf8);
        for (const auto& e : *entries_)
            if (e.german == german) return &e;
        return nullptr;
    }
    static std::vector<wordrectype>* entries_;
    static ding::ImportReport report_;
};
std::vector<wordrectype>* DingImportTest::entries_ = nullptr;
ding::ImportReport DingImportTest::report_;

TEST_F(DingImportTest, EveryFormOfALineIsAHeadwordWithTheEnglishOfItsColumn) {
    struct Case {
        const char* german;
        const char* first;  // the first meaning, before any alternates
    } const cases[] = {
        {"Haus", "house"},     // the line with more columns is the main sense; "home" follows
        {"Häuser", "houses"},  // a plural column
        {"Zuhause", "home"},   // a synonym
        {"gehen", "go"},       // a verb loses its "to"
        {"gehend", "going"},   // present participle
        {"gegangen", "gone"},  // past participle
        {"geht", "goes"},      // "er/sie geht" without the pronoun, "he/she goes" likewise
        {"ging", "went"},      // "ich/er/sie ging"
        {"anzeigen", "display"},
        {"Abkürzung", "abbreviation"},  // /Abk./ and /abbr./ dropped
        {"Abkürzungen", "abbreviations"},
        {"löschen", "delete"},  // etw. and sth. dropped
        {"gelöscht", "deleted"},
        {"kleiner", "smaller"},    // the comparative the list gives comes before the derived form
        {"kleinste", "smallest"},  // "am kleinsten", which the look-up reaches through kleinste
        {"Sektion", "section"},    // not the narrow medical sense
        {"Ordner", "folder"},      // the singular reading of a form that is also the plural
        {"Fehler", "error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.german);
        const wordrectype* e = find(c.german);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(dictbuild::splitmeaning(e->meaning).first, test::cp(c.first));
    }
}

TEST_F(DingImportTest, DerivesTheFormsRunningTextNeeds) {
    struct Case {
        const char* german;
        const char* first;
    } const cases[] = {
        {"gehe", "go"},         // first person singular
        {"gehst", "go"},        // second person singular
        {"gingen", "went"},     // past plural
        {"gegangene", "gone"},  // a participle as an adjective: -en and -es are found through -e
        {"gegangener", "gone"},
        {"gegangenem", "gone"},
        {"anzuzeigen", "to display"},  // the "zu" infinitive of a separable verb
        {"angezeigte", "displayed"},
        {"kleine", "small"},
        {"kleinem", "small"},
        {"Häusern", "houses"},  // dative plural
        {"Übersetzungen",
         "translations"},  // the plural of a noun in -ung, which the line leaves out
        {"Zentraleinheiten", "central processing units"},
        {"hinzufügt", "adds"},  // a separable verb in a subordinate clause ("fügt hinzu")
        {"hinzufügte", "added"},
        {"hinzuzufügende", "to be added"},  // the gerundive
        {"Gehen", "going"},                 // the infinitive as a noun
        {"ungeändert", "unchanged"},        // a participle with un-
        {"ungeänderte", "unchanged"},
        {"änderbar", "changeable"},  // what can be done with a thing
        {"löschbare", "deletable"},
        {"zurückgreifen",
         "fall back on"},            // "auf etw. zurückgreifen": the preposition goes with etw.
        {"verträgt", "gets along"},  // a prefix that never separates, with the forms of tragen
        {"einliest", "reads in"},    // a separable verb with the forms of lesen
        {"lies", "read"},            // the imperative of a verb that changes its e to ie
        {"gib", "give"},
        {"umzubenennen", "to rename"},  // separable, with a core that takes no ge- (umbenannt)
        {"angewandt",
         "applied"},  // a participle that only the perfect gives ("er/sie hat/hatte angewandt")
        {"angewandte", "applied"},
        {"anwendet", "applies"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.german);
        const wordrectype* e = find(c.german);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(dictbuild::splitmeaning(e->meaning).first, test::cp(c.first));
    }
}

TEST_F(DingImportTest, FormsTheCaseRulesCannotReachGetEntriesOfTheirOwn) {
    // The look-up changes the case of ASCII letters only, and seeks a word in capitals in lower
    // case: a capital umlaut at a sentence start, capitals with an umlaut and an acronym of
    // computing are written as the text has them.
    struct Case {
        const char* german;
        const char* meaning;
    } const cases[] = {
        {"Ändern", "change"},
        {"SCHLÜSSEL", "KEY (KEYS)"},
        {"CPU", "CPU"},  // reached through CPUs
        {"cpu", "cpu"},  // reached through CPU, and upper-cased by the look-up
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.german);
        const wordrectype* e = find(c.german);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->meaning, test::cp(c.meaning));
    }
}

TEST_F(DingImportTest, AbbreviationsInSlashesAreHeadwordsWithoutTheirFullStop) {
    const wordrectype* bzw = find("bzw");
    ASSERT_NE(bzw, nullptr);
    EXPECT_EQ(bzw->meaning, "respectively");
    EXPECT_EQ(find("bzw."), nullptr);
    EXPECT_EQ(find("resp"), nullptr);  // an English abbreviation that is no acronym
    EXPECT_EQ(find("ZE"),
              nullptr);  // a German abbreviation of a noun: a guess would take it as a piece
    EXPECT_EQ(find("ze"), nullptr);
}

TEST_F(DingImportTest, FormsTheLookUpNeverOrAlreadyReachesTakeNoPlace) {
    EXPECT_EQ(find("kleinsten"), nullptr);  // kleinste, with the same meaning, is found for it
    ASSERT_NE(find("kleinste"), nullptr);
    EXPECT_NE(find("gehen"), nullptr);  // a base form stays beside gehe
    EXPECT_NE(find("gehe"), nullptr);
    EXPECT_EQ(find("E-Mail"), nullptr);  // the translation cuts it into E and Mail
    EXPECT_EQ(find("E-Mails"), nullptr);
}

TEST_F(DingImportTest, AWordThatCompoundsAreMadeFromComesBeforeARarerOne) {
    // Kiste and Kante: the same length, each on one line; Kiste is part of two compounds.
    std::size_t kiste = 0, kante = 0;
    for (std::size_t i = 0; i < entries_->size(); ++i) {
        if ((*entries_)[i].german == "Kiste") kiste = i;
        if ((*entries_)[i].german == "Kante") kante = i;
    }
    ASSERT_NE(kiste, kante);
    EXPECT_LT(kiste, kante);
}

TEST_F(DingImportTest, AlternatesFollowInParentheses) {
    const wordrectype* haus = find("Haus");
    ASSERT_NE(haus, nullptr);
    EXPECT_EQ(haus->meaning, "house (home)");
    const wordrectype* section = find("Leichenöffnung");
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->meaning, "autopsy (cadaver dissection)");  // single words before longer ones
}

TEST_F(DingImportTest, AnInterjectionIsAWordWithoutItsExclamationMark) {
    const wordrectype* hello = find("hallo");
    ASSERT_NE(hello, nullptr);
    EXPECT_EQ(hello->meaning, "hello (hi)");
    EXPECT_EQ(find("Hallo!"), nullptr);
}

TEST_F(DingImportTest, TypographicQuotesAndDashesBecomeAscii) {
    const wordrectype* e = find("Zitat - Beispiel");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->meaning, "'quotation' - example");
}

TEST_F(DingImportTest, EveryEntryCanGoIntoWordsDatAndEachGermanPartComesOnce) {
    std::map<std::string, int> seen;
    for (const auto& e : *entries_) {
        SCOPED_TRACE(e.german);
        EXPECT_EQ(++seen[e.german], 1);
        EXPECT_TRUE(germanpartproblem(e.german).empty());
        EXPECT_TRUE(meaningproblem(e.meaning).empty());
        EXPECT_EQ(e.meaning.find('{'), std::string::npos);
        EXPECT_EQ(e.meaning.find('['), std::string::npos);
        EXPECT_EQ(e.meaning.find('/'), std::string::npos);
    }
    // Examples stay out, as do sentence-like forms; the grammar marks never reach a headword.
    for (const auto& e : *entries_) {
        EXPECT_EQ(e.german.find('{'), std::string::npos) << e.german;
        EXPECT_EQ(e.german.find("etw."), std::string::npos) << e.german;
        EXPECT_EQ(e.german.find("er/sie"), std::string::npos) << e.german;
    }
}

TEST_F(DingImportTest, SingleWordsComeBeforeMultiWordForms) {
    bool multi = false;
    for (const auto& e : *entries_) {
        const bool blank = e.german.find(' ') != std::string::npos;
        EXPECT_FALSE(multi && !blank) << e.german << " after a multi-word form";
        multi = multi || blank;
    }
    EXPECT_NE(find("ein Haus bauen"), nullptr);
    EXPECT_EQ(report_.lines, 32u);
}

TEST_F(DingImportTest, TheSameListGivesTheSameEntries) {
    ding::ImportReport report;
    const auto again = ding::importding(readfixture("ding-sample.txt"), report);
    ASSERT_EQ(again.size(), entries_->size());
    for (std::size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again[i].german, (*entries_)[i].german);
        EXPECT_EQ(again[i].meaning, (*entries_)[i].meaning);
    }
}

}  // namespace
}  // namespace quendrel
