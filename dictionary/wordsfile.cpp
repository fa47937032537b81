/*
 * Reads words.dat into a table of lines. Blocks of up to 65,536 bytes are read straight into the
 * table, unmasked in place and split at carriage returns, and each completed line is counted
 * against the entry limit; from a split block on, a second thread reads the rest of a large file.
 * readwordsinto adds the size limit and recovery from running out of memory, and readwordsdb puts
 * the result in the store. WordsLoad runs the same reading on a thread of its own, queueing
 * messages and progress texts under a mutex; finish() passes them on from the calling thread and
 * moves the table into the store.
 */
#include "dictionary/wordsfile.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <new>
#include <thread>
#include <utility>

#include "dictionary/secondhalf.h"
#include "dictionary/wordsread.h"
#include "platform/files.h"

namespace quendrel {

// When the file cannot be opened, the table is left empty with a count of 0, the message is shown
// and "100 %" is reported, so the progress display ends as it does after a read.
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

std::size_t splitpoint(ByteSource& source);

}  // namespace

bool readwordsdb(ByteSource& source, Messages& messages, const ProgressFn& progress) {
    // splitpoint returns 0 for one thread when the source or the machine gives a second thread
    // nothing to do.
    return readwordsdb(source, messages, progress, splitpoint(source));
}

namespace {

using namespace wordsread;

// readwordsdb into `table` and `count` on a source of a sane size; memory may run out.
bool readwordsdbchecked(WordTable& table, int& count, ByteSource& source, Messages& messages,
                        const ProgressFn& progress, std::size_t splitblock) {
    // A hint of 0 means the size is unknown and nothing is reserved. One block more than the hint
    // is reserved because every read reserves a whole block past the current size. For example, a
    // hint of 1,600,000 bytes reserves room for 100,016 lines.
    if (std::size_t hint = source.sizehint(); hint > 0) {
        table.reserve(hint + wordsblocksize);
        table.reservelines(
            std::min<std::size_t>(hint / 16 + 16, wordcapacity));  // lines are longer
    }

    // From block `splitblock` on, a second thread reads and decodes the rest meanwhile.
    SecondHalf second(source, table, splitblock);
    // The reads below never go past this point: the second thread takes over there.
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
        // Bytes that a short read did return are still kept and split, and the loop ends after
        // this block.
        const bool shortblock = got < want && !source.atend();
        if (shortblock) {
            messages.showmessage(wordsreaderror);
            ok = false;
        }
        std::size_t linesend = linestart;
        unmaskandsplit(table.data(), old, old + got, linestart,
                       [&](const LineStarts& found, std::size_t next) {
                           // When the counter refuses a line because the table is full, linesend
                           // becomes the start of that line, so the line and everything after it
                           // are trimmed. Returning false stops the splitting.
                           const std::size_t take = lines.countmany(found.count);
                           linesend = take == found.count ? next : found.starts[take];
                           table.appendlines(found.starts, take, linesend);
                           return take == found.count;
                       });
        // A line that is not finished in this block starts here and is completed by a later block.
        linestart = linesend;
        if (lines.full() || shortblock || got < want || source.atend()) break;
        // The first half ended exactly at the split, so the second thread's part follows on
        // directly; join is told so.
        if (table.size() == firsthalfend) {
            reachedsecondhalf = true;
            break;
        }
    }

    // The counter and the line start carried over go to join; a false result marks the whole read
    // as failed.
    if (!second.join(reachedsecondhalf, lines, linestart, messages)) ok = false;
    table.trim(linestart);  // bytes after the last carriage return form no entry
    if (progress) progress("100 %");
    count = lines.n();
    return ok;
}

bool readwordsinto(WordTable& table, int& count, ByteSource& source, Messages& messages,
                   const ProgressFn& progress, std::size_t splitblock) {
    // Every offset below the file limit plus one reserved block fits the 32-bit line starts that
    // LineStarts stores.
    static_assert(maxwordsfilesize + wordsblocksize <= std::numeric_limits<std::uint32_t>::max());
    table.clear();
    count = 0;
    // The table is cleared even when it is partly filled, so a refused read never leaves half a
    // dictionary.
    const auto refuse = [&] {
        table.clear();
        messages.showmessage(wordsreaderror);
        if (progress) progress("100 %");
        return false;
    };
    // A source whose size hint is over the limit is refused before a byte is read.
    if (source.sizehint() > maxwordsfilesize) return refuse();
    try {
        return readwordsdbchecked(table, count, source, messages, progress, splitblock);
    } catch (const std::bad_alloc&) {
        count = 0;
        return refuse();
    }
}

