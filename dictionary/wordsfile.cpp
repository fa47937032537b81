#include "dictionary/wordsfile.h"

#include "dictionary/linescan.h"

#include <algorithm>
#include <cmath>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>
#include <stop_token>
#include <system_error>
#include <thread>
#include <vector>


namespace quendrel {
#if defined(__GNUC__)
#define QUENDREL_INLINE __attribute__((always_inline))
#else
#define QUENDREL_INLINE
#endif

namespace {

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

namespace {

// Unmasks the bytes [from, to) in place and hands every complete line to `online(start, colon,
// end)`: `end` is its carriage return, `colon` its first colon or npos. `linestart` and `colon`
// carry a line over from one block to the next. Stops when `online` returns false.
template <typename OnLine>
void unmaskandsplit(char* data, std::size_t from, std::size_t to, std::size_t& linestart, std::size_t& colon,
                    OnLine online) {
    constexpr std::size_t none = std::string_view::npos;
    const LineScanner scanner = linescanner();
    thread_local LineScan scan;  // 32 KB: kept off the stack, and warm from one call to the next
    for (std::size_t base = from; base < to; base += linescanchunk) {
        scanner(data + base, std::min(linescanchunk, to - base), wordsmask, scan);
        const std::uint32_t count = scan.count;
        for (std::uint32_t k = 0; k < count; ++k) {
            if (colon == none && scan.colons[k] != nocolon) colon = base + scan.colons[k];
            const std::size_t end = base + scan.ends[k];
            if (!online(linestart, colon, end)) return;
            linestart = end + 1;
            colon = none;
        }
        if (colon == none && scan.tailcolon != nocolon) colon = base + scan.tailcolon;
    }
}

}  // namespace

namespace {

constexpr std::size_t none = std::string_view::npos;

/// Counting, progress and the 230,000-entry limit for every completed line, in file order.
class LineCounter {
public:
    explicit LineCounter(const ProgressFn& progress) : progress_(progress) {}
    /// False when the table is full: the line and everything after it are ignored.
    bool count() {
        if (--untilprogress_ == 0) {
            showprogress(progress_, n_);
            untilprogress_ = 5000;
        }
        if (n_ == wordcapacity) {
            full_ = true;
            return false;
        }
        ++n_;
        return true;
    }
    /// count() for up to `k` lines, stopping at the first it refuses; how many it took.
    std::size_t countmany(std::size_t k) {
        std::size_t done = 0;
        while (done < k) {
            // Lines that neither show progress nor meet the limit are counted in one step.
            const std::size_t quiet = std::min({k - done, static_cast<std::size_t>(untilprogress_ - 1),
                                                static_cast<std::size_t>(wordcapacity - n_)});
            n_ += static_cast<int>(quiet);
            untilprogress_ -= static_cast<int>(quiet);
            done += quiet;
            if (done == k) break;
            if (!count()) break;
            ++done;
        }
        return done;
    }
    int n() const { return n_; }
    bool full() const { return full_; }

private:
    const ProgressFn& progress_;
    int n_ = 0;
    bool full_ = false;
    int untilprogress_ = 1;  // lines until the next progress text
};

/// What the second thread made of the file from `from` on: the first carriage return there
/// ends the line that the first half began, and the lines after it become `entries`.
struct SecondHalf {
    std::size_t from = 0;
    std::size_t end = 0;                  ///< just after the last byte read
    std::size_t firstreturn = none;       ///< the first carriage return at or after `from`
    std::size_t firstcolon = none;        ///< the first colon in [from, firstreturn)
    std::size_t linestart = none;         ///< just after the last carriage return
    std::vector<WordTable::Entry> entries;  ///< the lines after firstreturn, at most 230,000
    bool failed = false;                  ///< a block came short before the end
    bool failedbeforefirstreturn = false;
    std::size_t entriesbeforefailure = 0;  ///< entries complete when the short block came
    bool broken = false;                  ///< out of memory
};

void readsecondhalf(ByteSource& source, char* data, std::size_t capacity, SecondHalf& half,
                    const std::stop_token& stop) {
    std::size_t at = half.from;
    try {
        std::size_t linestart = half.from;
        std::size_t colon = none;
        half.entries.reserve(std::min<std::size_t>(wordcapacity, (source.sizehint() - half.from) / 24 + 16));
        bool more = true;
        // The blocks keep the file's 65,536-byte grid (`from` is on it), so a short block means
        // what it would mean to one reader.
        while (more && !stop.stop_requested() && at < capacity) {
            const std::size_t want = std::min(wordsblocksize, capacity - at);
            const ByteSource::Piece piece = source.readat(at, data + at, want);
            if (piece.failed) {
                half.failed = true;
                half.failedbeforefirstreturn = half.firstreturn == none;
                half.entriesbeforefailure = half.entries.size();
            }
            more = !piece.failed && piece.got == want;
            unmaskandsplit(data, at, at + piece.got, linestart, colon,
                           [&](std::size_t start, std::size_t firstcolon, std::size_t end) QUENDREL_INLINE {
                               if (half.firstreturn == none) {
                                   half.firstreturn = end;
                                   half.firstcolon = firstcolon;
                                   return true;
                               }
                               if (half.entries.size() == wordcapacity) {
                                   more = false;
                                   return false;
                               }
                               half.entries.push_back(WordTable::makeentry(data, start, firstcolon, capacity));
                               return true;
                           });
            at += piece.got;
        }
        half.end = at;
        half.linestart = linestart;
    } catch (const std::bad_alloc&) {
        half.broken = true;
        half.end = at;
    }
}

}  // namespace

bool readwordsdb(ByteSource& source, Messages& messages, const ProgressFn& progress) {
    // Two threads pay only for a file of some size; the shipped one has about 140 blocks.
    std::size_t split = 0;
    if (source.canreadat() && source.sizehint() >= 16 * wordsblocksize && std::thread::hardware_concurrency() > 1)
        split = source.sizehint() / wordsblocksize / 2;
    return readwordsdb(source, messages, progress, split);
}

bool readwordsdb(ByteSource& source, Messages& messages, const ProgressFn& progress, std::size_t splitblock) {
    WordTable& table = store.wordtable;
    table.clear();
    store.wordcount = 0;
    if (std::size_t hint = source.sizehint(); hint > 0) {
        table.reserve(hint + wordsblocksize);
        table.reserveentries(std::min<std::size_t>(hint / 16 + 16, wordcapacity));  // lines are longer
    }

    // From block `splitblock` on, a second thread reads and decodes into the same buffer while
    // this one does the first half; the halves then join in file order, with the progress texts
    // and the messages in the order one pass would give them. The buffer must already hold the
    // whole file, as it must not move while the second thread writes into it.
    SecondHalf half;
    half.from = splitblock * wordsblocksize;
    std::jthread second;
    if (splitblock > 0 && source.canreadat() && half.from < source.sizehint() &&
        table.capacity() >= half.from + wordsblocksize) {
        try {
            second = std::jthread([&source, data = table.data(), capacity = table.capacity(), &half](std::stop_token stop) {
                readsecondhalf(source, data, capacity, half, stop);
            });
        } catch (const std::system_error&) {
            // No second thread: one reads it all.
        }
    }
    const std::size_t firsthalfend = second.joinable() ? half.from : none;

    bool ok = true;
    LineCounter lines(progress);
    std::size_t linestart = 0;
    std::size_t colon = none;  // first colon of the current line
    bool reachedsecondhalf = false;
    for (;;) {
        const std::size_t old = table.size();
        const std::size_t want = std::min(wordsblocksize, firsthalfend - old);
        const std::size_t got = source.read(table.reserve(want), want);
        table.commit(got);
        const bool shortblock = got < want && !source.atend();
        if (shortblock) {
            messages.showmessage(wordsreaderror);
            ok = false;
        }
        unmaskandsplit(table.data(), old, old + got, linestart, colon,
                       [&](std::size_t start, std::size_t firstcolon, std::size_t end) QUENDREL_INLINE {
                           if (!lines.count()) return false;
                           table.addline(start, firstcolon, end, firsthalfend);
                           return true;
                       });
        if (lines.full() || shortblock || got < want || source.atend()) break;
        if (table.size() == firsthalfend) {
            reachedsecondhalf = true;
            break;
        }
    }

    if (second.joinable()) {
        if (!reachedsecondhalf) second.request_stop();
        second.join();
    }
    if (reachedsecondhalf) {
        table.commit(half.end - half.from);
        const auto fail = [&] {
            messages.showmessage(wordsreaderror);
            ok = false;
        };
        if (half.broken) ok = false;
        if (half.failed && half.failedbeforefirstreturn) fail();
        if (half.firstreturn != none && !half.broken) {
            // The line that crosses into the second half.
            if (colon == none) colon = half.firstcolon;
            if (lines.count()) {
                table.addline(linestart, colon, half.firstreturn);
                linestart = half.firstreturn + 1;
                // The message of a short block comes where one pass would show it: before the
                // lines of that block, among their progress texts.
                const std::size_t count = half.entries.size();
                const bool failafter = half.failed && !half.failedbeforefirstreturn;
                std::size_t i = lines.countmany(failafter ? half.entriesbeforefailure : count);
                if (failafter && i == half.entriesbeforefailure) {
                    fail();
                    i += lines.countmany(count - i);
                }
                linestart = i < count ? half.entries[i].start : half.linestart;
                table.appendentries(half.entries.data(), i, linestart);
            }
        }
    }
    table.trim(linestart);  // bytes after the last carriage return form no entry
    if (progress) progress("100 %");
    store.wordcount = lines.n();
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
