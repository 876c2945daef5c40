#pragma once
// A TCP server as the device's line, as a serial device server or a Modbus gateway in front
// of the device gives it: masters connect one after another, and the device serves the
// connected one until it goes away. A TCP connection has no line settings, so every master
// is heard whatever the device's speed.

#include <memory>
#include <string>

#include "sim/DeviceLine.h"

namespace tessaline::sim {

class TcpLine : public DeviceLine {
public:
    // Listens on `address` and `port` (0: a free port, see port()); nullptr with `error`
    // set when the system refuses.
    static std::unique_ptr<TcpLine> listen(const std::string& address, int port,
                                           std::string& error);
    ~TcpLine() override;
    TcpLine(const TcpLine&) = delete;
    TcpLine& operator=(const TcpLine&) = delete;

    int port() const { return port_; }

    // Accepts a master when none is connected; a master that went away makes it return
    // with nothing received.
    bool receive(Bytes& into, TimePoint deadline) override;
    void send(const std::uint8_t* data, std::size_t length) override;
    bool masterAgrees(const LineSettings& /*device*/) const override { return true; }
    void interrupt() override;

private:
    TcpLine() = default;
    void dropClient();

    int listener_ = -1;
    int client_ = -1;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    int port_ = 0;
};

}  // namespace tessaline::sim
