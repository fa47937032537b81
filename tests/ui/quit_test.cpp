// Quitting and saving as the window drives them: the Quit button, closing the window, Escape,
// the periodic save, and saves that fail (a full disk, a directory that cannot be written).
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <unistd.h>

#include <filesystem>
#include <optional>

#include "dictionary/savequit.h"
#include "platform/qt/richedit.h"
#include "ui/addbox.h"
#include "windowfixture.h"

using namespace quendrel;
using namespace quendrel::ui;

class QuitTest : public QObject {
    Q_OBJECT
  private slots:
    void nochanges();
    void ways_data();
    void ways();
    void keepsbackup();
    void autosave();
    void fulldisk();
    void readonlydirectory();
    void stopdoesnotquit();
    void pressesduringarundonotquit_data();
    void pressesduringarundonotquit();
    void endofsession();
    void sessionsave();
    void periodicsave();
};

namespace {

const std::string askquit = "Translations have been added or modified.  Save changes?";

void addword(TTranslate& w, const QString& entry = QStringLiteral("Tier : animal")) {
    w.addbox->Edit1->setText(entry);
    w.addbox->AddButtonClick();
    QVERIFY(store.newwordschanged);
}

/// Asks to quit the way a row says: 0 the Quit button, 1 closing the window, 2 Escape.
void askquitby(TTranslate& w, int way) {
    if (way == 0)
        QTest::mouseClick(w.QuitButton, Qt::LeftButton);
    else if (way == 1)
        w.close();
    else {
        w.activateWindow();
        w.InputMemo->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }
    QApplication::processEvents();
}

}  // namespace

void QuitTest::nochanges() {
    for (int way = 0; way < 3; ++way) {
        test::WindowFixture f;
        TTranslate& w = f.open();
        askquitby(w, way);
        QVERIFY(!w.isVisible());
        QVERIFY(f.messages.asked.empty());
    }
}

void QuitTest::ways_data() {
    QTest::addColumn<int>("way");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("ends");
    QTest::addColumn<bool>("saved");
    const char* ways[] = {"Quit", "close", "Escape"};
    for (int way = 0; way < 3; ++way) {
        QTest::addRow("%s, Yes", ways[way]) << way << int(Answer::Yes) << true << true;
        QTest::addRow("%s, No", ways[way]) << way << int(Answer::No) << true << false;
        QTest::addRow("%s, Cancel", ways[way]) << way << int(Answer::Cancel) << false << false;
    }
}

void QuitTest::ways() {
    QFETCH(int, way);
    QFETCH(int, answer);
    QFETCH(bool, ends);
    QFETCH(bool, saved);
    test::WindowFixture f;
    TTranslate& w = f.open();
    addword(w);
    f.messages.answers.push_back(static_cast<Answer>(answer));
    askquitby(w, way);
    QCOMPARE(f.messages.asked, std::vector<std::string>{askquit});
    QCOMPARE(w.isVisible(), !ends);
    const auto file = test::readbytes(f.file("newwords.txt"));
    QCOMPARE(file.has_value(), saved);
    if (saved) QCOMPARE(*file, std::string("Tier : animal\r\n"));
    QCOMPARE(store.newwordschanged, !saved);
}

void QuitTest::keepsbackup() {
    test::WindowFixture f;
    const std::string previous = "Baum : tree\r\nTier : beast\r\n";
    test::writebytes(f.file("newwords.txt"), previous);
    TTranslate& w = f.open();
    f.messages.answers.push_back(Answer::Yes);
    addword(w);
    f.messages.answers.push_back(Answer::Yes);
    QTest::mouseClick(w.QuitButton, Qt::LeftButton);
    QVERIFY(!w.isVisible());
    QCOMPARE(test::readbytes(f.file("newwords.txt")).value(),
             std::string("Baum : tree\r\nTier : animal\r\n"));
    QCOMPARE(test::readbytes(f.file("newwords.bak")).value(), previous);
}

void QuitTest::autosave() {
    test::WindowFixture f;
    f.key.keyexists = true;
    f.key.setstring("Autosave", "1");
    TTranslate& w = f.open();
    addword(w);
    QTest::mouseClick(w.QuitButton, Qt::LeftButton);
    QVERIFY(f.messages.asked.empty());
    QVERIFY(!w.isVisible());
    QCOMPARE(test::readbytes(f.file("newwords.txt")).value(), std::string("Tier : animal\r\n"));
}

