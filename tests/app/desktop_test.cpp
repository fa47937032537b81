// The desktop services around the window: the selection that the hotkey or quendrel --selection
// brings, its way over the single-instance socket, the about box with the dictionary's counts,
// and the built help opened from another current directory.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QHelpContentWidget>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSizeGrip>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

#include <thread>

#include "app/selection.h"
#include "app/singleinstance.h"
#include "integration/about.h"
#include "integration/help.h"
#include "integration/helpfile.h"
#include "integration/helpwindow.h"
#include "integration/hookbinding.h"
#include "laterstart.h"
#include "platform/qt/richedit.h"
#include "ui/optionsform.h"
#include "ui/standardtoolbar.h"
#include "ui/tabarea.h"
#include "windowfixture.h"

using namespace quendrel;
using namespace quendrel::app;
using quendrel::test::WindowFixture;

namespace {

const std::string noselection =
    "Could not extract selected text.\rEither no text was selected or this\rfeature doesn't "
    "work with your editor.";

}  // namespace

class DesktopTest : public QObject {
    Q_OBJECT
  private slots:
    void selectiontranslated();
    void emptyselection();
    void hotkeywithoutselection();
    void hooklibrarywithwindow();
    void hotkeyunavailableshowswhole();
    void f1opensthecontents();
    void selectionhandedover();
    void selectionrequests();
    void aboutbox();
    void dialogscentredonscreen();
    void optionsfontreachesthesource();
    void help();
};

void DesktopTest::selectiontranslated() {
    // From the English-to-German tab: back to the first tab, the text in the source, translated.
    WindowFixture f;
    ui::TTranslate& w = f.open();
    w.TabControl1->tabbar()->setCurrentIndex(1);
    QVERIFY(!settings.ToEnglish);
    QGuiApplication::clipboard()->setText(QStringLiteral("Der Hund schläft."));
    w.WMSelectionReady(true);
    QCOMPARE(w.TabControl1->currentindex(), 0);
    QVERIFY(settings.ToEnglish);
    QCOMPARE(w.sourcedocument().text(), test::cp("Der Hund schläft."));
    QCOMPARE(w.outputdocument().text(), std::string("The dog sleeps."));
    QVERIFY(f.messages.shown.empty());
    // Given by quendrel --selection rather than on the clipboard.
    w.processselection(QStringLiteral("Die Katze"));
    QCOMPARE(w.outputdocument().text(), std::string("The cat"));
    // With Autotranslate off the text comes in untranslated.
    settings.Autotranslate = false;
    w.processselection(QStringLiteral("der Hund"));
    QCOMPARE(w.sourcedocument().text(), std::string("der Hund"));
    QCOMPARE(w.outputdocument().text(), std::string("The cat"));
}

void DesktopTest::emptyselection() {
    WindowFixture f;
    ui::TTranslate& w = f.open();
    w.sourcedocument().settext("Haus");
    QGuiApplication::clipboard()->clear();
    w.WMSelectionReady(true);
    w.processselection(QString());
    QCOMPARE(f.messages.shown, (std::vector<std::string>{noselection, noselection}));
    QCOMPARE(w.sourcedocument().text(), std::string("Haus"));
}

void DesktopTest::hotkeywithoutselection() {
    // The library found nothing selected and left the clipboard alone: the older text there is
    // not taken for the selection.
    WindowFixture f;
    ui::TTranslate& w = f.open();
    w.sourcedocument().settext("Haus");
    QGuiApplication::clipboard()->setText(QStringLiteral("Katze"));
    w.WMSelectionReady(false);
    QCOMPARE(f.messages.shown, std::vector<std::string>{noselection});
    QCOMPARE(w.sourcedocument().text(), std::string("Haus"));
}

void DesktopTest::hooklibrarywithwindow() {
    // Missing: the message at the start and after every closing of the options dialog.
    {
        WindowFixture f;
        settings.HotKey = true;
        ui::TTranslate& w = f.open();
        const std::vector<std::string> once{"libquendrelhook.so not found"};
        QCOMPARE(f.messages.shown, once);
        test::onnextmodal([](QWidget* modal) { qobject_cast<Toptionsform*>(modal)->reject(); });
        w.Optionsbutton->click();
        QCOMPARE(f.messages.shown.size(), std::size_t{2});
        QCOMPARE(f.messages.shown[1], once[0]);
    }
    // Present: loaded with the window and started once the window is painted; turning the
    // hotkey off with "&Ok" stops and unloads it at once, turning it on again starts it; the
    // window's end unloads it.
    WindowFixture f;
    QVERIFY(QFile::copy(QStringLiteral(QUENDREL_HOOK_FAKE),
                        QString::fromStdString(f.file(hooklibraryname))));
    settings.HotKey = true;
    ui::TTranslate& w = f.open(false);
    QVERIFY(f.messages.shown.empty());
    QVERIFY(hookstate.hookloaded);
    QCOMPARE(hookstate.record->hookactive, 0);
    w.show();
    QTRY_VERIFY(hookstate.record->hookactive != 0);
    const auto toggle = [&w] {
        test::onnextmodal([](QWidget* modal) {
            auto* dialog = qobject_cast<Toptionsform*>(modal);
            dialog->hotkeycheckBox->click();
            dialog->Okbutton->click();
        });
        w.Optionsbutton->click();
    };
    toggle();
    QVERIFY(!settings.HotKey);
    QVERIFY(!hookstate.hookloaded);
    toggle();
    QVERIFY(settings.HotKey);
    QVERIFY(hookstate.hookloaded);
    f.destroy();
    QVERIFY(!hookstate.hookloaded);
}

