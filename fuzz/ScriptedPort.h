#pragma once
// A serial port whose replies are a script of chunks that arrive one right after the
// other; an empty chunk is a silence, which ends a read as the time-outs would: the total
// time-out when nothing came yet, the interval time-out when the read's judge lets it (or
// there is none). The end of the script ends a read too. Writes are taken and dropped.

#include <deque>
#include <mutex>
#include <vector>

#include "link/SerialPort.h"

namespace tessaline::fuzz {

class ScriptedPort : public SerialPort {
public:
    explicit ScriptedPort(std::deque<std::vector<std::uint8_t>> chunks = {})
        : chunks_(std::move(chunks)) {}

    bool applyLineSettings(const LineSettings&) override { return true; }
    bool setReadTimeouts(int, int) override { return true; }
    long write(const std::uint8_t*, std::size_t length) override {
        return static_cast<long>(length);
    }
    void drain() override {}
    long read(std::uint8_t* buffer, std::size_t maximum, const ReadJudge& judge) override;
    void discardInput() override {}
    std::string lastError() const override { return "scripted port"; }

private:
    std::mutex mutex_;
    std::deque<std::vector<std::uint8_t>> chunks_;
};

// Makes openSerialPort() open every path, whatever it names, through `opener`, so that a
// fuzzer's settings can never reach a device or file of the machine.
void routeEveryPathTo(const PortOpener& opener);

}  // namespace tessaline::fuzz
