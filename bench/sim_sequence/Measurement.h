#pragma once
// Wall-clock and CPU time of one run of the sequence.

#include <chrono>

#include "CpuTime.h"

namespace tessaline::bench {

struct RunTimes {
    double wallMs = 0;
    double cpuMs = 0;  // user + system time of this whole process
    int failures = 0;  // transactions that did not succeed
};

class Stopwatch {
public:
    Stopwatch() : wall_(std::chrono::steady_clock::now()), cpu_(processCpuMs()) {}
    RunTimes stop(int failures) const {
        const std::chrono::duration<double, std::milli> wall =
            std::chrono::steady_clock::now() - wall_;
        return {wall.count(), processCpuMs() - cpu_, failures};
    }

private:
    static double processCpuMs() { return cpuSeconds() * 1000.0; }

    std::chrono::steady_clock::time_point wall_;
    double cpu_;
};

}  // namespace tessaline::bench
