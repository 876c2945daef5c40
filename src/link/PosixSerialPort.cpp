#include "link/PosixSerialPort.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "link/CustomBaud.h"
#include "link/SystemPorts.h"
#include "link/TermiosSpeed.h"

namespace tessaline {
namespace {

std::string systemText(int error) { return std::system_category().message(error); }

// Raw bytes: no echo, no line editing, no flow control, no translation; reads return at
// once (VMIN = VTIME = 0) because poll() does the timing.
void makeRaw(termios& t) {
    cfmakeraw(&t);
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS);
    t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
}

void frameBits(termios& t, const LineSettings& s) {
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB);
    t.c_cflag |= s.dataBits == 7 ? CS7 : CS8;
    if (s.parity != 'N') t.c_cflag |= PARENB;
    if (s.parity == 'O') t.c_cflag |= PARODD;
    if (s.stopBits == 2) t.c_cflag |= CSTOPB;
}

int openError(int fd, int error) {
    ::close(fd);
    return error;
}

}  // namespace

std::unique_ptr<SerialPort> openSystemSerialPort(const std::string& path, std::string& error) {
    return PosixSerialPort::open(path, error);
}

std::unique_ptr<SerialPort> PosixSerialPort::open(const std::string& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A terminal in exclusive use by another program refuses to open.
        error = errno == EBUSY ? kPortInUseText : systemText(errno);
        return nullptr;
    }
    if (!isatty(fd)) {
        openError(fd, ENOTTY);
        error = "Not a serial port";
        return nullptr;
    }
    // Exclusive: an advisory lock against other programs, and the tty's own exclusive mode.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        openError(fd, errno);
        error = kPortInUseText;
        return nullptr;
    }
    ioctl(fd, TIOCEXCL);
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    termios saved{};
    if (tcgetattr(fd, &saved) != 0) {
        error = systemText(openError(fd, errno));
        return nullptr;
    }
    const int wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd < 0) {
        error = systemText(openError(fd, errno));
        return nullptr;
    }
    termios raw = saved;
    makeRaw(raw);
    tcsetattr(fd, TCSANOW, &raw);
    int dtr = TIOCM_DTR;
    ioctl(fd, TIOCMBIS, &dtr);  // not every port has modem lines (a pty has none)
    std::unique_ptr<PosixSerialPort> port(new PosixSerialPort(fd, wakeFd, saved));
    port->enableRs485();
    port->askLowLatency();
    return port;
}

PosixSerialPort::PosixSerialPort(int fd, int wakeFd, const termios& saved)
    : fd_(fd), wakeFd_(wakeFd), saved_(saved) {}

PosixSerialPort::~PosixSerialPort() {
    tcflush(fd_, TCIOFLUSH);
    if (rs485Changed_) {
        serial_rs485 conf{};
        if (ioctl(fd_, TIOCGRS485, &conf) == 0) {
            conf.flags &= ~static_cast<__u32>(SER_RS485_ENABLED);
            ioctl(fd_, TIOCSRS485, &conf);
        }
    }
    if (lowLatencyChanged_) {
        serial_struct info{};
        if (ioctl(fd_, TIOCGSERIAL, &info) == 0) {
            info.flags &= ~ASYNC_LOW_LATENCY;
            ioctl(fd_, TIOCSSERIAL, &info);
        }
    }
    tcsetattr(fd_, TCSANOW, &saved_);
    ioctl(fd_, TIOCNXCL);
    ::close(fd_);
    ::close(wakeFd_);
}

// RTS raised by the driver while a frame is sent, for RS-485 converters that switch their
// transmitter on RTS. Drivers without RS-485 support refuse the request; that is no error.
void PosixSerialPort::enableRs485() {
    serial_rs485 conf{};
    if (ioctl(fd_, TIOCGRS485, &conf) != 0) return;
    if (conf.flags & SER_RS485_ENABLED) return;
    conf.flags |= SER_RS485_ENABLED | SER_RS485_RTS_ON_SEND;
    conf.flags &= ~static_cast<__u32>(SER_RS485_RTS_AFTER_SEND);
    rs485Changed_ = ioctl(fd_, TIOCSRS485, &conf) == 0;
}

