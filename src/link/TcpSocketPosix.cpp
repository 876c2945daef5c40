// TcpSocket over BSD sockets.

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "link/TcpSocket.h"

namespace tessaline {
namespace {

std::string systemText(int error) { return std::system_category().message(error); }

// The result of setsockopt is ignored: an option the system refuses leaves the connection usable,
// just without that tuning.
void setOption(int fd, int level, int name, int value) {
    setsockopt(fd, level, name, &value, sizeof value);
}

// Keepalive probes after 10 s of quiet, every 5 s, three of them.
void tuneSocket(int fd) {
    setOption(fd, IPPROTO_TCP, TCP_NODELAY, 1);
    setOption(fd, SOL_SOCKET, SO_KEEPALIVE, 1);
#ifdef TCP_KEEPIDLE
    // With these values a silent peer is probed after 10, 15 and 20 s of quiet, and the connection
    // is given up at about 25 s. Where the macros are missing, the system's own keepalive timing
    // applies.
    setOption(fd, IPPROTO_TCP, TCP_KEEPIDLE, 10);
    setOption(fd, IPPROTO_TCP, TCP_KEEPINTVL, 5);
    setOption(fd, IPPROTO_TCP, TCP_KEEPCNT, 3);
#endif
}

// 0 when connected within the time-out, else the error.
int connectWithin(int fd, const addrinfo& address, int timeoutMs) {
    // In non-blocking mode connect() returns at once, so the poll below can bound the wait; a
    // blocking connect would last as long as the system likes.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    if (::connect(fd, address.ai_addr, address.ai_addrlen) != 0) {
        if (errno != EINPROGRESS) return errno;
        pollfd p{fd, POLLOUT, 0};
        int ready = 0;
        do {
            ready = poll(&p, 1, timeoutMs);
        } while (ready < 0 && errno == EINTR);
        if (ready == 0) return ETIMEDOUT;
        if (ready < 0) return errno;
        // Poll also reports a socket as ready when the connect failed, for example when it was
        // refused. SO_ERROR holds the real outcome, 0 meaning connected.
        int error = 0;
        socklen_t size = sizeof error;
        if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) return errno;
        if (error != 0) return error;
    }
    // Blocking mode is restored because send() counts on it: a full send buffer then makes it
    // wait, where a non-blocking socket would fail with EAGAIN. The error returns above skip this,
    // as the caller closes the descriptor.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return 0;
}

// Owns the descriptor from construction on and closes it in the destructor. Copying is deleted
// because two owners would close the same descriptor twice.
class PosixTcpSocket : public TcpSocket {
public:
    explicit PosixTcpSocket(int fd) : fd_(fd) {}
    ~PosixTcpSocket() override { ::close(fd_); }
    PosixTcpSocket(const PosixTcpSocket&) = delete;
    PosixTcpSocket& operator=(const PosixTcpSocket&) = delete;

    long send(const std::uint8_t* data, std::size_t length) override {
        std::size_t done = 0;
        while (done < length) {
            // The system may take part of the data, so the loop goes on from the first unsent
            // byte. Without MSG_NOSIGNAL, writing to a closed connection would raise SIGPIPE,
            // which ends the process by default.
            const ssize_t n = ::send(fd_, data + done, length - done, MSG_NOSIGNAL);
            if (n > 0) {
                done += static_cast<std::size_t>(n);
            } else if (n < 0 && errno != EINTR) {
                error_ = systemText(errno);
                return kFailed;
            }
        }
        return static_cast<long>(done);
    }

    long receive(std::uint8_t* buffer, std::size_t maximum, int waitMs) override {
        pollfd p{fd_, POLLIN, 0};
        const int ready = poll(&p, 1, waitMs);
        // A wait broken by a signal counts as one in which nothing came; the caller decides
        // whether to wait again.
        if (ready == 0 || (ready < 0 && errno == EINTR)) return kTimedOut;
        if (ready < 0) return fail(errno);
        const ssize_t n = ::recv(fd_, buffer, maximum, 0);
        if (n > 0) return static_cast<long>(n);
        if (n == 0) return kClosed;
        if (errno == EINTR || errno == EAGAIN) return kTimedOut;
        return fail(errno);
    }

    std::string lastError() const override { return error_; }

private:
    long fail(int error) {
        error_ = systemText(error);
        return kFailed;
    }

    int fd_;
    std::string error_;
};

}  // namespace

std::unique_ptr<TcpSocket> TcpSocket::connect(const NetworkEndpoint& endpoint, int timeoutMs,
                                              std::string& error) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(endpoint.port);
    // getaddrinfo returns its own family of codes, not errno values, so the text comes from
    // gai_strerror.
    if (const int status = getaddrinfo(endpoint.host.c_str(), service.c_str(), &hints, &found)) {
        error = gai_strerror(status);
        return nullptr;
    }
    int lastError = ECONNREFUSED;
    std::unique_ptr<TcpSocket> socket;
    // Stops at the first address that connects. The time-out applies to each address anew: two
    // silent addresses at 3000 ms take about 6 s. After failures, the error of the last address
    // tried is the one reported.
    for (addrinfo* a = found; a && !socket; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) {
            lastError = errno;
            continue;
        }
        lastError = connectWithin(fd, *a, timeoutMs);
        if (lastError != 0) {
            ::close(fd);
            continue;
        }
        tuneSocket(fd);
        socket = std::make_unique<PosixTcpSocket>(fd);
    }
    // The addresses tried above live in this list, so it is freed after the loop.
    freeaddrinfo(found);
    if (!socket) error = systemText(lastError);
    return socket;
}

}  // namespace tessaline
