// The Qt seams: text and positions at the Qt boundary, the rich-text document over QTextEdit,
// the settings store over QSettings, the message texts.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTimer>
#include <QtTest>

#include "platform/qt/qtext.h"
#include "platform/qt/qtmessages.h"
#include "platform/qt/qtrichdocument.h"
#include "platform/qt/qtsettingsstore.h"
#include "platform/qt/richedit.h"
#include "testsupport.h"

using namespace quendrel;
using quendrel::test::cp;

// Clipboard data whose owner serves it once and then goes away, as `xclip -loops 1` does: a later
// read finds nothing.
class ServedOnce final : public QMimeData {
  public:
    ServedOnce(QString format, QString payload)
        : format_(std::move(format)), payload_(std::move(payload)) {}
    QStringList formats() const override { return {format_}; }
    bool hasFormat(const QString& format) const override { return format == format_; }
    mutable int readsafter = 0;  ///< reads after the data were served

  protected:
    // The first read in the served format returns the payload and marks it served. Every later
    // read returns an empty value and is counted in readsafter. A read in another format before
    // that returns empty without being counted.
    QVariant retrieveData(const QString& format, QMetaType) const override {
        if (served_ || format != format_) {
            if (served_) ++readsafter;
            return {};
        }
        served_ = true;
        return payload_;
    }

  private:
    QString format_;
    QString payload_;
    // Mutable because retrieveData is const in QMimeData.
    mutable bool served_ = false;
};

// The paste and drop entry of the control, as the clipboard and a drop call it.
class PasteTarget final : public RichEdit {
  public:
    using RichEdit::insertFromMimeData;
};

// QtTest runs each slot as a test, and a slot ending in _data supplies the rows that the slot of
// the same name fetches with QFETCH.
class PlatformTest : public QObject {
    Q_OBJECT
  private slots:
    void textroundtrip_data();
    void textroundtrip();
    void positionmap();
    void lines_data();
    void lines();
    void appendinglinesleavesthecaret();
    void insertkeepsattributes();
    void selectionpositionswithforeigncharacters();
    void updateblock();
    void runpieces();
    void limit();
    void pastebeyondlimit();
    void pastefromanownerthatservesonce_data();
    void pastefromanownerthatservesonce();
    void paragraphattributes();
    void defaultattributes();
    void formattingrect();
    void largedocuments_data();
    void largedocuments();
    void plaintextfiles();
    void settingskinds();
    void settingsmissingkey();
    void messagebreaks();
};

void PlatformTest::textroundtrip_data() {
    QTest::addColumn<QString>("qt");
    QTest::addColumn<QByteArray>("core");
    QTest::newRow("ascii") << QStringLiteral("Haus") << QByteArray("Haus");
    QTest::newRow("umlauts") << QStringLiteral("Tür ß Ä") << QByteArray("T\xfcr \xdf \xc4");
    QTest::newRow("cp1252 high") << QStringLiteral("€ „x“ –") << QByteArray("\x80 \x84x\x93 \x96");
    // ł is code point 322, so it becomes 0x81, the digits 322, 0x81; ó is in CP1252 and stays the
    // single byte 0xF3.
    QTest::newRow("outside cp1252") << QStringLiteral("łódź")
                                    << QByteArray(
                                           "\x81"
                                           "322\x81\xf3"
                                           "d\x81"
                                           "378\x81");
    // The emoji is code point 128512, beyond one UTF-16 unit, and is escaped by that number just
    // like a character of the basic plane.
    QTest::newRow("astral") << QString::fromUtf8("a\xf0\x9f\x98\x80")
                            << QByteArray(
                                   "a\x81"
                                   "128512\x81");
    // A paragraph separator becomes a line feed in the core text, so this row does not convert
    // back to the same QString.
    QTest::newRow("paragraph separator")
        << QString(QStringLiteral("a") + QChar(QChar::ParagraphSeparator) + "b")
        << QByteArray("a\nb");
}

void PlatformTest::textroundtrip() {
    QFETCH(QString, qt);
    QFETCH(QByteArray, core);
    const std::string converted = fromqstring(qt);
    QCOMPARE(QByteArray::fromStdString(converted), core);
    QString back = qt;
    // The conversion back is expected to give the line feed, not the separator, hence the expected
    // text is adjusted first.
    back.replace(QChar::ParagraphSeparator, u'\n');
    QCOMPARE(toqstring(converted), back);
}

