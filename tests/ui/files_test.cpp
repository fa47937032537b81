// Opening and saving the source and output windows, files dropped on the window, the find
// dialog with Ctrl+F and F3, and an RTF letter translated with its formatting kept.
#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTextList>
#include <QUrl>
#include <QtTest>

#include <deque>
#include <filesystem>

#include "document/rtf/rtf.h"
#include "platform/cp1252.h"
#include "platform/qt/richedit.h"
#include "ui/files.h"
#include "ui/finddialog.h"
#include "ui/textlimit.h"
#include "windowfixture.h"

using namespace quendrel;
using namespace quendrel::ui;

namespace {

const char* const rtfmessage =
    "RTF format of this file may be too\rnew. Either convert it to .TXT or\rtransfer it via the "
    "clipboard.";

/// Dialogs that answer as scripted and record what they were asked.
class FakeDialogs final : public FileDialogs {
  public:
    std::optional<Choice> answer;
    /// Answers of the save dialog taken before `answer`, one a showing.
    std::deque<std::optional<Choice>> saveanswers;
    int saves = 0;  ///< times the save dialog was shown
    QString title, preset;
    QStringList filters;
    std::optional<Choice> openfile(const QString& t, const QStringList& f) override {
        title = t;
        filters = f;
        return answer;
    }
    std::optional<Choice> savefile(const QString& t, const QStringList& f,
                                   const QString& p) override {
        title = t;
        filters = f;
        preset = p;
        ++saves;
        if (saveanswers.empty()) return answer;
        auto next = saveanswers.front();
        saveanswers.pop_front();
        return next;
    }
};

std::string fixture(const std::string& name) {
    return *test::readbytes(std::string(QUENDREL_FIXTURES) + "/rtf/" + name);
}

MemoryDocument readback(const std::string& path) {
    MemoryDocument doc;
    const auto bytes = test::readbytes(path);
    if (!bytes || !readrtf(*bytes, doc)) QTest::qFail("not RTF", __FILE__, __LINE__);
    return doc;
}

}  // namespace

class FilesTest : public QObject {
    Q_OBJECT
  private slots:
    void open_data();
    void open();
    void saveas();
    void textlimitmessages();
    void bigfile_data();
    void bigfile();
    void pasteandselectionoverthelimit();
    void saveoutputwhenfocused();
    void rtfroundtrip();
    void drop();
    void find();
    void findkeysanddialog();
    void translatepreservingstyle();
    void keptstyledoesnotdrift();
};

void FilesTest::open_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");  // null: no such file
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("rich");

    const QByteArray rtf = "{\\rtf1 {\\b Der} Hund\\par ist gut}";
    QTest::newRow("rtf") << "letter.rtf" << rtf << "Der Hund\nist gut"
                         << "" << true;
    QTest::newRow("upper-case name") << "LETTER.RTF" << rtf << "Der Hund\nist gut"
                                     << "" << true;
    QTest::newRow(".TXT first") << "NOTES.RTF.TXT" << rtf << QString::fromLatin1(rtf) << ""
                                << false;
    QTest::newRow("text") << "brief.txt" << QByteArray("Der Hund\r\nist gut") << "Der Hund\nist gut"
                          << "" << false;
    QTest::newRow("utf-8 text") << "brief.txt" << QByteArray("schläft, Grüße aus Köln, Łódź")
                                << "schläft, Grüße aus Köln, Łódź"
                                << "" << false;
    QTest::newRow("utf-8 with byte-order mark")
        << "brief.txt" << QByteArray("\xEF\xBB\xBFK\xC3\xB6ln") << "Köln"
        << "" << false;
    QTest::newRow("windows-1252 text")
        << "brief.txt" << QByteArray("K\xF6ln \x84gut\x93") << "Köln „gut“"
        << "" << false;
    QTest::newRow("other name is text") << "LETTER.DOC" << QByteArray("Hund") << "Hund"
                                        << "" << false;
    QTest::newRow("missing other name") << "LETTER.DOC" << QByteArray() << ""
                                        << "Cannot open " << false;
    QTest::newRow("missing rtf") << "gone.rtf" << QByteArray() << ""
                                 << "Cannot open " << false;
    QTest::newRow("empty rtf") << "empty.rtf" << QByteArray("") << ""
                               << "Cannot open " << false;
    QTest::newRow("not rtf") << "broken.rtf" << QByteArray("PK\x03\x04 a zip") << "" << rtfmessage
                             << false;
}

