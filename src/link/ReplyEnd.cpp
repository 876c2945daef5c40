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
