/*
 * Prints the in-memory document model as JSON or as a standalone HTML page, passing its text and
 * font names through cp1252toutf8 on the way. eachparagraph splits the text at line feeds and cuts
 * the runs into pieces for each paragraph. ModelWriter::write then hands each paragraph to json()
 * or html(), following the format fixed at construction. The constructor writes the opening,
 * take() may stream finished paragraphs any number of times, and finish() must come last. first_
 * and inlist_ carry state between these calls, so chunked output joins up as one.
 */
#include "tools/documentformats.h"

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "platform/cp1252.h"

namespace quendrel::cli {
namespace {

using Piece = ModelWriter::Piece;

// Calls `each` for each of the first `count` paragraphs with its attributes and its pieces: the
// parts of its runs within it, in UTF-8 (its line feed left out).
template <typename Each>
void eachparagraph(const MemoryDocument& document, std::size_t count, Each each) {
    const std::string_view text = document.textview();
    const auto& runs = document.runs();
    const auto& paragraphs = document.paragraphs();
    // run persists across paragraphs: a run that crosses a line feed is revisited by the next
    // paragraph instead of being searched for again.
    std::size_t run = 0;
    std::size_t from = 0;
    std::vector<Piece> pieces;
    for (std::size_t p = 0; p < count && p < paragraphs.size(); ++p) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        pieces.clear();
        while (run < runs.size()) {
            const auto start = static_cast<std::size_t>(runs[run].start);
            const auto stop = static_cast<std::size_t>(runs[run].end);
            // Clips the run to the paragraph. For text "ab\ncd" with runs [0,3) and [3,5):
            // paragraph 0 (from 0, end 2) takes "ab" from run 0. Paragraph 1 (from 3, end 5) gets
            // an empty clip from run 0, which it skips, then takes "cd".
            const std::size_t a = std::max(start, from), b = std::min(stop, end);
            if (b > a)
                pieces.push_back({cp1252toutf8(text.substr(a, b - a)), &runs[run].attributes});
            // A run reaching past this paragraph's end is kept, without ++run, for the next
            // paragraph.
            if (stop > end) break;
            ++run;
        }
        each(paragraphs[p], pieces);
        // Skips the line feed itself, which no piece ever contains.
        from = end + 1;
    }
}

const char* alignname(Alignment a) {
    switch (a) {
        case Alignment::Right:
            return "right";
        case Alignment::Centre:
            return "center";
        case Alignment::Justify:
            return "justify";
        case Alignment::Left:
            break;
    }
    return "left";
}

std::string colourname(Colour c) {
    char name[8];
    // The low byte is read as red, the next as green, the third as blue, so 0x0000FF gives
    // "#FF0000". Eight bytes fit '#', six hex digits and the terminator.
    std::snprintf(name, sizeof name, "#%02X%02X%02X", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    return name;
}

std::string points(const CharAttributes& a) {
    // Size 10 with halfpoint set gives "10.5".
    return std::to_string(a.size) + (a.halfpoint ? ".5" : "");
}

const char* boolean(bool b) {
    return b ? "true" : "false";
}

}  // namespace

void writejsonescaped(std::ostream& out, std::string_view text) {
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out << "\\\"";
                break;
            case '\\':
                out << "\\\\";
                break;
            case '\n':
                out << "\\n";
                break;
            case '\r':
                out << "\\r";
                break;
            case '\t':
                out << "\\t";
                break;
            default:
                if (c < 0x20) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04x", c);
                    out << escape;
                } else {
                    out << ch;
                }
        }
    }
}

void writejsonstring(std::ostream& out, std::string_view text) {
    out << '"';
    writejsonescaped(out, text);
    out << '"';
}

void writehtmlescaped(std::ostream& out, std::string_view text) {
    std::size_t from = 0;
    // Copies the unescaped stretch before each special character in one write, then its entity;
    // the tail goes out after the loop.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char* entity = nullptr;
        switch (text[i]) {
            case '&':
                entity = "&amp;";
                break;
            case '<':
                entity = "&lt;";
                break;
            case '>':
                entity = "&gt;";
                break;
            case '"':
                entity = "&quot;";
                break;
            default:
                continue;
        }
        out << text.substr(from, i - from) << entity;
        from = i + 1;
    }
    out << text.substr(from);
}

ModelWriter::ModelWriter(std::ostream& out, ModelFormat format) : out_(out), format_(format) {
    if (format_ == ModelFormat::Json) {
        out_ << "{\"paragraphs\": [";
        return;
    }
    // The style zeroes paragraph margins and keeps whitespace, so spacing comes only from the
    // inline indents written by html().
    out_ << "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>Quendrel</title>\n"
            "<style>p, li { margin: 0; white-space: pre-wrap; } ul { margin: 0; }</style>\n"
            "</head>\n<body>\n";
}