void FilesTest::open() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(bool, rich);
    test::WindowFixture f;
    TTranslate& w = f.open();
    FakeDialogs dialogs;
    w.files->setdialogs(dialogs);
    settings.Autotranslate = true;
    w.InputMemo->setPlainText(QStringLiteral("vorher"));
    w.RichOutput->setPlainText(QStringLiteral("before"));
    w.lastsourcefile = "earlier.txt";
    const std::string path = f.file(name.toStdString());
    if (!content.isNull()) test::writebytes(path, content.toStdString());

    dialogs.answer = FileDialogs::Choice{path, 0};
    w.files->Openfile1Click();
    QApplication::processEvents();
    QCOMPARE(dialogs.title, QStringLiteral("Open source file"));
    QVERIFY(settings.Autotranslate);  // restored, also after a failure
    if (message.isEmpty()) {
        QVERIFY(f.messages.shown.empty());
        QCOMPARE(w.InputMemo->toPlainText(), text);
        QCOMPARE(w.lastsourcefile, path);
        QVERIFY(w.RichOutput->toPlainText().isEmpty());  // emptied, nothing translated
        QCOMPARE(w.InputMemo->acceptRichText(), rich);
    } else {
        const std::string expected = message == QLatin1String("Cannot open ")
                                         ? "Cannot open " + path
                                         : message.toStdString();
        QCOMPARE(f.messages.shown, std::vector<std::string>{expected});
        QCOMPARE(w.lastsourcefile, std::string("earlier.txt"));
        QCOMPARE(w.RichOutput->toPlainText(), QStringLiteral("before"));
    }

    dialogs.answer.reset();  // cancelled: nothing happens
    w.files->Openfile1Click();
    QCOMPARE(f.messages.shown.size(), message.isEmpty() ? std::size_t{0} : std::size_t{1});
}

void FilesTest::saveas() {
    test::WindowFixture f;
    TTranslate& w = f.open();
    FakeDialogs dialogs;
    w.files->setdialogs(dialogs);
    const std::string opened = f.file("brief.txt");
    test::writebytes(opened, "Der Hund");
    dialogs.answer = FileDialogs::Choice{opened, 0};
    w.files->Openfile1Click();

    // Right after opening, the dialog offers the opened file; the RTF filter writes RTF whatever
    // the name says, and asks before overwriting.
    f.messages.answers = {Answer::No, Answer::Cancel, Answer::Yes};
    dialogs.answer = FileDialogs::Choice{opened, 0};
    w.files->SavesourceasClick();
    QCOMPARE(dialogs.title, QStringLiteral("Save Source as . . ."));
    QCOMPARE(dialogs.preset, QString::fromStdString(opened));
    QCOMPARE(dialogs.filters, QStringList({"RTF format (*.RTF *.rtf)", "Text, UTF-8 (*.TXT *.txt)",
                                           "Text, Windows-1252 (*.TXT *.txt)"}));
    QCOMPARE(f.messages.asked, std::vector<std::string>{"OK to overwrite " + opened});
    QCOMPARE(*test::readbytes(opened), std::string("Der Hund"));  // No: untouched
    w.files->SavesourceasClick();
    QCOMPARE(*test::readbytes(opened), std::string("Der Hund"));  // Cancel: untouched
    w.files->SavesourceasClick();
    QCOMPARE(readback(opened).text(), std::string("Der Hund"));
    QVERIFY(w.InputMemo->acceptRichText());  // rich-text mode from now on

    // The UTF-8 filter writes text (CR LF) under any name, every character kept, and a new file
    // needs no question.
    w.InputMemo->setPlainText(QStringLiteral("Grüße\nŁódź 😀"));
    const std::string text = f.file("copy.rtf");
    dialogs.answer = FileDialogs::Choice{text, 1};
    f.messages.asked.clear();
    w.files->SavesourceasClick();
    QVERIFY(f.messages.asked.empty());
    QVERIFY(f.messages.shown.empty());
    QCOMPARE(*test::readbytes(text), std::string("Grüße\r\nŁódź 😀"));
    QVERIFY(!w.InputMemo->acceptRichText());

    // The Windows-1252 filter writes "?" for what it cannot hold, and says so.
    const std::string old = f.file("old.txt");
    dialogs.answer = FileDialogs::Choice{old, 2};
    w.files->SavesourceasClick();
    QCOMPARE(*test::readbytes(old), std::string("Gr\xfc\xdf"
                                                "e\r\n?\xF3"
                                                "d? ?"));
    QCOMPARE(f.messages.shown,
             std::vector<std::string>{
                 old + ": Windows-1252 cannot hold 3 characters of the text; they "
                       "were saved as \"?\". Save as \"Text, UTF-8\" to keep them."});
    f.messages.shown.clear();

    // A file that cannot be written is reported, and nothing is left behind.
    const std::string nowhere = f.file("no/such/dir.rtf");
    dialogs.answer = FileDialogs::Choice{nowhere, 0};
    w.files->SavesourceasClick();
    QCOMPARE(f.messages.shown, std::vector<std::string>{"Cannot save " + nowhere});
}

