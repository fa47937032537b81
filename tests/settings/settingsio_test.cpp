// The stored settings: what a key holding given values loads, the font defaults and fallbacks,
// the placement check, what is written at exit, and a round trip.
#include "settings/settingsio.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "platform/memory/memorysettingsstore.h"

namespace quendrel {
namespace {

// Every setting in one line, so that a table row shows at once what differs.
std::string describe(const Settings& s) {
    std::ostringstream out;
    // An unset optional prints as "-", so a value that was never loaded cannot be mistaken for a
    // loaded 0.
    const auto opt = [](const std::optional<int>& v) {
        return v ? std::to_string(*v) : std::string("-");
    };
    out << "place " << opt(s.left) << ',' << opt(s.top) << ',' << opt(s.width) << ','
        << opt(s.height) << " Splitter " << s.Splitter << " ColofMeanings " << s.ColofMeanings
        << " GuessColor " << s.GuessColor << " flags " << s.Autotranslate << s.ASave << s.HotKey
        << s.Toolbar << s.PreserveStyle << s.TranslatePhrases << s.ExactMatch << s.DoGuess
        << s.ToEnglish << s.Sounds << s.Autosave << s.Brackets << s.ColMeanings << s.PopUps
        << s.EnglishOrder << s.ContextMeanings << " font ";
    // An empty font prints as "none" instead of its fields, so a load that clears the font differs
    // visibly from one that leaves a default record.
    if (s.fontinfo.empty())
        out << "none";
    else
        out << s.fontinfo.name() << '/' << s.fontinfo.size() << '/' << int(s.fontinfo.style())
            << '/' << s.fontinfo.colour();
    return out.str();
}

// Builds the record through FontInfo's own setters and copies its bytes. The stored binary
// therefore has the layout that WritesEveryValueInOrder checks: 268 bytes, with a length byte at
// 0, the name from 1, the size at 256, the style at 260 and the colour at 264.
std::vector<unsigned char> fontrecord(std::string_view name, int size, std::uint8_t style,
                                      Colour colour) {
    FontInfo f;
    f.setname(name);
    f.setsize(size);
    f.setstyle(style);
    f.setcolour(colour);
    return {f.bytes().begin(), f.bytes().end()};
}

// Each test starts and ends with resetsettings(), because readregistry, applystartupfont and
// writeregistry all work on the shared `settings` object.
class SettingsIoTest : public ::testing::Test {
  protected:
    void SetUp() override { resetsettings(); }
    void TearDown() override { resetsettings(); }
    // In StartUpFontDefault, {true, 9} gives Calibri 12 and {false, 9} gives Arial 11. The flag
    // therefore says whether Calibri is present, and the number is the main font size the Calibri
    // size is derived from.
    FontEnvironment calibri{true, 9};
    FontEnvironment nocalibri{false, 9};
};

TEST_F(SettingsIoTest, WhatAStoredKeyLoads) {
    using Change = std::function<void(Settings&)>;
    // One stored value. `kind` decides which of `text` and `bytes` is stored; Other puts a value
    // of neither kind under the name.
    struct Value {
        std::string name;
        ValueKind kind;
        std::string text;                  // String
        std::vector<unsigned char> bytes;  // Binary
    };
    const auto str = [](std::string name, std::string text) {
        return Value{std::move(name), ValueKind::String, std::move(text), {}};
    };
    const auto bin = [](std::string name, std::vector<unsigned char> b) {
        return Value{std::move(name), ValueKind::Binary, {}, std::move(b)};
    };
    const auto other = [](std::string name) {
        return Value{std::move(name), ValueKind::Other, {}, {}};
    };
    // A key holding all 24 values, 23 strings and fontinfo. loadedall is what the defaults become
    // after it is read, so a case built from it needs to state only what differs.
    const std::vector<Value> everything = {
        str("left", "100"),
        str("top", "50"),
        str("width", "800"),
        str("height", "600"),
        str("Splitter", "250"),
        str("ColofMeanings", "255"),
        str("GuessColor", "0"),
        str("Autotranslate", "0"),
        str("ASave", "1"),
        str("HotKey", "0"),
        str("Toolbar", "0"),
        str("PreserveStyle", "1"),
        str("TranslatePhrases", "1"),
        str("ExactMatch", "0"),
        str("DoGuess", "0"),
        str("ToEnglish", "0"),
        str("Sounds", "0"),
        str("Autosave", "1"),
        str("Brackets", "0"),
        str("ColMeanings", "0"),
        str("PopUps", "0"),
        str("EnglishOrder", "0"),
        str("ContextMeanings", "0"),
        bin("fontinfo", fontrecord("Verdana", 14, StyleBold | StyleItalic, 0x00FF0000)),
    };
    // Replaces values by name without moving them, which keeps the key's order. That order
    // matters, since a bad number stops the reading at its place (left is first, GuessColor
    // seventh).
    const auto with = [&](std::vector<Value> values, const std::vector<Value>& changed) {
        for (const Value& c : changed)
            for (Value& v : values)
                if (v.name == c.name) v = c;
        return values;
    };
    // Each expectation is a change applied to a default-constructed Settings, so an unset field
    // means the default survives the load.
    const Change nothing = [](Settings&) {};
    const Change placeandcolours = [](Settings& s) {
        s.left = 100;
        s.top = 50;
        s.width = 800;
        s.height = 600;
        s.Splitter = 250;
        s.ColofMeanings = 255;
    };
    // Captures placeandcolours by copy, so the lambda stays valid after the case table is built.
    const Change loadedall = [=](Settings& s) {
        placeandcolours(s);
        s.GuessColor = 0;
        s.Autotranslate = s.HotKey = s.Toolbar = s.ExactMatch = s.DoGuess = s.ToEnglish = s.Sounds =
            false;
        s.Brackets = s.ColMeanings = s.PopUps = s.EnglishOrder = s.ContextMeanings = false;
        s.ASave = s.PreserveStyle = s.TranslatePhrases = s.Autosave = true;
        s.fontinfo.setname("Verdana");
        s.fontinfo.setsize(14);
        s.fontinfo.setstyle(StyleBold | StyleItalic);
        s.fontinfo.setcolour(0x00FF0000);
    };
    // Replaces the whole record, so style and colour fall back to FontInfo's defaults. This is the
    // result whenever fontinfo cannot be taken as a record (a string, another kind, or more than
    // 268 bytes). With Calibri the size is the main size plus 3 (9 gives 12, 11 gives 14); without
    // it, Arial 10.
    const auto fallbackfont = [](std::string name, int size) {
        return [=](Settings& s) {
            s.fontinfo = FontInfo{};
            s.fontinfo.setname(name);
            s.fontinfo.setsize(size);
        };
    };
    // b runs after a, so it overrides what a set. This lets a case state "everything, except these
    // fields".
    const auto both = [](Change a, Change b) {
        return [=](Settings& s) {
            a(s);
            b(s);
        };
    };

    struct Case {
        std::string name;
        std::vector<Value> stored;
        FontEnvironment fonts;
        Change expected;  // applied to the defaults
    };
    // A non-numeric or out-of-range integer ends the reading at that value: with a bad left
    // nothing is taken, with a bad GuessColor the six values before it are. An empty integer or a
    // value of the wrong kind is only skipped, and the reading goes on.
    const Case cases[] = {
        {"an empty key", {}, calibri, nothing},
        {"every value", everything, calibri, loadedall},
        {"on/off: yes is off",
         {str("Autotranslate", "yes"), str("HotKey", "true"), str("ASave", "1")},
         calibri,
         [](Settings& s) {
             // Only "1" turns a flag on; "yes" and "true" read as off. An empty text keeps the
             // default instead, as the next case shows.
             s.Autotranslate = s.HotKey = false;
             s.ASave = true;
         }},
        {"on/off: empty keeps the default",
         {str("Autotranslate", ""), str("ASave", "")},
         calibri,
         nothing},
        {"left is not a number: nothing is taken", with(everything, {str("left", "abc")}), calibri,
         nothing},
        {"GuessColor is not a number: the values before it are taken",
         with(everything, {str("GuessColor", "abc")}), calibri, placeandcolours},
        {"an empty integer is skipped", with(everything, {str("left", ""), str("Splitter", "")}),
         calibri,
         both(loadedall,
              [](Settings& s) {
                  // The empty texts are skipped, so left stays unset and Splitter stays at -1.
                  // Every other value of the key still loads.
                  s.left.reset();
                  s.Splitter = -1;
              })},
        {"a string value of another kind counts as missing",
         with(everything, {other("left"), bin("Autotranslate", {'1'}), other("Sounds")}), calibri,
         both(loadedall,
              [](Settings& s) {
                  // left, Autotranslate and Sounds are read as missing, so they keep their
                  // defaults rather than stopping the reading as a bad number would.
                  s.left.reset();
                  s.Autotranslate = s.Sounds = true;
              })},
        {"integers: sign, range",
         {str("left", "-2147483648"), str("top", "2147483647"), str("Splitter", "-1"),
          str("ColofMeanings", "-16777201"), str("GuessColor", "0")},
         calibri,
         [](Settings& s) {
             // -2147483647 - 1 spells INT_MIN, since the literal 2147483648 does not fit an int.
             // ColofMeanings keeps the 32-bit pattern of -16777201: 2^32 - 16777201 = 4278190095 =
             // 0xFF00000F. Splitter's "-1" leaves it at -1.
             s.left = -2147483647 - 1;
             s.top = 2147483647;
             s.ColofMeanings = 0xFF00000FU;
             s.GuessColor = 0;
         }},
        {"integers: out of range",
         {str("left", "1"), str("top", "2147483648"), str("Splitter", "5")},
         calibri,
         [](Settings& s) { s.left = 1; }},
        {"integers: a plus sign", {str("left", "+5"), str("top", "7")}, calibri, nothing},
        {"integers: blanks", {str("left", " 5"), str("top", "7")}, calibri, nothing},
        {"integers: hexadecimal", {str("left", "$10"), str("top", "7")}, calibri, nothing},
        {"fontinfo as a string, Calibri installed", with(everything, {str("fontinfo", "Verdana")}),
         calibri, both(loadedall, fallbackfont("Calibri", 12))},
        {"fontinfo as a string, no Calibri", with(everything, {str("fontinfo", "Verdana")}),
         nocalibri, both(loadedall, fallbackfont("Arial", 10))},
        {"fontinfo of another kind",
         {other("fontinfo")},
         FontEnvironment{true, 11},
         fallbackfont("Calibri", 14)},
        {"fontinfo longer than 268 bytes",
         {bin("fontinfo", std::vector<unsigned char>(269, 7))},
         nocalibri,
         fallbackfont("Arial", 10)},
        {"fontinfo shorter than 268 bytes fills the start of the record",
         {bin("fontinfo", {6, 'T', 'a', 'h', 'o', 'm', 'a'})},
         nocalibri,
         [](Settings& s) { s.fontinfo.setname("Tahoma"); }},
        {"fontinfo of no bytes", {bin("fontinfo", {})}, calibri, nothing},
        {"fontinfo naming no font", {bin("fontinfo", fontrecord("", 20, 0, 0))}, calibri, nothing},
        {"a colour of 0 is black",
         {str("ColofMeanings", "0")},
         calibri,
         [](Settings& s) { s.ColofMeanings = 0; }},
    };
    // Each case gets a fresh key that exists and holds only that case's values, written in the
    // listed order.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemorySettingsStore key;
        key.keyexists = true;
        for (const Value& v : c.stored) {
            if (v.kind == ValueKind::String)
                key.setstring(v.name, v.text);
            else if (v.kind == ValueKind::Binary)
                key.setbinary(v.name, v.bytes);
            else
                key.setother(v.name);
        }
        resetsettings();
        // The empty-key case expects "none", so it shows that reading clears a font left from
        // earlier even when nothing is stored.
        settings.fontinfo.setname("left over");  // start-up clears it
        readregistry(key, c.fonts);
        Settings expected;
        c.expected(expected);
        EXPECT_EQ(describe(settings), describe(expected));
        // Reading opens and closes an existing key exactly once and never writes to it.
        EXPECT_FALSE(key.isopen());
        EXPECT_EQ(key.closecount(), 1);
        EXPECT_TRUE(key.writes.empty());
    }
}

TEST_F(SettingsIoTest, AMissingKeyKeepsEveryDefault) {
    MemorySettingsStore key;
    // keyexists is false by default, so the value is never found. No key is opened, so closecount
    // stays 0, and the leftover font is still cleared.
    key.setstring("Autotranslate", "0");  // not found: the key does not exist
    settings.fontinfo.setname("left over");
    readregistry(key, calibri);
    EXPECT_EQ(describe(settings), describe(Settings{}));
    EXPECT_FALSE(key.keyexists);  // reading never creates it
    EXPECT_EQ(key.closecount(), 0);
}

TEST_F(SettingsIoTest, StartUpFontDefault) {
    struct Case {
        std::string name;
        FontEnvironment fonts;
        std::string stored;  // empty: none
        std::string font;
        int size;
    };
    const Case cases[] = {
        {"Calibri at the main font size plus 3", {true, 9}, "", "Calibri", 12},
        {"Calibri follows the main font size", {true, 10}, "", "Calibri", 13},
        {"Arial 11 without Calibri", {false, 9}, "", "Arial", 11},
        {"a stored font stays", {true, 9}, "Verdana", "Verdana", 14},
    };
    // In every case style and colour end as 0. A stored font keeps its name and size (Verdana 14),
    // while with no font the size comes from the main size: 9 + 3 = 12, 10 + 3 = 13, or Arial 11.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetsettings();
        if (!c.stored.empty()) {
            settings.fontinfo.setname(c.stored);
            settings.fontinfo.setsize(14);
        }
        applystartupfont(c.fonts);
        EXPECT_EQ(settings.fontinfo.name(), c.font);
        EXPECT_EQ(settings.fontinfo.size(), c.size);
        EXPECT_EQ(settings.fontinfo.style(), 0);
        EXPECT_EQ(settings.fontinfo.colour(), 0U);
    }
}

