// The words.dat reader's steps, shared by its two threads (wordsfile.cpp, secondhalf.cpp): lines
// found in the unmasked bytes, and the counting of completed lines. Internal to the reader.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "dictionary/progress.h"
#include "dictionary/tables.h"
#include "dictionary/wordsfile.h"
#include "platform/linescan.h"

namespace quendrel::wordsread {

inline constexpr std::size_t none = std::string_view::npos;

inline void showprogress(const ProgressFn& progress, int n) {
    if (progress) progress(std::to_string(std::lround(n / 223000.0 * 100)) + " %");
}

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
inline void unmaskandsplit(char* data, std::size_t from, std::size_t to, std::size_t& linestart,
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

}  // namespace quendrel::wordsread
