// The layout pass (sizes in, geometry out), the divider drag, and the laid-out window: no caption
// clipped and no control over another, at the design size and the minimum size, on both tabs.
// Run under LANG=de_DE.UTF-8 too (qt_layout_tests_german): the window in German, with every text
// a control shows taken from the German translation.
#include <algorithm>

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStatusBar>
#include <QTabBar>
#include <QTextEdit>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

#include "app/startup.h"
#include "dictionary/wordsfile.h"
#include "document/memorydocument.h"
#include "document/sourcefile.h"
#include "engine/enginestate.h"
#include "integration/about.h"
#include "integration/fontchooser.h"
#include "platform/qt/coretexts.h"
#include "platform/qt/qtext.h"
#include "platform/qt/qtmessages.h"
#include "ui/contextmenu.h"
#include "ui/finddialog.h"
#include "ui/optionsform.h"
#include "ui/simwords.h"
#include "ui/textlimit.h"

#include "ui/captionfit.h"
#include "ui/layoutpass.h"
#include "ui/popuppanel.h"
#include "ui/standardtoolbar.h"
#include "ui/tabarea.h"
#include "windowfixture.h"

using namespace quendrel;
using namespace quendrel::ui;

// Registers Bounds as a metatype, which the QTest data columns of pass_data need before QFETCH can
// read them back. A Bounds row reads as left, top, width, height, as the status bar check at the
// end of pass shows.
Q_DECLARE_METATYPE(quendrel::ui::Bounds)

class LayoutTest : public QObject {
    Q_OBJECT
  private slots:
    // Runs once before every other test function; the flag it sets steers language, germantexts
    // and coretexts.
    void initTestCase();
    void pass_data();
    void pass();
    void searchbuttonlagsonepass();
    void drag_data();
    void drag();
    void window_data();
    void window();
    void storeddivider();
    void language();
    void germantexts();
    void coretexts_data();
    void coretexts();
    void coretextpatternsholdwords();

  private:
    // Kept as members so both translators stay alive for every test after initTestCase, not only
    // while it runs.
    QTranslator translation_, qttranslation_;
    // True when initTestCase found the German translation installed; the tests expect German texts
    // only then.
    bool german_ = false;
};

namespace {

// Builds the pass's input from a client size; the outer size adds the frame, and the defaults give
// the first tab with the tool bar on.
LayoutInput input(int clientwidth, int clientheight, bool toolbar = true, bool toenglish = true) {
    LayoutInput in;
    in.clientwidth = clientwidth;
    in.clientheight = clientheight;
    in.outerwidth = clientwidth + framewidth;
    in.outerheight = clientheight + frameheight;
    in.toolbarheight = 31;
    in.Toolbar = toolbar;
    in.ToEnglish = toenglish;
    return in;
}

}  // namespace

// installtranslations reports whether it chose German; language() then checks that this agrees
// with the system locale.
void LayoutTest::initTestCase() {
    // As the program does at start: the system's language picks the translation.
    german_ = app::installtranslations(translation_, qttranslation_,
                                       QStringLiteral(QUENDREL_PROGRAM_DIR));
}

