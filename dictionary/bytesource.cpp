#include "dictionary/bytesource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <cstring>

namespace quendrel {

FileSource::FileSource(const std::string& path) {
    // Only a regular file is read: a directory has no bytes to give, and opening a FIFO or a
    // device could wait for ever. The open itself does not wait (O_NONBLOCK); reading does.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat status {};
    const int flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || flags < 0 ||
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return;
    }
    file_ = ::fdopen(fd, "rb");
    if (file_ == nullptr) {
        ::close(fd);
        return;
    }
    size_ = static_cast<std::size_t>(status.st_size);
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

ByteSource::Piece FileSource::readat(std::size_t offset, char* buffer, std::size_t n) const {
    // pread leaves the descriptor's position, which read() goes on from, alone.
    Piece piece;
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
    return piece;
}

bool FileSource::atend() const {
    return file_ == nullptr || eof_ || position_ >= size_;
}

std::size_t MemorySource::read(char* buffer, std::size_t n) {
    std::size_t available = bytes_.size() - position_;
    if (failafter_ != std::string_view::npos)
        available = std::min(available, failafter_ > position_ ? failafter_ - position_ : 0);
    const std::size_t got = std::min(n, available);
    if (got > 0) std::memcpy(buffer, bytes_.data() + position_, got);
    position_ += got;
    return got;
}

ByteSource::Piece MemorySource::readat(std::size_t offset, char* buffer, std::size_t n) const {
    const std::size_t end = std::min(bytes_.size(), failafter_);
    const std::size_t got = offset < end ? std::min(n, end - offset) : 0;
    if (got > 0) std::memcpy(buffer, bytes_.data() + offset, got);
    // Short before the end of the bytes: the simulated disk error.
    return {got, got < n && offset + got < bytes_.size()};
}

}  // namespace quendrel
