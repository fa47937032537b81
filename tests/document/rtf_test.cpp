// The RTF reader and writer: what the fixtures of real writers read as, hostile input, and
// write-then-read.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "document/rtf/rtf.h"
#include "platform/cp1252.h"

namespace quendrel {
namespace {

// Reads a fixture as raw bytes from the directory named by QUENDREL_FIXTURES. A missing file fails
// the test and yields an empty string, so the cases after it still run.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(QUENDREL_FIXTURES) + "/rtf/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Fails the test if readrtf refuses the input, but still returns the document so the later checks
// report what was read.
MemoryDocument read(std::string_view rtf) {
    MemoryDocument doc;
    EXPECT_TRUE(readrtf(rtf, doc));
    return doc;
}

// The attributes of the first character of `word` in the document.
CharAttributes at(const MemoryDocument& doc, std::string_view word) {
    // The document holds cp1252 bytes, so the UTF-8 word is converted before the search. If it is
    // absent, the failure is recorded and offset 0 is used, so the test keeps going.
    const auto p = doc.text().find(utf8tocp1252(word));
    EXPECT_NE(p, std::string::npos) << word;
    return doc.attributesat(p == std::string::npos ? 0 : static_cast<int>(p));
}

// The paragraph attributes of the paragraph holding `word`.
ParaAttributes paraof(const MemoryDocument& doc, std::string_view word) {
    // The paragraph is found by counting line feeds before the match: "a\nb\nword" has two, so
    // index 2. This relies on paragraphs() having one entry per line-feed-separated paragraph,
    // which the fixture loop checks.
    const std::string text = doc.text();
    const auto p = text.find(utf8tocp1252(word));
    EXPECT_NE(p, std::string::npos) << word;
    const auto index = std::count(text.begin(), text.begin() + static_cast<long>(p), '\n');
    return doc.paragraphs()[static_cast<std::size_t>(index)];
}

// Describes one fixture: the file to read, its expected text, and the attribute checks to run on
// the resulting document.
struct FixtureCase {
    const char* file;
    const char* text;  ///< UTF-8, paragraphs joined by "\n"
    std::function<void(const MemoryDocument&)> facts;
};

// Each fixture is checked by its whole text and then by a few attributes taken at chosen words.
TEST(RtfReader, ReadsWhatRealWritersWrite) {
    const FixtureCase cases[] = {
        {"pandoc-letter.rtf",
         "Sehr geehrte Frau Müller,\nvielen Dank für Ihren Brief vom 3. März – wir freuen uns "
         "über „Ihre“ Anfrage.\nerster Punkt\nzweiter Punkt\nMit freundlichen Grüßen alt €",
         [](const MemoryDocument& d) {
             EXPECT_EQ(at(d, "Dank").style, StyleBold);
             EXPECT_EQ(at(d, "Brief").style, StyleItalic);
             EXPECT_EQ(at(d, "alt").style, StyleStrikeOut);
             EXPECT_EQ(at(d, "vielen").name, "Helvetica");
             EXPECT_EQ(paraof(d, "erster").numbering, Numbering::Bullet);
             EXPECT_EQ(paraof(d, "erster").leftindent, 360);
             EXPECT_EQ(paraof(d, "erster").firstindent, -360);
             EXPECT_EQ(paraof(d, "Mit").numbering, Numbering::None);
         }},
        {"enscript-plain.rtf", "Hallo Welt\nzweite Zeile mit ä und ß",
         [](const MemoryDocument& d) { EXPECT_EQ(at(d, "Hallo").name, "Courier New"); }},
        {"word-letter.rtf",
         "Berlin, 4. März 2024\nSehr geehrter Herr Grün,\nwir danken Ihnen für die schnelle "
         "Lieferung. Mehr unter unserer Seite.\nRechnung\nLieferschein\n1.\tErste "
         "Zahlung\nMit freundlichen Grüßen",
         [](const MemoryDocument& d) {
             EXPECT_EQ(paraof(d, "Berlin").alignment, Alignment::Right);
             const CharAttributes heading = at(d, "Sehr");
             EXPECT_EQ(heading.name, "Tahoma");
             EXPECT_EQ(heading.size, 14);
             EXPECT_EQ(heading.style, StyleBold);
             // Colours pack red in the low byte and blue in the high one: red 31 is 0x1F, green 56
             // is 0x38, blue 100 is 0x64, giving 0x64381F.
             EXPECT_EQ(heading.colour, 0x64381Fu);  // \red31\green56\blue100
             EXPECT_EQ(at(d, "wir").name, "Calibri");
             EXPECT_EQ(at(d, "wir").size, 11);
             EXPECT_EQ(paraof(d, "wir").alignment, Alignment::Justify);
             EXPECT_EQ(paraof(d, "wir").firstindent, 567);
             EXPECT_EQ(at(d, "schnelle").style, StyleUnderline);
             EXPECT_EQ(at(d, "unserer").colour, 0xFF0000u);  // the link's blue
             EXPECT_EQ(paraof(d, "Rechnung").numbering, Numbering::Bullet);
             EXPECT_EQ(paraof(d, "Lieferschein").numbering, Numbering::Bullet);
             EXPECT_EQ(at(d, "Lieferschein").style, StyleStrikeOut);
             EXPECT_EQ(paraof(d, "Erste").numbering, Numbering::None);  // numbered: label kept
         }},
        {"libreoffice-letter.rtf",
         "Einladung zum Sommerfest\nLiebe Kolleginnen und Kollegen, am Freitag feiern wir im "
         "Garten. Bitte bringt gute Laune mit – und einen Salat für das Buffet.\nKuchen\n"
         "Getränke\nEuer Festkomitee",
         [](const MemoryDocument& d) {
             EXPECT_EQ(paraof(d, "Einladung").alignment, Alignment::Centre);
             EXPECT_EQ(at(d, "Einladung").size, 16);
             EXPECT_EQ(at(d, "Einladung").name, "Liberation Serif");
             EXPECT_EQ(at(d, "Freitag").colour, 0x1E21C9u);
             EXPECT_EQ(paraof(d, "Liebe").leftindent, 567);
             EXPECT_EQ(paraof(d, "Liebe").rightindent, 567);
             EXPECT_EQ(paraof(d, "Kuchen").numbering, Numbering::Bullet);
             EXPECT_EQ(at(d, "Getr").style, StyleUnderline);  // \ulw
             EXPECT_EQ(at(d, "Euer").name, "Liberation Sans");
             EXPECT_EQ(at(d, "Euer").size, 10);  // \fs21: 10.5 points
             // The odd half-point size 21 is kept as size 10 with the halfpoint flag set, so the
             // half point is not lost.
             EXPECT_TRUE(at(d, "Euer").halfpoint);
         }},
        {"wordpad-letter.rtf",
         "Protokoll der Sitzung\nAnwesend waren alle Mitglieder. Der Vorstand berichtete über "
         "das Jahr.\nHaushalt\nWahlen\nVerschiedenes\nEnde: 21:30 Uhr (verschoben)",
         [](const MemoryDocument& d) {
             EXPECT_EQ(paraof(d, "Protokoll").alignment, Alignment::Centre);
             EXPECT_EQ(at(d, "Protokoll").style, StyleBold);
             EXPECT_EQ(at(d, "Anwesend").style, 0);
             EXPECT_EQ(at(d, "alle").colour, 0xBB4D00u);
             // The search starts at the full stop right after the coloured word, so this checks
             // that the colour ends before that full stop.
             EXPECT_EQ(at(d, ". Der").colour, 0u);
             for (const char* item : {"Haushalt", "Wahlen", "Verschiedenes"})
                 EXPECT_EQ(paraof(d, item).numbering, Numbering::Bullet) << item;
             EXPECT_EQ(paraof(d, "Ende").numbering, Numbering::None);
             EXPECT_EQ(at(d, "Ende").name, "Courier New");
             EXPECT_EQ(at(d, "(verschoben)").style, StyleStrikeOut);
         }},
        {"abiword-note.rtf", "Notiz: Termin am Montag um 9 Uhr.\nZweite Zeile\nnach Umbruch",
         [](const MemoryDocument& d) {
             EXPECT_EQ(at(d, "Termin").style, StyleBold);
             EXPECT_EQ(at(d, "Montag").colour, 0x0000FFu);
             EXPECT_EQ(paraof(d, "Zweite").rightindent, 1440);
         }},
        {"codepages.rtf", "Привет\nあい\nä€😀Γ",
         [](const MemoryDocument& d) { EXPECT_EQ(at(d, "Привет").name, "Arial"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const MemoryDocument doc = read(fixture(c.file));
        // The expected text is UTF-8, so the document's cp1252 bytes are converted back before
        // comparing.
        EXPECT_EQ(cp1252toutf8(doc.text()), c.text);
        const std::string text = doc.text();
        // Every fixture must have exactly one paragraph entry per line feed plus one. paraof
        // depends on this count.
        EXPECT_EQ(doc.paragraphs().size(),
                  static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
        c.facts(doc);
    }
}

// Each case gives only the expected visible text, so any destination, hidden text or binary data
// that leaks through makes it fail.
TEST(RtfReader, ControlWordsAndScoping) {
    struct Case {
        const char* rtf;
        const char* text;
    };
    const Case cases[] = {
        {R"({\rtf1 a{\b b}c})", "abc"},
        {R"({\rtf1 x\emdash y\endash z\lquote q\rquote\ldblquote d\rdblquote\~\-\_})",
         "x—y–z‘q’“d”\u00a0-"},
        {R"({\rtf1 a\tab b\line c})", "a\tb\nc"},
        {R"({\rtf1 \u-3913?\u8364?})", "\uf0b7€"},
        {R"({\rtf1\uc2 \u8364\'80\'80x})", "€x"},
        {R"({\rtf1\uc0 \u8364 x})", "€x"},
        {R"({\rtf1 {\field{\*\fldinst HYPERLINK "x"}{\fldrslt Link}}})", "Link"},
        {R"({\rtf1 {\*\unknown hidden}{\info{\title T}}{\stylesheet{S;}}a})", "a"},
        {R"({\rtf1 a{\pict\bin4 {}\}}b})", "ab"},
        {R"({\rtf1 a\bin3 {}}b})", "ab"},
        {R"({\rtf1 a{\v hidden}b})", "ab"},
        {R"({\rtf1 a\par\par})", "a\n"},
        {R"({\rtf1 \{\}\\})", "{}\\"},
        {"{\\rtf1 a\\\nb}", "a\nb"},
        {R"({\rtf1 a\cell b\cell\row c})", "a\tb\t\nc"},
        {R"({\rtf1 a}trailing)", "a"},
        // A surrogate pair is two \u in a row; text between them parts them.
        {R"({\rtf1 A\u55357?\u56832?C})", "A😀C"},
        {R"({\rtf1 A\u55357?B\u56832?C})", "ABC"},
        {R"({\rtf1 A\u55357?\tab\u56832?C})", "A\tC"},
        // Bytes of a double-byte code page come before a \u that follows them.
        {R"({\rtf1\ansicpg932 \'82\'a0\u8364?})", "あ€"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rtf);
        // Characters outside cp1252 must survive the read, since the UTF-8 conversion has to give
        // them back.
        EXPECT_EQ(cp1252toutf8(read(c.rtf).text()), c.text);
    }
}

// Some writers put a list item's whole paragraph into its label group, after the label and a tab.
TEST(RtfReader, ListItemsWrittenWholeInTheirLabel) {
    // Pairs the expected text with the numbering of each paragraph in order.
    struct Case {
        const char* rtf;
        const char* text;
        std::vector<Numbering> numbering;
    };
    // Short names keep the case tables readable.
    const Numbering bullet = Numbering::Bullet, none = Numbering::None;
    const Case cases[] = {
        {R"({\rtf1 {\listtext\'95\tab erster Punkt\par}{\listtext\'95\tab zweiter Punkt\par}danach\par})",
         "erster Punkt\nzweiter Punkt\ndanach",
         {bullet, bullet, none}},
        {R"({\rtf1 {\listtext 1.\tab Erste\par}{\listtext 2.\tab Zweite\par}Ende})",
         "1.\tErste\n2.\tZweite\nEnde",
         {none, none, none}},
        {R"({\rtf1 {\listtext{\f1\'b7}\tab{\b fett}\par}danach})", "fett\ndanach", {bullet, none}},
        // The usual forms: the label alone in its group, a tab before the bullet too.
        {R"({\rtf1 {\listtext\'95\tab}eins\par{\listtext\tab\u8226 ?\tab}zwei\par drei})",
         "eins\nzwei\ndrei",
         {bullet, bullet, none}},
    };
    // Bullet labels are dropped and marked as Numbering::Bullet, while numeric labels stay in the
    // text with no numbering. Both follow from the cases' expectations.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rtf);
        const MemoryDocument d = read(c.rtf);
        EXPECT_EQ(cp1252toutf8(d.text()), c.text);
        std::vector<Numbering> numbering;
        for (const ParaAttributes& p : d.paragraphs()) numbering.push_back(p.numbering);
        EXPECT_EQ(numbering, c.numbering);
    }
    // Character formatting written inside the label group still applies to the paragraph text
    // taken out of it.
    EXPECT_EQ(at(read(cases[2].rtf), "fett").style, StyleBold);
}

// \fs counts half-points, so \fs30 is size 15. \plain falls back to font 0 and size 12 while
// keeping the paragraph. \par carries the paragraph attributes on, and \pard resets them to the
// defaults.
TEST(RtfReader, PlainAndPardResetTheirAttributes) {
    const MemoryDocument d = read(
        R"({\rtf1{\fonttbl{\f0 Arial;}{\f1 Courier;}}\qc\li100\f1\fs30\b\i a\plain b\par\pard c})");
    EXPECT_EQ(d.attributesat(0).style, StyleBold | StyleItalic);
    EXPECT_EQ(d.attributesat(0).name, "Courier");
    EXPECT_EQ(d.attributesat(0).size, 15);
    EXPECT_EQ(d.attributesat(1).style, 0);
    EXPECT_EQ(d.attributesat(1).name, "Arial");
    EXPECT_EQ(d.attributesat(1).size, 12);
    EXPECT_EQ(d.paragraphs()[0].alignment, Alignment::Centre);
    EXPECT_EQ(d.paragraphs()[0].leftindent, 100);
    EXPECT_EQ(d.paragraphs()[1], ParaAttributes{});
}

// Hostile and broken files: each is refused or read to what it holds, quickly and without a
// large allocation (the sanitizer build would report a crash or a leak).
TEST(RtfReader, BadInputs) {
    // Nests 100,000 groups to make sure nesting depth costs neither recursion nor unbounded state.
    const std::string deep =
        "{\\rtf1 " + std::string(100000, '{') + "x" + std::string(100000, '}') + "after}";
    // Beyond the depth the reader keeps a state for, the text stays and destinations are skipped.
    const std::string deepwords = "{\\rtf1 " + std::string(5000, '{') +
                                  "{\\b tief}\\par{\\*\\unknown weg}{\\fonttbl{\\f0 F;}}unten "
                                  "{\\i bleibt}\\par" +
                                  std::string(5000, '}') + "after}";
    // Opens groups and never closes them; the text inside must still be kept.
    const std::string wideopen = "{\\rtf1 a" + std::string(100000, '{') + "b";
    // A control word ten million letters long must be scanned in linear time and skipped as a
    // whole.
    const std::string longword = "{\\rtf1 a\\" + std::string(10'000'000, 'x') + " b}";
    // A number of ten million digits overflows any integer type and must not change the text.
    const std::string longnumber = "{\\rtf1 a\\fs" + std::string(10'000'000, '9') + " b}";
    // The font numbers reach 19999 × 100000 = 1,999,900,000, and the last one is selected.
    // Anything sized by font number instead of font count would allocate far too much.
    const std::string manyfonts = [] {
        std::string s = "{\\rtf1{\\fonttbl";
        for (int i = 0; i < 20000; ++i) s += "{\\f" + std::to_string(i * 100000) + " F;}";
        return s + "}\\f1999900000 a}";
    }();
    // A million-character font name must be cut down, as the check against rtfmaxfontname below
    // requires.
    const std::string longname = "{\\rtf1{\\fonttbl{\\f0 " + std::string(1'000'000, 'N') + ";}}a}";
    struct Case {
        const char* name;
        std::string bytes;
        bool accepted;
        const char* text;
    };
    // Refused inputs are the ones that do not start as RTF. Broken but real RTF is accepted up to
    // where it breaks: a font table cut off inside yields no text.
    const Case cases[] = {
        {"empty", "", false, ""},
        {"not rtf", "Hallo Welt", false, ""},
        {"html", "<html><body>{\\rtf1}</body></html>", false, ""},
        {"truncated", "{\\rtf1{\\fonttbl{\\f0 Ari", true, ""},
        {"truncated text", "{\\rtf1 Hallo {\\b We", true, "Hallo We"},
        {"unbalanced close", "{\\rtf1 a}}}}b", true, "a"},
        {"deep nesting", deep, true, "xafter"},
        {"deep nesting with words", deepwords, true, "tief\nunten bleibt\nafter"},
        {"open groups", wideopen, true, "ab"},
        {"bin of two gigabytes", "{\\rtf1 a\\bin2147483648 xyz", true, "a"},
        {"negative bin", "{\\rtf1 a\\bin-5 b}", true, "ab"},
        {"long control word", longword, true, "ab"},
        {"long number", longnumber, true, "ab"},
        {"many fonts", manyfonts, true, "a"},
        {"long font name", longname, true, "a"},
        {"backslash at end", "{\\rtf1 a\\", true, "a"},
        {"hex at end", "{\\rtf1 a\\'4", true, "a"},
        {"lone surrogate", "{\\rtf1 \\u-10179?a}", true, "a"},
        {"garbage", "{\\rtf1 \x01\xff\x80\\'zz\\u99999999?b}", true, "ÿ€b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryDocument doc;
        // Seeding the document shows whether a refused read touched it.
        doc.settext("before");
        // Only the readrtf call is timed, so setup and checks do not count toward the limit.
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(readrtf(c.bytes, doc), c.accepted);
        // Generous: the point is that nothing is quadratic (a 10 MB word takes milliseconds).
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
        if (c.accepted)
            EXPECT_EQ(cp1252toutf8(doc.text()), c.text);
        else
            EXPECT_EQ(doc.text(), "before");  // a refused file leaves the document alone
        // Holds for every case, accepted or refused: no font name in the document is longer than
        // the reader's limit.
        EXPECT_LE(doc.attributesat(0).name.size(), rtfmaxfontname);
    }
}

// Two documents match when their text, paragraph attributes and run starts and attributes are
// equal. Run ends need no check, since each run ends where the next begins and the texts are
// equal.
bool samemodel(const MemoryDocument& a, const MemoryDocument& b) {
    if (a.text() != b.text() || a.paragraphs() != b.paragraphs() ||
        a.runs().size() != b.runs().size())
        return false;
    for (std::size_t i = 0; i < a.runs().size(); ++i) {
        CharAttributes x = a.runs()[i].attributes, y = b.runs()[i].attributes;
        x.role = y.role = TextRole::Normal;  // RTF has no roles
        if (a.runs()[i].start != b.runs()[i].start || !(x == y)) return false;
    }
    return true;
}

// Round trip: each model is written, read back, and must give the same model, and writing that
// again must give the same bytes.
TEST(RtfWriter, WhatIsWrittenReadsBackTheSame) {
    MemoryDocument built;
    CharAttributes odd;
    // The name holds braces, a semicolon, a backslash and a byte above 0x7F, all of which the
    // writer must escape to keep the font table readable.
    odd.name = "Odd {Font}; \\ Name\xe4";
    odd.size = 9;
    odd.halfpoint = true;
    odd.colour = 0x123456;
    odd.style = StyleBold | StyleItalic | StyleUnderline | StyleStrikeOut;
    built.insert("Erste Zeile\t{mit} \\ Klammern ");
    built.setselattributes(odd);
    built.insert(utf8tocp1252("ÄÖÜß€"));
    std::string emoji;
    appendcp1252(emoji, 0x1F600);
    appendcp1252(emoji, 0x3042);
    built.insert(emoji + "\n");
    ParaAttributes bullet;
    bullet.numbering = Numbering::Bullet;
    bullet.alignment = Alignment::Justify;
    bullet.firstindent = -360;
    bullet.leftindent = 720;
    bullet.rightindent = 100;
    built.setparaattributes(bullet);
    built.setselattributes(CharAttributes{});
    // The double line feed leaves an empty paragraph between "zweite" and the last one, so empty
    // paragraphs must round-trip too.
    built.insert("zweite\n\n");
    ParaAttributes right;
    right.alignment = Alignment::Right;
    // Sets the attributes of the final, unterminated paragraph, which the writer must still emit.
    built.setparaattributes(right);

    std::vector<std::pair<std::string, MemoryDocument>> models;
    models.emplace_back("built", std::move(built));
    // An empty document must write and read back as empty too.
    models.emplace_back("empty", MemoryDocument{});
    for (const char* file : {"pandoc-letter.rtf", "word-letter.rtf", "libreoffice-letter.rtf",
                             "wordpad-letter.rtf", "codepages.rtf"})
        models.emplace_back(file, read(fixture(file)));
    for (const auto& [name, model] : models) {
        SCOPED_TRACE(name);
        const std::string rtf = writertf(model);
        EXPECT_NE(rtf.find("\\ansi\\ansicpg1252"), std::string::npos);
        // Every byte above 0x7F, including those in the font name, must be escaped, so the output
        // is plain ASCII.
        for (char c : rtf) ASSERT_LT(static_cast<unsigned char>(c), 0x80) << "7-bit output";
        const MemoryDocument back = read(rtf);
        EXPECT_TRUE(samemodel(model, back)) << rtf;
        // Writing the read-back document must give identical bytes, so writer output is stable
        // over repeated round trips.
        EXPECT_EQ(writertf(back), rtf);
    }
}

}  // namespace
}  // namespace quendrel
