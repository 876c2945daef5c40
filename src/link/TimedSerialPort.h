#pragma once
// What the system's serial ports share: the read time-outs of SerialPort, applied by one
// read loop over the waits of the platform's port, and the last failure's text.

#include <atomic>
#include <mutex>
#include <string>

#include "link/SerialPort.h"

namespace tessaline {

class TimedSerialPort : public SerialPort {
public:
    bool setReadTimeouts(int intervalMs, int totalMs) override;
    long read(std::uint8_t* buffer, std::size_t maximum, const ReadJudge& judge) override;
    void awaitQuiet(int silenceMs, int limitMs) override;
    std::string lastError() const override;

protected:
    // What one wait of readChunk() gave besides a count of bytes.
    static constexpr long kNothingYet = 0;    // wait again (a signal, a spurious wake-up)
    static constexpr long kFailed = -1;       // setError() was called
    static constexpr long kTimedOut = -2;     // nothing came within the wait
    static constexpr long kInterrupted = -3;  // interruptRead() was called

    // Readies the port for a read: an earlier interruptRead() no longer counts.
    virtual void beginRead() = 0;
    // Waits up to `waitMs` for bytes and reads up to `maximum` of them.
    virtual long readChunk(std::uint8_t* buffer, std::size_t maximum, int waitMs) = 0;
    void setError(std::string text);

private:
    std::atomic<int> intervalMs_{50};
    std::atomic<int> totalMs_{500};
    mutable std::mutex errorMutex_;
    std::string error_;
};

}  // namespace tessaline
