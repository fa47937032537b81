// The transfer step: each rule of clause order on sentences of a small dictionary, the sentences
// where no rule may fire, and what the reordered output keeps (roles, colours, alternates,
// capitals, the source's formatting, the stream of finished sentences, the bound on a sentence).
#include "engine/transfer.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/senses.h"
#include "engine/wordclasses.h"
#include "enginetest.h"

namespace quendrel {
namespace {

using test::cp;
using Piece = test::Harness::Piece;

class TransferTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        dictionary({{"der", "the (who, which, of the)"},
                    {"die", "the (who, which, that)"},
                    {"das", "the (that, this, which)"},
                    {"den", "the"},
                    {"dem", "the"},
                    {"ein", "a"},
                    {"eine", "a"},
                    {"einen", "a"},
                    {"keine", "no"},
                    {"ich", "I"},
                    {"du", "you"},
                    {"dich", "you"},
                    {"er", "he"},
                    {"es", "it"},
                    {"ihn", "him"},
                    {"Sie", "you"},
                    {"weil", "because"},
                    {"wenn", "if (when)"},
                    {"mit", "with"},
                    {"aus", "from"},
                    {"am", "at the"},
                    {"beim", "at the (when)"},
                    {"um", "around"},
                    {"zu", "to (too)"},
                    {"ohne", "without"},
                    {"und", "and"},
                    {"oder", "or"},
                    {"als", "as (than, when)"},
                    {"nicht", "not"},
                    {"gestern", "yesterday"},
                    {"heute", "today"},
                    {"morgen", "tomorrow"},
                    {"schwer", "hard"},
                    {"offline", "offline"},
                    {"habe", "have"},
                    {"hast", "have"},
                    {"hat", "has"},
                    {"ist", "is"},
                    {"wird", "is (will, becomes)"},
                    {"wurde", "was"},
                    {"worden", "been"},
                    {"will", "wants (want)"},
                    {"gibt", "gives"},
                    {"Freund", "friend"},
                    {"Zug", "train"},
                    {"Berlin", "Berlin"},
                    {"Datei", "file"},
                    {"Dateien", "files"},
                    {"Teile", "parts"},
                    {"Paket", "package"},
                    {"Namen", "name"},
                    {"Zeit", "time"},
                    {"Wetter", "weather"},
                    {"Abend", "evening"},
                    {"Buch", "book"},
                    {"Fehler", "error"},
                    {"Mann", "man"},
                    {"Wert", "value"},
                    {"wert", "worth"},
                    {"Pfad", "path"},
                    {"Drucker", "printer"},
                    {"Speichern", "saving"},
                    {cp("Öffnen"), "opening"},
                    {"getroffen", "met"},
                    {"kam", "came"},
                    {"rufe", "call"},
                    {"anrufe", "phone"},
                    {"regnen", "rain"},
                    {"installieren", "install"},
                    {"Installieren", "installing"},
                    {"geben", "give"},
                    {"eingeben", "enter"},
                    {cp("gelöscht"), "deleted"},
                    {cp("löschen"), "delete"},
                    {cp("öffnen"), "open"},
                    {"gelesen", "read"},
                    {"gekommen", "come"},
                    {"liest", "reads"},
                    {"aufgetreten", "occurred"},
                    {"angeschlossen", "connected"},
                    {cp("schöner"), "nice (beautiful)"},
                    {"xyzzt", "xyzzt"},
                    {"konnte", "could"},
                    {"auch", "also"},
                    {cp("temporäre"), "temporary"},
                    {"Socket", "socket"},
                    {"socket", "socket"},
                    {"erhalten", "received (receive)"},
                    {"Pager", "pager"},
                    {"zum", "to the"},
                    {"Anzeigen", "advertisements"},
                    {"anzeigen", "display"},
                    {"Ordner", "folder"},
                    {"Konto", "account"},
                    {cp("hinzufügen"), "add"},
                    {"Ihres", "your"},
                    {"seiner", "his (its)"},
                    {"Rechners", "computer"},
                    {"Rechner", "computer"},
                    {cp("Größe"), "size"},
                    {"indem", "while (by)"},
                    {"auf", "on"},
                    {"klicken", "click (clack)"},
                    {cp("plötzlich"), "suddenly"},
                    {"Morgens", "in the morning"},
                    {"sehe", "see"},
                    {"welche", "which"},
                    {"wie", "how (as)"},
                    {"wer", "who"},
                    {"schnell", "fast"},
                    {"viele", "many"},
                    {"sich", ""},
                    {cp("können"), "can"},
                    {"lassen", "let (leave)"},
                    {"blinken", "flash"},
                    {"finden", "find"},
                    {"im", "in the"},
                    {"informiert", "informs"},
                    {"Programm", "program"},
                    {"dann", "then"},
                    {"Kinder", "children"},
                    {"spielen", "play"},
                    {"sie", "they (she, it)"},
                    {"sieht", "sees"},
                    {"kommt", "comes"},
                    {"kommen", "come"},
                    {"einschalten", "switch on"},
                    {"ausschalten", "switch off"},
                    {"auszuschalten", "to switch off"},
                    {"Dateinamen", "file names"},
                    {"Ordnernamen", "folder names"},
                    {"Distribution", "distribution"},
                    {"Tastaturbelegung", "keyboard layout (key assignment)"},
                    {"Lautsprecher", "loudspeaker"},
                    {"Hintergrund", "background"},
                    {"kabelgebunden", "wired"},
                    {"gelang", "succeeded"},
                    {"lauten", "be (read)"},
                    {"arbeiten", "work"},
                    {"kopieren", "copy"},
                    {"laut", "loud"},
                    {"automatische", "automatic"},
                    {"weiter", "further (next)"},
                    {"online", "online"},
                    {"so", "so (thus)"},
                    {"wollte", "wanted"},
                    {"stellen", "put (set)"},
                    {"sicher", "safe (sure)"},
                    {"sicherstellen", "ensure"},
                    {"angeben", "specify (give)"},
                    {"ausgeben", "output"},
                    {"gut", "good"},
                    {"gutstellen", "position well"}});
        setwordclasses(
            cp("getroffen\tPH\nkam\tF\nrufe\tF\nanrufe\tF\nregnen\tI\n"
               "installieren\tI\ngeben\tI\neingeben\tI\ngelöscht\tPH\nlöschen\tI\n"
               "öffnen\tI\ngelesen\tPH\ngekommen\tPS\nliest\tF\naufgetreten\tPS\n"
               "angeschlossen\tPH\nschöner\tC\ngibt\tF\nerhalten\tIP\n"
               "anzeigen\tI\nhinzufügen\tI\nklicken\tI\nsehe\tF\nkönnen\tI\nlassen\tI\nblinken\tI\n"
               "finden\tI\ninformiert\tF\nspielen\tI\nsieht\tF\nkommt\tF\nkommen\tIF\n"
               "einschalten\tI\nausschalten\tI\nauszuschalten\tZ\n"
               "gelang\tF\nlauten\tI\narbeiten\tI\nkopieren\tI\nstellen\tI\nsicherstellen\tI\nangeb"
               "en\tI\nausgeben\tI\n"));
        settings.Brackets = false;
        settings.DoGuess = false;
        settings.ContextMeanings = false;
    }
    test::Harness h;
};

