/*
 * Converts between CP1252 text (where characters outside the code page travel as escapes) and
 * Unicode, UTF-8 and file bytes. The table of 0x80-0x9F is the only code-page data; every other
 * byte value equals its code point. asciiend lets the two UTF-8 converters copy ASCII runs in
 * bulk. readescape is shared by cp1252toutf8 and encodetext, and appendcp1252 by utf8tocp1252 and
 * decodetextfile, so an escape is written and read the same way everywhere.
 */
#include "platform/cp1252.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace quendrel {
namespace {

// 0x80-0x9F of CP1252; 0 marks the five unassigned bytes.
constexpr std::array<char32_t, 32> high = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

bool isdigit(char c) {
    return c >= '0' && c <= '9';
}

// The end of the stretch of ASCII that starts at `from`: eight bytes at a time while none of
// them has its high bit set.
std::size_t asciiend(std::string_view in, std::size_t from) {
    while (from + 8 <= in.size()) {
        std::uint64_t eight;
        std::memcpy(&eight, in.data() + from, 8);
        // Each byte's high bit is tested in one mask, and memcpy reads the eight bytes without any
        // alignment requirement.
        if (eight & 0x8080808080808080ull) break;
        from += 8;
    }
    while (from < in.size() && static_cast<unsigned char>(in[from]) < 0x80) ++from;
    return from;
}

}  // namespace

char32_t cp1252tounicode(unsigned char byte) {
    // Bytes 0xA0-0xFF and the unassigned bytes keep their own value, because Latin-1 matches
    // Unicode there.
    if (byte >= 0x80 && byte <= 0x9F && high[byte - 0x80] != 0) return high[byte - 0x80];
    return byte;
}

std::optional<unsigned char> unicodetocp1252(char32_t ch) {
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) return static_cast<unsigned char>(ch);
    // Everything else is looked up by a linear scan of the 32 table entries, so unassigned C1
    // values such as U+0081 find no byte.
    for (unsigned i = 0; i < high.size(); ++i)
        if (high[i] != 0 && high[i] == ch) return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

// Example: U+00E9 becomes C3 A9, and U+20AC becomes E2 82 AC.
void appendutf8(std::string& out, char32_t ch) {
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (ch >> 18));
        out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
}

void appendcp1252(std::string& out, char32_t ch) {
    if (auto byte = unicodetocp1252(ch)) {
        out += static_cast<char>(*byte);
    } else {
        // Example: U+263A becomes 0x81, the digits 9786, 0x81.
        out += foreignmark;
        out += std::to_string(static_cast<unsigned long>(ch));
        out += foreignmark;
    }
}

// A CR LF pair becomes one LF and a lone CR becomes LF. For example, "a\r\r\nb" becomes "a\n\nb".
std::string textfromfile(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r') {
            text += '\n';
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else {
            text += bytes[i];
        }
    }
    return text;
}

std::string texttofile(std::string_view text) {
    std::string bytes;
    // The extra sixteenth is room for the CR added before each LF. A CR already in the text is
    // kept, so "\r\n" becomes "\r\r\n".
    bytes.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n')
            bytes += "\r\n";
        else
            bytes += c;
    }
    return bytes;
}

std::string utf8tocp1252(std::string_view in) {
    std::string out;
    out.reserve(in.size());
    std::size_t i = 0;
    while (i < in.size()) {
        // ASCII is the same bytes in both: copied a stretch at a time.
        const std::size_t plain = asciiend(in, i);
        if (plain > i) {
            out.append(in.data() + i, plain - i);
            i = plain;
            continue;
        }
        auto b = static_cast<unsigned char>(in[i]);
        // Continuation bytes and the overlong leads 0xC0 and 0xC1 give -1, which makes the byte
        // invalid.
        int extra = b >= 0xF0 && b < 0xF8   ? 3
                    : b >= 0xE0 && b < 0xF0 ? 2
                    : b >= 0xC2 && b < 0xE0 ? 1
                                            : -1;
        char32_t ch = extra == 3 ? b & 0x07 : extra == 2 ? b & 0x0F : b & 0x1F;
        // Every continuation byte must lie inside the input. Example: "\xE9t" is too short for a
        // three-byte form, so 0xE9 is taken as CP1252 é.
        bool valid = extra > 0 && i + static_cast<std::size_t>(extra) < in.size();
        for (int k = 1; valid && k <= extra; ++k) {
            auto c = static_cast<unsigned char>(in[i + static_cast<std::size_t>(k)]);
            if ((c & 0xC0) != 0x80) valid = false;
            ch = (ch << 6) | (c & 0x3F);
        }
        // Overlong three- and four-byte forms, code points above U+10FFFF and surrogates are
        // refused. Two-byte overlongs were already excluded by the lead range.
        if (valid &&
            ((extra == 2 && ch < 0x800) || (extra == 3 && (ch < 0x10000 || ch > 0x10FFFF)) ||
             (ch >= 0xD800 && ch <= 0xDFFF)))
            valid = false;
        if (valid) {
            i += static_cast<std::size_t>(extra) + 1;
        } else {  // a stray byte: read it as CP1252
            ch = cp1252tounicode(b);
            ++i;
        }
        appendcp1252(out, ch);
    }
    return out;
}