void ModelWriter::take(MemoryDocument& document) {
    // The last line has no line feed yet and may still grow, so it stays in the document. An empty
    // document yields -1, clamped to 0.
    const auto lines = static_cast<std::size_t>(std::max(document.linecount() - 1, 0));
    write(document, lines);
    document.droplines(static_cast<int>(lines));
}

void ModelWriter::finish(const MemoryDocument& document) {
    // Writes every paragraph left, including a last one with no line feed.
    write(document, document.paragraphs().size());
    if (format_ == ModelFormat::Json) {
        out_ << "\n]}\n";
        return;
    }
    // Closes a list still open when the document ends in bullet paragraphs.
    if (inlist_) out_ << "</ul>\n";
    out_ << "</body>\n</html>\n";
}

void ModelWriter::write(const MemoryDocument& document, std::size_t count) {
    eachparagraph(document, count, [&](const ParaAttributes& p, const std::vector<Piece>& pieces) {
        if (format_ == ModelFormat::Json)
            json(p, pieces);
        else
            html(p, pieces);
    });
}

void ModelWriter::json(const ParaAttributes& p, const std::vector<Piece>& pieces) {
    // first_ makes only the first paragraph start without a comma. With no paragraphs, the output
    // is {"paragraphs": [ followed by the closing "\n]}\n".
    out_ << (first_ ? "\n" : ",\n") << "  {\"align\": \"" << alignname(p.alignment)
         << "\", \"bullet\": " << boolean(p.numbering == Numbering::Bullet)
         << ", \"first_line_indent_twips\": " << p.firstindent
         << ", \"left_indent_twips\": " << p.leftindent
         << ", \"right_indent_twips\": " << p.rightindent << ", \"runs\": [";
    first_ = false;
    bool firstrun = true;
    for (const Piece& piece : pieces) {
        const CharAttributes& a = *piece.attributes;
        out_ << (firstrun ? "" : ", ") << "{\"text\": ";
        writejsonstring(out_, piece.text);
        out_ << ", \"font\": ";
        writejsonstring(out_, cp1252toutf8(a.name));
        out_ << ", \"size\": " << points(a) << ", \"color\": \"" << colourname(a.colour)
             << "\", \"bold\": " << boolean(a.style & StyleBold)
             << ", \"italic\": " << boolean(a.style & StyleItalic)
             << ", \"underline\": " << boolean(a.style & StyleUnderline)
             << ", \"strike\": " << boolean(a.style & StyleStrikeOut) << '}';
        firstrun = false;
    }
    out_ << "]}";
}

void ModelWriter::html(const ParaAttributes& p, const std::vector<Piece>& pieces) {
    const bool bullet = p.numbering == Numbering::Bullet;
    // A <ul> opens or closes only when bulletness changes, so consecutive bullets share one list.
    // inlist_ survives across take() calls, so a list split between chunks still comes out as one.
    if (bullet != inlist_) out_ << (bullet ? "<ul>\n" : "</ul>\n");
    inlist_ = bullet;
    // Twips to points: 20 to 1.
    out_ << (bullet ? "<li" : "<p") << " style=\"text-align: " << alignname(p.alignment)
         << "; text-indent: " << p.firstindent / 20.0 << "pt; margin-left: " << p.leftindent / 20.0
         << "pt; margin-right: " << p.rightindent / 20.0 << "pt\">";
    for (const Piece& piece : pieces) {
        const CharAttributes& a = *piece.attributes;
        out_ << "<span style=\"font-family: '";
        writehtmlescaped(out_, cp1252toutf8(a.name));
        out_ << "'; font-size: " << points(a) << "pt; color: " << colourname(a.colour);
        if (a.style & StyleBold) out_ << "; font-weight: bold";
        if (a.style & StyleItalic) out_ << "; font-style: italic";
        // Both flags combine into one declaration, "text-decoration: underline line-through".
        if (a.style & (StyleUnderline | StyleStrikeOut))
            out_ << "; text-decoration:" << ((a.style & StyleUnderline) ? " underline" : "")
                 << ((a.style & StyleStrikeOut) ? " line-through" : "");
        out_ << "\">";
        writehtmlescaped(out_, piece.text);
        out_ << "</span>";
    }
    // An empty paragraph gets a <br>, so it still takes up a line.
    if (pieces.empty()) out_ << "<br>";
    out_ << (bullet ? "</li>\n" : "</p>\n");
}

void writemodeljson(std::ostream& out, const MemoryDocument& document) {
    // The temporary writer opens the output in its constructor, and finish() then writes the whole
    // document and closes it.
    ModelWriter(out, ModelFormat::Json).finish(document);
}

void writemodelhtml(std::ostream& out, const MemoryDocument& document) {
    ModelWriter(out, ModelFormat::Html).finish(document);
}

}  // namespace quendrel::cli