void PlatformTest::positionmap() {
    // a ł b 😀 c: Qt positions 0 1 2 3(+4) 5; core: a=0, ł=1..5, b=6, 😀=7..14, c=15
    const QString text = QString::fromUtf8(
        "a\xc5\x82"
        "b\xf0\x9f\x98\x80"
        "c");
    const PositionMap map(text);
    QVERIFY(!map.identity());
    // Qt counts UTF-16 units, so the emoji covers 3 and 4 and c is 5. The last pair is one past
    // the end: 6 in Qt, 16 in core.
    const int qt[] = {0, 1, 2, 3, 5, 6};
    const int core[] = {0, 1, 6, 7, 15, 16};
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(map.tocore(qt[i]), core[i]);
        QCOMPARE(map.toqt(core[i]), qt[i]);
    }
    // Every character here is one UTF-16 unit and one CP1252 byte, so positions map one to one.
    QVERIFY(PositionMap(QStringLiteral("Tür € ok")).identity());
}

void PlatformTest::lines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("second");
    // For rows with fewer than two lines, line(1) is expected to give an empty string rather than
    // fail.
    QTest::newRow("empty") << QString() << 0 << QString();
    QTest::newRow("one") << QStringLiteral("eins") << 1 << QString();
    QTest::newRow("three") << QStringLiteral("a\nbb\nc") << 3 << QStringLiteral("bb");
    // A trailing break counts as the start of a second, empty line.
    QTest::newRow("trailing break") << QStringLiteral("a\n") << 2 << QString();
}

void PlatformTest::lines() {
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(QString, second);
    RichEdit edit;
    QtRichDocument doc(&edit);
    doc.settext(fromqstring(text));
    QCOMPARE(doc.linecount(), count);
    QCOMPARE(toqstring(doc.line(1)), second);
    // The rows are ASCII, so the core length equals the Qt length.
    QCOMPARE(doc.length(), static_cast<int>(text.size()));
    doc.appendline("neu");
    // Appending to an empty document gives one line, not an empty line plus the new one.
    QCOMPARE(doc.linecount(), count == 0 ? 1 : count + 1);
    QCOMPARE(doc.line(doc.linecount() - 1), std::string("neu"));
    doc.setline(0, "erste");
    QCOMPARE(doc.line(0), std::string("erste"));
    if (count > 0) QCOMPARE(doc.line(doc.linecount() - 1), std::string("neu"));
}

void PlatformTest::appendinglinesleavesthecaret() {
    // A listing is built by clearing the lines and appending: it must open at its first line.
    RichEdit edit;
    // A shown, sized control with 60 lines is taller than its view, so the scroll bar has a range
    // and a value of 0 means the top.
    edit.resize(300, 120);
    edit.show();
    QtRichDocument doc(&edit);
    doc.settext("old text");
    doc.beginupdate();
    doc.clearlines();
    for (int i = 0; i < 60; ++i) doc.appendline("Zeile " + std::to_string(i) + " : line");
    doc.endupdate();
    QCoreApplication::processEvents();
    QCOMPARE(doc.selstart(), 0);
    QCOMPARE(doc.sellength(), 0);
    QCOMPARE(edit.verticalScrollBar()->value(), 0);
    QVERIFY(edit.verticalScrollBar()->maximum() > 0);

    // Outside an update too, and a selection keeps both ends.
    doc.setselection(2, 3);
    doc.appendline("more");
    QCOMPARE(doc.selstart(), 2);
    QCOMPARE(doc.sellength(), 3);
}

void PlatformTest::insertkeepsattributes() {
    RichEdit edit;
    QtRichDocument doc(&edit);
    CharAttributes normal{0, "DejaVu Sans", 11, 0, TextRole::Normal};
    // Inserted text takes the current selection attributes; each setsel call changes only what the
    // next insert gets.
    doc.setselattributes(normal);
    doc.insert("The ");
    doc.setselcolour(255);  // red
    doc.insert("Haus");
    doc.setselstyle(StyleBold);
    doc.setselcolour(0xC0C0C0);
    doc.insert(" [x]");
    QCOMPARE(doc.text(), std::string("The Haus [x]"));
    // The caret ends after the last inserted piece with no selection.
    QCOMPARE(doc.selstart(), 12);
    QCOMPARE(doc.sellength(), 0);

    doc.setselection(4, 4);
    QCOMPARE(doc.seltext(), std::string("Haus"));
    CharAttributes a = doc.selattributes();
    QCOMPARE(a.colour, Colour{255});
    // Bold was set only after "Haus" was inserted, so "Haus" keeps style 0.
    QCOMPARE(a.style, std::uint8_t{0});
    QCOMPARE(a.size, 11);
    // Position 9 skips the space at 8 and selects "[x]", inserted bold and grey.
    doc.setselection(9, 3);
    a = doc.selattributes();
    QCOMPARE(a.colour, Colour{0xC0C0C0});
    QCOMPARE(a.style, std::uint8_t{StyleBold});
    doc.setselection(0, 3);
    QCOMPARE(doc.selattributes().colour, Colour{0});
}