// A hotkey that cannot be had: the status bar says so, whole, in the narrowest window.
void DesktopTest::hotkeyunavailableshowswhole() {
    WindowFixture f;
    QVERIFY(QFile::copy(QStringLiteral(QUENDREL_HOOK_NO_GRAB),
                        QString::fromStdString(f.file(hooklibraryname))));
    settings.HotKey = true;
    ui::TTranslate& w = f.open();
    w.resize(w.minimumSize());
    QApplication::processEvents();
    const QString message = w.StatusBar->currentMessage();
    QVERIFY(message.contains(QStringLiteral("unavailable")));
    QVERIFY(message.contains(QStringLiteral("quendrel --selection")));
    QVERIFY(!w.StatusBar->toolTip().isEmpty());
    // The status bar writes its message from 6 pixels in, up to its size grip.
    int right = w.StatusBar->width() - 12;
    if (const auto* grip = w.StatusBar->findChild<QSizeGrip*>(); grip && grip->isVisible())
        right = grip->x();
    const int width = QFontMetrics(w.StatusBar->font()).horizontalAdvance(message);
    QVERIFY2(6 + width <= right, qPrintable(QStringLiteral("%1 > %2").arg(6 + width).arg(right)));
    f.destroy();
}

void DesktopTest::f1opensthecontents() {
    QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
    WindowFixture f;
    ui::TTranslate& w = f.open();
    w.helpfile = locatehelpfile(helpfilename, QStringLiteral(QUENDREL_PROGRAM_DIR), QString());
    w.InputMemo->setFocus();
    QTest::keyClick(w.InputMemo, Qt::Key_F1);
    HelpWindow* help = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* h = qobject_cast<HelpWindow*>(top)) help = h;
    QVERIFY(help != nullptr && help->isVisible());
    QTRY_VERIFY(help->browser->toPlainText().contains(QStringLiteral("Getting started")));
    helprequest(w.helpfile, HelpQuit);
}

void DesktopTest::selectionhandedover() {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("instance"));
    SingleInstance first(name);
    QVERIFY(first.listen());
    QSignalSpy selections(&first, &SingleInstance::selection);
    QSignalSpy forward(&first, &SingleInstance::comeforward);
    const QString text = QStringLiteral("Der Hund schläft. – 犬\nzweite Zeile");
    QVERIFY(test::fromlaterstart([&] { return SingleInstance(name).handselection(text); }));
    QTRY_COMPARE(selections.count(), 1);
    QCOMPARE(selections.at(0).at(0).toString(), text);
    // A long selection arrives whole, in however many pieces the socket delivers it (sent from
    // a thread of its own, as another process would, while this one reads). Taking it keeps the
    // instance busy for a while (here: until the sender is done), so the sender must have had
    // its answer before.
    const QString longtext = QString(600000, u'ä');
    bool handed = false;
    std::thread sender;
    QObject::connect(&first, &SingleInstance::selection, &first, [&](const QString& taken) {
        if (taken.size() == longtext.size()) sender.join();
    });
    sender = std::thread([&] { handed = SingleInstance(name).handselection(longtext); });
    QTRY_COMPARE_WITH_TIMEOUT(selections.count(), 2, 10000);
    QVERIFY(!sender.joinable());
    QVERIFY(handed);
    QCOMPARE(selections.at(1).at(0).toString(), longtext);
    QVERIFY(test::fromlaterstart([&] { return SingleInstance(name).handselection(QString()); }));
    QTRY_COMPARE(selections.count(), 3);
    QCOMPARE(selections.at(2).at(0).toString(), QString());
    QCOMPARE(forward.count(), 0);
}

void DesktopTest::selectionrequests() {
    QCOMPARE(selectionrequest(QStringLiteral("ä")), QByteArray("Quendrel selection 2\n\xc3\xa4"));
    QCOMPARE(selectionrequestsize("Quendrel selection 0\n"), std::optional<qsizetype>(0));
    QCOMPARE(selectionrequestsize("Quendrel selection 8388608\n"),
             std::optional<qsizetype>(maxselectionbytes));
    for (const char* bad :
         {"Quendrel selection 8388609\n", "Quendrel selection -1\n", "Quendrel selection \n",
          "Quendrel selection 12", "Quendrel\n", "Quendrel selection 1x\n"})
        QVERIFY2(!selectionrequestsize(bad), bad);
    // Too long a text is cut at a character's start.
    const QByteArray cut = selectionrequest(QString(maxselectionbytes / 2 + 1, u'ä'));
    QVERIFY(cut.startsWith("Quendrel selection 8388608\n"));
}

