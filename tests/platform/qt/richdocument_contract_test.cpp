// The contract of RichDocument: the same script of operations on the in-memory document (what
// quendrel-cli and the tests use) and on the Qt document (the window) must leave the same text,
// runs of attributes, paragraphs and selection, so that the command line and the window give the
// same output.
#include <QApplication>
#include <QtTest>

#include <functional>
#include <string>

#include "document/memorydocument.h"
#include "platform/cp1252.h"
#include "platform/qt/qtrichdocument.h"
#include "platform/qt/richedit.h"

using namespace quendrel;

using Script = std::function<void(RichDocument&)>;
// Registering the callable type lets a QTest data column carry a script, so each row's lambda can
// run unchanged against both documents.
Q_DECLARE_METATYPE(Script)

namespace {

// Only the fields the rows vary are set here. Every other CharAttributes field, such as halfpoint,
// keeps its default, and describe still prints it.
CharAttributes attributes(Colour colour, std::uint8_t style = 0, int size = 10,
                          std::string name = "Arial") {
    CharAttributes a;
    a.colour = colour;
    a.style = style;
    a.size = size;
    a.name = std::move(name);
    return a;
}

// Both documents start from the font the window gives its controls.
const CharAttributes base = attributes(0, 0, 10, "Arial");

// The role is left out: it is for the command-line formats only, and the window goes by colour.
QString describe(const CharAttributes& a) {
    // The colour is padded to six hex digits, so 0xFF reads 0000ff. Two documents that differ only
    // in colour therefore give different lines. A set halfpoint adds a plus after the size.
    return QStringLiteral("%1 %2pt%3 style %4 colour %5")
        .arg(QString::fromStdString(a.name))
        .arg(a.size)
        .arg(a.halfpoint ? "+" : "")
        .arg(a.style)
        .arg(a.colour, 6, 16, QLatin1Char('0'));
}

// Alignment and numbering are printed as their integer values, so a mismatch shows as two
// differing numbers.
QString describe(const ParaAttributes& p) {
    return QStringLiteral("alignment %1 numbering %2 indents %3/%4/%5")
        .arg(static_cast<int>(p.alignment))
        .arg(static_cast<int>(p.numbering))
        .arg(p.firstindent)
        .arg(p.leftindent)
        .arg(p.rightindent);
}

// Text is converted from CP1252 to UTF-8, and line breaks are written as backslash-n, so each fact
// stays on one line of the joined report.
QString shown(std::string_view text) {
    return QString::fromStdString(cp1252toutf8(text)).replace(u'\n', QStringLiteral("\\n"));
}

// Everything the interface lets a caller see, one line per fact, so that a difference shows where
// it is. Reading the runs moves the selection, so the selection is read first.
QString observe(RichDocument& doc) {
    QStringList facts;
    const int selstart = doc.selstart();
    const int sellength = doc.sellength();
    facts << QStringLiteral("text \"%1\" length %2").arg(shown(doc.text())).arg(doc.length());
    facts << QStringLiteral("selection %1+%2 \"%3\"")
                 .arg(selstart)
                 .arg(sellength)
                 .arg(shown(doc.seltext()));
    facts << QStringLiteral("at the selection: ") + describe(doc.selattributes());
    facts << QStringLiteral("paragraph at the selection: ") + describe(doc.paraattributes());
    // The line view is listed apart from the text, so a split that disagrees with the newlines in
    // text() shows up on its own.
    facts << QStringLiteral("%1 lines").arg(doc.linecount());
    for (int n = 0; n < doc.linecount(); ++n)
        facts << QStringLiteral("line %1 \"%2\"").arg(n).arg(shown(doc.line(n)));

    // The runs: each character's attributes (an escaped character is one), adjacent equal ones
    // joined; and each paragraph's attributes.
    const std::string text = doc.text();
    QString run;
    int runstart = 0;
    // The walk goes by character, not by byte. An escape that starts with foreignmark counts as
    // one character spanning close - at + 1 bytes; an escape opening at 3 and closing at 9 spans
    // 7. If readescape finds none, the mark is a single byte.
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 1;
        if (text[at] == foreignmark)
            if (const auto escape = readescape(text, at)) length = escape->close - at + 1;
        // Exactly one character is selected, so selattributes reports that character alone and not
        // a mix over a range.
        doc.setselection(static_cast<int>(at), static_cast<int>(length));
        const QString here = describe(doc.selattributes());
        // A run line is written only when the description changes, so "run from 0" followed by
        // "run from 5" means characters 0 to 4 share attributes. On empty text the loop never runs
        // and no run line appears.
        if (here != run) {
            if (!run.isEmpty()) facts << QStringLiteral("run from %1: %2").arg(runstart).arg(run);
            run = here;
            runstart = static_cast<int>(at);
        }
        at += length;
    }
    if (!run.isEmpty()) facts << QStringLiteral("run from %1: %2").arg(runstart).arg(run);
    int paragraphstart = 0;
    // The loop runs at least once, so even an empty document reports paragraph 0. Each further
    // paragraph starts one past a '\n', and the caret is collapsed there to read its attributes.
    for (int n = 0;; ++n) {
        doc.setselection(paragraphstart, 0);
        facts << QStringLiteral("paragraph %1: ").arg(n) + describe(doc.paraattributes());
        const std::size_t next = text.find('\n', static_cast<std::size_t>(paragraphstart));
        if (next == std::string::npos) break;
        paragraphstart = static_cast<int>(next) + 1;
    }
    // Putting the saved selection back means observe leaves the document as the script left it.
    doc.setselection(selstart, sellength);
    // One fact per line lets QCOMPARE point at the first line that differs.
    return facts.join(u'\n');
}

}  // namespace

