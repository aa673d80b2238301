// A disk that is full after a few bytes, for tests of failed writes: past the process's file-size
// limit every write fails with "File too large" (EFBIG), as on a full disk it fails with "No
// space left on device", and no real disk has to be filled.
#pragma once

#include <csignal>
#include <cstring>
#include <cerrno>
#include <string>

#include <sys/resource.h>

namespace dewvane::test {

inline constexpr rlim_t kFullDiskBytes = 100;

// The reason the system gives for a write past the limit.
inline std::string FullDiskReason() { return std::strerror(EFBIG); }

// Applies the limit to this process (or, between fork and exec, to a child, whose program
// inherits it). The signal that a write past the limit raises is ignored, so the write fails.
inline void LimitFileSize(rlim_t bytes = kFullDiskBytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

// The limit for this process while the object lives.
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes = kFullDiskBytes)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        LimitFileSize(bytes);
    }
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = SIG_DFL;
};

} // namespace dewvane::test
