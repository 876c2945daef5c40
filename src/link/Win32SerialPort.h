#pragma once
// A serial port of Windows: opened exclusively by its name ("\\.\COM5"), binary, no flow
// control, DTR on, and RTS raised by the driver while a frame is sent (RTS toggle, for
// RS-485 converters that switch their transmitter on RTS) where the driver offers it.
// Reads are overlapped: each waits for the first byte, timed here (and ended at once by
// interruptRead()), then takes what has arrived behind it; TimedSerialPort's read loop
// applies the interval and total time-outs of SerialPort.

#include <windows.h>

#include <memory>
#include <string>

#include "link/TimedSerialPort.h"

namespace tessaline {

class Win32SerialPort : public TimedSerialPort {
public:
    // nullptr with `error` set (the system's text) when the port cannot be opened.
    static std::unique_ptr<SerialPort> open(const std::string& path, std::string& error);
    ~Win32SerialPort() override;
    Win32SerialPort(const Win32SerialPort&) = delete;
    Win32SerialPort& operator=(const Win32SerialPort&) = delete;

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
    Win32SerialPort(HANDLE port, const DCB& saved);
    bool prepare(std::string& error);
    bool fail(DWORD error);
    long readFailure(DWORD error);
    long readBytes(std::uint8_t* buffer, DWORD size, DWORD waitMs, DWORD& woken);
    HANDLE port_;
    HANDLE readDone_ = nullptr;
    HANDLE writeDone_ = nullptr;
    HANDLE wake_ = nullptr;  // set by interruptRead()
    DCB saved_;
};

}  // namespace tessaline
