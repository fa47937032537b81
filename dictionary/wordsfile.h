// words.dat: the scrambled main dictionary. Entries follow each other with no header: the
// scrambled German part, a colon, the scrambled meaning, a carriage return; every byte of the
// file is masked with `wordsmask`. Entries are in ascending ordinal order of the plain German
// part, at most 230,000 of them, each at most 255 bytes.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "dictionary/progress.h"
#include "dictionary/tables.h"
#include "platform/bytesource.h"
#include "platform/messages.h"

namespace quendrel {

inline constexpr unsigned char wordsmask = 0xA7;
inline constexpr std::size_t wordsblocksize = 65536;
inline constexpr std::size_t maxentrylength = 255;
/// The largest words.dat read: four times what 230,000 entries of 255 bytes take. A larger
/// file is no dictionary, and every line start of one this size fits the table's 32 bits.
inline constexpr std::size_t maxwordsfilesize = std::size_t{256} << 20;
inline constexpr std::string_view wordsfilename = "words.dat";
inline constexpr std::string_view wordsreaderror = "Cannot read words database (words.dat)";

/// Fills store.wordtable from words.dat in the program directory and sets store.wordcount.
/// Returns false when the file could not be read, after showing the message: the application
/// must then end.
bool readwordsdb(Messages& messages, const ProgressFn& progress = {});
/// The same from any source of bytes.
bool readwordsdb(ByteSource& source, Messages& messages, const ProgressFn& progress = {});
/// The same, with the part from block `splitblock` on read and decoded by a second thread
/// at the same time (0: one thread). The result is the same either way; readwordsdb splits
/// large files in the middle when the source and the machine allow.
bool readwordsdb(ByteSource& source, Messages& messages, const ProgressFn& progress,
                 std::size_t splitblock);

/// words.dat read on a thread of its own, started before the window is built so that the two
/// overlap. The thread fills a table of its own and reports to no one; finish() hands the table to
/// the store, the progress to the window and any message to the user, on the calling thread, at
/// the step where readwordsdb would run.
class WordsLoad {
  public:
    /// Starts reading the file at `path`.
    explicit WordsLoad(std::string path);
    /// Waits for the thread when finish() was never called.
    ~WordsLoad();
    WordsLoad(const WordsLoad&) = delete;
    WordsLoad& operator=(const WordsLoad&) = delete;

    /// Waits for the reading, passing its progress texts to `progress` as they come (the latest
    /// one at a time), then does what readwordsdb does with the result: fills store.wordtable and
    /// store.wordcount, shows its messages and returns whether the file was read. Once only.
    bool finish(Messages& messages, const ProgressFn& progress);

  private:
    /// A progress text or a message of the reader, in the order they came.
    struct Told {
        bool message;
        std::string text;
    };
    class Teller;
    void run(const std::string& path);
    void tell(bool message, std::string_view text);

    WordTable table_;
    int count_ = 0;
    bool ok_ = false;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Told> told_;  ///< not yet passed on; of the progress texts only the latest
    bool done_ = false;
    std::thread thread_;
};

/// The bytes of a words.dat for plain entries, which must already be sorted, valid
/// (dictionarytext.h) and within the limits.
std::string encodewordsdb(const std::vector<wordrectype>& entries);

}  // namespace quendrel
