// The control words the RTF reader knows, in one typed table: each word is a destination, a
// symbol, a toggle, a value or a flag, and says what it acts on. A new control word is one row.
#pragma once

#include <cstdint>
#include <string_view>

namespace quendrel::rtf {

/// Where the text of a group goes.
enum class Dest : std::uint8_t {
    Body,
    Skip,
    FontTable,
    ColourTable,
    Label,      ///< \listtext, \pntext: a list paragraph's bullet or number
    Numbering,  ///< \pn: the paragraph's numbering of older writers
};

enum class Kind : std::uint8_t {
    Unknown,      ///< not in the table: skipped (yet it counts as a fallback character)
    Destination,  ///< at the start of a group: where the group's text goes
    Symbol,       ///< stands for a character or a break
    Toggle,       ///< a character attribute on, or off with the parameter 0
    Value,        ///< sets a number
    Flag,         ///< sets or resets a state; any parameter is ignored
};

/// What a word acts on. The kind says how.
enum class Target : std::uint8_t {
    None,
    // Symbols
    Character,  ///< the row's character (none for words such as \zwj)
    Paragraph,  ///< \par, \row
    Line,
    Cell,
    Section,  ///< \page, \sect, \column: a paragraph break unless the paragraph is empty
    // Toggles
    Bold,
    Italic,
    Underline,
    Strike,
    Hidden,
    // Values
    Font,
    FontSize,
    Colour,
    Uc,
    Unicode,
    FirstIndent,
    LeftIndent,
    RightIndent,
    ListNumber,
    AnsiCodePage,
    DefaultFont,
    Charset,
    CodePage,
    Red,
    Green,
    Blue,
    // Flags
    Plain,
    Pard,
    AlignLeft,
    AlignRight,
    AlignCentre,
    AlignJustify,
    UnderlineNone,
    Mac,
    Pc,
    Pca,
    BulletLevel,
    NumberLevel,
};

struct Keyword {
    Kind kind = Kind::Unknown;
    Target target = Target::None;
    Dest dest = Dest::Skip;  ///< Destination: the group's new destination
    /// Acts in every destination and is never taken for a fallback character (\u, \uc, the
    /// document's code page and default font).
    bool everywhere = false;
    char32_t ch = 0;  ///< Symbol, Character: the character
};

/// The row of a control word; an unknown word gets Kind::Unknown.
const Keyword& keyword(std::string_view name);

/// The Windows code page of a font's character set (0: the document's own).
int charsetcodepage(long long charset);

}  // namespace quendrel::rtf
