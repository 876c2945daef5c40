#pragma once
// The link's side of a virtual line: a SerialPort that a master opens by the path
// "sim:NAME" while a simulated device serves the line published under NAME.

#include <memory>
#include <string>

#include "link/SerialPort.h"
#include "sim/VirtualLine.h"

namespace tessaline::sim {

constexpr const char* kVirtualPortScheme = "sim:";

class VirtualSerialPort : public SerialPort {
public:
    // Takes the line's master end; the caller has claimed it.
    explicit VirtualSerialPort(std::shared_ptr<VirtualLine> line);
    ~VirtualSerialPort() override;

    bool applyLineSettings(const LineSettings& settings) override;
    bool setReadTimeouts(int intervalMs, int totalMs) override;
    long write(const std::uint8_t* data, std::size_t length) override;
    void drain() override {}
    long read(std::uint8_t* buffer, std::size_t maximum, const ReadJudge& judge) override;
    void discardInput() override;
    void awaitQuiet(int silenceMs, int limitMs) override;
    void interruptRead() override;
    std::string lastError() const override { return {}; }

private:
    std::shared_ptr<VirtualLine> line_;
    int intervalMs_ = 50;
    int totalMs_ = 500;
};

// Makes `line` reachable as "sim:" + name, replacing an earlier line of that name; the
// first call registers the "sim:" scheme with the link's openSerialPort().
void publishVirtualLine(const std::string& name, const std::shared_ptr<VirtualLine>& line);
void withdrawVirtualLine(const std::string& name);

// Opens "sim:NAME": the port opener of the "sim:" scheme. nullptr with `error` when no
// line has that name or another master holds it.
std::unique_ptr<SerialPort> openVirtualPort(const std::string& path, std::string& error);

}  // namespace tessaline::sim
