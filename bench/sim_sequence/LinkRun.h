#pragma once
// The sequence made by the tool's link (TModThread) in RTU.

#include <string>
#include <vector>

#include "ConfigurationSequence.h"
#include "Measurement.h"

namespace tessaline::bench {

struct LinkRunResult {
    RunTimes times;
    int readIntervalMs = 0;  // the inter-character time-out the link used
    int turnaroundMs = 0;    // the link's wait after sending, before it reads
};

// `rtuTimeoutMs` 0 takes the link's table value for the speed.
LinkRunResult runLink(const std::string& path, int speedIndex, int rtuTimeoutMs,
                      const std::vector<Transaction>& sequence);

}  // namespace tessaline::bench