struct Case {
    const char* german;  // UTF-8
    const char* english;
};

void expectall(test::Harness& h, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.german);
        EXPECT_EQ(h.translate(cp(c.german)), c.english);
    }
}

TEST_F(TransferTest, SubordinateClausesEndWithTheirVerbBehindTheSubject) {
    expectall(
        h,
        {
            {"Ich kam, weil er mit dem Zug aus Berlin kam.",
             "I came because he came with the train from Berlin."},
            {"Ich kam, weil er das Buch nicht gelesen hat.",
             "I came because he has not read the book."},
            {"Das ist die Datei, die er gelöscht hat.", "That is the file that he has deleted."},
            {"Das ist die Datei, die gelöscht wurde.", "That is the file that was deleted."},
            {"Ich kam, auch wenn er das Buch gelesen hat.", "I came also if he has read the book."},
            // the question word with what it asks about; "wer" is the subject
            {"Ich sehe, welche Datei er gelöscht hat.", "I see which file he has deleted."},
            {"Ich sehe, welche Datei gelöscht wurde.", "I see which file was deleted."},
            {"Ich sehe, welche gelöscht wurde.", "I see which was deleted."},
            {"Ich sehe, wie schnell er die Datei gelöscht hat.",
             "I see how fast he has deleted the file."},
            {"Ich sehe, wie viele Dateien er gelöscht hat.",
             "I see how many files he has deleted."},
            {"Ich sehe, wer die Datei gelöscht hat.", "I see who has deleted the file."},
            // indem with a pronoun and a verb in the infinitive's form: by and the -ing form
            {"Öffnen Sie die Datei, indem Sie auf den Namen klicken.",
             "Open the file by clicking the name."},
            {"Er kam, indem er das Buch liest.", "He came while he reads the book."},
            // two verb-final parts sharing the conjunction and the subject
            {"Ich kam, wenn Sie die Datei öffnen und den Ordner nicht löschen.",
             "I came if you open the file and not delete the folder."},
            {"Öffnen Sie die Datei, indem Sie auf den Namen klicken und dann Paket installieren.",
             "Open the file by clicking the name and then installing package."},
            // a subject of its own after "und", or two verbs of other endings: left alone
            {"Ich kam, wenn Sie die Datei öffnen und er den Ordner löschen.",
             "I came if you the file open and he the folder delete."},
            {"Ich kam, weil er die Datei öffnen und das Buch liest.",
             "I came because he the file open and the book reads."},
            {"Er kam, indem der Mann auf den Namen klicken will.",
             "He came while the man wants to click the name."},
        });
}

TEST_F(TransferTest, AuxiliariesTakeTheirParticipleOrInfinitive) {
    expectall(
        h, {
               {"Ich habe ihn gestern getroffen.", "I have met him yesterday."},
               {"Es wird am Abend regnen.", "It will rain at the evening."},
               {"Die Datei wurde gestern gelöscht.", "The file was deleted yesterday."},
               {"Er ist gestern gekommen.", "He has come yesterday."},
               {"Die Datei ist gestern gelöscht worden.", "The file has been deleted yesterday."},
               {"Er will die Datei löschen.", "He wants to delete the file."},
               {"Er hat das Buch nicht gelesen.", "He has not read the book."},
               {"Hast du das Buch gelesen?", "Have you read the book?"},
               // the subject: adjectives and a noun, a noun with its phrases, a noun at
               // the start that the dictionary also holds in small letters
               {"Temporäre Datei konnte nicht gelöscht werden.",
                "Temporary file could not be deleted."},
               {"Die Datei mit dem Namen wurde gestern gelöscht.",
                "The file with the name was deleted yesterday."},
               {"Socket konnte nicht gelöscht werden.", "Socket could not be deleted."},
               // a form that is infinitive and participle, as the infinitive
               {"Er will die Datei erhalten.", "He wants to receive the file."},
               // two infinitives joined at the end move together
               {"Er will die Datei öffnen und löschen.", "He wants to open and delete the file."},
               {"Ich habe die Datei gelesen und gelöscht.", "I have read and deleted the file."},
               // before the verb of a subordinate clause too; an infinitive and a participle
               // are not joined
               {"Ich kam, weil er die Datei gelesen oder gelöscht hat.",
                "I came because he has read or deleted the file."},
               {"Ich kam, weil er die Datei öffnen und löschen will.",
                "I came because he wants to open and delete the file."},
               {"Ich kam, weil er die Datei öffnen und gelesen hat.",
                "I came because he the file open and read has."},
               // two parts, each with its object and its infinitive
               {"Er will die Datei öffnen und den Ordner löschen.",
                "He wants to open the file and delete the folder."},
               {"Gestern wollte er die Datei öffnen oder den Ordner löschen.",
                "Yesterday he wanted to open the file or delete the folder."},
               // a part without its own infinitive
               {"Er will die Datei und den Ordner löschen.",
                "He wants to delete the file and the folder."},
           });
}

