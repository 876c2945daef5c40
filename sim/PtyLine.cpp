/*
 * Runs the device's end of a serial line over a pseudo-terminal, with a pipe beside it to wake a
 * waiting thread. All descriptors are non-blocking, so waiting happens only in poll calls that
 * watch the terminal and the pipe together. interrupt puts a byte in the pipe that is never taken
 * out, so from then on receive returns false and send gives up as soon as it would have to wait.
 */
#include "sim/PtyLine.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "link/TermiosSpeed.h"

namespace tessaline::sim {

namespace {

std::string systemError(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// Raw bytes both ways: no echo, no line editing, no CR/LF translation.
bool makeRaw(int fd, const LineSettings& device) {
    termios settings{};
    if (tcgetattr(fd, &settings) != 0) return false;
    cfmakeraw(&settings);
    cfsetispeed(&settings, termiosSpeed(device.baud));
    cfsetospeed(&settings, termiosSpeed(device.baud));
    if (device.stopBits == 2) settings.c_cflag |= CSTOPB;
    // CLOCAL ignores modem control lines, which a pseudo-terminal does not have, and CREAD enables
    // reception.
    settings.c_cflag |= CLOCAL | CREAD;
    return tcsetattr(fd, TCSANOW, &settings) == 0;
}

timespec remaining(DeviceLine::TimePoint deadline) {
    const auto left = deadline - DeviceLine::TimePoint::clock::now();
    // A deadline already past gives zero, so ppoll checks once and returns instead of getting a
    // negative time.
    const long long ns =
        std::max<long long>(0, std::chrono::duration_cast<std::chrono::nanoseconds>(left).count());
    return {static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
}

}  // namespace

std::unique_ptr<PtyLine> PtyLine::open(const LineSettings& device, std::string& error) {
    std::unique_ptr<PtyLine> line(new PtyLine());
    line->master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    char name[PATH_MAX];
    // The slave can be opened only after grantpt and unlockpt, and the short circuit keeps these
    // steps in order.
    if (line->master_ < 0 || grantpt(line->master_) != 0 || unlockpt(line->master_) != 0 ||
        ptsname_r(line->master_, name, sizeof name) != 0) {
        // The message is built before the return destroys the line, because closing descriptors
        // could change errno.
        error = systemError("pseudo-terminal");
        return nullptr;
    }
    line->path_ = name;
    line->slave_ = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    int wake[2];
    // The pipe comes last, so a failure here leaves no pipe descriptors outside the object to be
    // closed.
    if (line->slave_ < 0 || !makeRaw(line->slave_, device) ||
        pipe2(wake, O_NONBLOCK | O_CLOEXEC) != 0) {
        error = systemError(name);
        return nullptr;
    }
    line->wakeRead_ = wake[0];
    line->wakeWrite_ = wake[1];
    return line;
}

PtyLine::~PtyLine() {
    for (int fd : {master_, slave_, wakeRead_, wakeWrite_}) {
        // A line that open abandoned halfway still has -1 in the members it never reached.
        if (fd >= 0) close(fd);
    }
}

// Appends whatever has arrived. True does not promise data: a timeout or a signal also returns
// true with nothing added, while false means an interrupt or a failed poll.
bool PtyLine::receive(Bytes& into, TimePoint deadline) {
    pollfd fds[2] = {{master_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
    const timespec timeout = remaining(deadline);
    if (ppoll(fds, 2, &timeout, nullptr) < 0 && errno != EINTR) return false;
    if (fds[1].revents != 0) return false;
    std::uint8_t buffer[512];
    for (;;) {
        const ssize_t n = read(master_, buffer, sizeof buffer);
        // An empty non-blocking line makes read return -1, which ends the loop.
        if (n <= 0) break;
        into.insert(into.end(), buffer, buffer + n);
    }
    return true;
}

bool PtyLine::waitWritable() {
    pollfd fds[2] = {{master_, POLLOUT, 0}, {wakeRead_, POLLIN, 0}};
    // Waits at most 100 ms for room, and a pending interrupt counts as not writable.
    return poll(fds, 2, 100) > 0 && fds[0].revents & POLLOUT && fds[1].revents == 0;
}

// Bytes that nobody takes off the line within a while are dropped, as on a real line.
void PtyLine::send(const std::uint8_t* data, std::size_t length) {
    std::size_t sent = 0;
    while (sent < length) {
        const ssize_t n = write(master_, data + sent, length - sent);
        if (n > 0) {
            // A write may take only part of the data, so the next round continues behind it.
            sent += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN && waitWritable()) {
            continue;
        } else {
            return;
        }
    }
}

bool PtyLine::masterAgrees(const LineSettings& device) const {
    termios settings{};
    if (tcgetattr(master_, &settings) != 0) return false;
    const bool twoStopBits = (settings.c_cflag & CSTOPB) != 0;
    return cfgetospeed(&settings) == termiosSpeed(device.baud) &&
           twoStopBits == (device.stopBits == 2);
}

void PtyLine::interrupt() {
    const char wake = 1;
    // The result can be ignored when the pipe is full, since a byte is then already waiting to
    // wake the reader.
    [[maybe_unused]] const ssize_t n = write(wakeWrite_, &wake, 1);
}

}  // namespace tessaline::sim
