#include "platform/qt/richedit.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace quendrel {

RichEdit::RichEdit(QWidget* parent) : QTextEdit(parent) {
    // The control keeps its one document, and the document its layout.
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    layout->installEventFilter(this);
    connect(layout, &QAbstractTextDocumentLayout::documentSizeChanged, this, &RichEdit::keepunpaged,
            Qt::QueuedConnection);
}

void RichEdit::keepunpaged() {
    QTextDocument* doc = document();
    const QSizeF page = doc->pageSize();
    // A width of 0 stays: the document is laid out once the view has a size.
    if (page.width() > 0 && page.height() < 0) doc->setPageSize(QSizeF(page.width(), 0));
}

void RichEdit::resizeEvent(QResizeEvent* event) {
    QTextEdit::resizeEvent(event);
    keepunpaged();
}

bool RichEdit::viewportEvent(QEvent* event) {
    const bool handled = QTextEdit::viewportEvent(event);
    if (event->type() == QEvent::Resize) keepunpaged();  // a scroll bar came or went
    return handled;
}

bool RichEdit::eventFilter(QObject* watched, QEvent* event) {
    // The layout's timer: the next step of laying a long document out.
    if (event->type() == QEvent::Timer && watched == document()->documentLayout()) keepunpaged();
    return QTextEdit::eventFilter(watched, event);
}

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
    // The data are read from the source once, into a copy that the insertion then works on. A
    // clipboard owner may serve its data a single time and go away (xclip -loops 1, a program
    // that exits after copying); a second read then finds another clipboard, and Qt's X11
    // clipboard object can change under such a read.
    QMimeData copy;
    QString text;  // what the insertion adds, as plain text
    const QString richformat = QStringLiteral("application/x-qrichtext");
    if (acceptRichText() && source->hasFormat(richformat)) {
        const QByteArray rich = source->data(richformat);
        copy.setData(richformat, rich);
        text = QTextDocumentFragment::fromHtml(QString::fromUtf8(rich)).toPlainText();
    } else if (acceptRichText() && source->hasHtml()) {
        const QString html = source->html();
        copy.setHtml(html);
        text = QTextDocumentFragment::fromHtml(html).toPlainText();
    } else {
        text = source->text();
        copy.setText(text);
    }

    const int free = room();
    // Rich text that fits goes in as it is; anything else as plain text, cut to what fits.
    if (text.size() <= free) {
        QTextEdit::insertFromMimeData(&copy);
        return;
    }
    QApplication::beep();
    const qsizetype offered = text.size();
    text.truncate(std::max(free, 0));
    if (!text.isEmpty() && text.back().isHighSurrogate()) text.chop(1);
    // Said before the text goes in, which may start a long translation.
    emit pastecut(offered, text.size());
    if (text.isEmpty()) return;
    textCursor().insertText(text);
    ensureCursorVisible();
}

}  // namespace quendrel
