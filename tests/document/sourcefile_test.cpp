// Source files as the window and the command-line front end open them: what is read for which
// format, what is refused and why, and the message the user gets.
#include "document/sourcefile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <thread>

#include "document/memorydocument.h"
#include "filefixture.h"
#include "platform/bytesource.h"
#include "platform/cp1252.h"

namespace quendrel {
namespace {

using test::ScratchDir;
using test::writefile;

const char* const rtfadvice =
    "RTF format of this file may be too\rnew. Either convert it to .TXT or\rtransfer it via the "
    "clipboard.";

TEST(SourceFile, ReadsWhatItsFormatNeedsAndSaysWhyNot) {
    const ScratchDir dir;
    writefile(dir.file("letter.rtf"), "  \r\n{\\rtf1 {\\b Hund}}");
    writefile(dir.file("notes.txt"), "Hund\r\nKatze");
    writefile(dir.file("empty.rtf"), "");
    writefile(dir.file("empty.txt"), "");
    writefile(dir.file("blank.rtf"), "   \r\n");
    writefile(dir.file("short.rtf"), "{\\rt");
    writefile(dir.file("zip.rtf"), "PK\x03\x04 a zip");
    std::filesystem::create_directory(dir.path() / "folder.rtf");
    struct Case {
        const char* name;
        FileFormat format;
        SourceFailure failure;
        const char* text;  ///< what a memory document holds after loading it
        std::string message;
    };
    const auto cannotopen = [&](const char* name) { return "Cannot open " + dir.file(name); };
    const Case cases[] = {
        {"letter.rtf", FileFormat::RichText, SourceFailure::None, "Hund", ""},
        {"notes.txt", FileFormat::PlainText, SourceFailure::None, "Hund\nKatze", ""},
        {"empty.txt", FileFormat::PlainText, SourceFailure::None, "", ""},
        {"zip.rtf", FileFormat::PlainText, SourceFailure::None, "PK\x03\x04 a zip", ""},
        {"missing.rtf", FileFormat::RichText, SourceFailure::Unreadable, "",
         cannotopen("missing.rtf")},
        {"missing.txt", FileFormat::PlainText, SourceFailure::Unreadable, "",
         cannotopen("missing.txt")},
        {"empty.rtf", FileFormat::RichText, SourceFailure::Unreadable, "", cannotopen("empty.rtf")},
        {"folder.rtf", FileFormat::RichText, SourceFailure::Unreadable, "",
         cannotopen("folder.rtf")},
        {"blank.rtf", FileFormat::RichText, SourceFailure::NotRtf, "", rtfadvice},
        {"short.rtf", FileFormat::RichText, SourceFailure::NotRtf, "", rtfadvice},
        {"zip.rtf", FileFormat::RichText, SourceFailure::NotRtf, "", rtfadvice},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SourceBytes file = readsourcefile(dir.file(c.name), c.format);
        EXPECT_EQ(file.failure, c.failure);
        if (c.failure == SourceFailure::None) {
            EXPECT_TRUE(file.bytes.empty() == (c.text[0] == '\0'));
        } else {
            EXPECT_EQ(file.bytes, "");
            EXPECT_EQ(openfailuremessage(dir.file(c.name), c.failure), c.message);
        }
        MemoryDocument document;
        document.settext("before");
        EXPECT_EQ(document.loadfromfile(dir.file(c.name), c.format),
                  c.failure == SourceFailure::None);
        EXPECT_EQ(document.text(), c.failure == SourceFailure::None ? c.text : "before");
    }
}

// A file that is not RTF is refused by its first bytes: the rest is never read, however large.
TEST(SourceFile, LooksAtTheFirstBytesBeforeReadingTheRest) {
    const std::string large = "PK\x03\x04" + std::string(10'000'000, 'x');
    // The source fails once 64 KiB have been read, as if the rest were not there to read.
    MemorySource notrtf(large, 65536);
    EXPECT_EQ(readsource(notrtf, FileFormat::RichText).failure, SourceFailure::NotRtf);
    const std::string blanks = std::string(100'000, ' ') + "{\\rtf1 a}";
    MemorySource afterblanks(blanks);
    const SourceBytes rtf = readsource(afterblanks, FileFormat::RichText);
    EXPECT_EQ(rtf.failure, SourceFailure::None);
    EXPECT_EQ(rtf.bytes, blanks);
    // A read error is no "newer format".
    const std::string letter = "{\\rtf1 " + std::string(200'000, 'a') + "}";
    MemorySource failing(letter, 100'000);
    EXPECT_EQ(readsource(failing, FileFormat::RichText).failure, SourceFailure::Unreadable);
}

// A pipe is read as the user named it; the format's rules hold for it as for a file.
TEST(SourceFile, ReadsAPipe) {
    const ScratchDir dir;
    const std::string fifo = dir.file("pipe.rtf");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::thread writer([&] { writefile(fifo, "{\\rtf1 Hallo}"); });
    MemoryDocument document;
    EXPECT_TRUE(document.loadfromfile(fifo, FileFormat::RichText));
    writer.join();
    EXPECT_EQ(document.text(), "Hallo");
}

// A writer that was already waiting at the pipe writes and goes while the read begins: its bytes
// are read, and the read ends.
TEST(SourceFile, ReadsAPipeWhoseWriterHasGone) {
    const ScratchDir dir;
    const std::string fifo = dir.file("pipe.rtf");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::thread writer([&] { writefile(fifo, "{\\rtf1 Hallo}"); });
    // A reader end of our own lets the writer in and keeps its bytes in the pipe once it is gone.
    const int held = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(held, 0);
    writer.join();
    auto load = std::async(std::launch::async, [&] {
        MemoryDocument document;
        return document.loadfromfile(fifo, FileFormat::RichText) ? document.text() : "failed";
    });
    if (load.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        ADD_FAILURE() << "the read waits for a writer that has gone";
        writefile(fifo, "");  // a writer at last, so that the read ends
    }
    EXPECT_EQ(load.get(), "Hallo");
    ::close(held);
}

TEST(SourceFile, FormatFromTheName) {
    const std::pair<const char*, FileFormat> cases[] = {
        {"letter.rtf", FileFormat::RichText},     {"LETTER.RTF", FileFormat::RichText},
        {"NOTES.RTF.TXT", FileFormat::PlainText}, {"notes.txt", FileFormat::PlainText},
        {"LETTER.DOC", FileFormat::PlainText},    {"a.Rtf.bak", FileFormat::RichText},
    };
    for (const auto& [name, format] : cases) EXPECT_EQ(sourcefileformat(name), format) << name;
    EXPECT_EQ(openfailuremessage("Brief.doc"), "Cannot open Brief.doc");
    EXPECT_EQ(openfailuremessage("Grüße.rtf", SourceFailure::Unreadable),
              "Cannot open " + utf8tocp1252("Grüße.rtf"));
}

}  // namespace
}  // namespace quendrel
