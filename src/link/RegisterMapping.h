#pragma once
// How a value of 1 to 255 bytes travels in 16-bit registers. In memory the value is least
// significant byte first; on the wire it is big-endian over whole registers. An odd byte
// count needs one zero pad byte: before the value normally (the high byte of the first
// register), after it on legacy QV7 devices (the low byte of the last register).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessaline::modbus {

using Bytes = std::vector<std::uint8_t>;

// Registers needed for `byteCount` bytes: the byte count rounded up to whole registers.
int registerCount(int byteCount);

// The 2 * registerCount(byteCount) data bytes that carry `value` on the wire.
Bytes wireValue(const std::uint8_t* value, int byteCount, bool qv7);

// Stores the data bytes of a read reply into `value` (byteCount bytes, least significant
// first). `data` holds `available` bytes; the reply announced `announced` of them. In normal
// mode the announced count has been checked to be byteCount or byteCount + 1. In QV7 mode it
// is unchecked: the value is cleared, then filled from the least significant end with at
// most byteCount bytes, so a reply longer than the value keeps its least significant bytes.
void storeReadValue(const std::uint8_t* data, std::size_t available, int announced,
                    std::uint8_t* value, int byteCount, bool qv7);

}  // namespace tessaline::modbus
