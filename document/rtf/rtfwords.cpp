// The RTF reader's control words: what every word does first, then one handler for each kind
// of the keyword table (rtfkeywords.h). Each handler reads the word where its destination gives
// it a meaning and ignores it elsewhere.
#include <algorithm>
#include <cstdint>

#include "document/rtf/rtfreader.h"

namespace quendrel::rtf {
namespace {

// Clamps in long long before narrowing, so a parameter of up to thirteen digits cannot wrap in the
// cast to int.
int clampint(long long v, long long lo, long long hi) {
    return static_cast<int>(std::clamp(v, lo, hi));
}

}  // namespace

// The group-start and \* flags are read and cleared first, so they apply only to the word right
// after the brace or \*; bytes of \'hh still waiting are decoded before this word can change the
// font or the destination.
void Reader::word(const Token& token) {
    const bool first = groupstart_;
    const bool ignorable = ignorable_;
    groupstart_ = ignorable_ = false;
    const Keyword& key = keyword(token.text);
    flushhex();
    if (skipping()) return;
    // With \*, a word that is no known destination sends the group to Dest::Skip; a destination
    // word later in a group opens nothing.
    if (first && (key.kind == Kind::Destination || ignorable)) {
        destination(key.kind == Kind::Destination ? key.dest : Dest::Skip);
        return;
    }
    if (key.everywhere) {
        if (overflow_ == 0 || key.target != Target::Uc) everywhere(key, token);
        return;
    }
    // Any other word ends a waiting high surrogate, even one then skipped as fallback, so a low
    // surrogate after it is dropped.
    highsurrogate_ = 0;
    // Any other word may be the fallback of a \u, and then counts as one of its characters.
    if (skipfallback()) return;
    if (overflow_ > 0 && groupsetting(key)) return;  // it could not be undone at the group's end
    switch (key.kind) {
        case Kind::Symbol:
            symbol(key);
            return;
        case Kind::Toggle:
            // On without a number or with a non-zero one: \b and \b1 set bold, \b0 clears it.
            toggle(key, !token.hasparam || token.param != 0);
            return;
        case Kind::Value:
            value(key, token);
            return;
        case Kind::Flag:
            flag(key);
            return;
        case Kind::Unknown:
        case Kind::Destination:  // not at the start of a group: no destination
            return;
    }
}

// The words that mean the same in every destination.
void Reader::everywhere(const Keyword& key, const Token& token) {
    const long long param = token.param;
    switch (key.target) {
        case Target::Uc:
            st_.uc = clampint(param, 0, 1000);
            return;
        case Target::Unicode:
            unicode(param);
            return;
        case Target::AnsiCodePage:
            // Without a positive number the code page stays as it was.
            if (token.hasparam && param > 0) ansicp_ = clampint(param, 1, 65535);
            return;
        case Target::Mac:
            ansicp_ = 10000;
            return;
        case Target::Pc:
            ansicp_ = 437;
            return;
        case Target::Pca:
            ansicp_ = 850;
            return;
        case Target::DefaultFont:
            // -1 is kept, but the font table's numbers are clamped to 0 and up, so resolve() then
            // falls back to the default name; dirty_ makes the next body text resolve its font
            // again.
            deff_ = clampint(param, -1, INT32_MAX);
            dirty_ = true;
            return;
        default:
            return;
    }
}

// \uN: a UTF-16 code unit (negative numbers count from 65536), followed by `uc` fallback
// characters for readers that do not know \u. A surrogate pair makes one character.
void Reader::unicode(long long param) {
    long long v = param;
    if (v < 0) v += 65536;
    // The fallback count comes from the current group and is set even for numbers out of range, so
    // their fallback is still skipped.
    skip_ = st_.uc;
    if (v < 0 || v > 0xFFFF) return;
    const auto ch = static_cast<char32_t>(v);
    if (ch >= 0xD800 && ch <= 0xDBFF) {
        highsurrogate_ = ch;
        return;
    }
    if (ch >= 0xDC00 && ch <= 0xDFFF) {
        // Example: 0xD83D then 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A low
        // surrogate without a high one is dropped.
        if (highsurrogate_ != 0)
            character(0x10000 + ((highsurrogate_ - 0xD800) << 10) + (ch - 0xDC00));
        highsurrogate_ = 0;
        return;
    }
    highsurrogate_ = 0;
    character(ch);
}

// Whether a word sets something of the group's state.
bool Reader::groupsetting(const Keyword& key) const {
    // Toggles count in every destination; values and flags only in the body, as elsewhere they
    // change the tables or pnbullet_, not st_.
    switch (key.kind) {
        case Kind::Toggle:
            return true;
        case Kind::Value:
        case Kind::Flag:
            return st_.dest == Dest::Body;
        default:
            return false;
    }
}

void Reader::symbol(const Keyword& key) {
    if (st_.dest == Dest::Label &&
        (key.target == Target::Paragraph || key.target == Target::Line)) {
        // A break inside the label: the label ends and the rest of its group is the paragraph.
        st_.dest = Dest::Body;
        closelabel();
    }
    // A break in a label has just set the destination to Body, so it falls through and still ends
    // the paragraph; table and label text take only characters.
    if (st_.dest == Dest::FontTable || st_.dest == Dest::Label) {
        if (key.target == Target::Character) character(key.ch);
        return;
    }
    if (st_.dest != Dest::Body) return;
    switch (key.target) {
        case Target::Character:
            // A \bullet opening the paragraph is held back: body() makes it a label if a tab
            // follows, and it and endparagraph() otherwise write it as text.
            if (key.ch == 0x2022 && !content_ && !labelseen_ && !st_.hidden) {
                leadingbullet_ = true;
                return;
            }
            character(key.ch);
            return;
        case Target::Paragraph:
            endparagraph(false);
            return;
        case Target::Line:
            endparagraph(true);
            return;
        case Target::Cell:
            // Cells of a table are kept apart by a tab.
            emit("\t");
            return;
        case Target::Section:
            // Only a paragraph with text is ended, so \sect after \par adds no empty line.
            if (content_) endparagraph(false);
            return;
        default:
            return;
    }
}

void Reader::toggle(const Keyword& key, bool on) {
    if (st_.dest != Dest::Body) return;
    std::uint8_t bit = 0;
    switch (key.target) {
        case Target::Bold:
            bit = StyleBold;
            break;
        case Target::Italic:
            bit = StyleItalic;
            break;
        case Target::Underline:
            bit = StyleUnderline;
            break;
        case Target::Strike:
            bit = StyleStrikeOut;
            break;
        case Target::Hidden:
            // Hidden is kept apart from the style bits: body() drops hidden text.
            st_.hidden = on;
            return;
        default:
            return;
    }
    st_.style = static_cast<std::uint8_t>(on ? st_.style | bit : st_.style & ~bit);
    dirty_ = true;
}

void Reader::value(const Keyword& key, const Token& token) {
    const long long param = token.param;
    // The tables share keywords with the body, \f being a font choice in one and a font's number
    // in the other, so the destination decides.
    if (st_.dest == Dest::FontTable || st_.dest == Dest::ColourTable) {
        tablevalue(key, param);
        return;
    }
    if (st_.dest != Dest::Body) return;
    switch (key.target) {
        case Target::Font:
            st_.font = clampint(param, 0, INT32_MAX);
            dirty_ = true;
            return;
        case Target::FontSize:
            // A bare \fs or \fs0 gives back 24 half-points; otherwise 2 to 3276, and \fs21 becomes
            // size 10 with halfpoint set in resolve().
            st_.halfpoints = token.hasparam && param > 0 ? clampint(param, 2, 3276) : 24;
            dirty_ = true;
            return;
        case Target::Colour:
            st_.colour = clampint(param, 0, INT32_MAX);
            dirty_ = true;
            return;
        case Target::FirstIndent:
            st_.para.firstindent = clampint(param, -maxindent, maxindent);
            return;
        case Target::LeftIndent:
            st_.para.leftindent = clampint(param, -maxindent, maxindent);
            return;
        case Target::RightIndent:
            st_.para.rightindent = clampint(param, -maxindent, maxindent);
            return;
        case Target::ListNumber:
            // Any \ls above 0 counts; paragraph() reads it only as a bullet.
            st_.list = clampint(param, 0, INT32_MAX);
            return;
        default:
            return;
    }
}

// The numbers of the font table (a font's number and character set) and the colour table.
void Reader::tablevalue(const Keyword& key, long long param) {
    switch (key.target) {
        case Target::Font:
            if (st_.dest != Dest::FontTable) return;
            // A font whose name had no closing semicolon is stored when the next \f begins.
            if (fontpending_) storefont();
            fontnumber_ = clampint(param, 0, INT32_MAX);
            return;
        case Target::Charset:
            // \fcharset and \cpg both set the code page; the later one in the entry wins.
            if (st_.dest == Dest::FontTable) font_.codepage = charsetcodepage(param);
            return;
        case Target::CodePage:
            if (st_.dest == Dest::FontTable) font_.codepage = clampint(param, 0, 65535);
            return;
        case Target::Red:
            // textbyte() packs the three at each ';' as red | green << 8 | blue << 16 and resets
            // them.
            if (st_.dest == Dest::ColourTable) red_ = clampint(param, 0, 255);
            return;
        case Target::Green:
            if (st_.dest == Dest::ColourTable) green_ = clampint(param, 0, 255);
            return;
        case Target::Blue:
            if (st_.dest == Dest::ColourTable) blue_ = clampint(param, 0, 255);
            return;
        default:
            return;
    }
}

void Reader::flag(const Keyword& key) {
    // pnbullet_ is not group state: it outlasts the numbering group and is cleared by \pard or a
    // number-level flag.
    if (st_.dest == Dest::Numbering) {
        if (key.target == Target::BulletLevel) pnbullet_ = true;
        if (key.target == Target::NumberLevel) pnbullet_ = false;
        return;
    }
    if (st_.dest != Dest::Body) return;
    switch (key.target) {
        case Target::Plain:
            // The defaults of State, with font -1 meaning the default font.
            st_.font = -1;
            st_.halfpoints = 24;
            st_.colour = 0;
            st_.style = 0;
            st_.hidden = false;
            dirty_ = true;
            return;
        case Target::Pard:
            // List membership goes with the paragraph attributes; the label flags stay until the
            // paragraph ends.
            st_.para = ParaAttributes{};
            st_.list = 0;
            pnbullet_ = false;
            return;
        case Target::AlignLeft:
            st_.para.alignment = Alignment::Left;
            return;
        case Target::AlignRight:
            st_.para.alignment = Alignment::Right;
            return;
        case Target::AlignCentre:
            st_.para.alignment = Alignment::Centre;
            return;
        case Target::AlignJustify:
            st_.para.alignment = Alignment::Justify;
            return;
        case Target::UnderlineNone:
            st_.style = static_cast<std::uint8_t>(st_.style & ~StyleUnderline);
            dirty_ = true;
            return;
        default:
            return;
    }
}

}  // namespace quendrel::rtf
