// Reading words.dat: block boundaries, limits, damaged lines and the progress texts.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "dictionary/userfiles.h"
#include "dictionary/wordsfile.h"
#include "loadrecord.h"
#include "platform/linescan.h"
#include "testsupport.h"

namespace quendrel {
namespace {

std::string mask(std::string bytes) {
    for (char& c : bytes) c = static_cast<char>(c ^ wordsmask);
    return bytes;
}

/// A words.dat line from plain parts: scrambled German, colon, scrambled meaning, CR.
std::string entry(std::string_view german, std::string_view meaning) {
    return encrypt(german) + ":" + encrypt(meaning) + "\r";
}

/// n sorted entries "w0000000 : m" ...
std::string manyentries(int n) {
    std::string plain;
    char key[16];
    for (int i = 0; i < n; ++i) {
        std::snprintf(key, sizeof key, "w%07d", i);
        plain += entry(key, "m");
    }
    return plain;
}

class WordsFileTest : public ::testing::Test {
  protected:
    void SetUp() override { resetstore(); }

    bool read(const std::string& unmasked, std::size_t failafter = std::string::npos) {
        bytes = mask(unmasked);
        MemorySource source(bytes, failafter);
        progress.clear();
        return readwordsdb(source, messages,
                           [this](const std::string& p) { progress.push_back(p); });
    }
    std::string bytes;
    test::RecordingMessages messages;
    std::vector<std::string> progress;
};

TEST_F(WordsFileTest, EmptyFile) {
    EXPECT_TRUE(read(""));
    EXPECT_EQ(store.wordcount, 0);
    EXPECT_EQ(progress, std::vector<std::string>{"100 %"});
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(WordsFileTest, DamagedLinesTakeSlotsAndTheLastLineNeedsItsReturn) {
    std::string file = entry("Haus", "house") + "nocolon\r" +  // no colon: empty slot, counted
                       ":" + encrypt("x") + "\r" +             // colon first: empty slot, counted
                       entry("Tor", "gate:door") +             // the second colon is the meaning's
                       encrypt("Zug") + ":" + encrypt("train");  // no CR: lost
    ASSERT_TRUE(read(file));
    ASSERT_EQ(store.wordcount, 4);
    EXPECT_EQ(unencrypt(store.wordtable.german(1)), "Haus");
    EXPECT_EQ(unencrypt(store.wordtable.meaning(1)), "house");
    EXPECT_EQ(store.wordtable.german(2), "");
    EXPECT_EQ(store.wordtable.meaning(3), "");
    EXPECT_EQ(unencrypt(store.wordtable.meaning(4)), "gate:door");
}

TEST_F(WordsFileTest, TrimsScrambledBlanksAroundTheColon) {
    // A German part written with blanks before the colon and a meaning with blanks after it.
    ASSERT_TRUE(read(encrypt("Haus") + "\x01\x20:\x05\x20" + encrypt("house") + "\r"));
    EXPECT_EQ(unencrypt(store.wordtable.german(1)), "Haus");
    EXPECT_EQ(unencrypt(store.wordtable.meaning(1)), "house");
}

TEST_F(WordsFileTest, EntriesAcrossBlockBoundaries) {
    // Entries of varied length so that many straddle a 65,536-byte boundary.
    std::string file;
    test::Entries plain;
    for (int i = 0; file.size() < 3 * wordsblocksize + 100; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "k%06d", i);
        std::string meaning(static_cast<std::size_t>(1 + i % 200), 'a' + static_cast<char>(i % 26));
        plain.push_back({key, meaning});
        file += entry(key, meaning);
    }
    ASSERT_TRUE(read(file));
    ASSERT_EQ(store.wordcount, static_cast<int>(plain.size()));
    for (int i = 1; i <= store.wordcount; ++i) {
        ASSERT_EQ(unencrypt(store.wordtable.german(i)),
                  plain[static_cast<std::size_t>(i - 1)].first);
        ASSERT_EQ(unencrypt(store.wordtable.meaning(i)),
                  plain[static_cast<std::size_t>(i - 1)].second);
    }
    EXPECT_GT(binposition("k000500"), 0);
}

TEST_F(WordsFileTest, FileOfExactlyOneBlock) {
    const int n = static_cast<int>((wordsblocksize - 20) / 11);  // 11 bytes each
    std::string file = manyentries(n);
    file += std::string(wordsblocksize - file.size() - 1, 'x') + "\r";
    ASSERT_EQ(file.size(), wordsblocksize);
    ASSERT_TRUE(read(file));
    EXPECT_EQ(store.wordcount, n + 1);
}

TEST_F(WordsFileTest, KeepsTheFirst230000Entries) {
    ASSERT_TRUE(read(manyentries(wordcapacity + 5)));
    EXPECT_EQ(store.wordcount, wordcapacity);
    EXPECT_EQ(unencrypt(store.wordtable.german(wordcapacity)), "w0229999");
    EXPECT_EQ(binposition("w0230000"), 0);
    EXPECT_EQ(progress.back(), "100 %");
    EXPECT_EQ(progress[progress.size() - 2], "103 %");  // n = 230000 is a multiple of 5000
}

TEST_F(WordsFileTest, ProgressEvery5000Entries) {
    ASSERT_TRUE(read(manyentries(5000)));
    EXPECT_EQ(progress, (std::vector<std::string>{"0 %", "100 %"}));
    ASSERT_TRUE(read(manyentries(10001)));
    EXPECT_EQ(progress, (std::vector<std::string>{"0 %", "2 %", "4 %", "100 %"}));
}

TEST_F(WordsFileTest, ReadErrorKeepsWhatCameAndReports) {
    const std::string file = manyentries(20000);  // 220,000 bytes: four blocks
    EXPECT_FALSE(read(file, wordsblocksize + 100));
    EXPECT_EQ(messages.shown, std::vector<std::string>{std::string(wordsreaderror)});
    EXPECT_EQ(store.wordcount, static_cast<int>((wordsblocksize + 100) / 11));
    EXPECT_EQ(progress.back(), "100 %");
}

TEST_F(WordsFileTest, MissingFileReportsAndAsksToEnd) {
    store.programdir = (std::filesystem::temp_directory_path() / "quendrel-no-such-dir").string();
    test::RecordingMessages m;
    EXPECT_FALSE(loadwords(m));
    ASSERT_GE(m.shown.size(), 1u);
    EXPECT_EQ(m.shown[0], "Cannot read words database (words.dat)");
    EXPECT_EQ(store.wordcount, 0);
}

TEST_F(WordsFileTest, WhatIsNoDictionaryFileIsRefusedAtOnce) {
    // Each in place of one of the three files: start-up must neither wait for ever (a FIFO
    // without a writer) nor run out of memory (a huge sparse file), and words.dat must be
    // reported as unreadable.
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("quendrel-nodict-" + std::to_string(getpid()));
    struct Case {
        std::string name;
        std::function<void(const fs::path&)> make;
        bool wordsonly;  // the readers of the user's files read a file of any size
    };
    const auto sparse = [](std::uintmax_t size) {
        return [size](const fs::path& path) {
            std::ofstream(path, std::ios::binary).put('x');
            fs::resize_file(path, size);
        };
    };
    const Case cases[] = {
        {"a directory", [](const fs::path& path) { fs::create_directory(path); }, false},
        {"a FIFO", [](const fs::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, false},
        {"a sparse file of 300 MiB", sparse(std::uintmax_t{300} << 20), true},
        {"a sparse file of 5 GiB", sparse(std::uintmax_t{5} << 30), true},
    };
    for (const auto& c : cases) {
        for (const std::string_view file : {wordsfilename, newwordsfilename, phrasesfilename}) {
            if (c.wordsonly && file != wordsfilename) continue;
            SCOPED_TRACE(c.name + " as " + std::string(file));
            resetstore();
            fs::remove_all(dir);
            fs::create_directories(dir);
            std::ofstream(dir / wordsfilename, std::ios::binary) << mask(entry("Haus", "house"));
            std::ofstream(dir / phrasesfilename, std::ios::binary)
                << "zum Beispiel : for example\r\n";
            fs::remove(dir / file);
            c.make(dir / file);
            store.programdir = dir.string();
            test::RecordingMessages m;
            const bool ok = loadwords(m);
            EXPECT_EQ(ok, file != wordsfilename);
            if (file == wordsfilename) {
                ASSERT_GE(m.shown.size(), 1u);
                EXPECT_EQ(m.shown[0], wordsreaderror);
                EXPECT_EQ(store.wordcount, 0);
            } else {
                EXPECT_EQ(store.wordcount, 1);
            }
            // A user file that could not be read is never replaced by a save.
            if (file == newwordsfilename) EXPECT_TRUE(store.newwordsincomplete);
            if (file == phrasesfilename) EXPECT_TRUE(store.phrasesincomplete);
        }
    }
    fs::remove_all(dir);
    store.programdir.clear();
}

TEST_F(WordsFileTest, SourcesLargerThanAnyDictionaryAreRefused) {
    // What a source says of its size is checked before memory is taken for it.
    class Huge final : public ByteSource {
      public:
        std::size_t read(char* buffer, std::size_t n) override {
            std::fill_n(buffer, n, static_cast<char>('\r' ^ wordsmask));
            return n;
        }
        bool atend() const override { return false; }
        std::size_t sizehint() const override { return std::size_t{64} << 30; }
    } huge;
    EXPECT_FALSE(readwordsdb(huge, messages));
    EXPECT_EQ(messages.shown, std::vector<std::string>{std::string(wordsreaderror)});
    EXPECT_EQ(store.wordcount, 0);

    // One that does not say its size stops at the limit, its line starts never wrapping.
    class Endless final : public ByteSource {
      public:
        std::size_t read(char* buffer, std::size_t n) override {
            std::fill_n(buffer, n, static_cast<char>('x' ^ wordsmask));
            return n;
        }
        bool atend() const override { return false; }
    } endless;
    messages = {};
    EXPECT_FALSE(readwordsdb(endless, messages));
    EXPECT_EQ(messages.shown, std::vector<std::string>{std::string(wordsreaderror)});
}

TEST_F(WordsFileTest, EncodedEntriesReadBack) {
    const std::vector<wordrectype> entries = {{"Haus", "house (building, home)"},
                                              {test::cp("Tür"), "door"}};
    const std::string file = encodewordsdb(entries);
    MemorySource source(file);
    ASSERT_TRUE(readwordsdb(source, messages));
    ASSERT_EQ(store.wordcount, 2);
    EXPECT_EQ(binposition(test::cp("Tür")), 2);
    EXPECT_EQ(getmeaning(1), "house (building, home)");
}

// Every scanner the processor runs must find the same line ends as the plain one and unmask the
// same bytes, whatever falls on the edges of its 16-, 32- and 64-byte groups.
TEST(LineScanners, AgreeWithThePlainScanner) {
    const LineScanners all = alllinescanners();
    auto run = [](LineScanner scanner, std::string& bytes) {
        auto scan = std::make_unique<LineScan>();
        scanner(bytes.data(), bytes.size(), wordsmask, *scan);
        return std::vector<std::uint32_t>(scan->ends, scan->ends + scan->count);
    };
    std::string plain = mask("ab:c\r\rnone\r:x\rtail");
    EXPECT_EQ(run(all.list[0], plain), (std::vector<std::uint32_t>{4, 5, 10, 13}));
    EXPECT_EQ(plain, "ab:c\r\rnone\r:x\rtail");

    std::mt19937 random(7);
    std::vector<std::string> inputs = {"",
                                       "\r",
                                       std::string(64, '\r'),
                                       std::string(63, 'a') + "\r" + "b",
                                       std::string(linescanchunk, '\r'),
                                       std::string(linescanchunk, 'x')};
    for (int round = 0; round < 400; ++round) {
        // Lengths around the group sizes and up to a whole stretch; few or many line ends.
        std::size_t n = round % 4 == 0 ? linescanchunk - random() % 3 : random() % 300;
        const auto density = static_cast<unsigned>(1 + random() % 40);
        std::string text(n, 'a');
        for (char& c : text) {
            const auto r = static_cast<unsigned>(random() % (density * 3));
            c = r == 0 ? '\r' : static_cast<char>(random());
        }
        inputs.push_back(text);
    }
    for (const std::string& text : inputs) {
        std::string expectedbytes = mask(text);
        const std::vector<std::uint32_t> expected = run(all.list[0], expectedbytes);
        ASSERT_EQ(expectedbytes, text);
        for (int k = 1; k < all.count; ++k) {
            SCOPED_TRACE("scanner " + std::to_string(k) + ", " + std::to_string(text.size()) +
                         " bytes");
            std::string bytes = mask(text);
            const std::vector<std::uint32_t> got = run(all.list[k], bytes);
            ASSERT_EQ(bytes, text);
            ASSERT_EQ(got, expected);
        }
    }
#if defined(__x86_64__)
    EXPECT_GE(all.count, 2);  // SSE2 at least
#endif
}

// A large file is read in two halves at once. Whatever crosses the split, fails or fills the
// table there, the result must be what one pass gives: the same slots and count, and the same
// progress texts and messages in the same order.
TEST(WordsFileSplit, TwoHalvesGiveWhatOnePassGives) {
    constexpr std::size_t split = 2;  // the second half begins at block 2
    constexpr std::size_t from = split * wordsblocksize;
    const std::size_t none = std::string::npos;
    // Whole entries up to `at`, then `special` at `at`, then entries up to about four blocks.
    auto file = [&](std::size_t at, const std::string& special, bool tail = true) {
        std::string head;
        for (int i = 0; head.size() + 40 < at; ++i)
            head += entry("h" + std::to_string(i), "meaning");
        head +=
            entry("pad", std::string(at - head.size() - 5, 'p'));  // "pad" ":" ... CR lands at at-1
        std::string rest;
        for (int i = 0; tail && rest.size() < 2 * wordsblocksize; ++i)
            rest += entry("t" + std::to_string(i), "x");
        return head + special + rest;
    };
    // 4-byte lines "a:b" CR; the first line is `first` bytes, so line k crosses where we want.
    auto small = [](std::size_t first, int lines) {
        std::string f = std::string(first - 3, 'q') + ":m\r";
        for (int i = 1; i < lines; ++i) f += "a:b\r";
        return f;
    };
    const std::string crossing = entry("abcdef", "ghij");  // 12 bytes: colon at 6, CR at 11
    const std::string noreturn =
        encrypt("kein") + ":" + encrypt(std::string(3 * wordsblocksize, 'z'));
    struct Case {
        const char* name;
        std::string unmasked;
        std::size_t failafter;
        std::size_t splitblock;
    };
    const std::vector<Case> cases = {
        {"split inside the German part", file(from - 2, crossing), none, split},
        {"split on the colon", file(from - 6, crossing), none, split},
        {"split just after the colon", file(from - 7, crossing), none, split},
        {"split on the carriage return", file(from - 11, crossing), none, split},
        {"split just after a carriage return", file(from, crossing), none, split},
        {"crossing line without a colon", file(from - 3, "nocolonhere\r"), none, split},
        {"crossing line with the colon first", file(from - 1, ":" + encrypt("x") + "\r"), none,
         split},
        {"short lines at the split", file(from - 3, "a:b\ra:b\r:\r\r"), none, split},
        {"a colon on each side", file(from - 3, "ab:c:de\r"), none, split},
        {"a line longer than a block across the split",
         file(from - 1000, encrypt(std::string(70000, 'L')) + ":" + encrypt("long") + "\r"), none,
         split},
        {"no carriage return after the split", file(from - 4, noreturn, false), none, split},
        {"read error in the first half", file(from - 2, crossing), wordsblocksize + 10, split},
        {"read error at the split", file(from - 2, crossing), from, split},
        {"read error before the second half's first return", file(from - 2, crossing), from + 5,
         split},
        {"read error after it", file(from - 2, crossing), from + 500, split},
        {"read error at a later block", file(from - 2, crossing), from + wordsblocksize, split},
        {"a read error where a progress text falls", small(2148, 100000), 4 * wordsblocksize + 100,
         split},
        {"a last block of several stretches", small(4, 100000), none, split},
        {"a short block of several stretches", small(4, 100000), from + wordsblocksize + 10000,
         split},
        {"the limit in the second half", small(4, wordcapacity + 10), none, 14},
        {"the limit in the first half", small(4, wordcapacity + 10), none, 15},
        {"the last entry crosses the split", small(63046, wordcapacity + 10), none, 15},
        {"the first entry past the limit crosses", small(63042, wordcapacity + 10), none, 15},
        {"the limit and a read error", small(4, wordcapacity + 10), 14 * wordsblocksize + 7000, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = mask(c.unmasked);
        const test::LoadRecord one = test::recordload(bytes, c.failafter, 0);
        const test::LoadRecord two = test::recordload(bytes, c.failafter, c.splitblock);
        EXPECT_EQ(two.ok, one.ok);
        EXPECT_EQ(two.count, one.count);
        EXPECT_EQ(two.events, one.events);
        EXPECT_EQ(two.buffered, one.buffered);
        ASSERT_EQ(two.lines.size(), one.lines.size());
        for (std::size_t i = 0; i < one.lines.size(); ++i)
            ASSERT_EQ(two.lines[i], one.lines[i]) << "slot " << i + 1;
        EXPECT_GT(one.count, 100);
    }
}

TEST(WordsFileSplit, ALargeFileIsSearchableAfterTheSplitLoad) {
    // Big enough for readwordsdb to choose two threads by itself.
    resetstore();
    std::string plain = manyentries(120000);
    ASSERT_GE(plain.size(), 16 * wordsblocksize);
    const std::string bytes = mask(plain);
    MemorySource source(bytes);
    test::RecordingMessages messages;
    ASSERT_TRUE(readwordsdb(source, messages));
    ASSERT_EQ(store.wordcount, 120000);
    for (int i : {0, 59999, 60000, 119999}) {
        char key[16];
        std::snprintf(key, sizeof key, "w%07d", i);
        EXPECT_EQ(binposition(key), i + 1);
    }
    EXPECT_EQ(binposition("w0120000"), 0);
}

// What a load told, in order: "message: TEXT" and "progress: TEXT".
class TellingMessages final : public Messages {
  public:
    explicit TellingMessages(std::vector<std::string>& told) : told_(told) {}
    void showmessage(std::string_view text) override {
        told_.push_back("message: " + std::string(text));
    }
    bool askyesno(std::string_view) override { return false; }
    Answer askyesnocancel(std::string_view) override { return Answer::Cancel; }

  private:
    std::vector<std::string>& told_;
};

struct Loaded {
    bool ok = false;
    int count = 0;
    std::vector<std::pair<std::string, std::string>> entries;
    std::vector<std::string> told;
};

template <typename Load>
Loaded loadwith(Load load) {
    resetstore();
    Loaded out;
    TellingMessages messages(out.told);
    out.ok = load(messages, [&](const std::string& p) { out.told.push_back("progress: " + p); });
    out.count = store.wordcount;
    for (int slot = 1; slot <= store.wordcount; ++slot)
        out.entries.emplace_back(store.wordtable.german(slot), store.wordtable.meaning(slot));
    return out;
}

TEST(WordsLoad, FinishesWithWhatReadwordsdbReads) {
    // The load on a thread of its own against the one on the caller's: the same table, the same
    // messages, and of the progress texts some in the same order, the last among them.
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("quendrel-wordsload-" + std::to_string(getpid()));
    const fs::path words = dir / wordsfilename;
    const auto file = [&](std::string unmasked) {
        return [&words, bytes = mask(std::move(unmasked))] {
            std::ofstream(words, std::ios::binary) << bytes;
        };
    };
    const struct {
        const char* name;
        std::function<void()> make;
    } cases[] = {
        {"no file", [] {}},
        {"a directory", [&] { fs::create_directory(words); }},
        {"an empty file", file("")},
        {"one entry", file(entry("Haus", "house"))},
        {"10,001 entries", file(manyentries(10001))},
        {"damaged lines",
         file(entry("Haus", "house") + "no colon\r" + entry("Maus", "mouse") + "x")},
        {"120,000 entries, in huge pages", file(manyentries(120000))},
        {"a sparse file of 300 MiB",
         [&] {
             std::ofstream(words, std::ios::binary).put('x');
             fs::resize_file(words, std::uintmax_t{300} << 20);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.make();
        const Loaded here = loadwith([&](Messages& m, const ProgressFn& p) {
            store.programdir = dir.string();
            return readwordsdb(m, p);
        });
        const Loaded there = loadwith([&](Messages& m, const ProgressFn& p) {
            WordsLoad load(words.string());
            return load.finish(m, p);
        });
        EXPECT_EQ(there.ok, here.ok);
        EXPECT_EQ(there.count, here.count);
        EXPECT_EQ(there.entries, here.entries);
        ASSERT_FALSE(there.told.empty());
        EXPECT_EQ(there.told.back(), here.told.back());
        // Every message, in its place among the progress texts that were passed on.
        auto next = here.told.begin();
        for (const std::string& t : there.told) {
            next = std::find(next, here.told.end(), t);
            ASSERT_NE(next, here.told.end()) << t << " out of order or not told by readwordsdb";
            ++next;
        }
        const auto messages = [](const std::vector<std::string>& told) {
            return std::count_if(told.begin(), told.end(),
                                 [](const std::string& t) { return t.starts_with("message"); });
        };
        EXPECT_EQ(messages(there.told), messages(here.told));
    }
    fs::remove_all(dir);
    resetstore();
}

TEST(WordsLoad, ATableLoadedApartIsNewToWhatWasMadeFromTheOld) {
    // The engine's caches go by the table's generation and count: two files of as many entries,
    // each read apart and moved into the store, must not look like the same table.
    namespace fs = std::filesystem;
    const fs::path words =
        fs::temp_directory_path() / ("quendrel-generation-" + std::to_string(getpid()));
    std::vector<std::uint64_t> generations;
    for (const char* german : {"Haus", "Maus"}) {
        std::ofstream(words, std::ios::binary) << mask(entry(german, "thing"));
        resetstore();
        WordsLoad load(words.string());
        test::RecordingMessages messages;
        ASSERT_TRUE(load.finish(messages, {}));
        ASSERT_EQ(store.wordcount, 1);
        generations.push_back(store.wordtable.generation());
    }
    EXPECT_NE(generations[0], generations[1]);
    fs::remove(words);
    resetstore();
}

}  // namespace
}  // namespace quendrel
