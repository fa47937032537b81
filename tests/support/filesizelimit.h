// A full disk for tests: while a FileSizeLimit lives, writes beyond a size fail (POSIX).
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace quendrel::test {

/// While it lives, no regular file can grow beyond `bytes` and such a write fails with EFBIG
/// instead of raising SIGXFSZ, as on a full disk.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldhandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, oldhandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit old_{};
    void (*oldhandler_)(int) = SIG_DFL;
};

}  // namespace quendrel::test