TEST_F(TransferTest, VerbSecondInversionAndImperatives) {
    expectall(
        h,
        {
            {"Gestern habe ich ihn getroffen.", "Yesterday I have met him."},
            {"Heute kam er.", "Today he came."},
            {"Wenn ich Zeit habe, rufe ich dich an.", "If I have time, I phone you."},
            // after a fronted clause and the clauses that go on from it
            {"Wenn ich Zeit habe, um die Datei zu öffnen, rufe ich dich an.",
             "If I have time to open the file, I phone you."},
            {"Wenn er kam, die Datei, die er gelöscht hat, will er öffnen.",
             "If he came, the file that he has deleted, he wants to open."},
            {"Installieren Sie das Paket.", "Install the package."},
            {"Geben Sie den Namen ein.", "Enter the name."},
            {"Ich rufe dich morgen an.", "I phone you tomorrow."},
            {"Es ist ein Fehler aufgetreten.", "An error has occurred."},
            {"Er kam und hat das Buch gelesen.", "He came and has read the book."},
            // the subject after adverbs, or a noun without an article, after an
            // auxiliary or modal; after any other verb left alone
            {"Gestern wurde auch die Datei gelöscht.", "Yesterday also the file was deleted."},
            {"Gestern konnte Socket nicht gelöscht werden.",
             "Yesterday socket could not be deleted."},
            {"Gestern kam auch der Mann.", "Yesterday came also the man."},
            // a word before the verb and a pronoun that can only be the subject after it
            {"Plötzlich kam er.", "Suddenly he came."},
            {"Morgens will er die Datei löschen.", "In the morning he wants to delete the file."},
            {"Der Mann will die Datei löschen.", "The man wants to delete the file."},
            // the object first and a pronoun that is only a subject after the verb
            {"Das Paket finden Sie im Ordner.", "You find the package in the folder."},
            {"Den Ordner will er heute löschen.", "He wants to delete the folder today."},
            {"Das Programm informiert Sie.", "The program informs you."},
            {"Die Teile finden Sie im Ordner.", "The parts find you in the folder."},
        });
}

TEST_F(TransferTest, ZuInfinitivesAndMenuCommands) {
    expectall(
        h, {
               {"Er kam, um die Datei zu öffnen.", "He came to open the file."},
               {"Er kam, ohne die Datei zu öffnen.", "He came without opening the file."},
               {"Es ist schwer, die Datei zu öffnen.", "It is hard to open the file."},
               // können, müssen, dürfen and lassen after "zu", with their own infinitive
               {"Er kam, um die Datei öffnen zu können.", "He came to be able to open the file."},
               {"Er kam, um die Datei blinken zu lassen.", "He came to let the file flash."},
               // after a fronted zu-infinitive: the verb inverted, the imperative kept
               {"Um die Datei zu öffnen, will er den Namen eingeben.",
                "To open the file, he wants to enter the name."},
               {"Um die Datei zu öffnen, klicken Sie auf den Namen.",
                "To open the file, click the name."},
               // a separable verb's zu-infinitive that the dictionary does not list
               {"Er kam, um den Namen einzugeben.", "He came to enter the name."},
               {"Er kam, um den Namen einzulesen.", "He came, around the name einzulesen."},
               {"Datei öffnen", "Open file"},
               {"Datei nicht öffnen", "Do not open file"},
               // two verbs the classes know, joined: together
               {"Datei öffnen und löschen", "Open and delete file"},
               {"Datei öffnen oder löschen", "Open or delete file"},
               {"Datei xyzzt oder löschen", "File xyzzt or delete"},
               {"Datei öffnen, wenn er kam", "Open file if he came"},
           });
}

TEST_F(TransferTest, GenitiveContractionsThereIsAndComparatives) {
    test::setusertable(
        {{"durch", "through (by)"}, {"nach", "after (to)"}, {"vor", "before (in front of)"}});
    expectall(h, {
                     {"Die Teile der Datei.", "The parts of the file."},
                     {"Fehler beim Speichern der Datei", "Error when saving the file"},
                     {"Pager zum Anzeigen der Datei", "Pager for displaying the file"},
                     {"Die Größe Ihres Rechners.", "The size of your computer."},
                     {"Die Größe seiner Datei.", "The size of his file."},
                     // no noun before it, or no genitive -s on the noun after "Ihres"
                     {"Ich kam mit seiner Datei.", "I came with his file."},
                     {"Die Größe Ihres Rechner.", "The size your computer."},
                     // durch (with or without an article), nach dem and vor dem: the -ing form
                     {"Er kam durch Speichern der Datei.", "He came by saving the file."},
                     {"Er kam durch das Speichern.", "He came by saving."},
                     {"Er kam nach dem Öffnen der Datei.", "He came after opening the file."},
                     // no verb used as a noun, or nach without its article: as before
                     {"Er kam nach dem Mann.", "He came after the man."},
                     {"Er kam vor Speichern der Datei.", "He came before saving of the file."},
                     {"Es gibt keine Dateien.", "There are no files."},
                     {"Es gibt einen Fehler.", "There is an error."},
                     {"Das Wetter ist heute schöner als gestern.",
                      "The weather is today nicer than yesterday."},
                 });
}

