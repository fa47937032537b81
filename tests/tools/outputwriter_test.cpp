// The translation written out a piece at a time gives the bytes of the whole document written at
// once, in every format, wherever the pieces end.
#include "tools/outputwriter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/cp1252.h"
#include "tools/documentformats.h"

namespace quendrel::cli {
namespace {

struct Insert {
    std::string text;  // CP1252
    CharAttributes attributes;
};

std::string cp(std::string_view utf8) {
    return utf8tocp1252(utf8);
}

CharAttributes attributes(TextRole role, Colour colour, std::uint8_t style = 0) {
    CharAttributes a;
    a.role = role;
    a.colour = colour;
    a.style = style;
    return a;
}

// Runs that go on across inserts, line breaks inside coloured runs, characters outside CP1252
// (an escape of digits between two marks) beside digits, a mark that no escape closes, and the
// characters that HTML and JSON escape.
std::vector<Insert> sample() {
    const CharAttributes normal;
    const CharAttributes red = attributes(TextRole::Untranslated, 0x0000FF);
    const CharAttributes green = attributes(TextRole::Alternate, 0x008000);
    const CharAttributes bold = attributes(TextRole::Guess, 0xFF0000, StyleBold);
    return {
        {"The dog ", normal},
        {"is ", normal},
        {"Zwurbel", red},
        {cp("😀12"), red},
        {cp("34 日本"), red},
        {"\nzwei\n\nZeilen\n", red},
        {" house ", normal},
        {"(building, \"home\" & <hall>)", green},
        {"\t\x1f", green},
        {" [", bold},
        {cp("Tür"), attributes(TextRole::Guess, 0xFF0000)},
        {"7", normal},
        {cp("λ"), normal},
        {"\x81"
         "12",
         normal},
        {"3 \x81"
         "4",
         normal},
        {"\n", normal},
    };
}

std::string written(OutputFormat format, const std::vector<Insert>& inserts, std::size_t every) {
    std::ostringstream out;
    OutputWriter writer(out, format, 0);
    MemoryDocument document;
    for (const Insert& insert : inserts) {
        const std::string& text = insert.text;
        for (std::size_t from = 0; from < text.size(); from += every) {
            document.setselattributes(insert.attributes);  // taking empties the document
            document.insert(std::string_view(text).substr(from, every));
            writer.take(document);
        }
    }
    writer.take(document);
    writer.finish();
    return out.str();
}

std::string whole(OutputFormat format, const std::vector<Insert>& inserts) {
    return written(format, inserts, std::string::npos);
}

TEST(OutputWriterTest, PiecesGiveTheBytesOfTheWholeDocument) {
    const std::vector<Insert> inserts = sample();
    for (OutputFormat format :
         {OutputFormat::Plain, OutputFormat::Ansi, OutputFormat::Html, OutputFormat::Json}) {
        SCOPED_TRACE(static_cast<int>(format));
        const std::string reference = whole(format, inserts);
        for (std::size_t every : {1, 2, 3, 5}) {
            SCOPED_TRACE(every);
            EXPECT_EQ(written(format, inserts, every), reference);
        }
    }
}

TEST(OutputWriterTest, WholeDocument) {
    const std::vector<Insert> inserts = sample();
    EXPECT_EQ(whole(OutputFormat::Plain, inserts),
              "The dog is Zwurbel😀1234 日本\nzwei\n\nZeilen\n house (building, \"home\" & "
              "<hall>)\t\x1f [Tür7λ\u0081123 \u00814\n");
    // Each line of a coloured run coloured on its own; the output font's colour left alone.
    EXPECT_EQ(whole(OutputFormat::Ansi,
                    {{"a\n\nb\n", attributes(TextRole::Untranslated, 0xFF)}, {"c", {}}}),
              "\x1b[38;2;255;0;0ma\x1b[0m\n\n\x1b[38;2;255;0;0mb\x1b[0m\nc");
    EXPECT_EQ(whole(OutputFormat::Json, {{"a\"", {}}, {cp("\t😀"), attributes(TextRole::Guess, 0)}}),
              "[{\"text\":\"a\\\"\",\"role\":\"normal\",\"bold\":false},"
              "{\"text\":\"\\t😀\",\"role\":\"guess\",\"bold\":false}]");
    EXPECT_EQ(whole(OutputFormat::Json, {}), "[]");
    EXPECT_EQ(whole(OutputFormat::Html, {{"<b>", attributes(TextRole::Normal, 0x0000FF, 1)}}),
              "<span class=\"normal\" style=\"color:#ff0000;font-weight:bold\">&lt;b&gt;</span>");
}

// The model written a paragraph at a time gives the bytes of the whole document: lists that go
// on and end across the takes, runs that go on over line breaks, empty paragraphs, a paragraph
// whose attributes change after it began.
TEST(ModelWriterTest, ParagraphsTakenAsTheyEndGiveTheWholeDocument) {
    ParaAttributes bullet, centred, plain;
    bullet.numbering = Numbering::Bullet;
    bullet.leftindent = 720;
    bullet.firstindent = -360;
    centred.alignment = Alignment::Centre;
    centred.rightindent = 100;
    struct Step {
        ParaAttributes para;
        std::string text;  // CP1252
        CharAttributes attributes;
    };
    CharAttributes courier = attributes(TextRole::Normal, 0x00C000, StyleItalic);
    courier.name = "Courier New";
    courier.size = 13;
    courier.halfpoint = true;
    const std::vector<Step> steps = {
        {bullet, "eins ", {}},
        {bullet, cp("zwei \"<Tür>\"\nd"), attributes(TextRole::Normal, 0xFF, StyleBold)},
        {bullet, "rei\n\n", courier},
        {centred, "vier", {}},
        {plain, cp("\tfünf\n"), courier},
        {bullet, "sechs\n", {}},
        {centred, "", {}},
    };
    for (ModelFormat format : {ModelFormat::Json, ModelFormat::Html}) {
        SCOPED_TRACE(static_cast<int>(format));
        // Taken after every `every` characters; npos: only at the end.
        const auto written = [&](std::size_t every) {
            std::ostringstream out;
            ModelWriter writer(out, format);
            MemoryDocument document;
            for (const Step& step : steps) {
                document.setparaattributes(step.para);
                for (std::size_t from = 0; from < step.text.size(); from += every) {
                    document.setselattributes(step.attributes);
                    document.insert(std::string_view(step.text).substr(from, every));
                    if (every != std::string::npos) writer.take(document);
                }
            }
            writer.finish(document);
            return out.str();
        };
        const std::string whole = written(std::string::npos);
        EXPECT_NE(whole.find(format == ModelFormat::Json ? "<Tür>\\\"" : "&lt;Tür&gt;"),
                  std::string::npos)
            << whole;
        for (std::size_t every : {1, 2, 3, 7}) {
            SCOPED_TRACE(every);
            EXPECT_EQ(written(every), whole);
        }
    }
}

}  // namespace
}  // namespace quendrel::cli