// Each row gives a client size, the tool bar and tab flags, and a stored split ratio where 0 means
// none. It also gives the expected divider, the source, output and bevel rectangles, Quit's left
// edge and the button row's top. The tab area is client height minus 202 high: 370 at 572, 248 at
// 450, 598 at 800. With no stored ratio the divider sits at half of it: 185, 124, 299.
void LayoutTest::pass_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("toolbar");
    QTest::addColumn<bool>("toenglish");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("splitter");
    QTest::addColumn<Bounds>("source");
    QTest::addColumn<Bounds>("output");
    QTest::addColumn<Bounds>("bevel");
    QTest::addColumn<int>("quitleft");
    QTest::addColumn<int>("buttontop");
    QTest::addColumn<bool>("toolbarvisible");
    // The design's window, 654 x 610 with its frame: the divider halfway down the tab area.
    QTest::newRow("design") << 638 << 572 << true << true << 0.0 << 185 << Bounds{16, 58, 579, 111}
                            << Bounds{16, 209, 579, 139} << Bounds{16, 400, 612, 145} << 504 << 480
                            << true;
    // Without the tool bar the source starts 11 higher (47, not 58) and grows by as much, so its
    // bottom stays at 169.
    QTest::newRow("no toolbar") << 638 << 572 << false << true << 0.0 << 185
                                << Bounds{16, 47, 579, 122} << Bounds{16, 209, 579, 139}
                                << Bounds{16, 400, 612, 145} << 504 << 480 << false;
    // The second tab keeps the tool bar setting on but does not show it, and its output starts at
    // 126 instead of below the divider.
    QTest::newRow("second tab") << 638 << 572 << true << false << 0.0 << 185
                                << Bounds{16, 58, 579, 111} << Bounds{16, 126, 579, 222}
                                << Bounds{16, 400, 612, 145} << 504 << 480 << false;
    // The minimum size: 640 x 450 gives a 248-high tab area and a divider at 124.
    QTest::newRow("minimum") << 640 << 450 << true << true << 0.0 << 124 << Bounds{16, 58, 581, 50}
                             << Bounds{16, 148, 581, 78} << Bounds{16, 278, 614, 145} << 506 << 358
                             << true;
    QTest::newRow("wide and tall")
        << 1000 << 800 << true << true << 0.0 << 299 << Bounds{16, 58, 941, 225}
        << Bounds{16, 323, 941, 253} << Bounds{16, 628, 974, 145} << 866 << 708 << true;
    // Clamps: never lower than the window height - 291, never above source top + 46.
    QTest::newRow("clamped low") << 638 << 572 << true << true << 0.9 << 319
                                 << Bounds{16, 58, 579, 245} << Bounds{16, 343, 579, 5}
                                 << Bounds{16, 400, 612, 145} << 504 << 480 << true;
    // Ratio 0.9 would give 333; the frame puts the outer height at 610 (see the design row), so
    // the cap is 610 - 291 = 319. Ratio 0.1 would give 37; the floor is source top 58 + 46 = 104.
    // The output ends at 348 in both rows, so a low divider leaves it 5 high.
    QTest::newRow("clamped high") << 638 << 572 << true << true << 0.1 << 104
                                  << Bounds{16, 58, 579, 30} << Bounds{16, 128, 579, 220}
                                  << Bounds{16, 400, 612, 145} << 504 << 480 << true;
}

