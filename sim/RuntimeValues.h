#pragma once
// The values a running device measures: a flow rate that swings slowly around its mean,
// the resettable total and the accumulated total that grow with it, battery and error
// status.

#include <chrono>
#include <cstdint>

namespace tessaline::sim {

class RuntimeValues {
public:
    using Clock = std::chrono::steady_clock;

    explicit RuntimeValues(Clock::time_point start);

    // Brings the totals up to `now`, counting the flow of the time since the last call.
    void advance(Clock::time_point now);

    std::uint32_t flowRate() const { return flowRate_; }
    std::uint64_t total() const;
    std::uint64_t accumulatedTotal() const;
    void clearTotal() { total_ = 0; }

    std::uint8_t batteryStatus = 1;  // 1: battery power normal
    std::uint16_t errorStatus = 0;

private:
    Clock::time_point start_;
    Clock::time_point last_;
    std::uint32_t flowRate_ = 0;
    double total_ = 4567;
    double accumulated_ = 1234567;
};

}  // namespace tessaline::sim
