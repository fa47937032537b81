// Conversion between UTF-8 and CP1252, with characters outside CP1252 carried through.
#include <gtest/gtest.h>

#include "platform/cp1252.h"

namespace quendrel {
namespace {

TEST(Cp1252, GermanAndTheHighRange) {
    EXPECT_EQ(utf8tocp1252("Mädchen Größe Übel ß"),
              "M\xE4"
              "dchen Gr\xF6\xDF"
              "e \xDC"
              "bel \xDF");
    EXPECT_EQ(utf8tocp1252("€ „x“ – …"), "\x80 \x84x\x93 \x96 \x85");
    // Every assigned CP1252 byte survives the round trip.
    for (int b = 1; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) continue;
        EXPECT_EQ(utf8tocp1252(cp1252toutf8(one)), one) << b;
    }
}

TEST(Cp1252, CharactersOutsideCp1252PassThrough) {
    const std::string cases[] = {"Łódź", "λόγος", "😀", "a😀b", "漢字", "\xC2\x81", ""};
    for (const auto& text : cases) {
        SCOPED_TRACE(text);
        const std::string inner = utf8tocp1252(text);
        EXPECT_EQ(cp1252toutf8(inner), text);
    }
    // An escape is plain bytes that no word end cuts: 0x81, digits, 0x81.
    EXPECT_EQ(utf8tocp1252("ł"),
              "\x81"
              "322"
              "\x81");
}

TEST(Cp1252, InvalidUtf8IsReadAsCp1252) {
    EXPECT_EQ(utf8tocp1252("M\xE4"
                           "dchen \x93x\x94"),
              "M\xE4"
              "dchen \x93x\x94");
    EXPECT_EQ(cp1252toutf8("M\xE4"
                           "dchen"),
              "Mädchen");
    EXPECT_EQ(cp1252toutf8("\x81"
                           "12"),
              "\xC2\x81"
              "12");  // an unclosed escape stays bytes
}

// The user's text files: UTF-8 when the bytes are valid UTF-8 (a byte-order mark dropped), else
// Windows-1252, whose unassigned bytes are never taken for the start of an escape.
TEST(Cp1252, TextFilesAreUtf8ElseWindows1252) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string text;  // as the document holds it (CP1252, escapes, LF)
    };
    const Case cases[] = {
        {"utf-8", "schläft\r\nGrüße aus Köln",
         "schl\xE4"
         "ft\nGr\xFC\xDF"
         "e aus K\xF6"
         "ln"},
        {"utf-8 with a byte-order mark", "\xEF\xBB\xBFK\xC3\xB6ln", "K\xF6ln"},
        {"only a byte-order mark", "\xEF\xBB\xBF", ""},
        {"utf-8 outside cp1252", "Łódź",
         "\x81"
         "321\x81\xF3"
         "d\x81"
         "378\x81"},
        {"windows-1252",
         "schl\xE4"
         "ft \x84Gr\xFC\xDF"
         "e\x93\r\n",
         "schl\xE4"
         "ft \x84Gr\xFC\xDF"
         "e\x93\n"},
        {"one stray byte makes it all cp1252", "K\xC3\xB6ln K\xF6ln", "K\xC3\xB6ln K\xF6ln"},
        {"overlong utf-8 is cp1252", "\xC0\xAF", "\xC0\xAF"},
        {"a cut sequence at the end is cp1252", "Gr\xC3", "Gr\xC3"},
        // Not UTF-8 for all its mark: the mark's bytes are Windows-1252 characters too.
        {"a byte-order mark before cp1252", "\xEF\xBB\xBFK\xF6ln", "\xEF\xBB\xBFK\xF6ln"},
        {"unassigned bytes",
         "a\x81"
         "12\x81",
         "a\x81"
         "129\x81"
         "12\x81"
         "129\x81"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodetextfile(c.bytes), c.text);
    }
}

TEST(Cp1252, TextFilesAreWrittenWithoutEscapes) {
    struct Case {
        const char* name;
        std::string text;
        TextEncoding encoding;
        std::string bytes;
        std::size_t replaced;
    };
    const std::string lodz =
        "\x81"
        "321\x81\xF3"
        "d\x81"
        "378\x81";  // Łódź
    const Case cases[] = {
        {"utf-8",
         "Gr\xFC\xDF"
         "e\n" +
             lodz,
         TextEncoding::Utf8, "Grüße\r\nŁódź", 0},
        {"utf-8 emoji",
         "a\x81"
         "128512\x81",
         TextEncoding::Utf8, "a😀", 0},
        {"cp1252",
         "Gr\xFC\xDF"
         "e\n" +
             lodz,
         TextEncoding::Cp1252,
         "Gr\xFC\xDF"
         "e\r\n?\xF3"
         "d?",
         2},
        {"cp1252 keeps what a cp1252 file brought", decodetextfile("a\x81\x93"),
         TextEncoding::Cp1252, "a\x81\x93", 0},
        {"an unclosed mark is a byte",
         "\x81"
         "12",
         TextEncoding::Cp1252,
         "\x81"
         "12",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EncodedText file = encodetextfile(c.text, c.encoding);
        EXPECT_EQ(file.bytes, c.bytes);
        EXPECT_EQ(file.replaced, c.replaced);
    }
    // What a file in either encoding brings is written back byte for byte.
    for (const std::string bytes : {"Grüße\r\nŁódź 😀",
                                    "Gr\xFC\xDF"
                                    "e \x80\x84\x93\r\n"}) {
        const bool utf8 = isutf8(bytes);
        EXPECT_EQ(
            encodetextfile(decodetextfile(bytes), utf8 ? TextEncoding::Utf8 : TextEncoding::Cp1252)
                .bytes,
            bytes);
    }
}

}  // namespace
}  // namespace quendrel
