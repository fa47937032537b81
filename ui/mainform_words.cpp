// TTranslate: the word actions over the source and output windows: the pop-up meaning box under
// the pointer, the context menu and its items, Ctrl+click, the Spell button and the
// similar-words window. The pick-up and look-up rules are the engine's (wordpick.h); the box's
// arithmetic is popupplacement.h's, the menu's rules contextmenu.h's.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextDocumentFragment>

#include "engine/driver.h"
#include "engine/lookup.h"
#include "engine/wordindex.h"
#include "engine/wordpick.h"
#include "platform/qt/qtext.h"
#include "platform/qt/richedit.h"
#include "platform/qt/systemedictionarylink.h"
#include "settings/settings.h"
#include "ui/addbox.h"
#include "ui/contextmenu.h"
#include "ui/files.h"
#include "ui/mainform.h"
#include "ui/popuppanel.h"
#include "ui/popupplacement.h"
#include "ui/simwords.h"

namespace quendrel::ui {

namespace {

/// Passes the mouse events of the two text windows to the window's handlers, in the windows'
/// own client coordinates.
class TextMouse final : public QObject {
  public:
    // Parenting to the window lets Qt delete the filter with it. The two edit pointers are read
    // once here, so InputMemo and RichOutput must already exist when the filter is made.
    explicit TextMouse(TTranslate* window)
        : QObject(window), w_(window), source_(window->InputMemo), output_(window->RichOutput) {}

  protected:
    // Returns true only for a press that InputMemoMouseDown takes (a Ctrl+click), which keeps that
    // press from the edit. Moves and releases always go on to the edit after the window's handler
    // has seen them.
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Other events come also while the window is being destroyed: look at none of them.
        const QEvent::Type type = event->type();
        // The type test comes first, so no other event reaches the viewport() calls below.
        if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress &&
            type != QEvent::MouseButtonRelease)
            return false;
        // One filter watches both viewports. An event from anything else it is installed on is let
        // through untouched.
        RichEdit* sender = watched == source_->viewport()   ? source_
                           : watched == output_->viewport() ? output_
                                                            : nullptr;
        if (sender == nullptr) return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Only the source window has a hover box. Moves over the output window are passed on
        // unhandled.
        if (type == QEvent::MouseMove) {
            if (sender == source_) w_->InputMemoMouseMove(mouse->globalPosition().toPoint());
            return false;
        }
        // This return value decides whether the edit ever sees the press.
        if (type == QEvent::MouseButtonPress)
            return w_->InputMemoMouseDown(sender, mouse->button(), mouse->buttons(),
                                          mouse->modifiers(), client(sender, mouse));
        w_->InputMemoMouseUp(sender, mouse->button(), client(sender, mouse));
        return false;
    }

  private:
    // Mouse positions arrive in viewport coordinates. The handlers, positionfrompoint and
    // showcontextmenu's mapToGlobal all take the edit's own coordinates, which can be offset from
    // the viewport's.
    static QPoint client(RichEdit* sender, const QMouseEvent* mouse) {
        return sender->viewport()->mapTo(sender, mouse->position().toPoint());
    }

    TTranslate* w_;
    RichEdit* source_;
    RichEdit* output_;
};

// Converts to whole code points, so a character outside the Basic Multilingual Plane is one
// element for placehint's measuring and breaking, not two UTF-16 units.
std::u32string ucs4(const QString& text) {
    const QList<uint> codes = text.toUcs4();
    return {codes.begin(), codes.end()};
}

}  // namespace

