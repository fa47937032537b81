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

TEST(Cp1252, InvalidUtf8IsReadAsLatin1) {
    EXPECT_EQ(utf8tocp1252("M\xE4"
                           "dchen"),
              "M\xE4"
              "dchen");
    EXPECT_EQ(cp1252toutf8("M\xE4"
                           "dchen"),
              "Mädchen");
    EXPECT_EQ(cp1252toutf8("\x81"
                           "12"),
              "\xC2\x81"
              "12");  // an unclosed escape stays bytes
}

}  // namespace
}  // namespace quendrel
