// Where the dictionary readers get their bytes: a file, or memory (for tests and fuzzers).
#pragma once

#include <cstddef>
#include <cstdio>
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
};

/// A file opened for reading as raw bytes; closes itself.
class FileSource final : public ByteSource {
public:
    explicit FileSource(const std::string& path);
    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    bool isopen() const { return file_ != nullptr; }
    std::size_t read(char* buffer, std::size_t n) override;
    bool atend() const override;
    std::size_t sizehint() const override { return size_; }

private:
    std::FILE* file_ = nullptr;
    std::size_t size_ = 0;
    std::size_t position_ = 0;
    bool eof_ = false;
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

private:
    std::string_view bytes_;
    std::size_t failafter_;
    std::size_t position_ = 0;
};

}  // namespace quendrel
