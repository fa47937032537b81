// The document model as the command-line front end prints it: JSON with every paragraph and run
// attribute, and a standalone HTML page that keeps the formatting. Text comes out in UTF-8.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "document/memorydocument.h"

namespace quendrel::cli {

enum class ModelFormat { Json, Html };

/// The model written a paragraph at a time, so that a document that grows while it is written (a
/// translation) is never held whole: take() writes the paragraphs that a line feed has ended and
/// drops them from the document, finish() writes the rest and ends the output. Whatever the
/// pieces, the bytes are those of writemodeljson or writemodelhtml on the whole document.
class ModelWriter {
  public:
    /// Writes the start of the output.
    ModelWriter(std::ostream& out, ModelFormat format);
    void take(MemoryDocument& document);
    void finish(const MemoryDocument& document);

    /// A paragraph's text within one run, in UTF-8.
    struct Piece {
        std::string text;
        const CharAttributes* attributes;
    };

  private:
    void write(const MemoryDocument& document, std::size_t count);
    void json(const ParaAttributes& p, const std::vector<Piece>& pieces);
    void html(const ParaAttributes& p, const std::vector<Piece>& pieces);

    std::ostream& out_;
    ModelFormat format_;
    bool first_ = true;    ///< JSON: no paragraph written yet
    bool inlist_ = false;  ///< HTML: a <ul> is open
};

/// {"paragraphs": [{"align", "bullet", "..._indent_twips", "runs": [{"text", "font", "size",
/// "color", "bold", "italic", "underline", "strike"}]}]}; a bullet's label is not part of the text.
void writemodeljson(std::ostream& out, const MemoryDocument& document);

/// A page with one <p> (or <li>) per paragraph and one styled <span> per run.
void writemodelhtml(std::ostream& out, const MemoryDocument& document);

/// UTF-8 text escaped for the inside of a JSON string literal.
void writejsonescaped(std::ostream& out, std::string_view utf8);

/// A JSON string literal of UTF-8 text.
void writejsonstring(std::ostream& out, std::string_view utf8);

/// Text with &, <, > and " escaped for HTML.
void writehtmlescaped(std::ostream& out, std::string_view text);

}  // namespace quendrel::cli
