// The word actions of the main window: the pop-up box's placement and two-line split (as a
// table), the box under the pointer, the context menu's state after right-clicks, Add/Modify and
// Ctrl+click into the Add box, the e-dictionary items, the similar-words window and Spell.
#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QtTest>

#include "platform/memory/memoryedictionarylink.h"
#include "platform/qt/qtext.h"
#include "platform/qt/richedit.h"
#include "ui/addbox.h"
#include "ui/contextmenu.h"
#include "ui/divider.h"
#include "ui/popuppanel.h"
#include "ui/popupplacement.h"
#include "ui/simwords.h"
#include "windowfixture.h"

using namespace quendrel;
using namespace quendrel::ui;

// Registers Bounds with Qt's meta-type system so that QTest::addColumn<Bounds> and QFETCH can
// carry whole rectangles in the data rows of placement_data.
Q_DECLARE_METATYPE(quendrel::ui::Bounds)

namespace quendrel::ui {
// QCOMPARE finds this overload by argument-dependent lookup and uses it to print both sides when
// two Bounds differ, as "(left, top, width x height)". The string comes from QTest::toString, so
// the test library frees it.
char* toString(const Bounds& b) {
    return QTest::toString(
        QStringLiteral("(%1, %2, %3 x %4)").arg(b.left).arg(b.top).arg(b.width).arg(b.height));
}
}  // namespace quendrel::ui

// Each private slot is a test. A slot ending in _data only adds rows, and QTest then runs the slot
// of the same name once per row, with the values read back by QFETCH.
class WordActionsTest : public QObject {
    Q_OBJECT
  private slots:
    void origin_data();
    void origin();
    void placement_data();
    void placement();
    void popup_data();
    void popup();
    void popupwaits();
    void reordered_data();
    void reordered();
    void twolines();
    void menu_data();
    void menu();
    void menuonemptytext();
    void menucommands();
    void modifyandadd();
    void ctrlclick_data();
    void ctrlclick();
    void edictionaries();
    void similarwords();
    void spell();
    void keyboard_data();
    void keyboard();
    void dividerkeys();
};

namespace {

/// A window on a memory e-dictionary link; `prepare` may change the program directory first.
struct Window {
    // `prepare` runs before the window exists, so any files it writes into the scratch program
    // directory are the ones the window's start-up reads. The window is built like
    // WindowFixture::open, except that it also gets the memory link as its e-dictionary service.
    explicit Window(const std::function<void(test::WindowFixture&)>& prepare = {}) {
        if (prepare) prepare(f);
        f.window = std::make_unique<TTranslate>(WindowServices{
            .key = f.key, .messages = f.messages, .programdir = f.dir(), .edictionaries = &link});
        // Showing the window and handling the pending events lays out the text windows first, so
        // charpoint's cursor rectangles and the geometry checks measure real positions.
        f.window->show();
        QApplication::processEvents();
        // Gives the source window the focus, so that a test can check a pop-up box or a key leaves
        // the focus where it was.
        w().InputMemo->setFocus();
    }
    // Valid while this Window lives; its fixture owns the window.
    TTranslate& w() { return *f.window; }

    test::WindowFixture f;
    // Tests set its titles and x11 to fake which e-dictionaries are running. They read `received`
    // to see which (title, word) look-ups were sent.
    MemoryEDictionaryLink link;
};

/// The middle of the character at `position` (Qt positions) of a text window, in the window's
/// own client coordinates.
QPoint charpoint(RichEdit* edit, int position) {
    // The caret rectangle at `position` marks the character's left edge, and the one at position +
    // 1 marks its right edge. On one line the point is their average, for example 40 and 48 give
    // 44. When the next caret lies on another line, the point is 3 pixels right of the left edge.
    QTextCursor c(edit->document());
    c.setPosition(position);
    const QRect left = edit->cursorRect(c);
    c.setPosition(position + 1);
    const QRect right = edit->cursorRect(c);
    const int x = right.top() == left.top() ? (left.x() + right.x()) / 2 : left.x() + 3;
    // Cursor rectangles are in viewport coordinates. The point is mapped to the edit's own
    // coordinates, which mouse() maps back.
    return edit->viewport()->mapTo(edit, QPoint(x, left.center().y()));
}

// Each pass searches from one past the previous hit, so occurrence 0 is the first match and 1 the
// second. The point is over the word's second character, inside the word and away from its border.
QPoint wordpoint(RichEdit* edit, const QString& word, int occurrence = 0) {
    int at = -1;
    for (int i = 0; i <= occurrence; ++i)
        at = static_cast<int>(edit->toPlainText().indexOf(word, at + 1));
    Q_ASSERT(at >= 0);
    return charpoint(edit, at + 1);
}

// `point` is in the edit's coordinates. Text windows take mouse events on their viewport, so the
// event is built and sent there.
void mouse(RichEdit* edit, QEvent::Type type, QPoint point, Qt::MouseButton button,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QPoint inview = edit->viewport()->mapFrom(edit, point);
    // Only a press reports its button as held. A release or a move reports no held buttons, and a
    // move carries NoButton as its own button.
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::MouseButtons();
    QMouseEvent event(type, inview, edit->viewport()->mapToGlobal(inview),
                      type == QEvent::MouseMove ? Qt::NoButton : button, buttons, modifiers);
    // sendEvent delivers synchronously, so whatever the window does with the event has happened
    // when this returns.
    QApplication::sendEvent(edit->viewport(), &event);
}

void hover(TTranslate& w, QPoint point) {
    // Pop-ups come only from the source window, so a hover always goes to InputMemo.
    mouse(w.InputMemo, QEvent::MouseMove, point, Qt::NoButton);
}

// The tests afterwards find the menu visible and hide it themselves, so showing it here does not
// block.
void rightclick(RichEdit* edit, QPoint point) {
    mouse(edit, QEvent::MouseButtonPress, point, Qt::RightButton);
    mouse(edit, QEvent::MouseButtonRelease, point, Qt::RightButton);
}

/// The pop-up box's text: its caption, or its two lines.
QString boxtext(TTranslate& w) {
    // "(none)" stands for no box. A visible L1 means two-line mode, shown as "line1|line2";
    // otherwise the single caption is returned.
    if (!w.Panel1->isVisible()) return QStringLiteral("(none)");
    if (w.Panel1->L1->isVisible()) return w.Panel1->L1->text() + u'|' + w.Panel1->L2->text();
    return w.Panel1->caption();
}

}  // namespace

