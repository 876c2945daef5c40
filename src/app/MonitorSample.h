#pragma once
// One sample of the runtime monitor: when it was taken and, when the device answered, the
// operator values both as counts and as the "Runtime Values" page shows them.

#include <chrono>
#include <string>

#include "device/RuntimeReading.h"

namespace tessaline::app {

struct MonitorSample {
    std::chrono::system_clock::time_point time;
    bool read = false;
    device::RuntimeReading reading;
    // As shown, with the decimals and the locale's separator.
    std::string flowRateText;
    std::string totalText;
    std::string accumulatedTotalText;
    // Scaled by the decimals, for the trend chart.
    double flowRate = 0;
    double total = 0;
};

}  // namespace tessaline::app