void FilesTest::textlimitmessages() {
    QCOMPARE(groupeddigits(0), std::string("0"));
    QCOMPARE(groupeddigits(999), std::string("999"));
    QCOMPARE(groupeddigits(1000), std::string("1,000"));
    QCOMPARE(groupeddigits(4200000), std::string("4,200,000"));
    QCOMPARE(cutfilemessage("/home/u/Brief.rtf", 4213330, documentlimit),
             std::string("/home/u/Brief.rtf holds 4,213,330 characters; only the first 2,000,000 "
                         "are shown"));
}

void FilesTest::bigfile_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    std::string words;
    for (int i = 0; i < 300; ++i) words += "Hund ";  // 1,500 characters
    QTest::newRow("text") << "big.txt" << QByteArray::fromStdString(words);
    QTest::newRow("rtf") << "big.rtf" << QByteArray::fromStdString("{\\rtf1 " + words + "}");
}

// A file that holds more than the window: the user is told on opening, and no save replaces the
// file with the shortened text; another name is asked for.
void FilesTest::bigfile() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    test::WindowFixture f;
    TTranslate& w = f.open();
    w.InputMemo->setmaxlength(1000);
    FakeDialogs dialogs;
    w.files->setdialogs(dialogs);
    const std::string path = f.file(name.toStdString());
    test::writebytes(path, content.toStdString());
    dialogs.answer = FileDialogs::Choice{path, 0};
    w.files->Openfile1Click();
    QCOMPARE(f.messages.shown,
             std::vector<std::string>{path + " holds 1,500 characters; only the first 1,000 are "
                                             "shown"});
    QCOMPARE(w.sourcedocument().length(), 1000);

    // Save source as, Save output as, and a link to the file: each time another name is asked
    // for, and the file stays whole.
    const std::string link = f.file("link-" + name.toStdString());
    std::filesystem::create_symlink(path, link);
    const std::string other = f.file("other.rtf");
    const std::string refused = path +
                                " holds 1,500 characters, of which only the first 1,000 "
                                "were opened: saving over it would lose the rest.\r"
                                "Choose another name.";
    f.messages.answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    for (const auto& [output, target] :
         {std::pair{false, path}, std::pair{true, path}, std::pair{false, link}}) {
        f.messages.shown.clear();
        dialogs.saves = 0;
        dialogs.saveanswers = {FileDialogs::Choice{target, 0}, FileDialogs::Choice{other, 0}};
        if (output)
            w.files->SaveoutputasClick();
        else
            w.files->SavesourceasClick();
        QCOMPARE(dialogs.saves, 2);
        QVERIFY(dialogs.preset.isEmpty());
        QCOMPARE(f.messages.shown.size(), std::size_t{1});
        QCOMPARE(f.messages.shown[0].substr(f.messages.shown[0].find(" holds")),
                 refused.substr(refused.find(" holds")));
        QCOMPARE(*test::readbytes(path), content.toStdString());
        QVERIFY(test::readbytes(other).has_value());
    }
    // Cancelled at the second asking: nothing written.
    dialogs.saveanswers = {FileDialogs::Choice{path, 1}, std::nullopt};
    w.files->SavesourceasClick();
    QCOMPARE(*test::readbytes(path), content.toStdString());

    // After Clear the window holds no part of the file any more.
    w.Button2Click();
    w.InputMemo->setPlainText(QStringLiteral("neu"));
    f.messages.shown.clear();
    f.messages.answers = {Answer::Yes};
    dialogs.saveanswers = {FileDialogs::Choice{path, 1}};
    w.files->SavesourceasClick();
    QVERIFY(f.messages.shown.empty());
    QCOMPARE(*test::readbytes(path), std::string("neu"));
}