void LayoutTest::pass() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, toolbar);
    QFETCH(bool, toenglish);
    QFETCH(double, ratio);
    QFETCH(int, splitter);
    QFETCH(Bounds, source);
    QFETCH(Bounds, output);
    QFETCH(Bounds, bevel);
    QFETCH(int, quitleft);
    QFETCH(int, buttontop);
    QFETCH(bool, toolbarvisible);

    // Starts from the design geometry. layoutpass rewrites g in place and stores the divider in
    // split.
    WindowGeometry g = WindowGeometry::design();
    SplitState split;
    split.splitratio = ratio;
    const LayoutResult r = layoutpass(input(width, height, toolbar, toenglish), g, split);
    QCOMPARE(split.Splitter, splitter);
    // A zero ratio comes back as 0.5. A clamped ratio is kept as given: 0.9 stays 0.9 while
    // Splitter is held at 319.
    QCOMPARE(split.splitratio, ratio == 0 ? 0.5 : ratio);
    QCOMPARE(g.InputMemo, source);
    QCOMPARE(g.RichOutput, output);
    QCOMPARE(g.Bevel1, bevel);
    QCOMPARE(g.QuitButton.left, quitleft);
    QCOMPARE(g.QuitButton.top, buttontop);
    QCOMPARE(r.toolbarvisible, toolbarvisible);
    // Label1 stands in for the tool bar: exactly one of them shows.
    QCOMPARE(r.label1visible, !toolbarvisible);

    // The rules that tie the other controls to these.
    QCOMPARE(g.TabControl1.height, g.Bevel1.top - 30);
    QCOMPARE(g.Panel2.top, splitter);
    // This centres a 113-wide Panel2 on the source with integer halves: 16 + 579/2 - 113/2 = 16 +
    // 289 - 56 = 249.
    QCOMPARE(g.Panel2.left, g.InputMemo.left + g.InputMemo.width / 2 - 113 / 2);
    QCOMPARE(g.PasteButton.top, source.bottom());
    QCOMPARE(g.CopyButton.top, output.top - 19);
    QCOMPARE(g.CopyButton.left, output.right() - 49);
    QCOMPARE(g.Label2.top, output.top - 20);
    QCOMPARE(g.Bracketscheckbox.top, output.bottom() + 2);
    QCOMPARE(g.Bracketscheckbox.left, output.right() - 210);
    QCOMPARE(g.progresslabel.top, g.Bracketscheckbox.top);
    QCOMPARE(g.TranslateButton.left, quitleft - 150);
    QCOMPARE(g.Button2.left, quitleft - 235);
    QCOMPARE(g.AddButton.left, width + framewidth - 120);
    QCOMPARE(g.Edit1.width, width + framewidth - 180);
    QCOMPARE(g.AddedLabel.width, g.Edit1.width);
    QCOMPARE(g.Edit1.top, bevel.top + 31);
    QCOMPARE(g.Label3.top, bevel.top + 10);
    QCOMPARE(g.SpeedButton5.top, bevel.bottom() - 35);
    QCOMPARE(g.spellbutton.top, buttontop + 2);
    QCOMPARE(g.Edit2.top, source.top);
    QCOMPARE(g.Edit2.width, source.width - 85);
    QCOMPARE(g.SearchButton.top, output.top - 51);
    // The status bar spans the whole client width, 19 high, along the bottom edge.
    QCOMPARE(g.StatusBar, (Bounds{0, height - 19, width, 19}));
}

void LayoutTest::searchbuttonlagsonepass() {
    // The button's left edge comes from the output's width before the pass sets it anew.
    WindowGeometry g = WindowGeometry::design();
    SplitState split;
    // The first pass, at 100 wider than the design, still reads the design geometry's output width
    // of 577.
    layoutpass(input(738, 572), g, split);
    QCOMPARE(g.SearchButton.left, 16 + 577 - 60);
    layoutpass(input(738, 572), g, split);
    // The second pass reads the 679 that the first pass set (579 + 100).
    QCOMPARE(g.SearchButton.left, 16 + 679 - 60);
}

void LayoutTest::drag_data() {
    QTest::addColumn<int>("clienty");
    QTest::addColumn<bool>("moves");
    QTest::addColumn<int>("splitter");
    // At the design size: source top 58, tab area 16 + 370; allowed is 128 < y < 266.
    QTest::newRow("middle") << 220 << true << 200;
    QTest::newRow("just below the source's limit") << 149 << true << 129;
    QTest::newRow("at the source's limit") << 148 << false << 185;
    QTest::newRow("just above the bottom limit") << 285 << true << 265;
    QTest::newRow("at the bottom limit") << 286 << false << 185;
}

void LayoutTest::drag() {
    QFETCH(int, clienty);
    QFETCH(bool, moves);
    QFETCH(int, splitter);
    WindowGeometry g = WindowGeometry::design();
    SplitState split;
    layoutpass(input(638, 572), g, split);
    // dragdivider moves nothing unless split.splitdragging is set first.
    QVERIFY(!dragdivider(clienty, g, split));  // no drag without a press
    split.splitdragging = true;
    QCOMPARE(dragdivider(clienty, g, split), moves);
    // The moved divider reaches Panel2 only on the next layout pass.
    layoutpass(input(638, 572), g, split);
    QCOMPARE(g.Panel2.top, splitter);
    // enddrag clears the drag flag and stores the divider as a fraction of the 370-high tab area.
    enddrag(g, split);
    QVERIFY(!split.splitdragging);
    QCOMPARE(split.splitratio, splitter / 370.0);
    // From then on the divider keeps its fraction of the tab area.
    layoutpass(input(638, 772), g, split);
    // At client height 772 the tab area is 570: the middle row's 200 gives 200 / 370 x 570 =
    // 308.1, rounded to 308. A refused drag keeps 185, so the ratio is 0.5 and the divider 285.
    QCOMPARE(split.Splitter, static_cast<int>(std::lround(splitter / 370.0 * 570)));
}

