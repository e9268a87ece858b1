#pragma once
// The kernel's bound on the size of the files this process writes, for tests of a disk that runs
// full: a write across the bound stops part way and the next one fails (EFBIG), as on a full
// disk. Lifted again when the object goes.
#include <sys/resource.h>

#include <csignal>
#include <cstddef>

namespace qv::testing {

class FileSizeLimit {
public:
    FileSizeLimit() {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        handler_ = std::signal(SIGXFSZ, SIG_IGN);  // a write beyond it fails instead
    }
    ~FileSizeLimit() {
        lift();
        std::signal(SIGXFSZ, handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // Files may grow to `bytes` and no further.
    void set(std::size_t bytes) {
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    void lift() { ::setrlimit(RLIMIT_FSIZE, &saved_); }

private:
    rlimit saved_{};
    void (*handler_)(int) = SIG_DFL;
};

}  // namespace qv::testing
