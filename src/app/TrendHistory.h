#pragma once
// The trend chart's data: flow rate and total against time for the last hour of samples.

#include <chrono>
#include <deque>

namespace tessaline::app {

struct TrendPoint {
    std::chrono::system_clock::time_point time;
    double flowRate = 0;
    double total = 0;
};

class TrendHistory {
public:
    static constexpr std::chrono::hours kSpan{1};

    // Adds a point and drops those more than kSpan older than it.
    void add(const TrendPoint& point);
    void clear() { points_.clear(); }
    const std::deque<TrendPoint>& points() const { return points_; }

private:
    std::deque<TrendPoint> points_;
};

}  // namespace tessaline::app
