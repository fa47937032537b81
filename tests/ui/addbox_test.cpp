// The Add box as the window drives it: every check with its message, the overwrite prompt with
// scripted answers, the confirmation, the retranslation, Enter in the box, and the capacity
// notice window.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "integration/systemlook.h"
#include "platform/qt/qtext.h"
#include "platform/qt/richedit.h"
#include "ui/addbox.h"
#include "ui/capacitynotice.h"
#include "ui/captionfit.h"
#include "windowfixture.h"

using namespace quendrel;
using namespace quendrel::ui;
using quendrel::test::cp;

// Qt Test runs each private slot as a test; add_data feeds its rows to add, which runs once per
// row with a new window fixture.
class AddBoxTest : public QObject {
    Q_OBJECT
  private slots:
    void add_data();
    void add();
    void enter();
    void phraseappendedatonce();
    void capacitynotice();
    void longconfirmation();
};

void AddBoxTest::add_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("answer");  // -1: no question expected; 0 No, 1 Yes
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("output");  // of the source "Haus Tier"
    QTest::addColumn<int>("newwords");

    // The output for the source "Haus Tier" before any add; rows that are refused or answered No
    // expect it unchanged.
    const QString before = QStringLiteral("House (building, home) Tier");
    // Shared by the blanks-only and no-colon rows, so an entry of only blanks is reported as a
    // missing colon, not as an empty definition; the \r is the line break inside the message.
    const QString colon = QStringLiteral(
        "The translation does not include a colon \":\"\rinbetween the German and the English "
        "meaning.");
    QTest::newRow("empty") << "" << -1 << "No definition to add."
                           << "" << before << 0;
    QTest::newRow("blanks only") << "   " << -1 << colon << "" << before << 0;
    QTest::newRow("no colon") << "Tier animal" << -1 << colon << "" << before << 0;
    // 41 W's are refused, while the "word of 40" row is accepted, so 40 is the longest word the
    // box takes.
    QTest::newRow("word of 41") << QString(41, u'W') + " : x" << -1
                                << "The word is too long, shorten it."
                                << "" << before << 0;
    QTest::newRow("meaning of 151")
        << "Tier : " + QString(151, u'm') << -1 << "The translation part is too long, shorten it."
        << "" << before << 0;
    // "ab " plus 38 p's makes 41 characters before the colon; the space makes the part a phrase,
    // so the phrase check reports it.
    QTest::newRow("phrase part of 41")
        << "ab " + QString(38, u'p') + " : x" << -1 << "The phrase part is too long, shorten it."
        << "" << before << 0;
    // The blanks around the entry are dropped: the label names "Tier", and the output uses the new
    // meaning "animal".
    QTest::newRow("new word") << "  Tier : animal  " << -1 << ""
                              << "\"Tier\" successfully added"
                              << "House (building, home) animal" << 1;
    QTest::newRow("word of 40") << QString(40, u'W') + ":x" << -1 << ""
                                << "\"" + QString(40, u'W') + "\" successfully added" << before
                                << 1;
    // "Haus" already has a meaning, so adding it asks first; with Yes the new meaning replaces the
    // old one in the output and counts as one new word.
    QTest::newRow("main entry, Yes") << "Haus : home" << 1 << ""
                                     << "\"Haus\" successfully added"
                                     << "Home Tier" << 1;
    QTest::newRow("main entry, No") << "Haus : home" << 0 << ""
                                    << "" << before << 0;
    // The row's name states that "ab c" counts as a word here, though it holds a space.
    QTest::newRow("ab c: x is a word") << "ab c: x" << -1 << ""
                                       << "\"ab c\" successfully added" << before << 1;
}

void AddBoxTest::add() {
    QFETCH(QString, entry);
    QFETCH(int, answer);
    QFETCH(QString, message);
    QFETCH(QString, label);
    QFETCH(QString, output);
    QFETCH(int, newwords);
    // Each row gets its own fixture, so the answers queued and the messages recorded never mix
    // between rows.
    test::WindowFixture f;
    TTranslate& w = f.open();
    w.InputMemo->setPlainText(QStringLiteral("Haus Tier"));
    // The answer is queued before the click, so the overwrite question takes it when it is asked.
    if (answer >= 0) f.messages.answers.push_back(answer == 1 ? Answer::Yes : Answer::No);
    w.addbox->Edit1->setText(entry);
    QTest::mouseClick(w.addbox->AddButton, Qt::LeftButton);

    // A failing check shows exactly one message, with the text given in the row.
    if (message.isEmpty())
        QVERIFY(f.messages.shown.empty());
    else
        QCOMPARE(f.messages.shown, std::vector<std::string>{fromqstring(message)});
    if (answer < 0) {
        QVERIFY(f.messages.asked.empty());
    } else {
        QCOMPARE(f.messages.asked.size(), std::size_t{1});
        // The question quotes the meaning already stored for "Haus", which differs from the one
        // being added.
        QCOMPARE(f.messages.asked[0],
                 std::string("This entry already exists in the database.\rHaus : house (building, "
                             "home)\rDo you want to overwrite this entry?"));
    }
    QCOMPARE(w.addbox->AddedLabel->text(), label);
    QCOMPARE(w.RichOutput->toPlainText(), output);
    // The count goes up by one only on a successful add, and the changed flag follows it.
    QCOMPARE(store.newwordcount, newwords);
    QCOMPARE(store.newwordschanged, newwords > 0);
    QCOMPARE(w.addbox->Edit1->text(), entry);  // the box keeps what was typed
}

