#include "dictionary/wordsfile.h"

#include <cmath>
#include <cstring>

namespace quendrel {
namespace {

bool blank(char c) { return static_cast<unsigned char>(c) <= 32; }

void showprogress(const ProgressFn& progress, int n) {
    if (progress) progress(std::to_string(std::lround(n / 223000.0 * 100)) + " %");
}

}  // namespace

bool readwordsdb(Messages& messages, const ProgressFn& progress) {
    FileSource file(makefullname(store.programdir, wordsfilename));
    if (!file.isopen()) {
        store.wordtable.clear();
        store.wordcount = 0;
        messages.showmessage(wordsreaderror);
        if (progress) progress("100 %");
        return false;
    }
    return readwordsdb(file, messages, progress);
}

bool readwordsdb(ByteSource& source, Messages& messages, const ProgressFn& progress) {
    WordTable& table = store.wordtable;
    table.clear();
    store.wordcount = 0;
    std::string& buffer = table.buffer();
    if (std::size_t hint = source.sizehint(); hint > 0) {
        buffer.reserve(hint + wordsblocksize);
        table.reserveentries(std::min<std::size_t>(hint / 24 + 16, wordcapacity));
    }

    bool ok = true;
    bool full = false;  // 230,000 entries read: the rest is ignored
    int n = 0;
    std::size_t linestart = 0;
    for (;;) {
        const std::size_t old = buffer.size();
        buffer.resize(old + wordsblocksize);
        const std::size_t got = source.read(buffer.data() + old, wordsblocksize);
        buffer.resize(old + got);
        const bool shortblock = got < wordsblocksize && !source.atend();
        if (shortblock) {
            messages.showmessage(wordsreaderror);
            ok = false;
        }
        char* data = buffer.data();
        for (std::size_t i = old; i < old + got; ++i) data[i] = static_cast<char>(data[i] ^ wordsmask);

        std::size_t position = old;
        const std::size_t end = old + got;
        while (position < end) {
            const void* found = std::memchr(data + position, '\r', end - position);
            if (found == nullptr) break;
            const std::size_t cr = static_cast<std::size_t>(static_cast<const char*>(found) - data);
            if (n % 5000 == 0) showprogress(progress, n);
            if (n == wordcapacity) {
                full = true;
                break;
            }
            ++n;
            WordTable::Entry entry;
            const void* colon = std::memchr(data + linestart, ':', cr - linestart);
            if (colon != nullptr && colon != data + linestart) {
                std::size_t g = static_cast<std::size_t>(static_cast<const char*>(colon) - data);
                std::size_t m = g + 1;
                while (g > linestart && blank(data[g - 1])) --g;
                while (m < cr && blank(data[m])) ++m;
                entry.germanstart = static_cast<std::uint32_t>(linestart);
                entry.germanlength = static_cast<std::uint32_t>(g - linestart);
                entry.meaningstart = static_cast<std::uint32_t>(m);
                entry.meaninglength = static_cast<std::uint32_t>(cr - m);
            }
            table.addentry(entry);
            linestart = cr + 1;
            position = cr + 1;
        }
        if (full || shortblock || got < wordsblocksize || source.atend()) break;
    }
    buffer.resize(std::min(buffer.size(), linestart));  // drop what no entry holds
    if (progress) progress("100 %");
    store.wordcount = n;
    return ok;
}

std::string encodewordsdb(const std::vector<wordrectype>& entries) {
    std::string out;
    for (const auto& entry : entries) {
        out += encrypt(entry.german);
        out += ':';
        out += encrypt(entry.meaning);
        out += '\r';
    }
    for (char& c : out) c = static_cast<char>(c ^ wordsmask);
    return out;
}

}  // namespace quendrel