// A paste and a selection that bring more than the window holds: the user is told.
void FilesTest::pasteandselectionoverthelimit() {
    test::WindowFixture f;
    settings.Autotranslate = false;
    TTranslate& w = f.open();
    w.InputMemo->setmaxlength(10);
    QGuiApplication::clipboard()->setText(QStringLiteral("Hund Katze Haus"));
    w.PasteButtonClick();
    QCOMPARE(w.InputMemo->toPlainText(), QStringLiteral("Hund Katze"));
    w.PasteButtonClick();
    QCOMPARE(w.InputMemo->toPlainText(), QStringLiteral("Hund Katze"));
    QCOMPARE(f.messages.shown,
             (std::vector<std::string>{
                 "The pasted text holds 15 characters; only the first 10 were pasted (a window "
                 "holds at most 10)",
                 "The pasted text holds 15 characters; nothing was pasted: the window is full (it "
                 "holds at most 10)"}));
    f.messages.shown.clear();
    w.processselection(QStringLiteral("der Hund ist gut"));
    QCOMPARE(w.InputMemo->toPlainText(), QStringLiteral("der Hund i"));
    QCOMPARE(f.messages.shown, std::vector<std::string>{"The selected text holds 16 characters; "
                                                        "only the first 10 are shown"});
    f.messages.shown.clear();
    w.processselection(QStringLiteral("der Hund"));
    QVERIFY(f.messages.shown.empty());
}

void FilesTest::saveoutputwhenfocused() {
    test::WindowFixture f;
    TTranslate& w = f.open();
    FakeDialogs dialogs;
    w.files->setdialogs(dialogs);
    w.lastsourcefile = f.file("source.txt");
    w.InputMemo->setPlainText(QStringLiteral("Der Hund"));
    w.TranslateButtonClick();
    w.RichOutput->setFocus();
    QCOMPARE(w.activedocument, int{OutputDocument});
    const std::string out = f.file("out.rtf");
    dialogs.answer = FileDialogs::Choice{out, 0};
    w.files->SavesourceasClick();  // the toolbar's save button acts on the current document
    QCOMPARE(dialogs.title, QStringLiteral("Save Output as . . ."));
    QVERIFY(dialogs.preset.isEmpty());
    QCOMPARE(readback(out).text(), std::string("The dog"));

    w.InputMemo->setFocus();
    w.files->SaveoutputasClick();  // the menu's Save output as: always the output
    QCOMPARE(dialogs.title, QStringLiteral("Save Output as . . ."));
}

// A word processor's letter opened in the window and saved again keeps its text and formatting.
void FilesTest::rtfroundtrip() {
    test::WindowFixture f;
    TTranslate& w = f.open();
    FakeDialogs dialogs;
    w.files->setdialogs(dialogs);
    for (const char* name : {"word-letter.rtf", "libreoffice-letter.rtf", "wordpad-letter.rtf"}) {
        QTest::qWait(0);
        const std::string path = f.file(name);
        test::writebytes(path, fixture(name));
        dialogs.answer = FileDialogs::Choice{path, 0};
        w.files->Openfile1Click();
        QVERIFY(f.messages.shown.empty());
        const std::string saved = f.file(std::string("saved-") + name);
        dialogs.answer = FileDialogs::Choice{saved, 0};
        w.files->SavesourceasClick();
        MemoryDocument original, back = readback(saved);
        QVERIFY(readrtf(fixture(name), original));
        QCOMPARE(back.text(), original.text());
        QCOMPARE(back.paragraphs().size(), original.paragraphs().size());
        for (std::size_t p = 0; p < original.paragraphs().size(); ++p)
            QVERIFY2(back.paragraphs()[p] == original.paragraphs()[p], name);
        for (int at = 0; at < original.length(); ++at) {
            CharAttributes a = original.attributesat(at), b = back.attributesat(at);
            if (original.text()[static_cast<std::size_t>(at)] == '\n') continue;
            QCOMPARE(b.style, a.style);
            QCOMPARE(b.colour, a.colour);
            QCOMPARE(b.size, a.size);
            QCOMPARE(b.halfpoint, a.halfpoint);
            QCOMPARE(b.name, a.name);
        }
    }
}