void PlatformTest::selectionpositionswithforeigncharacters() {
    RichEdit edit;
    QtRichDocument doc(&edit);
    const std::string text =
        "Z\x81"
        "322\x81oty Haus";  // Złoty Haus
    doc.settext(text);
    QCOMPARE(doc.text(), text);
    QCOMPARE(doc.length(), static_cast<int>(text.size()));
    // The escape makes the core offset 10 (Z, five escape bytes, "oty "), while Qt counts the same
    // spot as 6.
    const int haus = static_cast<int>(text.find("Haus"));
    doc.setselection(haus, 4);
    QCOMPARE(doc.seltext(), std::string("Haus"));
    QCOMPARE(doc.selstart(), haus);
    QCOMPARE(edit.textCursor().selectionStart(), 6);  // Qt counts the ł as one
    // The insert replaces the selected "Haus", showing the selection was placed by core offsets.
    doc.insert("Tier");
    QCOMPARE(doc.text(),
             "Z\x81"
             "322\x81oty Tier");
}

void PlatformTest::updateblock() {
    RichEdit edit;
    QtRichDocument doc(&edit);
    doc.settext("alt");
    // Undo is on before the update so the check after it shows it is switched back on.
    QVERIFY(edit.document()->isUndoRedoEnabled());
    doc.beginupdate();
    doc.beginupdate();  // nested
    doc.clear();
    for (int i = 0; i < 100; ++i) doc.insert("wort ");
    QVERIFY(!edit.viewport()->updatesEnabled());
    doc.endupdate();
    // After one endupdate of two nested begins the update is still open; only the matching last
    // end closes it.
    QVERIFY(doc.updating());
    doc.endupdate();
    QVERIFY(!doc.updating());
    QVERIFY(edit.viewport()->updatesEnabled());
    QVERIFY(edit.document()->isUndoRedoEnabled());
    // 100 inserts of five bytes each.
    QCOMPARE(doc.length(), 500);
    // The control has the run's selection: the caret after the last piece.
    QCOMPARE(edit.textCursor().position(), 500);
    // A run's output is not undone piece by piece.
    QVERIFY(!doc.canundo());
}

void PlatformTest::runpieces() {
    // Inside an update the pieces of a run may be held back, but every question sees them.
    RichEdit edit;
    QtRichDocument doc(&edit);
    doc.beginupdate();
    doc.setselattributes({0, "DejaVu Sans", 10, 0, TextRole::Normal});
    doc.insert("Haus");
    doc.insert(" ");
    // Pieces held back during the update already count towards the length and the caret.
    QCOMPARE(doc.length(), 5);
    QCOMPARE(doc.selstart(), 5);
    doc.setselcolour(0x008000);
    QCOMPARE(doc.selattributes().colour, Colour{0x008000});
    // Changing the colour keeps the size set earlier for the run.
    QCOMPARE(doc.selattributes().size, 10);
    doc.insert("(home)");
    QCOMPARE(doc.text(), std::string("Haus (home)"));
    doc.setselstyle(StyleBold);
    doc.insert("!");
    doc.endupdate();
    QCOMPARE(doc.text(), std::string("Haus (home)!"));
    const auto at = [&](int position) {
        doc.setselection(position, 1);
        return doc.selattributes();
    };
    // "Haus " at 0 to 4 is black, "(home)" at 5 to 10 is green, and "!" at 11 is bold and still
    // green.
    QCOMPARE(at(0).colour, Colour{0});
    QCOMPARE(at(4).colour, Colour{0});
    QCOMPARE(at(5).colour, Colour{0x008000});
    QCOMPARE(at(10).style, std::uint8_t{0});
    QCOMPARE(at(11).style, std::uint8_t{StyleBold});
    QCOMPARE(at(11).colour, Colour{0x008000});
}

