/*
 * Computes both checksums byte by byte; crc16 reads a table that makeCrcTable fills at compile
 * time, so nothing has to be set up before the first call.
 */
#include "sim/Checksums.h"

#include <array>

namespace tessaline::sim {

namespace {

// Table-driven: the CRC of every byte value, so each frame byte costs one lookup.
constexpr std::array<std::uint16_t, 256> makeCrcTable() {
    std::array<std::uint16_t, 256> table{};
    for (unsigned value = 0; value < 256; ++value) {
        std::uint16_t crc = static_cast<std::uint16_t>(value);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001)
                            : static_cast<std::uint16_t>(crc >> 1);
        }
        table[value] = crc;
    }
    return table;
}

constexpr auto kCrcTable = makeCrcTable();

}  // namespace

std::uint16_t crc16(const std::uint8_t* data, std::size_t length) {
    std::uint16_t crc = 0xFFFF;
    for (std::size_t i = 0; i < length; ++i) {
        // Only the low byte of the XOR picks the entry. With a length of 0 the result stays
        // 0xFFFF.
        crc = static_cast<std::uint16_t>((crc >> 8) ^ kCrcTable[(crc ^ data[i]) & 0xFF]);
    }
    return crc;
}

std::uint8_t lrc(const std::uint8_t* data, std::size_t length) {
    std::uint8_t sum = 0;
    for (std::size_t i = 0; i < length; ++i) {
        sum = static_cast<std::uint8_t>(sum + data[i]);
    }
    // Bytes 0x01 and 0x03 sum to 0x04 and give 0xFC, which brings the 8-bit total back to 0.
    return static_cast<std::uint8_t>(-sum);
}

}  // namespace tessaline::sim
