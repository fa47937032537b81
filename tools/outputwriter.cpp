/*
 * Writes the text and attribute runs of a MemoryDocument to a stream as plain text, ANSI-coloured
 * text, HTML spans, or a JSON array of runs. take splits the document into pieces by run. piece
 * starts a new run whenever the attributes change, and holds back any trailing text that an escape
 * could still continue. convert chooses CP1252 or UTF-8 bytes, and emit writes them with the
 * escaping the format needs. finish must come last: it closes the open run, flushes held-back text
 * and closes the JSON array.
 */
#include "tools/outputwriter.h"

#include <cstdio>
#include <ostream>

#include "platform/cp1252.h"
#include "tools/documentformats.h"

namespace quendrel::cli {

namespace {

const char* rolename(TextRole role) {
    switch (role) {
        case TextRole::Normal:
            return "normal";
        case TextRole::Alternate:
            return "alternate";
        case TextRole::Untranslated:
            return "untranslated";
        case TextRole::Guess:
            return "guess";
    }
    // Reached only for a value outside the four roles.
    return "normal";
}

int red(Colour c) {
    // A Colour keeps red in its low byte, then green, then blue: 0x336699 gives red 0x99, green
    // 0x66 and blue 0x33.
    return static_cast<int>(c & 0xFF);
}
int green(Colour c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
int blue(Colour c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

// The length of the part of CP1252 text that converts to UTF-8 the same whatever follows it:
// up to its last byte that can be no part of an escape (the mark and digits are all an escape
// holds).
std::size_t settledlength(std::string_view text) {
    // Trailing digits and marks are held back. For "page 12" the settled length is 5, and "12"
    // waits for the text that follows. The explicit length keeps the mark as one character.
    const std::size_t last = text.find_last_not_of(std::string_view("0123456789\x81", 11));
    return last == std::string_view::npos ? 0 : last + 1;
}

}  // namespace

OutputWriter::OutputWriter(std::ostream& out, OutputFormat format, Colour normal)
    : out_(out), format_(format), normal_(normal) {}

void OutputWriter::take(MemoryDocument& document) {
    const std::string text = document.text();
    // Plain output ignores the runs and sends the whole text as one piece with default attributes.
    if (format_ == OutputFormat::Plain) {  // no runs: the text goes out as one piece
        piece(text, {});
        document.clear();
        return;
    }
    const auto& runs = document.runs();
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const auto start = static_cast<std::size_t>(runs[i].start);
        const auto end = static_cast<std::size_t>(runs[i].end);
        // Empty runs are skipped, so they never open or close a span or a JSON object.
        if (end > start)
            piece(std::string_view(text).substr(start, end - start), runs[i].attributes);
    }
    // Clearing the document means each take writes only the text added since the previous take.
    document.clear();
}

void OutputWriter::finish() {
    endrun();
    convert(pending_);  // plain text: what was held back for an escape that never closed
    pending_.clear();
    if (format_ == OutputFormat::Json) {
        // If no run was ever begun, this still writes "[]".
        if (!started_) out_ << '[';
        out_ << ']';
    }
}

void OutputWriter::piece(std::string_view text, const CharAttributes& attributes) {
    // Plain text has no runs: the whole text converts as one.
    if (format_ != OutputFormat::Plain && (!run_ || *run_ != attributes)) {
        endrun();
        beginrun(attributes);
    }
    pending_ += text;
    const std::size_t settled = settledlength(pending_);
    convert(std::string_view(pending_).substr(0, settled));
    pending_.erase(0, settled);
}

void OutputWriter::beginrun(const CharAttributes& a) {
    run_ = a;
    switch (format_) {
        case OutputFormat::Plain:
            break;
        case OutputFormat::Ansi:
            // The colour sequence is only stored here. emit writes it before the first non-empty
            // line of text, so a run with no text leaves no escape behind.
            colour_.clear();
            coloured_ = false;
            // Text in the normal colour and the Normal role gets no colour escape. Example: colour
            // 0x336699 gives "\x1b[38;2;153;102;51m".
            if (a.colour != normal_ || a.role != TextRole::Normal)
                colour_ = "\x1b[38;2;" + std::to_string(red(a.colour)) + ";" +
                          std::to_string(green(a.colour)) + ";" + std::to_string(blue(a.colour)) +
                          "m";
            if (a.style & StyleBold) colour_ += "\x1b[1m";
            break;
        case OutputFormat::Html: {
            // "#rrggbb" is seven characters, plus the terminating null.
            char colour[8];
            std::snprintf(colour, sizeof colour, "#%02x%02x%02x", red(a.colour), green(a.colour),
                          blue(a.colour));
            out_ << "<span class=\"" << rolename(a.role) << "\" style=\"color:" << colour;
            if (a.style & StyleBold) out_ << ";font-weight:bold";
            if (a.style & StyleItalic) out_ << ";font-style:italic";
            if (a.style & StyleUnderline) out_ << ";text-decoration:underline";
            out_ << "\">";
            break;
        }
        case OutputFormat::Json:
            if (!started_) out_ << '[';
            started_ = true;
            // Runs after the first are preceded by a comma. The text that goes inside the quotes
            // is escaped by emit.
            out_ << (firstrun_ ? "" : ",") << "{\"text\":\"";
            firstrun_ = false;
            break;
    }
}

void OutputWriter::endrun() {
    if (!run_) return;
    // Held-back text is flushed before the closing markup, so it stays inside this run.
    convert(pending_);  // a run's text converts on its own
    pending_.clear();
    switch (format_) {
        case OutputFormat::Plain:
            break;
        case OutputFormat::Ansi:
            // A reset is written only if a colour sequence actually went out.
            if (coloured_) out_ << "\x1b[0m";
            coloured_ = false;
            break;
        case OutputFormat::Html:
            out_ << "</span>";
            break;
        case OutputFormat::Json:
            out_ << "\",\"role\":\"" << rolename(run_->role)
                 << "\",\"bold\":" << ((run_->style & StyleBold) ? "true" : "false") << '}';
            break;
    }
    run_.reset();
}

void OutputWriter::convert(std::string_view text) {
    if (text.empty()) return;
    // CP1252 output applies only to Plain and Ansi; HTML and JSON are always UTF-8. replaced_ adds
    // up encodetext's count of replacements.
    if (encoding_ == TextEncoding::Cp1252 &&
        (format_ == OutputFormat::Plain || format_ == OutputFormat::Ansi)) {
        const EncodedText bytes = encodetext(text, TextEncoding::Cp1252);
        replaced_ += bytes.replaced;
        emit(bytes.bytes);
        return;
    }
    emit(cp1252toutf8(text));
}

void OutputWriter::emit(std::string_view utf8) {
    switch (format_) {
        case OutputFormat::Plain:
            out_ << utf8;
            break;
        case OutputFormat::Ansi: {
            if (colour_.empty()) {
                out_ << utf8;
                break;
            }
            // Each line on its own, so that a pager or a terminal line never keeps the colour.
            std::size_t from = 0;
            for (;;) {
                const std::size_t lf = utf8.find('\n', from);
                const std::string_view line = utf8.substr(
                    from, lf == std::string_view::npos ? std::string_view::npos : lf - from);
                // Empty lines get no escape. The colour is switched on just before the first text
                // of a line and reset before each newline. Example: "ab\ncd" produces colour, ab,
                // reset, newline, colour, cd, and the final reset waits for endrun.
                if (!line.empty()) {
                    if (!coloured_) out_ << colour_;
                    coloured_ = true;
                    out_ << line;
                }
                if (lf == std::string_view::npos) break;
                if (coloured_) out_ << "\x1b[0m";
                coloured_ = false;
                out_ << '\n';
                from = lf + 1;
            }
            break;
        }
        case OutputFormat::Html:
            writehtmlescaped(out_, utf8);
            break;
        case OutputFormat::Json:
            writejsonescaped(out_, utf8);
            break;
    }
}

}  // namespace quendrel::cli