class RichDocumentContractTest : public QObject {
    Q_OBJECT
  private slots:
    void samebehaviour_data();
    void samebehaviour();
};

// Each row is one script. samebehaviour applies it to both implementations and compares what
// observe reports.
void RichDocumentContractTest::samebehaviour_data() {
    QTest::addColumn<Script>("script");
    // Both strings are in the escaped form the documents store. Every position and length in the
    // rows below counts bytes of that form.
    const std::string zloty =
        "Z\x81"
        "322\x81oty";  // Złoty, its ł outside CP1252
    const std::string smiley =
        "\x81"
        "128512\x81";  // U+1F600, a surrogate pair in Qt

    QTest::newRow("set text, select") << Script([](RichDocument& d) {
        d.settext("Haus und Hof\nzweite Zeile");
        // Positions 5 to 7 of "Haus und Hof" are "und".
        d.setselection(5, 3);
    });
    QTest::newRow("set text, select across the line break") << Script([](RichDocument& d) {
        d.settext("eins\nzwei\ndrei");
        // Positions 2 to 7 are "ns\nzwe", so the selection spans the first break.
        d.setselection(2, 6);
    });
    QTest::newRow("insert in the insertion attributes") << Script([](RichDocument& d) {
        // Every change here is made with an empty selection, so it acts on what the next insert
        // takes. The three inserts should leave three runs.
        d.setselattributes(attributes(0x0000FF));
        d.insert("Haus");
        d.setselcolour(0xFF0000);
        d.insert(" Tor");
        d.setselstyle(StyleBold);
        d.insert("!");
    });
    QTest::newRow("attributes of a selection") << Script([](RichDocument& d) {
        d.settext("one two three");
        // The selections are "two" at 4+3, "three" at 8+5 and "on" at 0+2. The final caret at 3
        // sits between differently formatted text.
        d.setselection(4, 3);
        d.setselcolour(0x008000);
        d.setselstyle(StyleItalic | StyleUnderline);
        d.setselection(8, 5);
        d.setselsize(14);
        d.setselname("Courier New");
        d.setselection(0, 2);
        d.setselattributes(attributes(0xC0C0C0, StyleStrikeOut, 12, "Times New Roman"));
        d.setselection(3, 0);
    });
    QTest::newRow("replace a selection") << Script([](RichDocument& d) {
        d.settext("Das ist ein Haus.");
        // "Haus" at 12+4 is coloured first. The replacement range 8+8, "ein Haus", begins on
        // uncoloured text, so the row compares which attributes the new words take.
        d.setselection(12, 4);
        d.setselcolour(0x0000FF);
        d.setselection(8, 8);
        d.insert("eine Tür");
    });
    QTest::newRow("inserts between begin and end update") << Script([](RichDocument& d) {
        d.settext("old text");
        d.beginupdate();
        d.clear();
        for (int i = 0; i < 20; ++i) {
            // Colour changes every third word and bold every fourth, so the boundaries do not line
            // up. Word 0 has both, word 3 colour only and word 4 bold only.
            d.setselcolour(i % 3 == 0 ? 0x0000FF : 0);
            d.setselstyle(i % 4 == 0 ? StyleBold : 0);
            d.insert("Wort" + std::to_string(i) + " ");
        }
        d.insert("\nEnde");
        d.endupdate();
    });
    QTest::newRow("questions during an update") << Script([](RichDocument& d) {
        d.beginupdate();
        d.beginupdate();  // nested
        d.insert("Haus");
        d.setselection(d.length() - 2, 2);  // ends a gathered run
        d.setselcolour(0x00FF00);
        // Collapsing at the end makes setselsize act on the insertion attributes, so only "
        // (home)" gets size 16.
        d.setselection(d.length(), 0);
        d.setselsize(16);
        d.insert(" (home)");
        d.endupdate();
        // The inner endupdate closes only one level, so this insert still falls inside the outer
        // update.
        d.insert(" x");
        d.endupdate();
    });
    QTest::newRow("appended lines") << Script([](RichDocument& d) {
        d.settext("old");
        d.clearlines();
        d.appendline("heading");
        d.appendline("");
        d.appendline("word : Wort");
        d.setline(1, "(none found)");
        // The text is now "heading\n(none found)\nword : Wort", so 3+4 selects "ding". The row
        // checks what appendline does to a selection.
        d.setselection(3, 4);
        d.appendline("more");
    });
    QTest::newRow("a line replaced under the selection") << Script([](RichDocument& d) {
        d.settext("a long first line\nzwei\ndrei");
        // The first line is 17 long, so 15+4 covers "ne\nz" across the break. Shortening the line
        // to "kurz" removes 13 characters under part of that range.
        d.setselection(15, 4);
        d.setline(0, "kurz");
    });
    QTest::newRow("a line replaced before the selection") << Script([](RichDocument& d) {
        d.settext("eins\nzwei\ndrei");
        d.setselection(11, 2);
        d.setline(1, "zweite Zeile");
    });
    QTest::newRow("typing over a selection") << Script([](RichDocument& d) {
        d.settext("Haus Tor");
        d.setselection(5, 3);
        d.setselcolour(0x0000FF);
        // The selection is dropped and made again before typing, so the insert's attributes come
        // from the reselected range alone.
        d.setselection(0, 0);
        d.setselection(5, 3);
        d.insert("Hof");
    });
    QTest::newRow("appended lines in an update") << Script([](RichDocument& d) {
        d.beginupdate();
        d.clearlines();
        for (int i = 0; i < 10; ++i) d.appendline("Zeile " + std::to_string(i));
        d.setline(0, "erste");
        d.endupdate();
    });
    QTest::newRow("characters outside CP1252") << Script([zloty, smiley](RichDocument& d) {
        d.settext(zloty + " Haus " + smiley + " Tor");
        // The offset skips the escaped word and one space, so haus points at "Haus"; haus + 5 then
        // skips "Haus " to reach the smiley.
        const int haus = static_cast<int>(zloty.size()) + 1;
        d.setselection(haus, 4);
        d.setselcolour(0x0000FF);
        d.setselection(haus + 5, static_cast<int>(smiley.size()));
        d.setselstyle(StyleBold);
        d.setselection(haus, 4);
        d.insert(smiley + "x");
    });
    QTest::newRow("characters outside CP1252 inserted in an update")
        << Script([zloty, smiley](RichDocument& d) {
               d.beginupdate();
               d.insert("a ");
               d.setselcolour(0xFF);
               d.insert(zloty);
               d.setselcolour(0);
               d.insert(" b " + smiley);
               // The selection starts after "a " and covers the whole escaped word by its byte
               // length.
               d.setselection(2, static_cast<int>(zloty.size()));
               d.endupdate();
           });
    QTest::newRow("paragraph attributes") << Script([](RichDocument& d) {
        ParaAttributes centred;
        centred.alignment = Alignment::Centre;
        centred.leftindent = 720;
        // Setting the attributes before any text exists checks that the paragraphs created by the
        // later insert carry them.
        d.setparaattributes(centred);
        d.insert("one\ntwo\nthree");
        // Position 5 lies in "two", so only the second paragraph should become right-aligned.
        d.setselection(5, 0);
        ParaAttributes right;
        right.alignment = Alignment::Right;
        right.firstindent = 360;
        d.setparaattributes(right);
        d.setselection(0, 0);
    });
    QTest::newRow("joining paragraphs") << Script([](RichDocument& d) {
        d.insert("one\ntwo");
        d.setselection(4, 0);
        ParaAttributes right;
        right.alignment = Alignment::Right;
        d.setparaattributes(right);
        // Positions 2 to 4 are "e\nt". Deleting the break joins a centred-by-default paragraph and
        // the right-aligned one, and the row compares which attributes survive.
        d.setselection(2, 3);
        d.insert("");
    });
    QTest::newRow("cut and paste") << Script([](RichDocument& d) {
        d.settext("Haus und Hof");
        // " und" is cut and pasted at the end.
        d.setselection(4, 4);
        d.cut();
        d.setselection(d.length(), 0);
        d.paste();
    });
}

void RichDocumentContractTest::samebehaviour() {
    QFETCH(Script, script);
    MemoryDocument memory;
    RichEdit edit;
    QtRichDocument qt(&edit);
    // Both documents get the same base attributes and then the same script, memory first and then
    // Qt.
    for (RichDocument* doc :
         {static_cast<RichDocument*>(&memory), static_cast<RichDocument*>(&qt)}) {
        doc->setdefaultattributes(base);
        doc->setselattributes(base);
        script(*doc);
    }
    // The Qt report is the actual value and the memory report the expected one, so a failure shows
    // how the window departs from the command line.
    QCOMPARE(observe(qt), observe(memory));
}

QTEST_MAIN(RichDocumentContractTest)
#include "richdocument_contract_test.moc"