// With no link given, the window makes the system's own link and keeps it in ownedictionaries_ for
// its lifetime; a given link stays the caller's. contextdocument starts at InputMemo so Undo and
// Paste have a target before any click.
void TTranslate::createwordactions(EDictionaryLink* edictionaries) {
    if (edictionaries == nullptr) {
        ownedictionaries_ = systemedictionarylink();
        edictionaries = ownedictionaries_.get();
    }
    edictionaries_ = edictionaries;
    contextdocument = InputMemo;

    auto* mouse = new TextMouse(this);
    for (RichEdit* edit : {InputMemo, RichOutput}) {
        // Only the mouse-up handler opens a menu over the text windows.
        edit->setContextMenuPolicy(Qt::PreventContextMenu);
        // The filter goes on the viewports, where a scroll-area edit receives its mouse events,
        // not on the edits themselves.
        edit->viewport()->installEventFilter(mouse);
    }
    // Move events without a held button come only with tracking on, and only the source window
    // asks for them.
    InputMemo->viewport()->setMouseTracking(true);

    // Each menu item calls the window's own handler, and the file items go to the files helper.
    // Which items are shown and enabled is settled later by prepare in showcontextmenu.
    PopupMenu1 = new ContextMenu(this);
    PopupMenu1->bind(PopupMenu1->Translate1, [this] { TranslateButtonClick(); });
    PopupMenu1->bind(PopupMenu1->Undo1, [this] { Undo1Click(); });
    PopupMenu1->bind(PopupMenu1->Clearall1, [this] { Button2Click(); });
    PopupMenu1->bind(PopupMenu1->Openfile1, [this] { files->Openfile1Click(); });
    PopupMenu1->bind(PopupMenu1->Savesourceas, [this] { files->SavesourceasClick(); });
    PopupMenu1->bind(PopupMenu1->Saveoutputas, [this] { files->SaveoutputasClick(); });
    PopupMenu1->bind(PopupMenu1->Copy1, [this] { Copy1Click(); });
    PopupMenu1->bind(PopupMenu1->Paste1, [this] { Paste1Click(); });
    PopupMenu1->bind(PopupMenu1->Addtranslation, [this] { AddtranslationClick(); });
    PopupMenu1->bind(PopupMenu1->Modifytranslation, [this] { ModifytranslationClick(); });
    PopupMenu1->bind(PopupMenu1->LookupinOrvelle1, [this] { LookupinOrvelle1Click(); });
    PopupMenu1->bind(PopupMenu1->LookupinAshgrovePell, [this] { LookupinAshgrovePellClick(); });
    PopupMenu1->bind(PopupMenu1->listwords, [this] { listwordsClick(); });

    connect(spellbutton, &QPushButton::clicked, this, &TTranslate::spellbuttonClick);
}

// Acts on contextdocument, which is the window of the last mouse release or of the last menu
// opened at the caret.
void TTranslate::Undo1Click() {
    documentof(contextdocument).undo();
}

void TTranslate::Copy1Click() {
    // Plain text only: the menu's copy is for pasting the words elsewhere, not their look.
    const QString text = contextdocument->textCursor().selection().toPlainText();
    // An empty selection leaves the clipboard as it was.
    if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
}

void TTranslate::Paste1Click() {
    documentof(contextdocument).paste();
}

// Anything that is not RichOutput, null included, gives the source document.
QtRichDocument& TTranslate::documentof(const RichEdit* window) {
    return window == RichOutput ? *outputdoc_ : *inputdoc_;
}

// A running Timer1 marks a box from ShowAHint that is still within its time, so moving the pointer
// does not replace it early. A negative position means the pointer is not over any text.
void TTranslate::InputMemoMouseMove(QPoint global) {
    if (inputdoc_->length() == 0 || !settings.PopUps || Timer1.isActive()) return;
    const QPoint local = InputMemo->mapFromGlobal(global);
    const int k = inputdoc_->positionfrompoint(local.x(), local.y());
    if (k < 0) return;
    const std::string text = inputdoc_->text();
    if (Timer1.isActive()) return;
    // An empty word (a line break alone under the pointer) has nothing to show either.
    const PickedWord picked = pickword(text, k, PickVariant::PopUp);
    if (picked.word.empty()) return;
    const WordMeaning meaning = wordmeaning(picked.word, picked.sentencestart);
    // An unknown word shows "?". A word found in the table with an empty meaning leaves shown
    // empty, so no box opens. A word with the meaning "house" shows "house".
    const std::string shown =
        meaning.meaning.empty() && !meaning.foundintable ? std::string("?") : meaning.meaning;
    // hintorigin takes the pointer in the main window's coordinates together with the outer width.
    // The hover box lasts 1000 ms.
    const QPoint client = mapFromGlobal(global);
    const Point origin = hintorigin(client.x(), client.y(), outersize().width());
    if (!shown.empty()) ShowAHint(origin.x, origin.y, 1000, shown);
}

// Any current box is stopped and hidden first, so an empty text only clears it. The new box is
// laid out by placehint inside the source window's rectangle, measured with Panel1's own widths
// and line height. Timer1 is started last, with the given time in milliseconds.
void TTranslate::ShowAHint(int left, int top, int duration, std::string_view text) {
    Timer1.stop();
    Panel1->hide();
    if (text.empty()) return;
    const QRect source = InputMemo->geometry();
    const HintBox hint = placehint(
        left, top, ucs4(toqstring(text)), {source.x(), source.y(), source.width(), source.height()},
        [this](std::u32string_view piece) { return Panel1->textwidth(piece); },
        Panel1->lineheight());
    Panel1->sethint(hint);
    Panel1->raise();
    Panel1->show();
    Timer1.setInterval(duration);
    Timer1.start();
}

