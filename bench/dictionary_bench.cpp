// Loading and searching the shipped words.dat: the load against one read call of the same file,
// look-ups per second (hits and misses), and the memory the table takes against the file's size.
// usage: dictionary_bench [PROGRAM_DIR]
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "dictionary/tables.h"
#include "dictionary/wordsfile.h"
#include "platform/files.h"
#include "platform/memory/recordingmessages.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

/// Best of several runs of f, in seconds.
template <typename F>
double best(int runs, F f) {
    double fastest = 1e9;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        f();
        fastest = std::min(fastest, seconds(Clock::now() - start));
    }
    return fastest;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace quendrel;
    store.programdir = argc > 1 ? argv[1] : QUENDREL_PROGRAM_DIR;
    const std::string path = makefullname(store.programdir, wordsfilename);
    RecordingMessages messages;
    messages.onmessage = [](std::string_view text) {
        std::fprintf(stderr, "%.*s\n", int(text.size()), text.data());
    };
    // Each figure is the best of this many runs: this machine's speed moves from moment to moment.
    constexpr int runs = 60;

    // One read call of the whole file into newly allocated memory (as a loader must): the
    // floor for any loader.
    std::size_t filesize = 0;
    const double readonce = best(runs, [&] {
        int fd = ::open(path.c_str(), O_RDONLY);
        if (fd < 0) return;
        const auto size = static_cast<std::size_t>(::lseek(fd, 0, SEEK_END));
        ::lseek(fd, 0, SEEK_SET);
        std::unique_ptr<char[]> memory(new char[size]);
        if (::read(fd, memory.get(), size) == static_cast<ssize_t>(size)) filesize = size;
        ::close(fd);
    });
    if (filesize == 0) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return 1;
    }
    // The same file read in the loader's 65,536-byte blocks into one new buffer, without decoding.
    const double readblocks = best(runs, [&] {
        int fd = ::open(path.c_str(), O_RDONLY);
        if (fd < 0) return;
        std::unique_ptr<char[]> memory(new char[filesize + wordsblocksize]);
        std::size_t at = 0;
        ssize_t got = 0;
        while ((got = ::read(fd, memory.get() + at, wordsblocksize)) > 0)
            at += static_cast<std::size_t>(got);
        ::close(fd);
    });
    bool ok = true;
    const double load = best(runs, [&] { ok = readwordsdb(messages) && ok; });
    if (!ok) return 1;
    // The same load on one thread, to show what the second thread gives.
    const double loadsingle = best(runs, [&] {
        FileSource file(path);
        ok = readwordsdb(file, messages, {}, 0) && ok;
    });

    const int count = store.wordcount;

    // Look-up keys: every 7th entry as a hit; the same with a letter appended as a miss.
    std::vector<std::string> hits, misses;
    for (int i = 1; i <= count; i += 7) {
        hits.push_back(unencrypt(store.wordtable.german(i)));
        misses.push_back(hits.back() + "q");
    }
    std::mt19937 random(42);
    std::shuffle(hits.begin(), hits.end(), random);
    std::shuffle(misses.begin(), misses.end(), random);
    long found = 0;
    auto searchall = [&](const std::vector<std::string>& keys) {
        for (const auto& k : keys) found += binposition(k) > 0;
    };
    const double hittime = best(5, [&] { searchall(hits); });
    const double misstime = best(5, [&] { searchall(misses); });

    const double filebytes = static_cast<double>(filesize);
    const double tablesize = static_cast<double>(store.wordtable.memoryused());
    std::printf("words.dat: %d entries, %.1f MB\n", count, filebytes / 1e6);
    std::printf("load into wordtable:     %8.2f ms\n", load * 1e3);
    std::printf("one read call:           %8.2f ms\n", readonce * 1e3);
    std::printf("read in 64 KB blocks:    %8.2f ms\n", readblocks * 1e3);
    std::printf("load / read ratio:       %8.2f   (goal: at most 3.5)\n", load / readonce);
    std::printf("load / block reads:      %8.2f\n", load / readblocks);
    std::printf("load on one thread:      %8.2f ms (ratio %.2f)\n", loadsingle * 1e3,
                loadsingle / readonce);
    std::printf("look-ups, hits:          %8.2f million/s\n", double(hits.size()) / hittime / 1e6);
    std::printf("look-ups, misses:        %8.2f million/s   (goal: at least 2 million/s)\n",
                double(misses.size()) / misstime / 1e6);
    std::printf("table memory:            %8.1f MB, %.2f x the file (goal: at most 1.5)\n",
                tablesize / 1e6, tablesize / filebytes);
    std::printf("(%ld found)\n", found);
    return 0;
}
