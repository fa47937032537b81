// The in-memory document: runs of attributes, paragraphs, lines and the selection.
#include <gtest/gtest.h>

#include "document/memorydocument.h"

namespace quendrel {
namespace {

CharAttributes coloured(Colour c, std::uint8_t style = 0) {
    CharAttributes a;
    a.colour = c;
    a.style = style;
    return a;
}

TEST(MemoryDocument, InsertsInTheInsertionAttributesAndMergesRuns) {
    MemoryDocument doc;
    doc.setselattributes(coloured(1));
    doc.insert("Haus");
    doc.insert(" ");
    doc.setselattributes(coloured(2, StyleBold));
    doc.insert("Tor");
    doc.setselattributes(coloured(1));
    doc.insert("!");
    EXPECT_EQ(doc.text(), "Haus Tor!");
    ASSERT_EQ(doc.runs().size(), 3u);
    EXPECT_EQ(doc.runs()[1].start, 5);
    EXPECT_EQ(doc.runs()[1].attributes.style, StyleBold);
    EXPECT_EQ(doc.selstart(), doc.length());

    // Replacing a selection in the middle splits and rejoins runs.
    doc.setselection(5, 3);
    doc.setselattributes(coloured(1));  // recolours the selection
    EXPECT_EQ(doc.runs().size(), 1u);
    doc.setselection(0, 4);
    doc.setselattributes(coloured(3));
    doc.insert("Baum");
    EXPECT_EQ(doc.text(), "Baum Tor!");
    EXPECT_EQ(doc.attributesat(0).colour, 3u);
    EXPECT_EQ(doc.attributesat(4).colour, 1u);
    // An empty selection takes the attributes of the character before it.
    doc.setselection(2, 0);
    EXPECT_EQ(doc.selattributes().colour, 3u);
}

// Each run ends where the next begins and the last at the end of the text, whatever changed them.
TEST(MemoryDocument, RunsEndWhereTheNextBegins) {
    MemoryDocument doc;
    const auto check = [&](const char* step) {
        SCOPED_TRACE(step);
        const auto& runs = doc.runs();
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_LT(runs[i].start, runs[i].end);
            EXPECT_EQ(runs[i].end, i + 1 < runs.size() ? runs[i + 1].start : doc.length());
        }
    };
    doc.insert("Haus ");
    check("appended");
    doc.setselattributes(coloured(2));
    doc.insert("Tor");
    check("appended in other attributes");
    doc.setselection(2, 5);
    doc.setselattributes(coloured(3, StyleBold));
    check("recoloured across runs");
    doc.setselection(1, 0);
    doc.insert("xyz");
    check("inserted in the middle");
    doc.setselection(0, 4);
    doc.insert("");
    check("deleted");
    doc.settext("neu");
    check("replaced");
    doc.clear();
    EXPECT_TRUE(doc.runs().empty());
}

// A writer drops the lines it has written: the rest keeps its text, runs, paragraph attributes,
// selection and insertion attributes, as if it had been the whole document.
TEST(MemoryDocument, DroppedLinesLeaveTheRestAsItWas) {
    MemoryDocument doc;
    ParaAttributes centred, indented;
    centred.alignment = Alignment::Centre;
    indented.leftindent = 720;
    doc.setparaattributes(centred);
    doc.setselattributes(coloured(1));
    doc.insert("eins\nzw");
    doc.setselattributes(coloured(2, StyleBold));
    doc.insert("ei\n");
    doc.setparaattributes(indented);
    doc.insert("dr");
    doc.setselattributes(coloured(3));
    doc.insert("ei");

    doc.droplines(1);
    EXPECT_EQ(doc.text(), "zwei\ndrei");
    ASSERT_EQ(doc.runs().size(), 3u);
    EXPECT_EQ(doc.runs()[0].start, 0);
    EXPECT_EQ(doc.runs()[0].end, 2);
    EXPECT_EQ(doc.runs()[0].attributes.colour, 1u);
    EXPECT_EQ(doc.runs()[1].start, 2);
    EXPECT_EQ(doc.runs()[1].end, 7);
    EXPECT_EQ(doc.runs()[2].start, 7);
    EXPECT_EQ(doc.runs()[2].end, 9);
    ASSERT_EQ(doc.paragraphs().size(), 2u);
    EXPECT_EQ(doc.paragraphs()[0], centred);
    EXPECT_EQ(doc.paragraphs()[1], indented);
    EXPECT_EQ(doc.linecount(), 2);
    EXPECT_EQ(doc.line(1), "drei");
    EXPECT_EQ(doc.selstart(), doc.length());
    EXPECT_EQ(doc.selattributes().colour, 3u);

    // The line that no line feed ends yet stays, however many are asked for; the text typed on
    // goes on in its run and paragraph.
    doc.droplines(5);
    EXPECT_EQ(doc.text(), "drei");
    ASSERT_EQ(doc.runs().size(), 2u);
    EXPECT_EQ(doc.runs()[0].start, 0);
    EXPECT_EQ(doc.runs()[0].attributes.colour, 2u);
    ASSERT_EQ(doc.paragraphs().size(), 1u);
    EXPECT_EQ(doc.paraattributes(), indented);
    doc.insert("!");
    EXPECT_EQ(doc.text(), "drei!");
    EXPECT_EQ(doc.runs().size(), 2u);
    EXPECT_EQ(doc.attributesat(4).colour, 3u);
}

TEST(MemoryDocument, LinesAndParagraphs) {
    MemoryDocument doc;
    EXPECT_EQ(doc.linecount(), 0);
    doc.appendline("heading");
    doc.appendline("");
    EXPECT_EQ(doc.linecount(), 2);
    doc.appendline("word");
    EXPECT_EQ(doc.text(), "heading\n\nword");
    EXPECT_EQ(doc.line(2), "word");
    doc.setline(0, "(none found)");
    EXPECT_EQ(doc.line(0), "(none found)");
    doc.clearlines();
    doc.setline(0, "(none found)");
    EXPECT_EQ(doc.text(), "(none found)");

    // A new paragraph inherits the attributes of the one it was split from.
    MemoryDocument p;
    ParaAttributes centred;
    centred.alignment = Alignment::Centre;
    p.setparaattributes(centred);
    p.insert("one\ntwo");
    ASSERT_EQ(p.paragraphs().size(), 2u);
    EXPECT_EQ(p.paragraphs()[1].alignment, Alignment::Centre);
    p.setselection(5, 0);
    ParaAttributes right;
    right.alignment = Alignment::Right;
    p.setparaattributes(right);
    EXPECT_EQ(p.paragraphs()[0].alignment, Alignment::Centre);
    EXPECT_EQ(p.paragraphs()[1].alignment, Alignment::Right);
    p.setselection(2, 3);  // across the line break: joins the paragraphs
    p.insert("");
    EXPECT_EQ(p.text(), "onwo");
    EXPECT_EQ(p.paragraphs().size(), 1u);
    // Clearing keeps the last paragraph's attributes.
    p.clear();
    EXPECT_EQ(p.paraattributes().alignment, Alignment::Centre);
}

}  // namespace
}  // namespace quendrel