void PlatformTest::limit() {
    RichEdit edit;
    edit.setmaxlength(10);
    QtRichDocument doc(&edit);
    // Text set beyond the limit is cut to the first 10 characters.
    doc.settext("0123456789ABC");
    QCOMPARE(doc.text(), std::string("0123456789"));
    doc.setselection(2, 3);
    // Replacing 3 of 10 characters frees room for 3, so only "xyz" of the six goes in.
    doc.insert("xyzuvw");  // 3 replaced, room for 3
    QCOMPARE(doc.text(), std::string("01xyz56789"));
    // At the limit, an appended line adds nothing, not even its break.
    doc.appendline("more");
    QCOMPARE(doc.length(), 10);
}

void PlatformTest::pastebeyondlimit() {
    RichEdit edit;
    edit.setmaxlength(8);
    QtRichDocument doc(&edit);
    doc.settext("Haus");
    doc.setselection(4, 0);
    QApplication::clipboard()->setText(QStringLiteral(" und Hof und Garten"));
    doc.paste();
    // Four characters of room after "Haus" keep " und" from the pasted text.
    QCOMPARE(doc.text(), std::string("Haus und"));
}

void PlatformTest::pastefromanownerthatservesonce_data() {
    QTest::addColumn<bool>("rich");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("payload");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("pasted");
    const QString text = QStringLiteral("Das ist ein Haus.");
    // With the limit at 7, only "Das ist" fits; for HTML the tags do not count towards the limit,
    // only the shown text.
    QTest::newRow("plain text") << false << "text/plain" << text << 100 << text;
    QTest::newRow("beyond the limit")
        << false << "text/plain" << text << 7 << QStringLiteral("Das ist");
    QTest::newRow("html") << true << "text/html"
                          << "<p>Das <b>ist</b> ein Haus.</p>" << 100 << text;
    QTest::newRow("html beyond the limit")
        << true << "text/html"
        << "<b>Das</b> ist ein Haus." << 3 << QStringLiteral("Das");
}

void PlatformTest::pastefromanownerthatservesonce() {
    QFETCH(bool, rich);
    QFETCH(QString, format);
    QFETCH(QString, payload);
    QFETCH(int, limit);
    QFETCH(QString, pasted);
    PasteTarget edit;
    edit.setAcceptRichText(rich);
    edit.setmaxlength(limit);
    ServedOnce data(format, payload);
    // Called directly, as the clipboard or a drop would call it; readsafter 0 shows the control
    // asked for the data only once.
    edit.insertFromMimeData(&data);
    QCOMPARE(edit.toPlainText(), pasted);
    QCOMPARE(data.readsafter, 0);
}

void PlatformTest::paragraphattributes() {
    RichEdit edit;
    QtRichDocument doc(&edit);
    doc.settext("eins\nzwei\ndrei");
    // Offset 5 lies in the paragraph "zwei"; only that paragraph receives the attributes.
    doc.setselection(5, 0);
    ParaAttributes p;
    p.alignment = Alignment::Centre;
    p.numbering = Numbering::Bullet;
    p.leftindent = 12;
    doc.setparaattributes(p);
    QCOMPARE(doc.paraattributes().alignment, Alignment::Centre);
    QCOMPARE(doc.paraattributes().numbering, Numbering::Bullet);
    QCOMPARE(doc.paraattributes().leftindent, 12);
    doc.setselection(0, 0);
    // The first paragraph kept the defaults.
    QCOMPARE(doc.paraattributes().alignment, Alignment::Left);
    QCOMPARE(doc.paraattributes().numbering, Numbering::None);
    doc.setselection(5, 0);
    p.numbering = Numbering::None;
    doc.setparaattributes(p);
    QCOMPARE(doc.paraattributes().numbering, Numbering::None);
    // Numbering is a paragraph property, so switching it on and off leaves the text itself
    // unchanged.
    QCOMPARE(doc.text(), std::string("eins\nzwei\ndrei"));
}