TEST_F(TransferTest, NounPhrasesJoinedByUndOrOder) {
    expectall(h, {
                     {"Er will die Datei oder den Ordner löschen.",
                      "He wants to delete the file or the folder."},
                     {"Ich kam, weil die Datei oder der Ordner gelöscht wurde.",
                      "I came because the file or the folder was deleted."},
                     {"Gestern wurde die Datei und der Ordner gelöscht.",
                      "Yesterday the file and the folder was deleted."},
                     // a preposition's phrase after "oder", adjectives joined before their noun
                     {"Ich kam, weil er die Datei mit dem Namen oder aus dem Ordner gelöscht hat.",
                      "I came because he has deleted the file with the name or from the folder."},
                     {"Ich kam, weil er temporäre oder automatische Dateien gelöscht hat.",
                      "I came because he has deleted temporary or automatic files."},
                     // adverbs joined, with no noun after them: left alone
                     {"Ich kam, weil er die Datei schnell oder offline gelöscht hat.",
                      "I came because he the file fast or offline deleted has."},
                     // two verbs, each with its object: each part in English order
                     {"Er will die Datei löschen oder den Ordner öffnen.",
                      "He wants to delete the file or open the folder."},
                 });
}

TEST_F(TransferTest, MenuCommandsWithAnArticle) {
    expectall(h, {
                     {"Ein Konto hinzufügen", "Add an account"},
                     {"Die Datei mit dem Namen aus dem Ordner nicht löschen.",
                      "Do not delete the file with the name from the folder."},
                     {"Das Paket installieren, wenn er kam", "Install the package if he came"},
                     // a plural noun and the verb alone may be subject and verb
                     {"Die Teile löschen", "The parts delete"},
                     {"Die Kinder spielen.", "The children play."},
                     {"Er installieren", "He install"},
                 });
}

// The stored phrase "es gibt" reads "there are" before a plural, as the rule of "gibt" does.
TEST_F(TransferTest, ThePhraseEsGibtAgreesWithTheNounAfterIt) {
    test::setphrases({{"Es gibt", "There is"}, {"es gibt", "there is"}});
    settings.TranslatePhrases = true;
    expectall(h, {
                     {"Es gibt keine Dateien.", "There are no files."},
                     {"Es gibt einen Fehler.", "There is an error."},
                     {"Ich kam und es gibt keine Dateien.", "I came and there are no files."},
                 });
}

// Where the analysis is unsure, the words stay as the look-up wrote them.
TEST_F(TransferTest, NoRuleFiresWhereTheClauseIsUnsure) {
    expectall(h, {
                     {"Der Mann liest das Buch.", "The man reads the book."},
                     {"Er liest das Buch nicht.", "He reads the book not."},
                     {"Ich kam, weil er das Buch.", "I came, because he the book."},
                     {"Ich habe es xyzzt.", "I have it xyzzt."},
                     {"Hast du Zeit?", "Have you time?"},
                     {"Wert ist ein Pfad.", "Value is a path."},
                     {"Der Drucker ist offline oder nicht angeschlossen.",
                      "The printer is offline or not connected."},
                     {"Ich habe ihn\ngetroffen.", "I have him\nmet."},
                     {"Er hat \"das Buch\" gelesen.", "He has \"the book\" read."},
                     // der/die/das after a comma with nothing it can refer to: an article
                     {"Hallo, der Mann liest und er kam.", "Hallo, the man reads and he came."},
                     {"Gestern, der Mann liest.", "Yesterday, the man reads."},
                 });
}

// "sie" where only an object can stand reads "them"; as the subject of a verb in the singular,
// "it" (a thing, as manuals mostly mean) with "she" beside it. Elsewhere it stays "they".
TEST_F(TransferTest, SieAsObjectOrWithAVerbInTheSingular) {
    expectall(h, {
                     {"Ich sehe sie morgen.", "I see them tomorrow."},
                     {"Ich sehe ihn morgen.", "I see him tomorrow."},
                     {"Morgen sehe ich sie.", "Tomorrow I see them."},
                     {"Sie können sie löschen.", "You can delete them."},
                     {"Der Mann sieht sie.", "The man sees them."},
                     {"Ich kam, weil er sie sieht.", "I came because he sees them."},
                     {"Morgen kommt sie.", "Tomorrow it comes."},
                     {"Sie kommt morgen.", "It comes tomorrow."},
                     {"Er kam, um sie zu öffnen.", "He came to open them."},
                     {"Es ist schwer, sie zu öffnen.", "It is hard to open them."},
                     {"Die Datei ist offline, weil sie gelöscht wurde.",
                      "The file is offline because it was deleted."},
                     // the subject of a plural, or first in its clause: "they", "you"
                     {"Morgen kommen sie.", "Tomorrow they come."},
                     {"Sie kommen morgen.", "You come tomorrow."},
                     {"Ich kam, weil sie kommen.", "I came because they come."},
                     {"Ich kam, weil sie Zeit hat.", "I came because it has time."},
                     {"Ich kam, sie kommen.", "I came, they come."},
                 });
    settings.Brackets = true;
    expectall(h, {{"Ich sehe sie morgen.", "I see them (it, her) tomorrow."},
                  {"Sie kommt morgen.", "It (She) comes tomorrow."}});
}

// A word cut short by a hyphen before "und"/"oder" means the compound it makes with the end of
// the last word, and the hyphen goes; a word the dictionary cannot complete keeps its meaning.
TEST_F(TransferTest, AWordCutShortByAHyphenBeforeUndOrOder) {
    expectall(h, {
                     {"Er will die Datei ein- und ausschalten.",
                      "He wants to switch on and switch off the file."},
                     {"Um die Datei ein- oder auszuschalten, klicken Sie.",
                      "To switch on or to switch off the file, click."},
                     {"Die Datei- und Ordnernamen", "The file names and folder names"},
                     {"Die Zeit- und Ordnernamen", "The time and folder names"},
                     // no "und"/"oder" after it, or a bare prefix last: left alone
                     {"Die Datei- Ordnernamen", "The file- folder names"},
                     {"Er will die Datei ein- und aus.", "He wants the file a- and from."},
                 });
}

