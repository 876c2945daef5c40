#pragma once
// tessaline-sim run as a separate process, so that the CPU time measured in the
// benchmark's own process is the master's alone.

#include <sys/types.h>

#include <string>
#include <vector>

namespace tessaline::bench {

class SimProcess {
public:
    // Starts the simulator with `arguments` and waits for the pseudo-terminal path it
    // prints; ok() is false when it did not start.
    explicit SimProcess(std::vector<std::string> arguments);
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    bool ok() const { return !path_.empty(); }
    const std::string& path() const { return path_; }

private:
    pid_t pid_ = -1;
    std::string path_;
};

}  // namespace tessaline::bench
