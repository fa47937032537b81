// Reading RTF: the tokens in order, the groups they open and close, and the bytes that are no
// control word.
#include "document/rtf/rtfreader.h"

#include "document/rtf/rtf.h"

namespace quendrel {
namespace rtf {

Reader::Reader(std::string_view input, MemoryDocument& document)
    : tokens_(input), doc_(document), defaultname_(document.defaultattributes().name) {}

void Reader::run() {
    doc_.clear();
    pendingattributes_ = resolve();
    for (Token t = tokens_.next(); t.type != Token::Type::End; t = tokens_.next()) {
        switch (t.type) {
            case Token::Type::Open:
                opengroup();
                break;
            case Token::Type::Close:
                if (!closegroup()) return finish();
                break;
            case Token::Type::Word:
                word(t);
                break;
            case Token::Type::Binary:
                groupstart_ = ignorable_ = false;
                flushhex();
                break;
            case Token::Type::Symbol:
                controlsymbol(t.symbol);
                break;
            case Token::Type::Hex:
                hex(t.hex);
                break;
            case Token::Type::Text:
                text(t);
                break;
            case Token::Type::End:
                break;
        }
    }
    finish();
}

void Reader::finish() {
    flushhex();
    const ParaAttributes last = paragraph();
    flush();
    doc_.setparaattributes(last);
    // A final paragraph mark ends the last paragraph; it does not open an empty one.
    const std::string_view text = doc_.textview();
    if (!text.empty() && text.back() == '\n') {
        doc_.setselection(static_cast<int>(text.size()) - 1, 1);
        doc_.insert("");
    }
    doc_.setselection(0, 0);
}

void Reader::opengroup() {
    flushhex();
    skip_ = 0;
    groupstart_ = true;
    ignorable_ = false;
    if (overflow_ > 0 || static_cast<int>(stack_.size()) >= rtfmaxdepth) {
        ++overflow_;
        return;
    }
    stack_.push_back(st_);
}

bool Reader::closegroup() {
    flushhex();
    skip_ = 0;
    if (overflow_ > 0) {
        if (skipfrom_ == overflow_) skipfrom_ = 0;
        --overflow_;
        return true;
    }
    if (stack_.size() <= 1) return false;  // the outermost group: its state stays for the end
    const Dest closing = st_.dest;
    if (closing == Dest::FontTable && fontpending_) storefont();
    st_ = stack_.back();
    stack_.pop_back();
    dirty_ = true;
    if (st_.dest == Dest::Label && !labelopen_) st_.dest = Dest::Body;  // the label ended inside
    if (closing == Dest::Label && st_.dest != Dest::Label && labelopen_) closelabel();
    if (closing == Dest::FontTable && st_.dest != Dest::FontTable) fontnumber_ = 0;
    return true;
}

void Reader::destination(Dest dest) {
    if (overflow_ > 0) {
        // No state to come back to at the group's end: the whole group is skipped.
        skipfrom_ = overflow_;
        return;
    }
    if (dest == Dest::Label) {
        label_.clear();
        labelopen_ = true;
    }
    if (dest == Dest::FontTable) font_ = Font{};
    st_.dest = dest;
}

// A backslash and one character that is no letter: an escaped brace or backslash, a space or
// hyphen of its own kind, a paragraph break, or \* before a destination to skip if unknown.
void Reader::controlsymbol(char c) {
    if (c == '*') {
        ignorable_ = true;
        return;
    }
    groupstart_ = ignorable_ = false;
    flushhex();
    if (skipping() || skipfallback()) return;
    switch (c) {
        case '\\':
        case '{':
        case '}':
            if (st_.dest == Dest::FontTable || st_.dest == Dest::Body || st_.dest == Dest::Label)
                emit(std::string_view(&c, 1));
            return;
        case '~':
            character(0xA0);
            return;
        case '_':
            character(U'-');
            return;
        case '\r':
        case '\n':
            if (st_.dest == Dest::Body) endparagraph(false);
            return;
        default:
            return;  // \- (optional hyphen), \| \: and unknown symbols show nothing
    }
}

// \'hh: a byte of the current code page (or of the font being defined).
void Reader::hex(int value) {
    groupstart_ = ignorable_ = false;
    if (value < 0 || skipfrom_ > 0 || skipfallback()) return;
    if (st_.dest == Dest::FontTable && value == ';') {
        flushhex();
        const char semicolon = ';';
        emit(std::string_view(&semicolon, 1));
        return;
    }
    if (value < 0x80 && st_.dest != Dest::FontTable) {
        flushhex();
        character(static_cast<char32_t>(value));
        return;
    }
    hexbyte(static_cast<unsigned char>(value));
}

// Bytes between control words: plain text goes in a stretch at a time, anything else byte by
// byte.
void Reader::text(const Token& token) {
    groupstart_ = false;
    if (skipping()) return;
    const std::string_view bytes = token.text;
    if (token.plain && st_.dest == Dest::Body && skip_ == 0 && !st_.hidden) {
        flushhex();
        emit(bytes);
        return;
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        textbyte(static_cast<unsigned char>(bytes[i]));
        if (token.plain && st_.dest == Dest::Body && skip_ == 0 && !st_.hidden) {
            // The fallback of a \u is behind: the rest of the stretch goes in at once.
            flushhex();
            emit(bytes.substr(i + 1));
            return;
        }
    }
}

}  // namespace rtf

bool isrtf(std::string_view bytes) {
    const auto start = bytes.find_first_not_of(" \t\r\n");
    return start != std::string_view::npos && bytes.substr(start, 5) == "{\\rtf";
}

bool readrtf(std::string_view bytes, MemoryDocument& document) {
    if (!isrtf(bytes)) return false;
    rtf::Reader reader(bytes, document);
    reader.run();
    return true;
}

}  // namespace quendrel
