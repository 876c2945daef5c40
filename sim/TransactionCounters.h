#pragma once
// What a simulated device has done, for tests to read while it runs: requests served per
// function and start register, replies sent, frames it ignored.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <utility>

namespace tessaline::sim {

class TransactionCounters {
public:
    // A request the device acted on (its reply may still be lost on purpose).
    void countServed(std::uint8_t function, std::uint16_t start);
    void countReply();
    // A frame that was not for the device, broken, or came while it was silent.
    void countIgnored();

    std::uint64_t served(std::uint8_t function, std::uint16_t start) const;
    std::uint64_t served() const;
    std::uint64_t replies() const;
    std::uint64_t ignored() const;

    // Waits until at least `count` replies have left; false when `timeout` passed first.
    bool waitForReplies(std::uint64_t count, std::chrono::milliseconds timeout) const;

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::map<std::pair<std::uint8_t, std::uint16_t>, std::uint64_t> served_;
    std::uint64_t servedTotal_ = 0;
    std::uint64_t replies_ = 0;
    std::uint64_t ignored_ = 0;
};

}  // namespace tessaline::sim
