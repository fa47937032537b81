/*
 * Converts between the core's MemoryDocument and a QTextDocument, and between single attributes
 * and Qt formats. modeltoqt walks the model's runs, cutting their text at each "\n" into blocks
 * whose format comes from the matching paragraph, and reuses character formats through
 * FormatCache. qttomodel walks blocks and their fragments the other way, setting each paragraph's
 * and fragment's attributes before inserting its text. Indents are twips in the model and pixels
 * in Qt, converted by pixelspertwip.
 */
#include "platform/qt/qtdocumentmodel.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <cmath>
#include <deque>
#include <string_view>
#include <utility>

#include "platform/qt/qtext.h"

namespace quendrel {
namespace {

CharAttributes attributes(const QTextCharFormat& format, const QFont& base,
                          const CharAttributes& defaults) {
    // Starts from the defaults, so whatever the format cannot supply keeps its default value; the
    // font is first resolved against the document's default font.
    CharAttributes a = defaults;
    const QFont font = format.font().resolve(base);
    a.name = fromqstring(font.family());
    // A font sized in pixels has no point size and keeps the default size.
    if (font.pointSizeF() > 0) {
        // Rounded to half points: 10.3 points give 21 halves, so size 10 with halfpoint set; 10.2
        // points give 20 halves, so size 10 without it.
        const long halves = std::lround(font.pointSizeF() * 2);
        a.size = static_cast<int>(halves / 2);
        a.halfpoint = halves % 2 != 0;
    }
    a.style = stylebits(font);
    // Without a foreground brush the colour stays the default one.
    if (format.foreground().style() != Qt::NoBrush)
        a.colour = fromqcolor(format.foreground().color());
    a.role = TextRole::Normal;
    return a;
}

}  // namespace

QTextCharFormat charformat(const CharAttributes& a) {
    QTextCharFormat f;
    f.setFontFamilies(QStringList{toqstring(a.name)});
    // A size of 0 or less becomes 1 point; size 10 with halfpoint gives 10.5.
    f.setFontPointSize(a.size > 0 ? a.size + (a.halfpoint ? 0.5 : 0.0) : 1);
    setstyle(f, a.style);
    f.setForeground(toqcolor(a.colour));
    return f;
}

void setstyle(QTextCharFormat& format, std::uint8_t style) {
    format.setFontWeight((style & StyleBold) != 0 ? QFont::Bold : QFont::Normal);
    format.setFontItalic((style & StyleItalic) != 0);
    format.setFontUnderline((style & StyleUnderline) != 0);
    format.setFontStrikeOut((style & StyleStrikeOut) != 0);
}

std::uint8_t stylebits(const QFont& font) {
    return static_cast<std::uint8_t>(
        (font.bold() ? StyleBold : 0) | (font.italic() ? StyleItalic : 0) |
        (font.underline() ? StyleUnderline : 0) | (font.strikeOut() ? StyleStrikeOut : 0));
}

QFont fontof(const CharAttributes& a) {
    QFont font(toqstring(a.name));
    font.setPointSize(a.size > 0 ? a.size : 1);
    font.setBold((a.style & StyleBold) != 0);
    font.setItalic((a.style & StyleItalic) != 0);
    font.setUnderline((a.style & StyleUnderline) != 0);
    font.setStrikeOut((a.style & StyleStrikeOut) != 0);
    return font;
}

QTextBlockFormat blockformat(const ParaAttributes& p, double pixelspertwip) {
    QTextBlockFormat f;
    // Left means left whatever the text's direction, as in RTF.
    f.setAlignment(p.alignment == Alignment::Right     ? Qt::AlignRight
                   : p.alignment == Alignment::Centre  ? Qt::AlignHCenter
                   : p.alignment == Alignment::Justify ? Qt::AlignJustify
                                                       : Qt::AlignLeft | Qt::AlignAbsolute);
    // Twips to pixels: with a pixelspertwip of 1/15, an indent of 720 twips becomes 48 pixels.
    f.setTextIndent(p.firstindent * pixelspertwip);
    f.setLeftMargin(p.leftindent * pixelspertwip);
    f.setRightMargin(p.rightindent * pixelspertwip);
    return f;
}

ParaAttributes paraattributes(const QTextBlockFormat& f, bool bullet, double pixelspertwip) {
    ParaAttributes p;
    // Only the horizontal bits count; left, with or without AlignAbsolute, and no bit at all both
    // read as Left.
    const Qt::Alignment h = f.alignment() & Qt::AlignHorizontal_Mask;
    p.alignment = (h & Qt::AlignRight)     ? Alignment::Right
                  : (h & Qt::AlignHCenter) ? Alignment::Centre
                  : (h & Qt::AlignJustify) ? Alignment::Justify
                                           : Alignment::Left;
    // Any list counts as a bullet, whatever its style.
    p.numbering = bullet ? Numbering::Bullet : Numbering::None;
    // Pixels back to twips, rounded: 48 pixels at 1/15 give 720 again.
    p.firstindent = static_cast<int>(std::lround(f.textIndent() / pixelspertwip));
    p.leftindent = static_cast<int>(std::lround(f.leftMargin() / pixelspertwip));
    p.rightindent = static_cast<int>(std::lround(f.rightMargin() / pixelspertwip));
    return p;
}

namespace {

// The character formats of a model's runs, each made once: a document switches among a few dozen
// sets of attributes, and a format object that is used again keeps its hash.
class FormatCache {
  public:
    // Checks the format returned last before searching, since consecutive runs often share
    // attributes.
    const QTextCharFormat& of(const CharAttributes& a) {
        if (last_ != nullptr && last_->first == a) return last_->second;
        auto it = std::find_if(formats_.begin(), formats_.end(),
                               [&](const auto& entry) { return entry.first == a; });
        if (it == formats_.end()) {
            // Clearing keeps the linear search short; last_ is set again below before it is read.
            if (formats_.size() >= 256) formats_.clear();  // a document of very many formats
            formats_.emplace_back(a, charformat(a));
            it = formats_.end() - 1;
        }
        last_ = &*it;
        return last_->second;
    }

