#pragma once
// A device stand-in at the far end of a line (a pseudo-terminal, or an in-process virtual
// line where there are none): it collects each request frame and answers it with the next
// scripted reply (or stays silent).

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "PeerLine.h"

namespace tessaline::test {

class ScriptedPeer {
public:
    ScriptedPeer();
    ~ScriptedPeer();

    // The device path the link opens.
    const std::string& path() const { return line_.path(); }
    // A descriptor of the link's side, for checking the line settings it applied (-1 on a
    // virtual line).
    int linkSideFd() const { return line_.linkSideFd(); }

    void answer(const Bytes& reply, int times = 1);
    void answer(const std::string& reply, int times = 1);
    // Answers with the reply's first `splitAt` bytes, then the rest after `pause`, as a
    // USB adapter hands a reply over when its latency timer runs out mid-reply.
    void answerInTwoParts(const Bytes& reply, std::size_t splitAt, std::chrono::milliseconds pause);
    void stayQuiet(int times = 1);
    // Once the scripted replies are used up, the next request starts a flood: bytes without
    // pause until the peer stops, as a gateway gone wild.
    void floodWhenScriptEnds();
    // The requests received so far, after waiting (up to a few seconds) for `count`.
    std::vector<Bytes> requests(std::size_t count = 0);
    // The device goes away (an unplugged adapter): the far end closes.
    void hangUp();

private:
    void run();
    void stop();
    bool takeFrame(Bytes& pending);
    void startFlood();

    struct Reply {
        Bytes bytes;
        std::size_t splitAt = 0;  // 0: all at once
        std::chrono::milliseconds pause{0};
    };

    PeerLine line_;
    std::mutex mutex_;
    std::condition_variable received_;
    std::deque<std::optional<Reply>> script_;
    std::vector<Bytes> requests_;
    bool floodWanted_ = false;
    std::atomic<bool> flooding_{false};
    std::thread flood_;
    std::thread thread_;
};

}  // namespace tessaline::test