void LayoutTest::window_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("toolbar");
    QTest::newRow("design, first tab") << 638 << 572 << 0 << true;
    QTest::newRow("design, second tab") << 638 << 572 << 1 << true;
    QTest::newRow("design, no toolbar") << 638 << 572 << 0 << false;
    QTest::newRow("design, second tab, no toolbar") << 638 << 572 << 1 << false;
    QTest::newRow("minimum, first tab") << 640 << 450 << 0 << true;
    QTest::newRow("minimum, second tab") << 640 << 450 << 1 << true;
    QTest::newRow("minimum, no toolbar") << 640 << 450 << 0 << false;
    QTest::newRow("large") << 1200 << 900 << 0 << true;
}

void LayoutTest::window() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, tab);
    QFETCH(bool, toolbar);
    test::WindowFixture f;
    // keyexists makes the fixture's stored settings count, so the Toolbar value below reaches the
    // window.
    f.key.keyexists = true;
    f.key.setstring("Toolbar", toolbar ? "1" : "0");
    TTranslate& w = f.open();
    w.resize(width, height);
    w.TabControl1->tabbar()->setCurrentIndex(tab);
    // Lets the resize and the tab change lay the window out before its geometry is read.
    QApplication::processEvents();
    // The window does not shrink below 640 x 450, so the design width of 638 comes out as 640.
    QCOMPARE(w.size(), QSize(std::max(width, 640), std::max(height, 450)));

    // Every control that shows, in the window's coordinates. The tab area and the Add box's
    // frame hold others by design; the pop-up box lies over the source when it shows.
    QList<QWidget*> controls;
    // Only direct children are taken here; the tab area's own children are added in the next loop.
    for (QWidget* c : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (c != w.TabControl1 && c != w.Bevel1) controls << c;
    // The tab area's children are taken one level down; Panel1 is left out, as the comment above
    // says.
    for (QWidget* c : w.TabControl1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (c != static_cast<QWidget*>(w.Panel1)) controls << c;
    QList<QPair<QWidget*, QRect>> shown;
    for (QWidget* c : controls) {
        // A hidden control cannot clip or overlap, so it is skipped; the tool bar on the second
        // tab is one.
        if (!c->isVisibleTo(&w)) continue;
        // Maps the control's origin into window coordinates, so that the tab area's children
        // compare with top-level controls.
        const QRect r(c->mapTo(&w, QPoint(0, 0)), c->size());
        QVERIFY2(QRect(QPoint(0, 0), w.size()).contains(r),
                 qPrintable(c->objectName() + " leaves the window"));
        if (c->parentWidget() == w.TabControl1)
            QVERIFY2(w.TabControl1->geometry().contains(r),
                     qPrintable(c->objectName() + " leaves the tab area"));
        // Only controls that passed the bounds checks are kept for the overlap check.
        shown << qMakePair(c, r);
    }
    // Compares each pair once. QRect::intersects is false for rectangles that only touch, so
    // controls placed edge to edge pass.
    for (int i = 0; i < shown.size(); ++i)
        for (int j = i + 1; j < shown.size(); ++j)
            QVERIFY2(!shown[i].second.intersects(shown[j].second),
                     qPrintable(shown[i].first->objectName() + " overlaps " +
                                shown[j].first->objectName()));
    // Collects the clipped controls only to name them in the failure message; the verdict comes
    // from captionsfit on the whole window.
    QStringList clipped;
    for (QWidget* c : w.findChildren<QWidget*>())
        if (!captionfits(c)) clipped << c->objectName();
    QVERIFY2(captionsfit(&w), qPrintable(QStringLiteral("clipped: ") + clipped.join(u' ')));
    // The tool bar shows only on the first tab with Toolbar set; Label1 shows in every other case.
    QCOMPARE(w.ToolBar->isVisibleTo(&w), toolbar && tab == 0);
    QCOMPARE(w.Label1->isVisibleTo(&w), !(toolbar && tab == 0));
}

void LayoutTest::storeddivider() {
    // A stored divider position takes effect when the window shows, and keeps its fraction.
    test::WindowFixture f;
    f.key.keyexists = true;
    // The stored outer size is the design's 654 x 610, so the 150 below is measured against the
    // same 370-high tab area.
    f.key.setstring("width", "654");
    f.key.setstring("height", "610");
    f.key.setstring("Splitter", "150");
    TTranslate& w = f.open();
    w.resize(638, 572);
    QApplication::processEvents();
    // The stored divider is taken as it is, not reset to half of the tab area.
    QCOMPARE(w.windowgeometry().Panel2.top, 150);
    // Showing the window leaves the stored setting at 150.
    QCOMPARE(settings.Splitter, 150);
    w.resize(638, 772);
    QApplication::processEvents();
    // The 150 keeps its fraction: 150 / 370 x 570 = 231.08, rounded to 231.
    QCOMPARE(w.windowgeometry().Panel2.top, static_cast<int>(std::lround(150.0 / 370 * 570)));
}

namespace {

// Every German text of the translation.
QSet<QString> germantranslations() {
    // Reads the translation source as XML and gathers the text of each translation element.
    QSet<QString> out;
    QFile file(QStringLiteral(QUENDREL_TRANSLATION_SOURCE));
    // A missing file gives an empty set, which germantexts rejects before it compares anything.
    if (!file.open(QIODevice::ReadOnly)) return out;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"translation")
            out.insert(xml.readElementText(QXmlStreamReader::IncludeChildElements));
    return out;
}

// A text that needs no translation: the program's name, signs, letters, counts, links, the
// font sample.
bool languageless(const QString& text) {
    // Built once; the anchors make each alternative match the whole text. "42 %" matches the
    // digits-and-signs alternative, while "3 Min." fails because of its letters.
    static const QRegularExpression plain(QStringLiteral(
        "^(Quendrel|OK|v[0-9.]+|\\?|&[<>]|[äöüßÄÖÜ]|[0-9.,% ]*|AaBbÄäÖöÜüß|<a .*)$"));
    return plain.match(text).hasMatch();
}

// Each text a widget shows or tells a screen reader: captions, titles, tips, accessible names and
// descriptions, tabs, and the texts of its actions (the tool bar's, a menu's). Typed text and
// lists of fonts are the user's, not the interface's.
void collect(QWidget* root, QList<QPair<QString, QString>>& texts) {
    // findChildren searches the whole subtree; root goes first so its own title and tips are
    // counted too.
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        // Qt's own dialogs and the tab strip's scroll buttons come with Qt's own translation.
        bool qts = w->objectName().startsWith(QLatin1String("Scroll"));
        for (QWidget* up = w; up != nullptr && !qts; up = up->parentWidget())
            qts = up->inherits("QFileDialog");
        if (qts) continue;
        // The label used in the failure message: the object name, or the class name when there is
        // none.
        const QString who = w->objectName().isEmpty()
                                ? QString::fromLatin1(w->metaObject()->className())
                                : w->objectName();
        // Empty texts are skipped, so an unset tip or placeholder does not count as untranslated.
        auto add = [&](const QString& t) {
            if (!t.isEmpty()) texts.append({who, t});
        };
        add(w->toolTip());
        add(w->statusTip());
        add(w->accessibleName());
        add(w->accessibleDescription());
        // Only top-level widgets show a window title.
        if (w->isWindow()) add(w->windowTitle());
        if (auto* b = qobject_cast<QAbstractButton*>(w)) add(b->text());
        if (auto* l = qobject_cast<QLabel*>(w)) add(l->text());
        if (auto* g = qobject_cast<QGroupBox*>(w)) add(g->title());
        if (auto* e = qobject_cast<QLineEdit*>(w)) add(e->placeholderText());
        if (auto* t = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < t->count(); ++i) add(t->tabText(i));
        for (QAction* a : w->actions()) {
            if (a->isSeparator()) continue;
            add(a->text());
            // An action's tool tip is added only when it differs from its text, which keeps out an
            // entry that says the same.
            if (a->toolTip() != a->text()) add(a->toolTip());
            add(a->statusTip());
        }
    }
}