// The two threads pay only for a file of some size; the shipped one has about 140 blocks. The
// second takes a little less than half, as it starts later.
std::size_t splitpoint(ByteSource& source) {
    // The split needs random access, at least 16 blocks and more than one hardware thread. For
    // example, 140 blocks give 140 * 11 / 20 = 77: this thread reads blocks 0 to 76, and the
    // second thread reads from block 77 on.
    if (source.canreadat() && source.sizehint() >= 16 * wordsblocksize &&
        std::thread::hardware_concurrency() > 1)
        return source.sizehint() / wordsblocksize * 11 / 20;
    return 0;
}

}  // namespace

bool readwordsdb(ByteSource& source, Messages& messages, const ProgressFn& progress,
                 std::size_t splitblock) {
    return readwordsinto(store.wordtable, store.wordcount, source, messages, progress, splitblock);
}

// The reader's messages, kept for the thread that finishes the load. The reader asks nothing.
class WordsLoad::Teller final : public Messages {
  public:
    explicit Teller(WordsLoad& load) : load_(load) {}
    // Messages are queued for finish(), and the questions are answered with no or cancel without
    // being shown.
    void showmessage(std::string_view text) override { load_.tell(true, text); }
    bool askyesno(std::string_view) override { return false; }
    Answer askyesnocancel(std::string_view) override { return Answer::Cancel; }

  private:
    WordsLoad& load_;
};

// thread_ is declared last, so the mutex, the queue and the table all exist before run() starts.
WordsLoad::WordsLoad(std::string path) : thread_([this, path = std::move(path)] { run(path); }) {}

WordsLoad::~WordsLoad() {
    // Joining here keeps the thread from outliving the table and the mutex that it writes to.
    if (thread_.joinable()) thread_.join();
}

void WordsLoad::tell(bool message, std::string_view text) {
    const std::lock_guard lock(mutex_);
    // A progress text replaces a progress text still waiting at the back of the queue, so only the
    // latest one waits. Messages are always appended. For example, a queue of ["10 %"] becomes
    // ["20 %"], but a progress text told after a message goes behind it.
    if (!message && !told_.empty() && !told_.back().message)
        told_.back().text = text;
    else
        told_.push_back({message, std::string(text)});
    changed_.notify_one();
}

void WordsLoad::run(const std::string& path) {
    Teller teller(*this);
    const ProgressFn progress = [this](const std::string& text) { tell(false, text); };
    FileSource file(path);
    bool ok = false;
    if (file.isopen()) {
        // The window is built on another core meanwhile: a second reading thread pays only
        // where there are more.
        const std::size_t split = std::thread::hardware_concurrency() > 2 ? splitpoint(file) : 0;
        ok = readwordsinto(table_, count_, file, teller, progress, split);
    } else {
        teller.showmessage(wordsreaderror);
        progress("100 %");
    }
    // done_ is set only after every tell(), so finish() collects the last texts in the same locked
    // step in which it sees done_.
    const std::lock_guard lock(mutex_);
    ok_ = ok;
    done_ = true;
    changed_.notify_one();
}

bool WordsLoad::finish(Messages& messages, const ProgressFn& progress) {
    for (bool done = false; !done;) {
        std::unique_lock lock(mutex_);
        // Woken for each text; the timeout only guards against a missed wake-up.
        changed_.wait_for(lock, std::chrono::milliseconds(20),
                          [this] { return done_ || !told_.empty(); });
        done = done_;
        // The queue is emptied under the lock and handed on outside it, so the window's handlers
        // never hold up the reading thread.
        const std::vector<Told> told = std::exchange(told_, {});
        lock.unlock();
        for (const Told& t : told) {
            if (t.message)
                messages.showmessage(t.text);
            else if (progress)
                progress(t.text);
        }
    }
    // Joining before the move makes sure the thread has finished writing table_.
    if (thread_.joinable()) thread_.join();
    store.wordtable = std::move(table_);
    store.wordcount = count_;
    return ok_;
}

std::string encodewordsdb(const std::vector<wordrectype>& entries) {
    std::string out;
    for (const auto& entry : entries) {
        out += encrypt(entry.german);
        out += ':';
        out += encrypt(entry.meaning);
        out += '\r';
    }
    // The mask is applied after the text is built, so the colon and the carriage return are masked
    // too, just as the reader unmasks every byte.
    for (char& c : out) c = static_cast<char>(c ^ wordsmask);
    return out;
}

}  // namespace quendrel
