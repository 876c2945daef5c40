/*
 * Replays the script into the caller's buffer under a lock, letting the judge rule after each
 * copy, and can put one opener behind all paths.
 */
#include "ScriptedPort.h"

#include <algorithm>
#include <string>

namespace tessaline::fuzz {

long ScriptedPort::read(std::uint8_t* buffer, std::size_t maximum, const ReadJudge& judge) {
    std::lock_guard lock(mutex_);
    std::size_t got = 0;
    bool silenceEnds = !judge;
    while (!chunks_.empty() && got < maximum) {
        std::vector<std::uint8_t>& chunk = chunks_.front();
        if (chunk.empty()) {
            chunks_.pop_front();
            // The silence is already popped, so the next read starts with what follows it; before
            // any data it ends the read with 0.
            if (got == 0 || silenceEnds) break;
            continue;
        }
        const std::size_t count = std::min(maximum - got, chunk.size());
        std::copy_n(chunk.begin(), count, buffer + got);
        chunk.erase(chunk.begin(), chunk.begin() + static_cast<long>(count));
        // A chunk used up by copying goes now, or the next pass would take its empty remainder for
        // a silence.
        if (chunk.empty()) chunks_.pop_front();
        got += count;
        if (!judge) continue;
        const ReadProgress progress = judge(buffer, got);
        if (progress.whole > 0) return static_cast<long>(std::min(progress.whole, got));
        silenceEnds = progress.silenceEnds;
    }
    return static_cast<long>(got);
}

// A scheme prefix for every possible first byte; an empty path names no port and never
// reaches an opener.
void routeEveryPathTo(const PortOpener& opener) {
    for (int c = 0; c < 256; ++c) registerPortScheme(std::string(1, static_cast<char>(c)), opener);
}

}  // namespace tessaline::fuzz
