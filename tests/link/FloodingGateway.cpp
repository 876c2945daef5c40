/*
 * Plays a TCP gateway on loopback that behaves for one request and then floods. The constructor
 * opens the listener and starts a thread in run(), which answers the first request and, from the
 * second on, repeats the flood bytes until the destructor stops it.
 */
#include "FloodingGateway.h"

#include <chrono>
#include <stdexcept>

#include "sim/TcpLine.h"

namespace tessaline::test {

FloodingGateway::FloodingGateway(std::vector<std::uint8_t> firstReply,
                                 std::vector<std::uint8_t> flood)
    : firstReply_(std::move(firstReply)), flood_(std::move(flood)) {
    std::string error;
    // Port 0 lets the system pick a free port, which path() reads back from the line.
    line_ = sim::TcpLine::listen("127.0.0.1", 0, error);
    if (!line_) throw std::runtime_error(error);
    // Started last, because run() uses line_ at once.
    thread_ = std::thread([this] { run(); });
}

FloodingGateway::~FloodingGateway() {
    // The flag goes up before the interrupt, so a loop that wakes finds it set.
    stopping_ = true;
    line_->interrupt();
    thread_.join();
}

std::string FloodingGateway::path() const {
    return "tcp:127.0.0.1:" + std::to_string(line_->port());
}

void FloodingGateway::run() {
    std::vector<std::uint8_t> received;
    int requests = 0;
    while (!stopping_) {
        const std::size_t before = received.size();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
        if (!line_->receive(received, deadline)) return;
        // Nothing came within the 50 ms, so go round and look at stopping_ again.
        if (received.size() == before) continue;
        received.clear();  // each request comes in one piece over loopback
        if (++requests == 1) {
            line_->send(firstReply_.data(), firstReply_.size());
            continue;
        }
        // Sends block while the link reads nothing; the link closing the connection ends
        // them.
        while (!stopping_) line_->send(flood_.data(), flood_.size());
    }
}

}  // namespace tessaline::test
