/*
 * Turns arrival times into delivery times in one pass, by rounding up to a tick or by sharing a
 * window's end.
 */
#include "sim/AdapterLatency.h"

namespace tessaline::sim {

namespace {

using TimePoint = AdapterLatency::TimePoint;

TimePoint nextTick(TimePoint arrival, std::chrono::microseconds timer, TimePoint epoch) {
    const auto since = std::chrono::duration_cast<std::chrono::microseconds>(arrival - epoch);
    // Rounds up: with a 16000 us timer, 16000 gives tick 1 and 16001 gives tick 2; arrivals before
    // the epoch get the epoch.
    const auto ticks = since.count() <= 0 ? 0 : (since.count() + timer.count() - 1) / timer.count();
    return epoch + timer * ticks;
}

}  // namespace

std::vector<TimePoint> deliveryTimes(const std::vector<TimePoint>& arrivals,
                                     const AdapterLatency& latency, TimePoint epoch) {
    if (latency.timer.count() <= 0) return arrivals;
    std::vector<TimePoint> delivered;
    delivered.reserve(arrivals.size());
    bool windowOpen = false;
    TimePoint windowEnd{};
    for (const TimePoint arrival : arrivals) {
        if (latency.freeRunning) {
            delivered.push_back(nextTick(arrival, latency.timer, epoch));
            continue;
        }
        // An arrival exactly at the end still joins: with 16 ms, arrivals at 0, 16 and 17 leave at
        // 16, 16 and 33.
        if (!windowOpen || arrival > windowEnd) {
            windowOpen = true;
            windowEnd = arrival + latency.timer;
        }
        delivered.push_back(windowEnd);
    }
    return delivered;
}

}  // namespace tessaline::sim
