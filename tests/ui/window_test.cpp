// The main window: the stored settings as it applies and stores them, the direction switch,
// translating through the engine (colours, Stop, Escape, requests during a run), and its
// commands and keys.
#include <QActionGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>
#include <QtTest>

#include "platform/qt/qtext.h"
#include "platform/qt/richedit.h"
#include "ui/addbox.h"
#include "ui/divider.h"
#include "ui/standardtoolbar.h"
#include "ui/tabarea.h"
#include "windowfixture.h"

using namespace quendrel;
using namespace quendrel::ui;
using quendrel::test::cp;

using Stored = QList<QPair<QString, QString>>;
Q_DECLARE_METATYPE(Stored)

class WindowTest : public QObject {
    Q_OBJECT
  private slots:
    void settingsapplied_data();
    void settingsapplied();
    void fontinfoapplied_data();
    void fontinfoapplied();
    void settingsstoredatexit();
    void translates();
    void outputfromfirstline();
    void outputlimit();
    void alternatemeanings();
    void directionswitch();
    void switchbackwithlongsource();
    void stopbutton();
    void escapestops();
    void requestduringrun();
    void typingduringrun_data();
    void typingduringrun();
    void clickduringrun();
    void clear();
    void fontsize();
    void copy();
    void keys();
    void tabgoesintotext();
    void letterbuttons();
    void toolbarbuttons();
    void comeforward();
    void iconafterfirstpaint();
    void failedwordsdat();
};

namespace {

QString output(TTranslate& w) {
    return w.RichOutput->toPlainText();
}

/// A text long enough that a run lets events through many times (every 30th word).
QString longtext(int sentences) {
    QString text;
    for (int i = 0; i < sentences; ++i)
        text += QStringLiteral("Der Hund ist im Haus und die Katze schläft. ");
    return text;
}

/// Runs `act` once, the first time that a run lets events through after its word walk began
/// (the Quit button reads "Stop" from then on).
void duringrun(TTranslate& w, std::function<void()> act) {
    auto* timer = new QTimer(&w);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [timer, &w, act] {
        if (w.QuitButton->text() != QStringLiteral("Stop")) return;
        timer->stop();
        timer->deleteLater();
        act();
    });
    timer->start();
}

QSize screensize() {
    return QGuiApplication::primaryScreen()->geometry().size();
}

}  // namespace

void WindowTest::settingsapplied_data() {
    QTest::addColumn<Stored>("stored");
    QTest::addColumn<int>("left");  // -1: centred
    QTest::addColumn<int>("top");
    QTest::addColumn<QSize>("client");  // empty: the design's; else at most the screen's room
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("brackets");
    QTest::addColumn<bool>("exactmatch");
    QTest::addColumn<bool>("autotranslate");

    QTest::newRow("nothing stored") << Stored{} << -1 << -1 << QSize() << 0 << true << true << true;
    QTest::newRow("placement") << Stored{{"left", "20"},
                                         {"top", "30"},
                                         {"width", "716"},
                                         {"height", "538"}}
                               << 20 << 30 << QSize(700, 500) << 0 << true << true << true;
    QTest::newRow("smaller than the minimum")
        << Stored{{"left", "0"}, {"top", "0"}, {"width", "300"}, {"height", "200"}} << 0 << 0
        << QSize(640, 450) << 0 << true << true << true;
    QTest::newRow("off the right edge") << Stored{{"left", "5000"}, {"top", "10"}} << 0 << 10
                                        << QSize() << 0 << true << true << true;
    QTest::newRow("above the top") << Stored{{"left", "10"}, {"top", "-600"}, {"height", "610"}}
                                   << 10 << 0 << QSize(640, 572) << 0 << true << true << true;
    QTest::newRow("larger than the screen: capped, at the screen's edges")
        << Stored{{"left", "50"}, {"top", "40"}, {"width", "3000"}, {"height", "2500"}} << 0 << 0
        << QSize(2984, 2462) << 0 << true << true << true;
    QTest::newRow("no window is that large: not stored")
        << Stored{{"width", "100000"}, {"height", "100000"}} << -1 << -1 << QSize() << 0 << true
        << true << true;
    QTest::newRow("no size at all: not stored") << Stored{{"width", "0"}, {"height", "-5"}} << -1
                                                << -1 << QSize() << 0 << true << true << true;
    QTest::newRow("on/off values")
        << Stored{{"Brackets", "0"}, {"ExactMatch", "yes"}, {"Autotranslate", "0"}} << -1 << -1
        << QSize() << 0 << false << false << false;
    QTest::newRow("second tab") << Stored{{"ToEnglish", "0"}} << -1 << -1 << QSize() << 1 << true
                                << true << true;
    QTest::newRow("invalid number ends reading")
        << Stored{{"left", "abc"}, {"Brackets", "0"}, {"ToEnglish", "0"}} << -1 << -1 << QSize()
        << 0 << true << true << true;
    QTest::newRow("invalid colour keeps what came before")
        << Stored{{"left", "25"}, {"top", "35"}, {"GuessColor", "grey"}, {"Brackets", "0"}} << 25
        << 35 << QSize() << 0 << true << true << true;
}