// In every row with x up to 524 at width 654, the expected origin is 10 left and 50 above the
// pointer: 100,120 gives 90,70. At 525 the left jumps to 445, 80 left of the pointer. With y = 20
// the top is -30.
void WordActionsTest::origin_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("windowwidth");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::newRow("left of the pointer") << 100 << 120 << 654 << 90 << 70;
    QTest::newRow("at the limit") << 524 << 120 << 654 << 514 << 70;
    QTest::newRow("past the limit: further left") << 525 << 120 << 654 << 445 << 70;
    QTest::newRow("near the top: above the tab area") << 30 << 20 << 654 << 20 << -30;
}

void WordActionsTest::origin() {
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, windowwidth);
    QFETCH(int, left);
    QFETCH(int, top);
    // The braces are inside parentheses because QCOMPARE is a macro, and a bare comma in
    // Point{left, top} would split its arguments.
    QCOMPARE(hintorigin(x, y, windowwidth), (Point{left, top}));
}

void WordActionsTest::placement_data() {
    // Measured at 5 pixels a character, 16 pixels a line; the source window is at (16, 40),
    // 300 wide, unless a row says otherwise.
    QTest::addColumn<int>("left");
    // Bounds rows read left, top, width, height. `top` and `left` are where the box is asked to
    // go.
    QTest::addColumn<int>("top");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("sourcewidth");
    QTest::addColumn<Bounds>("box");
    // An empty line1 marks a one-line row.
    QTest::addColumn<QString>("line1");  // empty: one line
    QTest::addColumn<QString>("line2");
    QTest::addColumn<Bounds>("L2");

    // One empty QString fills the unused line columns of the one-line rows.
    const QString empty;
    // " dog " is 5 characters, so 25 pixels. The box is 31 wide and 20 high, that is 6 pixels more
    // than the caption and 4 more than the 16-pixel line.
    QTest::newRow("one line") << 50 << 60 << "dog" << 300 << Bounds{50, 60, 31, 20} << empty
                              << empty << Bounds{};
    // " house (building, home) " is 24 characters, 120 pixels, so the box is 126 wide. The
    // source's right edge is 16 + 300 = 316, so the box's left becomes 316 - 126 = 190.
    QTest::newRow("past the right edge: moved left to it")
        << 300 << 60 << "house (building, home)" << 300 << Bounds{190, 60, 126, 20} << empty
        << empty << Bounds{};
    // A left of 2 lies outside the source, which begins at 16, so the box moves to 17, one pixel
    // inside it.
    QTest::newRow("left of the source: moved right to it")
        << 2 << 60 << "dog" << 300 << Bounds{17, 60, 31, 20} << empty << empty << Bounds{};
    // 57 x's plus two blanks give 59 characters, 295 pixels. With the 6 extra pixels that is 301,
    // equal to the source width, which still fits on one line.
    QTest::newRow("exactly as wide as the source: one line")
        << 16 << 60 << QString(57, u'x') << 301 << Bounds{17, 60, 301, 20} << empty << empty
        << Bounds{};
    // Caption " a b, c d " (50 pixels) in a source 40 wide: the first line is the longest start
    // that ends in a blank or comma and is narrower than 30 pixels (" a b," is 25); the box
    // grows upwards.
    QTest::newRow("two lines at a comma")
        << 30 << 60 << "a b, c d" << 40 << Bounds{17, 40, 40, 40} << " a b,"
        << " c d " << Bounds{4, 17, 25, 16};
    QTest::newRow("two lines at a blank")
        << 30 << 60 << "alpha beta gamma" << 60 << Bounds{17, 40, 50, 40} << " alpha "
        << "beta gamma " << Bounds{4, 17, 35, 16};
    QTest::newRow("one long word: only the leading blank on the first line")
        << 30 << 60 << "Donaudampfschifffahrt" << 60 << Bounds{17, 40, 20, 40} << " "
        << "Donaudampfschifffahrt " << Bounds{4, 17, 5, 16};
}