void PlatformTest::defaultattributes() {
    RichEdit edit;
    QtRichDocument doc(&edit);
    const CharAttributes font{0x0000FF, "DejaVu Serif", 14, StyleItalic, TextRole::Normal};
    doc.setdefaultattributes(font);
    const CharAttributes back = doc.defaultattributes();
    QCOMPARE(back.name, font.name);
    QCOMPARE(back.size, 14);
    QCOMPARE(back.style, std::uint8_t{StyleItalic});
    QCOMPARE(back.colour, Colour{0x0000FF});
    // Text without attributes of its own shows in the control's font.
    doc.settext("Haus");
    doc.setselection(0, 4);
    // Text with no attributes of its own reports the control's default size and colour.
    QCOMPARE(doc.selattributes().size, 14);
    QCOMPARE(doc.selattributes().colour, Colour{0x0000FF});
}

void PlatformTest::formattingrect() {
    RichEdit edit;
    edit.resize(300, 200);
    QtRichDocument doc(&edit);
    doc.settext("Haus");
    const QWidget* view = edit.viewport();
    // The expected margins match reading the four values as edges: left at 6 and right at view
    // width − 6, giving 6 on each side and 0 at the top.
    doc.setformattingrect({6, 0, view->width() - 6, view->height()});
    const QTextFrameFormat f = edit.document()->rootFrame()->frameFormat();
    QCOMPARE(f.leftMargin(), 6.0);
    QCOMPARE(f.rightMargin(), 6.0);
    QCOMPARE(f.topMargin(), 0.0);
    // Margins are the control's, not an edit of the text: nothing to undo.
    QVERIFY(!doc.canundo());
    // A document that starts anew keeps them.
    doc.clear();
    QCOMPARE(edit.document()->rootFrame()->frameFormat().leftMargin(), 6.0);
    doc.settext("Tag");
    QCOMPARE(edit.document()->rootFrame()->frameFormat().leftMargin(), 6.0);
    QVERIFY(!doc.canundo());
}

// Documents that Qt's layout once could not finish: taller than 8.4 million pixels (it placed the
// same line on the next page for ever), and one paragraph of very many format changes (read once
// per change). Each loads, the window answers while the rest is laid out, the whole document can
// be laid out, and the text and its formats are all there.
void PlatformTest::largedocuments_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<int>("characters");
    QTest::addColumn<double>("height");  // at least, in pixels
    QTest::addColumn<bool>("bold");      // the fourth to eleventh characters from the end
    const QByteArray head = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 ";
    QByteArray tall = head;
    // Each paragraph is "Hallo" and a break, six characters; the last break ends the text, hence
    // 6000 × 6 − 1 = 35999.
    for (int i = 0; i < 6000; ++i) tall += "\\pard\\fs3000 Hallo\\par\n";
    // The last paragraph mark ends the text: no empty paragraph after it.
    QTest::newRow("6,000 paragraphs at 1500 points")
        << tall + "}" << 6000 * 6 - 1 << 8.4e6 << false;
    QByteArray runs = head + "\\pard\\fs20 ";
    // Each repetition contributes a bold "fett" and a plain " mager ", two runs and 11 characters,
    // so 40000 repetitions give 440000 characters.
    for (int i = 0; i < 40000; ++i) runs += "{\\b fett} mager ";
    QTest::newRow("one paragraph of 80,000 runs") << runs + "}" << 40000 * 11 << 100.0 << true;
}

void PlatformTest::largedocuments() {
    QFETCH(QByteArray, rtf);
    QFETCH(int, characters);
    QFETCH(double, height);
    QFETCH(bool, bold);
    RichEdit edit;
    edit.resize(500, 300);
    edit.show();
    QtRichDocument doc(&edit);
    QVERIFY(doc.loadbytes(std::string_view(rtf.constData(), rtf.size()), FileFormat::RichText));
    bool answered = false;
    // A zero-delay timer fires only once the event loop runs again, so QTRY_VERIFY passes only if
    // loading handed control back while layout went on.
    QTimer::singleShot(0, &edit, [&] { answered = true; });
    QTRY_VERIFY(answered);
    QVERIFY(edit.document()->documentLayout()->documentSize().height() >= height);
    QCOMPARE(doc.length(), characters);
    // Scrolling to the end and repainting makes the layout reach the last page.
    edit.verticalScrollBar()->setValue(edit.verticalScrollBar()->maximum());
    edit.viewport()->repaint();
    // In the runs document the last 11 characters are "fett mager ", so the first selection is the
    // bold "fett" and the second is " mag"; in the tall one both are plain.
    doc.setselection(characters - 11, 4);
    QCOMPARE(doc.selattributes().style, std::uint8_t{bold ? StyleBold : 0});
    doc.setselection(characters - 7, 4);
    QCOMPARE(doc.selattributes().style, std::uint8_t{0});
}