void QuitTest::fulldisk() {
    // With Autosave on, a save that fails keeps the program open and the user's words in the
    // table; the previous file stays as it was.
    for (const bool previous : {false, true}) {
        test::WindowFixture f;
        f.key.keyexists = true;
        f.key.setstring("Autosave", "1");
        if (previous) test::writebytes(f.file("newwords.txt"), "Baum : tree\r\n");
        TTranslate& w = f.open();
        addword(w, QStringLiteral("Tier : an animal with a long description of it"));
        {
            test::FileSizeLimit limit(20);
            QTest::mouseClick(w.QuitButton, Qt::LeftButton);
        }
        QVERIFY(w.isVisible());
        QVERIFY(store.newwordschanged);
        QCOMPARE(f.messages.shown.size(), std::size_t{1});
        QCOMPARE(f.messages.shown[0],
                 previous ? std::string("Problem writing words to file (Disk space?).\r"
                                        "Restored previous new words database.")
                          : std::string("Problem writing words to file. Disk space?"));
        const auto file = test::readbytes(f.file("newwords.txt"));
        if (previous)
            QCOMPARE(file.value(), std::string("Baum : tree\r\n"));
        else
            QVERIFY(!file.has_value());
        // Room again: the next try saves and ends.
        QTest::mouseClick(w.QuitButton, Qt::LeftButton);
        QVERIFY(!w.isVisible());
        QVERIFY(test::readbytes(f.file("newwords.txt")).value().find("Tier : an animal") !=
                std::string::npos);
    }
}

void QuitTest::readonlydirectory() {
    test::WindowFixture f;
    namespace fs = std::filesystem;
    const fs::path dir = f.dir();
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    const bool stops = access(dir.c_str(), W_OK) != 0;
    fs::permissions(dir, fs::perms::owner_all);
    if (!stops) QSKIP("this user may write into a read-only directory");
    f.key.keyexists = true;
    f.key.setstring("Autosave", "1");
    TTranslate& w = f.open();
    addword(w);
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    QTest::mouseClick(w.QuitButton, Qt::LeftButton);
    fs::permissions(dir, fs::perms::owner_all);
    QVERIFY(w.isVisible());
    QCOMPARE(f.messages.shown, std::vector<std::string>{"Cannot write changes to disk"});
}

void QuitTest::stopdoesnotquit() {
    test::WindowFixture f;
    TTranslate& w = f.open();
    w.QuitButton->setText(QStringLiteral("Stop"));  // as a run has it
    engine.autopending = true;
    QTest::mouseClick(w.QuitButton, Qt::LeftButton);
    QVERIFY(w.isVisible());
    QVERIFY(engine.stoprequest);
    QVERIFY(!engine.autopending);
    QCOMPARE(w.QuitButton->text(), QStringLiteral("&Quit"));
}

