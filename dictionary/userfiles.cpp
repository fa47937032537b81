#include "dictionary/userfiles.h"

#include <filesystem>

namespace quendrel {
namespace {

constexpr int eofbyte = 26;

bool blank(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

// A file that could not be opened although something is there (no right to read it, say).
bool existsunread(const std::string& path) {
    std::error_code ec;
    return std::filesystem::status(path, ec).type() != std::filesystem::file_type::not_found;
}

}  // namespace

std::string_view trimleft(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && blank(text[i])) ++i;
    return text.substr(i);
}

std::string_view trimright(std::string_view text) {
    std::size_t n = text.size();
    while (n > 0 && blank(text[n - 1])) --n;
    return text.substr(0, n);
}

std::string_view trimcontrols(std::string_view text) {
    return trimright(trimleft(text));
}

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
    if (c == eofbyte) {
        ended_ = true;
        return -1;
    }
    return c;
}

bool TextReader::seekeof() {
    for (;;) {
        const int c = peek();
        if (c < 0) return true;
        if (c > 32) return false;
        ++position_;
    }
}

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
        line += static_cast<char>(c);
    }
    return !failed_;
}

void readnewwordsfile(Messages& messages) {
    const std::string path = makefullname(store.programdir, newwordsfilename);
    FileSource file(path);
    if (!file.isopen()) {
        store.newwordsincomplete = existsunread(path);
        return;
    }
    readnewwordsfile(file, messages);
}

void readnewwordsfile(ByteSource& source, Messages& messages) {
    TextReader reader(source);
    store.newwordcount = 0;
    bool failed = false;
    std::string line;
    while (store.newwordcount < newwordcapacity && !reader.seekeof()) {
        if (!reader.readline(line)) {
            messages.showmessage("Error reading words database");
            failed = true;
            break;
        }
        const std::string_view text = trimcontrols(line);
        ++store.newwordcount;
        wordrectype& slot = store.newwordtable[static_cast<std::size_t>(store.newwordcount)];
        const std::size_t colon = text.find(':');
        if (colon != std::string_view::npos && colon > 0) {
            slot.german = std::string(trimright(text.substr(0, colon)));
            slot.meaning = std::string(trimleft(text.substr(colon + 1)));
        }
    }
    // A read error is not always seen while a line is read: the buffer may end mid-file.
    if (failed || reader.failed()) {
        if (!failed) messages.showmessage("Error reading words database");
        store.newwordcount = 0;
    }
    // Text left after the last slot the table holds was not read (looking may still fail).
    const bool morewords = !failed && !reader.seekeof();
    store.newwordsincomplete = failed || reader.failed() || morewords;
    sortnewwords(1, store.newwordcount);
}

void readphrases(Messages& messages) {
    store.phrasecount = 0;
    const std::string path = makefullname(store.programdir, phrasesfilename);
    FileSource file(path);
    if (!file.isopen()) {
        store.phrasesincomplete = existsunread(path);
        messages.showmessage("Can't read phrases database");
        return;
    }
    readphrases(file, messages);
}

void readphrases(ByteSource& source, Messages& messages) {
    TextReader reader(source);
    store.phrasecount = 0;
    int n = 0;
    bool failed = false;
    std::string line;
    while (n < phrasecapacity && !reader.seekeof()) {
        if (!reader.readline(line)) {
            messages.showmessage("Error reading phrases file");
            failed = true;
            break;
        }
        ++n;
        phraserectype& slot = store.phrasetable[static_cast<std::size_t>(n)];
        const std::size_t colon = line.find(':');
        if (colon != std::string::npos) {
            const std::string_view text = line;
            slot.german =
                std::string(trimright(text.substr(0, colon).substr(0, phrasefieldlength)));
            slot.meaning = phrasefield(trimcontrols(text.substr(colon + 1)));
        }
    }
    if (failed || reader.failed()) {
        if (!failed) messages.showmessage("Error reading phrases file");
        n = 0;
    }
    // Text left after the last slot the table holds was not read (looking may still fail).
    const bool morephrases = !failed && !reader.seekeof();
    store.phrasesincomplete = failed || reader.failed() || morephrases;
    store.phrasecount = n;
    store.phraseschanged = false;
    sortphrases(1, store.phrasecount);
}

bool loadwords(Messages& messages, const ProgressFn& progress) {
    const bool ok = readwordsdb(messages, progress);
    readnewwordsfile(messages);
    readphrases(messages);
    return ok;
}

}  // namespace quendrel
