// Source files as the user opens them: the format their name gives, their bytes read as that
// format needs, and the message when one cannot be read. The window and the command-line front
// end share the rules.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "document/richdocument.h"

namespace quendrel {

class ByteSource;

/// ".TXT" anywhere in the name (any case) is text; otherwise ".RTF" anywhere is RTF; anything
/// else is text. So NOTES.RTF.TXT is text and LETTER.DOC is text.
FileFormat sourcefileformat(std::string_view name);

enum class SourceFailure : std::uint8_t {
    None,
    Unreadable,  ///< missing, not readable, a directory, or empty where RTF was asked for
    NotRtf,      ///< RTF was asked for and the file does not begin as RTF
};

struct SourceBytes {
    std::string bytes;
    SourceFailure failure = SourceFailure::None;
};

/// The bytes of a source in `format`. For RTF the first bytes are looked at before the rest is
/// read, so that a large file of anything else is refused at once.
SourceBytes readsource(ByteSource& source, FileFormat format);
/// The same for the file at `path` (UTF-8), which may also be a pipe.
SourceBytes readsourcefile(const std::string& path, FileFormat format);

/// What the user is told when a source file cannot be read (CP1252; `name` is UTF-8): "Cannot
/// open " and the name when it could not be read at all; when its contents are not what its
/// format needs, the advice about RTF for names with ".RTF", else "Cannot open " and the name.
std::string openfailuremessage(std::string_view name,
                               SourceFailure failure = SourceFailure::NotRtf);

/// What the user is told when a text saved as Windows-1252 lost `replaced` characters to "?"
/// (CP1252; `name` is UTF-8).
std::string cp1252lossmessage(std::string_view name, std::size_t replaced);

}  // namespace quendrel
