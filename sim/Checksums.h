#pragma once
// The two checksums of Modbus serial frames, written for the device side on its own.

#include <cstddef>
#include <cstdint>

namespace tessaline::sim {

// CRC-16 of RTU frames: polynomial 0xA001 (reflected 0x8005), start 0xFFFF; sent low byte
// first. The CRC over a whole good frame, its own two bytes included, is 0.
std::uint16_t crc16(const std::uint8_t* data, std::size_t length);

// LRC of ASCII frames: the two's complement of the 8-bit sum of the bytes.
std::uint8_t lrc(const std::uint8_t* data, std::size_t length);

}  // namespace tessaline::sim
