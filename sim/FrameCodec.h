#pragma once
// The envelopes of Modbus serial frames. Both carry the same application data unit
// (address, function code, data); RTU appends a CRC-16, ASCII appends an LRC and sends
// everything as hexadecimal text between ':' and CR LF.

#include <cstdint>
#include <optional>
#include <vector>

namespace tessaline::sim {

using Bytes = std::vector<std::uint8_t>;

enum class Framing { Rtu, Ascii };

// The frame for `adu`; with `breakChecksum` the checksum is deliberately wrong.
Bytes encodeFrame(Framing framing, const Bytes& adu, bool breakChecksum = false);

// The data unit of a received frame, or nullopt when its envelope or checksum is bad.
std::optional<Bytes> decodeFrame(Framing framing, const Bytes& frame);

}  // namespace tessaline::sim
