// Source files as the user opens them: the format their name gives, and the message when one
// cannot be read. The window and the command-line front end share the rule.
#pragma once

#include <string>
#include <string_view>

#include "document/richdocument.h"

namespace quendrel {

/// ".TXT" anywhere in the name (any case) is text; otherwise ".RTF" anywhere is RTF; anything
/// else is text. So NOTES.RTF.TXT is text and LETTER.DOC is text.
FileFormat sourcefileformat(std::string_view name);

/// What the user is told when a source file cannot be read (CP1252; `name` is UTF-8): the
/// advice about RTF for names with ".RTF", else "Cannot open " and the name.
std::string openfailuremessage(std::string_view name);

}  // namespace quendrel