// A form the dictionary does not list, read through the form it comes from by an ending that
// the look-up does not take off: the noun's plural and genitive, the adjective's endings, the
// verb's third person, each with its English ending.
TEST_F(TransferTest, FormsReadThroughTheirEndings) {
    test::setusertable({{"des", "of the"}});
    expectall(
        h,
        {
            {"Die Distributionen und Tastaturbelegungen", "The distributions and keyboard layouts"},
            {"Mit den Lautsprechern des Hintergrundes", "With the loudspeakers of the background"},
            {"Ein kabelgebundenen Paket", "A wired package"},
            {"Der Pfad lautet Paket.", "The path is package."},
            {"Er arbeitet.", "He works."},
            {"Er kopiert die Datei.", "He copies the file."},
            // a form of a verb is no adjective's ending (gelangen is not gelang-en), a
            // word known as it is keeps its meaning, and an unknown stays unknown
            {"Sie gelangen", "You gelangen"},
            {"Sie lauten", "You be"},
            {"Die Zwurbelen", "The Zwurbelen"},
            // at a sentence's start -es is no genitive
            {"Hintergrundes", "Hintergrundes"},
        });
    settings.Brackets = true;
    expectall(
        h, {{"Die Tastaturbelegungen", "The (who, which, that) keyboard layouts (key assignments)"},
            {"Der Pfad lautet Paket.", "The (who, which, of the) path is (reads) package."}});
}

// English writes no comma before a dependent clause that follows the clause it belongs to; the
// comma after a clause that comes first, between two main clauses and at the end of an inserted
// clause stays.
TEST_F(TransferTest, NoCommaBeforeAFollowingDependentClause) {
    expectall(
        h, {
               {"Ich kam, weil er kam.", "I came because he came."},
               {"Er kam, um die Datei zu öffnen.", "He came to open the file."},
               {"Das ist die Datei, die er gelöscht hat.", "That is the file that he has deleted."},
               {"Wenn er kam, rufe ich dich an.", "If he came, I phone you."},
               {"Ich kam, er kam.", "I came, he came."},
               // after a preposition the relative reads "which"
               {"Das ist die Datei, mit der er kam.", "That is the file with which he came."},
               {"Die Datei, die er gelöscht hat, ist offline.",
                "The file that he has deleted, is offline."},
               // the blanks after it are the source's own
               {"Ich kam,  weil er kam.", "I came  because he came."},
           });
}

// After a fronted clause the polite imperative stays one; a modal is inverted. An auxiliary or
// modal with its subject pronoun after a comma is inverted whatever the clause before it was.
TEST_F(TransferTest, ImperativesAndInversionAfterAFrontedClause) {
    expectall(
        h,
        {
            {"Wenn er kam, klicken Sie auf den Namen.", "If he came, click the name."},
            {"Wenn er kam, installieren Sie das Paket.", "If he came, install the package."},
            {"Wenn er kam, können Sie die Datei öffnen.", "If he came, you can open the file."},
            // the clause before is cut by the commas of a list
            {"Wenn er Dateien, Ordner oder Pakete liest, will er kommen.",
             "If he files, folder or package reads, he wants to come."},
            {"Wenn er Dateien, Ordner oder Pakete liest, kommt er.",
             "If he files, folder or package reads, he comes."},
            // a list of instructions
            {"Öffnen Sie die Datei, klicken Sie auf den Namen.", "Open the file, click the name."},
            // a question, or a verb without a subject pronoun after it: no inversion
            {"Ich kam, will er kommen?", "I came, wants he come?"},
            {"Ich kam, will der Mann kommen.", "I came, wants the man come."},
        });
}

// A word at the clause's end joins the polite imperative as a separable verb's first part where
// the joined form is a verb of the dictionary: a prefix, or an adjective or adverb.
TEST_F(TransferTest, SeparableVerbsWithAnAdjectiveOrAdverb) {
    expectall(h, {
                     {"Stellen Sie die Datei sicher.", "Ensure the file."},
                     {"Stellen Sie sicher, weil er kam.", "Ensure because he came."},
                     {"Wenn er kam, stellen Sie die Datei sicher.", "If he came, ensure the file."},
                     // a joined form that is no verb, or none at all: as it stands
                     {"Stellen Sie die Datei gut.", "Put the file good."},
                     {"Stellen Sie die Datei heute.", "Put the file today."},
                 });
}

// A stored phrase of a verb and "Sie" with a prefix at the clause's end: the prefix goes; the
// phrase's meaning stands where the joined verb still means the verb alone, else the joined
// verb's meaning.
TEST_F(TransferTest, APhraseOfTheImperativeTakesItsPrefix) {
    test::setphrases({{"Geben Sie", "Enter"}});
    settings.TranslatePhrases = true;
    expectall(h, {
                     {"Geben Sie den Namen an.", "Enter the name."},
                     {"Geben Sie den Namen aus.", "Output the name."},
                     // no prefix, or a joined form the dictionary does not hold
                     {"Geben Sie den Namen.", "Enter the name."},
                     {"Geben Sie den Namen ab.", "Enter the name ab."},
                 });
}

// A message that begins with its auxiliary or modal and ends in its verb has no subject; in a
// question the subject may have no article.
TEST_F(TransferTest, MessagesWithoutASubjectAndQuestions) {
    expectall(
        h, {
               {"Konnte die Datei nicht öffnen.", "Could not open the file."},
               {"Konnte die temporäre Datei nicht öffnen", "Could not open the temporary file"},
               {"Wurde temporäre Datei gelöscht?", "Was temporary file deleted?"},
               {"Konnte Socket gelöscht werden?", "Could socket be deleted?"},
               // a passive after a fronted word may have no subject
               {"Im Ordner konnte nicht gelöscht werden.", "In the folder could not be deleted."},
               {"Im Ordner wurde gestern gelöscht.", "In the folder was deleted yesterday."},
               {"Im Ordner hat gestern gelesen.", "In the folder has yesterday read."},
               // a question with its subject, a condition before a comma, a verb that is
               // no auxiliary: as before
               {"Konnte die Datei gelöscht werden?", "Could the file be deleted?"},
               {"Konnte die Datei offline sein, kam er.", "Could the file be offline, he came."},
               {"Kam die Datei gestern.", "Came the file yesterday."},
           });
}

