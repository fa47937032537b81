// Code page 1252 at the boundary between the core (single-byte CP1252 strings) and the outside
// (UTF-8 files and terminals, Qt's UTF-16). A character that CP1252 cannot hold is carried through
// the core as an escape of plain bytes, 0x81, its code point in decimal, 0x81 (0x81 is unassigned
// in CP1252), so it stays part of its word and comes out unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quendrel {

/// The byte that opens and closes the escape of a character outside CP1252.
inline constexpr char foreignmark = '\x81';

/// The Unicode character of a CP1252 byte; unassigned bytes map to the C1 control of that value.
char32_t cp1252tounicode(unsigned char byte);

/// The CP1252 byte of a Unicode character, or nothing when CP1252 has none.
std::optional<unsigned char> unicodetocp1252(char32_t ch);

/// UTF-8 to CP1252 with escapes. A byte that is no part of valid UTF-8 is read as CP1252 (the
/// five bytes CP1252 leaves unassigned as the C1 controls of their value).
std::string utf8tocp1252(std::string_view utf8);

/// CP1252 with escapes back to UTF-8.
std::string cp1252toutf8(std::string_view text);

/// The escape of a character outside CP1252 that starts at `at` (a foreignmark): its code point
/// and the position of its closing mark; nothing when the bytes there are no whole escape.
struct Escape {
    char32_t ch;
    std::size_t close;
};
std::optional<Escape> readescape(std::string_view text, std::size_t at);

/// The small letter of a CP1252 capital (A to Z, À to Þ but the multiplication sign, Š, Œ, Ž and
/// Ÿ); every other byte unchanged. For searches that ignore case in every language of the code
/// page; the engine's case rules touch the ASCII letters only (bytetext.h).
constexpr char cp1252lower(char c) {
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7))
        return static_cast<char>(b + 32);
    if (b == 0x8A || b == 0x8C || b == 0x8E) return static_cast<char>(b + 16);
    if (b == 0x9F) return static_cast<char>(0xFF);
    return c;
}

/// Appends a Unicode character as its CP1252 byte, or as an escape when CP1252 has none.
void appendcp1252(std::string& out, char32_t ch);

/// Plain-text file bytes (CR LF, CR or LF line ends) as document text (LF), and back (CR LF).
std::string textfromfile(std::string_view bytes);
std::string texttofile(std::string_view text);

/// The encodings of the user's own text files.
enum class TextEncoding : std::uint8_t { Utf8, Cp1252 };

/// Whether `bytes` are valid UTF-8 throughout (no overlong forms, no surrogates).
bool isutf8(std::string_view bytes);

/// A text file's bytes as document text: UTF-8 when they are valid UTF-8 (a byte-order mark is
/// dropped), else CP1252; line ends as textfromfile.
std::string decodetextfile(std::string_view bytes);

/// Document text as a text file in `encoding`, with CR LF line ends. No escape reaches the file:
/// UTF-8 holds every character; Windows-1252 writes "?" for each one it cannot hold, counted in
/// `replaced`.
struct EncodedText {
    std::string bytes;
    std::size_t replaced = 0;
};
EncodedText encodetextfile(std::string_view text, TextEncoding encoding);

/// Document text in `encoding` as it goes to standard output (line ends unchanged).
EncodedText encodetext(std::string_view text, TextEncoding encoding);

/// Appends the UTF-8 form of a code point.
void appendutf8(std::string& out, char32_t ch);

}  // namespace quendrel
