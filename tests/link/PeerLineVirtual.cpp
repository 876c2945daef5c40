/*
 * Implements the peer's end over a virtual line inside the process, published under a name of its
 * own so that the link can open it by path. Receiving, sending and stopping pass straight to that
 * line.
 */
#include <atomic>
#include <chrono>

#include "PeerLine.h"
#include "sim/VirtualSerialPort.h"

namespace tessaline::test {

struct PeerLine::Ends {
    std::shared_ptr<sim::VirtualLine> line;
    std::string name;
    std::string path;
};

PeerLine::PeerLine() : ends_(std::make_unique<Ends>()) {
    // Shared by all peers in the process, so names don't clash: the first is "peer0", the next
    // "peer1".
    static std::atomic<int> count{0};
    ends_->line = std::make_shared<sim::VirtualLine>(LineSettings{});
    ends_->line->carryAnySettings();
    ends_->name = "peer" + std::to_string(count++);
    ends_->path = sim::kVirtualPortScheme + ends_->name;
    // Published last, once the line is fully set up for whoever opens it.
    sim::publishVirtualLine(ends_->name, ends_->line);
}

PeerLine::~PeerLine() { sim::withdrawVirtualLine(ends_->name); }

const std::string& PeerLine::path() const { return ends_->path; }

int PeerLine::linkSideFd() const { return -1; }

bool PeerLine::receive(Bytes& into) {
    const std::size_t before = into.size();
    // A wait may end at its one-second deadline with nothing added, so only growth of `into`
    // counts as received.
    while (into.size() == before) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        if (!ends_->line->receive(into, deadline)) return false;
    }
    return true;
}

void PeerLine::send(const std::uint8_t* data, std::size_t length) {
    ends_->line->send(data, length);
}

void PeerLine::sendWithoutWaiting(const std::uint8_t* data, std::size_t length) {
    send(data, length);
}

void PeerLine::stop() { ends_->line->interrupt(); }

void PeerLine::hangUp() { sim::withdrawVirtualLine(ends_->name); }

}  // namespace tessaline::test
