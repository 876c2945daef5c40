/*
 * Computes both checksums directly from the bytes, with no lookup table or kept state.
 */
#include "link/ModbusChecksum.h"

namespace tessaline::modbus {

std::uint16_t Crc16(const std::uint8_t* bytes, std::size_t length) {
    std::uint16_t crc = 0xFFFF;
    for (std::size_t i = 0; i < length; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) {
            // The low bit is saved first because the shift drops it.
            const bool carry = (crc & 1) != 0;
            crc >>= 1;
            if (carry) crc ^= 0xA001;
        }
    }
    return crc;
}

std::uint8_t Lrc(const std::uint8_t* bytes, std::size_t length) {
    std::uint8_t sum = 0;
    for (std::size_t i = 0; i < length; ++i) sum = static_cast<std::uint8_t>(sum + bytes[i]);
    // Bytes 01 and 03 sum to 04, so the LRC is FC.
    return static_cast<std::uint8_t>(-sum);
}

}  // namespace tessaline::modbus
