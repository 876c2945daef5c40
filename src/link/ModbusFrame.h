#pragma once
// Building requests and opening replies. One place builds the binary part of a request;
// three envelopes wrap it for the wire: RTU (CRC-16 after it), ASCII (':' + hex digits of
// the bytes and their LRC + CR LF) and Modbus TCP (an MBAP header before it).

#include <cstddef>
#include <cstdint>
#include <optional>

#include "link/Framing.h"
#include "link/RegisterMapping.h"

namespace tessaline::modbus {

// The largest value a write can carry: 123 registers, so that the request's own byte
// count field and the ASCII frame stay within their limits.
constexpr int kMaxWriteBytes = 246;
// The MBAP header of Modbus TCP: transaction id, protocol id, length and unit id.
constexpr std::size_t kMbapHeader = 7;

// Function 3: address, 0x03, start register, register count.
Bytes readRequest(std::uint8_t slave, std::uint16_t startRegister, int byteCount);
// Function 16: address, 0x10, start register, register count, data byte count, data.
Bytes writeRequest(std::uint8_t slave, std::uint16_t startRegister, const std::uint8_t* value,
                   int byteCount, bool qv7);

// The request as sent, in the framing's envelope; `transaction` is the id a Modbus TCP
// header carries.
Bytes frameRequest(const Bytes& binary, Framing framing, std::uint16_t transaction = 0);

// Checks a received frame's envelope and checksum and returns its binary bytes (checksum
// included, as the last one or two bytes), or nullopt when the frame is corrupt.
std::optional<Bytes> openReply(const std::uint8_t* raw, std::size_t length, Framing framing);

}  // namespace tessaline::modbus
