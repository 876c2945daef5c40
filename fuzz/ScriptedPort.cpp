#include "ScriptedPort.h"

#include <algorithm>
#include <string>

namespace tessaline::fuzz {

long ScriptedPort::read(std::uint8_t* buffer, std::size_t maximum) {
    std::lock_guard lock(mutex_);
    if (chunks_.empty()) return 0;
    std::vector<std::uint8_t>& chunk = chunks_.front();
    const std::size_t count = std::min(maximum, chunk.size());
    std::copy_n(chunk.begin(), count, buffer);
    chunk.erase(chunk.begin(), chunk.begin() + static_cast<long>(count));
    if (chunk.empty()) chunks_.pop_front();
    return static_cast<long>(count);
}

// A scheme prefix for every possible first byte; an empty path names no port and never
// reaches an opener.
void routeEveryPathTo(const PortOpener& opener) {
    for (int c = 0; c < 256; ++c) registerPortScheme(std::string(1, static_cast<char>(c)), opener);
}

}  // namespace tessaline::fuzz
