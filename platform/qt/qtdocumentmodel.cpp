#include "platform/qt/qtdocumentmodel.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <cmath>

#include "platform/qt/qtext.h"

namespace quendrel {
namespace {

CharAttributes attributes(const QTextCharFormat& format, const QFont& base,
                          const CharAttributes& defaults) {
    CharAttributes a = defaults;
    const QFont font = format.font().resolve(base);
    a.name = fromqstring(font.family());
    if (font.pointSizeF() > 0) {
        const long halves = std::lround(font.pointSizeF() * 2);
        a.size = static_cast<int>(halves / 2);
        a.halfpoint = halves % 2 != 0;
    }
    a.style = stylebits(font);
    if (format.foreground().style() != Qt::NoBrush)
        a.colour = fromqcolor(format.foreground().color());
    a.role = TextRole::Normal;
    return a;
}

}  // namespace

QTextCharFormat charformat(const CharAttributes& a) {
    QTextCharFormat f;
    f.setFontFamilies(QStringList{toqstring(a.name)});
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
    f.setTextIndent(p.firstindent * pixelspertwip);
    f.setLeftMargin(p.leftindent * pixelspertwip);
    f.setRightMargin(p.rightindent * pixelspertwip);
    return f;
}

ParaAttributes paraattributes(const QTextBlockFormat& f, bool bullet, double pixelspertwip) {
    ParaAttributes p;
    const Qt::Alignment h = f.alignment() & Qt::AlignHorizontal_Mask;
    p.alignment = (h & Qt::AlignRight)     ? Alignment::Right
                  : (h & Qt::AlignHCenter) ? Alignment::Centre
                  : (h & Qt::AlignJustify) ? Alignment::Justify
                                           : Alignment::Left;
    p.numbering = bullet ? Numbering::Bullet : Numbering::None;
    p.firstindent = static_cast<int>(std::lround(f.textIndent() / pixelspertwip));
    p.leftindent = static_cast<int>(std::lround(f.leftMargin() / pixelspertwip));
    p.rightindent = static_cast<int>(std::lround(f.rightMargin() / pixelspertwip));
    return p;
}

void modeltoqt(const MemoryDocument& model, QTextDocument& document, double pixelspertwip) {
    document.clear();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    const std::string text = model.text();
    const auto& runs = model.runs();
    const auto& paragraphs = model.paragraphs();
    std::size_t paragraph = 0;
    QTextList* list = nullptr;
    // The paragraph the cursor is in gets its format and, with a bullet, joins the open list.
    auto startparagraph = [&] {
        const ParaAttributes& p = paragraphs[std::min(paragraph, paragraphs.size() - 1)];
        cursor.setBlockFormat(blockformat(p, pixelspertwip));
        if (p.numbering != Numbering::Bullet) {
            list = nullptr;
        } else if (list == nullptr) {
            list = cursor.createList(QTextListFormat::ListDisc);
        } else {
            list->add(cursor.block());
        }
    };
    startparagraph();
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const auto start = static_cast<std::size_t>(runs[i].start);
        const auto end = static_cast<std::size_t>(runs[i].end);
        const QTextCharFormat format = charformat(runs[i].attributes);
        std::size_t from = start;
        while (from < end) {
            std::size_t lf = text.find('\n', from);
            if (lf == std::string::npos || lf > end) lf = end;
            if (lf > from)
                cursor.insertText(toqstring(std::string_view(text).substr(from, lf - from)),
                                  format);
            if (lf == end) break;
            cursor.insertBlock(QTextBlockFormat(), format);
            ++paragraph;
            startparagraph();
            from = lf + 1;
        }
    }
    cursor.endEditBlock();
}

void qttomodel(const QTextDocument& document, MemoryDocument& model, double pixelspertwip,
               const CharAttributes& defaults) {
    model.clear();
    model.setdefaultattributes(defaults);
    const QFont base = document.defaultFont();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        model.setparaattributes(
            paraattributes(block.blockFormat(), block.textList() != nullptr, pixelspertwip));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            model.setselattributes(attributes(fragment.charFormat(), base, defaults));
            model.insert(fromqstring(fragment.text()));
        }
        if (block.next().isValid()) {
            model.setselattributes(attributes(block.charFormat(), base, defaults));
            model.insert("\n");
        }
    }
    model.setselection(0, 0);
}

}  // namespace quendrel
