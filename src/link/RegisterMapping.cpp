#include "link/RegisterMapping.h"

#include <algorithm>

namespace tessaline::modbus {

int registerCount(int byteCount) { return (byteCount + 1) / 2; }

Bytes wireValue(const std::uint8_t* value, int byteCount, bool qv7) {
    Bytes out;
    out.reserve(static_cast<std::size_t>(2 * registerCount(byteCount)));
    const bool padded = byteCount % 2 != 0;
    if (padded && !qv7) out.push_back(0);
    for (int i = byteCount - 1; i >= 0; --i) out.push_back(value[i]);
    if (padded && qv7) out.push_back(0);
    return out;
}

void storeReadValue(const std::uint8_t* data, std::size_t available, int announced,
                    std::uint8_t* value, int byteCount, bool qv7) {
    const int present = std::min(announced, static_cast<int>(available));
    if (qv7) {
        std::fill(value, value + byteCount, 0);
        const int kept = std::min(present, byteCount);
        for (int k = 0; k < kept; ++k) value[k] = data[present - 1 - k];
        return;
    }
    // The value is right-aligned in the first evenCount data bytes: this drops the leading
    // pad byte of an odd count, and ignores a surplus byte after an even count.
    const int last = announced == byteCount ? byteCount : 2 * registerCount(byteCount);
    for (int i = 0; i < byteCount; ++i) {
        const int at = last - 1 - i;
        value[i] = at >= 0 && at < present ? data[at] : 0;
    }
}

}  // namespace tessaline::modbus
