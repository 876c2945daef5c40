#pragma once
// A gateway at the far end of a TCP connection that answers the first request it gets and
// then, on the next, starts sending bytes without pause until it is stopped: a device
// server whose serial side has gone wild in the middle of an operation.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace tessaline::sim {
class TcpLine;
}

namespace tessaline::test {

class FloodingGateway {
public:
    // `firstReply` answers the first request; `flood` is sent over and over after the
    // second.
    FloodingGateway(std::vector<std::uint8_t> firstReply, std::vector<std::uint8_t> flood);
    ~FloodingGateway();
    FloodingGateway(const FloodingGateway&) = delete;
    FloodingGateway& operator=(const FloodingGateway&) = delete;

    // "tcp:127.0.0.1:PORT".
    std::string path() const;

private:
    void run();

    std::vector<std::uint8_t> firstReply_;
    std::vector<std::uint8_t> flood_;
    std::unique_ptr<sim::TcpLine> line_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace tessaline::test
