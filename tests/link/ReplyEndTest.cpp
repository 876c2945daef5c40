// Where a reply ends by its length, from bytes in memory.

#include <gtest/gtest.h>

#include <string>

#include "link/ModbusFrame.h"
#include "link/ReplyEnd.h"

namespace tessaline::modbus {
namespace {

// The envelope is the same in both directions, so frameRequest can build replies as well.
Bytes rtu(const Bytes& binary) { return frameRequest(binary, Framing::Rtu); }
Bytes ascii(const Bytes& binary) { return frameRequest(binary, Framing::Ascii); }
Bytes plus(Bytes bytes, const Bytes& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
    return bytes;
}
// n must not exceed the size of bytes, as the range is not checked.
Bytes first(const Bytes& bytes, std::size_t n) {
    return Bytes(bytes.begin(), bytes.begin() + static_cast<long>(n));
}
Bytes changed(Bytes bytes, std::size_t at, std::uint8_t to) {
    bytes[at] = to;
    return bytes;
}

TEST(ReplyEnd, ExpectedLengthsFollowTheRequest) {
    // An RTU read of 2 registers is slave, function, count, 4 data bytes and CRC: 3 + 4 + 2 = 9. A
    // write reply has a fixed 6 bytes plus CRC, 8 for any register count. ASCII doubles the bytes
    // and adds colon, CR and LF: 2 * 8 + 3 = 19.
    EXPECT_EQ(expectedReplyLength({Framing::Rtu, false, 2}), 9u);
    EXPECT_EQ(expectedReplyLength({Framing::Rtu, true, 3}), 8u);
    EXPECT_EQ(expectedReplyLength({Framing::Ascii, false, 2}), 19u);
    EXPECT_EQ(expectedReplyLength({Framing::Ascii, true, 1}), 17u);
}

struct EndRow {
    const char* what;
    ReplyExpectation expected;
    Bytes bytes;
    // Length of the complete reply at the start of bytes, or 0 while there is none.
    std::size_t whole;
    // True once a pause on the line may end the read, even if no valid reply was found.
    bool silenceEnds;
};

class ReplyEndTest : public ::testing::TestWithParam<EndRow> {};

TEST_P(ReplyEndTest, WholeOrWaiting) {
    const EndRow& row = GetParam();
    const ReadProgress progress = replyProgress(row.expected, row.bytes.data(), row.bytes.size());
    EXPECT_EQ(progress.whole, row.whole) << row.what;
    EXPECT_EQ(progress.silenceEnds, row.silenceEnds) << row.what;
}

const ReplyExpectation kRtuRead{Framing::Rtu, false, 2};
const ReplyExpectation kRtuWrite{Framing::Rtu, true, 2};
const ReplyExpectation kAsciiRead{Framing::Ascii, false, 2};
// kRows copies these two, so they must stay above it: globals in one source file are initialised
// from top to bottom.
const Bytes kRead = rtu({1, 3, 4, 0, 0, 0, 5});
const Bytes kAsciiReply = ascii({1, 3, 4, 0, 0, 0, 5});

// For RTU, silence may end the read once the expected length has come: a bad CRC at 9 bytes has
// whole 0 but stops waiting, while a valid 5-byte exception is whole with the flag still false.
// Bytes after the reply are not counted in whole. The bad LRC row turns the 3 of 83 into a 4.
const EndRow kRows[] = {
    {"RTU read, whole", kRtuRead, kRead, 9, true},
    {"RTU read, first part", kRtuRead, first(kRead, 5), 0, false},
    {"RTU read, extra bytes after it", kRtuRead, plus(kRead, {0xFF, 0x00}), 9, true},
    {"RTU read, bad CRC", kRtuRead, plus(first(kRead, 8), {0x00}), 0, true},
    {"RTU read, three bytes announced", kRtuRead, rtu({1, 3, 3, 7, 8, 9}), 8, false},
    {"RTU read exception", kRtuRead, rtu({1, 0x83, 2}), 5, false},
    {"RTU write exception", kRtuWrite, rtu({1, 0x90, 3}), 5, false},
    {"RTU write echo", kRtuWrite, rtu({1, 0x10, 0, 2, 0, 2}), 8, true},
    {"RTU read of another function", kRtuRead, rtu({1, 4, 4, 0, 0, 0, 5}), 9, true},
    {"RTU nothing yet", kRtuRead, {}, 0, false},
    {"ASCII read, whole", kAsciiRead, kAsciiReply, 19, true},
    {"ASCII read, first part", kAsciiRead, first(kAsciiReply, 12), 0, false},
    {"ASCII read, extra characters", kAsciiRead, plus(kAsciiReply, {':', '0'}), 19, true},
    {"ASCII exception", kAsciiRead, ascii({1, 0x83, 2}), 11, true},
    {"ASCII bad LRC", kAsciiRead, changed(ascii({1, 0x83, 2}), 4, '4'), 0, true},
};
INSTANTIATE_TEST_SUITE_P(Replies, ReplyEndTest, ::testing::ValuesIn(kRows));

}  // namespace
}  // namespace tessaline::modbus