void WindowTest::settingsapplied() {
    QFETCH(Stored, stored);
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(QSize, client);
    QFETCH(int, tab);
    QFETCH(bool, brackets);
    QFETCH(bool, exactmatch);
    QFETCH(bool, autotranslate);
    test::WindowFixture f;
    f.key.keyexists = !stored.isEmpty();
    for (const auto& [name, value] : stored)
        f.key.setstring(name.toStdString(), value.toStdString());
    TTranslate& w = f.open(false);

    const QSize screen = screensize();
    if (!client.isEmpty()) {
        // A stored size is capped at the screen's room for windows.
        const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size();
        client = client.boundedTo(QSize(room.width() - framewidth, room.height() - frameheight));
    } else {
        // The design's client area (widened to the minimum), 40 pixels short of a screen at
        // most 600 high.
        client = QSize(640, screen.height() <= 600 ? screen.height() - 40 - frameheight : 572);
    }
    QCOMPARE(w.size(), client);
    const QSize outer = w.outersize();
    QCOMPARE(w.x(), left >= 0 ? left : std::max(0, (screen.width() - outer.width()) / 2));
    // Centred at the design's height, which a screen at most 600 high cannot hold: top 0 there.
    const int designheight = designclientheight + frameheight;
    QCOMPARE(w.y(), top >= 0                         ? top
                    : designheight > screen.height() ? 0
                                                     : (screen.height() - designheight) / 2);
    QCOMPARE(w.TabControl1->currentindex(), tab);
    QCOMPARE(w.Edit2->isVisibleTo(&w), tab == 1);
    QCOMPARE(w.InputMemo->isVisibleTo(&w), tab == 0);
    QCOMPARE(w.Label1->text(), tab == 0 ? QStringLiteral("Source (German)")
                                        : QStringLiteral("Source (one English word)"));
    QCOMPARE(w.Bracketscheckbox->isEnabled(), tab == 0);
    QCOMPARE(w.Bracketscheckbox->isChecked(), brackets);
    QCOMPARE(w.ExactMatchCheckBox->isChecked(), exactmatch);
    QCOMPARE(settings.Autotranslate, autotranslate);
    QVERIFY(w.progresslabel->text().isEmpty());
}

void WindowTest::fontinfoapplied_data() {
    QTest::addColumn<int>("kind");  // 0 none, 1 a record, 2 a string, 3 too long
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("size");
    QTest::newRow("none stored: the start-up default") << 0 << "Arial" << 11;
    QTest::newRow("a record") << 1 << "DejaVu Serif" << 14;
    QTest::newRow("a string instead: the fallback") << 2 << "Arial" << 10;
    QTest::newRow("too long: the fallback") << 3 << "Arial" << 10;
}

void WindowTest::fontinfoapplied() {
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(int, size);
    test::WindowFixture f;
    f.key.keyexists = true;
    f.key.setstring("Sounds", "1");
    FontInfo record;
    record.setname("DejaVu Serif");
    record.setsize(14);
    record.setstyle(StyleItalic);
    record.setcolour(0x800000);
    std::vector<unsigned char> bytes(record.bytes().begin(), record.bytes().end());
    if (kind == 1) f.key.setbinary("fontinfo", bytes);
    if (kind == 2) f.key.setstring("fontinfo", "DejaVu Serif");
    if (kind == 3) {
        bytes.resize(300);
        f.key.setbinary("fontinfo", bytes);
    }
    TTranslate& w = f.open();
    // Shown: both windows take the stored font (Calibri is not among the installed fonts here).
    QCOMPARE(w.InputMemo->font().family(), name);
    QCOMPARE(w.InputMemo->font().pointSize(), size);
    QCOMPARE(w.RichOutput->font().family(), name);
    QCOMPARE(w.RichOutput->font().pointSize(), size);
    QCOMPARE(w.InputMemo->font().italic(), kind == 1);
    QCOMPARE(fromqcolor(w.InputMemo->palette().color(QPalette::Text)),
             kind == 1 ? Colour{0x800000} : Colour{0});
}

