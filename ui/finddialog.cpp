/*
 * Implements the find dialog, the byte-wise forward search behind it, and the main window's two
 * find handlers. findtext shows the dialog beside the active text window. Find Next hides the
 * dialog and emits find. FindDialog1Find reads the dialog's fields, searches the current document
 * from the end of its selection with searchtext, and selects the hit. Matching compares CP1252
 * bytes, through cp1252lower when case is ignored.
 */
#include "ui/finddialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/cp1252.h"
#include "platform/qt/qtext.h"

namespace quendrel::ui {
namespace {

// A letter or digit of CP1252, or a byte of the escape of a character outside it.
bool wordcharacter(char c) {
    const auto b = static_cast<unsigned char>(c);
    // A byte counts if cp1252lower changes it, or it lies in the digit or lower-case ranges listed
    // here; 0xF7 is left out of the run from 0xDF upward.
    return (b >= '0' && b <= '9') || cp1252lower(c) != c || (b >= 'a' && b <= 'z') ||
           (b >= 0xDF && b != 0xF7) || b == 0x9A || b == 0x9C || b == 0x9E || c == foreignmark;
}

}  // namespace

int searchtext(std::string_view text, std::string_view what, int from, bool matchcase,
               bool wholeword) {
    // A start beyond the text also yields -1, because the loop below never runs.
    if (what.empty() || from < 0) return -1;
    const std::size_t n = what.size();
    // Every start position is tried in turn; `i + n <= size` keeps the pattern inside the text, so
    // a 10-byte text and a 3-byte pattern try starts 0 to 7.
    for (std::size_t i = static_cast<std::size_t>(from); i + n <= text.size(); ++i) {
        std::size_t k = 0;
        while (k < n && (matchcase ? text[i + k] == what[k]
                                   : cp1252lower(text[i + k]) == cp1252lower(what[k])))
            ++k;
        if (k < n) continue;
        // A rejected hit does not end the search: "and" inside "band" fails on its left neighbour,
        // and a later free-standing "and" can still match.
        if (wholeword && ((i > 0 && wordcharacter(text[i - 1])) ||
                          (i + n < text.size() && wordcharacter(text[i + n]))))
            continue;
        return static_cast<int>(i);
    }
    return -1;
}

FindDialog::FindDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FindDialog1"));
    setWindowTitle(tr("Find"));
    auto* layout = new QGridLayout(this);
    auto* label = new QLabel(tr("Fi&nd what:"), this);
    FindText = new QLineEdit(this);
    label->setBuddy(FindText);
    WholeWord = new QCheckBox(tr("Match &whole word only"), this);
    MatchCase = new QCheckBox(tr("Match &case"), this);
    FindNext = new QPushButton(tr("&Find Next"), this);
    FindNext->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    layout->addWidget(label, 0, 0);
    layout->addWidget(FindText, 0, 1);
    layout->addWidget(FindNext, 0, 2);
    layout->addWidget(WholeWord, 1, 0, 1, 2);
    layout->addWidget(cancel, 1, 2);
    layout->addWidget(MatchCase, 2, 0, 1, 2);
    // Sized to about 24 average characters of its own font.
    FindText->setMinimumWidth(FindText->fontMetrics().averageCharWidth() * 24);
    // The button follows the box's text, so find is never emitted with an empty pattern.
    FindNext->setEnabled(false);
    connect(FindText, &QLineEdit::textChanged, this,
            [this](const QString& t) { FindNext->setEnabled(!t.isEmpty()); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::hide);
    connect(FindNext, &QPushButton::clicked, this, [this] {
        hide();  // the dialog closes as soon as its find button is pressed
        emit find();
    });
}

std::string FindDialog::findtext() const {
    return fromqstring(FindText->text());
}
bool FindDialog::matchcase() const {
    return MatchCase->isChecked();
}
bool FindDialog::wholeword() const {
    return WholeWord->isChecked();
}

}  // namespace quendrel::ui

// The window's handlers for find.
#include "platform/qt/richedit.h"
#include "ui/mainform.h"

namespace quendrel::ui {

void TTranslate::findtext() {
    QWidget* control = activedocument == OutputDocument ? static_cast<QWidget*>(RichOutput)
                                                        : static_cast<QWidget*>(InputMemo);
    // The dialog's top-left corner goes to the control's top-right corner in screen coordinates,
    // beside the text rather than over it.
    FindDialog1->move(control->mapToGlobal(QPoint(control->width(), 0)));
    FindDialog1->show();
    FindDialog1->raise();
    FindDialog1->activateWindow();
}

void TTranslate::FindDialog1Find() {
    RichDocument& document = currentdocument();
    const std::string what = FindDialog1->findtext();
    // Starting after the selection lets repeated Find Next step past the previous hit; with no
    // selection the search starts at 0, not at the caret.
    const int from = document.sellength() > 0 ? document.selstart() + document.sellength() : 0;
    const int at =
        searchtext(document.text(), what, from, FindDialog1->matchcase(), FindDialog1->wholeword());
    if (at < 0) {
        // A miss leaves the selection unchanged and clears lastsearch.
        lastsearch.clear();
        return;
    }
    (activedocument == OutputDocument ? RichOutput : InputMemo)->setFocus();
    document.setselection(at, static_cast<int>(what.size()));
    // Only the first 200 bytes of the pattern are kept.
    lastsearch = what.substr(0, 200);
}

}  // namespace quendrel::ui