void AddBoxTest::enter() {
    test::WindowFixture f;
    TTranslate& w = f.open();
    w.addbox->Edit1->setFocus();
    QTest::keyClicks(w.addbox->Edit1, QStringLiteral("Tier : animal"));
    // Return with Shift neither adds nor inserts anything.
    QTest::keyClick(w.addbox->Edit1, Qt::Key_Return, Qt::ShiftModifier);  // does nothing
    QCOMPARE(store.newwordcount, 0);
    QVERIFY(f.messages.shown.empty());
    QTest::keyClick(w.addbox->Edit1, Qt::Key_Return);
    QCOMPARE(store.newwordcount, 1);
    QCOMPARE(w.addbox->AddedLabel->text(), QStringLiteral("\"Tier\" successfully added"));
    QCOMPARE(w.addbox->Edit1->text(), QStringLiteral("Tier : animal"));  // no line break went in
    // Again: now the prompt shows the user's own meaning.
    QTest::keyClick(w.addbox->Edit1, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(f.messages.asked.back(),
             std::string("This entry already exists in the database.\rTier : animal\rDo you want "
                         "to overwrite this entry?"));
    QCOMPARE(store.newwordcount, 1);
}

void AddBoxTest::phraseappendedatonce() {
    test::WindowFixture f;
    // The file already ends in CR LF, so the new phrase must follow on a line of its own.
    test::writebytes(f.file("newwords.txt"), "Tier : animal\r\n");
    TTranslate& w = f.open();
    w.addbox->Edit1->setText(QStringLiteral("guten Tag : good day to you"));
    w.addbox->AddButtonClick();
    QCOMPARE(w.addbox->AddedLabel->text(), QStringLiteral("\"guten Tag\" successfully added"));
    // The phrase is written to the file by the add itself, without any separate save.
    QCOMPARE(test::readbytes(f.file("newwords.txt")).value(),
             std::string("Tier : animal\r\nguten Tag : good day to you\r\n"));
    QCOMPARE(store.phrasecount, 1);
    QVERIFY(store.phraseschanged);
}

void AddBoxTest::capacitynotice() {
    test::WindowFixture f;
    TTranslate& w = f.open();
    // Setting the count to 10000 makes the next add reach the capacity limit.
    store.newwordcount = 10000;
    w.addbox->Edit1->setText(QStringLiteral("Tier : animal"));
    QString title, text, link, hint;
    QSize size;
    bool fits = false;
    // The notice is modal, so the hook is set before the click; it copies what it needs into
    // locals captured by reference, then presses OK so the modal call returns.
    test::onnextmodal([&](QWidget* modal) {
        auto* notice = qobject_cast<CapacityNotice*>(modal);
        QVERIFY(notice != nullptr);
        title = notice->windowTitle();
        text = notice->text()->text();
        link = notice->link()->text();
        hint = notice->link()->toolTip();
        size = notice->size();
        // Every line shows whole inside the frame, whatever font stands in for the design's.
        fits = captionfits(notice->text()) && captionfits(notice->link());
        notice->okbutton()->click();
    });
    w.addbox->AddButtonClick();
    QCOMPARE(title, QStringLiteral("Max new words reached"));
    // The notice keeps a fixed size whatever its text.
    QCOMPARE(size, QSize(376, 416));
    QVERIFY(fits);
    const QString count = toqstring(commas(10000));
    QCOMPARE(text,
             QStringLiteral(
                 "You have now added %1 words\nor modifications to the database.\nDue to memory "
                 "restrictions you cannot\nadd any more.\n\nYou need to send me a copy of your\n"
                 "NEWWORDS.TXT file so I can add your\nnew words and modifications to the main\n"
                 "translation database.")
                 .arg(count));
    QVERIFY(link.contains(QStringLiteral("mailto:")));
    QCOMPARE(hint, QStringLiteral("Send me email"));
    QVERIFY(f.messages.shown.empty());
    // The capacity notice refuses the add: the count, the label and the message list stay as they
    // were.
    QCOMPARE(store.newwordcount, 10000);
    QVERIFY(w.addbox->AddedLabel->text().isEmpty());
}

void AddBoxTest::longconfirmation() {
    // A confirmation wider than its label stays inside it: nothing is drawn at either edge, as
    // the label cuts the word in the middle instead of the text at both ends.
    test::WindowFixture f;
    TTranslate& w = f.open();
    // Forty W's is the longest word accepted, and W is wide, so the confirmation is wider than the
    // label, as checked next.
    const QString word(40, u'W');
    w.addbox->Edit1->setText(word + QStringLiteral(" : many a double-u"));
    w.addbox->AddButtonClick();
    QLabel* label = w.addbox->AddedLabel;
    QCOMPARE(label->text(), QStringLiteral("\"%1\" successfully added").arg(word));
    QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) > label->width());
    const QImage image = label->grab().toImage();
    // The top pixel in the middle is taken as the background colour.
    const QRgb background = image.pixel(image.width() / 2, 0);
    int inked = 0;  // columns with text in them
    for (int x = 0; x < image.width(); ++x) {
        bool ink = false;
        for (int y = 0; y < image.height(); ++y) ink = ink || image.pixel(x, y) != background;
        if (ink) ++inked;
        // The two outermost columns on each side must hold no ink; the failure message names the
        // column.
        if (x < 2 || x >= image.width() - 2) QVERIFY2(!ink, qPrintable(QString::number(x)));
    }
    // Over half of the columns hold ink, so the label still shows text and is not blank.
    QVERIFY(inked > image.width() / 2);

    // A short one shows as it is.
    w.addbox->Edit1->setText(QStringLiteral("Tier : animal"));
    w.addbox->AddButtonClick();
    QCOMPARE(label->text(), QStringLiteral("\"Tier\" successfully added"));
}

// QTEST_MAIN supplies main; the moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(AddBoxTest)
#include "addbox_test.moc"
