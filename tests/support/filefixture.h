// Helpers for tests that write the dictionary files: a scratch program directory, whole-file
// reads and writes, and ways to make writing fail (a file-size limit, no free file handles).
#pragma once

#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include "filesizelimit.h"

#include <fcntl.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace quendrel::test {

/// A fresh directory that removes itself, made writable again first.
class ScratchDir {
  public:
    ScratchDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quendrel-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(std::string_view name) const { return (path_ / name).string(); }

    /// The names in the directory, sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            out.push_back(entry.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

  private:
    std::filesystem::path path_;
};

inline void writefile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
}

/// The whole file, or nothing when it does not exist.
inline std::optional<std::string> readfile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// While it lives, every file handle of the process is taken, so no file can be opened or
/// created; unlike a read-only directory this holds for root too.
class NoFreeFileHandles {
  public:
    NoFreeFileHandles() {
        getrlimit(RLIMIT_NOFILE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = std::min<rlim_t>(old_.rlim_cur, 256);
        setrlimit(RLIMIT_NOFILE, &limit);
        for (;;) {
            const int fd = open("/dev/null", O_RDONLY);
            if (fd < 0) break;
            taken_.push_back(fd);
        }
    }
    ~NoFreeFileHandles() {
        for (int fd : taken_) close(fd);
        setrlimit(RLIMIT_NOFILE, &old_);
    }
    NoFreeFileHandles(const NoFreeFileHandles&) = delete;
    NoFreeFileHandles& operator=(const NoFreeFileHandles&) = delete;

  private:
    rlimit old_{};
    std::vector<int> taken_;
};

/// Whether this process can create files in a directory whose write permission is removed
/// (root can): then a read-only directory stops no write.
inline bool readonlydirectorystopswrites(const std::filesystem::path& scratch) {
    const auto probe = scratch / "probe";
    std::filesystem::create_directory(probe);
    std::filesystem::permissions(
        probe, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const int fd = open((probe / "x").c_str(), O_WRONLY | O_CREAT, 0644);
    if (fd >= 0) close(fd);
    std::filesystem::permissions(probe, std::filesystem::perms::owner_all);
    std::filesystem::remove_all(probe);
    return fd < 0;
}

/// A named pipe in `path` with a reader on the other end, as a shell's process substitution
/// gives: what is written into it is collected by a thread until the writer closes it. The
/// reader does not wait for ever for a writer that never comes (it gives up after five seconds).
class FifoReader {
  public:
    explicit FifoReader(const std::string& path) : path_(path) {
        made_ = mkfifo(path.c_str(), 0600) == 0;
        fd_ = made_ ? open(path.c_str(), O_RDONLY | O_NONBLOCK) : -1;
        if (fd_ >= 0) thread_ = std::thread([this] { collect(); });
    }
    ~FifoReader() {
        if (thread_.joinable()) thread_.join();
        if (fd_ >= 0) close(fd_);
    }
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;

    bool ready() const { return fd_ >= 0; }
    /// Everything that came through, once the writer has closed its end.
    std::string received() {
        if (thread_.joinable()) thread_.join();
        return received_;
    }

  private:
    void collect() {
        char buffer[65536];
        for (int waited = 0; waited < 5000;) {
            const ssize_t n = read(fd_, buffer, sizeof buffer);
            if (n > 0) {
                received_.append(buffer, static_cast<std::size_t>(n));
                continue;
            }
            // No writer yet reads as the end too: the end counts once something came.
            if (n == 0 && !received_.empty()) break;
            usleep(10000);
            waited += 10;
        }
    }
    std::string path_;
    bool made_ = false;
    int fd_ = -1;
    std::string received_;
    std::thread thread_;
};

}  // namespace quendrel::test