namespace {

/// Once the Quit button reads "Stop", queues two presses of Escape or two clicks on the button,
/// as a user who presses twice to be sure: the run meets them at its next pump.
class PressTwice final : public QObject {
  public:
    PressTwice(TTranslate& w, bool escape) : w_(w), escape_(escape) {
        qApp->installEventFilter(this);
    }
    ~PressTwice() override { qApp->removeEventFilter(this); }
    bool pressed() const { return pressed_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!pressed_ && w_.QuitButton->text() == QStringLiteral("Stop")) {
            pressed_ = true;
            for (int i = 0; i < 2; ++i) {
                if (escape_) {
                    QCoreApplication::postEvent(
                        w_.InputMemo, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, {}));
                    QCoreApplication::postEvent(
                        w_.InputMemo, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, {}));
                } else {
                    const QPointF at = QRectF(w_.QuitButton->rect()).center();
                    const QPointF global = w_.QuitButton->mapToGlobal(at);
                    for (const QEvent::Type type :
                         {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                        QCoreApplication::postEvent(
                            w_.QuitButton,
                            new QMouseEvent(
                                type, at, at, global, Qt::LeftButton,
                                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                {}));
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    TTranslate& w_;
    bool escape_;
    bool pressed_ = false;
};

}  // namespace

void QuitTest::pressesduringarundonotquit_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Escape twice") << true;
    QTest::newRow("Stop clicked twice") << false;
}

void QuitTest::pressesduringarundonotquit() {
    QFETCH(bool, escape);
    test::WindowFixture f;
    settings.Autotranslate = false;
    TTranslate& w = f.open();
    w.activateWindow();
    w.InputMemo->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    std::string source;
    for (int i = 0; i < 3000; ++i) source += "der Hund ist gut ";
    w.sourcedocument().settext(source);
    {
        PressTwice press(w, escape);
        w.TranslateButtonClick();
        QVERIFY(press.pressed());
    }
    // Both presses were made while the button read "Stop": the run stopped early, and the
    // program goes on.
    QVERIFY(w.isVisible());
    QVERIFY(!engine.running);
    QCOMPARE(w.QuitButton->text(), QStringLiteral("&Quit"));
    QVERIFY(w.outputdocument().length() < static_cast<int>(source.size()) / 2);
    QVERIFY(f.messages.asked.empty());
    // A press made once the button shows Quit quits.
    if (escape)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    else
        QTest::mouseClick(w.QuitButton, Qt::LeftButton);
    QApplication::processEvents();
    QVERIFY(!w.isVisible());
}

// SIGTERM and SIGHUP: what the user added is saved without a question (with the question on),
// and the program ends; a save that fails keeps it open, and the words in the table.
void QuitTest::endofsession() {
    for (const bool full : {false, true}) {
        test::WindowFixture f;
        TTranslate& w = f.open();
        addword(w, QStringLiteral("Tier : an animal with a long description of it"));
        {
            std::optional<test::FileSizeLimit> limit;
            if (full) limit.emplace(20);
            w.quitwithoutasking();
        }
        QVERIFY(f.messages.asked.empty());
        QCOMPARE(w.isVisible(), full);
        QCOMPARE(store.newwordschanged, full);
        QCOMPARE(f.messages.shown.size(), std::size_t{full ? 1u : 0u});
        if (!full)
            QCOMPARE(test::readbytes(f.file("newwords.txt")).value(),
                     std::string("Tier : an animal with a long description of it\r\n"));
    }
}

// The session manager's save before the session ends: saved without a question; the close that
// ends the session then asks nothing, also with phrases changed (which a quit asks about every
// time), unless something was added since.
void QuitTest::sessionsave() {
    test::WindowFixture f;
    TTranslate& w = f.open();
    w.addbox->Edit1->setText(QStringLiteral("guten Morgen : good morning"));
    w.addbox->AddButtonClick();
    QVERIFY(store.phraseschanged);
    addword(w);
    QVERIFY(w.commitsession());
    QVERIFY(f.messages.asked.empty());
    QVERIFY(test::readbytes(f.file("newwords.txt")).value().find("Tier : animal\r\n") !=
            std::string::npos);
    QVERIFY(test::readbytes(f.file("phrases.txt")).value().find("guten Morgen : good morning") !=
            std::string::npos);
    QVERIFY(w.isVisible());

    // The session went on after all, and the user added a word: the close asks again.
    addword(w, QStringLiteral("Zug : train"));
    f.messages.answers.push_back(Answer::Cancel);
    w.close();
    QCOMPARE(f.messages.asked, std::vector<std::string>{askquit});
    QVERIFY(w.isVisible());
    QVERIFY(w.commitsession());
    w.close();
    QCOMPARE(f.messages.asked.size(), std::size_t{1});
    QVERIFY(!w.isVisible());
}

void QuitTest::periodicsave() {
    for (const bool asave : {false, true}) {
        test::WindowFixture f;
        f.key.keyexists = true;
        f.key.setstring("ASave", asave ? "1" : "0");
        TTranslate& w = f.open();
        QCOMPARE(w.Timer3.interval(), 600000);
        QVERIFY(w.Timer3.isActive());
        addword(w);
        w.Timer3Timer();
        QCOMPARE(test::readbytes(f.file("newwords.txt")).has_value(), asave);
        QCOMPARE(store.newwordschanged, !asave);
        QVERIFY(f.messages.shown.empty());
        QVERIFY(!store.autosaving);
    }
}

QTEST_MAIN(QuitTest)
#include "quit_test.moc"
