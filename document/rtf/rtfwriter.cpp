// The RTF writer: a font and a colour table of what the runs use, then each paragraph with
// \pard and its attributes, and each run with \plain and its attributes. Bullets are written in
// the \pntext/\pn form that WordPad, Word, LibreOffice and our reader all understand.
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "document/rtf/rtf.h"
#include "platform/cp1252.h"

namespace quendrel {
namespace {

// Writer collects the fonts and colours that the runs use into tables, then writes the header and
// body into out_. run() moves out_ away, so each Writer serves one call.
class Writer {
  public:
    explicit Writer(const MemoryDocument& document) : doc_(document) {}
    std::string run();

  private:
    void word(std::string_view name, long long param);
    void word(std::string_view name);
    void text(std::string_view cp1252, bool fontname);
    void paragraph(const ParaAttributes& p);
    void attributes(const CharAttributes& a);
    int fontindex(const std::string& name) const { return fontindex_.at(name); }

    const MemoryDocument& doc_;
    std::string out_;
    bool open_ = false;  ///< a control word was written last: plain text needs a blank first
    std::vector<std::string> fonts_;
    std::unordered_map<std::string, int> fontindex_;
    std::vector<Colour> colours_;
    std::unordered_map<Colour, int> colourindex_;
};

// Marks a control word as open, so that the next plain character writes the blank that ends it.
void Writer::word(std::string_view name) {
    out_ += '\\';
    out_ += name;
    open_ = true;
}

// The number follows the name directly: word("fs", 24) gives \fs24, and a negative indent gives
// \fi-360 because to_string writes the sign.
void Writer::word(std::string_view name, long long param) {
    word(name);
    out_ += std::to_string(param);
}

void Writer::text(std::string_view s, bool fontname) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        const auto byte = static_cast<unsigned char>(c);
        if (c == foreignmark) {
            if (auto e = readescape(s, i)) {
                i = e->close;
                char32_t ch = e->ch;
                auto unicode = [&](char32_t unit) {
                    const long long v = unit > 0x7FFF ? static_cast<long long>(unit) - 0x10000
                                                      : static_cast<long long>(unit);
                    word("u", v);
                    out_ += '?';
                    open_ = false;
                };
                // Characters above the BMP go out as a surrogate pair. For U+1F600, ch becomes
                // 0xF600, the high unit is 0xD800 + 0x3D = 0xD83D and the low unit is 0xDC00 +
                // 0x200 = 0xDE00, so each unit is above 0x7FFF and written negative.
                if (ch > 0xFFFF) {
                    ch -= 0x10000;
                    unicode(0xD800 + (ch >> 10));
                    unicode(0xDC00 + (ch & 0x3FF));
                } else {
                    unicode(ch);
                }
                continue;
            }
        }
        // In a font name a tab falls through to the hex branch, because a \tab there would not be
        // part of the name.
        if (c == '\t' && !fontname) {
            word("tab");
        } else if (c == '\\' || c == '{' || c == '}') {
            out_ += '\\';
            out_ += c;
            open_ = false;
        } else if (byte >= 0x80 || byte < 0x20 || (fontname && c == ';')) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\'%02x", byte);
            out_ += hex;
            open_ = false;
        } else {
            // Without this blank, plain text would merge with the word before it: \b followed by
            // "x" would read as \bx.
            if (open_) out_ += ' ';
            out_ += c;
            open_ = false;
        }
    }
}

// \pard resets paragraph formatting, so left alignment and zero indents need nothing written.
void Writer::paragraph(const ParaAttributes& p) {
    word("pard");
    switch (p.alignment) {
        case Alignment::Right:
            word("qr");
            break;
        case Alignment::Centre:
            word("qc");
            break;
        case Alignment::Justify:
            word("qj");
            break;
        case Alignment::Left:
            break;
    }
    if (p.firstindent != 0) word("fi", p.firstindent);
    if (p.leftindent != 0) word("li", p.leftindent);
    if (p.rightindent != 0) word("ri", p.rightindent);
    if (p.numbering == Numbering::Bullet) {
        // Readers that ignore \pn show the \pntext group. The \* marks the \pn group as one to
        // skip by readers that do not know it. The group ends with '}', so no blank is needed
        // after it.
        out_ += "{\\pntext\\'95\\tab}{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb\\'95}}";
        open_ = false;
    }
}

