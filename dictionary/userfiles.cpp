/*
 * Reads the user's newwords.txt and phrases.txt into the store line by line through TextReader,
 * which buffers a ByteSource, stops at an end-of-file mark byte and remembers whether a block came
 * short. The two line readers fill table slots from 1, splitting each line at its first colon,
 * then judge whether the table holds the whole text: a read error, text left over or after the
 * mark, or for phrases a field cut to 50 characters makes the result incomplete, which the store
 * keeps so that no save replaces the file. The same readers check texts held in memory
 * (parsenewwords, parsephrases), and loadwords reads the main table first and then both user
 * files, each under a shared UserFilesLock.
 */
#include "dictionary/userfiles.h"

#include <filesystem>

#include "platform/bytetext.h"
#include "platform/files.h"

namespace quendrel {
namespace {

// Byte 26 (Ctrl-Z) marks the end of a text: nothing after it is read as lines.
constexpr int eofbyte = 26;

// Something is there, whether it can be opened or not (no right to read it, say).
bool existsunread(const std::string& path) {
    // A status error other than not found, such as no permission on the path, still counts as
    // something there, so a file that may exist is never taken as absent.
    std::error_code ec;
    return std::filesystem::status(path, ec).type() != std::filesystem::file_type::not_found;
}

}  // namespace

// Returns the next byte without consuming it, or -1 once the text has ended, for this and every
// later call; only the callers move position_, and a block shorter than the buffer while the
// source is not at its end marks a read error.
int TextReader::peek() {
    if (ended_) return -1;
    if (position_ == filled_) {
        if (source_.atend()) {
            ended_ = true;
            return -1;
        }
        filled_ = source_.read(buffer_.data(), buffer_.size());
        position_ = 0;
        if (filled_ < buffer_.size() && !source_.atend()) failed_ = true;
        if (filled_ == 0) {
            ended_ = true;
            return -1;
        }
    }
    const auto c = static_cast<unsigned char>(buffer_[position_]);
    // The mark is left unconsumed at position_, where textaftermark starts looking past it.
    if (c == eofbyte) {
        ended_ = true;
        atmark_ = true;
        return -1;
    }
    return c;
}

// Only meaningful after peek met the mark: reads on through the source for any byte above space
// that is not another mark.
bool TextReader::textaftermark() {
    if (!atmark_) return false;
    std::size_t at = position_ + 1;
    for (;;) {
        for (; at < filled_; ++at) {
            const auto c = static_cast<unsigned char>(buffer_[at]);
            if (c > 32 && c != eofbyte) return true;
        }
        if (source_.atend()) return false;
        filled_ = source_.read(buffer_.data(), buffer_.size());
        at = 0;
        // What could not be read may hold lines too.
        if (filled_ < buffer_.size() && !source_.atend()) return true;
        if (filled_ == 0) return false;
    }
}

// Skips every byte up to 32, blanks and control bytes alike, and reports whether nothing else
// remained; the next readline then starts at the first byte above 32.
bool TextReader::seekeof() {
    for (;;) {
        const int c = peek();
        if (c < 0) return true;
        if (c > 32) return false;
        ++position_;
    }
}

// A line ends at CR, LF or CR LF, or at the end, and the terminator is not kept: "a\r\nb" gives
// "a" and then "b"; the result is false once any block came short, even during an earlier call.
bool TextReader::readline(std::string& line) {
    line.clear();
    for (;;) {
        const int c = peek();
        if (c < 0) break;
        ++position_;
        if (c == '\r') {
            if (peek() == '\n') ++position_;
            break;
        }
        if (c == '\n') break;
        line += static_cast<char>(c);
    }
    return !failed_;
}

namespace {

struct LinesRead {
    int count = 0;
    bool failed = false;      ///< a read error: nothing read counts
    bool incomplete = false;  ///< the table does not hold everything the text says
    bool overflow = false;    ///< more lines than the table holds
};

// newwords.txt's lines into slots 1 to count of `table`.
LinesRead readnewwordlines(ByteSource& source, std::vector<wordrectype>& table) {
    TextReader reader(source);
    LinesRead result;
    std::string line;
    // Stops at capacity, at the end or mark, or at the first short block.
    while (result.count < newwordcapacity && !reader.seekeof()) {
        if (!reader.readline(line)) break;
        const std::string_view text = trimblanks(line);
        // A line takes a slot whatever it holds; only a colon after its first byte splits it into
        // a German part and a meaning, each trimmed next to the colon.
        ++result.count;
        wordrectype& slot = table[static_cast<std::size_t>(result.count)];
        const std::size_t colon = text.find(':');
        if (colon != std::string_view::npos && colon > 0) {
            slot.german = std::string(trimright(text.substr(0, colon)));
            slot.meaning = std::string(trimleft(text.substr(colon + 1)));
        }
    }
    // A read error is not always seen while a line is read: the buffer may end mid-file.
    result.failed = reader.failed();
    if (result.failed) result.count = 0;
    // Text left after the last slot the table holds was not read (looking may still fail).
    const bool more = !reader.seekeof();
    // Overflow only when the table filled exactly and more text follows without a read error; e.g.
    // 10,001 lines fill 10,000 slots, seekeof then finds the last line, and both overflow and
    // incomplete are set.
    result.overflow = more && !reader.failed() && result.count == newwordcapacity;
    result.incomplete = reader.failed() || more || reader.textaftermark();
    return result;
}

// phrases.txt's lines into slots 1 to count of `table`.
LinesRead readphraselines(ByteSource& source, std::vector<phraserectype>& table) {
    TextReader reader(source);
    LinesRead result;
    bool cut = false;  // a field longer than the table keeps
    std::string line;
    while (result.count < phrasecapacity && !reader.seekeof()) {
        if (!reader.readline(line)) break;
        ++result.count;
        phraserectype& slot = table[static_cast<std::size_t>(result.count)];
        const std::size_t colon = line.find(':');
        if (colon != std::string::npos) {
            const std::string_view text = line;
            slot.german =
                std::string(trimright(text.substr(0, colon).substr(0, phrasefieldlength)));
            const std::string_view meaning = trimblanks(text.substr(colon + 1));
            slot.meaning = phrasefield(meaning);
            // Lengths are measured before cutting: a 60-character meaning sets cut and keeps its
            // first 50 characters.
            cut = cut || trimright(text.substr(0, colon)).size() > phrasefieldlength ||
                  meaning.size() > phrasefieldlength;
        }
    }
    result.failed = reader.failed();
    if (result.failed) result.count = 0;
    const bool more = !reader.seekeof();
    result.overflow = more && !reader.failed() && result.count == phrasecapacity;
    result.incomplete = reader.failed() || more || reader.textaftermark() || cut;
    return result;
}

template <typename Record>
std::vector<Record> slots(const std::vector<Record>& table, int count) {
    // Copies slots 1 to count into a 0-based vector, the form kept as a base and returned by the
    // parse functions.
    return std::vector<Record>(table.begin() + 1, table.begin() + 1 + count);
}

}  // namespace

void readnewwordsfile(Messages& messages) {
    const UserFilesLock lock(UserFilesLock::Mode::Shared);
    const std::string path = makefullname(store.programdir, newwordsfilename);
    FileSource file(path);
    // A file that cannot be opened leaves an empty table and an empty base; if something is at the
    // path anyway, incomplete stops a save from replacing it.
    if (!file.isopen()) {
        store.newwordcount = 0;
        store.newwordsincomplete = existsunread(path);
        store.newwordsbase.emplace();  // nothing there
        return;
    }
    readnewwordsfile(file, messages);
}

void readnewwordsfile(ByteSource& source, Messages& messages) {
    const LinesRead read = readnewwordlines(source, store.newwordtable);
    if (read.failed) messages.showmessage("Error reading words database");
    // The rest is not lost (no save replaces the file while it is not read whole), but it is
    // not there either: the user has to know.
    if (read.overflow)
        messages.showmessage(
            "newwords.txt holds more than 10,000 entries; only the first 10,000 "
            "were loaded.");
    store.newwordcount = read.count;
    store.newwordsincomplete = read.incomplete;
    // Sorted after reading, as binposition and placenewword rely on newwordtable's order.
    sortnewwords(1, store.newwordcount);
    // Taken after the sort, so the base matches the table slot for slot.
    store.newwordsbase = slots(store.newwordtable, store.newwordcount);
}

void readphrases(Messages& messages) {
    const UserFilesLock lock(UserFilesLock::Mode::Shared);
    // The count is cleared first, so a failed open leaves no phrases.
    store.phrasecount = 0;
    std::string path = makefullname(store.programdir, phrasesfilename);
    // Until the user's phrase list is first saved, the one shipped with the program stands in.
    if (!existsunread(path)) path = makefullname(datadirectory(), phrasesfilename);
    FileSource file(path);
    if (!file.isopen()) {
        store.phrasesincomplete = existsunread(path);
        store.phrasesbase.emplace();
        messages.showmessage("Can't read phrases database");
        return;
    }
    readphrases(file, messages);
}

void readphrases(ByteSource& source, Messages& messages) {
    const LinesRead read = readphraselines(source, store.phrasetable);
    if (read.failed) messages.showmessage("Error reading phrases file");
    if (read.overflow)
        messages.showmessage(
            "phrases.txt holds more than 1,500 phrases; only the first 1,500 "
            "were loaded.");
    store.phrasesincomplete = read.incomplete;
    store.phrasecount = read.count;
    // A fresh read leaves nothing unsaved.
    store.phraseschanged = false;
    sortphrases(1, store.phrasecount);
    store.phrasesbase = slots(store.phrasetable, store.phrasecount);
}

std::optional<std::vector<wordrectype>> parsenewwords(std::string_view bytes) {
    // Reads into a table of its own and leaves the store untouched; anything incomplete, including
    // a read error or overflow, gives nullopt rather than a partial list.
    MemorySource source(bytes);
    std::vector<wordrectype> table(newwordcapacity + 1);
    const LinesRead read = readnewwordlines(source, table);
    if (read.incomplete) return std::nullopt;
    return slots(table, read.count);
}

std::optional<std::vector<phraserectype>> parsephrases(std::string_view bytes) {
    MemorySource source(bytes);
    std::vector<phraserectype> table(phrasecapacity + 1);
    const LinesRead read = readphraselines(source, table);
    if (read.incomplete) return std::nullopt;
    return slots(table, read.count);
}

UserFilesLock::UserFilesLock(Mode mode)
    : lock_(store.programdir.empty() ? "." : store.programdir, mode) {}

bool loadwords(Messages& messages, const ProgressFn& progress) {
    // The main table's result is returned, but both user files are read even when that load
    // failed.
    const bool ok = readwordsdb(messages, progress);
    readnewwordsfile(messages);
    readphrases(messages);
    return ok;
}

bool loadwords(Messages& messages, const ProgressFn& progress, WordsLoad& started) {
    // The same order, finishing a main table load that `started` began elsewhere.
    const bool ok = started.finish(messages, progress);
    readnewwordsfile(messages);
    readphrases(messages);
    return ok;
}

}  // namespace quendrel
