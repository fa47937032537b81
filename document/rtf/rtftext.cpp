// The RTF reader's text: characters and bytes of the current code page on their way into the
// document, the tables' names, list labels, and the attributes of runs and paragraphs.
#include <cctype>

#include "document/rtf/rtf.h"
#include "document/rtf/rtfreader.h"
#include "platform/cp1252.h"

namespace quendrel::rtf {
namespace {

// Appends whole characters (an escape of cp1252.h is one) while they fit in `limit` bytes; after
// the first that does not fit, nothing more.
void appendlimited(std::string& s, std::string_view text, std::size_t limit, bool& full) {
    for (std::size_t i = 0; i < text.size() && !full; ++i) {
        std::size_t length = 1;
        if (text[i] == foreignmark)
            if (auto e = readescape(text, i)) length = e->close - i + 1;
        if (s.size() + length > limit) {
            full = true;
            return;
        }
        s.append(text.substr(i, length));
        i += length - 1;
    }
}

bool doublebyte(int cp) {
    return cp == 932 || cp == 936 || cp == 949 || cp == 950 || cp == 1361;
}

}  // namespace

int Reader::codepage() const {
    auto it = fonts_.find(st_.font < 0 ? deff_ : st_.font);
    if (it != fonts_.end() && it->second.codepage != 0) return it->second.codepage;
    return ansicp_;
}

CharAttributes Reader::resolve() const {
    CharAttributes a;
    auto it = fonts_.find(st_.font < 0 ? deff_ : st_.font);
    if (it == fonts_.end() || it->second.name.empty()) it = fonts_.find(deff_);
    a.name = it != fonts_.end() && !it->second.name.empty() ? it->second.name : defaultname_;
    a.size = st_.halfpoints / 2;
    a.halfpoint = st_.halfpoints % 2 != 0;
    a.style = st_.style;
    if (st_.colour >= 0 && static_cast<std::size_t>(st_.colour) < colours_.size())
        a.colour = colours_[static_cast<std::size_t>(st_.colour)];
    return a;
}

void Reader::decode(std::string_view bytes, int cp, std::string& out) {
    CodePageDecoder* decoder = nullptr;
    if (cp != 1252 && cp > 0) {
        std::unique_ptr<CodePageDecoder>& slot = decoders_[cp];
        if (!slot) slot = std::make_unique<CodePageDecoder>(cp);
        if (slot->isopen()) decoder = slot.get();
    }
    if (decoder == nullptr) {
        // CP1252, and code pages the system cannot convert.
        for (char c : bytes) appendcp1252(out, cp1252tounicode(static_cast<unsigned char>(c)));
        return;
    }
    for (char32_t ch : decoder->decode(bytes))
        if (ch >= 0x20 || ch == U'\t') appendcp1252(out, ch);
}

void Reader::flush() {
    if (pending_.empty()) return;
    doc_.setselattributes(pendingattributes_);
    doc_.insert(pending_);
    pending_.clear();
}

void Reader::emit(std::string_view text) {
    if (text.empty()) return;
    highsurrogate_ = 0;  // a surrogate pair is two \u in a row, with nothing between them
    switch (st_.dest) {
        case Dest::Body:
            body(text);
            return;
        case Dest::Label:
            label(text);
            return;
        case Dest::FontTable:
            appendlimited(font_.name, text, rtfmaxfontname, font_.full);
            fontpending_ = true;
            return;
        default:
            return;
    }
}

void Reader::body(std::string_view text) {
    if (st_.hidden) return;
    if (leadingbullet_) {
        // Converters such as pandoc write a list item as \bullet\tab and its text.
        leadingbullet_ = false;
        if (text.front() == '\t') {
            labelseen_ = labelbullet_ = true;
            if (text.size() > 1) emit(text.substr(1));
            return;
        }
        emit("\x95");
    }
    if (dirty_) {
        CharAttributes a = resolve();
        if (!(a == pendingattributes_)) {
            flush();
            pendingattributes_ = std::move(a);
        }
        dirty_ = false;
    }
    pending_.append(text);
    content_ = true;
}

// Text of a label. A tab after the label's own text ends it; what follows in the group is the
// paragraph's text.
void Reader::label(std::string_view text) {
    const auto filled = [](std::string_view s) {
        return s.find_first_not_of(" \t\xa0") != std::string_view::npos;
    };
    std::size_t end = 0;
    while (end < text.size() &&
           !(text[end] == '\t' && (filled(label_) || filled(text.substr(0, end)))))
        ++end;
    if (label_.size() < 64) label_.append(text.substr(0, end));
    if (end == text.size()) return;
    if (label_.size() < 64) label_ += '\t';
    st_.dest = Dest::Body;
    closelabel();
    emit(text.substr(end + 1));
}

void Reader::character(char32_t ch) {
    if (ch < 0x20 && ch != U'\t') return;
    std::string bytes;
    appendcp1252(bytes, ch);
    emit(bytes);
}

bool Reader::skipfallback() {
    if (skip_ == 0) return false;
    --skip_;
    return true;
}

void Reader::flushhex() {
    if (hex_.empty()) return;
    std::string text;
    decode(hex_, hexcp_, text);
    hex_.clear();
    if (!text.empty()) emit(text);
}

void Reader::hexbyte(unsigned char byte) {
    if (st_.dest != Dest::Body && st_.dest != Dest::Label && st_.dest != Dest::FontTable) return;
    const int cp = st_.dest == Dest::FontTable && font_.codepage != 0 ? font_.codepage : codepage();
    if (!hex_.empty() && cp != hexcp_) flushhex();
    hexcp_ = cp;
    hex_ += static_cast<char>(byte);
    // A single-byte code page needs no look-ahead; a double-byte one decodes the run at its end.
    if (!doublebyte(cp)) flushhex();
}

void Reader::textbyte(unsigned char byte) {
    switch (st_.dest) {
        case Dest::FontTable:
            if (byte == ';') {
                storefont();
                return;
            }
            break;
        case Dest::ColourTable:
            if (byte == ';') {
                colours_.push_back(static_cast<Colour>(red_ | (green_ << 8) | (blue_ << 16)));
                red_ = green_ = blue_ = 0;
            }
            return;
        case Dest::Body:
        case Dest::Label:
            break;
        default:
            return;
    }
    if (byte == '\r' || byte == '\n') return;
    if (skipfallback()) return;
    if (byte >= 0x80) {
        hexbyte(byte);
        return;
    }
    flushhex();
    if (byte < 0x20 && byte != '\t') return;
    const char c = static_cast<char>(byte);
    emit(std::string_view(&c, 1));
}

void Reader::storefont() {
    flushhex();
    std::string& name = font_.name;
    const auto first = name.find_first_not_of(' ');
    name.erase(0, first == std::string::npos ? name.size() : first);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    fonts_[fontnumber_] = font_;
    font_ = Font{};
    fontpending_ = false;
    dirty_ = true;
}

ParaAttributes Reader::paragraph() const {
    ParaAttributes p = st_.para;
    const bool bullet = labelseen_ ? labelbullet_ : st_.list > 0 || pnbullet_;
    p.numbering = bullet && !continuation_ ? Numbering::Bullet : Numbering::None;
    return p;
}

void Reader::endparagraph(bool soft) {
    flushhex();
    if (leadingbullet_) {
        leadingbullet_ = false;
        emit("\x95");
    }
    const ParaAttributes p = paragraph();
    flush();
    doc_.setparaattributes(p);
    const bool hidden = st_.hidden;
    st_.hidden = false;
    const Dest dest = st_.dest;
    st_.dest = Dest::Body;
    emit("\n");
    st_.dest = dest;
    st_.hidden = hidden;
    content_ = false;
    continuation_ = soft;
    if (!soft) labelseen_ = labelbullet_ = false;
}

// A label of one character that is not a digit, or of no letters and digits at all, is a
// bullet; anything else numbers the paragraph and stays in the text, as the model has no numbers.
void Reader::closelabel() {
    labelopen_ = false;
    labelseen_ = true;
    std::size_t chars = 0;
    bool digit = false, alnum = false;
    for (std::size_t i = 0; i < label_.size(); ++i) {
        const auto c = static_cast<unsigned char>(label_[i]);
        if (c == ' ' || c == '\t' || c == 0xA0) continue;
        if (label_[i] == foreignmark) {
            if (auto e = readescape(label_, i)) i = e->close;
        } else if (std::isdigit(c)) {
            digit = alnum = true;
        } else if (std::isalpha(c)) {
            alnum = true;
        }
        ++chars;
    }
    labelbullet_ = !digit && (chars <= 1 || !alnum);
    if (!labelbullet_) {
        std::string text;
        text.swap(label_);
        emit(text);
    }
    label_.clear();
}

}  // namespace quendrel::rtf