void WindowTest::settingsstoredatexit() {
    test::WindowFixture f;
    TTranslate& w = f.open();
    w.move(33, 44);
    w.resize(700, 500);
    w.ExactMatchCheckBox->setChecked(false);
    w.TabControl1->tabbar()->setCurrentIndex(1);
    w.sourcedocument().setdefaultattributes(
        {0xFF, "DejaVu Sans Mono", 13, StyleBold, TextRole::Normal});
    QApplication::processEvents();
    const int splitter = settings.Splitter;
    f.destroy();

    QVERIFY(f.key.keyexists);
    const char* names[] = {"left",       "top",           "width",          "height",
                           "GuessColor", "Splitter",      "ColofMeanings",  "Autotranslate",
                           "DoGuess",    "HotKey",        "Sounds",         "Toolbar",
                           "Autosave",   "PreserveStyle", "ExactMatch",     "TranslatePhrases",
                           "Brackets",   "ToEnglish",     "ColMeanings",    "PopUps",
                           "ASave",      "EnglishOrder",  "ContextMeanings"};
    for (const char* name : names) QCOMPARE(f.key.value(name).kind, ValueKind::String);
    QCOMPARE(f.key.value("left").text, std::string("33"));
    QCOMPARE(f.key.value("top").text, std::string("44"));
    QCOMPARE(f.key.value("width").text, std::string("716"));  // with the design's frame
    QCOMPARE(f.key.value("height").text, std::string("538"));
    QCOMPARE(f.key.value("ExactMatch").text, std::string("0"));
    QCOMPARE(f.key.value("ToEnglish").text, std::string("0"));
    QCOMPARE(f.key.value("Splitter").text, std::to_string(splitter));
    const StoredValue font = f.key.value("fontinfo");
    QCOMPARE(font.kind, ValueKind::Binary);
    QCOMPARE(font.bytes.size(), std::size_t{268});
    FontInfo record;
    record.assignbytes(font.bytes.data(), font.bytes.size());
    QCOMPARE(record.name(), std::string("DejaVu Sans Mono"));
    QCOMPARE(record.size(), 13);
    QCOMPARE(record.style(), std::uint8_t{StyleBold});
    QCOMPARE(record.colour(), Colour{0xFF});
}

void WindowTest::translates() {
    test::WindowFixture f;
    TTranslate& w = f.open();
    // Typing translates at once (Autotranslate).
    QTest::keyClicks(w.InputMemo, QStringLiteral("Der Hund ist im Haus. Quatsch"));
    QCOMPARE(output(w), QStringLiteral("The dog is in the house (building, home). Quatsch"));
    QCOMPARE(w.QuitButton->text(), QStringLiteral("&Quit"));
    QVERIFY(w.Timer1.isActive());  // no pop-up in the first second after a run
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);

    // The colours of the output rules: alternates in ColofMeanings, unknown words in red.
    QTextCursor c(w.RichOutput->document());
    const QString text = output(w);
    auto colourat = [&](const QString& piece) {
        c.setPosition(static_cast<int>(text.indexOf(piece)) + 1);
        return fromqcolor(c.charFormat().foreground().color());
    };
    QCOMPARE(colourat(QStringLiteral("dog")), Colour{0});
    QCOMPARE(colourat(QStringLiteral("(building")), settings.ColofMeanings);
    QCOMPARE(colourat(QStringLiteral("Quatsch")), settings.UntranslatedColor);

    // The Translate button does the same on demand.
    settings.Autotranslate = false;
    w.InputMemo->setPlainText(QStringLiteral("die Katze"));
    QCOMPARE(output(w), QStringLiteral("The dog is in the house (building, home). Quatsch"));
    QTest::mouseClick(w.TranslateButton, Qt::LeftButton);
    QCOMPARE(output(w), QStringLiteral("The cat"));
}

void WindowTest::outputfromfirstline() {
    // An output longer than its window shows from its first line after a translation, however
    // far down the run wrote last.
    test::WindowFixture f;
    TTranslate& w = f.open();
    QString source;
    for (int i = 0; i < 40; ++i) source += QStringLiteral("Der Hund ist im Haus.\n");
    w.InputMemo->setPlainText(source);
    QTRY_VERIFY(output(w).startsWith(QStringLiteral("The dog")));
    QApplication::processEvents();
    QScrollBar* bar = w.RichOutput->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), 0);
    QCOMPARE(w.RichOutput->cursorForPosition(QPoint(0, 0)).blockNumber(), 0);
}