// An options host whose methods do nothing except set the engine's restoring flag. It exists only
// so the options form can be built and its texts collected.
class NoHost final : public OptionsHost {
  public:
    RichDocument& sourcewindow() override { return source; }
    RichDocument& outputwindow() override { return output; }
    void translate() override {}
    void relayout() override {}
    void helpcontext(int) override {}
    void stoptranslation() override {}
    void setrestoring(bool restoring) override { engine.optionsrestoring = restoring; }
    MemoryDocument source, output;
};

}  // namespace

void LayoutTest::language() {
    // German under a German system, and exactly the English captions everywhere else.
    const bool germansystem = QLocale().language() == QLocale::German;
    // The translation in use follows the system locale, so this result must agree with it.
    QCOMPARE(german_, germansystem);
    test::WindowFixture f;
    TTranslate& w = f.open();
    if (germansystem) {
        // The expected captions include the & that marks the mnemonic.
        QCOMPARE(w.TranslateButton->text(), QStringLiteral("&Übersetzen"));
        QCOMPARE(w.Label2->text(), QStringLiteral("Ausgabe (Englisch)"));
        QCOMPARE(w.TabControl1->tabbar()->tabText(1), QStringLiteral("Englisch–Deutsch"));
    } else {
        QCOMPARE(w.TranslateButton->text(), QStringLiteral("&Translate"));
        QCOMPARE(w.Label2->text(), QStringLiteral("Output (English)"));
        QCOMPARE(w.TabControl1->tabbar()->tabText(1), QStringLiteral("English to German"));
    }
}