void PlatformTest::plaintextfiles() {
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("text.txt")).toStdString();
    RichEdit edit;
    QtRichDocument doc(&edit);
    // cp() gives the core form of the text, in which ü is a CP1252 byte.
    doc.settext(cp("Tür\nzwei"));
    QVERIFY(doc.savetofile(path, FileFormat::PlainText));
    QFile file(QString::fromStdString(path));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("Tür\r\nzwei"));  // UTF-8
    file.close();
    doc.clear();
    QVERIFY(doc.loadfromfile(path, FileFormat::PlainText));
    QCOMPARE(doc.text(), cp("Tür\nzwei"));
    // Windows-1252 on request, read back as such.
    QCOMPARE(doc.savetext(path, TextEncoding::Cp1252), std::optional<std::size_t>(0));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("T\xfcr\r\nzwei"));
    doc.clear();
    QVERIFY(doc.loadfromfile(path, FileFormat::PlainText));
    QCOMPARE(doc.text(), cp("Tür\nzwei"));
    // Loading a missing file reports failure.
    QVERIFY(!doc.loadfromfile(path + ".missing", FileFormat::PlainText));
}

void PlatformTest::settingskinds() {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Quendrel.conf"));
    {
        QtSettingsStore store(ini);
        // Opening with true creates the key so that the writes have a place to go.
        QVERIFY(store.openkey(true));
        QVERIFY(store.writestring("Autotranslate", "1"));
        QVERIFY(store.writestring("left", "-12"));
        QVERIFY(store.writebinary("fontinfo", std::vector<unsigned char>(268, 7)));
        store.closekey();
    }
    {
        // What another program may have left there.
        QSettings other(ini, QSettings::IniFormat);
        other.setValue(QStringLiteral("Toolbar"),
                       QStringList{QStringLiteral("a"), QStringLiteral("b")});
        other.setValue(QStringLiteral("name"), QStringLiteral("Tür"));
    }
    QtSettingsStore store(ini);
    QVERIFY(store.openkey(false));
    StoredValue v = store.readvalue("Autotranslate");
    QCOMPARE(v.kind, ValueKind::String);
    QCOMPARE(v.text, std::string("1"));
    QCOMPARE(store.readvalue("left").text, std::string("-12"));
    v = store.readvalue("fontinfo");
    QCOMPARE(v.kind, ValueKind::Binary);
    QCOMPARE(v.bytes, std::vector<unsigned char>(268, 7));
    // A list written by QSettings itself is read back as neither string nor binary.
    QCOMPARE(store.readvalue("Toolbar").kind, ValueKind::Other);
    QCOMPARE(store.readvalue("missing").kind, ValueKind::Missing);
    // A string written through QSettings comes back in the core CP1252 form.
    QCOMPARE(store.readvalue("name").text, cp("Tür"));
    store.closekey();
}

void PlatformTest::settingsmissingkey() {
    QTemporaryDir dir;
    QtSettingsStore store(dir.filePath(QStringLiteral("none.conf")));
    // Without the file, opening for reading fails, and a read then reports Missing rather than
    // failing.
    QVERIFY(!store.openkey(false));
    QCOMPARE(store.readvalue("left").kind, ValueKind::Missing);
    QVERIFY(store.openkey(true));
    QVERIFY(store.writestring("top", "5"));
    store.closekey();
    // The file written under the created key can now be opened for reading.
    QVERIFY(store.openkey(false));
    QCOMPARE(store.readvalue("top").text, std::string("5"));
    store.closekey();
}

void PlatformTest::messagebreaks() {
    // A lone carriage return becomes a line feed for the message box.
    QCOMPARE(
        QtMessages::boxtext(
            "Problem writing words to file (Disk space?).\rRestored previous new words database."),
        QStringLiteral(
            "Problem writing words to file (Disk space?).\nRestored previous new words database."));
    // A CR LF pair becomes one line feed, and the CP1252 text comes back as a QString.
    QCOMPARE(QtMessages::boxtext(cp("Tür\r\nzu")), QStringLiteral("Tür\nzu"));
}

QTEST_MAIN(PlatformTest)
#include "platform_test.moc"