void WindowTest::outputlimit() {
    // An output that reaches the window's limit does not end mid-word without a word: it ends
    // with a note that the text was too long, within the limit.
    test::WindowFixture f;
    TTranslate& w = f.open();
    const int limit = 120;
    w.RichOutput->setmaxlength(limit);
    w.InputMemo->setPlainText(longtext(10));
    const QString text = output(w);
    QVERIFY2(text.size() <= limit, qPrintable(text));
    const QString note = QStringLiteral("\n[The text is too long: the translation stops here.]");
    QVERIFY2(text.endsWith(note), qPrintable(text));
    // What comes before the note ends with a whole word.
    const QString before = text.left(text.size() - note.size());
    QVERIFY2(QStringLiteral("The dog is in the house (building, home) and the cat sleeps. ")
                 .repeated(10)
                 .startsWith(before.trimmed() + u' '),
             qPrintable(before));
    QVERIFY(before.trimmed().size() > 40);

    // An output that fits has no note.
    w.InputMemo->setPlainText(QStringLiteral("Der Hund"));
    QCOMPARE(output(w), QStringLiteral("The dog"));
}

void WindowTest::alternatemeanings() {
    test::WindowFixture f;
    TTranslate& w = f.open();
    w.InputMemo->setPlainText(QStringLiteral("Haus"));
    QCOMPARE(output(w), QStringLiteral("House (building, home)"));
    // F6 toggles the setting, shows it in the check box and translates once.
    QTest::keyClick(w.InputMemo, Qt::Key_F6);
    QVERIFY(!settings.Brackets);
    QVERIFY(!w.Bracketscheckbox->isChecked());
    QCOMPARE(output(w), QStringLiteral("House"));
    QTest::mouseClick(w.Bracketscheckbox, Qt::LeftButton);
    QVERIFY(settings.Brackets);
    QCOMPARE(output(w), QStringLiteral("House (building, home)"));
}

void WindowTest::directionswitch() {
    test::WindowFixture f;
    TTranslate& w = f.open();
    w.InputMemo->setPlainText(QStringLiteral("Der Hund"));
    QCOMPARE(output(w), QStringLiteral("The dog"));

    w.TabControl1->tabbar()->setCurrentIndex(1);
    QVERIFY(!settings.ToEnglish);
    QVERIFY(w.Edit2->isVisibleTo(&w));
    QVERIFY(w.SearchButton->isVisibleTo(&w));
    QVERIFY(w.ExactMatchCheckBox->isVisibleTo(&w));
    QVERIFY(!w.InputMemo->isVisibleTo(&w));
    QVERIFY(!w.PasteButton->isVisibleTo(&w));
    QVERIFY(!w.Bracketscheckbox->isEnabled());
    QCOMPARE(w.Label1->text(), QStringLiteral("Source (one English word or phrase)"));
    QCOMPARE(w.Label2->text(), QStringLiteral("Output (German)"));
    QVERIFY(output(w).isEmpty());  // an empty English box lists nothing

    // Enter in the English box lists the entries that mean it.
    QTest::keyClicks(w.Edit2, QStringLiteral("house"));
    QVERIFY(output(w).isEmpty());  // typing alone starts no listing
    QTest::keyClick(w.Edit2, Qt::Key_Return);
    QCOMPARE(output(w), QStringLiteral("Haus : house (building, home)"));
    QCOMPARE(w.Edit2->text(), QStringLiteral("house"));
    w.Edit2->setText(QStringLiteral("home"));
    QTest::mouseClick(w.SearchButton, Qt::LeftButton);
    QCOMPARE(output(w), QStringLiteral("Haus : house (building, home)"));

    w.TabControl1->tabbar()->setCurrentIndex(0);
    QVERIFY(settings.ToEnglish);
    QVERIFY(w.InputMemo->isVisibleTo(&w));
    QVERIFY(w.Panel2->isVisibleTo(&w));
    QVERIFY(!w.Edit2->isVisibleTo(&w));
    QVERIFY(w.Bracketscheckbox->isEnabled());
    QCOMPARE(w.Label1->text(), QStringLiteral("Source (German)"));
    QCOMPARE(output(w), QStringLiteral("The dog"));  // translated again
}

