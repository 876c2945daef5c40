/*
 * Computes a flow rate as a sine wave over time and adds its flow to both totals at each advance.
 * The totals are doubles, so the fractions of a count from short steps add up; the getters cut
 * them off.
 */
#include "sim/RuntimeValues.h"

#include <cmath>

namespace tessaline::sim {

namespace {

constexpr double kMeanRate = 1500;  // counts per minute
constexpr double kSwing = 500;
constexpr double kPeriodSeconds = 60;
constexpr double kTwoPi = 6.283185307179586;

}  // namespace

RuntimeValues::RuntimeValues(Clock::time_point start) : start_(start), last_(start) {
    advance(start);
}

void RuntimeValues::advance(Clock::time_point now) {
    if (now < last_) return;
    const double elapsed = std::chrono::duration<double>(now - start_).count();
    // 1500 at the start, 2000 after 15 seconds, 1000 after 45.
    const double rate = kMeanRate + kSwing * std::sin(kTwoPi * elapsed / kPeriodSeconds);
    const double minutes = std::chrono::duration<double>(now - last_).count() / 60;
    // The rate at `now` counts for the whole step.
    total_ += rate * minutes;
    accumulated_ += rate * minutes;
    flowRate_ = static_cast<std::uint32_t>(std::lround(rate));
    last_ = now;
}

std::uint64_t RuntimeValues::total() const { return static_cast<std::uint64_t>(total_); }

std::uint64_t RuntimeValues::accumulatedTotal() const {
    return static_cast<std::uint64_t>(accumulated_);
}

}  // namespace tessaline::sim
