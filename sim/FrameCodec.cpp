/*
 * Wraps a data unit in an RTU or ASCII envelope and unwraps it again, choosing the pair of helpers
 * by framing. Both decoders run the checksum over the data and the received check bytes together
 * and expect zero, so they need not compute and compare a separate value. A frame that fails any
 * test gives nullopt rather than partial data.
 */
#include "sim/FrameCodec.h"

#include "sim/Checksums.h"

namespace tessaline::sim {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

Bytes encodeRtu(const Bytes& adu, bool breakChecksum) {
    Bytes frame = adu;
    std::uint16_t crc = crc16(adu.data(), adu.size());
    // XOR with a non-zero constant changes any CRC, so the broken checksum can never come out
    // right by accident.
    if (breakChecksum) crc ^= 0x5A5A;
    // The low byte goes first. That order makes the CRC over the whole frame come to zero, which
    // decodeRtu relies on.
    frame.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    frame.push_back(static_cast<std::uint8_t>(crc >> 8));
    return frame;
}

Bytes encodeAscii(const Bytes& adu, bool breakChecksum) {
    Bytes binary = adu;
    // The LRC covers the binary bytes, not their hex text, so it is taken before the conversion
    // below.
    std::uint8_t check = lrc(adu.data(), adu.size());
    if (breakChecksum) check ^= 0x5A;
    binary.push_back(check);
    Bytes frame{':'};
    for (std::uint8_t byte : binary) {
        frame.push_back(static_cast<std::uint8_t>(kHexDigits[byte >> 4]));
        frame.push_back(static_cast<std::uint8_t>(kHexDigits[byte & 0x0F]));
    }
    frame.push_back('\r');
    frame.push_back('\n');
    return frame;
}

std::optional<Bytes> decodeRtu(const Bytes& frame) {
    // address, function and the two CRC bytes at the least
    if (frame.size() < 4 || crc16(frame.data(), frame.size()) != 0) return std::nullopt;
    return Bytes(frame.begin(), frame.end() - 2);
}

int hexValue(std::uint8_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<Bytes> decodeAscii(const Bytes& frame) {
    // ':' + at least address, function and LRC as hex pairs + CR LF
    const std::size_t n = frame.size();
    // The shortest frame is 1 + 3 * 2 + 2 = 9 characters. Without the colon, CR and LF, an even
    // number must remain to form hex pairs.
    if (n < 9 || frame.front() != ':' || frame[n - 2] != '\r' || frame[n - 1] != '\n' ||
        (n - 3) % 2 != 0) {
        return std::nullopt;
    }
    Bytes binary;
    std::uint8_t sum = 0;
    // The bound stops before CR LF: with n = 9, i takes 1, 3 and 5.
    for (std::size_t i = 1; i + 2 < n; i += 2) {
        const int high = hexValue(frame[i]);
        const int low = hexValue(frame[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        binary.push_back(static_cast<std::uint8_t>(high * 16 + low));
        sum = static_cast<std::uint8_t>(sum + binary.back());
    }
    // The LRC is the two's complement of the sum. Bytes 01 03 carry FC, and 1 + 3 + 252 = 256
    // wraps to 0.
    if (sum != 0) return std::nullopt;
    // The last byte is the LRC, which is not part of the data unit.
    binary.pop_back();
    return binary;
}

}  // namespace

Bytes encodeFrame(Framing framing, const Bytes& adu, bool breakChecksum) {
    return framing == Framing::Rtu ? encodeRtu(adu, breakChecksum)
                                   : encodeAscii(adu, breakChecksum);
}

std::optional<Bytes> decodeFrame(Framing framing, const Bytes& frame) {
    return framing == Framing::Rtu ? decodeRtu(frame) : decodeAscii(frame);
}

}  // namespace tessaline::sim
