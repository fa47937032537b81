// The passes of import-ding, each on a small table of its own.
#include <gtest/gtest.h>

#include "platform/cp1252.h"
#include "tools/ding/derive.h"
#include "tools/ding/forms.h"
#include "tools/ding/listreader.h"
#include "tools/ding/marks.h"
#include "tools/ding/rank.h"

namespace quendrel::ding {
namespace {

TEST(DingListReader, KeepsEntryLinesAndTakesOutAbbreviationsInSlashes) {
    const ListText list = readlist(
        "# comment\n"
        "beziehungsweise /bzw./ :: respectively /resp./\r\n"
        "\n"
        "no separator here\n"
        "Zentraleinheit {f} /ZE/ [comp.] :: central processing unit /CPU/\n");
    ASSERT_EQ(list.lines.size(), 2u);
    EXPECT_EQ(list.lines[0], "beziehungsweise  :: respectively ");
    ASSERT_EQ(list.abbreviations.size(), 4u);
    EXPECT_EQ(list.abbreviations[0].text, "bzw.");
    EXPECT_EQ(list.abbreviations[0].form, "beziehungsweise ");
    EXPECT_FALSE(list.abbreviations[0].english);
    EXPECT_EQ(list.abbreviations[3].text, "CPU");
    EXPECT_TRUE(list.abbreviations[3].english);
    EXPECT_EQ(list.abbreviations[3].line, 1u);
    const auto line = splitline("Haus {n} | Häuser {pl} :: house | houses");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->german.size(), 2u);
    EXPECT_EQ(line->english[1], " houses");
}

TEST(DingMarks, OneTableGivesEachMarkItsWeightAndWhetherItIsAField) {
    struct Case {
        const char* tag;
        double factor;
        bool field;
    } const cases[] = {
        {"comp.", 1.3, true}, {"zool.", 0.25, true}, {"ugs.", 0.6, false},
        {"Ös.", 0.3, false},  {"Dt.", 0.9, false},   {"unknown", 0.8, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_DOUBLE_EQ(tagfactor(c.tag), c.factor);
        EXPECT_EQ(isfieldtag(c.tag), c.field);
    }
    const Marked m = takemarks("Fehler {m} [comp.] (im Programm) <Bug>");
    EXPECT_EQ(m.text, "Fehler");
    EXPECT_EQ(m.tags, (std::vector<std::string>{"m", "comp."}));
    EXPECT_TRUE(m.qualified);
    EXPECT_FALSE(takemarks("(einmaliger) Fehler").qualified);  // in front: only a hint
}

TEST(DingForms, CleansPronounsPlaceholdersAndSlashForms) {
    struct Case {
        const char* alternative;
        std::vector<std::string> texts;
        const char* pronoun;
    } const cases[] = {
        {"er/sie geht", {"geht"}, "er/sie"},
        {"er/sie hat/hatte angewandt", {"angewandt"}, "er/sie"},
        {"auf etw. zurückgreifen", {"zurückgreifen"}, ""},
        {"am kleinsten", {"kleinsten"}, ""},
        {"kleinste/r/s {adj}", {"kleinste", "kleinster", "kleinstes"}, ""},
        {"etw.", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alternative);
        const auto forms = germanforms(c.alternative);
        std::vector<std::string> texts;
        for (const auto& f : forms) texts.push_back(f.text);
        EXPECT_EQ(texts, c.texts);
        if (!forms.empty()) {
            EXPECT_EQ(forms[0].pronoun, c.pronoun);
        }
    }
    EXPECT_EQ(englishtext("to delete sth.", true).text, "delete");
    EXPECT_EQ(englishtext("receive/obtain", false).text, "receive");
    EXPECT_TRUE(englishtext("he/she goes", false).pronoun);
    EXPECT_LT(englishtext("steed [archaic]", false).factor, 1.0);
}

TEST(DingForms, ParsesALineIntoColumnsOfFormsWithTheLineMarks) {
    const auto p = parseline(
        "anzeigen {vt} [comp.] | anzeigend | angezeigt :: to display | displaying | displayed", 7);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->index, 7u);
    EXPECT_TRUE(p->verbline);
    EXPECT_TRUE(p->computing);
    EXPECT_EQ(p->columns, 3u);
    EXPECT_EQ(p->singles(2), std::vector<std::string>{"angezeigt"});
    EXPECT_EQ(p->baseform(0), "anzeigen");
}

TEST(DingDerive, FormsOfEachWordClass) {
    EXPECT_EQ(zuinfinitive("anzeigen", "angezeigt"), "anzuzeigen");
    EXPECT_EQ(zuinfinitive("umbenennen", "umbenannt"), "umzubenennen");
    EXPECT_EQ(zuinfinitive("bezahlen", "bezahlt"), "");
    const auto dunkel = adjectiveforms("dunkel");
    ASSERT_EQ(dunkel.size(), 3u);
    EXPECT_EQ(dunkel[0].first, "dunkle");
    EXPECT_EQ(regularplural("Übersetzung", {"f"}), "Übersetzungen");
    EXPECT_EQ(regularplural("Benutzerin", {"f"}), "Benutzerinnen");
    EXPECT_EQ(regularplural("Ereignis", {"n"}), "Ereignisse");
    EXPECT_EQ(regularplural("Stellung", {"pl"}), "");
    EXPECT_EQ(englishplural("entry"), "entries");
    EXPECT_EQ(englishplural("class"), "classes");
    EXPECT_EQ(englishable("change"), "changeable");
    EXPECT_EQ(englishable("use"), "usable");
    EXPECT_EQ(englishthird("check out"), "checks out");
    EXPECT_EQ(englishnegated("saved"), "unsaved");
    EXPECT_EQ(englishnegated("save"), "");
}

TEST(DingDerive, ADerivedFormTakesItsSourcesMeaningsBelowWhatTheListStates) {
    Import im;
    im.col.add("speichern", "save", 2.0, {"speichern", 1.0});
    im.col.add("gespeichert", "saved", 2.0, {"speichern", 0.8});
    im.col.add("Speichern", "saving", 1.0, {"Speichern", 1.0});
    resolve(im, {{"ungespeichert", "gespeichert", "", 0.4, EnglishChange::negated, true},
                 {"Speichern", "speichern", "", 0.4, EnglishChange::none, true}});
    const Head& un = im.col.heads.at("ungespeichert");
    ASSERT_EQ(un.candidates.size(), 1u);
    EXPECT_EQ(un.candidates[0].text, "unsaved");
    EXPECT_TRUE(un.derived);
    EXPECT_DOUBLE_EQ(un.origins[0].weight, 0.32);
    // A form the list states keeps only its own meanings.
    EXPECT_EQ(im.col.heads.at("Speichern").candidates.size(), 1u);
}

TEST(DingRank, TheMeaningLeadsWithTheBestEnglishAndShortAlternatesFollow) {
    const std::unordered_map<std::string, int> counts = {{"section", 50}, {"dissection", 1}};
    const EnglishCommonness commonness(counts);
    EXPECT_GT(commonness("section"), commonness("dissection"));
    EXPECT_EQ(commonness("the section"), commonness("section"));  // function words do not count
    Head h;
    Collector::addcandidate(h, "dissection", 1.0);
    Collector::addcandidate(h, "section", 1.0);
    Collector::addcandidate(h, "a rather long explanation of the sense", 1.0);
    std::string first;
    EXPECT_EQ(choosemeaning(h, commonness, &first), "section (dissection)");
    EXPECT_EQ(first, "section");
    EXPECT_FALSE(choosemeaning(Head{}, commonness));
}

TEST(DingRank, FormsReachedThroughAShorterOneGoAndTheRestComeInOrder) {
    std::vector<Ranked> ranked = {
        {{"kleinsten", "smallest"}, 0, 3.0, false},  // reached through kleinste
        {{"kleinste", "smallest"}, 0, 1.0, false},
        {{"gehen", "go"}, 0, 2.0, true},  // a base form stays
        {{"gehe", "go"}, 0, 0.5, false},
        {{"nach Hause", "home"}, 1, 9.0, false},      // a multi-word form after every single word
        {{"Kleinen", "little ones"}, 0, 0.5, false},  // another first meaning than Kleine
        {{"Kleine", "little one"}, 0, 0.5, false},
    };
    ImportReport report;
    dropreached(ranked, report);
    EXPECT_EQ(report.reachedforms, 1u);
    const auto entries = inorder(std::move(ranked));
    std::vector<std::string> order;
    for (const auto& e : entries) order.push_back(e.german);
    EXPECT_EQ(order, (std::vector<std::string>{"kleinste", "gehen", "gehe", "Kleine", "Kleinen",
                                               "nach Hause"}));
}

}  // namespace
}  // namespace quendrel::ding
