// RichDocument: the rich-text document of the source and output windows, as the engine and the
// window commands use it. Text is CP1252 (see cp1252.h); one line break is one character ("\n").
// Positions and lengths are zero-based characters. The Qt implementation wraps QTextEdit; the
// in-memory one (memorydocument.h) serves the tests, the command-line front end and RTF.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quendrel {

/// Colours are 32-bit Windows colour values laid out 0x00BBGGRR.
using Colour = std::uint32_t;

enum StyleBits : std::uint8_t {
    StyleBold = 1,
    StyleItalic = 2,
    StyleUnderline = 4,
    StyleStrikeOut = 8,
};

/// What a piece of output is, for renderers that cannot go by colour (the command-line
/// formats). The in-memory document carries it like an attribute; the window's documents do not
/// keep it (their text says it by colour), and RTF ignores it.
enum class TextRole : std::uint8_t { Normal, Alternate, Untranslated, Guess };

struct CharAttributes {
    Colour colour = 0;
    std::string name = "Arial";
    int size = 10;  ///< points
    std::uint8_t style = 0;
    TextRole role = TextRole::Normal;
    bool halfpoint = false;  ///< half a point more than `size` (RTF sizes count half points)
    bool operator==(const CharAttributes&) const = default;
};

enum class Alignment : std::uint8_t { Left, Right, Centre, Justify };
enum class Numbering : std::uint8_t { None, Bullet };

struct ParaAttributes {
    Alignment alignment = Alignment::Left;
    Numbering numbering = Numbering::None;
    int firstindent = 0;  ///< twips (1/20 point), as RTF counts them
    int leftindent = 0;   ///< twips
    int rightindent = 0;  ///< twips
    bool operator==(const ParaAttributes&) const = default;
};

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

enum class FileFormat { PlainText, RichText };

class RichDocument {
  public:
    virtual ~RichDocument() = default;

    // Whole text
    virtual std::string text() const = 0;
    virtual void settext(std::string_view text) = 0;
    virtual void clear() = 0;
    virtual int length() const = 0;
    /// Text given to the document since it was last cleared or replaced did not fit the most
    /// characters it holds, and was cut. A document without such a limit never overflows.
    virtual bool overflowed() const { return false; }

    // Lines
    virtual int linecount() const = 0;
    virtual std::string line(int n) const = 0;
    virtual void setline(int n, std::string_view text) = 0;
    virtual void appendline(std::string_view text) = 0;
    virtual void clearlines() = 0;

    // Bulk update: repainting suspended in between; calls nest.
    virtual void beginupdate() = 0;
    virtual void endupdate() = 0;

    // Selection
    virtual int selstart() const = 0;
    virtual int sellength() const = 0;
    virtual void setselection(int start, int length) = 0;
    virtual std::string seltext() const = 0;
    /// Replaces the selection by `text` in the insertion attributes; the selection is then empty
    /// and just after the inserted text.
    virtual void insert(std::string_view text) = 0;

    // Character attributes of the selection (or of the caret: the insertion attributes)
    virtual CharAttributes selattributes() const = 0;
    virtual void setselattributes(const CharAttributes& attributes) = 0;
    virtual void setselcolour(Colour colour) = 0;
    virtual void setselstyle(std::uint8_t style) = 0;
    virtual void setselsize(int size) = 0;
    virtual void setselname(std::string_view name) = 0;
    /// What selattributes() and paraattributes() would give with the caret at `position`, read
    /// without moving the caret or the selection (a run that keeps the source's style reads
    /// every word's style this way while the user goes on working in the source).
    virtual CharAttributes caretattributesat(int position) const = 0;
    virtual ParaAttributes paraattributesat(int position) const = 0;
    /// The control's font (the default attributes of new text).
    virtual CharAttributes defaultattributes() const = 0;
    virtual void setdefaultattributes(const CharAttributes& attributes) = 0;

    // Paragraph attributes of the selection
    virtual ParaAttributes paraattributes() const = 0;
    virtual void setparaattributes(const ParaAttributes& attributes) = 0;

    // Editing
    virtual bool canundo() const = 0;
    virtual void undo() = 0;
    virtual void cut() = 0;
    virtual void copy() = 0;
    virtual void paste() = 0;

    // Geometry
    /// The character position nearest to a point in the control's client coordinates, or -1.
    virtual int positionfrompoint(int x, int y) const = 0;
    virtual void setformattingrect(const Rect& rect) = 0;

    // Files (the path is UTF-8); false when the file cannot be read or written.
    virtual bool loadfromfile(const std::string& path, FileFormat format) = 0;
    virtual bool savetofile(const std::string& path, FileFormat format) const = 0;
};

}  // namespace quendrel