// A driver in low-latency mode hands received bytes on at once instead of collecting them
// for a tick first (some USB adapter drivers also shorten their latency timer for it).
// Drivers without the setting (a pseudo-terminal, many USB drivers) refuse it: no error.
void PosixSerialPort::askLowLatency() {
    serial_struct info{};
    if (ioctl(fd_, TIOCGSERIAL, &info) != 0) return;
    if (info.flags & ASYNC_LOW_LATENCY) return;
    info.flags |= ASYNC_LOW_LATENCY;
    lowLatencyChanged_ = ioctl(fd_, TIOCSSERIAL, &info) == 0;
}

bool PosixSerialPort::fail(int error) {
    setError(systemText(error));
    return false;
}

long PosixSerialPort::readFailure(int error) {
    fail(error);
    return kFailed;
}

bool PosixSerialPort::applyLineSettings(const LineSettings& settings) {
    if (!validLineSettings(settings)) return fail(EINVAL);
    termios t{};
    if (tcgetattr(fd_, &t) != 0) return fail(errno);
    makeRaw(t);
    frameBits(t, settings);
    const speed_t speed = termiosSpeed(settings.baud);
    cfsetispeed(&t, speed == B0 ? B38400 : speed);
    cfsetospeed(&t, speed == B0 ? B38400 : speed);
    if (tcsetattr(fd_, TCSANOW, &t) != 0) return fail(errno);
    if (speed == B0 && !setCustomBaud(fd_, settings.baud)) return fail(errno);
    return true;
}

long PosixSerialPort::write(const std::uint8_t* data, std::size_t length) {
    std::size_t done = 0;
    while (done < length) {
        const ssize_t n = ::write(fd_, data + done, length - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EINTR) {
            fail(errno);
            return -1;
        }
    }
    return static_cast<long>(done);
}

void PosixSerialPort::drain() {
    while (tcdrain(fd_) != 0 && errno == EINTR) {
    }
}

void PosixSerialPort::discardInput() { tcflush(fd_, TCIFLUSH); }

// A hung-up line (a pseudo-terminal whose other end closed) or a vanished adapter shows
// at once, without waiting.
bool PosixSerialPort::reportsError() const {
    pollfd fd{fd_, POLLIN, 0};
    if (poll(&fd, 1, 0) < 0) return false;
    return (fd.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

// The flag follows the write, so that a read beginning in between is interrupted at once
// and the next one clears the wake-up.
void PosixSerialPort::interruptRead() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(wakeFd_, &one, sizeof one);
    wakePending_ = true;
}

// Only an interruption since the last read has left something to clear.
void PosixSerialPort::beginRead() {
    if (!wakePending_.exchange(false)) return;
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t n = ::read(wakeFd_, &count, sizeof count);
}

long PosixSerialPort::readChunk(std::uint8_t* buffer, std::size_t maximum, int waitMs) {
    pollfd fds[2] = {{fd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    const int ready = poll(fds, 2, waitMs);
    if (ready < 0 && errno == EINTR) return kNothingYet;
    if (ready < 0) return readFailure(errno);
    if (ready == 0) return kTimedOut;
    if (fds[1].revents & POLLIN) return kInterrupted;
    if (fds[0].revents & POLLNVAL) return readFailure(EBADF);
    const ssize_t n = ::read(fd_, buffer, maximum);
    if (n > 0) return static_cast<long>(n);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return kNothingYet;
    // A readable port that gives no byte, or an error such as EIO or ENXIO: the device is
    // gone (for example a USB adapter that was unplugged).
    return readFailure(n < 0 ? errno : EIO);
}

}  // namespace tessaline
