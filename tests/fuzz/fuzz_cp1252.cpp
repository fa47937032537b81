// Fuzz target for the UTF-8 / CP1252 conversion at the program's edges: any bytes in either
// direction, and valid UTF-8 that must come back unchanged.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/cp1252.h"

namespace {

// The code point of the UTF-8 sequence at `at`, moving `at` past it; nothing when invalid.
std::optional<char32_t> decode(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = lead < 0x80         ? 1
                         : (lead >> 5) == 6  ? 2
                         : (lead >> 4) == 14 ? 3
                         : (lead >> 3) == 30 ? 4
                                             : 0;
    if (length == 0 || at + length > text.size()) return std::nullopt;
    char32_t ch = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return std::nullopt;
        ch = (ch << 6) | (byte(at + i) & 0x3F);
    }
    static constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (ch < least[length] || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return std::nullopt;
    at += length;
    return ch;
}

bool validutf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();)
        if (!decode(text, at)) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quendrel;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // Whatever comes in, what goes out is UTF-8.
    const std::string cp = utf8tocp1252(input);
    if (!validutf8(cp1252toutf8(cp))) __builtin_trap();
    if (!validutf8(cp1252toutf8(input))) __builtin_trap();
    // Text in UTF-8 comes back as it was, unless it holds the C1 controls U+0080 to U+009F,
    // which share their CP1252 bytes with the escape's mark.
    if (validutf8(input)) {
        bool c1 = false;
        for (std::size_t at = 0; at < input.size();) {
            const char32_t ch = *decode(input, at);
            c1 = c1 || (ch >= 0x80 && ch <= 0x9F);
        }
        if (!c1 && cp1252toutf8(cp) != input) __builtin_trap();
    }
    // Text files: the check of UTF-8 agrees with the decoder above; whatever a file holds, its
    // text saved as UTF-8 is UTF-8; a file that is not UTF-8 is Windows-1252 and comes back byte
    // for byte (line ends as CR LF), nothing lost to "?".
    if (isutf8(input) != validutf8(input)) __builtin_trap();
    const std::string text = decodetextfile(input);
    if (!validutf8(encodetextfile(text, TextEncoding::Utf8).bytes)) __builtin_trap();
    if (!validutf8(input)) {
        const EncodedText back = encodetextfile(text, TextEncoding::Cp1252);
        if (back.replaced != 0 || back.bytes != texttofile(textfromfile(input))) __builtin_trap();
    }
    return 0;
}
