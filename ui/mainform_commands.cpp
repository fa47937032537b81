// TTranslate: translating, the window's commands (Clear, font size, Copy, Paste, alternate
// meanings) and automatic translation.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "dictionary/addentry.h"
#include "engine/driver.h"
#include "engine/enginestate.h"
#include "platform/qt/qtext.h"
#include "platform/qt/richedit.h"
#include "settings/settings.h"
#include "ui/addbox.h"
#include "ui/files.h"
#include "ui/mainform.h"
#include "ui/popuppanel.h"

namespace quendrel::ui {

// Delegates to the engine driver with the window's shared context; the Search, Brackets, Exact
// match and timer handlers below all translate by calling this method.
void TTranslate::TranslateButtonClick() {
    quendrel::TranslateButtonClick(*context_);
}

// Clear: empties both documents and the Add box, forgets the last source file and the cut file,
// then puts the stored font back on both documents when one is stored.
void TTranslate::Button2Click() {
    inputdoc_->clear();
    outputdoc_->clear();
    addbox->Edit1->clear();
    addbox->AddedLabel->clear();
    engine.autopending = false;
    lastsourcefile.clear();
    if (files != nullptr) files->forgetcutfile();
    const FontInfo& stored = settings.fontinfo;
    if (!stored.empty()) {
        const int size = stored.size();
        // Sizes outside 6 to 40 are not applied: a stored size of 48 leaves both documents at
        // their current size, while the name, style and colour below are still applied.
        if (size >= 6 && size <= 40) {
            for (QtRichDocument* doc : {inputdoc_.get(), outputdoc_.get()}) {
                doc->setselsize(size);
                // The default attributes take the size as well as the selection, so text typed
                // later gets it too.
                CharAttributes control = doc->defaultattributes();
                control.size = size;
                doc->setdefaultattributes(control);
            }
        }
        const std::string name = stored.name();
        for (QtRichDocument* doc : {inputdoc_.get(), outputdoc_.get()}) {
            doc->setselname(name);
            doc->setselstyle(stored.style());
            doc->setselcolour(stored.colour());
        }
        CharAttributes source = inputdoc_->defaultattributes();
        source.name = name;
        source.style = stored.style();
        source.colour = stored.colour();
        inputdoc_->setdefaultattributes(source);
        // The output copies the source's defaults, so both windows end up with the same font.
        outputdoc_->setdefaultattributes(inputdoc_->defaultattributes());
        activedocument = SourceDocument;
    }
    // Also clears the pending flag that Timer2Timer checks, so the emptied source is not
    // translated again on the next tick.
    engine.stoprequest = true;
    engine.autopending = false;
    InputMemo->setFocus();
}

namespace {

/// Sets a document's font size everywhere: its control font and all of its text, keeping the
/// selection. The source is in plain-text mode, where the whole text shows in one size.
void resizeall(QtRichDocument& doc, int size) {
    // The selection is saved first because selecting the whole text to resize it replaces it; for
    // example, a selection at 5 of length 3 in a 100-character text becomes 0..100 and then 5..8
    // again.
    const int start = doc.selstart();
    const int length = doc.sellength();
    CharAttributes control = doc.defaultattributes();
    control.size = size;
    doc.setdefaultattributes(control);
    doc.setselection(0, doc.length());
    doc.setselsize(size);
    doc.setselection(start, length);
}

}  // namespace

// Shrinks both windows by 2 points, with the size read from the source's defaults: 10 goes to 8
// and then to 6, and 9 goes to 7, after which the method returns without change.
void TTranslate::SpeedButton5Click() {
    const int size = inputdoc_->defaultattributes().size;
    if (size <= 7) return;
    {
        // A new size is no new text: nothing to translate again.
        const QSignalBlocker quiet(InputMemo);
        resizeall(*inputdoc_, size - 2);
    }
    // The output is not blocked: no translation is tied to its changes.
    resizeall(*outputdoc_, size - 2);
    outputdoc_->setselection(0, 0);
}

// Grows both windows by 2 points: 48 goes to 50, and from 49 upward the method returns without
// change.
void TTranslate::SpeedButton6Click() {
    const int size = inputdoc_->defaultattributes().size;
    if (size >= 49) return;
    {
        // A new size is no new text: nothing to translate again.
        const QSignalBlocker quiet(InputMemo);
        resizeall(*inputdoc_, size + 2);
    }
    resizeall(*outputdoc_, size + 2);
    outputdoc_->setselection(0, 0);
}

// Copies the whole output whatever is selected, then restores the user's selection.
void TTranslate::CopyButtonClick() {
    const int start = outputdoc_->selstart();
    const int length = outputdoc_->sellength();
    outputdoc_->setselection(0, outputdoc_->length());
    outputdoc_->copy();
    outputdoc_->setselection(start, length);
}

void TTranslate::PasteButtonClick() {
    inputdoc_->paste();
}

void TTranslate::BracketscheckboxClick() {
    settings.Brackets = Bracketscheckbox->isChecked();
    TranslateButtonClick();
}

// Each change to the source translates at once, but only when automatic translation is on.
void TTranslate::InputMemoChange() {
    if (settings.Autotranslate) TranslateButtonClick();
}

void TTranslate::SearchButtonClick() {
    TranslateButtonClick();
}

// The click takes the focus away from the word line, so it is given back after the search.
void TTranslate::ExactMatchCheckBoxClick() {
    TranslateButtonClick();
    Edit2->setFocus();
}

// Stops itself, so it fires only once, hiding the meaning panel.
void TTranslate::Timer1Timer() {
    Timer1.stop();
    Panel1->hide();
}

void TTranslate::Timer2Timer() {
    if (settings.Autotranslate && engine.autopending) TranslateButtonClick();
}

// The code is narrowed to one char. In the Add box, Qt positions are mapped to core positions and
// back, so the caret lands right after the new character; with a selection, the character goes in
// at the selection's start.
void TTranslate::addchtoedit(int code) {
    const char ch = static_cast<char>(code);
    if (activedocument == AddBoxDocument) {
        QLineEdit* edit = addbox->Edit1;
        const QString before = edit->text();
        const PositionMap map(before);
        const int caret = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        const EditText after =
            insertatcaret(fromqstring(before), static_cast<std::size_t>(map.tocore(caret)), ch);
        const QString text = toqstring(after.text);
        edit->setText(text);
        edit->setCursorPosition(PositionMap(text).toqt(static_cast<int>(after.caret)));
        return;
    }
    currentdocument().insert(std::string(1, ch));
}

}  // namespace quendrel::ui
