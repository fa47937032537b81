#include "tools/ding/text.h"

#include "dictionary/dictionarytext.h"
#include "platform/bytetext.h"
#include "platform/cp1252.h"

namespace quendrel::ding {
namespace {

// The list's blanks; other control bytes are part of the text.
constexpr ByteSet spaceortab{' ', '\t'};

}  // namespace

std::string_view trim(std::string_view s) {
    return trimbytes(s, spaceortab);
}

bool startswith(std::string_view s, std::string_view p) {
    return s.substr(0, p.size()) == p;
}
bool endswith(std::string_view s, std::string_view p) {
    return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}

std::string lower(std::string_view s) {
    std::string out(s);
    asciilower(out);
    return out;
}

/// Letters of either language: ASCII letters and every byte of a UTF-8 sequence.
bool isletter(char c) {
    return isasciilower(c) || isasciiupper(c) || static_cast<unsigned char>(c) >= 0x80;
}

bool startsupper(std::string_view s) {
    if (s.empty()) return false;
    if (isasciiupper(s[0])) return true;
    // Ä Ö Ü
    return s.size() > 1 && s[0] == '\xC3' && (s[1] == '\x84' || s[1] == '\x96' || s[1] == '\x9C');
}

bool startslower(std::string_view s) {
    if (s.empty()) return false;
    if (isasciilower(s[0])) return true;
    // ä ö ü
    return s.size() > 1 && s[0] == '\xC3' && (s[1] == '\xA4' || s[1] == '\xB6' || s[1] == '\xBC');
}

std::vector<std::string_view> splitwords(std::string_view s) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ') ++i;
        std::size_t j = i;
        while (j < s.size() && s[j] != ' ') ++j;
        if (j > i) words.push_back(s.substr(i, j - i));
        i = j;
    }
    return words;
}

std::string joinwords(const std::vector<std::string_view>& words) {
    std::string out;
    for (auto w : words) {
        if (!out.empty()) out += ' ';
        out += w;
    }
    return out;
}

/// Splits at a separator that stands outside every bracket.
std::vector<std::string_view> splitoutside(std::string_view s, char separator) {
    std::vector<std::string_view> parts;
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '{' || c == '[' || c == '(' || c == '<')
            ++depth;
        else if ((c == '}' || c == ']' || c == ')' || c == '>') && depth > 0)
            --depth;
        else if (c == separator && depth == 0) {
            parts.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    parts.push_back(s.substr(start));
    return parts;
}

/// Typographic quotes and dashes, the ellipsis and no-break blanks as ASCII.
std::string asciipunctuation(std::string_view line) {
    static const std::pair<std::string_view, std::string_view> replacements[] = {
        {"\u2018", "'"},  {"\u2019", "'"},  {"\u201A", "'"},  {"\u201B", "'"},  {"\u2032", "'"},
        {"\u2039", "'"},  {"\u203A", "'"},  {"\u201C", "\""}, {"\u201D", "\""}, {"\u201E", "\""},
        {"\u201F", "\""}, {"\u00AB", "\""}, {"\u00BB", "\""}, {"\u2010", "-"},  {"\u2011", "-"},
        {"\u2012", "-"},  {"\u2013", "-"},  {"\u2014", "-"},  {"\u2212", "-"},  {"\u2026", "..."},
        {"\u00A0", " "},  {"\u202F", " "},  {"\u00AD", ""},
    };
    std::string out;
    out.reserve(line.size());
    std::size_t i = 0;
    while (i < line.size()) {
        if (static_cast<unsigned char>(line[i]) < 0x80) {
            out += line[i++];
            continue;
        }
        bool replaced = false;
        for (const auto& [from, to] : replacements) {
            if (line.compare(i, from.size(), from) == 0) {
                out += to;
                i += from.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) out += line[i++];
    }
    return out;
}

/// An abbreviation that the list writes between slashes after a form: "beziehungsweise /bzw./",

/// CP1252 of a UTF-8 text, or nothing when a character has no CP1252 byte.
std::optional<std::string> strictcp1252(std::string_view utf8) {
    std::string out = utf8tocp1252(utf8);
    if (out.find(foreignmark) != std::string::npos) return std::nullopt;
    for (char c : out)
        if (!isdictionarychar(static_cast<unsigned char>(c))) return std::nullopt;
    return out;
}

/// A plain English word: lower-case ASCII letters only.
bool isenglishword(std::string_view w) {
    if (w.size() < 3) return false;
    for (char c : w)
        if (!isasciilower(c)) return false;
    return true;
}

/// An acronym: three to eight capitals and digits, beginning with a capital (CPU, MP3).
bool isacronym(std::string_view w) {
    if (w.size() < 3 || w.size() > 8 || !isasciiupper(w[0])) return false;
    for (char c : w)
        if (!isasciiupper(c) && !(c >= '0' && c <= '9')) return false;
    return true;
}

/// A word with its first letter in lower case (ASCII letters and Ä, Ö, Ü).
std::string lowerfirst(std::string_view w) {
    std::string out(w);
    if (!out.empty() && isasciiupper(out[0]))
        out[0] = asciilower(out[0]);
    else if (out.size() > 1 && out[0] == '\xC3' &&
             (out[1] == '\x84' || out[1] == '\x96' || out[1] == '\x9C'))
        out[1] = static_cast<char>(out[1] + 0x20);
    return out;
}

/// A word with its first letter in upper case (ASCII letters and ä, ö, ü).
std::string upperfirst(std::string_view w) {
    std::string out(w);
    if (!out.empty() && isasciilower(out[0]))
        firstupper(out);
    else if (out.size() > 1 && out[0] == '\xC3' &&
             (out[1] == '\xA4' || out[1] == '\xB6' || out[1] == '\xBC'))
        out[1] = static_cast<char>(out[1] - 0x20);
    return out;
}

/// A word in capitals as German writes them (ß as SS): the look-up cannot reach the capitals of
/// a word with an umlaut (SCHLÜSSEL), since its case rules change only ASCII letters.
std::string capitals(std::string_view w) {
    std::string out;
    out.reserve(w.size() + 1);
    for (std::size_t i = 0; i < w.size(); ++i) {
        const char c = w[i];
        if (isasciilower(c)) {
            out += asciiupper(c);
        } else if (c == '\xC3' && i + 1 < w.size()) {
            const char d = w[++i];
            if (d == '\x9F') {
                out += "SS";
            } else {
                out += c;
                out += d == '\xA4' || d == '\xB6' || d == '\xBC' ? static_cast<char>(d - 0x20) : d;
            }
        } else {
            out += c;
        }
    }
    return out;
}

/// The plural of a feminine noun whose ending always forms it the same way (Übersetzung,
/// Möglichkeit, Funktion, Qualität, Datei, Benutzerin), and of the nouns in -nis; empty for

}  // namespace quendrel::ding
