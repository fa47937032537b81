/*
 * Keeps the reader's control words in one table, one row per word, and answers lookups by name.
 * Each row is built by a small constexpr helper that fills a Keyword's fields in declaration order
 * (kind, target, dest, everywhere, ch) and leaves the rest at their defaults. keyword() turns the
 * table into a hash map on its first call and serves every later call from it. A second table maps
 * the font table's character sets to code pages.
 */
#include "document/rtf/rtfkeywords.h"

#include <unordered_map>
#include <utility>

namespace quendrel::rtf {
namespace {

// Opens a group's destination: target stays None, and dest says where the group's text goes from
// here.
constexpr Keyword destination(Dest dest) {
    return {Kind::Destination, Target::None, dest};
}
// One row shared by every destination whose text is dropped, so adding such a word needs no new
// constant.
constexpr Keyword skipped = destination(Dest::Skip);
// Dest::Skip is given only because dest comes before everywhere and ch in the aggregate; symbols
// do not read it. A ch of 0 marks words that stand for no character, such as \zwj or \chpgn.
constexpr Keyword character(char32_t ch) {
    return {Kind::Symbol, Target::Character, Dest::Skip, false, ch};
}
// For breaks: ch stays 0, and the target alone tells a paragraph, line, cell or section break
// apart.
constexpr Keyword symbol(Target target) {
    return {Kind::Symbol, target};
}
// Toggles take their state from the parameter: on without one, off with 0.
constexpr Keyword toggle(Target target) {
    return {Kind::Toggle, target};
}
constexpr Keyword value(Target target, bool everywhere = false) {
    return {Kind::Value, target, Dest::Skip, everywhere};
}
// Flags ignore any parameter; everywhere is set only for the document's code-page words \mac, \pc
// and \pca.
constexpr Keyword flag(Target target, bool everywhere = false) {
    return {Kind::Flag, target, Dest::Skip, everywhere};
}
constexpr Keyword underline = toggle(Target::Underline);

// Names are written without the backslash and are matched exactly and case-sensitively, so
// "mmathPr" must keep its capital.
const std::pair<std::string_view, Keyword> table[] = {
    // Destinations whose text the model cannot show.
    {"info", skipped},
    {"stylesheet", skipped},
    {"pict", skipped},
    {"object", skipped},
    {"header", skipped},
    {"headerl", skipped},
    {"headerr", skipped},
    {"headerf", skipped},
    {"footer", skipped},
    {"footerl", skipped},
    {"footerr", skipped},
    {"footerf", skipped},
    {"footnote", skipped},
    {"annotation", skipped},
    {"fldinst", skipped},
    {"listtable", skipped},
    {"listoverridetable", skipped},
    {"revtbl", skipped},
    {"rsidtbl", skipped},
    {"xe", skipped},
    {"tc", skipped},
    {"txe", skipped},
    {"shp", skipped},
    {"shppict", skipped},
    {"nonshppict", skipped},
    {"themedata", skipped},
    {"colorschememapping", skipped},
    {"latentstyles", skipped},
    {"datastore", skipped},
    {"generator", skipped},
    {"xmlnstbl", skipped},
    {"filetbl", skipped},
    {"private", skipped},
    {"template", skipped},
    {"author", skipped},
    {"operator", skipped},
    {"title", skipped},
    {"subject", skipped},
    {"keywords", skipped},
    {"comment", skipped},
    {"doccomm", skipped},
    {"bkmkstart", skipped},
    {"bkmkend", skipped},
    {"atnid", skipped},
    {"atnauthor", skipped},
    {"atrfstart", skipped},
    {"atrfend", skipped},
    {"atntime", skipped},
    {"atnref", skipped},
    {"pntxta", skipped},
    {"pntxtb", skipped},
    {"do", skipped},
    {"userprops", skipped},
    {"docvar", skipped},
    {"fchars", skipped},
    {"lchars", skipped},
    {"pgdsctbl", skipped},
    {"upr", skipped},
    {"ftnsep", skipped},
    {"ftnsepc", skipped},
    {"aftnsep", skipped},
    {"aftnsepc", skipped},
    {"objdata", skipped},
    {"result", skipped},
    {"blipuid", skipped},
    {"picprop", skipped},
    {"sp", skipped},
    {"sn", skipped},
    {"sv", skipped},
    {"mmathPr", skipped},
    {"listpicture", skipped},
    {"falt", skipped},
    {"panose", skipped},
    {"fname", skipped},
    // Destinations that are read.
    {"fonttbl", destination(Dest::FontTable)},
    {"colortbl", destination(Dest::ColourTable)},
    {"listtext", destination(Dest::Label)},
    {"pntext", destination(Dest::Label)},
    {"pn", destination(Dest::Numbering)},
    // Symbols: one character, none, or a break.
    {"tab", character(U'\t')},
    {"emdash", character(0x2014)},
    {"endash", character(0x2013)},
    {"emspace", character(U' ')},
    {"enspace", character(U' ')},
    {"qmspace", character(U' ')},
    {"bullet", character(0x2022)},
    {"lquote", character(0x2018)},
    {"rquote", character(0x2019)},
    {"ldblquote", character(0x201C)},
    {"rdblquote", character(0x201D)},
    {"nbsp", character(0xA0)},
    {"zwj", character(0)},
    {"zwnj", character(0)},
    {"ltrmark", character(0)},
    {"rtlmark", character(0)},
    {"chftn", character(0)},
    {"chdate", character(0)},
    {"chpgn", character(0)},
    {"chtime", character(0)},
    {"sectnum", character(0)},
    {"zwbo", character(0)},
    {"zwnbo", character(0)},
    {"par", symbol(Target::Paragraph)},
    {"row", symbol(Target::Paragraph)},
    {"nestrow", symbol(Target::Paragraph)},
    {"line", symbol(Target::Line)},
    {"cell", symbol(Target::Cell)},
    {"nestcell", symbol(Target::Cell)},
    {"page", symbol(Target::Section)},
    {"sect", symbol(Target::Section)},
    {"column", symbol(Target::Section)},
    // Toggles.
    {"b", toggle(Target::Bold)},
    {"i", toggle(Target::Italic)},
    {"strike", toggle(Target::Strike)},
    {"striked", toggle(Target::Strike)},
    {"v", toggle(Target::Hidden)},
    {"ul", underline},
    {"uld", underline},
    {"uldash", underline},
    {"uldashd", underline},
    {"uldashdd", underline},
    {"uldb", underline},
    {"ulhwave", underline},
    {"ulldash", underline},
    {"ulth", underline},
    {"ulthd", underline},
    {"ulthdash", underline},
    {"ulthdashd", underline},
    {"ulthdashdd", underline},
    {"ulthldash", underline},
    {"ululdbwave", underline},
    {"ulw", underline},
    {"ulwave", underline},
    // Values.
    {"f", value(Target::Font)},
    {"fs", value(Target::FontSize)},
    {"cf", value(Target::Colour)},
    {"fi", value(Target::FirstIndent)},
    {"li", value(Target::LeftIndent)},
    {"ri", value(Target::RightIndent)},
    {"ls", value(Target::ListNumber)},
    {"fcharset", value(Target::Charset)},
    {"cpg", value(Target::CodePage)},
    {"red", value(Target::Red)},
    {"green", value(Target::Green)},
    {"blue", value(Target::Blue)},
    {"uc", value(Target::Uc, true)},
    {"u", value(Target::Unicode, true)},
    {"ansicpg", value(Target::AnsiCodePage, true)},
    {"deff", value(Target::DefaultFont, true)},
    // Flags.
    {"plain", flag(Target::Plain)},
    {"pard", flag(Target::Pard)},
    {"ql", flag(Target::AlignLeft)},
    {"qr", flag(Target::AlignRight)},
    {"qc", flag(Target::AlignCentre)},
    {"qj", flag(Target::AlignJustify)},
    {"qd", flag(Target::AlignJustify)},
    {"ulnone", flag(Target::UnderlineNone)},
    {"pnlvlblt", flag(Target::BulletLevel)},
    {"pnlvlbody", flag(Target::NumberLevel)},
    {"pnlvlcont", flag(Target::NumberLevel)},
    {"mac", flag(Target::Mac, true)},
    {"pc", flag(Target::Pc, true)},
    {"pca", flag(Target::Pca, true)},
};

// Character sets of the font table and their Windows code pages.
const std::pair<long long, int> charsets[] = {
    {0, 1252},   {77, 10000}, {128, 932},  {129, 949},  {130, 1361}, {134, 936},
    {136, 950},  {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256},
    {186, 1257}, {204, 1251}, {222, 874},  {238, 1250}, {255, 437},
};

}  // namespace

// Returns a reference that stays valid for the whole program, because both the map and the unknown
// row are function-local statics.
const Keyword& keyword(std::string_view name) {
    // Built once, on the first call; its string_view keys point at string literals, so they never
    // dangle.
    static const std::unordered_map<std::string_view, Keyword> words(std::begin(table),
                                                                     std::end(table));
    // Default-constructed: Kind::Unknown, Target::None, Dest::Skip. It is handed back for every
    // name that is not in the table.
    static const Keyword unknown;
    const auto found = words.find(name);
    return found != words.end() ? found->second : unknown;
}

// Scans the seventeen pairs in order and returns the first match. For example, charset 204 gives
// 1251, while charset 2, which is not listed, gives 0: the document's own code page.
int charsetcodepage(long long charset) {
    for (const auto& [set, codepage] : charsets)
        if (set == charset) return codepage;
    return 0;
}

}  // namespace quendrel::rtf