void FilesTest::drop() {
    test::WindowFixture f;
    TTranslate& w = f.open();
    const std::string path = f.file("dropped.rtf");
    test::writebytes(path, "{\\rtf1 Der {\\i Hund}}");
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.RichOutput->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.RichOutput->viewport(), &drop);
    QCOMPARE(w.InputMemo->toPlainText(), QStringLiteral("Der Hund"));
    QCOMPARE(w.lastsourcefile, path);
    QVERIFY(w.RichOutput->toPlainText().isEmpty());
}

void FilesTest::find() {
    struct Case {
        const char* text;
        const char* what;
        int from;
        bool matchcase, wholeword;
        int at;
    };
    const Case cases[] = {
        {"Der Hund ist im Haus", "hund", 0, false, false, 4},
        {"Der Hund ist im Haus", "hund", 0, true, false, -1},
        {"Der Hund ist im Haus", "Hund", 5, false, false, -1},  // no wrap-around
        {"Hunde und Hund", "Hund", 0, false, true, 10},
        {"Grüße GRÜSSE grüße", "GRÜßE", 1, false, false, 13},
        {"ÄRGER ärger", "ärger", 0, false, true, 0},
        {"a", "", 0, false, false, -1},
    };
    for (const auto& c : cases)
        QVERIFY2(searchtext(test::cp(c.text), test::cp(c.what), c.from, c.matchcase, c.wholeword) ==
                     c.at,
                 c.text);
}

