#include "ScriptedPeer.h"

#include <chrono>

namespace tessaline::test {

ScriptedPeer::ScriptedPeer() {
    thread_ = std::thread([this] { run(); });
}

ScriptedPeer::~ScriptedPeer() { stop(); }

// The receiving thread first: it is the one that starts a flood, so once it has ended the
// flood thread is left alone to be stopped.
void ScriptedPeer::stop() {
    if (thread_.joinable()) {
        line_.stop();
        thread_.join();
    }
    flooding_ = false;
    if (flood_.joinable()) flood_.join();
}

void ScriptedPeer::floodWhenScriptEnds() {
    std::lock_guard lock(mutex_);
    floodWanted_ = true;
}

void ScriptedPeer::hangUp() {
    stop();
    line_.hangUp();
}

void ScriptedPeer::answer(const Bytes& reply, int times) {
    std::lock_guard lock(mutex_);
    for (int i = 0; i < times; ++i) script_.push_back(Reply{reply});
}

void ScriptedPeer::answerInTwoParts(const Bytes& reply, std::size_t splitAt,
                                    std::chrono::milliseconds pause) {
    std::lock_guard lock(mutex_);
    script_.push_back(Reply{reply, splitAt, pause});
}

void ScriptedPeer::answer(const std::string& reply, int times) {
    answer(Bytes(reply.begin(), reply.end()), times);
}

void ScriptedPeer::stayQuiet(int times) {
    std::lock_guard lock(mutex_);
    for (int i = 0; i < times; ++i) script_.push_back(std::nullopt);
}

std::vector<Bytes> ScriptedPeer::requests(std::size_t count) {
    std::unique_lock lock(mutex_);
    received_.wait_for(lock, std::chrono::seconds(5), [&] { return requests_.size() >= count; });
    return requests_;
}

// Cuts one whole request off the front of `pending`: ASCII up to its LF; RTU by its
// function code's length (8 bytes for function 3, 9 + data bytes for function 16).
bool ScriptedPeer::takeFrame(Bytes& pending) {
    std::size_t length = 0;
    if (!pending.empty() && pending[0] == ':') {
        for (std::size_t i = 0; i < pending.size() && length == 0; ++i)
            if (pending[i] == '\n') length = i + 1;
    } else if (pending.size() >= 2 && pending[1] == 0x03) {
        length = 8;
    } else if (pending.size() >= 7 && pending[1] == 0x10) {
        length = 9 + pending[6];
    }
    if (length == 0 || pending.size() < length) return false;
    Bytes frame(pending.begin(), pending.begin() + static_cast<long>(length));
    pending.erase(pending.begin(), pending.begin() + static_cast<long>(length));
    std::optional<Reply> reply;
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(frame);
        if (!script_.empty()) {
            reply = script_.front();
            script_.pop_front();
        } else if (floodWanted_ && !flooding_) {
            startFlood();
        }
        received_.notify_all();
    }
    if (!reply) return true;
    const Bytes& bytes = reply->bytes;
    const std::size_t first = reply->splitAt > 0 ? reply->splitAt : bytes.size();
    line_.send(bytes.data(), first);
    if (first < bytes.size()) {
        std::this_thread::sleep_for(reply->pause);
        line_.send(bytes.data() + first, bytes.size() - first);
    }
    return true;
}

// Bytes that make no frame, in short bursts far faster than any line carries them, so
// that the line never falls silent.
void ScriptedPeer::startFlood() {
    flooding_ = true;
    flood_ = std::thread([this] {
        const Bytes burst(16, 0xA5);
        while (flooding_) {
            line_.sendWithoutWaiting(burst.data(), burst.size());
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    });
}

void ScriptedPeer::run() {
    Bytes pending;
    while (line_.receive(pending)) {
        while (takeFrame(pending)) {
        }
    }
}

}  // namespace tessaline::test
