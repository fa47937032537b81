/*
 * Converts between QString and the core's strings, which are CP1252 bytes in which a character
 * outside CP1252 is written as an escape begun by foreignmark. PositionMap records where such
 * characters sit in a Qt text. That way a position can be moved between Qt, where the character
 * takes one or two code units, and the core, where its escape takes several bytes.
 */
#include "platform/qt/qtext.h"

#include <algorithm>

#include "platform/cp1252.h"

namespace quendrel {
namespace {

/// Length of the escape the core uses for a character outside CP1252.
int escapelength(char32_t ch) {
    // The escape takes 2 bytes besides the decimal digits of the code point, so code point 256
    // gives 5.
    return 2 + static_cast<int>(std::to_string(static_cast<unsigned long>(ch)).size());
}

/// The code point starting at `i`, and how many code units it takes.
char32_t codepointat(const QString& text, qsizetype i, int& units) {
    const QChar c = text[i];
    // A lone surrogate counts as a character of one unit.
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        units = 2;
        return QChar::surrogateToUcs4(c, text[i + 1]);
    }
    units = 1;
    return c.unicode();
}

}  // namespace

QString toqstring(std::string_view in) {
    QString out;
    out.reserve(static_cast<qsizetype>(in.size()));
    for (std::size_t i = 0; i < in.size(); ++i) {
        const char c = in[i];
        if (c == foreignmark) {
            // A foreignmark that begins no readable escape is kept as an ordinary byte.
            if (auto escape = readescape(in, i)) {
                if (QChar::requiresSurrogates(escape->ch)) {
                    out += QChar(QChar::highSurrogate(escape->ch));
                    out += QChar(QChar::lowSurrogate(escape->ch));
                } else {
                    out += QChar(static_cast<char16_t>(escape->ch));
                }
                i = escape->close;
                continue;
            }
        }
        out += QChar(static_cast<char16_t>(cp1252tounicode(static_cast<unsigned char>(c))));
    }
    return out;
}

std::string fromqstring(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size();) {
        int units = 1;
        char32_t ch = codepointat(text, i, units);
        i += units;
        // Qt's paragraph and line separators become the core's "\n".
        if (ch == QChar::ParagraphSeparator || ch == QChar::LineSeparator) ch = '\n';
        appendcp1252(out, ch);
    }
    return out;
}

PositionMap::PositionMap(const QString& text) {
    for (qsizetype i = 0; i < text.size();) {
        const char16_t u = text[i].unicode();
        // Fast path: Latin-1 and the usual punctuation are always in CP1252.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF) || u == QChar::ParagraphSeparator ||
            u == QChar::LineSeparator) {
            ++i;
            continue;
        }
        int units = 1;
        const char32_t ch = codepointat(text, i, units);
        if (!unicodetocp1252(ch))
            foreign_.push_back({static_cast<int>(i), units, escapelength(ch)});
        i += units;
    }
}

// Adds the extra length of each foreign character before the position: one of 1 unit with escape
// length 5 at Qt position 3 moves Qt position 4 to core position 8.
int PositionMap::tocore(int qtposition) const {
    int extra = 0;
    for (const Foreign& f : foreign_) {
        if (f.qtposition >= qtposition) break;
        // A position inside a surrogate pair counts as the end of the character.
        extra += f.corelength - f.qtlength;
    }
    return qtposition + extra;
}

int PositionMap::toqt(int coreposition) const {
    int extra = 0;
    for (const Foreign& f : foreign_) {
        const int corestart = f.qtposition + extra;
        if (corestart >= coreposition) break;
        // With that character, core position 5 lies in its escape (3 to 8) and maps to Qt position
        // 4, after the character.
        if (coreposition < corestart + f.corelength)
            return f.qtposition + f.qtlength;  // inside an escape
        extra += f.corelength - f.qtlength;
    }
    return coreposition - extra;
}

// A length from the start of the text equals the position where it ends.
int PositionMap::corelength(int qtlength) const {
    return tocore(qtlength);
}

}  // namespace quendrel
