// Files as the program reads and writes them: a whole file read at once, a whole file replaced
// atomically, a line appended, a lock shared by the processes that use one directory, and
// FileSource, the ByteSource over a file. The calls into the system sit here alone, so that the
// layers above build on every platform the program supports.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "platform/bytesource.h"

namespace quendrel {

#ifdef _WIN32
inline constexpr char pathseparator = '\\';
#else
inline constexpr char pathseparator = '/';
#endif

/// The whole file, or nothing when it cannot be opened or read completely.
std::optional<std::string> readwholefile(const std::string& path);

/// A file that replaces `target` only once it is written completely: the bytes go to a
/// temporary file beside the target (named after the target and this process), which is flushed
/// to the disk and then renamed over the target, taking over its permissions. Until then the
/// target is untouched, so that whatever fails, and wherever the process dies, the target holds
/// either its previous or its new contents. An unfinished temporary file removes itself, and
/// those of processes that died in the middle of a save are removed by the next one.
class ReplacementFile {
  public:
    explicit ReplacementFile(std::string target);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    /// The temporary file could be created.
    bool created() const { return file_ != nullptr; }
    /// Writes all bytes, flushes them to the disk and closes the file.
    bool write(std::string_view bytes);
    /// Renames the written file over the target; false when nothing was written completely.
    bool replace();

  private:
    std::string target_;
    std::string temporary_;
    std::FILE* file_ = nullptr;
    bool written_ = false;
    bool replaced_ = false;
};

/// Writes `bytes` as the whole of `path` through a ReplacementFile.
bool replacewholefile(const std::string& path, std::string_view bytes);

/// Where `path` leads: symbolic links followed to the file they name, which need not exist yet,
/// so that replacing that file keeps the links. `path` itself when it is no link; nothing when
/// the links go round in a circle or cannot be read.
std::optional<std::string> followlinks(const std::string& path);

/// What became of an output file (writeoutputfile).
enum class OutputWrite {
    Written,
    Failed,     ///< it could not be written (no such directory, no right, a full disk)
    Directory,  ///< a directory was named
    NotAFile,   ///< something that is neither a file, a device nor a pipe (a socket, a link to
                ///< a file that has no name any more)
};

/// Writes `bytes` as the whole of the output file `path`, named by the user: a regular file, or a
/// new one, is replaced as replacewholefile does, the file that a symbolic link leads to
/// included (the link stays); a device or a pipe is written into directly, as the shell's ">"
/// does (it cannot be replaced, and is not a file to be replaced by one).
OutputWrite writeoutputfile(const std::string& path, std::string_view bytes);

/// Appends `bytes` to `path`, creating it when missing. A failed append is cut off again (or the
/// file it created removed), so that the file is left as it was, with no partial line in it.
bool appendtofile(const std::string& path, std::string_view bytes);

/// An advisory lock that the processes using one directory agree on: shared while they read its
/// files, exclusive around a read-modify-write. The directory itself carries the lock, as it is
/// there whatever its files are, and they are replaced by renaming. Waits up to five seconds for
/// another holder: a save takes milliseconds, and waiting longer would freeze the window. Where the
/// directory is missing or the system has no such locks, nothing is locked and nothing is busy.
class DirectoryLock {
  public:
    enum class Mode { Shared, Exclusive };
    DirectoryLock(const std::string& directory, Mode mode);
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;
    /// Another process held the lock all the time waited.
    bool busy() const { return busy_; }

  private:
    int fd_ = -1;
    bool busy_ = false;
};

/// A file opened for reading as raw bytes; closes itself. By default only a regular file is
/// opened: a directory, a FIFO or a device has no bytes to give, or reading it could wait for
/// ever. A file the user names may be a pipe as well (Kinds::Any), never a directory.
class FileSource final : public ByteSource {
  public:
    enum class Kinds : std::uint8_t { Regular, Any };
    explicit FileSource(const std::string& path, Kinds kinds = Kinds::Regular);
    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    bool isopen() const { return file_ != nullptr; }
    std::size_t read(char* buffer, std::size_t n) override;
    bool atend() const override;
    std::size_t sizehint() const override { return size_; }
    bool canreadat() const override;
    Piece readat(std::size_t offset, char* buffer, std::size_t n) const override;

  private:
    std::FILE* file_ = nullptr;
    std::size_t size_ = 0;
    std::size_t position_ = 0;
    bool eof_ = false;
    bool regular_ = true;  ///< its size is known: the end is where the size says
};

}  // namespace quendrel