void LayoutTest::germantexts() {
    // A text that does not go through the translation stays English in the German window:
    // every text the window and its dialogs show must be one of the translation's.
    if (!german_) QSKIP("the system's language is not German (qt_layout_tests_german runs this)");
    const QSet<QString> translated = germantranslations();
    QVERIFY(!translated.isEmpty());
    test::WindowFixture f;
    TTranslate& w = f.open();
    QList<QPair<QString, QString>> texts;
    // Collects once for each tab, ending on the first tab, so that texts which change with the tab
    // are gathered from both.
    for (int tab : {1, 0}) {
        w.TabControl1->tabbar()->setCurrentIndex(tab);
        collect(&w, texts);
    }
    collect(w.PopupMenu1, texts);
    collect(w.FindDialog1, texts);
    // The options form, about box, similar-words form and font chooser are built as the program
    // would build them, each with the window as parent.
    NoHost host;
    Toptionsform options(host, &w);
    collect(&options, texts);
    TAboutBox about(&w, QString());
    collect(&about, texts);
    Tsimwordsform similar("Hund", &w);
    collect(&similar, texts);
    FontChooser fonts(CharAttributes{}, &w);
    collect(&fonts, texts);
    QStringList untranslated;
    // A text fails only when it is neither among the translation's texts nor in one of
    // languageless's forms.
    for (const auto& [who, text] : texts)
        if (!translated.contains(text) && !languageless(text))
            untranslated << who + QStringLiteral(": ") + text;
    // The window is collected twice, once per tab, so the same text can appear more than once.
    untranslated.removeDuplicates();
    QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QLatin1Char('\n'))));
}

