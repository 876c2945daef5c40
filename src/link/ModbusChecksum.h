#pragma once
// The two checksums of the Modbus serial line: CRC-16 for RTU frames, LRC for ASCII frames.

#include <cstddef>
#include <cstdint>

namespace tessaline::modbus {

// CRC-16/MODBUS (start 0xFFFF, reflected polynomial 0xA001, no final XOR). A frame is sent
// with its CRC low byte first; a received frame is good when the CRC over all of it,
// its two CRC bytes included, is 0.
std::uint16_t Crc16(const std::uint8_t* bytes, std::size_t length);

// Two's complement of the 8-bit sum. A received frame is good when the 8-bit sum of all
// its bytes, its LRC included, is 0.
std::uint8_t Lrc(const std::uint8_t* bytes, std::size_t length);

}  // namespace tessaline::modbus
