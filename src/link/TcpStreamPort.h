#pragma once
// A connection to an Ethernet gateway or serial device server, used by the link like a
// serial port. It has no line settings to apply and no silence between frames: the link
// ends every reply by its length. A gateway that closed the connection while the link was
// idle (many close idle connections) is connected again once before the next request; a
// connection that closes while a reply is awaited fails the read, and the link opens it
// again when the next operation starts.

#include <atomic>
#include <memory>
#include <string>

#include "link/NetworkEndpoint.h"
#include "link/TcpSocket.h"
#include "link/TimedSerialPort.h"

namespace tessaline {

class TcpStreamPort : public TimedSerialPort {
public:
    // How long a connection may take before the gateway counts as unreachable.
    static constexpr int kConnectTimeoutMs = 3000;

    // nullptr with `error` set ("cannot connect to HOST:PORT: reason") when the
    // connection cannot be made.
    static std::unique_ptr<SerialPort> open(const NetworkEndpoint& endpoint, std::string& error);

    bool applyLineSettings(const LineSettings&) override { return true; }
    long write(const std::uint8_t* data, std::size_t length) override;
    void drain() override {}
    void discardInput() override;
    void interruptRead() override { interrupted_ = true; }
    bool isNetworkStream() const override { return true; }

protected:
    void beginRead() override { interrupted_ = false; }
    long readChunk(std::uint8_t* buffer, std::size_t maximum, int waitMs) override;

private:
    TcpStreamPort(NetworkEndpoint endpoint, std::unique_ptr<TcpSocket> socket);
    bool reconnect();

    NetworkEndpoint endpoint_;
    std::unique_ptr<TcpSocket> socket_;
    bool closedByPeer_ = false;  // seen while discarding input: reconnect before sending
    std::atomic<bool> interrupted_{false};
};

}  // namespace tessaline
