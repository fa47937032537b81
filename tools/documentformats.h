// The document model as the command-line front end prints it: JSON with every paragraph and run
// attribute, and a standalone HTML page that keeps the formatting. Text comes out in UTF-8.
#pragma once

#include <iosfwd>

#include "document/memorydocument.h"

namespace quendrel::cli {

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
