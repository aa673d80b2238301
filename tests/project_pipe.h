// A named pipe that hands a valid project to whoever opens it for reading: a program that reads
// it gets the project and then the end of the file, so a test of a program that should refuse
// the pipe fails instead of hanging when the program reads it anyway.
#pragma once

#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dewvane::test {

inline constexpr const char* kPipedProject =
    R"({"format": "dewvane-project", "version": 1, "pressure_kPa": 101.325,
        "points": [{"name": "A", "Tdb": 20, "RH": 50}]})";

class ProjectPipe {
public:
    explicit ProjectPipe(std::string path) : path_(std::move(path))
    {
        made_ = mkfifo(path_.c_str(), 0600) == 0;
        if (!made_) return;
        // Opening for writing waits until a reader opens the pipe.
        writer_ = std::thread([this] {
            const int fd = open(path_.c_str(), O_WRONLY);
            if (fd < 0) return;
            const std::string bytes = kPipedProject;
            [[maybe_unused]] const auto written = write(fd, bytes.data(), bytes.size());
            close(fd);
        });
    }
    ~ProjectPipe()
    {
        if (!made_) return;
        // A reader of our own releases a writer that nobody read from.
        const int fd = open(path_.c_str(), O_RDONLY | O_NONBLOCK);
        writer_.join();
        if (fd >= 0) close(fd);
        unlink(path_.c_str());
    }
    ProjectPipe(const ProjectPipe&) = delete;
    ProjectPipe& operator=(const ProjectPipe&) = delete;

    bool Made() const { return made_; }

private:
    std::string path_;
    bool made_ = false;
    std::thread writer_;
};

} // namespace dewvane::test
