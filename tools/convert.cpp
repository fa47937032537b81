// convert: a document between plain text and RTF, or printed as the model (JSON) or as HTML.
// The formats follow the window's rule for a source file's name unless given: a name holding
// ".TXT" (in any case) is text, else one holding ".RTF" is RTF, else text.
#include <optional>
#include <sstream>
#include <utility>

#include "document/rtf/rtf.h"
#include "document/sourcefile.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "tools/cli.h"
#include "tools/documentformats.h"

namespace quendrel::cli {

// Standard input is read whole and parsed here. There, RTF that does not parse reports NotRtf,
// while text always succeeds. A named file goes through readsourcefile and reaches the document
// only when nothing failed, so a file failure leaves the document untouched.
SourceFailure readdocument(Env& env, const std::string& name, FileFormat format,
                           MemoryDocument& document) {
    if (name == "-") {
        // Standard input follows the rule of text files: UTF-8 when it is valid UTF-8.
        const std::string bytes = readall(env.in);
        if (format == FileFormat::RichText)
            return readrtf(bytes, document) ? SourceFailure::None : SourceFailure::NotRtf;
        document.settext(decodetextfile(bytes));
        return SourceFailure::None;
    }
    const SourceBytes file = readsourcefile(name, format);
    if (file.failure == SourceFailure::None) document.loadbytes(file.bytes, format);
    return file.failure;
}

namespace {

// The four output forms. writedocument takes them as the letters 'r', 'h', 'j' and 't'.
enum class Target { Text, Rtf, Html, Json };

std::optional<Target> targetnamed(std::string_view name) {
    if (name == "txt") return Target::Text;
    if (name == "rtf") return Target::Rtf;
    if (name == "html") return Target::Html;
    if (name == "json") return Target::Json;
    return std::nullopt;
}

// Writes the message alone, without the usage text, and returns the usage status so callers can
// return it directly.
int usageerror(Env& env, const std::string& what) {
    env.err << "quendrel-cli: " << what << '\n';
    return exitusage;
}

}  // namespace

std::optional<TextEncoding> encodingnamed(std::string_view name) {
    if (name == "utf-8") return TextEncoding::Utf8;
    if (name == "cp1252") return TextEncoding::Cp1252;
    return std::nullopt;
}

// Only text output can lose characters, so only the text branch returns a count; RTF, HTML and
// JSON always return zero. A file gets the file encoding, while a stream gets plain encoded text.
std::size_t writedocument(std::ostream& out, const MemoryDocument& document, char format, bool file,
                          TextEncoding encoding) {
    switch (format) {
        case 'r':
            out << writertf(document);
            break;
        case 'h':
            writemodelhtml(out, document);
            break;
        case 'j':
            writemodeljson(out, document);
            break;
        default: {
            const EncodedText text = file ? encodetextfile(document.text(), encoding)
                                          : encodetext(document.text(), encoding);
            out << text.bytes;
            return text.replaced;
        }
    }
    return 0;
}

// Options may come in any order among the names. --from and --to take the next argument whatever
// it looks like, and a lone "-" counts as a name, meaning standard input or output.
int convert(Env& env) {
    std::optional<FileFormat> from;
    std::optional<Target> to;
    TextEncoding encoding = TextEncoding::Utf8;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < env.args.size(); ++i) {
        const std::string& a = env.args[i];
        if (a == "--from" || a == "--to") {
            if (i + 1 >= env.args.size()) return usageerror(env, a + " needs a format");
            const std::string value = env.args[++i];
            if (a == "--from") {
                if (value == "txt")
                    from = FileFormat::PlainText;
                else if (value == "rtf")
                    from = FileFormat::RichText;
                else
                    return usageerror(env, "--from takes txt or rtf");
            } else {
                to = targetnamed(value);
                if (!to) return usageerror(env, "--to takes txt, rtf, html or json");
            }
        } else if (a == "--encoding") {
            // A missing value and an unknown one give the same message. i skips past the value
            // only once the value is accepted.
            const auto chosen =
                i + 1 < env.args.size() ? encodingnamed(env.args[i + 1]) : std::nullopt;
            if (!chosen) return usageerror(env, "--encoding needs utf-8 or cp1252");
            encoding = *chosen;
            ++i;
        } else if (a.size() > 1 && a[0] == '-' && a != "-") {
            return usageerror(env, "convert: unknown option \"" + a + "\"");
        } else {
            names.push_back(a);
        }
    }
    if (names.empty() || names.size() > 2)
        return usageerror(env, "convert needs INPUT and at most one OUTPUT");
    const std::string input = names[0];
    const std::string output = names.size() > 1 ? names[1] : "-";
    // Formats not given follow the names. The input's format follows the window's rule. The
    // output's follows the same rule but chooses only between RTF and text, and standard output
    // defaults to text, so --to is the only way to get HTML or JSON.
    if (!from) from = sourcefileformat(input);
    if (!to)
        to = output == "-"
                 ? Target::Text
                 : (sourcefileformat(output) == FileFormat::RichText ? Target::Rtf : Target::Text);

    MemoryDocument document;
    StreamMessages messages(env.err, false);
    if (const SourceFailure failure = readdocument(env, input, *from, document);
        failure != SourceFailure::None) {
        messages.showmessage(openfailuremessage(input, failure));
        return exitunreadable;
    }
    const char format = *to == Target::Rtf    ? 'r'
                        : *to == Target::Html ? 'h'
                        : *to == Target::Json ? 'j'
                                              : 't';
    // Standard output is written straight through. Its write errors are left to run's final flush,
    // which turns this exitok into a failure.
    if (output == "-") {
        const std::size_t replaced = writedocument(env.out, document, format, false, encoding);
        env.out.flush();
        // The loss notice comes after the flush, so on a terminal it follows the document.
        if (replaced > 0) messages.showmessage(cp1252lossmessage("standard output", replaced));
        return exitok;
    }
    // A file is built whole in memory first, so writeoutputfile receives all the bytes at once.
    // The loss notice appears only once the file is written.
    std::ostringstream bytes;
    const std::size_t replaced = writedocument(bytes, document, format, true, encoding);
    // A file is written beside itself and renamed over the old one, so a failed write leaves the
    // old file whole; a device or a pipe is written into.
    switch (writeoutputfile(output, bytes.view())) {
        case OutputWrite::Written:
            if (replaced > 0) messages.showmessage(cp1252lossmessage(output, replaced));
            return exitok;
        case OutputWrite::Failed:
            messages.showmessage("Cannot write " + utf8tocp1252(output));
            break;
        case OutputWrite::Directory:
            messages.showmessage("Cannot write " + utf8tocp1252(output) + ": it is a directory");
            break;
        case OutputWrite::NotAFile:
            messages.showmessage("Cannot write " + utf8tocp1252(output) +
                                 ": it is neither a file, a device nor a pipe");
            break;
    }
    // Every failed write case ends here, with the same status as an unreadable input.
    return exitunreadable;
}

}  // namespace quendrel::cli
