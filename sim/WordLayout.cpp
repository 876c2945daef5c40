/*
 * Converts between an integer and its bytes on registers, both ways with the same offset for the
 * value, so a pair of calls with equal width and padding gives the value back. The pad byte is
 * written as zero and skipped when reading; padIsZero() checks it separately.
 */
#include "sim/WordLayout.h"

namespace tessaline::sim {

namespace {

// Only an odd width padded in front moves the value, by one byte.
int valueOffset(int bytes, OddPadding padding) {
    return (bytes % 2 == 1 && padding == OddPadding::Front) ? 1 : 0;
}

}  // namespace

Bytes valueToRegisterBytes(std::uint64_t value, int bytes, OddPadding padding) {
    Bytes out(static_cast<std::size_t>(2 * registersFor(bytes)), 0);
    const int offset = valueOffset(bytes, padding);
    for (int i = 0; i < bytes; ++i) {
        // For 3 bytes the shifts are 16, 8 and 0: 0x123456 becomes 00 12 34 56 padded in front, 12
        // 34 56 00 padded after. Bits above the given width are cut off.
        const int shift = 8 * (bytes - 1 - i);
        out[static_cast<std::size_t>(offset + i)] = static_cast<std::uint8_t>(value >> shift);
    }
    return out;
}

std::uint64_t registerBytesToValue(const std::uint8_t* registerBytes, int bytes,
                                   OddPadding padding) {
    const int offset = valueOffset(bytes, padding);
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) value = value << 8 | registerBytes[offset + i];
    return value;
}

bool padIsZero(const std::uint8_t* registerBytes, int bytes, OddPadding padding) {
    if (bytes % 2 == 0) return true;
    // The pad is the first byte, or the one right after the value: index 3 for 3 bytes.
    return registerBytes[padding == OddPadding::Front ? 0 : bytes] == 0;
}

}  // namespace tessaline::sim
