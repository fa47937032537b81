// Where the dictionary readers get their bytes: a file (FileSource in platform/files.h), or memory
// (for tests and fuzzers).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quendrel {

class ByteSource {
  public:
    virtual ~ByteSource() = default;
    /// Reads up to `n` bytes; fewer only at the end or on a read error.
    virtual std::size_t read(char* buffer, std::size_t n) = 0;
    /// The end of the data has been reached.
    virtual bool atend() const = 0;
    /// Total size when known in advance (used to reserve memory), else 0.
    virtual std::size_t sizehint() const { return 0; }

    struct Piece {
        std::size_t got = 0;
        bool failed = false;  ///< fewer than asked for because of an error, not the end
    };
    /// Sources that can also read at any offset, independently of read() and from a second
    /// thread while read() runs, so that a large file can be read in two halves at once.
    virtual bool canreadat() const { return false; }
    virtual Piece readat(std::size_t /*offset*/, char* /*buffer*/, std::size_t /*n*/) const {
        return {0, true};
    }
};

/// Bytes in memory. With `failafter` set, reading fails (returns short) once that many bytes
/// have been delivered, as a disk error would.
class MemorySource final : public ByteSource {
  public:
    explicit MemorySource(std::string_view bytes, std::size_t failafter = std::string_view::npos)
        : bytes_(bytes), failafter_(failafter) {}
    std::size_t read(char* buffer, std::size_t n) override;
    bool atend() const override { return position_ >= bytes_.size(); }
    std::size_t sizehint() const override { return bytes_.size(); }
    bool canreadat() const override { return true; }
    Piece readat(std::size_t offset, char* buffer, std::size_t n) const override;

  private:
    std::string_view bytes_;
    std::size_t failafter_;
    std::size_t position_ = 0;
};

}  // namespace quendrel