// "sein" with no noun phrase after it is the verb "be"; as a cluster of its own after a modal,
// the words it joins go after it; "worden sein" reads "have been".
TEST_F(TransferTest, SeinAsTheVerbAndItsPredicate) {
    test::setusertable({{"sein", "its (his, be)"}, {"werden", "become (be)"}});
    expectall(h,
              {
                  {"Er will xyzzt sein.", "He wants to be xyzzt."},
                  {"Er kam, weil er xyzzt sein will.", "He came because he wants to be xyzzt."},
                  {"Er will \"xyzzt\" sein.", "He wants \"xyzzt\" be."},
                  {"Er kam, um offline zu sein.", "He came, around offline to be."},
                  {"Die Datei konnte offline oder gelöscht sein.",
                   "The file could be offline or deleted."},
                  {"Die Datei konnte gelöscht worden sein.", "The file could have been deleted."},
                  {"Die Datei wird gelöscht worden sein.", "The file will have been deleted."},
                  // the possessive before its noun; "sein" after a participle of "sein"
                  // keeps the perfect; werden keeps the words it joins where they stand
                  {"Er will sein Buch öffnen.", "He wants to open its book."},
                  {"Er konnte gekommen und aufgetreten sein.", "He could come and occurred be."},
                  {"Die Datei konnte offline oder gelöscht werden.",
                   "The file could offline or deleted become."},
              });
}

// A determiner, a prepositional phrase and an inflected adjective or participle before a noun:
// the noun first, then the adjective with what qualified it; "von" before a participle or an
// adjective in -bar reads "by".
TEST_F(TransferTest, ExtendedAttributesFollowTheirNoun) {
    test::setusertable({{"Ihnen", "you"},
                        {cp("gelöschte"), "deleted"},
                        {cp("gelöschten"), "deleted"},
                        {"lesbaren", "readable"},
                        {"vom", "of the (from the, by the)"},
                        {"von", "of (from, by)"}});
    expectall(h, {
                     {"Die von Ihnen gelöschte Datei ist offline.",
                      "The file deleted by you is offline."},
                     {"Er will die im Ordner gelöschte Datei öffnen.",
                      "He wants to open the file deleted in the folder."},
                     {"Die Größe der im Ordner gelöschten Dateien.",
                      "The size of the files deleted in the folder."},
                     {"Die vom Mann lesbaren Dateien.", "The files readable by the man."},
                     // an adjective that is no participle keeps "of"; an infinitive, a noun
                     // after the preposition's phrase, or no ending: no attribute
                     {"Die vom Mann temporäre Datei.", "The file temporary of the man."},
                     {"Er will die im Ordner löschen.", "He wants to delete the in the folder."},
                     {"Ich kam mit der Datei im Ordner.", "I came with the file in the folder."},
                     {"Ich kam, weil die im Ordner gelöscht wurde.",
                      "I came because the in the folder deleted was."},
                 });
}

// "wie" between a noun and a noun phrase compares: "like".
TEST_F(TransferTest, WieBetweenNounsReadsLike) {
    expectall(h, {
                     {"Er will Dateien wie den Ordner.", "He wants files like the folder."},
                     {"Ich sehe, wie schnell er die Datei gelöscht hat.",
                      "I see how fast he has deleted the file."},
                     {"Er kam wie gestern.", "He came how yesterday."},
                 });
}

// German quotation marks become those of English program messages; word by word keeps them.
TEST_F(TransferTest, GermanQuotationMarksAsEnglishWritesThem) {
    expectall(h, {
                     {"Er kam »gestern«.", "He came 'yesterday'."},
                     {"Er kam „gestern“.", "He came 'yesterday'."},
                     {"Er kam \"gestern\".", "He came \"yesterday\"."},
                 });
    settings.EnglishOrder = false;
    EXPECT_EQ(h.translate(cp("Er kam »gestern«.")), cp("He came »yesterday«."));
}

// "die meisten" is "most", without an article; "die" elsewhere keeps it.
TEST_F(TransferTest, DieMeistenReadsMost) {
    test::setusertable({{"meisten", "most"}});
    expectall(h, {
                     {"Die meisten Dateien ist offline.", "Most files is offline."},
                     {"Er kam mit den meisten Dateien.", "He came with most files."},
                     {"Die Dateien ist offline.", "The files is offline."},
                 });
}

// An adjective that stands unchanged beside a verb reads as an English adverb; a predicate, an
// adjective in a segment without a verb and an English word that is no adjective stay.
TEST_F(TransferTest, AnAdjectiveBesideAVerbReadsAsAnAdverb) {
    test::setusertable({{"aktuell", "current"},
                        {"automatisch", "automatic"},
                        {"einfach", "simple (easy)"},
                        {"genug", "enough"},
                        {"heute", "today"},
                        {cp("möglich"), "possible"}});
    expectall(h,
              {
                  {"Die Datei wurde automatisch gelöscht.", "The file was automatically deleted."},
                  {"Er will die Datei einfach löschen.", "He wants to simply delete the file."},
                  {"Datei automatisch löschen", "Automatically delete file"},
                  // a predicate of sein or werden
                  {"Die Datei ist aktuell.", "The file is current."},
                  {"Die Datei wird automatisch.", "The file is automatic."},
                  // no verb; an -ible adjective; the adjective's own "genug"
                  {"Automatisch und aktuell", "Automatic and current"},
                  {"Er will die Datei löschen, wenn möglich.",
                   "He wants to delete the file, if possible."},
                  {"Er will die Datei einfach genug löschen.",
                   "He wants to simple enough delete the file."},
                  // an adverb already, or no adjective by its letters
                  {"Die Datei wurde heute gelöscht.", "The file was deleted today."},
              });
}

