#pragma once
// How a value of 1 to 8 bytes lies on 16-bit registers: most significant byte first, an
// odd byte count padded to whole registers with one zero byte. The device pads in front of
// the value; a legacy QV7 device pads after it.

#include <cstdint>

#include "sim/FrameCodec.h"

namespace tessaline::sim {

enum class OddPadding { Front, Back };

constexpr int registersFor(int bytes) { return (bytes + 1) / 2; }

// The register bytes (2 × registersFor(bytes)) that carry `value`.
Bytes valueToRegisterBytes(std::uint64_t value, int bytes, OddPadding padding);

// The value carried by `registerBytes` (at least 2 × registersFor(bytes) of them).
std::uint64_t registerBytesToValue(const std::uint8_t* registerBytes, int bytes,
                                   OddPadding padding);

// False when an odd-width value arrives with a non-zero pad byte, which the device refuses.
bool padIsZero(const std::uint8_t* registerBytes, int bytes, OddPadding padding);

}  // namespace tessaline::sim
