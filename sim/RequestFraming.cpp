/*
 * Tells from the bytes received so far how long an RTU request is and whether it has arrived
 * whole. The function code in the second byte selects a fixed length or one that depends on the
 * byte count.
 */
#include "sim/RequestFraming.h"

namespace tessaline::sim {

namespace {

constexpr std::size_t kFixedRequest = 8;  // address, function, two words, CRC
constexpr std::size_t kWriteHeader = 7;   // address, 0x10, start, count, byte count

}  // namespace

std::optional<std::size_t> rtuRequestLength(const Bytes& bytes) {
    if (bytes.size() < 2) return std::nullopt;
    switch (bytes[1]) {
        case 0x03:
        case 0x04:
        case 0x06:
            return kFixedRequest;
        case 0x10:
            if (bytes.size() < kWriteHeader) return std::nullopt;
            // Data and a two-byte CRC follow the header: a byte count of 4 gives 7 + 4 + 2 = 13.
            return kWriteHeader + bytes[6] + 2;
        default:
            return std::nullopt;
    }
}

bool holdsWholeRtuRequest(const Bytes& bytes) {
    const std::optional<std::size_t> length = rtuRequestLength(bytes);
    if (!length || bytes.size() < *length) return false;
    const Bytes frame(bytes.begin(), bytes.begin() + static_cast<long>(*length));
    return decodeFrame(Framing::Rtu, frame).has_value();
}

}  // namespace tessaline::sim
