// The passes of import-ding, each on a small table of its own.
#include <algorithm>
#include <map>

#include <gtest/gtest.h>

#include "engine/wordclasses.h"
#include "platform/cp1252.h"
#include "tools/ding/derive.h"
#include "tools/ding/forms.h"
#include "tools/ding/import.h"
#include "tools/ding/listreader.h"
#include "tools/ding/marks.h"
#include "tools/ding/rank.h"

namespace quendrel::ding {
namespace {

// readlist keeps only entry lines: the # comment, the blank line and the line without :: are gone,
// and the CR before the LF is removed. Each slash abbreviation is cut out, leaving the spaces
// round it, and recorded with the text before it, whether it stands on the English side, and the
// index of its kept line, 1 here though it is the text's fifth line.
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
    // splitline cuts both sides at |, and each column keeps its surrounding spaces, as " houses"
    // shows.
    const auto line = splitline("Haus {n} | Häuser {pl} :: house | houses");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->german.size(), 2u);
    EXPECT_EQ(line->english[1], " houses");
}

// One table answers both questions for a tag; a tag not in it gets the factor 0.8 and counts as no
// field.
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
    // takemarks strips every kind of mark, collecting the tags of braces and brackets in their
    // order; a parenthesis after the word sets qualified, one in front does not.
    const Marked m = takemarks("Fehler {m} [comp.] (im Programm) <Bug>");
    EXPECT_EQ(m.text, "Fehler");
    EXPECT_EQ(m.tags, (std::vector<std::string>{"m", "comp."}));
    EXPECT_TRUE(m.qualified);
    EXPECT_FALSE(takemarks("(einmaliger) Fehler").qualified);  // in front: only a hint
}

// germanforms splits off the pronoun, the auxiliary of a perfect and a placeholder with its
// preposition, drops am, and expands the endings r and s of kleinste/r/s into three forms; etw.
// alone gives no form.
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
        // The pronoun is checked on the first form only, and only where a form exists.
        if (!forms.empty()) {
            EXPECT_EQ(forms[0].pronoun, c.pronoun);
        }
    }
    // englishtext with true takes the to and the sth. off a verb; a slash keeps its first choice;
    // he/she sets pronoun, and a bracketed mark like [archaic] brings the factor below 1.
    EXPECT_EQ(englishtext("to delete sth.", true).text, "delete");
    EXPECT_EQ(englishtext("receive/obtain", false).text, "receive");
    EXPECT_TRUE(englishtext("he/she goes", false).pronoun);
    EXPECT_LT(englishtext("steed [archaic]", false).factor, 1.0);
}

TEST(DingForms, TakesTheFormsThatMarksHalfHide) {
    // The parenthesised old spelling becomes a second form with the first one's pronoun and the
    // tag alt, and it does not make the first form qualified.
    const auto old = germanforms("du musst (mußt [alt])");
    ASSERT_EQ(old.size(), 2u);
    EXPECT_EQ(old[1].text, "mußt");
    EXPECT_EQ(old[1].pronoun, "du");
    EXPECT_TRUE(hastag(old[1].tags, "alt"));
    EXPECT_FALSE(old[0].qualified);  // an old spelling is no explanation
    // The noun mark {f} is what lets the article go; without it the words stay a phrase.
    const auto noun = germanforms("die Polizei {f}");
    ASSERT_EQ(noun.size(), 1u);
    EXPECT_EQ(noun[0].text, "Polizei");
    EXPECT_TRUE(noun[0].article);
    EXPECT_EQ(germanforms("die Polizei")[0].text, "die Polizei");  // no noun mark: a phrase
    // An imperative with "!" is a form of the line's verb only.
    const auto verb = parseline(
        "nehmen {vt} | nehmend | genommen | Nimm! :: to take | taking | taken | Take!", 0);
    ASSERT_TRUE(verb);
    // singles(3) gives the imperative column in lower case; in the noun line the same shape leaves
    // column 1 with no form.
    EXPECT_EQ(verb->singles(3), std::vector<std::string>{"nimm"});
    const auto noise = parseline("Platz {m} | Platz! :: place | Down!", 0);
    ASSERT_TRUE(noise);
    EXPECT_TRUE(noise->forms[1].empty());
    // An interjection's "!" is punctuation: the word is a headword, small as inside a sentence.
    const auto hello = parseline(
        "Hallo!; Servus! [Bayr.] {interj} | Hallo allerseits! :: "
        "Hello!; Hi! | Hello everybody!",
        0);
    // Both alternatives of column 0, split at the semicolon, come back without their ! and without
    // the [Bayr.] mark.
    ASSERT_TRUE(hello);
    EXPECT_EQ(hello->singles(0), (std::vector<std::string>{"hallo", "servus"}));
}