void WordActionsTest::placement() {
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(QString, text);
    QFETCH(int, sourcewidth);
    QFETCH(Bounds, box);
    QFETCH(QString, line1);
    QFETCH(QString, line2);
    QFETCH(Bounds, L2);
    // The source's left and top are fixed at 16 and 40 for every row; only its width varies. The
    // height of 200 leaves room for the box to grow upwards.
    const Bounds source{16, 40, sourcewidth, 200};
    const auto width = [](std::u32string_view t) { return static_cast<int>(t.size()) * 5; };
    // placehint works on UTF-32 text. toUcs4 gives one code unit per character, so the width
    // lambda counts characters.
    const QList<uint> codes = text.toUcs4();
    const HintBox hint =
        placehint(left, top, std::u32string(codes.begin(), codes.end()), source, width, 16);
    QCOMPARE(hint.box, box);
    const auto qs = [](const std::u32string& s) {
        return QString::fromUcs4(s.data(), static_cast<qsizetype>(s.size()));
    };
    // The row's expectation of two lines is taken from whether it names a second line.
    QCOMPARE(hint.twolines, !line2.isEmpty());
    if (hint.twolines) {
        // In two-line mode the caption is left empty and the text lives only in the two lines.
        QCOMPARE(qs(hint.caption), QString());
        QCOMPARE(qs(hint.line1), line1);
        QCOMPARE(qs(hint.line2), line2);
        // L1 always sits at (4, 1) and is exactly as wide as its own text.
        QCOMPARE(hint.L1, (Bounds{4, 1, static_cast<int>(line1.size()) * 5, 16}));
        QCOMPARE(hint.L2, L2);
    } else {
        // A one-line caption is the text padded with one blank on each side.
        QCOMPARE(qs(hint.caption), u' ' + text + u' ');
    }
}

// The pointer goes over the target's second character plus the offset. In "Hund", 0 is the 'u', 2
// the final 'd' and 3 the blank after it. In "Haus", 3 is the full stop.
void WordActionsTest::popup_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("target");  // the pointer is over its second character
    QTest::addColumn<int>("offset");      // ... or this many characters further
    QTest::addColumn<QString>("shown");
    QTest::newRow("a word") << "Der Hund ist im Haus."
                            << "Hund" << 0 << " dog ";
    QTest::newRow("the word's last letter") << "Der Hund ist im Haus."
                                            << "Hund" << 2 << " dog ";
    QTest::newRow("a blank") << "Der Hund ist im Haus."
                             << "Hund" << 3 << "(none)";
    QTest::newRow("a full stop") << "Der Hund ist im Haus."
                                 << "Haus" << 3 << "(none)";
    QTest::newRow("whole meaning, alternates included")
        << "Der Hund ist im Haus."
        << "Haus" << 0 << " house (building, home) ";
    QTest::newRow("capital at a sentence start: the small form") << "Die Katze."
                                                                 << "Die" << 0 << " the ";
    // Away from a sentence start "Die" is not reduced to "die", and the capitalised form is not in
    // the dictionary, so the box shows " ? ".
    QTest::newRow("capital mid-sentence: not the small form") << "Katze Die."
                                                              << "Die" << 0 << " ? ";
    QTest::newRow("inflected: the reduced form") << "der Hunde"
                                                 << "Hunde" << 0 << " dog ";
    QTest::newRow("unknown") << "der Xylofon"
                             << "Xylofon" << 0 << " ? ";
    // The two quotation characters are given as UTF-8 bytes, so the test does not depend on the
    // encoding the source file is read in.
    QTest::newRow("between German quotation marks")
        << QString::fromUtf8("der \xe2\x80\x9eHund\xe2\x80\x9c") << "Hund" << 0 << " dog ";
    QTest::newRow("before an apostrophe") << "der Hund's"
                                          << "Hund" << 0 << " dog ";
}

void WordActionsTest::popup() {
    QFETCH(QString, text);
    QFETCH(QString, target);
    QFETCH(int, offset);
    QFETCH(QString, shown);
    // Every row gets a freshly built window, fixture and link.
    Window win;
    TTranslate& w = win.w();
    w.InputMemo->setPlainText(text);
    QApplication::processEvents();
    w.Timer1.stop();  // the second after the translation is over
    // The same position rule as the rows' columns: the target's start, plus 1 for its second
    // character, plus the offset.
    hover(w, charpoint(w.InputMemo, static_cast<int>(text.indexOf(target)) + 1 + offset));
    QCOMPARE(boxtext(w), shown);
    if (shown != QStringLiteral("(none)")) {
        // Showing a box restarts Timer1 for one second; popupwaits shows that no other box comes
        // during it.
        QVERIFY(w.Timer1.isActive());
        QCOMPARE(w.Timer1.interval(), 1000);
        QVERIFY(w.InputMemo->hasFocus());  // the box never takes the focus
        // The box lies inside the source window's left and right edges.
        QVERIFY(w.Panel1->geometry().left() > w.InputMemo->geometry().left());
        QVERIFY(w.Panel1->geometry().right() <= w.InputMemo->geometry().right());
    }
}

// A sentence that the transfer step puts into English order: every output word keeps its colour
// in its new place, the pop-up over a source word shows that word's meaning, and a right-click
// on an output word picks up the word that stands there now.
void WordActionsTest::reordered_data() {
    QTest::addColumn<QString>("output");  // an output word, once in the output
    QTest::addColumn<QString>("role");    // its colour: normal, alternate, untranslated
    QTest::newRow("the moved participle") << "seen"
                                          << "normal";
    QTest::newRow("an alternate after the verb moved") << "(building"
                                                       << "alternate";
    QTest::newRow("an unknown word behind the moved verb") << "Xylofon"
                                                           << "untranslated";
}

