/*
 * Picks a file's format from its name and reads its bytes from a ByteSource in pieces, appended to
 * one string. For RTF, readhead first reads just enough to check the start with isrtf, and
 * readsource then continues appending to the same bytes. It also builds the CP1252 messages about
 * failed opens and about characters lost on save.
 */
#include "document/sourcefile.h"

#include "document/rtf/rtf.h"
#include "platform/bytetext.h"
#include "platform/cp1252.h"
#include "platform/files.h"

namespace quendrel {
namespace {

// upperpart must already be uppercase; only the name is folded.
bool contains(std::string_view name, std::string_view upperpart) {
    std::string upper(name);
    asciiupper(upper);
    return upper.find(upperpart) != std::string::npos;
}

/// Appends up to `n` bytes; false on a read error.
bool readsome(ByteSource& source, std::string& bytes, std::size_t n) {
    // The string grows by n and is then cut back to what arrived. A short read counts as an error
    // unless the source is at its end.
    const std::size_t had = bytes.size();
    bytes.resize(had + n);
    const std::size_t got = source.read(bytes.data() + had, n);
    bytes.resize(had + got);
    return got == n || source.atend();
}

/// Reads until the first byte that is no blank and the four after it are in, or the end.
bool readhead(ByteSource& source, std::string& bytes) {
    // Keeps reading until the first non-blank byte and four more are in: for "  {\rtf1" the start
    // is 2, so 7 bytes are enough.
    constexpr std::size_t piece = 4096;
    while (!source.atend()) {
        if (!readsome(source, bytes, piece)) return false;
        const std::size_t start = bytes.find_first_not_of(" \t\r\n");
        if (start != std::string::npos && bytes.size() >= start + 5) return true;
    }
    // The source ended first; isrtf then judges the shorter head.
    return true;
}

}  // namespace

FileFormat sourcefileformat(std::string_view name) {
    if (contains(name, ".TXT")) return FileFormat::PlainText;
    if (contains(name, ".RTF")) return FileFormat::RichText;
    return FileFormat::PlainText;
}

SourceBytes readsource(ByteSource& source, FileFormat format) {
    SourceBytes file;
    if (format == FileFormat::RichText) {
        // An empty file asked for as RTF counts as Unreadable rather than NotRtf.
        if (!readhead(source, file.bytes) || file.bytes.empty())
            return {{}, SourceFailure::Unreadable};
        if (!isrtf(file.bytes)) return {{}, SourceFailure::NotRtf};
    }
    constexpr std::size_t piece = 65536;
    // Reserves once from the size hint, so that later pieces do not reallocate repeatedly.
    if (source.sizehint() > file.bytes.size()) file.bytes.reserve(source.sizehint());
    while (!source.atend())
        if (!readsome(source, file.bytes, piece)) return {{}, SourceFailure::Unreadable};
    return file;
}

SourceBytes readsourcefile(const std::string& path, FileFormat format) {
    FileSource file(path, FileSource::Kinds::Any);
    if (!file.isopen()) return {{}, SourceFailure::Unreadable};
    return readsource(file, format);
}

std::string openfailuremessage(std::string_view name, SourceFailure failure) {
    // Any failure other than Unreadable gets the RTF advice when the name has ".RTF". The '\r'
    // characters break the message into lines.
    if (failure != SourceFailure::Unreadable && contains(name, ".RTF"))
        return "RTF format of this file may be too\rnew. Either convert it to .TXT or\rtransfer "
               "it via the clipboard.";
    return "Cannot open " + utf8tocp1252(name);
}

std::string cp1252lossmessage(std::string_view name, std::size_t replaced) {
    const std::string count = std::to_string(replaced);
    // Singular and plural forms follow the count: 3 gives "3 characters", "they were" and "them.".
    return utf8tocp1252(name) + ": Windows-1252 cannot hold " +
           (replaced == 1 ? "1 character" : count + " characters") + " of the text; " +
           (replaced == 1 ? "it was" : "they were") +
           " saved as \"?\". Save as \"Text, UTF-8\" to keep " + (replaced == 1 ? "it." : "them.");
}

}  // namespace quendrel