// The index given to parseline is kept; {vt} marks a verb line, [comp.] a computing one, and each
// side has three columns.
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

// An empty string means the derivation does not apply, as for bezahlen. umzubenennen shows the zu
// going in after the prefix even though the participle umbenannt has no ge-.
TEST(DingDerive, FormsOfEachWordClass) {
    EXPECT_EQ(zuinfinitive("anzeigen", "angezeigt"), "anzuzeigen");
    EXPECT_EQ(zuinfinitive("umbenennen", "umbenannt"), "umzubenennen");
    EXPECT_EQ(zuinfinitive("bezahlen", "bezahlt"), "");
    // dunkel loses the e of its -el before an ending, giving dunkle first of its three forms.
    const auto dunkel = adjectiveforms("dunkel");
    ASSERT_EQ(dunkel.size(), 3u);
    EXPECT_EQ(dunkel[0].first, "dunkle");
    // The regular plurals shown: -ung adds en, -in adds nen, -nis adds se, and a noun tagged pl
    // gets none.
    EXPECT_EQ(regularplural("Übersetzung", {"f"}), "Übersetzungen");
    EXPECT_EQ(regularplural("Benutzerin", {"f"}), "Benutzerinnen");
    EXPECT_EQ(regularplural("Ereignis", {"n"}), "Ereignisse");
    EXPECT_EQ(regularplural("Stellung", {"pl"}), "");
    // y after a consonant becomes ies, s takes es, -able drops the e of use but keeps that of
    // change, the third person goes on the verb of check out, and un- is put only on the
    // participle saved.
    EXPECT_EQ(englishplural("entry"), "entries");
    EXPECT_EQ(englishplural("class"), "classes");
    EXPECT_EQ(englishable("change"), "changeable");
    EXPECT_EQ(englishable("use"), "usable");
    EXPECT_EQ(englishthird("check out"), "checks out");
    EXPECT_EQ(englishnegated("saved"), "unsaved");
    EXPECT_EQ(englishnegated("save"), "");
}

/// The headwords and first meanings that the passes make of a few lines of the list.
std::map<std::string, std::string> importlines(const std::string& lines,
                                               const WordLists& lists = {}) {
    // Keys and meanings come back in UTF-8, so the cases can be written plainly; each meaning is
    // cut before " (", where the alternates begin, leaving the first meaning.
    ImportReport report;
    std::map<std::string, std::string> out;
    for (const auto& e : importding(lines, report, lists))
        out[cp1252toutf8(e.german)] = cp1252toutf8(e.meaning.substr(0, e.meaning.find(" (")));
    return out;
}

