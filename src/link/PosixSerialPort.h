#pragma once
// A serial port of the operating system (termios): opened exclusively, raw, DTR on, with
// the kernel's RS-485 mode (RTS raised while sending) and low latency where the driver
// offers them, and reads that end by the millisecond time-outs of SerialPort, timed with
// poll().

#include <termios.h>

#include <atomic>
#include <memory>
#include <string>

#include "link/TimedSerialPort.h"

namespace tessaline {

class PosixSerialPort : public TimedSerialPort {
public:
    // nullptr with `error` set (the system's text) when the port cannot be opened.
    static std::unique_ptr<SerialPort> open(const std::string& path, std::string& error);
    ~PosixSerialPort() override;
    PosixSerialPort(const PosixSerialPort&) = delete;
    PosixSerialPort& operator=(const PosixSerialPort&) = delete;

    bool applyLineSettings(const LineSettings& settings) override;
    long write(const std::uint8_t* data, std::size_t length) override;
    void drain() override;
    void discardInput() override;
    bool reportsError() const override;
    void interruptRead() override;

protected:
    void beginRead() override;
    long readChunk(std::uint8_t* buffer, std::size_t maximum, int waitMs) override;

private:
    PosixSerialPort(int fd, int wakeFd, const termios& saved);
    void enableRs485();
    void askLowLatency();
    bool fail(int error);
    long readFailure(int error);

    int fd_;
    int wakeFd_;                            // eventfd that interrupts a read's poll()
    std::atomic<bool> wakePending_{false};  // wakeFd_ has been written and not read since
    termios saved_;
    bool rs485Changed_ = false;
    bool lowLatencyChanged_ = false;
};

}  // namespace tessaline