void WordActionsTest::reordered() {
    QFETCH(QString, output);
    QFETCH(QString, role);
    // The extra entries are sorted with the same byte comparison smalldictionary uses before they
    // are encoded.
    Window win([](test::WindowFixture& f) {
        std::vector<wordrectype> entries;
        test::Entries words = test::smalldictionary();
        words.push_back({"gesehen", "seen"});
        words.push_back({"hat", "has"});
        std::sort(words.begin(), words.end(),
                  [](const auto& a, const auto& b) { return comparebytes(a.first, b.first) < 0; });
        for (const auto& [g, m] : words) entries.push_back({g, m});
        test::writebytes(f.file("words.dat"), encodewordsdb(entries));
        // Gives "gesehen" the class P. The expected output shows it moved from the sentence's end
        // to just after "has".
        test::writebytes(f.file("wordclasses.dat"), "gesehen\tP\n");
    });
    TTranslate& w = win.w();
    const QString source = QStringLiteral("Der Hund hat im Haus Xylofon gesehen.");
    w.InputMemo->setPlainText(source);
    QApplication::processEvents();
    QCOMPARE(w.RichOutput->toPlainText(),
             QStringLiteral("The dog has seen in the house (building, home) Xylofon."));

    // Normal output words are expected in colour 0. Alternates and untranslated words are expected
    // in the colours the settings hold.
    const Colour expected = role == QStringLiteral("alternate")      ? settings.ColofMeanings
                            : role == QStringLiteral("untranslated") ? settings.UntranslatedColor
                                                                     : Colour{0};
    QTextCursor c(w.RichOutput->document());
    // A cursor's char format is that of the character before it. So +2 reads the word's second
    // character, which for "(building" is the 'b' and not the bracket.
    c.setPosition(static_cast<int>(w.RichOutput->toPlainText().indexOf(output)) + 2);
    QCOMPARE(fromqcolor(c.charFormat().foreground().color()), expected);

    // The pop-up over the source's participle, which the output moved.
    w.Timer1.stop();
    // Timer1 is stopped first because right after a translation no box is shown.
    hover(w, wordpoint(w.InputMemo, QStringLiteral("gesehen")));
    QCOMPARE(boxtext(w), QStringLiteral(" seen "));

    // A right-click on the output word picks up the word in its new place.
    const QString first = output.startsWith(u'(') ? output.mid(1) : output;
    rightclick(w.RichOutput, wordpoint(w.RichOutput, first));
    // The right-click left the menu showing; it is hidden so the next steps start from a closed
    // menu.
    w.PopupMenu1->hide();
    QCOMPARE(toqstring(w.contextword), first);
}

void WordActionsTest::popupwaits() {
    Window win;
    TTranslate& w = win.w();
    w.InputMemo->setPlainText(QStringLiteral("Der Hund ist im Haus."));
    // setPlainText triggers a translation, which starts Timer1.
    QApplication::processEvents();
    // Right after a translation: no box for a second.
    QVERIFY(w.Timer1.isActive());
    hover(w, wordpoint(w.InputMemo, QStringLiteral("Hund")));
    QVERIFY(!w.Panel1->isVisible());
    // A box shown stays for its second: the next word shows nothing meanwhile.
    w.Timer1.stop();
    hover(w, wordpoint(w.InputMemo, QStringLiteral("Hund")));
    QCOMPARE(boxtext(w), QStringLiteral(" dog "));
    hover(w, wordpoint(w.InputMemo, QStringLiteral("Haus")));
    // While the box's second runs, moving to another word keeps the old box.
    QCOMPARE(boxtext(w), QStringLiteral(" dog "));
    // The box goes when its second ends; 3 seconds gives room for a slow event loop.
    QTRY_VERIFY_WITH_TIMEOUT(!w.Panel1->isVisible(), 3000);
    // The timer does not run again after hiding the box, so the next hover may show at once.
    QVERIFY(!w.Timer1.isActive());
    hover(w, wordpoint(w.InputMemo, QStringLiteral("Haus")));
    QCOMPARE(boxtext(w), QStringLiteral(" house (building, home) "));
    // A translation hides the box; with PopUps off no box comes.
    w.TranslateButtonClick();
    QVERIFY(!w.Panel1->isVisible());
    w.Timer1.stop();
    // `settings` is the shared settings object, so the change holds for the rest of this test.
    settings.PopUps = false;
    hover(w, wordpoint(w.InputMemo, QStringLiteral("Hund")));
    QVERIFY(!w.Panel1->isVisible());
    // The output window has no pop-ups.
    settings.PopUps = true;
    // The mouse event goes to the output window's own viewport; even with PopUps on, no box
    // appears.
    mouse(w.RichOutput, QEvent::MouseMove, wordpoint(w.RichOutput, QStringLiteral("dog")),
          Qt::NoButton);
    QVERIFY(!w.Panel1->isVisible());
}

