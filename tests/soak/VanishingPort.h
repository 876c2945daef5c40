#pragma once
// A port between the link and another port that can vanish like an unplugged adapter:
// while it is gone, writes and reads fail with a system error; once it is back, bytes pass
// again. Opened by the path "vanishing:" + the inner port's path.

#include <atomic>
#include <memory>

namespace tessaline::test {

constexpr const char* kVanishingScheme = "vanishing:";

// Shared by every port the scheme opens.
struct PortPresence {
    std::atomic<bool> gone{false};
};

void registerVanishingScheme(std::shared_ptr<PortPresence> presence);
void unregisterVanishingScheme();

}  // namespace tessaline::test
