#include "dictionary/wordsfile.h"

#include "dictionary/linescan.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <stop_token>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/files.h"

namespace quendrel {

namespace {

void showprogress(const ProgressFn& progress, int n) {
    if (progress) progress(std::to_string(std::lround(n / 223000.0 * 100)) + " %");
}

}  // namespace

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

namespace {

constexpr std::size_t none = std::string_view::npos;

/// The lines that end in one stretch of the buffer, as the table keeps them: where each starts.
struct LineStarts {
    std::uint32_t starts[linescanchunk];
    std::size_t count = 0;
};

// Unmasks the bytes [from, to) in place, a stretch at a time, and hands the lines that end in
// each stretch to `onlines(lines, linestart)`: `linestart` is where the first of them starts (it
// carries a line over from one block to the next) and comes back as where the next line starts.
// `onlines` returns false to stop.
template <typename OnLines>
void unmaskandsplit(char* data, std::size_t from, std::size_t to, std::size_t& linestart,
                    OnLines onlines) {
    const LineScanner scanner = linescanner();
    // 48 KB: kept off the stack, and warm from one call to the next.
    thread_local LineScan scan;
    thread_local LineStarts lines;
    for (std::size_t base = from; base < to; base += linescanchunk) {
        scanner(data + base, std::min(linescanchunk, to - base), wordsmask, scan);
        const std::size_t count = scan.count;
        if (count == 0) continue;
        lines.starts[0] = static_cast<std::uint32_t>(linestart);
        for (std::size_t k = 1; k < count; ++k)
            lines.starts[k] = static_cast<std::uint32_t>(base + scan.ends[k - 1] + 1);
        lines.count = count;
        linestart = base + scan.ends[count - 1] + 1;
        if (!onlines(lines, linestart)) return;
    }
}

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
            const std::size_t quiet =
                std::min({k - done, static_cast<std::size_t>(untilprogress_ - 1),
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
/// ends the line that the first half began, and the lines after it go to `starts`.
struct SecondHalf {
    std::size_t from = 0;
    std::size_t end = 0;                ///< just after the last byte read
    std::size_t firstreturn = none;     ///< the first carriage return at or after `from`
    std::size_t linestart = none;       ///< just after the last carriage return
    std::vector<std::uint32_t> starts;  ///< the lines after firstreturn, at most 230,000
    bool failed = false;                ///< a block came short before the end
    bool failedbeforefirstreturn = false;
    std::size_t linesbeforefailure = 0;  ///< lines complete when the short block came
    bool broken = false;                 ///< out of memory
};

void readsecondhalf(ByteSource& source, char* data, std::size_t capacity, SecondHalf& half,
                    const std::stop_token& stop) {
    std::size_t at = half.from;
    try {
        std::size_t linestart = half.from;
        half.starts.reserve(
            std::min<std::size_t>(wordcapacity, (source.sizehint() - half.from) / 24 + 16));
        bool more = true;
        // The blocks keep the file's 65,536-byte grid (`from` is on it), so a short block means
        // what it would mean to one reader.
        while (more && !stop.stop_requested() && at < capacity) {
            const std::size_t want = std::min(wordsblocksize, capacity - at);
            const ByteSource::Piece piece = source.readat(at, data + at, want);
            if (piece.failed) {
                half.failed = true;
                half.failedbeforefirstreturn = half.firstreturn == none;
                half.linesbeforefailure = half.starts.size();
            }
            more = !piece.failed && piece.got == want;
            unmaskandsplit(data, at, at + piece.got, linestart,
                           [&](const LineStarts& lines, std::size_t next) {
                               const std::uint32_t* first = lines.starts;
                               std::size_t count = lines.count;
                               if (half.firstreturn == none) {
                                   // The first line here began in the first half; it ends just
                                   // before the next.
                                   half.firstreturn = (count > 1 ? lines.starts[1] : next) - 1;
                                   ++first;
                                   --count;
                               }
                               const std::size_t take =
                                   std::min(count, wordcapacity - half.starts.size());
                               half.starts.insert(half.starts.end(), first, first + take);
                               if (take == count) return true;
                               more = false;  // full
                               return false;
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
    // Two threads pay only for a file of some size; the shipped one has about 140 blocks. The
    // second takes a little less than half, as it starts later.
    std::size_t split = 0;
    if (source.canreadat() && source.sizehint() >= 16 * wordsblocksize &&
        std::thread::hardware_concurrency() > 1)
        split = source.sizehint() / wordsblocksize * 11 / 20;
    return readwordsdb(source, messages, progress, split);
}

namespace {

// readwordsdb on a source of a sane size; memory may run out.
bool readwordsdbchecked(ByteSource& source, Messages& messages, const ProgressFn& progress,
                        std::size_t splitblock) {
    WordTable& table = store.wordtable;
    if (std::size_t hint = source.sizehint(); hint > 0) {
        table.reserve(hint + wordsblocksize);
        table.reservelines(
            std::min<std::size_t>(hint / 16 + 16, wordcapacity));  // lines are longer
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
            second = std::jthread([&source, data = table.data(), capacity = table.capacity(),
                                   &half](std::stop_token stop) {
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
        if (half.firstreturn != none && !half.broken && lines.countmany(1) == 1) {
            // The line that crosses into the second half.
            const std::uint32_t crossing = static_cast<std::uint32_t>(linestart);
            table.appendlines(&crossing, 1, half.firstreturn + 1);
            linestart = half.firstreturn + 1;
            // The message of a short block comes where one pass would show it: before the
            // lines of that block, among their progress texts.
            const std::size_t count = half.starts.size();
            const bool failafter = half.failed && !half.failedbeforefirstreturn;
            std::size_t i = lines.countmany(failafter ? half.linesbeforefailure : count);
            if (failafter && i == half.linesbeforefailure) {
                fail();
                i += lines.countmany(count - i);
            }
            linestart = i < count ? half.starts[i] : half.linestart;
            table.appendlines(half.starts.data(), i, linestart);
        }
    }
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
