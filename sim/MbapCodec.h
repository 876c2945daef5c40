#pragma once
// The envelope of Modbus TCP: a seven-byte MBAP header (transaction id, protocol id 0, the
// count of the bytes that follow it, unit id) before the function and its data, and no
// checksum, since TCP already guards the bytes. The reply repeats the request's
// transaction id.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "sim/FrameCodec.h"

namespace tessaline::sim {

struct MbapFrame {
    std::uint16_t transaction = 0;
    Bytes adu;  // unit id, function, data: what a serial frame carries without its checksum
};

// How many of `bytes` make the first frame: nullopt while its header is incomplete. A header
// no request can have (another protocol, an impossible length) makes a frame of everything
// received, which then fails to decode.
std::optional<std::size_t> mbapFrameLength(const Bytes& bytes);

std::optional<MbapFrame> decodeMbap(const Bytes& frame);
Bytes encodeMbap(std::uint16_t transaction, const Bytes& adu);

}  // namespace tessaline::sim