TEST(DingDerive, FormsTheListLeavesOutByRule) {
    WordLists lists;
    // With wußte and läßt in the old-spelling list, those two spellings become headwords meaning
    // knew and lets.
    addwords(lists.oldgermanwords, "wußte\nläßt\n");
    const auto entries = importlines(
        "rechnen {vt} | rechnend | gerechnet :: to calculate | calculating | calculated\n"
        "speichern {vt} | speichernd | gespeichert :: to save | saving | saved\n"
        "wissen {vt} | wissend | gewusst | er/sie weiß | ich/er/sie wusste :: to know | knowing | "
        "known | "
        "he/she knows | I/he/she knew\n"
        "lassen {vt} | lassend | gelassen | er/sie lässt :: to let | letting | let | he/she lets\n"
        "Haus {n} | Häuser {pl} :: house | houses\n"
        "Baum {m} | Bäume {pl} :: tree | trees\n"
        "Status {m} :: status\n"
        "parallel {adj} :: parallel\n"
        "dunkel {adj} :: dark\n",
        lists);
    // Regular verbs get their third person and past; Haus and Baum get a dative -e, Status does
    // not; parallel takes -e without losing a letter, while dunkel drops its e.
    struct Case {
        const char* german;
        const char* first;  // empty: no such headword
    } const cases[] = {
        {"rechnet", "calculates"}, {"rechnete", "calculated"}, {"speichert", "saves"},
        {"speicherte", "saved"},   {"wußte", "knew"},          {"läßt", "lets"},
        {"Hause", "house"},        {"Baume", "tree"},          {"Statuse", ""},
        {"parallele", "parallel"}, {"parallle", ""},           {"dunkle", "dark"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.german);
        auto it = entries.find(c.german);
        // An empty first string means the headword must be absent.
        if (*c.first == 0) {
            EXPECT_EQ(it, entries.end());
        } else {
            ASSERT_NE(it, entries.end());
            EXPECT_EQ(it->second, c.first);
        }
    }
}

// A verb that the list gives only with its object still has the classes of its infinitive and
// participle, for the clause rules; the object's noun gets none.
TEST(DingDerive, AVerbGivenWithItsObjectHasItsWordClasses) {
    ImportReport report;
    WordClassTable classes;
    // Passing the table makes importding fill it with word classes; {} stands for empty word
    // lists.
    importding(
        "Daten herunterladen; downloaden {vt} [comp.] | herunterladend | heruntergeladen :: to "
        "download data | downloading | downloaded\n",
        report, {}, &classes);
    EXPECT_EQ(classes["herunterladen"], quendrel::Infinitive);
    // The classes are flags, so the participle's value joins Participle and HabenPerfect with |.
    EXPECT_EQ(classes["heruntergeladen"], quendrel::Participle | quendrel::HabenPerfect);
    EXPECT_EQ(classes.count("Daten"), 0u);
}

// The infinitive on a noun line loses to and sth. from its meaning, while the line's own words
// keep theirs: Aas stays carrion and Versuche attempts.
TEST(DingDerive, AnInfinitiveInALineOfAnotherClassLosesItsTo) {
    const auto entries = importlines(
        "Versuch {m} | Versuche {pl} | etw. versuchen :: attempt | attempts | to attempt sth.\n"
        "Aas {n} | aasen :: carrion | to flesh leather\n"
        "Hause {n} | zu Hause :: home | at home\n");
    EXPECT_EQ(entries.at("versuchen"), "attempt");
    EXPECT_EQ(entries.at("aasen"), "flesh leather");
    EXPECT_EQ(entries.at("Aas"), "carrion");  // the line's own word as it was
    EXPECT_EQ(entries.at("Versuche"), "attempts");
}

// The you of "you sleep" goes, leaving sleep for schläfst; where the column offers both "he/she
// goes" and "they go", geht takes only goes.
TEST(DingForms, APersonFormKeepsEnglishThatGivesNoPerson) {
    const auto entries = importlines(
        "schlafen {vi} | schlafend | du schläfst | er/sie schläft :: "
        "to sleep | sleeping | you sleep | sleeps\n"
        "gehen {vi} | er/sie geht :: to go | he/she goes; they go\n");
    EXPECT_EQ(entries.at("schläft"), "sleeps");
    EXPECT_EQ(entries.at("schläfst"), "sleep");
    EXPECT_EQ(entries.at("geht"), "goes");  // where the column gives persons, only the same one
}

