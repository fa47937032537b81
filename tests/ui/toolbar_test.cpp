// The editing toolbar: it acts on the current document, shows the formatting at the selection,
// and keeps the size box's rules.
#include <QComboBox>
#include <QFontDatabase>
#include <QImage>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

#include <link.h>

#include "integration/programstyle.h"
#include "integration/systemlook.h"
#include "platform/qt/richedit.h"
#include "ui/addbox.h"
#include "ui/standardtoolbar.h"
#include "windowfixture.h"

using namespace quendrel;
using namespace quendrel::ui;

class ToolbarTest : public QObject {
    Q_OBJECT
  private slots:
    void picturesreadwithoutplugins();  // first: no other test may have loaded a plugin yet
    void actsoncurrentdocument();
    void refreshesfromselection();
    void sizebox();
    void keysandparagraphs();
    void fontlist();
    void pictures();
};

void ToolbarTest::actsoncurrentdocument() {
    test::WindowFixture f;
    TTranslate& w = f.open();
    settings.Autotranslate = false;  // else styling the source would translate it anew
    w.InputMemo->setPlainText(QStringLiteral("Der Hund"));
    w.RichOutput->setPlainText(QStringLiteral("The dog"));
    w.RichOutput->setFocus();
    w.outputdocument().setselection(4, 3);
    w.ToolBar->BoldButton->trigger();  // checks it, then runs the click
    QCOMPARE(w.outputdocument().selattributes().style, std::uint8_t{StyleBold});
    QCOMPARE(w.outputdocument().selstart(), 4);  // the selection is kept
    QCOMPARE(w.outputdocument().sellength(), 3);
    w.sourcedocument().setselection(4, 4);
    QCOMPARE(w.sourcedocument().selattributes().style, std::uint8_t{0});

    // With the focus in the Add box the toolbar acts on the source window.
    w.addbox->Edit1->setFocus();
    QCOMPARE(w.activedocument, int{AddBoxDocument});
    w.ToolBar->ItalicButton->setChecked(true);
    w.ToolBar->ItalicButton->trigger();  // unchecks: italic off again
    w.ToolBar->ItalicButton->trigger();
    QCOMPARE(w.sourcedocument().selattributes().style, std::uint8_t{StyleItalic});
    w.outputdocument().setselection(4, 3);
    QCOMPARE(w.outputdocument().selattributes().style, std::uint8_t{StyleBold});
}

void ToolbarTest::refreshesfromselection() {
    test::WindowFixture f;
    TTranslate& w = f.open();
    w.InputMemo->setFocus();
    w.InputMemo->setHtml(QStringLiteral("<p>plain <b>bold</b> <u>under</u></p>"));
    w.sourcedocument().setselection(7, 2);
    QVERIFY(w.ToolBar->BoldButton->isChecked());
    QVERIFY(!w.ToolBar->UnderlineButton->isChecked());
    QVERIFY(w.ToolBar->CutButton->isEnabled());
    QVERIFY(w.ToolBar->ToolButton2->isEnabled());
    w.sourcedocument().setselection(12, 0);
    QVERIFY(!w.ToolBar->BoldButton->isChecked());
    QVERIFY(w.ToolBar->UnderlineButton->isChecked());
    QVERIFY(!w.ToolBar->CutButton->isEnabled());
    QVERIFY(!w.ToolBar->ToolButton2->isEnabled());
    QVERIFY(!w.ToolBar->toolbarupdating);
}

// Typing 3 applies nothing, 12 applies 12 when its second digit arrives, leaving the box with 3
// sets and applies 8, and a letter has no effect.
void ToolbarTest::sizebox() {
    test::WindowFixture f;
    TTranslate& w = f.open();
    w.InputMemo->setPlainText(QStringLiteral("Der Hund"));
    w.InputMemo->setFocus();
    w.sourcedocument().setselection(0, 3);
    const int before = w.sourcedocument().selattributes().size;
    QSpinBox* box = w.ToolBar->FontSize;
    box->setFocus();
    box->findChild<QLineEdit*>()->selectAll();
    QTest::keyClick(box, Qt::Key_3);
    QCOMPARE(w.sourcedocument().selattributes().size, before);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_1);
    QCOMPARE(w.sourcedocument().selattributes().size, before);
    QTest::keyClick(box, Qt::Key_2);
    QCOMPARE(w.sourcedocument().selattributes().size, 12);
    QTest::keyClick(box, Qt::Key_A);
    QCOMPARE(box->text(), QStringLiteral("12"));
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_3);
    w.InputMemo->setFocus();  // leaving the box
    QCOMPARE(box->value(), 8);
    QCOMPARE(w.sourcedocument().selattributes().size, 8);
}