void WordActionsTest::twolines() {
    Window win;
    TTranslate& w = win.w();
    // The four runs are joined by ", ", " " and ", ". That makes the text far wider than the
    // source window, so the split must use one of those separators.
    const std::string meaning = std::string(12, 'x') + ", " + std::string(40, 'y') + " " +
                                std::string(60, 'z') + ", " + std::string(30, 'w');
    // The word is given only in the user's table, so its meaning comes from there.
    test::setusertable({{"Wort", meaning}});
    w.InputMemo->setPlainText(QStringLiteral("das Wort"));
    QApplication::processEvents();
    w.Timer1.stop();
    hover(w, wordpoint(w.InputMemo, QStringLiteral("Wort")));
    QVERIFY(w.Panel1->isVisible());
    QVERIFY(w.Panel1->L1->isVisible() && w.Panel1->L2->isVisible());
    QVERIFY(w.Panel1->caption().isEmpty());
    const QString l1 = w.Panel1->L1->text(), l2 = w.Panel1->L2->text();
    // The split falls after a blank or a comma, which stays on the first line.
    QVERIFY2(l1.endsWith(u' ') || l1.endsWith(u','), qPrintable(l1));
    // Joined, the lines give back the padded meaning, so nothing is lost or repeated at the split.
    QCOMPARE(l1 + l2, u' ' + toqstring(meaning) + u' ');
    QCOMPARE(w.Panel1->L2->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // Within the source window's edges, growing upwards: two lines high.
    const QRect box = w.Panel1->geometry(), source = w.InputMemo->geometry();
    QCOMPARE(box.left(), source.left() + 1);
    QVERIFY(box.right() <= source.right());
    // Each line takes its line height plus 4, as the 20-pixel line of placement's rows (16 + 4)
    // shows.
    QCOMPARE(box.height(), 2 * (w.Panel1->lineheight() + 4));
    QCOMPARE(w.Panel1->L2->geometry().top(), w.Panel1->L1->geometry().bottom() + 1);
}

// Over the stop character the word is empty, and both Add and Modify stay disabled with their
// plain captions.
void WordActionsTest::menu_data() {
    QTest::addColumn<bool>("output");  // right-click in the output window
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("add");     // caption; empty: disabled with its plain caption
    QTest::addColumn<QString>("modify");  // the same
    QTest::newRow("known word") << false << "Hund" << 0 << "Hund" << QString()
                                << "Modify translation for \"Hund\"";
    QTest::newRow("unknown word") << false << "Xylofon" << 0 << "Xylofon"
                                  << "Add translation for \"Xylofon\"" << QString();
    QTest::newRow("stop character") << false << "Hund" << 3 << "" << QString() << QString();
    QTest::newRow("apostrophe belongs to the word") << false << "Haus'" << 0 << "Haus'"
                                                    << "Add translation for \"Haus'\"" << QString();
    // The menu keeps "Die" as written, while the pop-up and Ctrl+click use the small form "die".
    QTest::newRow("capital at a sentence start keeps its capital")
        << false << "Die" << 0 << "Die" << QString() << "Modify translation for \"Die\"";
    QTest::newRow("output window") << true << "dog" << 0 << "dog"
                                   << "Add translation for \"dog\"" << QString();
}

void WordActionsTest::menu() {
    QFETCH(bool, output);
    QFETCH(QString, target);
    QFETCH(int, offset);
    QFETCH(QString, word);
    QFETCH(QString, add);
    QFETCH(QString, modify);
    Window win;
    TTranslate& w = win.w();
    w.InputMemo->setPlainText(QStringLiteral("Die Hund Xylofon Haus' ist."));
    QApplication::processEvents();
    // Every row uses the same sentence; only the window that gets the right-click changes.
    RichEdit* sender = output ? w.RichOutput : w.InputMemo;
    const int at = static_cast<int>(sender->toPlainText().indexOf(target));
    QVERIFY(at >= 0);
    // Puts text on the clipboard, so the clipboard is not empty when the menu is built.
    QApplication::clipboard()->setText(QStringLiteral("x"));
    rightclick(sender, charpoint(sender, at + 1 + offset));
    ContextMenu* m = w.PopupMenu1;
    QVERIFY(m->isVisible());
    m->hide();
    QCOMPARE(w.contextdocument, sender);
    QCOMPARE(toqstring(w.contextword), word);

    // An empty caption means the item must be disabled and show its plain caption; otherwise it is
    // enabled with exactly that caption.
    const auto check = [](QAction* item, const QString& caption, const char* plain) {
        QCOMPARE(item->isEnabled(), !caption.isEmpty());
        QCOMPARE(item->text(), caption.isEmpty() ? QString::fromLatin1(plain) : caption);
    };
    check(m->Addtranslation, add, "Add translation");
    check(m->Modifytranslation, modify, "Modify translation");
    // The similar-words item is shown only when a word was picked up.
    QCOMPARE(m->listwords->isVisible(), !word.isEmpty());
    if (!word.isEmpty())
        QCOMPARE(m->listwords->text(), QStringLiteral("List words similar to \"") + word + u'"');
    QVERIFY(m->Translate1->isEnabled());
    QVERIFY(m->Clearall1->isEnabled());
    // Neither e-dictionary runs.
    QVERIFY(!m->LookupinOrvelle1->isVisible());
    QVERIFY(!m->LookupinAshgrovePell->isVisible());
    // The order of the items and separators.
    QStringList names;
    // Separators are actions too, named N1 to N5, so this list fixes where each separator falls.
    for (QAction* a : m->actions()) names << a->objectName();
    QCOMPARE(names, QStringList({"Translate1", "N4", "Undo1", "Clearall1", "N3", "Openfile1",
                                 "Savesourceas", "Saveoutputas", "N2", "Copy1", "Paste1", "N1",
                                 "Addtranslation", "Modifytranslation", "N5", "LookupinOrvelle1",
                                 "LookupinAshgrovePell", "listwords"}));
}

void WordActionsTest::menuonemptytext() {
    Window win;
    TTranslate& w = win.w();
    // The source is empty, so there is no word at any point.
    rightclick(w.InputMemo, QPoint(20, 20));
    ContextMenu* m = w.PopupMenu1;
    QVERIFY(m->isVisible());
    m->hide();
    QVERIFY(!m->Translate1->isEnabled());
    QVERIFY(!m->Clearall1->isEnabled());
    QVERIFY(!m->Addtranslation->isEnabled());
    QVERIFY(!m->Modifytranslation->isEnabled());
    QCOMPARE(m->Addtranslation->text(), QStringLiteral("Add translation"));
    QVERIFY(!m->listwords->isVisible());
    QVERIFY(w.contextword.empty());
    // The source's text alone enables Clear all in the output window's menu.
    w.InputMemo->setPlainText(QStringLiteral("Xylofon"));
    // With the output cleared, only the source's text can be what enables Translate and Clear all.
    w.outputdocument().clear();
    rightclick(w.RichOutput, QPoint(20, 20));
    m->hide();
    QVERIFY(m->Translate1->isEnabled());
    QVERIFY(m->Clearall1->isEnabled());
    QVERIFY(!m->listwords->isVisible());
    // The left button only notes the window.
    mouse(w.InputMemo, QEvent::MouseButtonRelease, QPoint(20, 20), Qt::LeftButton);
    QCOMPARE(w.contextdocument, w.InputMemo);
    QVERIFY(!m->isVisible());
}

void WordActionsTest::menucommands() {
    // Undo, Copy and Paste act on the window the menu was opened over; the file items follow it.
    Window win;
    TTranslate& w = win.w();
    // With Autotranslate off, setting the source does not replace the output set just below, and
    // the paste below leaves the output as it is.
    settings.Autotranslate = false;
    w.InputMemo->setPlainText(QStringLiteral("Der Hund"));
    w.RichOutput->setHtml(QStringLiteral("<p>The <b>dog</b></p>"));
    QApplication::processEvents();
    ContextMenu* m = w.PopupMenu1;
    // Each call opens and closes the menu over `edit`. It then checks that Open file and Save
    // source follow the source window and Save output follows the output window.
    const auto menuover = [&](RichEdit* edit, const QString& word) {
        rightclick(edit, wordpoint(edit, word));
        QVERIFY(m->isVisible());
        m->hide();
        QCOMPARE(w.contextdocument, edit);
        QCOMPARE(m->Openfile1->isEnabled(), edit == w.InputMemo);
        QCOMPARE(m->Savesourceas->isEnabled(), edit == w.InputMemo);
        QCOMPARE(m->Saveoutputas->isEnabled(), edit == w.RichOutput);
    };

    // Copy from the output: the selection alone, as plain text.
    w.outputdocument().setselection(4, 3);
    menuover(w.RichOutput, QStringLiteral("dog"));
    QVERIFY(m->Copy1->isEnabled());
    m->Copy1->trigger();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data != nullptr);
    QCOMPARE(data->text(), QStringLiteral("dog"));
    QVERIFY(!data->hasHtml());

    // Paste into the source over its selection; Undo takes it back. The output is untouched.
    w.sourcedocument().setselection(4, 4);
    menuover(w.InputMemo, QStringLiteral("Hund"));
    QVERIFY(m->Paste1->isEnabled());
    // QTextEdit's setPlainText clears its undo history, so before the paste there is nothing to
    // undo.
    QVERIFY(!m->Undo1->isEnabled());
    m->Paste1->trigger();
    QCOMPARE(w.InputMemo->toPlainText(), QStringLiteral("Der dog"));
    // The menu is opened again so its items are rebuilt after the paste; only then is Undo
    // enabled.
    menuover(w.InputMemo, QStringLiteral("dog"));
    QVERIFY(m->Undo1->isEnabled());
    m->Undo1->trigger();
    QCOMPARE(w.InputMemo->toPlainText(), QStringLiteral("Der Hund"));
    QCOMPARE(w.RichOutput->toPlainText(), QStringLiteral("The dog"));
}

