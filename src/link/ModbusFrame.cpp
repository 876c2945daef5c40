/*
 * Builds read and write requests as plain bytes, wraps them for the wire and unwraps replies. A
 * request goes from readRequest or writeRequest to frameRequest, and a reply goes through
 * openReply. Both of these pick the framing's function from the table in framingRow, which points
 * back to the envelope functions here.
 */
#include "link/ModbusFrame.h"

#include "link/FramingRows.h"
#include "link/ModbusChecksum.h"

namespace tessaline::modbus {
namespace {

// High byte first, the order Modbus uses for its 16-bit fields: 0x1234 goes out as 12 34.
void appendWord(Bytes& out, unsigned word) {
    out.push_back(static_cast<std::uint8_t>(word >> 8));
    out.push_back(static_cast<std::uint8_t>(word & 0xFF));
}

}  // namespace

Bytes rtuFrame(Bytes frame, std::uint16_t /*transaction*/) {
    const std::uint16_t crc = Crc16(frame.data(), frame.size());
    // The CRC goes low byte first, the reverse of appendWord, so that function cannot be used
    // here.
    frame.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    frame.push_back(static_cast<std::uint8_t>(crc >> 8));
    return frame;
}

Bytes asciiFrame(Bytes binary, std::uint16_t /*transaction*/) {
    static const char digits[] = "0123456789ABCDEF";
    // The LRC covers the binary bytes, not their hex digits, and must be added before the loop so
    // that it is encoded too.
    binary.push_back(Lrc(binary.data(), binary.size()));
    Bytes frame{':'};
    for (std::uint8_t byte : binary) {
        frame.push_back(static_cast<std::uint8_t>(digits[byte >> 4]));
        frame.push_back(static_cast<std::uint8_t>(digits[byte & 0x0F]));
    }
    frame.push_back('\r');
    frame.push_back('\n');
    return frame;
}

// Transaction id, protocol 0, the count of the bytes that follow (unit id, function, data),
// then the binary bytes themselves.
Bytes mbapFrame(Bytes binary, std::uint16_t transaction) {
    Bytes frame;
    frame.reserve(binary.size() + 6);
    appendWord(frame, transaction);
    appendWord(frame, 0);
    // A read request has 6 bytes, so this field says 6 and the whole frame is 12 bytes long.
    appendWord(frame, static_cast<unsigned>(binary.size()));
    frame.insert(frame.end(), binary.begin(), binary.end());
    return frame;
}

namespace {

int hexDigit(std::uint8_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::optional<Bytes> openRtu(const std::uint8_t* raw, std::size_t length) {
    // The shortest frame has address, function, one data byte and two CRC bytes, the size of an
    // exception reply.
    if (length < 5 || Crc16(raw, length) != 0) return std::nullopt;
    return Bytes(raw, raw + length);
}

std::optional<Bytes> openAscii(const std::uint8_t* raw, std::size_t length) {
    // The colon, CR and LF plus digit pairs make an odd length. Eleven characters carry four
    // bytes: address, function, one data byte and LRC.
    if (length < 11 || length % 2 == 0) return std::nullopt;
    if (raw[0] != ':' || raw[length - 2] != '\r' || raw[length - 1] != '\n') return std::nullopt;
    Bytes binary;
    std::uint8_t sum = 0;
    // The bound stops before the CR: with 11 characters, i takes 1, 3, 5 and 7.
    for (std::size_t i = 1; i + 2 < length; i += 2) {
        const int high = hexDigit(raw[i]);
        const int low = hexDigit(raw[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        binary.push_back(static_cast<std::uint8_t>(high * 16 + low));
        sum = static_cast<std::uint8_t>(sum + binary.back());
    }
    if (sum != 0) return std::nullopt;
    return binary;
}

// A frame whose header says protocol 0 and exactly the length that follows; its binary
// bytes start at the unit id. The transaction id is the reader's to check (see ReplyEnd).
std::optional<Bytes> openMbap(const std::uint8_t* raw, std::size_t length) {
    // The length test comes first so that the header bytes read here and below exist. Nine bytes
    // are the header, a function and one more byte.
    if (length < kMbapHeader + 2 || raw[2] != 0 || raw[3] != 0) return std::nullopt;
    // The field counts from the unit id on, so a 9-byte frame must say 3.
    if (static_cast<std::size_t>(raw[4] << 8 | raw[5]) != length - 6) return std::nullopt;
    return Bytes(raw + 6, raw + length);
}

Bytes readRequest(std::uint8_t slave, std::uint16_t startRegister, int byteCount) {
    Bytes out{slave, 0x03};
    appendWord(out, startRegister);
    appendWord(out, static_cast<unsigned>(registerCount(byteCount)));
    return out;
}

Bytes writeRequest(std::uint8_t slave, std::uint16_t startRegister, const std::uint8_t* value,
                   int byteCount, bool qv7) {
    Bytes out{slave, 0x10};
    appendWord(out, startRegister);
    const int registers = registerCount(byteCount);
    appendWord(out, static_cast<unsigned>(registers));
    // Counted from whole registers rather than byteCount, and the data from wireValue has to match
    // it. The limit of 123 registers gives 246, which fits this single byte.
    out.push_back(static_cast<std::uint8_t>(2 * registers));
    const Bytes data = wireValue(value, byteCount, qv7);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// The envelope function works on a copy, so the same binary request can be framed again with
// another transaction id.
Bytes frameRequest(const Bytes& binary, Framing framing, std::uint16_t transaction) {
    return framingRow(framing).frame(binary, transaction);
}

std::optional<Bytes> openReply(const std::uint8_t* raw, std::size_t length, Framing framing) {
    return framingRow(framing).open(raw, length);
}

}  // namespace tessaline::modbus
