/*
 * Two byte queues, one per direction, join a master thread and a device thread under one mutex,
 * with a condition variable for each direction. Writers queue bytes only while the settings of
 * both ends agree, or always once any settings are carried, and then wake the reader. Bytes for
 * the master also need a claimed master end. Interrupts are flags set under the mutex and tested
 * in the wait conditions, so a wake-up cannot be missed.
 */
#include "sim/VirtualLine.h"

#include "sim/LineTiming.h"

namespace tessaline::sim {

VirtualLine::VirtualLine(const LineSettings& device) : device_(device) {}

// The caller must hold mutex_, since both settings can change from other threads.
bool VirtualLine::agreeLocked() const { return carryAny_ || sameLineSettings(master_, device_); }

// With 7 data bits 0xC1 arrives as 0x41. Looking at the device's setting is enough: each caller
// checks agreeLocked() first, so the master has the same one unless any settings are carried.
std::uint8_t VirtualLine::carried(std::uint8_t byte) const {
    return device_.dataBits == 7 && !carryAny_ ? static_cast<std::uint8_t>(byte & 0x7F) : byte;
}

void VirtualLine::carryAnySettings() {
    std::lock_guard lock(mutex_);
    carryAny_ = true;
}

void VirtualLine::setMasterSettings(const LineSettings& master) {
    std::lock_guard lock(mutex_);
    master_ = master;
}

void VirtualLine::masterWrite(const std::uint8_t* data, std::size_t length) {
    {
        std::lock_guard lock(mutex_);
        if (!agreeLocked()) return;  // the device hears only noise
        for (std::size_t i = 0; i < length; ++i) toDevice_.push_back(carried(data[i]));
    }
    toDeviceChanged_.notify_all();
}

long VirtualLine::masterRead(std::uint8_t* buffer, std::size_t maximum, int intervalMs, int totalMs,
                             const ReadJudge& judge) {
    const TimePoint end = TimePoint::clock::now() + std::chrono::milliseconds(totalMs);
    std::unique_lock lock(mutex_);
    // Tells interruptMasterRead() that there is a read to stop; cleared again on the way out,
    // under the same lock.
    masterReading_ = true;
    std::size_t got = 0;
    // Without a judge a pause ends the read from the first byte on; with one, a pause counts only
    // after the judge has said so.
    bool silenceEnds = !judge;
    for (;;) {
        const std::size_t had = got;
        while (!toMaster_.empty() && got < maximum) {
            buffer[got++] = toMaster_.front();
            toMaster_.pop_front();
        }
        // The judge sees all bytes so far, and only when new ones came. It runs with mutex_ held,
        // so it must not call back into this line.
        if (judge && got > had) {
            const ReadProgress progress = judge(buffer, got);
            if (progress.whole > 0) {
                // Never reports more than was read. Bytes taken beyond the whole reply are not put
                // back in the queue.
                got = std::min(progress.whole, got);
                break;
            }
            silenceEnds = progress.silenceEnds;
        }
        // Tested after the queue was emptied into the buffer, so an interrupted read still returns
        // what had arrived.
        if (got == maximum || masterInterrupted_) break;
        TimePoint deadline = end;
        // The pause is measured from when the device sent, not from when this thread woke. With an
        // interval of 50 and a total of 500, bytes sent 100 ms into the read end it at 150 ms;
        // bytes sent at 480 end it at 500.
        if (got > 0 && silenceEnds)
            deadline = std::min(end, lastToMaster_ + std::chrono::milliseconds(intervalMs));
        const bool more = toMasterChanged_.wait_until(
            lock, deadline, [&] { return !toMaster_.empty() || masterInterrupted_; });
        // False means the deadline passed with nothing new; got may still be 0, which is how a
        // time-out without a reply is reported.
        if (!more) break;
    }
    masterReading_ = false;
    masterInterrupted_ = false;
    return static_cast<long>(got);
}

void VirtualLine::masterDiscard() {
    std::lock_guard lock(mutex_);
    toMaster_.clear();
}

// Each arrival restarts the silence, but limitMs caps the whole wait. With a silence of 20 and a
// limit of 100, bytes at 0 and 15 ms let it return at 35 ms.
void VirtualLine::masterAwaitQuiet(int silenceMs, int limitMs) {
    const TimePoint end = TimePoint::clock::now() + std::chrono::milliseconds(limitMs);
    std::unique_lock lock(mutex_);
    masterReading_ = true;
    TimePoint last = TimePoint::clock::now();
    for (;;) {
        if (!toMaster_.empty()) {
            toMaster_.clear();
            last = TimePoint::clock::now();
        }
        if (masterInterrupted_) break;
        const TimePoint quietAt = std::min(end, last + std::chrono::milliseconds(silenceMs));
        const bool more = toMasterChanged_.wait_until(
            lock, quietAt, [&] { return !toMaster_.empty() || masterInterrupted_; });
        if (!more) break;
    }
    toMaster_.clear();
    masterReading_ = false;
    masterInterrupted_ = false;
}

void VirtualLine::interruptMasterRead() {
    {
        std::lock_guard lock(mutex_);
        // With no read under way the request is dropped; kept, it would cut short the next,
        // unrelated read.
        masterInterrupted_ = masterReading_;
    }
    toMasterChanged_.notify_all();
}

bool VirtualLine::claimMaster() {
    std::lock_guard lock(mutex_);
    // Test and set happen under one lock, so of two masters claiming at once only one gets true.
    if (masterClaimed_) return false;
    masterClaimed_ = true;
    return true;
}

void VirtualLine::releaseMaster() {
    std::lock_guard lock(mutex_);
    masterClaimed_ = false;
    // Leftover replies go with the old master, so that the next one does not read them as its own.
    toMaster_.clear();
}

bool VirtualLine::receive(Bytes& into, TimePoint deadline) {
    std::unique_lock lock(mutex_);
    // The result of the wait is not needed: on a time-out the queue is empty and nothing is
    // appended.
    toDeviceChanged_.wait_until(lock, deadline,
                                [&] { return !toDevice_.empty() || deviceInterrupted_; });
    // Interruption wins over queued bytes, and no method clears the flag, so every later call
    // returns false too. True with nothing added to the buffer means that the deadline passed.
    if (deviceInterrupted_) return false;
    into.insert(into.end(), toDevice_.begin(), toDevice_.end());
    toDevice_.clear();
    return true;
}

void VirtualLine::send(const std::uint8_t* data, std::size_t length) {
    {
        std::lock_guard lock(mutex_);
        if (!agreeLocked() || !masterClaimed_) return;
        for (std::size_t i = 0; i < length; ++i) toMaster_.push_back(carried(data[i]));
        // Set under the same lock as the bytes, because masterRead() measures its pause from this
        // time.
        lastToMaster_ = TimePoint::clock::now();
    }
    toMasterChanged_.notify_all();
}

// Compares with the settings passed in, not with device_, and takes no account of carryAny_.
bool VirtualLine::masterAgrees(const LineSettings& device) const {
    std::lock_guard lock(mutex_);
    return sameLineSettings(master_, device);
}

// The reply goes out under the old settings and the switch follows within the same lock, so no
// write by the master can fall between them. The settings change even when the reply is dropped.
void VirtualLine::sendThenSwitch(const std::uint8_t* data, std::size_t length,
                                 const LineSettings& device) {
    {
        std::lock_guard lock(mutex_);
        if (agreeLocked() && masterClaimed_) {
            for (std::size_t i = 0; i < length; ++i) toMaster_.push_back(carried(data[i]));
            lastToMaster_ = TimePoint::clock::now();
        }
        device_ = device;
    }
    toMasterChanged_.notify_all();
}

void VirtualLine::setDeviceSettings(const LineSettings& device) {
    std::lock_guard lock(mutex_);
    device_ = device;
}

void VirtualLine::interrupt() {
    {
        std::lock_guard lock(mutex_);
        deviceInterrupted_ = true;
    }
    toDeviceChanged_.notify_all();
}

}  // namespace tessaline::sim
