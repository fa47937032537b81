#include "dictionary/secondhalf.h"

#include <algorithm>
#include <new>
#include <system_error>

#include "dictionary/wordsfile.h"

namespace quendrel::wordsread {

SecondHalf::SecondHalf(ByteSource& source, WordTable& table, std::size_t splitblock)
    : table_(table), from_(splitblock * wordsblocksize) {
    if (splitblock == 0 || !source.canreadat() || from_ >= source.sizehint() ||
        table.capacity() < from_ + wordsblocksize)
        return;
    try {
        thread_ = std::jthread([this, &source, data = table.data(), capacity = table.capacity()](
                                   std::stop_token stop) { read(source, data, capacity, stop); });
    } catch (const std::system_error&) {
        // No second thread: one reads it all.
    }
}

void SecondHalf::read(ByteSource& source, char* data, std::size_t capacity,
                      const std::stop_token& stop) {
    std::size_t at = from_;
    try {
        std::size_t linestart = from_;
        starts_.reserve(std::min<std::size_t>(wordcapacity, (source.sizehint() - from_) / 24 + 16));
        bool more = true;
        // The blocks keep the file's 65,536-byte grid (`from_` is on it), so a short block means
        // what it would mean to one reader.
        while (more && !stop.stop_requested() && at < capacity) {
            const std::size_t want = std::min(wordsblocksize, capacity - at);
            const ByteSource::Piece piece = source.readat(at, data + at, want);
            if (piece.failed) {
                failed_ = true;
                failedbeforefirstreturn_ = firstreturn_ == none;
                linesbeforefailure_ = starts_.size();
            }
            more = !piece.failed && piece.got == want;
            unmaskandsplit(data, at, at + piece.got, linestart,
                           [&](const LineStarts& lines, std::size_t next) {
                               const std::uint32_t* first = lines.starts;
                               std::size_t count = lines.count;
                               if (firstreturn_ == none) {
                                   // The first line here began in the first half; it ends just
                                   // before the next.
                                   firstreturn_ = (count > 1 ? lines.starts[1] : next) - 1;
                                   ++first;
                                   --count;
                               }
                               const std::size_t take =
                                   std::min(count, wordcapacity - starts_.size());
                               starts_.insert(starts_.end(), first, first + take);
                               if (take == count) return true;
                               more = false;  // full
                               return false;
                           });
            at += piece.got;
        }
        end_ = at;
        linestart_ = linestart;
    } catch (const std::bad_alloc&) {
        broken_ = true;
        end_ = at;
    }
}

bool SecondHalf::join(bool reached, LineCounter& lines, std::size_t& linestart,
                      Messages& messages) {
    if (thread_.joinable()) {
        if (!reached) thread_.request_stop();
        thread_.join();
    }
    if (!reached) return true;
    bool ok = true;
    table_.commit(end_ - from_);
    const auto fail = [&] {
        messages.showmessage(wordsreaderror);
        ok = false;
    };
    if (broken_) ok = false;
    if (failed_ && failedbeforefirstreturn_) fail();
    if (firstreturn_ != none && !broken_ && lines.countmany(1) == 1) {
        // The line that crosses into the second half.
        const std::uint32_t crossing = static_cast<std::uint32_t>(linestart);
        table_.appendlines(&crossing, 1, firstreturn_ + 1);
        linestart = firstreturn_ + 1;
        // The message of a short block comes where one pass would show it: before the lines of
        // that block, among their progress texts.
        const std::size_t count = starts_.size();
        const bool failafter = failed_ && !failedbeforefirstreturn_;
        std::size_t i = lines.countmany(failafter ? linesbeforefailure_ : count);
        if (failafter && i == linesbeforefailure_) {
            fail();
            i += lines.countmany(count - i);
        }
        linestart = i < count ? starts_[i] : linestart_;
        table_.appendlines(starts_.data(), i, linestart);
    }
    return ok;
}

}  // namespace quendrel::wordsread
