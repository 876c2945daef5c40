// When a USB adapter's latency timer hands characters over, and where RTU requests end.

#include <gtest/gtest.h>

#include "sim/AdapterLatency.h"
#include "sim/RequestFraming.h"

namespace tessaline::sim {
namespace {

using namespace std::chrono_literals;
using TimePoint = AdapterLatency::TimePoint;

// Time zero for the tables below: arrivals are given in milliseconds after it, and the
// free-running timer's ticks are counted from it.
const TimePoint kEpoch{};

std::vector<TimePoint> at(std::initializer_list<int> ms) {
    std::vector<TimePoint> times;
    for (int m : ms) times.push_back(kEpoch + std::chrono::milliseconds(m));
    return times;
}

// One reply: when its characters arrive and when each is handed over, index by index. The text in
// what names the row on failure.
struct LatencyRow {
    const char* what;
    AdapterLatency latency;
    std::vector<TimePoint> arrivals;
    std::vector<TimePoint> delivered;
};

class AdapterLatencyTest : public ::testing::TestWithParam<LatencyRow> {};

TEST_P(AdapterLatencyTest, DeliveryTimes) {
    const LatencyRow& row = GetParam();
    EXPECT_EQ(deliveryTimes(row.arrivals, row.latency, kEpoch), row.delivered) << row.what;
}

// In the long reply the character at 0 starts the timer, and those at 10 and 16 still go with it
// at 16. The one at 17 starts it again, giving 33 for 17 and 30, and 40 gives 56. A free-running
// timer ticks at multiples of 16 instead, so 15 goes at 16 but 17 waits for 32.
INSTANTIATE_TEST_SUITE_P(
    Timers, AdapterLatencyTest,
    ::testing::Values(LatencyRow{"no adapter", {}, at({1, 2, 3}), at({1, 2, 3})},
                      LatencyRow{"short reply, timer from its first character",
                                 {16ms, false},
                                 at({5, 6, 7}),
                                 at({21, 21, 21})},
                      LatencyRow{"long reply, timer from its first character",
                                 {16ms, false},
                                 at({0, 10, 16, 17, 30, 40}),
                                 at({16, 16, 16, 33, 33, 56})},
                      LatencyRow{"free-running timer cuts a short reply",
                                 {16ms, true},
                                 at({10, 15, 17, 20}),
                                 at({16, 16, 32, 32})},
                      LatencyRow{"on a tick", {16ms, true}, at({0, 16}), at({0, 16})}));

TEST(RequestFraming, LengthsByFunction) {
    EXPECT_EQ(rtuRequestLength({1, 3}), 8u);
    EXPECT_EQ(rtuRequestLength({1, 6, 0}), 8u);
    // A write of several registers has no known length until its seventh byte, the byte count, is
    // there: 7 bytes, 4 of data and 2 of checksum make 13.
    EXPECT_EQ(rtuRequestLength({1, 0x10, 0, 1, 0, 2}), std::nullopt);
    EXPECT_EQ(rtuRequestLength({1, 0x10, 0, 1, 0, 2, 4}), 13u);
    EXPECT_EQ(rtuRequestLength({1, 0x2B, 0, 0, 0, 0, 0, 0}), std::nullopt);
    EXPECT_EQ(rtuRequestLength({1}), std::nullopt);

    const Bytes read = encodeFrame(Framing::Rtu, {1, 3, 0, 2, 0, 2});
    EXPECT_TRUE(holdsWholeRtuRequest(read));
    EXPECT_FALSE(holdsWholeRtuRequest(Bytes(read.begin(), read.end() - 1)));
    // Carrying the same request is not enough: the frame encoded with true as last argument must
    // be turned down.
    EXPECT_FALSE(holdsWholeRtuRequest(encodeFrame(Framing::Rtu, {1, 3, 0, 2, 0, 2}, true)));
}

}  // namespace
}  // namespace tessaline::sim