// Ctrl+F opens the dialog at the top-right corner of the current document; the search runs from
// the end of the selection, F3 repeats it, and after the last match F3 finds nothing until the
// dialog searches again.
void FilesTest::findkeysanddialog() {
    test::WindowFixture f;
    TTranslate& w = f.open();
    w.InputMemo->setPlainText(QStringLiteral("Hund und Katze, der Hund ist im Haus."));
    w.InputMemo->setFocus();
    w.sourcedocument().setselection(10, 0);  // the caret mid-text, nothing selected
    QTest::keyClick(w.InputMemo, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(w.FindDialog1->isVisible());
    const QPoint corner = w.InputMemo->mapToGlobal(QPoint(w.InputMemo->width(), 0));
    QCOMPARE(w.FindDialog1->pos(), corner);

    w.FindDialog1->FindText->setText(QStringLiteral("hund"));
    QTest::mouseClick(w.FindDialog1->FindNext, Qt::LeftButton);
    QVERIFY(!w.FindDialog1->isVisible());        // closes itself on find
    QCOMPARE(w.sourcedocument().selstart(), 0);  // from the start, not from the caret
    QCOMPARE(w.sourcedocument().sellength(), 4);
    QCOMPARE(w.lastsearch, std::string("hund"));
    QTest::keyClick(w.InputMemo, Qt::Key_F3);
    QCOMPARE(w.sourcedocument().selstart(), 20);
    QTest::keyClick(w.InputMemo, Qt::Key_F3);
    QCOMPARE(w.sourcedocument().selstart(), 20);  // no more: selection stays, search forgotten
    QVERIFY(w.lastsearch.empty());
    w.sourcedocument().setselection(0, 0);
    QTest::keyClick(w.InputMemo, Qt::Key_F3);  // does nothing until the dialog searches again
    QCOMPARE(w.sourcedocument().selstart(), 0);
    QCOMPARE(w.sourcedocument().sellength(), 0);

    // The output window when it has the focus.
    w.RichOutput->setPlainText(QStringLiteral("the dog and the house"));
    w.RichOutput->setFocus();
    w.FindDialog1->FindText->setText(QStringLiteral("house"));
    w.FindDialog1->MatchCase->setChecked(true);
    w.FindDialog1Find();
    QCOMPARE(w.outputdocument().selstart(), 16);
    QCOMPARE(w.outputdocument().seltext(), std::string("house"));
}

// An RTF letter opened, translated with PreserveStyle and saved as RTF: each piece of the
// English keeps its source's font, size, style, colour and paragraph layout.
void FilesTest::translatepreservingstyle() {
    test::WindowFixture f;
    TTranslate& w = f.open();
    FakeDialogs dialogs;
    w.files->setdialogs(dialogs);
    const std::string source = f.file("brief.rtf");
    test::writebytes(source,
                     "{\\rtf1{\\fonttbl{\\f0 DejaVu Sans;}{\\f1 DejaVu Serif;}}"
                     "{\\colortbl;\\red0\\green0\\blue160;}"
                     "\\pard\\qc\\f1\\fs32\\b\\cf1 Guten Tag.\\par"
                     "\\pard\\li720\\plain\\f0\\fs24 Der Hund ist {\\i im Haus}.\\par}");
    dialogs.answer = FileDialogs::Choice{source, 0};
    w.files->Openfile1Click();
    settings.PreserveStyle = true;
    w.TranslateButtonClick();
    QCOMPARE(w.RichOutput->toPlainText(),
             QStringLiteral("Good day.\nThe dog is in the house (building, home)."));
    const std::string saved = f.file("english.rtf");
    dialogs.answer = FileDialogs::Choice{saved, 0};
    w.files->SaveoutputasClick();
    const MemoryDocument english = readback(saved);
    QCOMPARE(english.paragraphs()[0].alignment, Alignment::Centre);
    QCOMPARE(english.paragraphs()[1].leftindent, 720);
    const CharAttributes good = english.attributesat(0);
    QCOMPARE(good.name, std::string("DejaVu Serif"));
    QCOMPARE(good.size, 16);
    QCOMPARE(good.style, std::uint8_t{StyleBold});
    QCOMPARE(good.colour, Colour{0xA00000});
    const std::string text = english.text();
    const CharAttributes dog = english.attributesat(static_cast<int>(text.find("dog")));
    QCOMPARE(dog.name, std::string("DejaVu Sans"));
    QCOMPARE(dog.size, 12);
    QCOMPARE(dog.style, std::uint8_t{0});
    QCOMPARE(english.attributesat(static_cast<int>(text.find("house"))).style,
             std::uint8_t{StyleItalic});
}

// With the style kept, each output paragraph sits where its source paragraph does: in a list or
// not, at the same indent, however often the text is translated again (a paragraph once in a list
// kept the list's indent as a level of its own, one more at every translation).
void FilesTest::keptstyledoesnotdrift() {
    test::WindowFixture f;
    settings.Autotranslate = false;
    TTranslate& w = f.open();
    FakeDialogs dialogs;
    w.files->setdialogs(dialogs);
    const std::string source = f.file("letter.rtf");
    test::writebytes(source, fixture("libreoffice-letter.rtf"));
    dialogs.answer = FileDialogs::Choice{source, 0};
    w.files->Openfile1Click();
    // A bullet set in the window on the first paragraph, besides the letter's own list.
    QtRichDocument& in = w.sourcedocument();
    in.setselection(0, 0);
    ParaAttributes bullet = in.paraattributes();
    bullet.numbering = Numbering::Bullet;
    in.setparaattributes(bullet);
    settings.PreserveStyle = true;

    // Where the first line of each paragraph starts, and whether it has a bullet.
    const auto placement = [](const QTextDocument* doc) {
        std::vector<std::pair<int, bool>> lines;
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            doc->documentLayout()->blockBoundingRect(b);
            lines.emplace_back(qRound(b.layout()->lineAt(0).x()), b.textList() != nullptr);
        }
        return lines;
    };
    const auto expected = placement(w.InputMemo->document());
    QCOMPARE(expected.size(), std::size_t{5});
    QCOMPARE(expected[0].second, true);
    QCOMPARE(expected[4].second, false);  // "Euer Festkomitee", after the list
    QString first;
    for (int run = 0; run < 3; ++run) {
        w.TranslateButtonClick();
        QCOMPARE(placement(w.RichOutput->document()), expected);
        const QString html = w.RichOutput->document()->toHtml();
        if (run == 0) first = html;
        QCOMPARE(html, first);
    }
}

QTEST_MAIN(FilesTest)
#include "files_test.moc"