// Pferd is a horse on one line and a knight on two; essen has eat once and dine twice.
TEST(DingRank, OrdinaryWordsAndSensesComeFirst) {
    WordLists lists;
    addrankedwords(lists.englishrank, "the\nhorse\neat\n");
    addrankedwords(lists.germanrank, "pferd\n");
    const std::string text =
        "Pferd {n} [zool.] | Pferde {pl} :: horse | horses\n"
        "Pferd {n}; Springer {m} (Schachfigur) :: knight\n"
        "Pferd {n} [chess] :: knight\n"
        "essen {vt} | essend | gegessen :: to eat | eating | eaten\n"
        "essen {vt} :: to dine\n"
        "essen {vt} :: to dine\n"
        "strahlen {vt} | strahlend | gestrahlt :: to beam | beaming | beamed\n";
    // Without the general lists the list's own counts decide; with them, ordinary English.
    EXPECT_EQ(importlines(text)["Pferd"], "knight");
    // With ordinary English counted, horse and eat win against the list's own counts.
    const auto entries = importlines(text, lists);
    EXPECT_EQ(entries.at("Pferd"), "horse");
    EXPECT_EQ(entries.at("essen"), "eat");
    // A derived form that reaches no known German word goes to the end of the single words.
    addwords(lists.germanwords, "strahlen\nstrahle\n");
    ImportReport report;
    const auto ordered = importding(text, report, lists);
    std::vector<std::string> order;
    for (const auto& e : ordered) order.push_back(cp1252toutf8(e.german));
    // Gives a word's position in order, or the size of order when the word is absent.
    const auto at = [&](const char* w) {
        return std::find(order.begin(), order.end(), w) - order.begin();
    };
    EXPECT_LT(at("Pferd"), at("strahlbar"));
    EXPECT_LT(at("strahle"), at("strahlbar"));
}

// The derivation's factor 0.4 times the source's weight 0.8 gives the 0.32 checked below, and the
// negated change turns saved into unsaved.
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

// section is counted 50 times and dissection once, so section leads; the long explanation stays
// out of the alternates, and the chosen first meaning is also written through the pointer.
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
    // A head with no candidates gives no meaning.
    EXPECT_FALSE(choosemeaning(Head{}, commonness));
}

