#include "ScriptedPeer.h"

#include <poll.h>
#include <pty.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace tessaline::test {

ScriptedPeer::ScriptedPeer() {
    char name[256] = {};
    if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0)
        throw std::runtime_error("openpty failed");
    path_ = name;
    stopFd_ = eventfd(0, EFD_CLOEXEC);
    thread_ = std::thread([this] { run(); });
}

ScriptedPeer::~ScriptedPeer() {
    stop();
    if (master_ >= 0) close(master_);
    close(slave_);
    close(stopFd_);
}

void ScriptedPeer::stop() {
    if (!thread_.joinable()) return;
    const std::uint64_t one = 1;
    [[maybe_unused]] ssize_t n = write(stopFd_, &one, sizeof one);
    thread_.join();
}

void ScriptedPeer::hangUp() {
    stop();
    close(master_);
    master_ = -1;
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
        }
        received_.notify_all();
    }
    if (!reply) return true;
    const Bytes& bytes = reply->bytes;
    const std::size_t first = reply->splitAt > 0 ? reply->splitAt : bytes.size();
    [[maybe_unused]] ssize_t n = write(master_, bytes.data(), first);
    if (first < bytes.size()) {
        std::this_thread::sleep_for(reply->pause);
        n = write(master_, bytes.data() + first, bytes.size() - first);
    }
    return true;
}

void ScriptedPeer::run() {
    Bytes pending;
    for (;;) {
        pollfd fds[2] = {{master_, POLLIN, 0}, {stopFd_, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) continue;
        if (fds[1].revents & POLLIN) return;
        std::uint8_t chunk[512];
        const ssize_t n = read(master_, chunk, sizeof chunk);
        if (n <= 0) {
            poll(nullptr, 0, 10);  // the link side is not open yet
            continue;
        }
        pending.insert(pending.end(), chunk, chunk + n);
        while (takeFrame(pending)) {
        }
    }
}

}  // namespace tessaline::test