void WindowTest::switchbackwithlongsource() {
    // Over 4999 characters, counted with two for each line break and one after the last line,
    // the output is only emptied.
    test::WindowFixture f;
    TTranslate& w = f.open();
    settings.Autotranslate = false;
    const QString exact = QString(4996, u'x');  // 4996 + 2 = 4998: translated
    for (const auto& [source, translated] :
         {qMakePair(exact, true), qMakePair(exact + QStringLiteral("x\n"), false)}) {
        w.InputMemo->setPlainText(source);
        w.TabControl1->tabbar()->setCurrentIndex(1);
        w.TabControl1->tabbar()->setCurrentIndex(0);
        QCOMPARE(output(w).isEmpty(), !translated);
    }
}

void WindowTest::stopbutton() {
    test::WindowFixture f;
    TTranslate& w = f.open();
    settings.Autotranslate = false;
    w.InputMemo->setPlainText(longtext(300));
    QString caption;
    duringrun(w, [&] {
        caption = w.QuitButton->text();
        QTest::mouseClick(w.QuitButton, Qt::LeftButton);
    });
    w.TranslateButtonClick();
    QCOMPARE(caption, QStringLiteral("Stop"));
    QVERIFY(w.isVisible());  // stopped, not quit
    QCOMPARE(w.QuitButton->text(), QStringLiteral("&Quit"));
    QVERIFY(w.progresslabel->text().isEmpty());
    QVERIFY(!output(w).isEmpty());
    QVERIFY(output(w).size() < 1000);  // what was written before the stop stays
    QVERIFY(!engine.stoprequest);
    QVERIFY(!engine.running);
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
}

void WindowTest::escapestops() {
    test::WindowFixture f;
    TTranslate& w = f.open();
    settings.Autotranslate = false;
    w.InputMemo->setPlainText(longtext(300));
    w.activateWindow();
    w.RichOutput->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(QApplication::focusWidget(), w.RichOutput);
    duringrun(w, [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); });
    w.TranslateButtonClick();
    QVERIFY(w.isVisible());
    QVERIFY(f.messages.asked.empty());  // no quit check while a run was going
    QCOMPARE(w.QuitButton->text(), QStringLiteral("&Quit"));
    QVERIFY(output(w).size() < 1000);
}

void WindowTest::requestduringrun() {
    // A request that arrives while a run is active never starts a run inside it: the active run
    // stops and the request runs once after it, on the source as it is then.
    test::WindowFixture f;
    TTranslate& w = f.open();
    settings.Autotranslate = false;
    w.InputMemo->setPlainText(longtext(300));
    int clears = 0;
    connect(w.RichOutput->document(), &QTextDocument::contentsChange, &w,
            [&](int, int removed, int) {
                if (removed > 0 && w.RichOutput->document()->isEmpty()) ++clears;
            });
    bool nested = false;
    duringrun(w, [&] {
        w.InputMemo->setPlainText(QStringLiteral("Der Hund"));
        w.TranslateButtonClick();  // queued: returns at once
        nested = engine.running;   // still inside the first run
        w.TranslateButtonClick();
    });
    w.TranslateButtonClick();
    QVERIFY(nested);
    QVERIFY(!engine.running);
    QCOMPARE(output(w), QStringLiteral("The dog"));
    QCOMPARE(w.QuitButton->text(), QStringLiteral("&Quit"));
}

void WindowTest::typingduringrun_data() {
    QTest::addColumn<bool>("preservestyle");
    QTest::newRow("plain") << false;
    // That run reads the style of every word: the key still goes where the user typed.
    QTest::newRow("keeping the style") << true;
}

void WindowTest::typingduringrun() {
    QFETCH(bool, preservestyle);
    test::WindowFixture f;
    TTranslate& w = f.open();
    settings.Autotranslate = false;
    settings.PreserveStyle = preservestyle;
    w.InputMemo->setPlainText(longtext(300));
    settings.Autotranslate = true;
    w.activateWindow();
    w.InputMemo->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.InputMemo->moveCursor(QTextCursor::End);
    QString caption;
    duringrun(w, [&] {
        caption = w.QuitButton->text();
        QTest::keyClick(w.InputMemo, Qt::Key_X);
    });
    w.TranslateButtonClick();
    QCOMPARE(caption, QStringLiteral("Stop"));
    // The letter stopped the run; the change translated the new text after it.
    QVERIFY(w.InputMemo->toPlainText().endsWith(QStringLiteral("schläft. x")));
    QCOMPARE(w.InputMemo->textCursor().position(), w.InputMemo->toPlainText().size());
    QVERIFY(output(w).endsWith(QStringLiteral("sleeps. x")));
}

