/*
 * Exercises the platform file layer inside a fresh scratch directory per test: whole-file reads,
 * replacement of a file through a temporary file, writes to outputs that are links, pipes,
 * devices, folders or sockets, appends, directory locks and a byte source read both in order and
 * at offsets. Each test lays out its inputs with the fixture's writefile, acts through the
 * platform call, then checks the bytes with readfile. Where a temporary file could be left behind,
 * it also lists the directory with names(). Failures are forced with scoped FileSizeLimit and
 * NoFreeFileHandles objects.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <filesystem>
#include <string>

#include "filefixture.h"
#include "filesizelimit.h"

namespace quendrel {
namespace {

namespace fs = std::filesystem;
using test::readfile;
using test::ScratchDir;
using test::writefile;

// Every byte value, so that no translation of line ends or of byte 26 goes unnoticed.
std::string allbytes() {
    // The 256 single bytes are followed by CR LF, a lone LF, a lone CR, byte 0x1A and a last word,
    // 264 bytes in all, so a reader that stopped at 0x1A or merged line ends would lose the tail.
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    return bytes + "\r\n\n\r\x1a" + "end";
}

// A missing file and a directory both give nullopt, while an empty file gives an empty string, so
// callers can tell an empty file from a failed read.
TEST(FilesTest, ReadWholeFileGivesEveryByteOrNothing) {
    const ScratchDir dir;
    writefile(dir.file("bytes"), allbytes());
    writefile(dir.file("empty"), "");
    fs::create_directory(dir.path() / "folder");
    EXPECT_EQ(readwholefile(dir.file("bytes")), allbytes());
    EXPECT_EQ(readwholefile(dir.file("empty")), "");
    EXPECT_EQ(readwholefile(dir.file("missing")), std::nullopt);
    EXPECT_EQ(readwholefile(dir.file("folder")), std::nullopt);
}

TEST(FilesTest, ReplaceWholeFileWritesOrReplacesAndLeavesNoTemporaryFile) {
    const ScratchDir dir;
    ASSERT_TRUE(replacewholefile(dir.file("new"), allbytes()));
    EXPECT_EQ(readfile(dir.file("new")), allbytes());

    // The old contents are longer than the new ones, so a replacement that overwrote in place
    // without truncating would leave a tail behind.
    writefile(dir.file("old"), "the previous contents, longer than the new ones");
    fs::permissions(dir.file("old"), fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(replacewholefile(dir.file("old"), "new"));
    EXPECT_EQ(readfile(dir.file("old")), "new");
    // The replacement keeps the narrowed permissions of the file it replaced.
    EXPECT_EQ(fs::status(dir.file("old")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // Only the two named files may remain; any temporary file from either replacement would show
    // up in this list.
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"new", "old"}));
}

TEST(FilesTest, AFailedReplacementLeavesTheOldFileWhole) {
    const std::string old = "the previous contents";
    // 4096 bytes is far above the 100-byte size limit used in the first case, so that write cannot
    // complete.
    const std::string big(4096, 'x');
    struct Case {
        const char* name;
        // Each attempt returns what the replacement reported, or false where replace() is never
        // called, and must leave the target as it was.
        bool (*attempt)(const std::string& path, const std::string& bytes);
    };
    const Case cases[] = {
        // A full disk: the write itself fails.
        {"a write that fails",
         [](const std::string& path, const std::string& bytes) {
             const test::FileSizeLimit limit(100);
             return replacewholefile(path, bytes);
         }},
        // The process gives up (or an exception unwinds) before the rename.
        {"a replacement abandoned after writing",
         [](const std::string& path, const std::string& bytes) {
             // The ReplacementFile is destroyed at the end of the lambda without replace(), so the
             // checks below require its destruction to remove the temporary file and leave the
             // target alone.
             ReplacementFile file(path);
             EXPECT_TRUE(file.write(bytes));
             return false;  // replace() never comes
         }},
        {"no file handle for the temporary file",
         [](const std::string& path, const std::string& bytes) {
             const test::NoFreeFileHandles none;
             return replacewholefile(path, bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh directory per case keeps one case's leftovers out of the next case's names()
        // check.
        const ScratchDir dir;
        writefile(dir.file("target"), old);
        EXPECT_FALSE(c.attempt(dir.file("target"), big));
        EXPECT_EQ(readfile(dir.file("target")), old);
        EXPECT_EQ(dir.names(), std::vector<std::string>{"target"});
    }
}

TEST(FilesTest, ReplaceFailsWithoutACompleteWrite) {
    const ScratchDir dir;
    writefile(dir.file("target"), "old");
    ReplacementFile file(dir.file("target"));
    // created() shows the temporary file exists, yet replace() with nothing written must still
    // refuse and keep the old contents.
    ASSERT_TRUE(file.created());
    EXPECT_FALSE(file.replace());
    EXPECT_EQ(readfile(dir.file("target")), "old");
}

TEST(FilesTest, OutputFilesThatAreNotPlainFiles) {
    // An output named by the user may be a link, a pipe or a device: a link keeps leading to
    // the file, now replaced; a pipe or a device is written into and stays what it is; what
    // can be neither replaced nor written into is refused and left alone.
    const ScratchDir dir;
    const std::string bytes = allbytes() + std::string(200000, 'x');  // more than a pipe holds

    writefile(dir.file("file"), "old");
    // A chain of two links: the write must go through both to "file", and both must still be links
    // afterwards.
    fs::create_symlink("file", dir.path() / "link");
    fs::create_symlink("link", dir.path() / "link to link");
    EXPECT_EQ(writeoutputfile(dir.file("link to link"), bytes), OutputWrite::Written);
    EXPECT_TRUE(fs::is_symlink(dir.path() / "link to link"));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "link"));
    EXPECT_EQ(readfile(dir.file("file")), bytes);

    fs::create_directory(dir.path() / "elsewhere");
    // The link points at a file that does not exist yet, so the write has to create it at the
    // link's target rather than replace the link.
    fs::create_symlink(dir.path() / "elsewhere" / "new", dir.path() / "dangling");
    EXPECT_EQ(writeoutputfile(dir.file("dangling"), "made"), OutputWrite::Written);
    EXPECT_TRUE(fs::is_symlink(dir.path() / "dangling"));
    EXPECT_EQ(readfile((dir.path() / "elsewhere" / "new").string()), "made");

    {
        // Opening a FIFO for writing blocks until a reader has it open, so the reader must be
        // ready before the write starts.
        test::FifoReader pipe(dir.file("pipe"));
        ASSERT_TRUE(pipe.ready());
        EXPECT_EQ(writeoutputfile(dir.file("pipe"), bytes), OutputWrite::Written);
        EXPECT_EQ(pipe.received(), bytes);
        EXPECT_TRUE(fs::is_fifo(dir.path() / "pipe"));
    }

    // /dev/full takes nothing: the write fails, and the device stays a device.
    if (fs::is_character_file("/dev/full")) {
        EXPECT_EQ(writeoutputfile("/dev/full", bytes), OutputWrite::Failed);
        EXPECT_TRUE(fs::is_character_file("/dev/full"));
    }
    // /dev/null takes every byte, so the same large write succeeds there.
    if (fs::is_character_file("/dev/null")) {
        EXPECT_EQ(writeoutputfile("/dev/null", bytes), OutputWrite::Written);
        EXPECT_TRUE(fs::is_character_file("/dev/null"));
    }

    fs::create_directory(dir.path() / "folder");
    // A folder is reported as Directory, which is distinct from a failure, and is left in place.
    EXPECT_EQ(writeoutputfile(dir.file("folder"), "x"), OutputWrite::Directory);
    EXPECT_TRUE(fs::is_directory(dir.path() / "folder"));
    // A link that names itself can never be resolved, so the write fails rather than looping.
    fs::create_symlink("link round", dir.path() / "link round");
    EXPECT_EQ(writeoutputfile(dir.file("link round"), "x"), OutputWrite::Failed);
    EXPECT_EQ(writeoutputfile(dir.file("no/such/folder"), "x"), OutputWrite::Failed);

    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketpath = dir.file("socket");
    // The address is zeroed, so a path strictly shorter than sun_path keeps at least one NUL after
    // it.
    ASSERT_LT(socketpath.size(), sizeof address.sun_path);
    socketpath.copy(address.sun_path, socketpath.size());
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // A bound socket is neither replaced nor written into; it is reported as NotAFile and stays a
    // socket.
    EXPECT_EQ(writeoutputfile(socketpath, "x"), OutputWrite::NotAFile);
    EXPECT_TRUE(fs::is_socket(socketpath));
    close(listener);

    // The expected names are sorted, and every entry the test created is listed, so anything extra
    // is a leftover temporary file.
    EXPECT_EQ(dir.names(),
              (std::vector<std::string>{"dangling", "elsewhere", "file", "folder", "link",
                                        "link round", "link to link", "pipe", "socket"}))
        << "a temporary file was left";
}

TEST(FilesTest, AppendAddsToTheEndOrCutsAFailedAppendOff) {
    const ScratchDir dir;
    // The first append creates the file; the second adds to its end.
    ASSERT_TRUE(appendtofile(dir.file("log"), "one\r\n"));
    ASSERT_TRUE(appendtofile(dir.file("log"), "two\r\n"));
    EXPECT_EQ(readfile(dir.file("log")), "one\r\ntwo\r\n");

    const std::string line(4096, 'x');
    {
        const test::FileSizeLimit limit(100);  // room for part of the line only
        EXPECT_FALSE(appendtofile(dir.file("log"), line));
        // Under the same limit, an append to a file that did not exist yet fails too.
        EXPECT_FALSE(appendtofile(dir.file("new"), line));
    }
    // The part of the line that fit under the limit has been cut off again, leaving the two
    // earlier lines exact.
    EXPECT_EQ(readfile(dir.file("log")), "one\r\ntwo\r\n");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"log"});  // the new file went again
}

TEST(FilesTest, DirectoryLockExcludesAWriterAndLetsReadersShare) {
    const ScratchDir dir;
    {
        // Two shared locks on one directory both succeed.
        const DirectoryLock first(dir.path().string(), DirectoryLock::Mode::Shared);
        const DirectoryLock second(dir.path().string(), DirectoryLock::Mode::Shared);
        EXPECT_FALSE(first.busy());
        EXPECT_FALSE(second.busy());
    }
    {
        // Each lock opens the directory itself, so two in one process exclude each other as two
        // processes would.
        const DirectoryLock writer(dir.path().string(), DirectoryLock::Mode::Exclusive);
        ASSERT_FALSE(writer.busy());
        // A shared request while an exclusive lock is held reports busy.
        const DirectoryLock reader(dir.path().string(), DirectoryLock::Mode::Shared);
        EXPECT_TRUE(reader.busy());
    }
    // The exclusive lock was released when its scope ended, so a new exclusive lock gets it.
    const DirectoryLock after(dir.path().string(), DirectoryLock::Mode::Exclusive);
    EXPECT_FALSE(after.busy());
    // busy() is false for a directory that does not exist, so busy() alone does not show that the
    // lock is held.
    const DirectoryLock nowhere(dir.file("missing"), DirectoryLock::Mode::Exclusive);
    EXPECT_FALSE(nowhere.busy());
}

TEST(FilesTest, FileSourceReadsInOrderAndAtAnyOffset) {
    const ScratchDir dir;
    writefile(dir.file("bytes"), allbytes());
    FileSource file(dir.file("bytes"));
    ASSERT_TRUE(file.isopen());
    EXPECT_EQ(file.sizehint(), allbytes().size());
    ASSERT_TRUE(file.canreadat());

    std::string tail(10, '\0');
    // Asking for 10 bytes 5 before the end yields a short read of 5 that is not marked as failed.
    const ByteSource::Piece piece = file.readat(allbytes().size() - 5, tail.data(), tail.size());
    EXPECT_EQ(piece.got, 5u);
    EXPECT_FALSE(piece.failed);
    EXPECT_EQ(tail.substr(0, 5), allbytes().substr(allbytes().size() - 5));

    // readat leaves the position read() goes on from alone.
    std::string bytes(allbytes().size() + 10, '\0');
    EXPECT_FALSE(file.atend());
    EXPECT_EQ(file.read(bytes.data(), 100), 100u);
    // The second read asks for 10 more bytes than remain and gets exactly the 164 left (264 −
    // 100), after which atend() turns true.
    EXPECT_EQ(file.read(bytes.data() + 100, bytes.size() - 100), allbytes().size() - 100);
    EXPECT_TRUE(file.atend());
    EXPECT_EQ(bytes.substr(0, allbytes().size()), allbytes());

    // Neither a missing file nor a directory opens as a source.
    EXPECT_FALSE(FileSource(dir.file("missing")).isopen());
    EXPECT_FALSE(FileSource(dir.path().string()).isopen());
}

}  // namespace
}  // namespace quendrel