// point is in the window's own coordinates, as TextMouse::client gives them.
WordAtPoint TTranslate::getwordfrompos(RichEdit* window, QPoint point) {
    QtRichDocument& doc = documentof(window);
    return wordatposition(doc, doc.positionfrompoint(point.x(), point.y()));
}

// result is 1 for a word with a meaning and 0 for one without. A negative k or no word returns the
// default WordAtPoint with an empty word. contextmeaning is written only when a meaning is found,
// so callers clear it first, as showcontextmenu does.
WordAtPoint TTranslate::wordatposition(QtRichDocument& doc, int k) {
    WordAtPoint found;
    if (k < 0) return found;
    const PickedWord picked = pickword(doc.text(), k, PickVariant::ContextMenu);
    if (picked.word.empty()) return found;
    found.word = picked.word;
    const WordMeaning meaning = wordmeaning(picked.word, picked.sentencestart);
    if (meaning.meaning.empty()) {
        found.result = 0;
    } else {
        found.result = 1;
        contextmeaning = meaning.meaning;
    }
    return found;
}

// A release of any button makes sender the target of the menu's window actions, but only the right
// button opens the menu. An empty window passes k = -1.
void TTranslate::InputMemoMouseUp(RichEdit* sender, Qt::MouseButton button, QPoint point) {
    contextdocument = sender;
    if (button != Qt::RightButton) return;
    QtRichDocument& doc = documentof(sender);
    showcontextmenu(sender, doc.length() == 0 ? -1 : doc.positionfrompoint(point.x(), point.y()),
                    point);
}

namespace {

// The character of the word at the caret of `doc`: the one after it, or the one before it when
// the caret ends a word.
int caretcharacter(QtRichDocument& doc, PickVariant variant) {
    const int at = doc.selstart();
    // Example: in "Hallo Welt" with the caret at 5, just after "Hallo", if no word is picked at 5
    // the character used is 4, the "o". At 0 there is nothing before, so 0 stays.
    if (at > 0 && pickword(doc.text(), at, variant).word.empty()) return at - 1;
    return at;
}

// The caret's place in `edit`'s client coordinates: under its line, where a menu or a box
// covers nothing of the word.
QPoint caretpoint(const RichEdit* edit) {
    // cursorRect is in viewport coordinates, so it is mapped into the edit's own, as the callers
    // expect.
    const QRect caret = edit->cursorRect();
    return edit->viewport()->mapTo(edit, caret.bottomLeft());
}

}  // namespace

// This is the keyboard's way to the menu. Scrolling the caret into view first makes caretpoint
// fall inside the window.
void TTranslate::contextmenuatcaret(RichEdit* sender) {
    contextdocument = sender;
    sender->ensureCursorVisible();
    QtRichDocument& doc = documentof(sender);
    const int k = doc.length() == 0 ? -1 : caretcharacter(doc, PickVariant::ContextMenu);
    showcontextmenu(sender, k, caretpoint(sender));
}

// Unlike the hover path, this runs whatever settings.PopUps and Timer1 say. The caret point is
// mapped into the main window's coordinates, so hintorigin gets the same kind of point it gets
// under the pointer.
void TTranslate::showmeaningatcaret() {
    if (inputdoc_->length() == 0) return;
    InputMemo->ensureCursorVisible();
    const PickedWord picked = pickword(
        inputdoc_->text(), caretcharacter(*inputdoc_, PickVariant::PopUp), PickVariant::PopUp);
    if (picked.word.empty()) return;
    const WordMeaning meaning = wordmeaning(picked.word, picked.sentencestart);
    const std::string shown =
        meaning.meaning.empty() && !meaning.foundintable ? std::string("?") : meaning.meaning;
    if (shown.empty()) return;
    const QPoint client = InputMemo->mapTo(this, caretpoint(InputMemo));
    const Point origin = hintorigin(client.x(), client.y(), outersize().width());
    // Longer than under the pointer: the box is asked for, and is read rather than glanced at.
    ShowAHint(origin.x, origin.y, 4000, shown);
}

