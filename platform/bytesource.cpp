/*
 * MemorySource serves a borrowed view of bytes either as a stream, through position_, or at any
 * offset, through readat, and failafter_ caps both at the same byte count to act out a disk error.
 */
#include "platform/bytesource.h"

#include <algorithm>
#include <cstring>

namespace quendrel {

std::size_t MemorySource::read(char* buffer, std::size_t n) {
    std::size_t available = bytes_.size() - position_;
    // Example: with 10 bytes and failafter_ 4, the first read of 8 gets 4 and every later read
    // gets 0, while atend stays false.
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
