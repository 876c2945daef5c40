#include "link/TcpStreamPort.h"

#include <algorithm>
#include <array>

namespace tessaline {
namespace {

// A read waits in slices this long, so that interruptRead() ends it soon.
constexpr int kSliceMs = 20;

std::string unreachable(const NetworkEndpoint& endpoint, const std::string& reason) {
    return "cannot connect to " + endpointText(endpoint) + ": " + reason;
}

}  // namespace

std::unique_ptr<SerialPort> TcpStreamPort::open(const NetworkEndpoint& endpoint,
                                                std::string& error) {
    std::string reason;
    std::unique_ptr<TcpSocket> socket = TcpSocket::connect(endpoint, kConnectTimeoutMs, reason);
    if (!socket) {
        error = unreachable(endpoint, reason);
        return nullptr;
    }
    return std::unique_ptr<SerialPort>(new TcpStreamPort(endpoint, std::move(socket)));
}

TcpStreamPort::TcpStreamPort(NetworkEndpoint endpoint, std::unique_ptr<TcpSocket> socket)
    : endpoint_(std::move(endpoint)), socket_(std::move(socket)) {}

// The old socket is replaced whatever the outcome. After a failure socket_ is null, so reads fail
// at once and the next write tries to connect again.
bool TcpStreamPort::reconnect() {
    std::string reason;
    socket_ = TcpSocket::connect(endpoint_, kConnectTimeoutMs, reason);
    closedByPeer_ = false;
    if (!socket_)
        setError(endpointText(endpoint_) + " closed the connection, and " +
                 unreachable(endpoint_, reason));
    return socket_ != nullptr;
}

// One reconnect when the gateway has closed the connection, whether that was seen before
// sending or the send itself failed.
long TcpStreamPort::write(const std::uint8_t* data, std::size_t length) {
    if ((!socket_ || closedByPeer_) && !reconnect()) return -1;
    long sent = socket_->send(data, length);
    if (sent < 0) {
        if (!reconnect()) return -1;
        // The whole request is sent again from its first byte, because the new connection has seen
        // nothing of it. A second failure is final.
        sent = socket_->send(data, length);
        if (sent < 0) setError(socket_->lastError());
    }
    return sent;
}

// Takes whatever has arrived without waiting; notices a connection the gateway closed.
void TcpStreamPort::discardInput() {
    if (!socket_) return;
    // What waits is dropped, but no more than this: a peer that sends without pause would
    // keep the loop going for ever.
    constexpr std::size_t kMostDropped = 64 * 1024;
    std::array<std::uint8_t, 256> junk{};
    for (std::size_t dropped = 0; dropped < kMostDropped;) {
        const long n = socket_->receive(junk.data(), junk.size(), 0);
        if (n == TcpSocket::kClosed || n == TcpSocket::kFailed) closedByPeer_ = true;
        if (n <= 0) return;
        dropped += static_cast<std::size_t>(n);
    }
}

long TcpStreamPort::readChunk(std::uint8_t* buffer, std::size_t maximum, int waitMs) {
    if (!socket_) {
        setError(endpointText(endpoint_) + " is not connected");
        return kFailed;
    }
    // A wait of 50 ms runs as slices of 20, 20 and 10 ms, with the interrupt flag checked before
    // each. A wait of 0 or less still looks once for bytes already there.
    for (int left = std::max(waitMs, 0);; left -= kSliceMs) {
        if (interrupted_) return kInterrupted;
        const long n = socket_->receive(buffer, maximum, std::min(left, kSliceMs));
        // The first bytes to arrive end the read, even if they are fewer than the maximum.
        if (n > 0) return n;
        if (n == TcpSocket::kClosed) {
            setError("the connection was closed by " + endpointText(endpoint_));
            return kFailed;
        }
        if (n == TcpSocket::kFailed) {
            setError(endpointText(endpoint_) + ": " + socket_->lastError());
            return kFailed;
        }
        if (left <= kSliceMs) return kTimedOut;
    }
}

}  // namespace tessaline