// Gathers what ContextMenu::prepare needs to choose and enable its items. The dictionary windows
// are searched now, and lookupin searches again when an item is chosen.
void TTranslate::showcontextmenu(RichEdit* sender, int k, QPoint point) {
    QtRichDocument& doc = documentof(sender);
    MenuFacts facts;
    facts.sourceempty = inputdoc_->length() == 0;
    facts.outputempty = outputdoc_->length() == 0;
    facts.senderissource = sender == InputMemo;
    facts.sendercanundo = doc.canundo();
    facts.senderhasselection = doc.sellength() > 0;
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    facts.clipboardhastext = clipboard != nullptr && clipboard->hasText();
    facts.orvellefound = edictionaries_->findwindow(orvelletitle) != 0;
    facts.ashgrovefound = edictionaries_->findwindow(ashgrovetitle) != 0;
    // Both are reset for each menu, so the items act only on this menu's word and meaning.
    contextword.clear();
    contextmeaning.clear();
    facts.senderempty = doc.length() == 0;
    // wordresult keeps its default when the window is empty.
    if (!facts.senderempty) {
        WordAtPoint found = wordatposition(doc, k);
        facts.wordresult = found.result;
        contextword = std::move(found.word);
    }
    facts.word = contextword;
    PopupMenu1->prepare(facts);
    PopupMenu1->popup(sender->mapToGlobal(point));
}

// Accepts only a left press with no other button down, where Ctrl is the only one of Shift, Ctrl,
// Alt and Meta held; keypad and other modifier bits are masked out. For example, Ctrl+Shift+click
// gives keys = Shift|Ctrl, which fails the test and reaches the edit as a normal press.
bool TTranslate::InputMemoMouseDown(RichEdit* sender, Qt::MouseButton button,
                                    Qt::MouseButtons buttons, Qt::KeyboardModifiers shift,
                                    QPoint point) {
    const Qt::KeyboardModifiers keys =
        shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (button != Qt::LeftButton || buttons != Qt::LeftButton || keys != Qt::ControlModifier)
        return false;
    QtRichDocument& doc = documentof(sender);
    if (doc.length() == 0) return false;
    const int k = doc.positionfrompoint(point.x(), point.y());
    if (k < 0) return false;
    const PickedWord picked = pickword(doc.text(), k, PickVariant::CtrlClick);
    if (picked.word.empty()) return false;
    std::string word = picked.word;
    const WordMeaning meaning = wordmeaning(word, picked.sentencestart);
    // Found only in small letters at a sentence start: the entry is the small form's.
    if (meaning.foundintable && findslot(word) == 0) asciilower(word);
    // With no meaning the entry is "word : ", ready for one to be typed.
    prefilladdbox(word + " : " + meaning.meaning);
    // The click was for the Add box: the text window keeps its caret and selection.
    return true;
}

// Focus, no selection and the caret at the end mean the user's typing goes straight after the
// filled-in text.
void TTranslate::prefilladdbox(const std::string& entry) {
    QLineEdit* edit = addbox->Edit1;
    edit->setText(toqstring(entry));
    edit->setFocus(Qt::MouseFocusReason);
    edit->deselect();
    edit->end(false);
}

// contextword comes from the last menu opened. Add starts with an empty meaning.
void TTranslate::AddtranslationClick() {
    prefilladdbox(contextword + " : ");
}

// contextmeaning holds a meaning only when the menu's word had one. Otherwise it is empty from
// showcontextmenu's reset.
void TTranslate::ModifytranslationClick() {
    prefilladdbox(contextword + " : " + contextmeaning);
}

// The window is looked up again here because it may have closed since the menu opened. With no
// word or no window this does nothing.
void TTranslate::lookupin(std::string_view title) {
    if (contextword.empty()) return;
    const WindowId window = edictionaries_->findwindow(title);
    if (window == 0) return;
    edictionaries_->lookupclipboard(window, contextword);
}

void TTranslate::LookupinOrvelle1Click() {
    lookupin(orvelletitle);
}

void TTranslate::LookupinAshgrovePellClick() {
    lookupin(ashgrovetitle);
}

// The window is modal and lives only for this call.
void TTranslate::listwordsClick() {
    Tsimwordsform simwordsform(contextword, this);
    simwordsform.exec();
}

// Hands the work to the engine's function of the same name, passing the window's context_.
void TTranslate::spellbuttonClick() {
    quendrel::spellbuttonClick(*context_);
}

}  // namespace quendrel::ui