void ToolbarTest::keysandparagraphs() {
    test::WindowFixture f;
    TTranslate& w = f.open();
    w.InputMemo->setFocus();
    // Ctrl+B with nothing selected: the text typed next is bold.
    QTest::keyClick(w.InputMemo, Qt::Key_B, Qt::ControlModifier);
    QVERIFY(w.ToolBar->BoldButton->isChecked());
    QTest::keyClicks(w.InputMemo, QStringLiteral("Hund"));
    w.sourcedocument().setselection(0, 4);
    QCOMPARE(w.sourcedocument().selattributes().style, std::uint8_t{StyleBold});
    QTest::keyClick(w.InputMemo, Qt::Key_U, Qt::ControlModifier);
    QCOMPARE(w.sourcedocument().selattributes().style, std::uint8_t{StyleBold | StyleUnderline});

    w.ToolBar->CenterAlign->trigger();
    QCOMPARE(w.sourcedocument().paraattributes().alignment, Alignment::Centre);
    w.ToolBar->RightAlign->trigger();
    QCOMPARE(w.sourcedocument().paraattributes().alignment, Alignment::Right);
    QVERIFY(!w.ToolBar->CenterAlign->isChecked());
    w.ToolBar->BulletsButton->trigger();
    QCOMPARE(w.sourcedocument().paraattributes().numbering, Numbering::Bullet);
    w.ToolBar->BulletsButton->trigger();
    QCOMPARE(w.sourcedocument().paraattributes().numbering, Numbering::None);

    w.ToolBar->FontName->addItem(QStringLiteral("DejaVu Serif"));
    w.ToolBar->FontName->activated(w.ToolBar->FontName->count() - 1);
    QCOMPARE(w.sourcedocument().selattributes().name, std::string("DejaVu Serif"));
}

// One entry per typeface, sorted: a family that several foundries ship ("C059 [UKWN]", "C059
// [urw]") shows once, under its own name.
void ToolbarTest::fontlist() {
    const std::pair<const char*, const char*> names[] = {
        {"C059 [urw]", "C059"},
        {"URW Bookman [UKWN]", "URW Bookman"},
        {"DejaVu Sans", "DejaVu Sans"},
        {"Odd [name", "Odd [name"},
    };
    for (const auto& [listed, typeface] : names)
        QCOMPARE(typefacename(QString::fromUtf8(listed)), QString::fromUtf8(typeface));

    test::WindowFixture f;
    TTranslate& w = f.open();
    QStringList shown;
    for (int i = 0; i < w.ToolBar->FontName->count(); ++i)
        shown << w.ToolBar->FontName->itemText(i);
    QStringList expected;
    for (const QString& family : QFontDatabase::families()) expected << typefacename(family);
    expected.removeDuplicates();
    expected.sort(Qt::CaseInsensitive);
    QCOMPARE(shown, expected);
    QVERIFY(!shown.isEmpty());
    for (const QString& name : shown) QVERIFY2(!name.endsWith(u']'), qPrintable(name));
}

// Every button shows a picture of 16 pixels with something drawn in it, the theme's or its own
// (read from the program or painted).
void ToolbarTest::pictures() {
    StandardToolBar bar;
    const QAction* buttons[] = {
        bar.ToolButton1, bar.OpenButton,  bar.SaveButton, bar.CutButton,    bar.ToolButton2,
        bar.ToolButton3, bar.UndoButton,  bar.BoldButton, bar.ItalicButton, bar.UnderlineButton,
        bar.LeftAlign,   bar.CenterAlign, bar.RightAlign, bar.BulletsButton};
    for (const QAction* button : buttons) {
        const QImage picture = button->icon().pixmap(QSize(16, 16)).toImage();
        QVERIFY2(!picture.isNull(), qPrintable(button->objectName()));
        QVERIFY2(picture.size() == QSize(16, 16), qPrintable(button->objectName()));
        int drawn = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) drawn += qAlpha(picture.pixel(x, y)) > 128;
        QVERIFY2(drawn >= 8, qPrintable(button->objectName()));
    }
}

namespace {

// The image format plugins and Qt SVG that are loaded in this process.
QStringList imagelibraries() {
    QStringList found;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            const QString name = QString::fromLocal8Bit(info->dlpi_name);
            if (name.contains(QLatin1String("/imageformats/")) ||
                name.contains(QLatin1String("libQt6Svg")))
                static_cast<QStringList*>(data)->append(name);
            return 0;
        },
        &found);
    return found;
}

int drawnpixels(const QIcon& icon, QSize size) {
    const QImage picture = icon.pixmap(size).toImage();
    int drawn = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) drawn += qAlpha(picture.pixel(x, y)) > 128;
    return drawn;
}

}  // namespace

// Reading a picture by name makes Qt ask every image plugin about it, which cost the start-up
// several milliseconds: the toolbar and its overflow arrow are drawn without one.
void ToolbarTest::picturesreadwithoutplugins() {
    const QString chosen = QApplication::style()->name();
    installprogramstyle();
    QCOMPARE(qobject_cast<QProxyStyle*>(QApplication::style())->baseStyle()->name(), chosen);
    QVERIFY2(imagelibraries().isEmpty(), qPrintable(imagelibraries().join(u' ')));
    StandardToolBar bar;
    const auto* arrow = bar.findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    QVERIFY(arrow != nullptr);
    QVERIFY(drawnpixels(arrow->icon(), QSize(16, 16)) >= 8);
    QVERIFY(drawnpixels(bar.BoldButton->icon(), QSize(16, 16)) >= 8);
    QVERIFY2(imagelibraries().isEmpty(), qPrintable(imagelibraries().join(u' ')));
    // A file that is not a PNG gives no picture rather than a guess.
    QTemporaryFile notpng;
    QVERIFY(notpng.open());
    notpng.write("GIF89a");
    notpng.close();
    QVERIFY(pngicon(notpng.fileName()).isNull());
}

QTEST_MAIN(ToolbarTest)
#include "toolbar_test.moc"