// \plain resets character formatting, so every run restates font, size and colour, and only the
// styles it has set.
void Writer::attributes(const CharAttributes& a) {
    word("plain");
    word("f", fontindex(a.name));
    // \fs counts half-points: a size of 10 with halfpoint set gives 21.
    word("fs", 2LL * a.size + (a.halfpoint ? 1 : 0));
    word("cf", colourindex_.at(a.colour));
    if (a.style & StyleBold) word("b");
    if (a.style & StyleItalic) word("i");
    if (a.style & StyleUnderline) word("ul");
    if (a.style & StyleStrikeOut) word("strike");
}

std::string Writer::run() {
    const std::string textall = doc_.text();
    const auto& runs = doc_.runs();
    const auto& paragraphs = doc_.paragraphs();

    // Only the first occurrence of a name takes the next index; duplicates keep their first one.
    auto addfont = [&](const std::string& name) {
        if (fontindex_.emplace(name, static_cast<int>(fonts_.size())).second)
            fonts_.push_back(name);
    };
    auto addcolour = [&](Colour c) {
        // Entry 0 is "auto"; the document's colours follow from 1.
        if (colourindex_.emplace(c, static_cast<int>(colours_.size()) + 1).second)
            colours_.push_back(c);
    };
    // The default font goes in first, so that it is \f0, which \deff0 names.
    addfont(doc_.defaultattributes().name);
    for (const auto& r : runs) {
        addfont(r.attributes.name);
        addcolour(r.attributes.colour);
    }

    out_.reserve(textall.size() + textall.size() / 4 + 256);
    out_ += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
        // \fcharset0 leaves a control word open, so the font name starts after a blank.
        out_ += "{\\f" + std::to_string(i) + "\\fnil\\fcharset0";
        open_ = true;
        text(fonts_[i], true);
        out_ += ";}";
    }
    out_ += "}\n{\\colortbl ;";
    for (Colour c : colours_) {
        // Red is in the low byte: 0x00FF8000 gives red 0, green 128 and blue 255.
        out_ += "\\red" + std::to_string(c & 0xFF) + "\\green" + std::to_string((c >> 8) & 0xFF) +
                "\\blue" + std::to_string((c >> 16) & 0xFF) + ";";
    }
    out_ += "}\n\\viewkind4\n";
    open_ = false;

    std::size_t paragraphindex = 0;
    paragraph(paragraphs.empty() ? ParaAttributes{} : paragraphs[0]);
    // Each '\n' inside a run ends a paragraph. The paragraph attributes are then advanced, and
    // past the end of the list they fall back to defaults.
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const auto start = static_cast<std::size_t>(runs[i].start);
        const auto end = static_cast<std::size_t>(runs[i].end);
        attributes(runs[i].attributes);
        std::size_t from = start;
        while (from < end) {
            // Only within the run: on one long line a search to the end of the text for every
            // run would make writing quadratic.
            const std::size_t at = std::string_view(textall).substr(from, end - from).find('\n');
            const std::size_t lf = at == std::string_view::npos ? end : from + at;
            text(std::string_view(textall).substr(from, lf - from), false);
            // No '\n' is left in the run, so no \par is written here; the next run continues the
            // same paragraph.
            if (lf == end) break;
            word("par");
            out_ += '\n';
            ++paragraphindex;
            paragraph(paragraphindex < paragraphs.size() ? paragraphs[paragraphindex]
                                                         : ParaAttributes{});
            // Steps past the '\n' itself, which is never written as text.
            from = lf + 1;
        }
    }
    // Closes the last paragraph: "a\nb" gives a \par after "a" and this one after "b".
    if (!textall.empty()) word("par");
    out_ += "\n}\n";
    return std::move(out_);
}

}  // namespace

std::string writertf(const MemoryDocument& document) {
    return Writer(document).run();
}

}  // namespace quendrel
