/*
 * Carries the device's bytes over TCP, with one listening socket and at most one connected master.
 * Each receive makes a single step: it waits, then either accepts a master or reads what the
 * connected one sent. It also watches a pipe, through which interrupt ends the wait. A lost
 * connection drops the client, and the next receive turns back to the listener.
 */
#include "sim/TcpLine.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tessaline::sim {

namespace {

std::string systemError(const std::string& what) { return what + ": " + std::strerror(errno); }

int millisecondsUntil(DeviceLine::TimePoint deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - DeviceLine::TimePoint::clock::now());
    // A deadline already past gives 0, since a negative timeout would make poll wait without end.
    // One further off than 60 seconds is cut to that.
    return static_cast<int>(std::clamp<long long>(left.count(), 0, 60000));
}

// An IPv4 or IPv6 address with its port; false when `address` is neither.
bool socketAddress(const std::string& address, int port, sockaddr_storage& out, socklen_t& size) {
    out = {};
    auto* v4 = reinterpret_cast<sockaddr_in*>(&out);
    // inet_pton takes numeric addresses only, so a host name fails both attempts.
    if (inet_pton(AF_INET, address.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(static_cast<std::uint16_t>(port));
        size = sizeof *v4;
        return true;
    }
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&out);
    if (inet_pton(AF_INET6, address.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(static_cast<std::uint16_t>(port));
        size = sizeof *v6;
        return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<TcpLine> TcpLine::listen(const std::string& address, int port, std::string& error) {
    sockaddr_storage where{};
    socklen_t size = 0;
    if (!socketAddress(address, port, where, size)) {
        error = "\"" + address + "\" is not an IP address";
        return nullptr;
    }
    // The object owns each descriptor as soon as it is stored, so the early return below closes
    // the listener.
    std::unique_ptr<TcpLine> line(new TcpLine());
    const std::string name = address + " port " + std::to_string(port);
    line->listener_ = socket(where.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    // Lets the port be bound again while connections of an earlier run are still in TIME_WAIT.
    if (line->listener_ >= 0) setsockopt(line->listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    int wake[2];
    // Stops at the first step that fails, so errno belongs to that step. The pipe comes last, so
    // no pipe ends are left open when an earlier step fails.
    if (line->listener_ < 0 || bind(line->listener_, reinterpret_cast<sockaddr*>(&where), size) ||
        ::listen(line->listener_, 4) != 0 || pipe2(wake, O_NONBLOCK | O_CLOEXEC) != 0) {
        error = systemError(name);
        return nullptr;
    }
    line->wakeRead_ = wake[0];
    line->wakeWrite_ = wake[1];
    // Asks for the bound address, as port 0 lets the system choose.
    getsockname(line->listener_, reinterpret_cast<sockaddr*>(&where), &size);
    line->port_ =
        ntohs(where.ss_family == AF_INET ? reinterpret_cast<sockaddr_in*>(&where)->sin_port
                                         : reinterpret_cast<sockaddr_in6*>(&where)->sin6_port);
    return line;
}

TcpLine::~TcpLine() {
    for (int fd : {client_, listener_, wakeRead_, wakeWrite_}) {
        if (fd >= 0) close(fd);
    }
}

void TcpLine::dropClient() {
    if (client_ >= 0) close(client_);
    client_ = -1;
}

bool TcpLine::receive(Bytes& into, TimePoint deadline) {
    // While a master is connected the listener is not watched, so others wait in its queue.
    const int watched = client_ >= 0 ? client_ : listener_;
    pollfd fds[2] = {{watched, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
    // A signal is no failure: both revents are still 0, and the call returns true with nothing
    // received, just as at the deadline.
    if (poll(fds, 2, millisecondsUntil(deadline)) < 0 && errno != EINTR) return false;
    // The wake byte is not taken out of the pipe, so later calls return false at once too.
    if (fds[1].revents != 0) return false;
    if (fds[0].revents == 0) return true;
    if (client_ < 0) {
        client_ = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        const int on = 1;
        // Sends small replies immediately, without gathering them into larger segments.
        if (client_ >= 0) setsockopt(client_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        return true;
    }
    std::uint8_t buffer[512];
    const ssize_t n = recv(client_, buffer, sizeof buffer, 0);
    if (n > 0) {
        into.insert(into.end(), buffer, buffer + n);
    } else if (n == 0 || errno != EINTR) {
        dropClient();
    }
    return true;
}

void TcpLine::send(const std::uint8_t* data, std::size_t length) {
    std::size_t sent = 0;
    while (client_ >= 0 && sent < length) {
        // The system may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed
        // connection into an error, where SIGPIPE would by default end the process. Dropping the
        // client ends the loop and the rest is discarded.
        const ssize_t n = ::send(client_, data + sent, length - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EINTR) {
            dropClient();
        }
    }
}

void TcpLine::interrupt() {
    const char wake = 1;
    // The result can be ignored: the pipe does not block, and if it is full a wake byte is already
    // waiting.
    [[maybe_unused]] const ssize_t n = write(wakeWrite_, &wake, 1);
}

}  // namespace tessaline::sim
