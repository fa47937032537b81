#include "platform/files.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <utility>

#ifdef _WIN32
#include <io.h>
#include <process.h>
#else
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace quendrel {

namespace {

namespace fs = std::filesystem;

int processid() {
#ifdef _WIN32
    return _getpid();
#else
    return static_cast<int>(getpid());
#endif
}

bool syncfile(std::FILE* file) {
#ifdef _WIN32
    return _commit(_fileno(file)) == 0;
#else
    return fsync(fileno(file)) == 0;
#endif
}

// Makes a rename in the directory durable. Where directories cannot be opened this way the
// rename is as durable as the system makes it; either way the file is complete, old or new.
void syncdirectory(const fs::path& directory) {
#ifndef _WIN32
    const int fd = open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
#else
    (void)directory;
#endif
}

// Whether the process with this id has ended (so that its temporary files are left over).
bool processended(long id) {
#ifndef _WIN32
    return id > 0 && kill(static_cast<pid_t>(id), 0) != 0 && errno == ESRCH;
#else
    (void)id;
    return false;
#endif
}

// Removes the temporary files of `target` that processes which no longer run left behind
// when they died in the middle of a save (the name ends in the process id).
void removeleftovers(const std::string& target) {
    const fs::path path(target);
    const std::string prefix = path.filename().string() + ".tmp";
    std::error_code ec;
    const fs::path directory = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    for (auto it = fs::directory_iterator(directory, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.size() > prefix.size() + 9 ||
            name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string digits = name.substr(prefix.size());
        if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        if (processended(std::stol(digits))) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

}  // namespace

std::optional<std::string> readwholefile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return std::nullopt;
    std::string bytes;
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
    const bool ok = std::ferror(file) == 0;
    std::fclose(file);
    if (!ok) return std::nullopt;
    return bytes;
}

ReplacementFile::ReplacementFile(std::string target)
    : target_(std::move(target)), temporary_(target_ + ".tmp" + std::to_string(processid())) {
    std::remove(temporary_.c_str());  // left over by a process of the same id that died
    removeleftovers(target_);
    file_ = std::fopen(temporary_.c_str(), "wbx");
}

ReplacementFile::~ReplacementFile() {
    if (file_ != nullptr) std::fclose(file_);
    if (!replaced_) std::remove(temporary_.c_str());
}

bool ReplacementFile::write(std::string_view bytes) {
    if (file_ == nullptr) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size();
    ok = ok && std::fflush(file_) == 0 && syncfile(file_);
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    written_ = ok;
    return ok;
}

bool ReplacementFile::replace() {
    if (!written_) return false;
    std::error_code ec;
    // The new file takes the permissions of the one it replaces (a user may have narrowed them).
    const fs::file_status previous = fs::status(target_, ec);
    if (!ec && fs::is_regular_file(previous)) {
        std::error_code ignored;  // the file is complete either way
        fs::permissions(temporary_, previous.permissions(), fs::perm_options::replace, ignored);
    }
    fs::rename(temporary_, target_, ec);
    if (ec) return false;
    replaced_ = true;
    syncdirectory(fs::path(target_).parent_path());
    return true;
}

bool replacewholefile(const std::string& path, std::string_view bytes) {
    ReplacementFile file(path);
    return file.write(bytes) && file.replace();
}

std::optional<std::string> followlinks(const std::string& path) {
    fs::path at(path);
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(at, ec))) return at.string();
        const fs::path target = fs::read_symlink(at, ec);
        if (ec) return std::nullopt;
        at = target.is_absolute() ? target : at.parent_path() / target;
    }
    return std::nullopt;
}

namespace {

#ifndef _WIN32
// Writes every byte into what `path` opens, without creating or truncating it.
bool writeinto(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = true;
    for (std::size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    return ::close(fd) == 0 && ok;
}
#endif

}  // namespace

OutputWrite writeoutputfile(const std::string& path, std::string_view bytes) {
#ifndef _WIN32
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) {
        if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode) || S_ISFIFO(status.st_mode))
            return writeinto(path, bytes) ? OutputWrite::Written : OutputWrite::Failed;
        if (S_ISDIR(status.st_mode)) return OutputWrite::Directory;
        if (!S_ISREG(status.st_mode)) return OutputWrite::NotAFile;
        // A regular file, perhaps behind links: the file they lead to by name is replaced. A
        // link of the system's that names no file (a deleted file's descriptor in /proc) leads
        // nowhere that could be replaced.
        const std::optional<std::string> target = followlinks(path);
        struct stat found {};
        if (!target || ::stat(target->c_str(), &found) != 0 || found.st_dev != status.st_dev ||
            found.st_ino != status.st_ino)
            return OutputWrite::NotAFile;
        return replacewholefile(*target, bytes) ? OutputWrite::Written : OutputWrite::Failed;
    }
    if (errno != ENOENT) return OutputWrite::Failed;
