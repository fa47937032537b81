#include "platform/qt/qtrichdocument.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>

#include <algorithm>
#include <cmath>

#include "document/memorydocument.h"
#include "document/sourcefile.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/qt/qtdocumentmodel.h"
#include "platform/qt/richedit.h"

namespace quendrel {
namespace {

QString rawtext(const QTextDocument* doc) {
    return doc->toRawText();
}

bool isbreak(QChar c) {
    return c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == u'\n';
}

}  // namespace

QtRichDocument::QtRichDocument(QTextEdit* edit) : QObject(edit), edit_(edit) {
    connect(edit_->document(), &QTextDocument::contentsChange, this,
            [this] { positions_.invalidate(); });
}

QTextCursor QtRichDocument::cursor() const {
    flush();
    return updates_ > 0 ? work_ : edit_->textCursor();
}

void QtRichDocument::flush() const {
    if (pending_.empty()) return;
    positions_.add(*edit_->document(), pending_.plain(), [this] { pending_.putinto(work_); });
}

void QtRichDocument::setcursor(const QTextCursor& c) {
    pending_.forgetformat();
    if (updates_ > 0)
        work_ = c;
    else
        edit_->setTextCursor(c);
}

const PositionMap& QtRichDocument::positions() const {
    flush();
    return positions_.of(*edit_->document());
}

double QtRichDocument::pixelsperpoint() const {
    return edit_->logicalDpiX() / 72.0;
}

QString QtRichDocument::fitted(std::string_view text, int replaced) const {
    QString q = toqstring(text);
    if (auto* rich = qobject_cast<RichEdit*>(edit_)) {
        const int length =
            edit_->document()->characterCount() - 1 + static_cast<int>(pending_.size());
        const int free = std::max(0, rich->maxlength() - (length - replaced));
        if (q.size() > free) {
            overflowed_ = true;
            q.truncate(free);
            if (!q.isEmpty() && q.back().isHighSurrogate()) q.chop(1);
        }
    }
    return q;
}

std::string QtRichDocument::text() const {
    flush();
    return fromqstring(rawtext(edit_->document()));
}

void QtRichDocument::settext(std::string_view text) {
    pending_.forgetformat();
    pending_.discard();
    overflowed_ = false;
    offered_ = static_cast<qsizetype>(toqstring(text).size());
    if (updates_ > 0) {
        work_.select(QTextCursor::Document);
        work_.insertText(fitted(text, edit_->document()->characterCount() - 1), QTextCharFormat());
        work_.movePosition(QTextCursor::Start);
    } else {
        const int length = edit_->document()->characterCount() - 1;
        edit_->setPlainText(fitted(text, length));
        applymargins();
    }
    positions_.invalidate();
}

void QtRichDocument::clear() {
    pending_.forgetformat();
    pending_.discard();
    overflowed_ = false;
    if (updates_ > 0) {
        work_.select(QTextCursor::Document);
        work_.removeSelectedText();
        work_.setBlockCharFormat(QTextCharFormat());
        work_.setCharFormat(QTextCharFormat());
    } else {
        edit_->clear();
        applymargins();
    }
    // An empty document holds no foreign characters: the map stays the identity.
    positions_.empty(*edit_->document());
}

int QtRichDocument::length() const {
    flush();
    const int qtlength = edit_->document()->characterCount() - 1;
    return positions().corelength(qtlength);
}

int QtRichDocument::linecount() const {
    flush();
    const QString raw = rawtext(edit_->document());
    if (raw.isEmpty()) return 0;
    return 1 + static_cast<int>(std::count_if(raw.begin(), raw.end(), isbreak));
}

std::string QtRichDocument::line(int n) const {
    flush();
    if (n < 0) return {};
    const QString raw = rawtext(edit_->document());
    if (raw.isEmpty()) return {};
    qsizetype start = 0;
    for (int k = 0; k < n; ++k) {
        auto it = std::find_if(raw.begin() + start, raw.end(), isbreak);
        if (it == raw.end()) return {};
        start = (it - raw.begin()) + 1;
    }
    auto end = std::find_if(raw.begin() + start, raw.end(), isbreak);
    return fromqstring(raw.mid(start, (end - raw.begin()) - start));
}

void QtRichDocument::setline(int n, std::string_view text) {
    flush();
    if (n < 0) return;
    if (n >= linecount()) {
        appendline(text);
        return;
    }
    const QString raw = rawtext(edit_->document());
    qsizetype start = 0;
    for (int k = 0; k < n; ++k)
        start = (std::find_if(raw.begin() + start, raw.end(), isbreak) - raw.begin()) + 1;
    const qsizetype end = std::find_if(raw.begin() + start, raw.end(), isbreak) - raw.begin();
    QTextCursor c(edit_->document());
    c.setPosition(static_cast<int>(start));
    c.setPosition(static_cast<int>(end), QTextCursor::KeepAnchor);
    c.insertText(fitted(text, static_cast<int>(end - start)), cursor().charFormat());
    positions_.invalidate();
}

void QtRichDocument::appendline(std::string_view text) {
    flush();
    QTextDocument* doc = edit_->document();
    const QTextCharFormat format = cursor().charFormat();
    QTextCursor c(doc);
    c.movePosition(QTextCursor::End);
    const bool empty = doc->characterCount() <= 1;
    std::string piece;
    if (!empty || text.empty()) piece += '\n';
    piece += text;
    // The caret stays where it was, as when a line is added to a rich-edit control: a caret at
    // the end would otherwise move along, and the view follow it to the last line of a listing.
    QTextCursor caret = cursor();
    const int anchor = caret.anchor();
    const int position = caret.position();
    c.insertText(fitted(piece, 0), format);
    if (caret.anchor() != anchor || caret.position() != position) {
        caret.setPosition(anchor);
        caret.setPosition(position, QTextCursor::KeepAnchor);
        setcursor(caret);
    }
    positions_.invalidate();
}

void QtRichDocument::beginupdate() {
    if (updates_++ > 0) return;
    pending_.forgetformat();
    QTextDocument* doc = edit_->document();
    work_ = edit_->textCursor();
    // The engine's inserts are not undoable, as in the rich-edit control the design comes from;
    // keeping them would also cost memory for every piece of a long run.
    undowasenabled_ = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    work_.beginEditBlock();
    edit_->viewport()->setUpdatesEnabled(false);
}

void QtRichDocument::endupdate() {
    if (updates_ == 0 || --updates_ > 0) return;
    flush();
    work_.endEditBlock();
    edit_->document()->setUndoRedoEnabled(undowasenabled_);
    edit_->viewport()->setUpdatesEnabled(true);
    // The view stays where it was while the text changed: a run writes at the end, and the caret
    // it leaves there must not scroll the output away from its first line.
    QScrollBar* vertical = edit_->verticalScrollBar();
    QScrollBar* horizontal = edit_->horizontalScrollBar();
    const int top = vertical->value();
    const int left = horizontal->value();
    edit_->setTextCursor(work_);
    vertical->setValue(top);
    horizontal->setValue(left);
    work_ = QTextCursor();
    edit_->viewport()->update();
}

int QtRichDocument::selstart() const {
    return positions().tocore(cursor().selectionStart());
}

int QtRichDocument::sellength() const {
    const QTextCursor c = cursor();
    const PositionMap& map = positions();
    return map.tocore(c.selectionEnd()) - map.tocore(c.selectionStart());
}

void QtRichDocument::setselection(int start, int length) {
    const PositionMap& map = positions();
    const int qtlength = edit_->document()->characterCount() - 1;
    const int first = std::clamp(map.toqt(std::max(start, 0)), 0, qtlength);
    const int last =
        std::clamp(map.toqt(std::max(start, 0) + std::max(length, 0)), first, qtlength);
    QTextCursor c = cursor();
    c.setPosition(first);
    c.setPosition(last, QTextCursor::KeepAnchor);
    setcursor(c);
}

std::string QtRichDocument::seltext() const {
    return fromqstring(cursor().selectedText());
}

void QtRichDocument::insert(std::string_view text) {
    const bool plain = text.find(foreignmark) == std::string_view::npos;
    if (updates_ > 0 && !work_.hasSelection()) {
        // A run's pieces: gathered while they share one format and go in together, in one
        // format object that keeps its hash, when anything else is asked of the document.
        if (!pending_.hasformat()) {
            flush();
            QTextCharFormat format = work_.charFormat();
            format.clearProperty(QTextFormat::ObjectType);
            pending_.setformat(std::move(format));
        }
        pending_.add(fitted(text, 0), plain);
        return;
    }
    flush();
    // Plain CP1252 text put into a document without foreign characters keeps the position map
    // the identity: no rescan for each piece.
    positions_.add(*edit_->document(), plain, [&] {
        QTextCursor c = cursor();
        c.insertText(fitted(text, c.selectionEnd() - c.selectionStart()));
        setcursor(c);
    });
}

CharAttributes QtRichDocument::selattributes() const {
    const QTextCursor c = cursor();
    if (updates_ > 0 && pending_.hasformat() && !c.hasSelection())
        return attributesof(pending_.format());
    if (c.hasSelection()) {
        QTextCursor first(edit_->document());
        first.setPosition(c.selectionStart() + 1);
        return attributesof(first.charFormat());
    }
    return attributesof(c.charFormat());
}

int QtRichDocument::qtposition(int position) const {
    const int qtlength = edit_->document()->characterCount() - 1;
    return std::clamp(positions().toqt(std::max(position, 0)), 0, qtlength);
}

CharAttributes QtRichDocument::caretattributesat(int position) const {
    // A cursor of its own, which takes the format a caret at the position would: that of the
    // character before it, or at the start of a paragraph of the character after it.
    QTextCursor probe(edit_->document());
    probe.setPosition(qtposition(position));
    return attributesof(probe.charFormat());
}

CharAttributes QtRichDocument::attributesof(const QTextCharFormat& format) const {
    // What the format leaves unset comes from the document's font and the control's text colour.
    const QFont base = edit_->document()->defaultFont();
    const QColor text = edit_->palette().color(QPalette::Text);
    if (hasread_ && format == readformat_ && base == readbase_ && text == readtext_)
        return readattributes_;
    CharAttributes a;
    const QFont font = format.font().resolve(base);
    a.name = fromqstring(font.family());
    const double points =
        font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() / pixelsperpoint();
    const long halves = std::lround(points * 2);
    a.size = static_cast<int>(halves / 2);
    a.halfpoint = halves % 2 != 0;
    a.style = stylebits(font);
    const QBrush brush = format.foreground();
    a.colour = fromqcolor(brush.style() != Qt::NoBrush ? brush.color() : text);
    readformat_ = format;
    readbase_ = base;
    readtext_ = text;
    readattributes_ = a;
    hasread_ = true;
    return a;
}

void QtRichDocument::mergeformat(const QTextCharFormat& format) {
    flush();
    if (updates_ > 0 && !work_.hasSelection()) {
        // The insertion attributes of a run: kept here, and given to the pieces as they go in.
        QTextCharFormat f = pending_.hasformat() ? pending_.format() : work_.charFormat();
        f.clearProperty(QTextFormat::ObjectType);
        f.merge(format);
        pending_.setformat(std::move(f));
        return;
    }
    pending_.forgetformat();
    if (updates_ > 0) {
        work_.mergeCharFormat(format);
        return;
    }
    QTextCursor c = cursor();
    c.mergeCharFormat(format);
    setcursor(c);
}

void QtRichDocument::setselattributes(const CharAttributes& a) {
    // A run switches between a handful of attribute sets word by word: build each format once.
    for (const auto& [attributes, format] : formats_)
        if (attributes == a) {
            mergeformat(format);
            return;
        }
    if (formats_.size() >= 8) formats_.erase(formats_.begin());
    formats_.emplace_back(a, charformat(a));
    mergeformat(formats_.back().second);
}

void QtRichDocument::setselcolour(Colour colour) {
    QTextCharFormat f;
    f.setForeground(toqcolor(colour));
    mergeformat(f);
}

void QtRichDocument::setselstyle(std::uint8_t style) {
    QTextCharFormat f;
    setstyle(f, style);
    mergeformat(f);
}

void QtRichDocument::setselsize(int size) {
    QTextCharFormat f;
    f.setFontPointSize(size > 0 ? size : 1);
    mergeformat(f);
}

void QtRichDocument::setselname(std::string_view name) {
    QTextCharFormat f;
    f.setFontFamilies(QStringList{toqstring(name)});
    mergeformat(f);
}

CharAttributes QtRichDocument::defaultattributes() const {
    CharAttributes a;
    const QFont font = edit_->font();
    a.name = fromqstring(font.family());
    a.size = font.pointSize() > 0
                 ? font.pointSize()
                 : static_cast<int>(std::lround(font.pixelSize() / pixelsperpoint()));
    a.style = stylebits(font);
    a.colour = fromqcolor(edit_->palette().color(QPalette::Text));
    return a;
}

void QtRichDocument::setdefaultattributes(const CharAttributes& a) {
    edit_->setFont(fontof(a));
    QPalette palette = edit_->palette();
    palette.setColor(QPalette::Text, toqcolor(a.colour));
    edit_->setPalette(palette);
    // A window in plain-text mode shows its whole text in its font, as a plain-text control has
    // no formatting of its own: text that came with formats of its own (typed after the caret's
    // size was set, pasted, loaded) takes the font too.
    if (!edit_->acceptRichText()) {
        flush();
        const QTextCharFormat f = charformat(a);
        {
            // A new font is no new text: nothing to translate again.
            const QSignalBlocker quiet(edit_);
            QTextCursor whole(edit_->document());
            whole.select(QTextCursor::Document);
            whole.setCharFormat(f);
        }
        edit_->setCurrentCharFormat(f);
    }
}

ParaAttributes QtRichDocument::paraattributes() const {
    // While a run gathers pieces they go in at its caret, and a line break among them starts a
    // paragraph like the caret's: the caret's paragraph answers without putting them in first.
    const QTextCursor c = updates_ > 0 && !work_.hasSelection() ? work_ : cursor();
    const QTextBlock block = edit_->document()->findBlock(c.selectionStart());
    return quendrel::paraattributes(block.blockFormat(), block.textList() != nullptr,
                                    pixelsperpoint() / 20);
}

ParaAttributes QtRichDocument::paraattributesat(int position) const {
    const QTextBlock block = edit_->document()->findBlock(qtposition(position));
    return quendrel::paraattributes(block.blockFormat(), block.textList() != nullptr,
                                    pixelsperpoint() / 20);
}

void QtRichDocument::setparaattributes(const ParaAttributes& p) {
    QTextCursor c = cursor();
    QTextBlockFormat f = blockformat(p, pixelsperpoint() / 20);
    if (p.numbering != Numbering::Bullet) {
        QTextDocument* doc = edit_->document();
        QTextBlock block = doc->findBlock(c.selectionStart());
        const QTextBlock last = doc->findBlock(c.selectionEnd());
        for (; block.isValid(); block = block.next()) {
            if (QTextList* list = block.textList()) list->remove(block);
            if (block == last) break;
        }
    }
    // A paragraph taken out of a list keeps the list's indent as a level of its own, which the
    // attributes do not show; the left indent alone places a paragraph.
    f.setIndent(0);
    c.mergeBlockFormat(f);
    if (p.numbering == Numbering::Bullet && c.currentList() == nullptr)
        c.createList(QTextListFormat::ListDisc);
    setcursor(c);
}

bool QtRichDocument::canundo() const {
    return edit_->document()->isUndoAvailable();
}
void QtRichDocument::undo() {
    flush();
    pending_.forgetformat();
    edit_->undo();
}
void QtRichDocument::cut() {
    flush();
    pending_.forgetformat();
    edit_->cut();
}
void QtRichDocument::copy() {
    flush();
    edit_->copy();
}
void QtRichDocument::paste() {
    flush();
    pending_.forgetformat();
    edit_->paste();
}

int QtRichDocument::positionfrompoint(int x, int y) const {
    // The character whose cell holds the point (the nearest one on the nearest line), not the
    // nearest gap between characters: over the right half of a word's last letter the answer is
    // that letter, not the blank after it. Past a line's end it is the line break.
    const QPoint p = edit_->viewport()->mapFrom(edit_, QPoint(x, y));
    const QPointF at(p.x() + edit_->horizontalScrollBar()->value(),
                     p.y() + edit_->verticalScrollBar()->value());
    const QTextDocument* doc = edit_->document();
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    int position = layout->hitTest(at, Qt::FuzzyHit);
    if (position < 0) return -1;
    const QTextBlock block = doc->findBlock(position);
    const QTextLayout* lines = block.isValid() ? block.layout() : nullptr;
    if (lines != nullptr && lines->lineCount() > 0) {
        const QPointF inblock = at - layout->blockBoundingRect(block).topLeft();
        QTextLine line = lines->lineAt(lines->lineCount() - 1);
        for (int i = 0; i < lines->lineCount(); ++i) {
            if (inblock.y() < lines->lineAt(i).rect().bottom()) {
                line = lines->lineAt(i);
                break;
            }
        }
        position = block.position() + line.xToCursor(inblock.x(), QTextLine::CursorOnCharacter);
    }
    return positions().tocore(position);
}

void QtRichDocument::setformattingrect(const Rect& rect) {
    rect_ = rect;
    hasrect_ = true;
    applymargins();
}

void QtRichDocument::applymargins() {
    if (!hasrect_) return;
    const QWidget* view = edit_->viewport();
    QTextDocument* doc = edit_->document();
    QTextFrame* root = doc->rootFrame();
    QTextFrameFormat f = root->frameFormat();
    const qreal left = rect_.left, top = rect_.top;
    const qreal right = std::max(0, view->width() - rect_.right);
    const qreal bottom = std::max(0, view->height() - rect_.bottom);
    if (f.leftMargin() == left && f.topMargin() == top && f.rightMargin() == right &&
        f.bottomMargin() == bottom)
        return;
    f.setLeftMargin(left);
    f.setTopMargin(top);
    f.setRightMargin(right);
    f.setBottomMargin(bottom);
    // The margins belong to the control, not to the text: they must not become a step to undo.
    // They change when the document starts anew, with nothing to undo yet.
    const bool history = doc->isUndoAvailable() || doc->isRedoAvailable();
    const bool undo = doc->isUndoRedoEnabled();
    if (!history) doc->setUndoRedoEnabled(false);
    // Nor a change of the text: the window translates on every change it hears of.
    const QSignalBlocker quiet(edit_);
    root->setFrameFormat(f);
    if (!history) doc->setUndoRedoEnabled(undo);
}

bool QtRichDocument::loadfromfile(const std::string& path, FileFormat format) {
    const SourceBytes file = readsourcefile(path, format);
    return file.failure == SourceFailure::None && loadbytes(file.bytes, format);
}

bool QtRichDocument::loadbytes(std::string_view bytes, FileFormat format) {
    if (format == FileFormat::PlainText) {
        settext(decodetextfile(bytes));
        return true;
    }
    MemoryDocument model;
    model.setdefaultattributes(defaultattributes());
    if (!model.loadbytes(bytes, format)) return false;
    const int offered = model.length();
    const bool cut = [&] {
        auto* rich = qobject_cast<RichEdit*>(edit_);
        if (rich == nullptr || offered <= rich->maxlength()) return false;
        model.setselection(rich->maxlength(), offered);
        model.insert("");
        return true;
    }();
    pending_.discard();
    pending_.forgetformat();
    // The new text carries the control's caret to its end; it goes back to the start before the
    // document has a page size again (see modeltoqt), else the whole document would be laid out
    // to show the caret at the end once.
    QTextDocument* doc = edit_->document();
    const QSizeF page = doc->pageSize();
    doc->setPageSize(QSizeF(0, 0));
    modeltoqt(model, *doc, pixelsperpoint() / 20);
    overflowed_ = cut;
    offered_ = offered;
    positions_.invalidate();
    setselection(0, 0);
    doc->setPageSize(page);
    if (auto* rich = qobject_cast<RichEdit*>(edit_)) rich->keepunpaged();
    return true;
}

bool QtRichDocument::savetofile(const std::string& path, FileFormat format) const {
    flush();
    if (format == FileFormat::PlainText) return savetext(path, TextEncoding::Utf8).has_value();
    MemoryDocument model;
    qttomodel(*edit_->document(), model, pixelsperpoint() / 20, defaultattributes());
    return model.savetofile(path, format);
}

std::optional<std::size_t> QtRichDocument::savetext(const std::string& path,
                                                    TextEncoding encoding) const {
    flush();
    EncodedText file = encodetextfile(text(), encoding);
    if (!replacewholefile(path, file.bytes)) return std::nullopt;
    return file.replaced;
}

}  // namespace quendrel
