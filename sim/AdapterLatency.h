#pragma once
// A USB serial adapter's latency timer, on the device-to-computer side. The adapter
// collects the characters it receives and hands them to the computer only when its timer
// runs out (commonly every 16 ms), so a reply reaches the master in bursts, and a reply
// that straddles a tick arrives in two parts with a pause between them.
//
// The timer either starts with the first character that finds the adapter's buffer empty,
// or runs freely, ticking whether characters come or not.

#include <chrono>
#include <vector>

namespace tessaline::sim {

struct AdapterLatency {
    using TimePoint = std::chrono::steady_clock::time_point;

    std::chrono::microseconds timer{0};  // 0: no adapter, characters pass at once
    bool freeRunning = false;
};

// When each character reaches the computer, given when each reached the adapter (in
// order). A free-running timer ticks at `epoch` + whole multiples of the timer.
std::vector<AdapterLatency::TimePoint> deliveryTimes(
    const std::vector<AdapterLatency::TimePoint>& arrivals, const AdapterLatency& latency,
    AdapterLatency::TimePoint epoch);

}  // namespace tessaline::sim