#endif
    // A new file, or one that a dangling link names: it is made where the link leads.
    const std::optional<std::string> target = followlinks(path);
    if (!target) return OutputWrite::Failed;
    return replacewholefile(*target, bytes) ? OutputWrite::Written : OutputWrite::Failed;
}

bool appendtofile(const std::string& path, std::string_view bytes) {
    std::error_code ec;
    const bool existed = fs::exists(path, ec);
    const std::uintmax_t oldsize = existed ? fs::file_size(path, ec) : 0;
    if (ec) return false;
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (file == nullptr) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = std::fclose(file) == 0 && ok;
    if (!ok) {
        if (existed)
            fs::resize_file(path, oldsize, ec);
        else
            fs::remove(path, ec);
    }
    return ok;
}

DirectoryLock::DirectoryLock(const std::string& directory, Mode mode) {
#ifndef _WIN32
    fd_ = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;  // no directory: nothing there to protect
    const int operation = (mode == Mode::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
    for (int attempt = 0; attempt < 500; ++attempt) {
        if (::flock(fd_, operation) == 0) return;
        if (errno != EWOULDBLOCK && errno != EINTR) return;  // no locks here: go on without
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    busy_ = true;
#else
    (void)directory;
    (void)mode;
#endif
}

DirectoryLock::~DirectoryLock() {
#ifndef _WIN32
    if (fd_ >= 0) ::close(fd_);
#endif
}

FileSource::FileSource(const std::string& path, Kinds kinds) {
#ifndef _WIN32
    // The open itself does not wait (O_NONBLOCK), whatever the file is; reading does.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat status {};
    bool fstated = ::fstat(fd, &status) == 0;
    if (kinds == Kinds::Any && fstated && S_ISFIFO(status.st_mode)) {
        // A pipe the user named: wait for its writer, as reading it means to. Not by closing and
        // opening it again: a writer that was waiting may have written and gone meanwhile, and
        // its bytes would go with the closed end while the new open waited for ever. poll
        // returns once there are bytes, or once a writer that came has gone.
        pollfd wait{fd, POLLIN, 0};
        while (::poll(&wait, 1, -1) < 0 && errno == EINTR) {
        }
    }
    const int flags = ::fcntl(fd, F_GETFL);
    regular_ = fstated && S_ISREG(status.st_mode);
    const bool wanted = kinds == Kinds::Any ? !S_ISDIR(status.st_mode) : regular_;
    if (!fstated || !wanted || flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return;
    }
    file_ = ::fdopen(fd, "rb");
    if (file_ == nullptr) {
        ::close(fd);
        return;
    }
    size_ = static_cast<std::size_t>(status.st_size);
#else
    std::error_code ec;
    regular_ = fs::is_regular_file(path, ec);
    if (kinds == Kinds::Any ? fs::is_directory(path, ec) : !regular_) return;
    file_ = std::fopen(path.c_str(), "rb");
    if (file_ == nullptr) return;
    const std::uintmax_t size = fs::file_size(path, ec);
    size_ = ec ? 0 : static_cast<std::size_t>(size);
#endif
}

FileSource::~FileSource() {
    if (file_ != nullptr) std::fclose(file_);
}

std::size_t FileSource::read(char* buffer, std::size_t n) {
    if (file_ == nullptr) return 0;
    const std::size_t got = std::fread(buffer, 1, n, file_);
    position_ += got;
    if (got < n && std::feof(file_)) eof_ = true;
    return got;
}

bool FileSource::atend() const {
    return file_ == nullptr || eof_ || (regular_ && position_ >= size_);
}

bool FileSource::canreadat() const {
#ifndef _WIN32
    return file_ != nullptr && regular_;
#else
    return false;  // no positional reads beside the stream here: the file is read in one pass
#endif
}

ByteSource::Piece FileSource::readat(std::size_t offset, char* buffer, std::size_t n) const {
    Piece piece;
#ifndef _WIN32
    // pread leaves the descriptor's position, which read() goes on from, alone.
    if (file_ == nullptr) return {0, true};
    const int fd = ::fileno(file_);
    while (piece.got < n) {
        const ssize_t r =
            ::pread(fd, buffer + piece.got, n - piece.got, static_cast<off_t>(offset + piece.got));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) {
            piece.failed = true;
            break;
        }
        if (r == 0) break;  // the end of the file
        piece.got += static_cast<std::size_t>(r);
    }
#else
    (void)offset;
    (void)buffer;
    (void)n;
    piece.failed = true;
#endif
    return piece;
}

}  // namespace quendrel
