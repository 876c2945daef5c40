#pragma once
// The scripted peer's end of a line: the far end of a pseudo-terminal on Linux, the device
// end of an in-process virtual line ("sim:NAME") where there are no pseudo-terminals.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tessaline::test {

using Bytes = std::vector<std::uint8_t>;

class PeerLine {
public:
    PeerLine();
    ~PeerLine();
    PeerLine(const PeerLine&) = delete;
    PeerLine& operator=(const PeerLine&) = delete;

    // The path the link opens.
    const std::string& path() const;
    // A descriptor of the link's side (a pseudo-terminal's), or -1.
    int linkSideFd() const;
    // Waits until bytes arrive and appends them; false once stop() was called.
    bool receive(Bytes& into);
    void send(const std::uint8_t* data, std::size_t length);
    // Sends what the line takes now, without waiting for room.
    void sendWithoutWaiting(const std::uint8_t* data, std::size_t length);
    void stop();
    // The far end goes away (after stop()).
    void hangUp();

private:
    struct Ends;
    std::unique_ptr<Ends> ends_;
};

}  // namespace tessaline::test
