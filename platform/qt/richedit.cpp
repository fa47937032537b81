#include "platform/qt/richedit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

namespace quendrel {

RichEdit::RichEdit(QWidget* parent) : QTextEdit(parent) {}

int RichEdit::room() const {
    const QTextCursor cursor = textCursor();
    const int length = document()->characterCount() - 1;
    const int selected = cursor.selectionEnd() - cursor.selectionStart();
    return std::max(0, maxlength_ - (length - selected));
}

void RichEdit::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    const bool printable =
        !text.isEmpty() && (text[0].isPrint() || text[0] == u'\t' || text[0] == u'\r');
    const bool editing =
        printable && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (editing && !isReadOnly() && room() < 1) {
        QApplication::beep();
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void RichEdit::insertFromMimeData(const QMimeData* source) {
    if (isReadOnly() || source == nullptr) return;
    const int free = room();
    // Rich text that fits goes in as it is; anything else as plain text, cut to what fits.
    QString text = source->text();
    if (text.size() <= free) {
        QTextEdit::insertFromMimeData(source);
        return;
    }
    QApplication::beep();
    if (free <= 0) return;
    text.truncate(free);
    if (text.back().isHighSurrogate()) text.chop(1);
    textCursor().insertText(text);
    ensureCursorVisible();
}

}  // namespace quendrel
