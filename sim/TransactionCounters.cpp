/*
 * Thread-safe tallies that one thread raises while another reads or waits on them. Every method
 * takes the same mutex, so a reader sees finished updates, but two separate reads may straddle a
 * change. Only replies wake a waiter.
 */
#include "sim/TransactionCounters.h"

namespace tessaline::sim {

void TransactionCounters::countServed(std::uint8_t function, std::uint16_t start) {
    std::lock_guard lock(mutex_);
    // A pair seen for the first time starts at zero, since operator[] adds it.
    ++served_[{function, start}];
    ++servedTotal_;
}

void TransactionCounters::countReply() {
    {
        std::lock_guard lock(mutex_);
        ++replies_;
    }
    // Notified after the lock is released, so a woken waiter need not block on it at once.
    changed_.notify_all();
}

void TransactionCounters::countIgnored() {
    std::lock_guard lock(mutex_);
    ++ignored_;
}

std::uint64_t TransactionCounters::served(std::uint8_t function, std::uint16_t start) const {
    std::lock_guard lock(mutex_);
    // find() leaves the map alone, so asking for an unseen pair adds no entry.
    auto found = served_.find({function, start});
    return found == served_.end() ? 0 : found->second;
}

std::uint64_t TransactionCounters::served() const {
    std::lock_guard lock(mutex_);
    return servedTotal_;
}

std::uint64_t TransactionCounters::replies() const {
    std::lock_guard lock(mutex_);
    return replies_;
}

std::uint64_t TransactionCounters::ignored() const {
    std::lock_guard lock(mutex_);
    return ignored_;
}

bool TransactionCounters::waitForReplies(std::uint64_t count,
                                         std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return replies_ >= count; });
}

}  // namespace tessaline::sim
