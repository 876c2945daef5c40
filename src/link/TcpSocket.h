#pragma once
// A connected TCP socket of the operating system (BSD sockets on Linux, Winsock on
// Windows): connected within a time-out, with Nagle's delay off (a request leaves at once)
// and keepalive on (a gateway that vanished is noticed even while the link is idle).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "link/NetworkEndpoint.h"

namespace tessaline {

class TcpSocket {
public:
    static constexpr long kClosed = 0;     // receive(): the peer closed the connection
    static constexpr long kFailed = -1;    // see lastError()
    static constexpr long kTimedOut = -2;  // receive(): nothing came within the wait

    // Connects to the first of the host's addresses that answers within `timeoutMs`;
    // nullptr with `error` set (the system's reason) when none does.
    static std::unique_ptr<TcpSocket> connect(const NetworkEndpoint& endpoint, int timeoutMs,
                                              std::string& error);
    virtual ~TcpSocket() = default;

    // Sends all bytes; the count, or kFailed.
    virtual long send(const std::uint8_t* data, std::size_t length) = 0;
    // Waits up to `waitMs` for bytes and takes up to `maximum` of them: the count,
    // kClosed, kFailed or kTimedOut.
    virtual long receive(std::uint8_t* buffer, std::size_t maximum, int waitMs) = 0;
    // The system's text for the last failure.
    virtual std::string lastError() const = 0;
};

}  // namespace tessaline