// The caller guarantees that in[at] is a mark. At least one and at most seven digits are read, so
// the value can never pass 9,999,999. Example: mark "9786" mark at 0 gives U+263A with close 5.
std::optional<Escape> readescape(std::string_view in, std::size_t at) {
    // The mark, up to seven digits, the closing mark.
    std::size_t j = at + 1;
    char32_t ch = 0;
    while (j < in.size() && isdigit(in[j]) && j - at <= 7) {
        ch = ch * 10 + static_cast<char32_t>(in[j] - '0');
        ++j;
    }
    if (j > at + 1 && j < in.size() && in[j] == foreignmark && ch <= 0x10FFFF &&
        !(ch >= 0xD800 && ch <= 0xDFFF))
        return Escape{ch, j};
    return std::nullopt;
}

std::string cp1252toutf8(std::string_view in) {
    std::string out;
    out.reserve(in.size() + in.size() / 8);
    for (std::size_t i = 0; i < in.size(); ++i) {
        // ASCII, the most of any text, is the same bytes in both: copied a stretch at a time.
        const std::size_t plain = asciiend(in, i);
        if (plain > i) {
            out.append(in.data() + i, plain - i);
            i = plain;
            // The for loop's ++i would otherwise step past the end.
            if (i == in.size()) break;
        }
        char c = in[i];
        if (c == foreignmark) {
            if (auto escape = readescape(in, i)) {
                appendutf8(out, escape->ch);
                // The loop's ++i then moves past the closing mark. A mark that opens no whole
                // escape falls through and becomes U+0081, written C2 81.
                i = escape->close;
                continue;
            }
        }
        appendutf8(out, cp1252tounicode(static_cast<unsigned char>(c)));
    }
    return out;
}

bool isutf8(std::string_view in) {
    std::size_t i = 0;
    while (i < in.size()) {
        const auto b = static_cast<unsigned char>(in[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        // Leads above 0xF4 are refused here already; the range check below refuses any code point
        // above U+10FFFF as well.
        const int extra = b >= 0xF0 && b < 0xF5   ? 3
                          : b >= 0xE0 && b < 0xF0 ? 2
                          : b >= 0xC2 && b < 0xE0 ? 1
                                                  : -1;
        // A sequence cut short by the end of the input makes the whole text fail.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= in.size()) return false;
        char32_t ch = extra == 3 ? b & 0x07 : extra == 2 ? b & 0x0F : b & 0x1F;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(in[i + static_cast<std::size_t>(k)]);
            if ((c & 0xC0) != 0x80) return false;
            ch = (ch << 6) | (c & 0x3F);
        }
        if ((extra == 2 && ch < 0x800) || (extra == 3 && (ch < 0x10000 || ch > 0x10FFFF)) ||
            (ch >= 0xD800 && ch <= 0xDFFF))
            return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

std::string decodetextfile(std::string_view bytes) {
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    const std::string_view body =
        bytes.substr(0, bom.size()) == bom ? bytes.substr(bom.size()) : bytes;
    // Pure ASCII also passes, so it takes this branch.
    if (isutf8(body)) return textfromfile(utf8tocp1252(body));
    std::string text;
    text.reserve(bytes.size());
    // CP1252 bytes are the document's own; only an unassigned byte needs an escape, so that a
    // stray 0x81 is never taken for the start of one.
    for (char c : bytes) appendcp1252(text, cp1252tounicode(static_cast<unsigned char>(c)));
    return textfromfile(text);
}

EncodedText encodetext(std::string_view in, TextEncoding encoding) {
    // In UTF-8 every escape becomes its character, so nothing is counted as replaced.
    if (encoding == TextEncoding::Utf8) return {cp1252toutf8(in), 0};
    EncodedText out;
    out.bytes.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] == foreignmark) {
            if (auto escape = readescape(in, i)) {
                i = escape->close;
                // The unassigned bytes of a CP1252 file read go back as they came.
                const bool unassigned =
                    escape->ch >= 0x80 && escape->ch <= 0x9F &&
                    cp1252tounicode(static_cast<unsigned char>(escape->ch)) == escape->ch;
                // Example: the escape of 144 (0x90, unassigned) goes back as the byte 0x90. The
                // escape of 128 gives "?", because 0x80 is the euro sign in CP1252.
                out.bytes += unassigned ? static_cast<char>(escape->ch) : '?';
                if (!unassigned) ++out.replaced;
                continue;
            }
        }
        out.bytes += in[i];
    }
    return out;
}

EncodedText encodetextfile(std::string_view text, TextEncoding encoding) {
    // Line ends are converted before encoding, so both encodings get CR LF.
    return encodetext(texttofile(text), encoding);
}

}  // namespace quendrel
