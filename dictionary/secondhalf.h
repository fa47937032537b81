// The second thread of the words.dat reader: from a block in the middle on, it reads and decodes
// the file into the table's buffer while the first thread does the first half; the halves then
// join in file order, with the progress texts and the messages in the order one pass would give
// them. Internal to the reader (wordsfile.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <stop_token>
#include <thread>
#include <vector>

#include "dictionary/tables.h"
#include "dictionary/wordsread.h"
#include "platform/bytesource.h"
#include "platform/messages.h"

namespace quendrel::wordsread {

class SecondHalf {
  public:
    /// Starts the thread on the file from block `splitblock` on. The table's buffer must already
    /// hold the whole file, as it must not move while the thread writes into it. Starts none when
    /// `splitblock` is 0 or the source, the buffer or the system do not allow it: then the first
    /// thread reads it all.
    SecondHalf(ByteSource& source, WordTable& table, std::size_t splitblock);
    SecondHalf(const SecondHalf&) = delete;
    SecondHalf& operator=(const SecondHalf&) = delete;

    /// Where the first thread stops reading: where the second half begins, or `none` without a
    /// second thread.
    std::size_t firsthalfend() const { return thread_.joinable() ? from_ : none; }

    /// After the first thread: waits for the second (stopped first unless the first thread
    /// `reached` the second half, which is then not wanted) and, when reached, puts its lines
    /// into the table after the line that crosses from one half into the other, counted by
    /// `lines`; `linestart` comes back as where the next line would start. False when a part
    /// could not be read (the message is shown then) or memory ran out.
    bool join(bool reached, LineCounter& lines, std::size_t& linestart, Messages& messages);

  private:
    void read(ByteSource& source, char* data, std::size_t capacity, const std::stop_token& stop);

    WordTable& table_;
    // What the second thread made of the file from `from_` on: the first carriage return there
    // ends the line that the first half began, and the lines after it go to `starts_`.
    std::size_t from_ = 0;
    std::size_t end_ = 0;                ///< just after the last byte read
    std::size_t firstreturn_ = none;     ///< the first carriage return at or after `from_`
    std::size_t linestart_ = none;       ///< just after the last carriage return
    std::vector<std::uint32_t> starts_;  ///< the lines after firstreturn_, at most 230,000
    bool failed_ = false;                ///< a block came short before the end
    bool failedbeforefirstreturn_ = false;
    std::size_t linesbeforefailure_ = 0;  ///< lines complete when the short block came
    bool broken_ = false;                 ///< out of memory
    std::jthread thread_;                 ///< last: stops and joins before the rest goes
};

}  // namespace quendrel::wordsread
