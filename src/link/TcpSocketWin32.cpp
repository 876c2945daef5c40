// TcpSocket over Winsock.

#include <winsock2.h>
#include <ws2tcpip.h>

#include "ini/Win32Text.h"
#include "link/TcpSocket.h"

namespace tessaline {
namespace {

std::string systemText(int error) { return ini::win32ErrorText(static_cast<DWORD>(error)); }

// Winsock is started once, on the first connection, and stays up for the program's life.
bool startWinsock(std::string& error) {
    // A local static is initialised once, even with several threads calling. A failed start is
    // remembered too, so later calls report the same error without trying again. WSAStartup
    // returns its error code directly.
    static const int status = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data);
    }();
    if (status != 0) error = systemText(status);
    return status == 0;
}

void setOption(SOCKET s, int level, int name, int value) {
    setsockopt(s, level, name, reinterpret_cast<const char*>(&value), sizeof value);
}

// Waits up to `waitMs` for `s` to become readable (or, with `write`, writable).
int waitFor(SOCKET s, bool write, int waitMs) {
    fd_set set;
    FD_ZERO(&set);
    FD_SET(s, &set);
    // Winsock reports a failed connect in the exception set, not in the write set. Without this
    // set a refused connection would look like silence until the time-out ran out.
    fd_set failed;
    FD_ZERO(&failed);
    FD_SET(s, &failed);
    // Split into seconds and microseconds: 2500 ms becomes 2 s and 500000 µs.
    timeval timeout{waitMs / 1000, (waitMs % 1000) * 1000};
    // Winsock ignores the first argument. The result is positive when the socket is ready or its
    // connect failed, 0 on time-out and negative on error.
    return select(0, write ? nullptr : &set, write ? &set : nullptr, write ? &failed : nullptr,
                  &timeout);
}

// 0 when connected within the time-out, else the error.
int connectWithin(SOCKET s, const addrinfo& address, int timeoutMs) {
    // Non-blocking while connecting, so that waitFor() sets the limit and not the system's own
    // connect time-out.
    u_long on = 1;
    ioctlsocket(s, FIONBIO, &on);
    if (::connect(s, address.ai_addr, static_cast<int>(address.ai_addrlen)) != 0) {
        const int error = WSAGetLastError();
        // WSAEWOULDBLOCK means that the connect is under way; any other error is final.
        if (error != WSAEWOULDBLOCK) return error;
        const int ready = waitFor(s, true, timeoutMs);
        if (ready == 0) return WSAETIMEDOUT;
        if (ready < 0) return WSAGetLastError();
        // A positive result covers both success and failure of the connect; SO_ERROR tells them
        // apart.
        int soError = 0;
        int size = sizeof soError;
        getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&soError), &size);
        if (soError != 0) return soError;
    }
    // Back to blocking mode, which send() relies on: it treats every socket error as final,
    // including the one a full buffer would give in non-blocking mode.
    u_long off = 0;
    ioctlsocket(s, FIONBIO, &off);
    return 0;
}

// Owns the socket handle and closes it on destruction; a copy would close it a second time.
class Win32TcpSocket : public TcpSocket {
public:
    explicit Win32TcpSocket(SOCKET s) : socket_(s) {}
    ~Win32TcpSocket() override { closesocket(socket_); }
    Win32TcpSocket(const Win32TcpSocket&) = delete;
    Win32TcpSocket& operator=(const Win32TcpSocket&) = delete;

    long send(const std::uint8_t* data, std::size_t length) override {
        std::size_t done = 0;
        while (done < length) {
            // Winsock takes the length as an int and may accept fewer bytes than offered, so the
            // loop continues behind those already taken.
            const int n = ::send(socket_, reinterpret_cast<const char*>(data + done),
                                 static_cast<int>(length - done), 0);
            if (n == SOCKET_ERROR) return fail(WSAGetLastError());
            done += static_cast<std::size_t>(n);
        }
        return static_cast<long>(done);
    }

    long receive(std::uint8_t* buffer, std::size_t maximum, int waitMs) override {
        // The wait happens here, so the recv below finds data, a close or an error ready and does
        // not block for longer than the caller asked.
        const int ready = waitFor(socket_, false, waitMs);
        if (ready == 0) return kTimedOut;
        if (ready < 0) return fail(WSAGetLastError());
        const int n =
            ::recv(socket_, reinterpret_cast<char*>(buffer), static_cast<int>(maximum), 0);
        if (n > 0) return n;
        if (n == 0) return kClosed;
        return fail(WSAGetLastError());
    }

    std::string lastError() const override { return error_; }

private:
    long fail(int error) {
        error_ = systemText(error);
        return kFailed;
    }

    SOCKET socket_;
    std::string error_;
};

}  // namespace

std::unique_ptr<TcpSocket> TcpSocket::connect(const NetworkEndpoint& endpoint, int timeoutMs,
                                              std::string& error) {
    // Must come first: name lookup and sockets both fail until Winsock is started.
    if (!startWinsock(error)) return nullptr;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(endpoint.port);
    // Here getaddrinfo returns Winsock error codes, so systemText() can word them like the others.
    if (const int status = getaddrinfo(endpoint.host.c_str(), service.c_str(), &hints, &found)) {
        error = systemText(status);
        return nullptr;
    }
    int lastError = WSAECONNREFUSED;
    std::unique_ptr<TcpSocket> socket;
    // Each address gets the full time-out, and the first to connect ends the loop. The starting
    // value of lastError is reported if no address was tried.
    for (addrinfo* a = found; a && !socket; a = a->ai_next) {
        const SOCKET s = ::socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        if (s == INVALID_SOCKET) {
            lastError = WSAGetLastError();
            continue;
        }
        lastError = connectWithin(s, *a, timeoutMs);
        if (lastError != 0) {
            // The connect error is already saved, so closing the socket cannot overwrite it.
            closesocket(s);
            continue;
        }
        // Keepalive runs with the system's own timing here, since no intervals are set.
        setOption(s, IPPROTO_TCP, TCP_NODELAY, 1);
        setOption(s, SOL_SOCKET, SO_KEEPALIVE, 1);
        socket = std::make_unique<Win32TcpSocket>(s);
    }
    freeaddrinfo(found);
    if (!socket) error = systemText(lastError);
    return socket;
}

}  // namespace tessaline