TEST(Placement, BringsAWindowOffTheScreenBack) {
    struct Case {
        std::string name;
        Placement in;
        int left, top;
    };
    // On a 1280 x 1024 screen, left goes to 0 when it exceeds 1280 - 40 = 1240, or when left +
    // width < 40 (-760 + 800 = 40 stays, -761 gives 39). Top goes to 0 when top + height < 40
    // (-600 + 610 = 10) or when top > 1024. Width and height never change.
    const Case cases[] = {
        {"on the screen", {100, 50, 800, 600}, 100, 50},
        {"left beyond the right edge", {5000, 50, 800, 600}, 0, 50},
        {"left at the screen width minus 40", {1240, 50, 800, 600}, 1240, 50},
        {"left one further", {1241, 50, 800, 600}, 0, 50},
        {"right edge at 40", {-760, 50, 800, 600}, -760, 50},
        {"right edge at 39", {-761, 50, 800, 600}, 0, 50},
        {"top -600, height 610", {100, -600, 800, 610}, 100, 0},
        {"bottom edge at 40", {100, -570, 800, 610}, 100, -570},
        {"top at the screen height", {100, 1024, 800, 600}, 100, 1024},
        {"top below the screen", {100, 1025, 800, 600}, 100, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Placement out = checkplacement(c.in, 1280, 1024);
        EXPECT_EQ(out.left, c.left);
        EXPECT_EQ(out.top, c.top);
        EXPECT_EQ(out.width, c.in.width);
        EXPECT_EQ(out.height, c.in.height);
    }
}

// Supplies the placement, the exact-match box and the font that writeregistry takes from the
// window rather than from `settings`.
WindowState somewindow() {
    WindowState w;
    w.placement = {12, -3, 900, 700};
    w.exactmatch = false;
    w.sourcefont.name = "DejaVu Sans";
    w.sourcefont.size = 13;
    w.sourcefont.style = StyleBold | StyleUnderline | StyleStrikeOut;
    w.sourcefont.colour = 0x00123456;
    return w;
}

TEST_F(SettingsIoTest, WritesEveryValueInOrder) {
    MemorySettingsStore key;            // the key does not exist yet
    // 0xFF000001 - 2^32 = -16777215, the text expected for GuessColor below.
    settings.GuessColor = 0xFF000001U;  // above the signed range: stored as a negative number
    settings.ExactMatch = true;         // the check box says otherwise
    settings.Splitter = 321;
    writeregistry(key, somewindow());
    EXPECT_TRUE(key.keyexists);
    EXPECT_EQ(key.writes, (std::vector<std::string>{
                              "left",       "top",           "width",           "height",
                              "GuessColor", "Splitter",      "ColofMeanings",   "Autotranslate",
                              "DoGuess",    "HotKey",        "Sounds",          "Toolbar",
                              "Autosave",   "PreserveStyle", "ExactMatch",      "TranslatePhrases",
                              "Brackets",   "ToEnglish",     "ColMeanings",     "PopUps",
                              "ASave",      "EnglishOrder",  "ContextMeanings", "fontinfo"}));
    // Only some values are checked; ColofMeanings, Autotranslate, ASave, Autosave, EnglishOrder
    // and ContextMeanings show the texts written for the values left by resetsettings().
    const std::pair<std::string, std::string> expected[] = {
        {"left", "12"},
        {"top", "-3"},
        {"width", "900"},
        {"height", "700"},
        {"GuessColor", "-16777215"},
        {"Splitter", "321"},
        {"ColofMeanings", "32768"},
        {"Autotranslate", "1"},
        {"ASave", "0"},
        {"ExactMatch", "0"},
        {"Autosave", "0"},
        {"EnglishOrder", "1"},
        {"ContextMeanings", "1"},
    };
    for (const auto& [name, text] : expected) {
        SCOPED_TRACE(name);
        EXPECT_EQ(key.value(name).kind, ValueKind::String);
        EXPECT_EQ(key.value(name).text, text);
    }
    const StoredValue font = key.value("fontinfo");
    ASSERT_EQ(font.kind, ValueKind::Binary);
    ASSERT_EQ(font.bytes.size(), 268U);
    // The record is a length byte, the name, the size as four little-endian bytes at 256, the
    // style bits at 260 (Bold|Underline|StrikeOut gives 1|4|8 = 13), and the colour 0x00123456
    // little-endian at 264.
    EXPECT_EQ(font.bytes[0], 11);
    EXPECT_EQ(std::string(font.bytes.begin() + 1, font.bytes.begin() + 12), "DejaVu Sans");
    EXPECT_EQ(std::vector<unsigned char>(font.bytes.begin() + 256, font.bytes.begin() + 261),
              (std::vector<unsigned char>{13, 0, 0, 0, 1 | 4 | 8}));
    EXPECT_EQ(std::vector<unsigned char>(font.bytes.begin() + 264, font.bytes.end()),
              (std::vector<unsigned char>{0x56, 0x34, 0x12, 0x00}));
    EXPECT_FALSE(key.isopen());
}

TEST_F(SettingsIoTest, WritingFailures) {
    MemorySettingsStore refused;
    refused.refuseopen = true;
    // When the key cannot be opened, nothing is written.
    writeregistry(refused, somewindow());
    EXPECT_TRUE(refused.writes.empty());

    MemorySettingsStore partly;
    partly.refusewrites = {"top", "Sounds"};
    writeregistry(partly, somewindow());
    // A refused write is skipped and the writing goes on: 24 - 2 = 22. ASave comes after the
    // refused top and Sounds, and its text is still stored.
    EXPECT_EQ(partly.writes.size(), 22U);  // 23 strings and fontinfo, less the two refused
    EXPECT_EQ(partly.value("top").kind, ValueKind::Missing);
    EXPECT_EQ(partly.value("ASave").text, "0");
}

TEST_F(SettingsIoTest, ALongFontNameKeeps255Characters) {
    MemorySettingsStore key;
    WindowState w = somewindow();
    // The name's length is held in one byte, so writing keeps only the first 255 characters and
    // reading returns those.
    w.sourcefont.name = std::string(300, 'F');
    writeregistry(key, w);
    resetsettings();
    readregistry(key, calibri);
    EXPECT_EQ(settings.fontinfo.name(), std::string(255, 'F'));
}

TEST_F(SettingsIoTest, RoundTrip) {
    Settings& s = settings;
    s.Splitter = 277;
    s.ColofMeanings = 0x00ABCDEF;
    // 0xFFFFFFFF is written as "-1" and must read back as the same unsigned pattern.
    s.GuessColor = 0xFFFFFFFFU;
    s.Autotranslate = s.HotKey = s.Toolbar = s.DoGuess = s.ToEnglish = s.Sounds = false;
    s.Brackets = s.ColMeanings = s.PopUps = s.EnglishOrder = s.ContextMeanings = false;
    s.ASave = s.PreserveStyle = s.TranslatePhrases = s.Autosave = true;
    s.UntranslatedColor = 0x00FF00;
    MemorySettingsStore key;
    writeregistry(key, somewindow());

    // Taken after the write, so its font is whatever the write left in `settings`. Comparing the
    // bytes checks that the whole 268-byte record survives the trip, not just the name.
    Settings expected = settings;
    expected.left = 12;
    expected.top = -3;
    expected.width = 900;
    expected.height = 700;
    expected.ExactMatch = false;
    expected.UntranslatedColor = 255;  // never stored: every run starts with red

    resetsettings();
    readregistry(key, calibri);
    EXPECT_EQ(describe(settings), describe(expected));
    EXPECT_EQ(settings.fontinfo.bytes(), expected.fontinfo.bytes());
    EXPECT_EQ(settings.fontinfo.name(), "DejaVu Sans");
    EXPECT_EQ(settings.UntranslatedColor, 255U);
}

TEST(StoredInteger, ValidDecimalText) {
    const std::pair<std::string, std::optional<int>> cases[] = {
        {"0", 0},
        {"-1", -1},
        {"32768", 32768},
        {"007", 7},
        {"-0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"1.0", std::nullopt},
        {"0x10", std::nullopt},
        {"abc", std::nullopt},
    };
    // Only an optional minus followed by decimal digits within the 32-bit range is accepted;
    // leading zeros and "-0" are fine. A plus, blanks, a point, "0x" or overflow give nullopt.
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(parsestoredint(text), value);
    }
    // Flags are written as "1" and "0", the only texts reading maps to on and off.
    EXPECT_EQ(onofftext(true), "1");
    EXPECT_EQ(onofftext(false), "0");
}

}  // namespace
}  // namespace quendrel