// -er, -s, -ing, -ed and -es come off, ies becomes y, a doubled consonant is undone and a final e
// goes, so drive and driving meet at driv; case is folded, and bus keeps its s.
TEST(DingRank, EnglishStemsMeetAcrossEndings) {
    struct Case {
        const char* word;
        const char* stem;
    } const cases[] = {
        {"teacher", "teach"}, {"teachers", "teach"}, {"teaching", "teach"}, {"barks", "bark"},
        {"barked", "bark"},   {"running", "run"},    {"entries", "entry"},  {"passes", "pass"},
        {"drive", "driv"},    {"driving", "driv"},   {"Train", "train"},    {"bus", "bus"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(englishstem(c.word), c.stem);
    }
}

/// The passes up to the ranking on a few lines, for the evidence of their compounds.
Import parsedlines(const std::string& text) {
    // Reads and parses each line, then runs collectforms and keepcolumns on it; a line that
    // parseline refuses is skipped, and each parsed line keeps its index in the list.
    Import im;
    im.list = readlist(text);
    for (std::size_t i = 0; i < im.list.lines.size(); ++i)
        if (const auto p = parseline(im.list.lines[i], i)) {
            collectforms(*p, im);
            keepcolumns(*p, im);
        }
    return im;
}

TEST(DingRank, CompoundsAndPrefixedVerbsConfirmTheMeaningTheyUse) {
    const Import im = parsedlines(
        "Zug {m} (Bahn) | Nachtzug {m} :: train | night train\n"  // its own line: no evidence
        "Nachtzug {m} | Nachtzüge {pl} :: night train | night trains\n"
        "Güterzug {m} :: freight train; goods train\n"
        "Zugfahrt {f} :: train journey\n"
        "Zugsfahrt {f} :: train journey\n"  // a linking s; the same meaning, another line
        "Anzug {m} :: suit\n"               // two letters in front: no compound of Zug
        "Zugang {m} :: access\n"
        "Klimmzug {m} :: chin-up\n"
        "anbellen {vt} | anbellend :: to bark at | barking at\n"
        "passend; treffend {adj} :: apt\n"    // a participle, no compound of treffen
        "Treffpunkt {m} :: meeting point\n"   // a verb by its stem
        "Bahnfahrt {f} :: train journey\n");  // the English alone confirms nothing
    // Only the four words asked for are examined. Zug's 4 are the Nachtzug, Güterzug, Zugfahrt and
    // Zugsfahrt lines, which hold Zug inside another word and share train; Zug's own line, Anzug,
    // Zugang and Klimmzug add nothing.
    const CompoundEvidence evidence(im, {"Zug", "bellen", "Zugang", "treffen"});
    EXPECT_EQ(evidence.lines("Zug", "train"), 4);
    EXPECT_EQ(evidence.lines("Zug", "trains"), 4);  // the meanings' own endings meet
    EXPECT_EQ(evidence.lines("Zug", "the train"), 4);
    EXPECT_EQ(evidence.lines("Zug", "pull"), 0);
    EXPECT_EQ(evidence.lines("Zug", "suit"), 0);
    // goods train needs both its words on one line, and only the Güterzug line has goods.
    EXPECT_EQ(evidence.lines("Zug", "goods train"), 1);  // every word of the meaning
    // bellen is found in anbellen beside bark; treffen is found through its stem in Treffpunkt,
    // where meeting meets meet.
    EXPECT_EQ(evidence.lines("bellen", "bark"), 1);
    EXPECT_EQ(evidence.lines("treffen", "meet"), 1);
    EXPECT_EQ(evidence.lines("treffen", "apt"), 0);
    EXPECT_EQ(evidence.lines("Zugang", "access"), 0);  // no other line holds Zugang
    EXPECT_EQ(evidence.lines("Bahn", "train"), 0);     // not asked for
}

// Alone, Zug's lines give pull two lines against train's one; four compound lines with train turn
// this round, and the same meanings on lines without Zug leave pull first.
TEST(DingRank, AMeaningThatTheCompoundsConfirmComesFirst) {
    // Zug's own lines put "pull" first, two lines against one.
    const std::string own =
        "Zug {m} (am Turngerät) | Züge {pl} :: pull | pulls\n"
        "Zug {m} (Ziehen) | Züge {pl} :: pull | pulls\n"
        "Zug {m} (Bahn) | Züge {pl} :: train | trains\n";
    EXPECT_EQ(importlines(own)["Zug"], "pull");
    // The compounds of Zug speak of trains: train comes first.
    const auto confirmed =
        importlines(own +
                    "Nachtzug {m} | Nachtzüge {pl} :: night train | night trains\n"
                    "Güterzug {m} | Güterzüge {pl} :: freight train | freight trains\n"
                    "Zugfahrt {f} :: train journey\n"
                    "Schnellzug {m} :: express train\n");
    EXPECT_EQ(confirmed.at("Zug"), "train");
    // A noun's forms follow it: English plurals are regular.
    EXPECT_EQ(confirmed.at("Züge"), "trains");
    // The same English on lines without Zug changes nothing.
    EXPECT_EQ(importlines(own + "Nachtexpress {m} :: night train\n"
                                "Güterbahn {f} :: freight train\n"
                                "Bahnfahrt {f} :: train journey\n"
                                "Expressbahn {f} :: express train\n")
                  .at("Zug"),
              "pull");
}

TEST(DingRank, FormsReachedThroughAShorterOneGoAndTheRestComeInOrder) {
    // Each case gives the German and first meaning, 1 for the multi-word form and 0 otherwise, a
    // weight, and a flag set on the base form gehen. kleinsten goes because kleinste shares its
    // first meaning; gehe stays beside gehen, and Kleinen stays because its meaning differs from
    // Kleine's.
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
    // inorder orders what remains, with the multi-word form after every single word.
    const auto entries = inorder(std::move(ranked));
    std::vector<std::string> order;
    for (const auto& e : entries) order.push_back(e.german);
    EXPECT_EQ(order, (std::vector<std::string>{"kleinste", "gehen", "gehe", "Kleine", "Kleinen",
                                               "nach Hause"}));
}

}  // namespace
}  // namespace quendrel::ding