// A click in the source while a run that keeps the style reads it puts the caret there for good:
// the run reads each word's style without moving the caret, and gives back nothing at its end.
void WindowTest::clickduringrun() {
    test::WindowFixture f;
    TTranslate& w = f.open();
    settings.Autotranslate = false;
    settings.PreserveStyle = true;
    w.InputMemo->setPlainText(longtext(300));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.InputMemo->moveCursor(QTextCursor::End);
    int clicked = -1;
    duringrun(w, [&] {
        QTextCursor at(w.InputMemo->document());
        at.setPosition(5);
        QTest::mouseClick(w.InputMemo->viewport(), Qt::LeftButton, {},
                          w.InputMemo->cursorRect(at).center());
        clicked = w.InputMemo->textCursor().position();
    });
    w.TranslateButtonClick();
    QVERIFY(clicked >= 4 && clicked <= 6);
    QCOMPARE(w.InputMemo->textCursor().position(), clicked);
    QVERIFY(!output(w).isEmpty());
}

void WindowTest::clear() {
    test::WindowFixture f;
    f.key.keyexists = true;
    FontInfo record;
    record.setname("DejaVu Serif");
    record.setsize(16);
    record.setcolour(0x008000);
    f.key.setbinary("fontinfo",
                    std::vector<unsigned char>(record.bytes().begin(), record.bytes().end()));
    TTranslate& w = f.open();
    w.InputMemo->setPlainText(QStringLiteral("Der Hund"));
    w.addbox->Edit1->setText(QStringLiteral("Haus : home"));
    w.addbox->AddedLabel->setText(QStringLiteral("\"Haus\" successfully added"));
    w.SpeedButton6Click();
    w.RichOutput->setFocus();
    QCOMPARE(w.activedocument, int{OutputDocument});
    engine.autopending = true;

    QTest::mouseClick(w.Button2, Qt::LeftButton);
    QVERIFY(w.InputMemo->toPlainText().isEmpty());
    QVERIFY(output(w).isEmpty());
    QVERIFY(w.addbox->Edit1->text().isEmpty());
    QVERIFY(w.addbox->AddedLabel->text().isEmpty());
    QVERIFY(engine.stoprequest);
    QVERIFY(!engine.autopending);
    QCOMPARE(w.activedocument, int{SourceDocument});
    QVERIFY(w.InputMemo->hasFocus());
    // Back to the stored font in both windows, for what is typed next as well.
    for (QtRichDocument* doc : {&w.sourcedocument(), &w.outputdocument()}) {
        QCOMPARE(doc->defaultattributes().size, 16);
        QCOMPARE(doc->defaultattributes().name, std::string("DejaVu Serif"));
        QCOMPARE(doc->selattributes().size, 16);
        QCOMPARE(doc->selattributes().colour, Colour{0x008000});
    }
}

void WindowTest::fontsize() {
    test::WindowFixture f;
    TTranslate& w = f.open();
    w.InputMemo->setPlainText(QStringLiteral("Der Hund"));
    w.sourcedocument().setselection(2, 3);
    QCOMPARE(w.InputMemo->font().pointSize(), 11);
    w.RichOutput->setPlainText(QStringLiteral("kept"));  // a new size translates nothing again
    QTest::mouseClick(w.SpeedButton6, Qt::LeftButton);
    QCOMPARE(w.RichOutput->toPlainText(), QStringLiteral("kept"));
    QCOMPARE(w.InputMemo->font().pointSize(), 13);
    QCOMPARE(w.RichOutput->font().pointSize(), 13);
    QCOMPARE(w.sourcedocument().selstart(), 2);  // the source keeps its selection
    QCOMPARE(w.sourcedocument().sellength(), 3);
    QCOMPARE(w.outputdocument().sellength(), 0);
    w.outputdocument().setselection(0, 3);
    QCOMPARE(w.outputdocument().selattributes().size, 13);  // the output's text too
    QCOMPARE(w.outputdocument().selstart(), 0);

    // Larger only below 49, smaller only above 7, two points at a time.
    for (int i = 0; i < 30; ++i) w.SpeedButton6Click();
    QCOMPARE(w.InputMemo->font().pointSize(), 49);
    for (int i = 0; i < 30; ++i) w.SpeedButton5Click();
    QCOMPARE(w.InputMemo->font().pointSize(), 7);
    w.SpeedButton6Click();  // 9
    w.InputMemo->setFont(QFont(w.InputMemo->font().family(), 12));
    for (int i = 0; i < 30; ++i) w.SpeedButton6Click();
    QCOMPARE(w.InputMemo->font().pointSize(), 50);
    for (int i = 0; i < 30; ++i) w.SpeedButton5Click();
    QCOMPARE(w.InputMemo->font().pointSize(), 6);
    QCOMPARE(w.RichOutput->font().pointSize(), 6);
    QCOMPARE(settings.fontinfo.size(), 11);  // the stored font stays
}