void DesktopTest::aboutbox() {
    resetstore();
    store.wordcount = 123450;
    store.newwordcount = 6;
    store.phrasecount = 0;
    QLocale::setDefault(QLocale::c());
    TAboutBox box(nullptr, QString());
    QCOMPARE(box.windowTitle(), QStringLiteral("About"));
    QCOMPARE(box.Version->text(), QStringLiteral("v1.8"));
    QCOMPARE(box.ProductName->text(), QStringLiteral("Quendrel"));
    QCOMPARE(box.newwordslabel->text(), QStringLiteral("6"));
    QCOMPARE(box.phraseslabel->text(), QStringLiteral("0"));
    if (QLocale::system().groupSeparator() == QStringLiteral(","))
        QCOMPARE(box.wordslabel->text(), QStringLiteral("123,456"));
    QVERIFY(box.OKButton->isDefault());
    QVERIFY(!box.ProgramIcon->pixmap().isNull());
    QVERIFY(!programicon().isNull());
    QVERIFY(box.WebLink->text().contains(QStringLiteral("https://")));
    QVERIFY(box.MailLink->text().contains(QStringLiteral("mailto:")));
    box.show();
    QTest::keyClick(&box, Qt::Key_Escape);
    QVERIFY(!box.isVisible());
}

// Options and About open in the middle of the screen, wherever the main window is.
void DesktopTest::dialogscentredonscreen() {
    WindowFixture f;
    ui::TTranslate& w = f.open();
    const QRect screen = w.screen()->geometry();
    w.move(screen.topLeft());
    QApplication::processEvents();
    QVERIFY(w.frameGeometry().center() != screen.center());
    for (const bool about : {true, false}) {
        QPoint centre;
        test::onnextmodal([&centre](QWidget* dialog) {
            centre = dialog->frameGeometry().center();
            static_cast<QDialog*>(dialog)->reject();
        });
        if (about)
            w.AboutButtonClick();
        else
            w.OptionsbuttonClick();
        QVERIFY2((centre - screen.center()).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y())));
    }
}

// A font chosen in the options reaches the source's text, typed before, as much as the output,
// and the toolbar shows it.
void DesktopTest::optionsfontreachesthesource() {
    WindowFixture f;
    settings.Autotranslate = false;
    ui::TTranslate& w = f.open();
    w.activateWindow();
    w.InputMemo->setFocus();
    QTest::keyClicks(w.InputMemo, QStringLiteral("Der Hund"));
    CharAttributes chosen;
    chosen.name = "DejaVu Serif";
    chosen.size = 20;
    w.optionschoosers.font = [chosen](const CharAttributes&, QWidget*) { return chosen; };
    test::onnextmodal([](QWidget* modal) {
        auto* dialog = qobject_cast<Toptionsform*>(modal);
        dialog->fontbutton->click();
        dialog->Okbutton->click();
    });
    w.OptionsbuttonClick();
    const QTextDocument* doc = w.InputMemo->document();
    QCOMPARE(doc->toPlainText(), QStringLiteral("Der Hund"));
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QFont shown = it.fragment().charFormat().font().resolve(doc->defaultFont());
            QCOMPARE(shown.family(), QStringLiteral("DejaVu Serif"));
            QCOMPARE(shown.pointSize(), 20);
        }
    w.sourcedocument().setselection(2, 0);
    QCOMPARE(w.ToolBar->FontSize->value(), 20);
    QCOMPARE(w.ToolBar->FontName->currentText(), QStringLiteral("DejaVu Serif"));
    // Typed on, the text keeps the font.
    QTest::keyClicks(w.InputMemo, QStringLiteral("e"));
    QCOMPARE(w.sourcedocument().selattributes().size, 20);
}

void DesktopTest::help() {
    // The help built into the program directory, found from another current directory: the
    // options topic for context 1, the contents for the finder command.
    QTemporaryDir elsewhere, cache;
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
    const QString file =
        locatehelpfile(helpfilename, QStringLiteral(QUENDREL_PROGRAM_DIR), QString());
    QVERIFY2(QFileInfo(file).isAbsolute(), qPrintable(file));
    helprequest(file, HelpContext, optionscontext);
    HelpWindow* window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* h = qobject_cast<HelpWindow*>(w)) window = h;
    QVERIFY(window != nullptr);
    QVERIFY(window->ready());
    QCOMPARE(window->windowTitle(), QStringLiteral("Quendrel Help"));
    QVERIFY(window->isVisible());
    QTRY_VERIFY(window->browser->toPlainText().contains(QStringLiteral("Prompt before saving")));
    helprequest(file, HelpFinder);
    QTRY_VERIFY(window->browser->toPlainText().contains(QStringLiteral("Getting started")));
    helprequest(file, HelpKey, 0, QStringLiteral("hotkey"));
    QCOMPARE(window->navigation->currentIndex(), 1);
    helprequest(file, HelpQuit);
    QTRY_VERIFY(!window->isVisible());
}

QTEST_MAIN(DesktopTest)
#include "desktop_test.moc"
