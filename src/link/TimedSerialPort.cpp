/*
 * Runs one read loop over readChunk(), which the derived port supplies, and turns its single waits
 * into an overall deadline and an optional silence rule. read() fixes its time-outs, calls
 * beginRead() to clear an earlier interrupt, then gathers bytes until the judge is satisfied, the
 * buffer is full or time runs out. The time-outs are atomic and the error text is behind a mutex,
 * so other threads may use them during a read.
 */
#include "link/TimedSerialPort.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <utility>

namespace tessaline {

bool TimedSerialPort::setReadTimeouts(int intervalMs, int totalMs) {
    intervalMs_ = std::max(intervalMs, 0);
    totalMs_ = std::max(totalMs, 0);
    return true;
}

void TimedSerialPort::setError(std::string text) {
    std::lock_guard lock(errorMutex_);
    error_ = std::move(text);
}

std::string TimedSerialPort::lastError() const {
    std::lock_guard lock(errorMutex_);
    return error_;
}

namespace {

// The judge's verdict on the bytes so far, after dropping the frames it discards.
ReadProgress judgeBytes(const ReadJudge& judge, std::uint8_t* buffer, std::size_t& got) {
    for (;;) {
        const ReadProgress progress = judge(buffer, got);
        // A discard longer than the bytes held is not applied, since the subtraction below would
        // wrap around. Otherwise the rest moves to the front and is judged again.
        if (progress.discard == 0 || progress.discard > got) return progress;
        std::memmove(buffer, buffer + progress.discard, got - progress.discard);
        got -= progress.discard;
    }
}

}  // namespace

long TimedSerialPort::read(std::uint8_t* buffer, std::size_t maximum, const ReadJudge& judge) {
    using Clock = std::chrono::steady_clock;
    const int interval = intervalMs_;
    const auto deadline = Clock::now() + std::chrono::milliseconds(totalMs_.load());
    beginRead();
    std::size_t got = 0;
    bool silenceEnds = !judge;
    while (got < maximum) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) break;
        const bool byInterval = got > 0 && silenceEnds;
        // The first byte may use all the time left; later ones only the interval. With 50 and 500
        // ms and a first byte after 120 ms, the next wait is min(50, 380) = 50.
        const int wait = byInterval ? static_cast<int>(std::min<long long>(interval, left))
                                    : static_cast<int>(left);
        const long n = readChunk(buffer + got, maximum - got, wait);
        if (n == kFailed) return -1;
        if (n == kTimedOut || n == kInterrupted) break;  // interrupted: the transaction is over
        if (n == kNothingYet) continue;
        got += static_cast<std::size_t>(n);
        if (judge) {
            const ReadProgress progress = judgeBytes(judge, buffer, got);
            // Bytes behind the whole frame are left out of the count.
            if (progress.whole > 0) return static_cast<long>(std::min(progress.whole, got));
            silenceEnds = progress.silenceEnds;
        }
    }
    return static_cast<long>(got);
}

// Each chunk restarts the silence, so a line that never rests is given up at `limitMs`.
void TimedSerialPort::awaitQuiet(int silenceMs, int limitMs) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(limitMs);
    beginRead();
    std::array<std::uint8_t, 256> dropped{};
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) break;
        const int wait = static_cast<int>(std::min<long long>(std::max(silenceMs, 1), left));
        const long n = readChunk(dropped.data(), dropped.size(), wait);
        if (n == kFailed || n == kTimedOut || n == kInterrupted) break;
    }
    discardInput();
}

}  // namespace tessaline