void WindowTest::copy() {
    test::WindowFixture f;
    TTranslate& w = f.open();
    w.InputMemo->setPlainText(QStringLiteral("Der Hund ist im Haus."));
    w.outputdocument().setselection(4, 3);
    QApplication::clipboard()->clear();
    QTest::mouseClick(w.CopyButton, Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("The dog is in the house (building, home)."));
    QVERIFY(QApplication::clipboard()->mimeData()->hasHtml());  // with its formatting
    QCOMPARE(w.outputdocument().selstart(), 4);
    QCOMPARE(w.outputdocument().sellength(), 3);

    // Paste puts the clipboard into the source.
    w.InputMemo->clear();
    QApplication::clipboard()->setText(QStringLiteral("die Katze"));
    QTest::mouseClick(w.PasteButton, Qt::LeftButton);
    QCOMPARE(w.InputMemo->toPlainText(), QStringLiteral("die Katze"));
    QCOMPARE(output(w), QStringLiteral("The cat"));
}

void WindowTest::keys() {
    test::WindowFixture f;
    TTranslate& w = f.open();
    settings.Autotranslate = false;
    w.InputMemo->setFocus();
    struct Key {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool flags;  // stoprequest and autopending set
    };
    const Key table[] = {
        {"letter", Qt::Key_A, Qt::NoModifier, true},
        {"capital", Qt::Key_A, Qt::ShiftModifier, true},
        {"digit", Qt::Key_7, Qt::NoModifier, true},
        {"full stop", Qt::Key_Period, Qt::NoModifier, true},
        {"space", Qt::Key_Space, Qt::NoModifier, false},
        {"backspace", Qt::Key_Backspace, Qt::NoModifier, false},
        {"with Ctrl", Qt::Key_A, Qt::ControlModifier, false},
        {"keypad digit", Qt::Key_7, Qt::KeypadModifier, false},
    };
    for (const Key& k : table) {
        engine.stoprequest = engine.autopending = false;
        QTest::keyClick(w.InputMemo, k.key, k.modifiers);
        QVERIFY2(engine.stoprequest == k.flags && engine.autopending == k.flags, k.name);
    }
    // In the output window a letter only types.
    engine.stoprequest = engine.autopending = false;
    QTest::keyClick(w.RichOutput, Qt::Key_A);
    QVERIFY(!engine.stoprequest);

    // Alt+M is swallowed; the window stays as it is.
    const QString before = w.InputMemo->toPlainText();
    QTest::keyClick(w.InputMemo, Qt::Key_M, Qt::AltModifier);
    QCOMPARE(w.InputMemo->toPlainText(), before);

    // Timer2 translates again while a key is pending (with Autotranslate on).
    settings.Autotranslate = true;
    w.InputMemo->setPlainText(QStringLiteral("Hund"));
    w.RichOutput->clear();
    engine.autopending = true;
    w.Timer2Timer();
    QCOMPARE(output(w), QStringLiteral("Dog"));
    QVERIFY(!engine.autopending);
    w.RichOutput->clear();
    w.Timer2Timer();  // nothing pending
    QVERIFY(output(w).isEmpty());
}

void WindowTest::tabgoesintotext() {
    test::WindowFixture f;
    TTranslate& w = f.open();
    settings.Autotranslate = false;
    w.InputMemo->setFocus();
    QTest::keyClick(w.InputMemo, Qt::Key_Tab);
    QCOMPARE(w.InputMemo->toPlainText(), QStringLiteral("\t"));
    QVERIFY(w.InputMemo->hasFocus());
    w.RichOutput->setFocus();
    QTest::keyClick(w.RichOutput, Qt::Key_Tab);
    QVERIFY(output(w).contains(u'\t'));
    QVERIFY(w.RichOutput->hasFocus());
}