void WordActionsTest::modifyandadd() {
    Window win;
    TTranslate& w = win.w();
    w.InputMemo->setPlainText(QStringLiteral("Der Haus Xylofon"));
    QApplication::processEvents();
    rightclick(w.InputMemo, wordpoint(w.InputMemo, QStringLiteral("Haus")));
    w.PopupMenu1->hide();
    w.PopupMenu1->Modifytranslation->trigger();
    // Both commands write into the same line edit of the Add box.
    QLineEdit* edit = w.addbox->Edit1;
    QCOMPARE(edit->text(), QStringLiteral("Haus : house (building, home)"));
    QVERIFY(edit->hasFocus());
    QVERIFY(!edit->hasSelectedText());
    // The caret ends after the text with nothing selected, so typing appends to it.
    QCOMPARE(edit->cursorPosition(), edit->text().size());

    rightclick(w.InputMemo, wordpoint(w.InputMemo, QStringLiteral("Xylofon")));
    w.PopupMenu1->hide();
    w.PopupMenu1->Addtranslation->trigger();
    QCOMPARE(edit->text(), QStringLiteral("Xylofon : "));
    QCOMPARE(edit->cursorPosition(), edit->text().size());
}

void WordActionsTest::ctrlclick_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("edit");  // empty: the Add box stays as it was
    QTest::newRow("known word") << "der Hund ist"
                                << "Hund" << 0 << "Hund : dog";
    QTest::newRow("small form at a sentence start") << "Die Katze."
                                                    << "Die" << 0 << "die : the";
    QTest::newRow("reduced form") << "der Hunde"
                                  << "Hunde" << 0 << "Hunde : dog";
    QTest::newRow("unknown") << "der Xylofon"
                             << "Xylofon" << 0 << "Xylofon : ";
    QTest::newRow("semicolon trimmed") << "Hund;ist"
                                       << "Hund" << 0 << "Hund : dog";
    QTest::newRow("stop character") << "der Hund ist"
                                    << "Hund" << 3 << "";
}