  private:
    // A deque, so adding an entry leaves the addresses of the others, and so last_, valid.
    std::deque<std::pair<CharAttributes, QTextCharFormat>> formats_;
    const std::pair<CharAttributes, QTextCharFormat>* last_ = nullptr;
};

}  // namespace

void modeltoqt(const MemoryDocument& model, QTextDocument& document, double pixelspertwip) {
    // A document of page size 0 by 0 leaves its layout alone while it changes; giving the size
    // back lays the new text out from its start in steps between events, so the window shows
    // the first page at once instead of laying the whole document out first. Loading is no step
    // to undo, and keeping every insertion for one would double the memory of a large document.
    const QSizeF page = document.pageSize();
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    document.setPageSize(QSizeF(0, 0));
    {
        QTextCursor cursor(&document);
        cursor.beginEditBlock();
        // The text is copied out once, so the views taken from it stay valid through the whole
        // loop.
        const std::string whole = model.text();
        const std::string_view text = whole;
        const auto& runs = model.runs();
        const auto& paragraphs = model.paragraphs();
        FormatCache formats;
        std::size_t paragraph = 0;
        QTextList* list = nullptr;
        const ParaAttributes* lastpara = nullptr;
        QTextBlockFormat lastblock;
        // Consecutive paragraphs with equal attributes share one block format, made once.
        auto blockof = [&](const ParaAttributes& p) -> const QTextBlockFormat& {
            if (lastpara == nullptr || !(*lastpara == p)) {
                lastblock = blockformat(p, pixelspertwip);
                lastpara = &p;
            }
            return lastblock;
        };
        // The paragraph the cursor is in joins the open list when it has a bullet.
        auto listparagraph = [&](const ParaAttributes& p) {
            // A paragraph without a bullet ends the open list, so bullet, bullet, plain, bullet
            // gives two separate lists.
            if (p.numbering != Numbering::Bullet) {
                list = nullptr;
            } else if (list == nullptr) {
                // createList turns the cursor's current block into the new list's first item.
                list = cursor.createList(QTextListFormat::ListDisc);
            } else {
                list->add(cursor.block());
            }
        };
        // A paragraph number past the end of the list takes the last paragraph's attributes.
        auto para = [&](std::size_t n) -> const ParaAttributes& {
            return paragraphs[std::min(n, paragraphs.size() - 1)];
        };
        cursor.setBlockFormat(blockof(para(0)));
        listparagraph(para(0));
        for (const MemoryDocument::Run& run : runs) {
            const QTextCharFormat& format = formats.of(run.attributes);
            auto from = static_cast<std::size_t>(run.start);
            const auto end = static_cast<std::size_t>(run.end);
            while (from < end) {
                // Only within the run: a paragraph of many runs is read once, not once a run.
                const std::size_t lf = text.substr(from, end - from).find('\n');
                const std::size_t stop = lf == std::string_view::npos ? end : from + lf;
                // A "\n" at the run's current start, as in an empty paragraph, inserts no text.
                if (stop > from)
                    cursor.insertText(toqstring(text.substr(from, stop - from)), format);
                if (stop == end) break;
                ++paragraph;
                // The new block also takes the run's format as its character format.
                cursor.insertBlock(blockof(para(paragraph)), format);
                listparagraph(para(paragraph));
                from = stop + 1;
            }
        }
        cursor.endEditBlock();
    }
    document.setPageSize(page);
    document.setUndoRedoEnabled(undo);
}

void qttomodel(const QTextDocument& document, MemoryDocument& model, double pixelspertwip,
               const CharAttributes& defaults) {
    model.clear();
    model.setdefaultattributes(defaults);
    const QFont base = document.defaultFont();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // The paragraph's attributes are set before any of its text goes in.
        model.setparaattributes(
            paraattributes(block.blockFormat(), block.textList() != nullptr, pixelspertwip));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            model.setselattributes(attributes(fragment.charFormat(), base, defaults));
            model.insert(fromqstring(fragment.text()));
        }
        // A "\n" goes only between blocks, never after the last one, so three blocks give two; it
        // carries the attributes of the block's own character format.
        if (block.next().isValid()) {
            model.setselattributes(attributes(block.charFormat(), base, defaults));
            model.insert("\n");
        }
    }
    // Leaves an empty selection at the document's start.
    model.setselection(0, 0);
}

}  // namespace quendrel
