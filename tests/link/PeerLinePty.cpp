/*
 * Puts the scripted peer on the master side of a pseudo-terminal, while the link opens the slave
 * side by its path. An eventfd polled beside the master lets stop() wake a receive() that
 * otherwise waits without limit.
 */
#include <poll.h>
#include <pty.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <stdexcept>

#include "PeerLine.h"

namespace tessaline::test {

struct PeerLine::Ends {
    int master = -1;
    int slave = -1;
    int stopFd = -1;
    std::string path;
};

PeerLine::PeerLine() : ends_(std::make_unique<Ends>()) {
    char name[256] = {};
    if (openpty(&ends_->master, &ends_->slave, name, nullptr, nullptr) != 0)
        throw std::runtime_error("openpty failed");
    ends_->path = name;
    ends_->stopFd = eventfd(0, EFD_CLOEXEC);
}

PeerLine::~PeerLine() {
    // hangUp() may have closed the master already and left -1 here.
    if (ends_->master >= 0) close(ends_->master);
    close(ends_->slave);
    close(ends_->stopFd);
}

const std::string& PeerLine::path() const { return ends_->path; }

int PeerLine::linkSideFd() const { return ends_->slave; }

bool PeerLine::receive(Bytes& into) {
    for (;;) {
        pollfd fds[2] = {{ends_->master, POLLIN, 0}, {ends_->stopFd, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) continue;
        // Checked before the data, so stopping wins over bytes still waiting. The eventfd is never
        // read, so it stays readable and later calls return false too.
        if (fds[1].revents & POLLIN) return false;
        std::uint8_t chunk[512];
        const ssize_t n = read(ends_->master, chunk, sizeof chunk);
        if (n > 0) {
            into.insert(into.end(), chunk, chunk + n);
            return true;
        }
        // With no descriptors this poll is a plain 10 ms sleep, which keeps the loop from
        // spinning.
        poll(nullptr, 0, 10);  // the link side is not open yet
    }
}

void PeerLine::send(const std::uint8_t* data, std::size_t length) {
    [[maybe_unused]] const ssize_t n = write(ends_->master, data, length);
}

void PeerLine::sendWithoutWaiting(const std::uint8_t* data, std::size_t length) {
    pollfd fd{ends_->master, POLLOUT, 0};
    // The zero time-out makes poll answer at once; without room the bytes are dropped.
    if (poll(&fd, 1, 0) == 1 && (fd.revents & POLLOUT)) send(data, length);
}

void PeerLine::stop() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = write(ends_->stopFd, &one, sizeof one);
}

void PeerLine::hangUp() {
    close(ends_->master);
    ends_->master = -1;
}

}  // namespace tessaline::test
