#pragma once
// The CPU time (user and system) this process has used so far, for the benchmarks' CPU
// share of the wall time.

#include <sys/resource.h>

namespace tessaline::bench {

inline double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace tessaline::bench
