#include "dictionary/wordsfile.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <thread>

#include "dictionary/secondhalf.h"
#include "dictionary/wordsread.h"
#include "platform/files.h"

namespace quendrel {

bool readwordsdb(Messages& messages, const ProgressFn& progress) {
    FileSource file(makefullname(datadirectory(), wordsfilename));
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
    // Two threads pay only for a file of some size; the shipped one has about 140 blocks. The
    // second takes a little less than half, as it starts later.
    std::size_t split = 0;
    if (source.canreadat() && source.sizehint() >= 16 * wordsblocksize &&
        std::thread::hardware_concurrency() > 1)
        split = source.sizehint() / wordsblocksize * 11 / 20;
    return readwordsdb(source, messages, progress, split);
}

namespace {

using namespace wordsread;

// readwordsdb on a source of a sane size; memory may run out.
bool readwordsdbchecked(ByteSource& source, Messages& messages, const ProgressFn& progress,
                        std::size_t splitblock) {
    WordTable& table = store.wordtable;
    if (std::size_t hint = source.sizehint(); hint > 0) {
        table.reserve(hint + wordsblocksize);
        table.reservelines(
            std::min<std::size_t>(hint / 16 + 16, wordcapacity));  // lines are longer
    }

    // From block `splitblock` on, a second thread reads and decodes the rest meanwhile.
    SecondHalf second(source, table, splitblock);
    const std::size_t firsthalfend = second.firsthalfend();

    bool ok = true;
    LineCounter lines(progress);
    std::size_t linestart = 0;
    bool reachedsecondhalf = false;
    for (;;) {
        const std::size_t old = table.size();
        if (old >= maxwordsfilesize) {
            // The file grew past the limit while it was read.
            messages.showmessage(wordsreaderror);
            ok = false;
            break;
        }
        const std::size_t want = std::min(wordsblocksize, firsthalfend - old);
        const std::size_t got = source.read(table.reserve(want), want);
        table.commit(got);
        const bool shortblock = got < want && !source.atend();
        if (shortblock) {
            messages.showmessage(wordsreaderror);
            ok = false;
        }
        std::size_t linesend = linestart;
        unmaskandsplit(table.data(), old, old + got, linestart,
                       [&](const LineStarts& found, std::size_t next) {
                           const std::size_t take = lines.countmany(found.count);
                           linesend = take == found.count ? next : found.starts[take];
                           table.appendlines(found.starts, take, linesend);
                           return take == found.count;
                       });
        linestart = linesend;
        if (lines.full() || shortblock || got < want || source.atend()) break;
        if (table.size() == firsthalfend) {
            reachedsecondhalf = true;
            break;
        }
    }

    if (!second.join(reachedsecondhalf, lines, linestart, messages)) ok = false;
    table.trim(linestart);  // bytes after the last carriage return form no entry
    if (progress) progress("100 %");
    store.wordcount = lines.n();
    return ok;
}

}  // namespace

bool readwordsdb(ByteSource& source, Messages& messages, const ProgressFn& progress,
                 std::size_t splitblock) {
    static_assert(maxwordsfilesize + wordsblocksize <= std::numeric_limits<std::uint32_t>::max());
    WordTable& table = store.wordtable;
    table.clear();
    store.wordcount = 0;
    const auto refuse = [&] {
        table.clear();
        messages.showmessage(wordsreaderror);
        if (progress) progress("100 %");
        return false;
    };
    if (source.sizehint() > maxwordsfilesize) return refuse();
    try {
        return readwordsdbchecked(source, messages, progress, splitblock);
    } catch (const std::bad_alloc&) {
        store.wordcount = 0;
        return refuse();
    }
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
