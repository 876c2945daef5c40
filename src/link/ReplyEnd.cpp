#include "link/ReplyEnd.h"

#include "link/FramingRows.h"
#include "link/ModbusChecksum.h"
#include "link/ModbusFrame.h"

namespace tessaline::modbus {
namespace {

constexpr std::size_t kRtuException = 5;  // address, function | 0x80, code, CRC
constexpr std::uint8_t kExceptionFlag = 0x80;
constexpr std::uint8_t kReadFunction = 0x03;

bool goodRtu(const std::uint8_t* bytes, std::size_t length, std::size_t count) {
    return length >= kRtuException && length <= count && Crc16(bytes, length) == 0;
}

}  // namespace

ReadProgress rtuProgress(const ReplyExpectation& expected, const std::uint8_t* bytes,
                         std::size_t count) {
    const std::size_t full = expectedReplyLength(expected);
    ReadProgress progress;
    progress.silenceEnds = count >= full;
    if (count >= 2 && (bytes[1] & kExceptionFlag) && goodRtu(bytes, kRtuException, count)) {
        progress.whole = kRtuException;
    } else if (!expected.write && count >= 3 && bytes[1] == kReadFunction &&
               goodRtu(bytes, bytes[2] + std::size_t{5}, count)) {
        progress.whole = bytes[2] + std::size_t{5};
    } else if (goodRtu(bytes, full, count)) {
        progress.whole = full;
    }
    return progress;
}

// An ASCII frame ends with CR LF; it is whole when it opens with a good LRC.
ReadProgress asciiProgress(const ReplyExpectation& expected, const std::uint8_t* bytes,
                           std::size_t count) {
    ReadProgress progress;
    progress.silenceEnds = count >= expectedReplyLength(expected);
    for (std::size_t i = 1; i < count; ++i) {
        if (bytes[i] != '\n' || bytes[i - 1] != '\r') continue;
        progress.silenceEnds = true;
        if (openAscii(bytes, i + 1)) progress.whole = i + 1;
        break;
    }
    return progress;
}

// The header's length field counts the bytes after it. A header that cannot start a reply
// (another protocol, a length no reply has) ends the read at once; the checks reject it.
ReadProgress mbapProgress(const ReplyExpectation& expected, const std::uint8_t* bytes,
                          std::size_t count) {
    ReadProgress progress;
    if (count < 6) return progress;
    const std::size_t following = static_cast<std::size_t>(bytes[4] << 8 | bytes[5]);
    if (bytes[2] != 0 || bytes[3] != 0 || following < 3 || following > 254) {
        progress.whole = count;
        return progress;
    }
    const std::size_t length = 6 + following;
    if (count < length) return progress;
    const bool ours =
        (bytes[0] << 8 | bytes[1]) == expected.transaction && bytes[6] == expected.unit;
    (ours ? progress.whole : progress.discard) = length;
    return progress;
}

std::size_t expectedReplyLength(const ReplyExpectation& expected) {
    // Address, function, then the write's echo (register, count) or the read's byte count
    // and data, then the checksum.
    const std::size_t binary =
        expected.write ? 6 : 3 + 2 * static_cast<std::size_t>(expected.registers);
    return framingRow(expected.framing).wireLength(binary);
}

ReadProgress replyProgress(const ReplyExpectation& expected, const std::uint8_t* bytes,
                           std::size_t count) {
    return framingRow(expected.framing).progress(expected, bytes, count);
}

}  // namespace tessaline::modbus
