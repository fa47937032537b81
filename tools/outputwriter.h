// The translation as quendrel-cli writes it: the output document's runs as plain text, ANSI
// colours, HTML spans or JSON, written a piece at a time while the translation runs, so that a
// long translation is never held whole. Whatever the pieces, the bytes are those of the whole
// document written at once: a run that goes on in the next piece stays one run, and a character
// outside CP1252 whose escape the pieces split comes out whole.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "document/memorydocument.h"
#include "platform/cp1252.h"

namespace quendrel::cli {

enum class OutputFormat { Plain, Ansi, Html, Json };

class OutputWriter {
  public:
    /// `normal` is the output font's colour: ANSI runs in it keep the terminal's own colour.
    OutputWriter(std::ostream& out, OutputFormat format, Colour normal);

    /// Writes what the document holds and empties it; text that the document gets afterwards
    /// continues the output.
    void take(MemoryDocument& document);
    /// Ends the output: writes what is held back, closes the last run and a JSON list.
    void finish();
    /// Plain and ANSI text in Windows-1252 rather than UTF-8 (HTML and JSON stay UTF-8).
    void setencoding(TextEncoding encoding) { encoding_ = encoding; }
    /// How many characters Windows-1252 could not hold and were written as "?".
    std::size_t replaced() const { return replaced_; }

  private:
    void piece(std::string_view text, const CharAttributes& attributes);
    void beginrun(const CharAttributes& attributes);
    void endrun();
    void convert(std::string_view text);
    void emit(std::string_view utf8);

    std::ostream& out_;
    OutputFormat format_;
    Colour normal_;
    bool started_ = false;  // a JSON list is open
    bool firstrun_ = true;
    std::optional<CharAttributes> run_;  // the run being written
    std::string colour_;                 // ANSI: the escape that starts the run's colour
    bool coloured_ = false;              // ANSI: the colour is on in the current line
    std::string pending_;                // CP1252 held back: it may be the start of an escape
    TextEncoding encoding_ = TextEncoding::Utf8;
    std::size_t replaced_ = 0;
};

}  // namespace quendrel::cli