void WordActionsTest::ctrlclick() {
    QFETCH(QString, text);
    QFETCH(QString, target);
    QFETCH(int, offset);
    QFETCH(QString, edit);
    Window win;
    TTranslate& w = win.w();
    w.InputMemo->setPlainText(text);
    QApplication::processEvents();
    // "before" marks the edit, so a click that must do nothing can be seen to have left it
    // unchanged.
    w.addbox->Edit1->setText(QStringLiteral("before"));
    w.InputMemo->setFocus();
    const QPoint at = charpoint(w.InputMemo, static_cast<int>(text.indexOf(target)) + 1 + offset);
    // Ctrl with Shift, or Ctrl with the right button, does nothing.
    mouse(w.InputMemo, QEvent::MouseButtonPress, at, Qt::LeftButton,
          Qt::ControlModifier | Qt::ShiftModifier);
    mouse(w.InputMemo, QEvent::MouseButtonRelease, at, Qt::LeftButton);
    mouse(w.InputMemo, QEvent::MouseButtonPress, at, Qt::RightButton, Qt::ControlModifier);
    mouse(w.InputMemo, QEvent::MouseButtonRelease, at, Qt::RightButton);
    // The Ctrl+right-click opened the context menu; it is hidden before the edit is checked.
    w.PopupMenu1->hide();
    QCOMPARE(w.addbox->Edit1->text(), QStringLiteral("before"));

    mouse(w.InputMemo, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::ControlModifier);
    mouse(w.InputMemo, QEvent::MouseButtonRelease, at, Qt::LeftButton);
    // Over a stop character a Ctrl+click leaves the Add box untouched.
    if (edit.isEmpty()) {
        QCOMPARE(w.addbox->Edit1->text(), QStringLiteral("before"));
        return;
    }
    QCOMPARE(w.addbox->Edit1->text(), edit);
    QVERIFY(w.addbox->Edit1->hasFocus());
    QCOMPARE(w.addbox->Edit1->cursorPosition(), edit.size());
}

void WordActionsTest::edictionaries() {
    Window win;
    TTranslate& w = win.w();
    // The link now reports one running e-dictionary, whose window title is orvelletitle.
    win.link.titles = {std::string(orvelletitle)};
    w.InputMemo->setPlainText(QStringLiteral("der Hund ist"));
    QApplication::processEvents();
    ContextMenu* m = w.PopupMenu1;

    rightclick(w.InputMemo, wordpoint(w.InputMemo, QStringLiteral("Hund")));
    m->hide();
    QVERIFY(m->LookupinOrvelle1->isVisible());
    QCOMPARE(m->LookupinOrvelle1->text(), QStringLiteral("Look-up \"Hund\" in Orvelle (1909)"));
    QVERIFY(!m->LookupinAshgrovePell->isVisible());
    m->LookupinOrvelle1->trigger();
    // One trigger sends exactly one look-up, as the pair of the dictionary's title and the word.
    QCOMPARE(win.link.received.size(), 1u);
    QCOMPARE(win.link.received[0].first, std::string(orvelletitle));
    QCOMPARE(win.link.received[0].second, std::string("Hund"));

    // Over a blank: the item keeps its visibility with its plain caption and does nothing.
    rightclick(w.InputMemo, charpoint(w.InputMemo, 3));
    m->hide();
    QVERIFY(m->LookupinOrvelle1->isVisible());
    QCOMPARE(m->LookupinOrvelle1->text(), QStringLiteral("Look-up in Orvelle (1909)"));
    m->LookupinOrvelle1->trigger();
    // A trigger with no word sends nothing; the count stays at 1.
    QCOMPARE(win.link.received.size(), 1u);

    // Both running; then the e-dictionary quits before its item is chosen.
    win.link.titles.push_back(std::string(ashgrovetitle));
    rightclick(w.InputMemo, wordpoint(w.InputMemo, QStringLiteral("ist")));
    m->hide();
    QCOMPARE(m->LookupinAshgrovePell->text(),
             QStringLiteral("Look-up \"ist\" in Ashgrove-Pell (1902)"));
    QVERIFY(m->LookupinAshgrovePell->isVisible());
    // The running titles change after the menu was built. The item checks again when chosen, and
    // sends nothing.
    win.link.titles = {"another program"};
    m->LookupinAshgrovePell->trigger();
    QCOMPARE(win.link.received.size(), 1u);

    // Without X11 neither item shows.
    win.link.x11 = false;
    win.link.titles = {std::string(orvelletitle), std::string(ashgrovetitle)};
    rightclick(w.InputMemo, wordpoint(w.InputMemo, QStringLiteral("Hund")));
    m->hide();
    QVERIFY(!m->LookupinOrvelle1->isVisible());
    QVERIFY(!m->LookupinAshgrovePell->isVisible());
}

void WordActionsTest::similarwords() {
    Window win;
    TTranslate& w = win.w();
    // Of these user entries, only those beginning "Ha" are expected in the list; "Zaun" is not.
    test::setusertable({{"Haube", "bonnet"}, {"Hausboot", "houseboat"}, {"Zaun", "fence"}});
    w.InputMemo->setPlainText(QStringLiteral("das Haus"));
    QApplication::processEvents();
    rightclick(w.InputMemo, wordpoint(w.InputMemo, QStringLiteral("Haus")));
    w.PopupMenu1->hide();
    QString listed;
    QString title;
    QSize size;
    bool selectable = false;
    // The form runs modally and its loop blocks trigger(). The polling timer therefore reads it
    // and clicks its button from inside that loop, which closes it and lets trigger() return.
    test::onnextmodal([&](QWidget* modal) {
        auto* form = qobject_cast<Tsimwordsform*>(modal);
        QVERIFY(form != nullptr);
        title = form->windowTitle();
        size = form->size();
        listed = form->memo1->toPlainText();
        // The list must be read-only yet selectable with the mouse.
        selectable = form->memo1->isReadOnly() &&
                     (form->memo1->textInteractionFlags() & Qt::TextSelectableByMouse);
        QTest::mouseClick(form->Button1, Qt::LeftButton);
    });
    w.PopupMenu1->listwords->trigger();
    QCOMPARE(title, QStringLiteral("Similar Words"));
    QCOMPARE(size, QSize(641, 333));
    QVERIFY(selectable);
    // The user's own entries beginning "Ha" first, then the main table's, the word's own among
    // them.
    QCOMPARE(listed, QStringLiteral("Haube : bonnet\nHausboot : houseboat\n"
                                    "Haus : house (building, home)"));
}