void LayoutTest::coretexts_data() {
    // The core's texts as the core writes them (CP1252), and their German; names and counts kept.
    QTest::addColumn<QByteArray>("core");
    QTest::addColumn<QString>("german");
    // QByteArray::fromStdString keeps the core's bytes unchanged, so the test sees them exactly as
    // the core writes them.
    const auto row = [](const char* name, const std::string& core, const char* german) {
        QTest::newRow(name) << QByteArray::fromStdString(core) << QString::fromUtf8(german);
    };
    row("cannot open",
        openfailuremessage("/home/u/Grüße 50% an Köln.txt", SourceFailure::Unreadable),
        "/home/u/Grüße 50% an Köln.txt kann nicht geöffnet werden");
    row("rtf", openfailuremessage("/home/u/Brief.rtf", SourceFailure::NotRtf),
        "Das RTF-Format dieser Datei ist vielleicht zu\nneu. Wandeln Sie sie in .TXT um oder\n"
        "übertragen Sie sie über die Zwischenablage.");
    row("lost one", cp1252lossmessage("/tmp/a.txt", 1),
        "/tmp/a.txt: Windows-1252 kann 1 Zeichen des Textes nicht darstellen; es wurde als „?“ "
        "gespeichert. Speichern Sie als „Text, UTF-8“, um es zu behalten.");
    row("lost three", cp1252lossmessage("/tmp/a.txt", 3),
        "/tmp/a.txt: Windows-1252 kann 3 Zeichen des Textes nicht darstellen; sie wurden als „?“ "
        "gespeichert. Speichern Sie als „Text, UTF-8“, um sie zu behalten.");
    // The German expected here keeps the core's comma grouping, 4,213,330 and not 4.213.330.
    row("cut file", ui::cutfilemessage("/tmp/b.rtf", 4213330, 2000000),
        "/tmp/b.rtf enthält 4,213,330 Zeichen; nur die ersten 2,000,000 werden angezeigt");
    row("cut paste", ui::cutpastemessage(2500000, 1000, 2000000),
        "Der eingefügte Text enthält 2,500,000 Zeichen; nur die ersten 1,000 wurden eingefügt (ein "
        "Fenster fasst höchstens 2,000,000)");
    row("words.dat", std::string(wordsreaderror),
        "Das Wörterbuch (words.dat) kann nicht gelesen werden");
    row("progress", "Progress: 42%  (3 min 5 secs remaining)",
        "Fortschritt: 42 %  (noch 3 Min. 5 Sek.)");
    row("stop", "Stop", "Anhalten");
    // A text that matches no pattern passes through unchanged, even under German.
    row("not the core's", "Something else: %1", "Something else: %1");
    // This text has no letter, so it is passed on as it is; coretextpatternsholdwords keeps the
    // patterns in line with that rule.
    row("a load's progress", "42 %", "42 %");
}

// The check strips each placeholder (% followed by one digit) and then requires a letter in what
// remains. A pattern made only of placeholders and signs could never be reached, because
// letterless text skips the patterns.
void LayoutTest::coretextpatternsholdwords() {
    // A text without a letter is passed on untranslated without a look at the patterns.
    for (const QString& pattern : coretextpatterns()) {
        QString literal = pattern;
        literal.remove(QRegularExpression(QStringLiteral("%\\d")));
        QVERIFY2(std::any_of(literal.begin(), literal.end(), [](QChar c) { return c.isLetter(); }),
                 qPrintable(pattern));
    }
}

void LayoutTest::coretexts() {
    QFETCH(QByteArray, core);
    QFETCH(QString, german);
    // boxtext is the text a message box would show; under English it is the expected value for
    // both checks.
    const QString english = QtMessages::boxtext(core.toStdString());
    // Carriage returns in the translated text are turned into \n, so that its line breaks compare
    // with the \n in the expected strings.
    QCOMPARE(translatecoretext(toqstring(core.toStdString())).replace(u'\r', u'\n'),
             german_ ? german : english);
    QCOMPARE(QtMessages::boxtext(core.toStdString()), german_ ? german : english);
}

QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
