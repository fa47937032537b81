// TTranslate: the keys the window and its text windows react to.
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>

#include "engine/enginestate.h"
#include "platform/qt/richedit.h"
#include "settings/settings.h"
#include "ui/mainform.h"
#include "ui/standardtoolbar.h"

namespace quendrel::ui {
namespace {

/// A key that types a character into the text: a letter or digit, or one of the punctuation
/// keys, without modifiers or with Shift only. The design lists the keyboard's character keys
/// (digits, letters and the punctuation keys but the one that is the dead acute accent on
/// German keyboards, "]" on others); the numeric keypad, space and the editing keys are not
/// among them.
bool ischaracterkey(const QKeyEvent* key) {
    const Qt::KeyboardModifiers held = key->modifiers();
    if ((held & ~Qt::ShiftModifier) != Qt::NoModifier) return false;
    if ((key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9) ||
        (key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z))
        return true;
    const QString text = key->text();
    if (text.size() != 1) return false;
    const QChar c = text[0];
    if (c.isLetterOrNumber()) return true;
    return QStringLiteral(";:=+,<-_.>/?`~[{\\|'\"#*^").contains(c);
}

}  // namespace

bool TTranslate::FormKeyDown(QKeyEvent* key) {
    const Qt::KeyboardModifiers held = key->modifiers() & ~Qt::KeypadModifier;
    switch (key->key()) {
        case Qt::Key_Escape:
            if (held != Qt::NoModifier) return false;
            if (meantforstop()) {
                stoprun();
                return true;
            }
            if (FormCloseQuery()) {
                endapplication();
                return true;
            }
            return false;
        case Qt::Key_F6:
            if (held != Qt::NoModifier) return false;
            settings.Brackets = !settings.Brackets;
            Bracketscheckbox->setChecked(settings.Brackets);
            TranslateButtonClick();
            return true;
        case Qt::Key_M:
            // Alt+M is swallowed: it does nothing.
            return held == Qt::AltModifier;
        case Qt::Key_F1:
            if (held != Qt::NoModifier) return false;
            helpcontents();
            return true;
        default:
            return false;
    }
}

bool TTranslate::InputMemoKeyDown(QObject* control, QKeyEvent* key) {
    if (control == InputMemo && ischaracterkey(key)) {
        InputMemo->viewport()->repaint();
        engine.stoprequest = true;
        engine.autopending = true;
    }
    const Qt::KeyboardModifiers held = key->modifiers() & ~Qt::KeypadModifier;
    auto* edit = static_cast<RichEdit*>(control);
    // Without a mouse: the context menu at the caret's word, the meaning of that word, and a
    // way out of the text, where Tab is a character.
    if ((key->key() == Qt::Key_Menu && held == Qt::NoModifier) ||
        (key->key() == Qt::Key_F10 && held == Qt::ShiftModifier)) {
        contextmenuatcaret(edit);
        return true;
    }
    if (key->key() == Qt::Key_F2 && held == Qt::NoModifier) {
        if (control == InputMemo) showmeaningatcaret();
        return true;
    }
    if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
        (held & Qt::ControlModifier)) {
        focusNextPrevChild(key->key() == Qt::Key_Tab && !(held & Qt::ShiftModifier));
        return true;
    }
    if (key->key() == Qt::Key_F3 && held == Qt::NoModifier) {
        if (!lastsearch.empty()) FindDialog1Find();
        return true;
    }
    if (key->key() == Qt::Key_F && held == Qt::ControlModifier) {
        findtext();
        return true;
    }
    if (held == Qt::ControlModifier &&
        (key->key() == Qt::Key_B || key->key() == Qt::Key_I || key->key() == Qt::Key_U)) {
        InputMemo->viewport()->repaint();
        ToolBar->flipstyle(key->key() == Qt::Key_B   ? StyleBold
                           : key->key() == Qt::Key_I ? StyleItalic
                                                     : StyleUnderline);
        return true;
    }
    // Tab goes into the text (the controls do not move the focus on it).
    // Let the window repaint before the key goes on; other input waits its turn, so that keys
    // typed ahead keep their order.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return false;
}

bool TTranslate::Edit2KeyDown(QKeyEvent* key) {
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    const Qt::KeyboardModifiers held = key->modifiers() & ~Qt::KeypadModifier;
    if (held == Qt::NoModifier) TranslateButtonClick();
    return true;  // a carriage return never goes into the line
}

}  // namespace quendrel::ui
