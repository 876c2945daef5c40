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
};

// `rtuTimeoutMs` 0 takes the link's table value for the speed; `endOnLength` ends each
// reply as soon as it is complete instead of by the line's silence.
LinkRunResult runLink(const std::string& path, int speedIndex, int rtuTimeoutMs, bool endOnLength,
                      const std::vector<Transaction>& sequence);

}  // namespace tessaline::bench