// "auf" after click writes nothing, as instructions say it, and a caption after it that is a
// verb used as a noun reads as the verb; after other verbs both stay.
TEST_F(TransferTest, ClickTakesItsObjectWithoutOn) {
    test::setusertable({{"Speichern", "storage"},
                        {"Symbol", "icon"},
                        {"auf", "on"},
                        {"klicken", "click"},
                        {"speichern", "save"}});
    setwordclasses("klicken\tI\nspeichern\tI\n");
    expectall(h, {
                     {"Klicken Sie auf das Symbol.", "Click the icon."},
                     {"Er kam auf das Symbol.", "He came on the icon."},
                     {"Klicken Sie auf.", "Click on."},
                     // a button's caption that is a verb used as a noun reads as the verb
                     {"Klicken Sie auf Speichern.", "Click Save."},
                     {"Er kam auf Speichern.", "He came on storage."},
                 });
}

// A form in -t that is finite and a participle reads as the present where no auxiliary or modal
// can make it a participle and a subject stands before it; a label without one stays.
TEST_F(TransferTest, AFiniteFormLikeAParticipleReadsAsThePresent) {
    test::setusertable({{"installiert", "installed (fitted)"}, {"installieren", "fit (install)"}});
    setwordclasses("installiert\tFP\ninstallieren\tI\n");
    expectall(
        h, {
               {"Er installiert die Datei.", "He installs the file."},
               {"Ich kam, weil er die Datei installiert.", "I came because he installs the file."},
               {"Er hat die Datei installiert.", "He has installed the file."},
               {"Die Datei wird installiert.", "The file is installed."},
               {"Datei installiert", "File installed"},
               {"Installiert", "Installed"},
           });
}

// "er" reads "it" where the nouns before it, in its sentence or the one before, name things, and
// "sein" reads "his" where they name a person; without such nouns the entries' order stands.
TEST_F(TransferTest, PronounsFollowTheNounsBeforeThem) {
    settings.ContextMeanings = true;
    test::setusertable({{"Freund", "friend"}, {"seine", "its (his)"}});
    expectall(
        h, {
               {"Die Datei ist offline, weil er kam.", "The file is offline because it came."},
               {"Die Datei ist offline. Er kam.", "The file is offline. It came."},
               {"Der Freund ist offline, weil er kam.", "The friend is offline because he came."},
               {"Er kam.", "He came."},
               {"Der Freund will seine Datei.", "The friend wants his file."},
               {"Die Datei will seine Datei.", "The file wants its file."},
           });
    // A new run forgets the nouns of the last one.
    expectall(h, {{"Er kam.", "He came."}});
}

// "an" before a vowel's sound, as the English word after the article says; "a" elsewhere.
TEST_F(TransferTest, AnBeforeAVowelsSound) {
    test::setusertable({{"Ausgabe", "output (edition)"},
                        {"Benutzer", "user"},
                        {"Einheit", "unit"},
                        {"Stunde", "hour"},
                        {"ein", "a (one, an)"}});
    expectall(h, {
                     {"Er will eine Ausgabe.", "He wants an output."},
                     {"Ein Ausgabe", "An output"},
                     {"Er will einen Pfad und eine Stunde.", "He wants a path and an hour."},
                     {"Er will einen Benutzer und eine Einheit.", "He wants a user and a unit."},
                     // a word the dictionary does not know keeps "a"
                     {"Er will eine Zwurbel.", "He wants a Zwurbel."},
                 });
    settings.Brackets = true;
    expectall(h, {{"Ein Ausgabe", "An (a, one) output (edition)"}});
}

// A word in capitals that one of its meanings spells alike stays as written.
TEST_F(TransferTest, AWordInCapitalsThatAMeaningSpellsStays) {
    test::setusertable({{"ok", "all right (okay, OK)"}});
    expectall(h, {
                     {"Klicken Sie auf OK.", "Click OK."},
                     {"Er kam mit dem ZUG.", "He came with the TRAIN."},
                     {"Klicken Sie auf ok.", "Click all right."},
                 });
    settings.Brackets = true;
    expectall(h, {{"Klicken Sie auf OK.", "Click (clack) OK (ALL RIGHT, OKAY)."}});
}

// "So installieren Sie das Paket:" is how a manual says "To install the package:"; not with a
// modal, or another subject, or elsewhere than at the sentence's start.
TEST_F(TransferTest, SoWithThePoliteImperativeReadsTo) {
    expectall(h, {
                     {"So installieren Sie das Paket:", "To install the package:"},
                     {"Er kam. So installieren Sie das Paket.", "He came. To install the package."},
                     {"So können Sie das Paket installieren.", "So you can install the package."},
                     {"So kam er.", "So he came."},
                     {"Dann installieren Sie das Paket, so installieren Sie das Paket.",
                      "Then install the package, so install the package."},
                 });
}

// Inside a sentence a capital that the dictionary holds only in small letters is read so, as the
// labels of programs capitalise adjectives and verbs; a word it does not hold stays unknown.
TEST_F(TransferTest, LabelsCapitaliseWordsOfSmallLetters) {
    expectall(h, {
                     {"Klicken Sie auf Weiter.", "Click further."},
                     {"Die Automatische Datei ist Online.", "The automatic file is online."},
                     {"Die Automatischen Dateien", "The automatic files"},
                     {"Die Zwurbel Datei", "The Zwurbel file"},
                 });
}

