// The layout pass (sizes in, geometry out), the divider drag, and the laid-out window: no caption
// clipped and no control over another, at the design size and the minimum size, on both tabs.
#include <QLabel>
#include <QStatusBar>
#include <QTabBar>
#include <QtTest>

#include "ui/captionfit.h"
#include "ui/layoutpass.h"
#include "ui/popuppanel.h"
#include "ui/standardtoolbar.h"
#include "ui/tabarea.h"
#include "windowfixture.h"

using namespace quendrel;
using namespace quendrel::ui;

Q_DECLARE_METATYPE(quendrel::ui::Bounds)

class LayoutTest : public QObject {
    Q_OBJECT
  private slots:
    void pass_data();
    void pass();
    void searchbuttonlagsonepass();
    void drag_data();
    void drag();
    void window_data();
    void window();
    void storeddivider();
};

namespace {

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
    QTest::newRow("no toolbar") << 638 << 572 << false << true << 0.0 << 185
                                << Bounds{16, 47, 579, 122} << Bounds{16, 209, 579, 139}
                                << Bounds{16, 400, 612, 145} << 504 << 480 << false;
    QTest::newRow("second tab") << 638 << 572 << true << false << 0.0 << 185
                                << Bounds{16, 58, 579, 111} << Bounds{16, 126, 579, 222}
                                << Bounds{16, 400, 612, 145} << 504 << 480 << false;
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

    WindowGeometry g = WindowGeometry::design();
    SplitState split;
    split.splitratio = ratio;
    const LayoutResult r = layoutpass(input(width, height, toolbar, toenglish), g, split);
    QCOMPARE(split.Splitter, splitter);
    QCOMPARE(split.splitratio, ratio == 0 ? 0.5 : ratio);
    QCOMPARE(g.InputMemo, source);
    QCOMPARE(g.RichOutput, output);
    QCOMPARE(g.Bevel1, bevel);
    QCOMPARE(g.QuitButton.left, quitleft);
    QCOMPARE(g.QuitButton.top, buttontop);
    QCOMPARE(r.toolbarvisible, toolbarvisible);
    QCOMPARE(r.label1visible, !toolbarvisible);

    // The rules that tie the other controls to these.
    QCOMPARE(g.TabControl1.height, g.Bevel1.top - 30);
    QCOMPARE(g.Panel2.top, splitter);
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
    QCOMPARE(g.StatusBar, (Bounds{0, height - 19, width, 19}));
}

void LayoutTest::searchbuttonlagsonepass() {
    // The button's left edge comes from the output's width before the pass sets it anew.
    WindowGeometry g = WindowGeometry::design();
    SplitState split;
    layoutpass(input(738, 572), g, split);
    QCOMPARE(g.SearchButton.left, 16 + 577 - 60);
    layoutpass(input(738, 572), g, split);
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
    QVERIFY(!dragdivider(clienty, g, split));  // no drag without a press
    split.splitdragging = true;
    QCOMPARE(dragdivider(clienty, g, split), moves);
    layoutpass(input(638, 572), g, split);
    QCOMPARE(g.Panel2.top, splitter);
    enddrag(g, split);
    QVERIFY(!split.splitdragging);
    QCOMPARE(split.splitratio, splitter / 370.0);
    // From then on the divider keeps its fraction of the tab area.
    layoutpass(input(638, 772), g, split);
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
    f.key.keyexists = true;
    f.key.setstring("Toolbar", toolbar ? "1" : "0");
    TTranslate& w = f.open();
    w.resize(width, height);
    w.TabControl1->tabbar()->setCurrentIndex(tab);
    QApplication::processEvents();
    QCOMPARE(w.size(), QSize(std::max(width, 640), std::max(height, 450)));

    // Every control that shows, in the window's coordinates. The tab area and the Add box's
    // frame hold others by design; the pop-up box lies over the source when it shows.
    QList<QWidget*> controls;
    for (QWidget* c : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (c != w.TabControl1 && c != w.Bevel1) controls << c;
    for (QWidget* c : w.TabControl1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (c != static_cast<QWidget*>(w.Panel1)) controls << c;
    QList<QPair<QWidget*, QRect>> shown;
    for (QWidget* c : controls) {
        if (!c->isVisibleTo(&w)) continue;
        const QRect r(c->mapTo(&w, QPoint(0, 0)), c->size());
        QVERIFY2(QRect(QPoint(0, 0), w.size()).contains(r),
                 qPrintable(c->objectName() + " leaves the window"));
        if (c->parentWidget() == w.TabControl1)
            QVERIFY2(w.TabControl1->geometry().contains(r),
                     qPrintable(c->objectName() + " leaves the tab area"));
        shown << qMakePair(c, r);
    }
    for (int i = 0; i < shown.size(); ++i)
        for (int j = i + 1; j < shown.size(); ++j)
            QVERIFY2(!shown[i].second.intersects(shown[j].second),
                     qPrintable(shown[i].first->objectName() + " overlaps " +
                                shown[j].first->objectName()));
    QVERIFY(captionsfit(&w));
    QCOMPARE(w.ToolBar->isVisibleTo(&w), toolbar && tab == 0);
    QCOMPARE(w.Label1->isVisibleTo(&w), !(toolbar && tab == 0));
}

void LayoutTest::storeddivider() {
    // A stored divider position takes effect when the window shows, and keeps its fraction.
    test::WindowFixture f;
    f.key.keyexists = true;
    f.key.setstring("width", "654");
    f.key.setstring("height", "610");
    f.key.setstring("Splitter", "150");
    TTranslate& w = f.open();
    w.resize(638, 572);
    QApplication::processEvents();
    QCOMPARE(w.windowgeometry().Panel2.top, 150);
    QCOMPARE(settings.Splitter, 150);
    w.resize(638, 772);
    QApplication::processEvents();
    QCOMPARE(w.windowgeometry().Panel2.top, static_cast<int>(std::lround(150.0 / 370 * 570)));
}

QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