void WordActionsTest::spell() {
    Window win;
    TTranslate& w = win.w();
    // Without Autotranslate the output keeps the spell report instead of a translation.
    settings.Autotranslate = false;
    w.InputMemo->setPlainText(QStringLiteral("der Hund Xylofon 42 x Xylofon"));
    QTest::mouseClick(w.spellbutton, Qt::LeftButton);
    // An unknown word is listed once for each time it occurs; "42" and "x" are not listed.
    QCOMPARE(w.RichOutput->toPlainText(),
             QStringLiteral("Words which may be spelled incorrectly (ie, not found in database):\n"
                            "\nXylofon\nXylofon"));
    // When every word is known, the report says so in place of a list.
    w.InputMemo->setPlainText(QStringLiteral("der Hund"));
    QTest::mouseClick(w.spellbutton, Qt::LeftButton);
    QCOMPARE(w.RichOutput->toPlainText(),
             QStringLiteral("Words which may be spelled incorrectly (ie, not found in database):\n"
                            "\n- All words correctly spelled -"));
}

// In "Der Hund ist im Haus." position 4 is just before "Hund", 6 is inside it, 8 is just after it
// and 16 is the start of "Haus".
void WordActionsTest::keyboard_data() {
    // The caret at a word (before it, inside it, right after it), and a key.
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("shown");  // the box, or the menu's word item
    QTest::newRow("F2 before the word") << 4 << int(Qt::Key_F2) << 0 << " dog ";
    QTest::newRow("F2 inside") << 6 << int(Qt::Key_F2) << 0 << " dog ";
    QTest::newRow("F2 after the word") << 8 << int(Qt::Key_F2) << 0 << " dog ";
    QTest::newRow("F2 on a later word") << 16 << int(Qt::Key_F2) << 0 << " house (building, home) ";
    QTest::newRow("Menu key") << 6 << int(Qt::Key_Menu) << 0 << "Modify translation for \"Hund\"";
    QTest::newRow("Shift+F10 after the word")
        << 8 << int(Qt::Key_F10) << int(Qt::ShiftModifier) << "Modify translation for \"Hund\"";
}

void WordActionsTest::keyboard() {
    // Without a mouse: F2 shows the meaning of the word at the caret, the Menu key and Shift+F10
    // open the context menu for it.
    QFETCH(int, caret);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, shown);
    Window win;
    TTranslate& w = win.w();
    w.InputMemo->setPlainText(QStringLiteral("Der Hund ist im Haus."));
    QApplication::processEvents();
    w.Timer1.stop();
    // The caret is moved without a mouse, as a keyboard-only user would.
    QTextCursor cursor = w.InputMemo->textCursor();
    cursor.setPosition(caret);
    w.InputMemo->setTextCursor(cursor);
    if (key == Qt::Key_F2) {
        QTest::keyClick(w.InputMemo, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(boxtext(w), shown);
        QVERIFY(w.InputMemo->hasFocus());
        return;
    }
    // The menu runs its own loop while it shows: read it and close it from there.
    QString item;
    // aboutToShow fires before the menu's own loop starts. The zero-delay timer then runs inside
    // that loop, reads the Modify item and closes the menu, so the key click can return.
    const auto opened = connect(w.PopupMenu1, &QMenu::aboutToShow, [&] {
        QTimer::singleShot(0, [&] {
            item = w.PopupMenu1->Modifytranslation->isEnabled()
                       ? w.PopupMenu1->Modifytranslation->text()
                       : QStringLiteral("(disabled)");
            w.PopupMenu1->close();
        });
    });
    QTest::keyClick(w.InputMemo, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTRY_COMPARE(item, shown);
    // The handle disconnects the handler so it cannot run again for a later menu.
    disconnect(opened);
    QTRY_VERIFY(!w.PopupMenu1->isVisible());
    // The keyboard path picks up the word at the caret just as a right-click does.
    QCOMPARE(w.contextword, std::string("Hund"));
    QCOMPARE(w.contextdocument, w.InputMemo);
    QCOMPARE(w.InputMemo->toPlainText(), QStringLiteral("Der Hund ist im Haus."));  // no key typed
}

void WordActionsTest::dividerkeys() {
    // The divider from the keyboard: Down and Page Down lower it, Up raises it, as a drag does.
    Window win;
    TTranslate& w = win.w();
    // The divider's top is read from the window's geometry before any key, as the place to return
    // to.
    const int top = w.windowgeometry().Panel2.top;
    w.Panel2->setFocus();
    QTest::keyClick(w.Panel2, Qt::Key_Down);
    const int lower = w.windowgeometry().Panel2.top;
    QVERIFY2(lower > top, qPrintable(QStringLiteral("%1 -> %2").arg(top).arg(lower)));
    QTest::keyClick(w.Panel2, Qt::Key_PageDown);
    QVERIFY(w.windowgeometry().Panel2.top > lower);
    // Up and Page Up undo Down and Page Down exactly, so the divider ends where it began.
    QTest::keyClick(w.Panel2, Qt::Key_Up);
    QTest::keyClick(w.Panel2, Qt::Key_PageUp);
    QCOMPARE(w.windowgeometry().Panel2.top, top);
}

// Creates the application object the widget tests need and runs every test slot in declaration
// order. The moc include below is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(WordActionsTest)
#include "wordactions_test.moc"