void WindowTest::letterbuttons() {
    test::WindowFixture f;
    TTranslate& w = f.open();
    settings.Autotranslate = false;
    // In the Add box: at the caret, the caret after the letter; the focus stays in the box.
    w.addbox->Edit1->setFocus();
    QCOMPARE(w.activedocument, int{AddBoxDocument});
    w.addbox->Edit1->setText(QStringLiteral("Mdchen"));
    w.addbox->Edit1->setCursorPosition(1);
    QTest::mouseClick(w.addbox->SpeedButton1, Qt::LeftButton);
    QCOMPARE(w.addbox->Edit1->text(), QStringLiteral("Mädchen"));
    QCOMPARE(w.addbox->Edit1->cursorPosition(), 2);
    QVERIFY(w.addbox->Edit1->hasFocus());
    w.addbox->Edit1->setCursorPosition(0);
    QTest::mouseClick(w.addbox->SpeedButton4, Qt::LeftButton, Qt::ShiftModifier);
    QCOMPARE(w.addbox->Edit1->text(), QStringLiteral("ÜMädchen"));
    // A selection stays in place after the letter.
    w.addbox->Edit1->setSelection(1, 2);
    QTest::mouseClick(w.addbox->SpeedButton3, Qt::LeftButton,
                      Qt::ShiftModifier);  // ß has no capital
    QCOMPARE(w.addbox->Edit1->text(), QStringLiteral("ÜßMädchen"));
    QCOMPARE(w.addbox->Edit1->cursorPosition(), 2);

    // In the source: the selection is replaced.
    w.InputMemo->setFocus();
    w.InputMemo->setPlainText(QStringLiteral("Mxdchen"));
    w.sourcedocument().setselection(1, 1);
    QTest::mouseClick(w.addbox->SpeedButton2, Qt::LeftButton);
    QCOMPARE(w.InputMemo->toPlainText(), QStringLiteral("Mödchen"));
    // In the output, when it had the focus last.
    w.RichOutput->setFocus();
    QTest::mouseClick(w.addbox->SpeedButton2, Qt::LeftButton, Qt::ShiftModifier);
    QVERIFY(output(w).contains(QStringLiteral("Ö")));
    QCOMPARE(lettercode(228, true), 196);
}

void WindowTest::toolbarbuttons() {
    // Bold, italic, underline and bullets go down and up again; of the alignment buttons, one
    // group, exactly one is down: left at first, as the text is, then the one clicked.
    test::WindowFixture f;
    TTranslate& w = f.open();
    StandardToolBar* bar = w.ToolBar;
    QActionGroup* group = bar->LeftAlign->actionGroup();
    QVERIFY(group != nullptr);
    const QList<QAction*> aligns = {bar->LeftAlign, bar->CenterAlign, bar->RightAlign};
    QCOMPARE(group->actions(), aligns);
    QCOMPARE(group->exclusionPolicy(), QActionGroup::ExclusionPolicy::Exclusive);
    QVERIFY(bar->LeftAlign->isChecked());
    const auto click = [bar](QAction* a) {
        QWidget* button = bar->widgetForAction(a);
        QVERIFY(button != nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    };
    for (QAction* toggle :
         {bar->BoldButton, bar->ItalicButton, bar->UnderlineButton, bar->BulletsButton}) {
        click(toggle);
        QVERIFY2(toggle->isChecked(), qPrintable(toggle->objectName()));
        click(toggle);
        QVERIFY2(!toggle->isChecked(), qPrintable(toggle->objectName()));
    }
    for (QAction* clicked : {bar->CenterAlign, bar->RightAlign, bar->LeftAlign}) {
        click(clicked);
        for (QAction* a : aligns)
            QVERIFY2(
                a->isChecked() == (a == clicked),
                qPrintable(clicked->objectName() + QStringLiteral(" clicked, ") + a->objectName()));
    }
}

void WindowTest::comeforward() {
    test::WindowFixture f;
    TTranslate& w = f.open();
    w.showMinimized();
    QApplication::processEvents();
    w.comeforward();
    QApplication::processEvents();
    QVERIFY(!w.isMinimized());
    QVERIFY(w.isVisible());
}

// The program's icon is given once the window is on screen, not while it is being built.
void WindowTest::iconafterfirstpaint() {
    QApplication::setWindowIcon(QIcon());
    test::WindowFixture f;
    TTranslate& w = f.open(false);
    QVERIFY(QApplication::windowIcon().isNull());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_VERIFY(!QApplication::windowIcon().isNull());
    QVERIFY(!w.windowIcon().isNull());
}

void WindowTest::failedwordsdat() {
    test::WindowFixture f;
    QFile::remove(QString::fromStdString(f.file("words.dat")));
    TTranslate& w = f.open(false);
    QVERIFY(w.terminaterequested());
    QCOMPARE(f.messages.shown.size(), std::size_t{1});
    QCOMPARE(f.messages.shown[0], std::string("Cannot read words database (words.dat)"));
    f.destroy();
    QVERIFY(f.key.keyexists);  // the settings are still stored as the window goes
}

QTEST_MAIN(WindowTest)
#include "window_test.moc"