// "sich" has no meaning of its own in English: where it writes nothing, one blank stays.
TEST_F(TransferTest, AWordThatWritesNothingLeavesOneBlank) {
    test::setusertable({{"sich", "(itself, oneself)"}});
    expectall(h, {
                     {"Er liest sich das Buch.", "He reads the book."},
                     {"Er liest sich.", "He reads."},
                     {"Er liest sich, weil er kam.", "He reads because he came."},
                     {"Sich liest er.", "he reads."},
                     // blanks that the source has beside it are its own
                     {"Er liest sich  das Buch.", "He reads  the book."},
                 });
    // With the alternates shown it writes them, between blanks.
    settings.Brackets = true;
    expectall(h, {{"Er liest sich das Buch.",
                   "He reads (itself, oneself) the (that, this, which) book."}});
    // A meaning of its own is written as before.
    test::setusertable({{"sich", "oneself"}});
    settings.Brackets = false;
    expectall(h, {{"Er liest sich das Buch.", "He reads oneself the book."}});
}

TEST_F(TransferTest, WordByWordKeepsTheLookUpsOrder) {
    settings.EnglishOrder = false;
    expectall(h, {
                     {"Gestern habe ich ihn getroffen.", "Yesterday have I him met."},
                     {"Ich kam, weil er mit dem Zug aus Berlin kam.",
                      "I came, because he with the train from Berlin came."},
                     {"Datei öffnen", "File open"},
                 });
}

// A moved word keeps its role and colour, its alternates in brackets and their colour, and a
// word moved away from the start of the sentence its small letter.
TEST_F(TransferTest, MovedWordsKeepTheirRolesAndColours) {
    settings.Brackets = true;
    h.translate("Es wird am Abend regnen.");
    const Colour black = h.output.defaultattributes().colour;
    const Colour green = settings.ColofMeanings;
    EXPECT_EQ(h.pieces(),
              (std::vector<Piece>{{"It will ", TextRole::Normal, false, black},
                                  {"(is, becomes)", TextRole::Alternate, false, green},
                                  {" rain at the evening.", TextRole::Normal, false, black}}));

    h.translate("Ich habe Xyzzy getroffen.");
    const Colour red = settings.UntranslatedColor;
    EXPECT_EQ(h.pieces(), (std::vector<Piece>{{"I have met ", TextRole::Normal, false, black},
                                              {"Xyzzy", TextRole::Untranslated, false, red},
                                              {".", TextRole::Normal, false, black}}));
}

TEST_F(TransferTest, AMovedWordKeepsItsOwnSourceFormatting) {
    settings.PreserveStyle = true;
    const std::string text = "Ich habe ihn getroffen.";
    h.source.settext(text);
    h.source.setselection(13, 9);  // getroffen
    h.source.setselstyle(StyleBold);
    h.source.setselection(0, 0);
    TranslateButtonClick(h.context);
    ASSERT_EQ(h.output.text(), "I have met him.");
    for (int i = 0; i < static_cast<int>(h.output.text().size()); ++i) {
        SCOPED_TRACE(i);
        const bool bold = (h.output.attributesat(i).style & StyleBold) != 0;
        EXPECT_EQ(bold, i >= 7 && i < 10);  // "met" alone
    }
}

// A front end that writes the translation while it goes on gets whole sentences only, and a
// "sentence" without an end never waits whole.
TEST_F(TransferTest, TheOutputHoldsFinishedSentencesAndABoundedRest) {
    class Taker final : public RunControls {
      public:
        std::function<void()> ontake;
        void outputready() override { ontake(); }
    };
    Taker taker;
    std::vector<std::string> taken;
    taker.ontake = [&] {
        taken.push_back(h.output.text());
        h.output.clear();
    };
    const TranslationContext context{h.source, h.output, h.pump, taker};
    std::string text;
    for (int i = 0; i < 40; ++i) text += "Ich habe ihn getroffen. ";
    h.source.settext(text);
    TranslateButtonClick(context);
    ASSERT_FALSE(taken.empty());
    std::string all;
    for (const std::string& t : taken) {
        if (!t.empty()) {
            EXPECT_EQ(t.back(), '.') << t;
        }
        all += t;
    }
    all += h.output.text();
    std::string expected;
    for (int i = 0; i < 40; ++i) expected += i == 0 ? "I have met him." : " I have met him.";
    EXPECT_EQ(all, expected);

    // 2,000 words without a full stop: the words come out while the walk goes on.
    taken.clear();
    std::string line;
    for (int i = 0; i < 2000; ++i) line += "Mann ";
    h.source.settext(line);
    TranslateButtonClick(context);
    std::size_t written = 0;
    for (std::size_t k = 0; k < taken.size(); ++k) {
        written += static_cast<std::size_t>(std::count(taken[k].begin(), taken[k].end(), ' '));
        const std::size_t read = 30 * (k + 1);
        EXPECT_LE(read, written + 400) << "take " << k;
    }
}

TEST(TransferTokens, MeaningsSplitAndPromote) {
    MeaningCandidates m;
    splitmeanings("house (building, home)", m);
    EXPECT_EQ(m, (MeaningCandidates{"house", "building", "home"}));
    splitmeanings("house", m);
    EXPECT_EQ(m, (MeaningCandidates{"house"}));
    splitmeanings("a) b (c", m);  // no list of alternates
    EXPECT_EQ(m, (MeaningCandidates{"a) b (c"}));
    splitmeanings("(itself, oneself)", m);
    EXPECT_EQ(m, (MeaningCandidates{"(itself, oneself)"}));
    EXPECT_EQ(withchosenfirst("house (building, home)", 2, false), "home (house, building)");
    EXPECT_EQ(withchosenfirst("House (building, home)", 1, true), "Building (house, home)");
    EXPECT_EQ(withchosenfirst("house (building)", 0, false), "house (building)");
    EXPECT_EQ(withchosenfirst("house (building)", 5, false), "house (building)");
}

TEST(TransferTokens, BothStepsOffKeepEveryTokenInPlace) {
    std::vector<TransferToken> tokens(5);
    for (auto& t : tokens) t.source = "x";
    std::vector<int> order;
    transfersentence(tokens, order, false, false);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

}  // namespace
}  // namespace quendrel
